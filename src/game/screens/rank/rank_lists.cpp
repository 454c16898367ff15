/*
 * Fills the board list and the tier list, and handles the prize bubble, the player's pinned row
 * and the tier panel. Each list's LoadData copies its data, sorts it and reloads the recycling
 * list, whose rows come from GetCellView by index into that copy. The board screen may load the
 * board list before its Start, so both lists note that they are loaded and Start doesn't repeat
 * the work. The entry with uid 1 is the player's: it gets its own background, opens the profile
 * and follows name and avatar changes.
 */
#include "game/screens/rank/rank_lists.h"

#include <algorithm>
#include <string>

#include "engine/scene/input.h"
#include "engine/ui/scroll_rect.h"
#include "game/foundation/consts.h"
#include "game/layers/ui_manager.h"
#include "game/screens/rank/rank_art.h"

namespace {

void OpenProfile() {
  if (UIManager::Exists()) UIManager::Instance()->Show(Consts::Layer::UserHeadLayer);
}

void SetShown(const engine::Handle<engine::Node>& node, bool shown) {
  if (engine::Node* n = node.Get()) n->SetActive(shown);
}

std::string Times(int count) { return "x" + std::to_string(count); }

}  // namespace

// The tip bubble.

std::array<int, 4> TopBoxPrize(int index) {
  // OnBoxBtnClick hands the four numbers to the bubble in this order; an index outside the first
  // three gives zeros.
  switch (index) {
    case 0: return {800, 3, 0, 3};
    case 1: return {500, 1, 0, 1};
    case 2: return {300, 1, 0, 0};
    default: return {0, 0, 0, 0};
  }
}

// A board row.

void RankMainCellView::SetData(const RankSaveItemData& data, int index) {
  // Copied, because later taps and name updates read the entry after this call has ended.
  mData = data;
  mIndex = index;
  const bool mine = data.uid == 1;
  SetShown(bg2, mine);
  SetShown(bg1, !mine);
  // Rows are reused, so the icon of an earlier place has to be hidden before the right one is
  // shown.
  for (const auto& icon : rankIcons) SetShown(icon, false);
  // Indexes start at 0: 0 to 2 get a box and a place icon, while index 3 shows the number 4. A
  // negative index counts as not top, which also protects the array access below.
  const bool top = index >= 0 && index < 3;
  if (engine::UiImage* box = rankBox.Get()) {
    box->GetNode().SetActive(top);
    if (top) box->SetSprite(rank_art::BoxClose(index));
  }
  if (engine::Text* num = rankNum.Get()) {
    num->GetNode().SetActive(!top);
    if (!top) num->SetText(std::to_string(index + 1));
  }
  if (top) SetShown(rankIcons[index], true);
  if (engine::Text* name = userName.Get()) name->SetText(data.name);
  if (engine::Text* score = rankScore.Get())
    score->SetText(RankManager::Instance().isFirstInRank ? "0" : std::to_string(data.score));
  if (engine::UiImage* head = userHead.Get()) head->SetSprite(rank_art::HeadIcon(data.headIcon));
  if (CommonBoxTip* tip = boxTip.Get()) {
    // The row toggles one and the same bubble, so it has to survive being closed. Refilling the
    // row closes it, as it may belong to another place.
    tip->autoDestroy = false;
    tip->GetNode().SetActive(false);
  }
}

void RankMainCellView::OnEnable() {
  if (engine::Button* box = boxTipsBtn.Get())
    boxListener_ = box->onClick.AddListener(Id(), [this] { OnBoxBtnClick(); });
  if (engine::Button* click = clickBtn.Get())
    clickListener_ = click->onClick.AddListener(Id(), [this] { OnClickBtnClick(); });
  updateListener_ = RankManager::Instance().OnRankDataUpdate.Subscribe(Id(), [this] { OnNameHeadUpdate(); });
}

void RankMainCellView::OnDisable() {
  if (engine::Button* box = boxTipsBtn.Get()) box->onClick.RemoveAllListeners();
  if (engine::Button* click = clickBtn.Get()) click->onClick.RemoveAllListeners();
  // The manager may already be gone when the row is disabled, hence the check before it is used.
  if (RankManager::Exists()) RankManager::Instance().OnRankDataUpdate.Unsubscribe(updateListener_);
  updateListener_ = 0;
}

void RankMainCellView::OnClickBtnClick() {
  if (mData.uid == 1) OpenProfile();
}

void RankMainCellView::OnNameHeadUpdate() {
  if (mData.uid != 1) return;
  if (auto& board = RankManager::Instance().rankData)
    if (RankSaveItemData* player = board->Player()) {
      // Written into the row's own copy first; with no board or no player entry, the row redraws
      // what it had.
      mData.name = player->name;
      mData.headIcon = player->headIcon;
    }
  if (engine::Text* name = userName.Get()) name->SetText(mData.name);
  if (engine::UiImage* head = userHead.Get()) head->SetSprite(rank_art::HeadIcon(mData.headIcon));
}

void RankMainCellView::OnBoxBtnClick() {
  CommonBoxTip* tip = boxTip.Get();
  if (!tip) return;
  tip->GetNode().SetActive(!tip->GetNode().ActiveSelf());
  // Tells this row's next Update to skip its closing check; otherwise a press seen in the same
  // frame could shut the bubble just opened.
  tipOpenedThisFrame_ = true;
  if (mIndex >= 0 && mIndex < 3) {
    const auto prize = TopBoxPrize(mIndex);
    tip->InitView(prize[0], prize[1], prize[2], prize[3]);
  }
}

void RankMainCellView::Update() {
  // Read and cleared in one step, so the protection lasts for a single Update. After that, a press
  // anywhere closes an open bubble.
  const bool opened = std::exchange(tipOpenedThisFrame_, false);
  CommonBoxTip* tip = boxTip.Get();
  if (!opened && tip && tip->GetNode().ActiveSelf() && engine::TheInput().PointerDown())
    tip->GetNode().SetActive(false);
}

// The board list.

void RankMainScrollView::Start() {
  if (engine::RecycleList* list = scroller.Get()) {
    list->SetSource(this);
    scrolled_ = list->onScrolled.AddListener(Id(), [this](glm::vec2, float) { OnScrollerScrolled(); });
  }
  // Skipped when the board screen has already called LoadData.
  if (!loaded_) LoadData();
}

void RankMainScrollView::OnEnable() {
  if (engine::Button* button = userCellViewBtn.Get())
    userListener_ = button->onClick.AddListener(Id(), [] { OpenProfile(); });
}

void RankMainScrollView::OnDisable() {
  if (engine::Button* button = userCellViewBtn.Get()) button->onClick.RemoveAllListeners();
}

void RankMainScrollView::LoadData() {
  loaded_ = true;
  const auto& board = RankManager::Instance().rankData;
  // A copy, so sorting doesn't change the order in the saved board; with no board the list is
  // empty.
  _data = board ? board->robotSaveDatas : std::vector<RankSaveItemData>{};
  // Highest score first. Equal scores keep their saved order, so tied entries don't swap places
  // between loads.
  std::stable_sort(_data.begin(), _data.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
  if (engine::RecycleList* list = scroller.Get()) {
    // Set here as well as in Start, because LoadData can run first and the reload needs a source.
    list->SetSource(this);
    list->ReloadData();
  }
  _userData.reset();
  // Reset before the search; if no entry has uid 1, the -1 keeps the pinned row hidden.
  _lastKnownUserIndex = -1;
  for (size_t i = 0; i < _data.size(); ++i)
    if (_data[i].uid == 1) {
      _userData = _data[i];
      _lastKnownUserIndex = static_cast<int>(i);
      break;
    }
  if (RankMainCellView* pinned = userCellView.Get()) {
    if (_userData) pinned->SetData(*_userData, _lastKnownUserIndex);
  }
  // Reloading moves the rows, so the pinned row's visibility is worked out again without waiting
  // for a scroll.
  OnScrollerScrolled();
}

void RankMainScrollView::OnScrollerScrolled() {
  RankMainCellView* pinned = userCellView.Get();
  engine::RecycleList* list = scroller.Get();
  if (!pinned || !list) return;
  // With the player at index 12, a last visible index of 9 or 12 shows the pinned row, and 14
  // hides it. A negative end index, with no rows laid out, hides it too.
  bool show = _lastKnownUserIndex >= 0 && list->EndDataIndex() >= 0 && list->EndDataIndex() <= _lastKnownUserIndex;
  // The player's row is the last one on screen, or below it; at the very
  // end the real row is in full view.
  if (show && list->ScrollSize() > 0 && list->NormalizedScrollPosition() >= 1) show = false;
  pinned->GetNode().SetActive(show);
  // The pinned row's parent follows it, unless that parent is this component's own node: hiding
  // that would switch off the whole list.
  if (engine::Node* parent = pinned->GetNode().Parent(); parent && parent != &GetNode()) parent->SetActive(show);
}

engine::ListCellView* RankMainScrollView::GetCellView(engine::RecycleList& list, int dataIndex) {
  RankMainCellView* prefab = itemPrefab.Get();
  // Guards the access to _data below; a missing template also gives no row.
  if (!prefab || dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return nullptr;
  auto& row = list.TakeCellView(*prefab);
  row.SetData(_data[dataIndex], dataIndex);
  return &row;
}

// A tier row.

void RankRewardCellView::SetData(const RankRewardConfigData& tier, bool reached) {
  for (const auto& text : orderNum)
    if (engine::Text* t = text.Get()) t->SetText(std::to_string(tier.order));
  SetShown(getRoot, reached);
  SetShown(noteGetRoot, !reached);
  // A reached row shows neither icon nor count as new; both are left as they are until the row is
  // reused for an open tier.
  if (reached) return;
  if (const engine::Sprite* icon = rank_art::RewardIcon(tier.reward_type)) {
    if (engine::UiImage* image = resIcon.Get()) image->SetSprite(icon);
    if (engine::Text* count = resCount.Get()) count->SetText(Times(tier.reward_value));
  }
}

// The tier list.

void RankRewardScrollView::Awake() {
  if (engine::RecycleList* list = scroller.Get()) list->SetSource(this);
}

void RankRewardScrollView::Start() {
  if (!loaded_) LoadData();
}

// Expects the rows from the highest tier down and returns the one just above the first whose total
// lies below the points. With totals 300, 200, 100 and 150 points, that first row is index 2, so
// the list opens at index 1, the next tier to reach. With 350 points it opens at the top, with 50
// at the last row, and an empty list gives 0.
int RankRewardScrollView::OpeningRow(const std::vector<RankRewardConfigData>& rows, int points) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].total_Score < points) return i == 0 ? 0 : static_cast<int>(i) - 1;
  return rows.empty() ? 0 : static_cast<int>(rows.size()) - 1;
}

void RankRewardScrollView::LoadData() {
  loaded_ = true;
  const auto& board = RankManager::Instance().rankData;
  // Has to be set before the reload, since GetCellView compares each tier with it.
  score = board ? board->getScore : 0;
  _data = RankRewardEntity::Instance().GetAll();
  // Highest tier first, the order OpeningRow relies on.
  std::stable_sort(_data.begin(), _data.end(), [](const auto& a, const auto& b) { return a.order > b.order; });
  engine::RecycleList* list = scroller.Get();
  if (!list) return;
  list->SetSource(this);
  list->ReloadData();
  // Comes after the reload, so that the index refers to the rows just loaded.
  list->JumpToDataIndex(OpeningRow(_data, score));
}

engine::ListCellView* RankRewardScrollView::GetCellView(engine::RecycleList& list, int dataIndex) {
  RankRewardCellView* prefab = itemPrefab.Get();
  if (!prefab || dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return nullptr;
  auto& row = list.TakeCellView(*prefab);
  // Points equal to the total count as reached: 200 points open the tier with total 200.
  row.SetData(_data[dataIndex], score >= _data[dataIndex].total_Score);
  return &row;
}

// The tier panel.

void RankRewardTips::OnEnable() {
  if (engine::Button* close = closeBtn.Get())
    closeListener_ = close->onClick.AddListener(Id(), [this] { OnCloseBtnClick(); });
}

void RankRewardTips::OnDisable() {
  if (engine::Button* close = closeBtn.Get()) close->onClick.RemoveListener(closeListener_);
  closeListener_ = 0;
}

void RankRewardTips::OnCloseBtnClick() {
  // The mask is a separate reference, so it is hidden explicitly along with the panel.
  SetShown(mask, false);
  GetNode().SetActive(false);
}
