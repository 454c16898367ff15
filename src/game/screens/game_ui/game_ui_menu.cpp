// The HUD's booster bar, the booster-in-use panel and the drop-down menu.
#include <algorithm>
#include <string>

#include "engine/motion/node_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/foundation/atlas_util.h"
#include "game/foundation/config_entity.h"
#include "game/foundation/language_manager.h"
#include "game/foundation/record_data_manager.h"
#include "game/layers/audio_script.h"
#include "game/layers/toast_script.h"
#include "game/progress/game_data.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/screens/game_ui/game_ui_layer.h"
#include "game/services/analytics_events.h"

namespace {

// Finds, binds and animates the HUD's buttons, and sells or arms boosters. The Initialize methods
// run at each level start, so they replace listeners and put the menu back to its closed state. A
// booster press goes through OnClickProp to GameManager's ArmBooster, while the in-use panel and
// the sliding bars react in SetBoosterPanel. The menu opens and closes through SetBtnRootVisible,
// with btnRootSequence as the sign that an animation is under way. Click handlers return at once
// while the HUD is locked after a win.
GameManager* Manager() { return GameManager::Exists() ? GameManager::Instance() : nullptr; }

RecordDataManager& Records() { return *RecordDataManager::Instance(); }

engine::Text* TextOf(engine::Node* node) { return node ? node->GetInChildren<engine::Text>(true) : nullptr; }

void ShowChild(engine::Node& parent, std::string_view name, bool show) {
  if (engine::Node* child = parent.Find(name)) child->SetActive(show);
}

// Null when the atlas or the sprite is missing; the callers then keep the picture they have.
const engine::Sprite* GameSprite(std::string_view name) {
  const engine::SpriteAtlas* atlas = AtlasUtil::GetAtlas_game();
  return atlas ? atlas->Find(name) : nullptr;
}

// Both views point at string literals, so they stay valid after LookOf returns. The icon name is
// looked up in the atlas from GetAtlas_Commmon, not in the one GameSprite uses.
struct BoosterLook {
  std::string_view descKey;
  std::string_view icon;
};

std::optional<BoosterLook> LookOf(BoosterType booster) {
  switch (booster) {
    case BoosterType::Hammer: return BoosterLook{"booster_1_desc", "Drumvek_IconHammer"};
    case BoosterType::Bomb: return BoosterLook{"booster_2_desc", "Drumvek_IconTNT"};
    case BoosterType::LightBall: return BoosterLook{"booster_3_desc", "Drumvek_IconDisscoball"};
    case BoosterType::None: break;
  }
  return std::nullopt;
}

}  // namespace

void GameUILayer::PlayButtonSound() {
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
}

// Gold is an item type but not a booster, so it counts as 0 here.
int GameUILayer::GetPropCount(ItemType itemType) {
  switch (itemType) {
    case ItemType::Hammer: return Records().PropHammerCount();
    case ItemType::Bomb: return Records().PropBombCount();
    case ItemType::LightBall: return Records().PropLightBallCount();
    case ItemType::Gold: break;
  }
  return 0;
}

// The entries are copies of the current fields. Built before InitializePropConfigs has loaded the
// configuration, they would carry unlock level 0 and count as unlocked. Their order is also the
// order in which unlock notices are offered.
std::vector<GameUILayer::PropUiEntry> GameUILayer::BuildPropUiEntries() const {
  return {
      {ItemType::Hammer, btn_prop_hammer, hammerCountText, hammerUnlockLevel, hammerCoinCost,
       RecordDataManager::Keys::IsShowUnlockHammer},
      {ItemType::Bomb, btn_prop_bomb, bombCountText, bombUnlockLevel, bombCoinCost,
       RecordDataManager::Keys::IsShowUnlockBomb},
      {ItemType::LightBall, btn_prop_lightBall, lightBallText, lightBallUnlockLevel, lightBallCoinCost,
       RecordDataManager::Keys::IsShowUnlockLightBall},
  };
}

// Fills empty handles alone, so references already set by the template are kept. The mask must be
// found before its CanvasGroup, and btnRoot before the four buttons below it.
void GameUILayer::FindSettingReferences() {
  if (!btn_set && obj_top)
    if (engine::Node* node = obj_top->Find("btn_set")) btn_set = node->Get<engine::Button>();
  if (!btnRoot && obj_top) btnRoot = obj_top->Find("BtnRoot");
  if (!mask) mask = GetNode().Find("Mask");
  if (!maskCanvasGroup && mask) maskCanvasGroup = mask->Get<engine::CanvasGroup>();
  if (engine::Node* root = btnRoot.Get()) {
    auto find = [root](H<engine::Button>& button, std::string_view name) {
      if (!button)
        if (engine::Node* node = root->Find(name)) button = node->Get<engine::Button>();
    };
    find(btn_music, "btn_music");
    find(btn_vibrate, "btn_vibrate");
    find(btn_replay, "btn_replay");
    find(btn_home, "btn_home");
  }
}

void GameUILayer::BindButton(engine::Button* button, void (GameUILayer::*handler)()) {
  if (!button) return;
  // Binding is repeated at each level start. Without the removal a second start would leave two
  // listeners, and one press would run its handler twice. Listeners added by others are removed as
  // well.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(Id(), [this, handler] { (this->*handler)(); });
}

// References come first, since the position cache and the bindings need them. The rest positions
// must be cached before the loop below puts the buttons back on them.
void GameUILayer::InitializeSettingButtons() {
  FindSettingReferences();
  if (btnRoot) CacheSettingButtonPositions();
  BindButton(btn_set.Get(), &GameUILayer::OnClickSet);
  BindButton(btn_music.Get(), &GameUILayer::OnClickMusic);
  BindButton(btn_vibrate.Get(), &GameUILayer::OnClickVibrate);
  BindButton(btn_replay.Get(), &GameUILayer::OnClickReplay);
  BindButton(btn_home.Get(), &GameUILayer::OnClickHome);
  if (engine::Node* root = btnRoot.Get()) {
    // The button tweens are separate from the sequence, so both are stopped: a leftover tween
    // would pull its button off its rest position, and a leftover end call would still act on the
    // menu.
    btnRootSequence.Kill();
    for (size_t i = 0; i < settingButtons.size(); ++i)
      if (engine::Node* button = settingButtons[i].Get()) {
        engine::KillTweensOf(*button);
        button->SetAnchoredPosition(settingButtonTargetPositions[i]);
      }
    root->SetActive(false);
    isBtnRootOpen = false;
  }
  RefreshMusicButton();
  RefreshVibrateButton();
  UpdateMaskState(false);
}

// Only once: a replay must not take a button caught mid-animation as its rest.
void GameUILayer::CacheSettingButtonPositions() {
  if (!settingButtons.empty()) return;
  settingButtonTargetPositions.clear();
  // The caller has checked btnRoot, so root is not null here.
  engine::Node* root = btnRoot.Get();
  // Children are taken from last to first, which sets the order of the animation: with children A,
  // B and C, C starts at 0 s, B at 0.05 s and A at 0.10 s. The two vectors are filled together and
  // share their indices. The loop form also copes with no children, though i is unsigned.
  for (size_t i = root->ChildCount(); i-- > 0;) {
    engine::Node* child = root->Child(i);
    if (!child || !child->IsRect()) continue;
    settingButtons.emplace_back(child);
    settingButtonTargetPositions.push_back(child->AnchoredPosition());
  }
}

void GameUILayer::CacheBoosterUiOriginPosition() {
  // The positions are read once. Reading them again while a booster is armed would store the
  // shifted places as the origins, and the bars would not come back.
  if (boosterUiPositionCached) return;
  boosterUiPositionCached = true;
  if (btn_set) btnSetRect = &btn_set->GetNode();
  if (engine::Node* bar = boosterBtnRoot.Get()) boosterBtnRootOriginPos = bar->AnchoredPosition();
  if (engine::Node* set = btnSetRect.Get()) btnSetOriginPos = set->AnchoredPosition();
}

// Looks up the booster buttons and their count texts, binds them, loads levels and prices, then
// writes the labels. RefreshPropBtnState depends on the handles and unlock levels set here.
void GameUILayer::InitializePropConfigs() {
  if (engine::Node* bottom = GetNode().Find("bottom/propBtn")) {
    // The node names do not follow the boosters: "btn_move" is the bomb and "btn_refreshBlock" the
    // light ball. The names must match the template's nodes, or the button stays unbound.
    if (!btn_prop_hammer) btn_prop_hammer = bottom->Find("btn_chuizi");
    if (!btn_prop_bomb) btn_prop_bomb = bottom->Find("btn_move");
    if (!btn_prop_lightBall) btn_prop_lightBall = bottom->Find("btn_refreshBlock");
  }
  auto countText = [](H<engine::Text>& text, const H<engine::Node>& button) {
    if (!text && button)
      if (engine::Node* child = button->Find("text")) text = child->Get<engine::Text>();
  };
  countText(hammerCountText, btn_prop_hammer);
  countText(bombCountText, btn_prop_bomb);
  countText(lightBallText, btn_prop_lightBall);

  // The handlers take a number instead of nothing, so BindButton does not fit them. A real press
  // passes 1, which asks for the button sound.
  auto bind = [this](const H<engine::Node>& button, void (GameUILayer::*handler)(int)) {
    auto* click = button ? button->Get<engine::Button>() : nullptr;
    if (!click) return;
    click->onClick.RemoveAllListeners();
    click->onClick.AddListener(Id(), [this, handler] { (this->*handler)(1); });
  };
  bind(btn_prop_hammer, &GameUILayer::OnClickHammer);
  bind(btn_prop_bomb, &GameUILayer::OnClickBomb);
  bind(btn_prop_lightBall, &GameUILayer::OnClickLightBall);
  BindButton(itemCloseBtn.Get(), &GameUILayer::OnClickClose_UseHammerPanel);

  // These fields must be set before BuildPropUiEntries below copies them into the labels.
  const ConfigEntity& config = ConfigEntity::Instance();
  hammerUnlockLevel = config.GetHammerUnlockLevel();
  bombUnlockLevel = config.GetBombUnlockLevel();
  lightBallUnlockLevel = config.GetLightBallUnlockLevel();
  hammerCoinCost = config.GetHammerCoin();
  bombCoinCost = config.GetBombCoin();
  lightBallCoinCost = config.GetLightBallCoin();
  for (const PropUiEntry& entry : BuildPropUiEntries()) {
    engine::Node* button = entry.Button.Get();
    if (!button) continue;
    if (engine::Text* price = TextOf(button->Find("goldBuy/Text"))) price->SetText(std::to_string(entry.CoinCost));
    if (engine::Text* lock = TextOf(button->Find("lock/Text"))) lock->SetText(fmt::format("Lv {0}", entry.UnlockLevel));
  }
}

// A button has three looks. At level 4 with unlock level 5 it shows the lock; unlocked with none
// owned it shows the price; unlocked with two owned it shows the number 2. A button without a
// count text is left as it is.
void GameUILayer::RefreshPropBtnState() {
  const int level = Records().CurPlayLevel();
  for (const PropUiEntry& entry : BuildPropUiEntries()) {
    engine::Node* button = entry.Button.Get();
    engine::Text* count = entry.CountText.Get();
    if (!button || !count) continue;
    const int owned = GetPropCount(entry.ItemType);
    const bool unlocked = level >= entry.UnlockLevel;
    count->SetText(std::to_string(owned));
    ShowChild(*button, "icon", unlocked);
    ShowChild(*button, "BgOn", unlocked);
    ShowChild(*button, "BgOff", !unlocked);
    ShowChild(*button, "Num", unlocked && owned > 0);
    ShowChild(*button, "lock", !unlocked);
    ShowChild(*button, "goldBuy", unlocked && owned <= 0);
    // OnClickProp does not compare levels itself; it relies on a locked button being disabled
    // here.
    if (auto* click = button->Get<engine::Button>()) click->SetEnabled(unlocked);
    count->GetNode().SetActive(unlocked && owned > 0);
  }
}

void GameUILayer::OnClickHammer(int isPlaySound) { OnClickProp(BoosterType::Hammer, isPlaySound); }
void GameUILayer::OnClickBomb(int isPlaySound) { OnClickProp(BoosterType::Bomb, isPlaySound); }
void GameUILayer::OnClickLightBall(int isPlaySound) { OnClickProp(BoosterType::LightBall, isPlaySound); }

// Ends in one of three ways: an owned booster is armed, a missing one is bought and then armed, or
// a toast tells that the coins do not suffice. Refusing to arm is left to the manager.
void GameUILayer::OnClickProp(BoosterType booster, int isPlaySound) {
  if (lockedAfterWin_) return;
  if (isPlaySound == 1) PlayButtonSound();
  // A busy board still sells the booster; only its arming is refused.
  GameManager* manager = Manager();
  // The cast needs the three boosters to have the same numeric values in ItemType and BoosterType.
  // Reordering one enum alone would sell or count the wrong item.
  const auto item = static_cast<ItemType>(static_cast<int>(booster));
  int price = 0;
  std::string_view useMethod, buyMethod, reason;
  // Hammer and bomb report the same method name for use and purchase; the light ball has one for
  // each, so both variables are needed.
  switch (booster) {
    case BoosterType::Hammer:
      price = hammerCoinCost, useMethod = AnalyticsEvents::BoosterMethod::Hammer;
      buyMethod = AnalyticsEvents::BoosterMethod::Hammer, reason = "购买锤子";
      break;
    case BoosterType::Bomb:
      price = bombCoinCost, useMethod = AnalyticsEvents::BoosterMethod::Bomb;
      buyMethod = AnalyticsEvents::BoosterMethod::Bomb, reason = "购买炸弹";
      break;
    case BoosterType::LightBall:
      price = lightBallCoinCost, useMethod = AnalyticsEvents::BoosterMethod::UseLightBall;
      buyMethod = AnalyticsEvents::BoosterMethod::BuyLightBall, reason = "购买Light Ball";
      break;
    case BoosterType::None: return;
  }
  const int level = Data().CurrentLevel;
  const int seconds = Data().GetLevelElapsedSeconds();
  // An owned booster is not paid for, and its count is not lowered here; this branch arms it and
  // reports its use.
  if (GetPropCount(item) >= 1) {
    if (manager) manager->ArmBooster(booster);
    AnalyticsEvents::BoosterUse(level, useMethod, seconds);
    return;
  }
  // Having exactly the price is enough: 100 coins buy a booster that costs 100.
  if (Records().Gold() < price) {
    ToastScript::show(LanguageManager::GetValueByKey("tips_not_enough_coins"));
    return;
  }
  AnalyticsEvents::BoosterBuy(level, buyMethod, seconds);
  // Coins go first, then the booster is added. The bar is refreshed after both because it reads
  // the new count from the records, and arming comes last, so a refused arming leaves the player
  // with the booster.
  GameData::ChangeMyGold(-price, reason, true);
  switch (booster) {
    case BoosterType::Hammer: GameData::ChangePropHammerCount(1); break;
    case BoosterType::Bomb: GameData::ChangePropBombCount(1); break;
    case BoosterType::LightBall: GameData::ChangePropLightBallCount(1); break;
    case BoosterType::None: break;
  }
  RefreshPropBtnState();
  if (manager) manager->ArmBooster(booster);
}

// Asks the manager to cancel and leaves the panel alone; hiding it is the work of SetBoosterPanel
// with None.
void GameUILayer::OnClickClose_UseHammerPanel() {
  if (lockedAfterWin_) return;
  if (GameManager* manager = Manager()) manager->CancelBooster();
}

// Any booster but None opens the panel and slides the bars away; None closes it and brings them
// back. A missing sprite leaves the previous icon in the panel.
void GameUILayer::SetBoosterPanel(BoosterType booster) {
  const bool inUse = booster != BoosterType::None;
  if (inUse) {
    if (const std::optional<BoosterLook> look = LookOf(booster)) {
      if (engine::UiImage* image = itemImage.Get())
        if (const engine::SpriteAtlas* atlas = AtlasUtil::GetAtlas_Commmon())
          if (const engine::Sprite* sprite = atlas->Find(look->icon)) image->SetSprite(sprite);
      if (engine::Text* text = itemText.Get()) text->SetText(LanguageManager::GetValueByKey(look->descKey));
    }
    if (engine::Node* panel = useItemPanel.Get()) {
      panel->SetActive(true);
      if (engine::Node* bg = useItemBg.Get()) {
        useItemBgTween.Kill();
        guideTipsTween.Kill();
        // Starting again from half size makes the pop play at each opening, whatever scale the
        // last one ended on.
        bg->SetLocalScale(UseItemBgStartScale);
        useItemBgTween =
            engine::Scale(*bg, UseItemBgNormalScale, UseItemBgTweenDuration).SetEase(engine::Ease::OutBack);
      }
    }
  } else if (engine::Node* panel = useItemPanel.Get()) {
    if (engine::Node* bg = useItemBg.Get()) {
      useItemBgTween.Kill();
      guideTipsTween.Kill();
      panel->SetActive(false);
      // Closing in the middle of the pop would otherwise leave the background at an in-between
      // scale.
      bg->SetLocalScale(UseItemBgNormalScale);
    } else {
      panel->SetActive(false);
    }
  }
  SlideBoosterUi(inUse);
}

// The bar sinks below the screen; the menu button, which sits at the top,
// rises above it.
void GameUILayer::SlideBoosterUi(bool inUse) {
  // Targets are computed from the cached origins, not from where the bars are now, so arming twice
  // does not add up. A bar resting at y 120 goes to -280 both times and returns to 120. The call
  // makes sure the origins exist before they are used.
  CacheBoosterUiOriginPosition();
  const float offset = inUse ? BoosterUiMoveOffsetY : 0;
  if (engine::Node* bar = boosterBtnRoot.Get()) {
    boosterBtnRootTween.Kill();
    boosterBtnRootTween =
        engine::MoveAnchored(*bar, boosterBtnRootOriginPos + glm::vec2(0, -offset), BoosterUiTweenDuration)
            .SetEase(engine::Ease::OutCubic);
  }
  if (engine::Node* set = btnSetRect.Get()) {
    btnSetTween.Kill();
    btnSetTween = engine::MoveAnchored(*set, btnSetOriginPos + glm::vec2(0, offset), BoosterUiTweenDuration)
                      .SetEase(engine::Ease::OutCubic);
  }
}

// Opening shows the root and the mask at once and brings the buttons in from 200 units to the
// right. Closing sends them back there and hides the root and the mask at the end, so that the way
// out stays visible.
void GameUILayer::SetBtnRootVisible(bool isShow) {
  engine::Node* root = btnRoot.Get();
  if (!root) {
    UpdateMaskState(false);
    return;
  }
  if (btnRootSequence.IsActive()) return;  // presses during the animation do nothing
  // One tween a button, each 0.05 s after the one before; the sequence's
  // end is a call after the last of them.
  const glm::vec2 aside(200, 0);
  // With four buttons the last starts at 0.15 s, so opening takes 0.40 s in total and closing 0.35
  // s.
  const float each = isShow ? 0.25f : 0.2f;
  float total = 0;
  if (isShow) {
    root->SetActive(true);
    UpdateMaskState(true);
  }
  for (size_t i = 0; i < settingButtons.size(); ++i) {
    engine::Node* button = settingButtons[i].Get();
    if (!button) continue;
    const float delay = static_cast<float>(i) * 0.05f;
    total = std::max(total, delay + each);
    if (isShow) {
      // The button has to be put aside first; it rests on its target position, and a tween from
      // there would not move.
      button->SetAnchoredPosition(settingButtonTargetPositions[i] + aside);
      engine::MoveAnchored(*button, settingButtonTargetPositions[i], each)
          .SetEase(engine::Ease::OutBack)
          .SetDelay(delay);
    } else {
      engine::MoveAnchored(*button, settingButtonTargetPositions[i] + aside, each)
          .SetEase(engine::Ease::InBack)
          .SetDelay(delay);
    }
  }
  // The layer may be destroyed before the delay ends, so the callback goes through a handle.
  const H<GameUILayer> self(this);
  // After closing, the buttons return to their rest positions before the root is hidden. After
  // opening, the call does nothing but mark the end of the animation.
  btnRootSequence = engine::DelayedCall(total, [self, isShow] {
    if (!self || isShow) return;
    for (size_t i = 0; i < self->settingButtons.size(); ++i)
      if (engine::Node* button = self->settingButtons[i].Get())
        button->SetAnchoredPosition(self->settingButtonTargetPositions[i]);
    if (engine::Node* menu = self->btnRoot.Get()) menu->SetActive(false);
    self->UpdateMaskState(false);
  });
  // Set at the start of the animation, not at its end. A press in between cannot misread it,
  // because an active sequence turns the call away.
  isBtnRootOpen = isShow;
}

// Showing activates the node before the fade, as FadeMaskTo skips the animation for an inactive
// group. Hiding keeps it active until the fade is over.
void GameUILayer::UpdateMaskState(bool isActive) {
  engine::Node* node = mask.Get();
  if (!node) return;
  if (isActive) {
    node->SetActive(true);
    FadeMaskTo(1, {});
  } else {
    const H<engine::Node> target(node);
    FadeMaskTo(0, [target] {
      if (target) target->SetActive(false);
    });
  }
}

void GameUILayer::FadeMaskTo(float alpha, std::function<void()> onComplete) {
  // A fade-out still running must stop first, or its completion would switch off a mask that has
  // just been shown again.
  maskTween.Kill();
  engine::CanvasGroup* group = maskCanvasGroup.Get();
  // Without a group that can be seen, the alpha is set directly. The completion still has to run,
  // since it is what deactivates the mask node.
  if (!group || !group->GetNode().ActiveInHierarchy()) {
    if (group) group->SetAlpha(alpha);
    if (onComplete) onComplete();
    return;
  }
  maskTween = engine::Fade(*group, alpha, MaskFadeDuration).SetLink(*this);
  if (onComplete) maskTween.OnComplete(std::move(onComplete));
}

void GameUILayer::OnClickSet() {
  if (lockedAfterWin_) return;
  PlayButtonSound();
  SetBtnRootVisible(!isBtnRootOpen);
}

// The value 1 means on; any other stored value shows the off picture.
void GameUILayer::RefreshMusicButton() {
  if (engine::UiImage* image = btnMusicImage.Get())
    if (const engine::Sprite* sprite =
            GameSprite(Records().IsOpenMusic() == 1 ? "Drumvek_ButSound1" : "Drumvek_ButSound2"))
      image->SetSprite(sprite);
}

void GameUILayer::RefreshVibrateButton() {
  if (engine::UiImage* image = btnVibrateImage.Get())
    if (const engine::Sprite* sprite =
            GameSprite(Records().IsOpenVibrate() == 1 ? "Drumvek_ButShake1" : "Drumvek_ButShake2"))
      image->SetSprite(sprite);
}

// The record is written before RefreshMusicButton, which reads it to choose the picture. The music
// source is muted through its volume and not stopped.
void GameUILayer::OnClickMusic() {
  if (lockedAfterWin_) return;
  PlayButtonSound();
  const bool on = Records().IsOpenMusic() != 1;
  Records().SetIsOpenMusic(on ? 1 : 0);
  if (AudioScript::Exists())
    if (engine::AudioSource* music = AudioScript::Instance()->m_musicAudioSource.Get()) music->SetVolume(on ? 1 : 0);
  RefreshMusicButton();
}

void GameUILayer::OnClickVibrate() {
  if (lockedAfterWin_) return;
  PlayButtonSound();
  Records().SetIsOpenVibrate(Records().IsOpenVibrate() == 1 ? 0 : 1);
  RefreshVibrateButton();
}

// The menu closes in any case, but the retry event is sent after the busy check, so a refused
// replay is not reported.
void GameUILayer::OnClickReplay() {
  if (lockedAfterWin_) return;
  PlayButtonSound();
  SetBtnRootVisible(false);
  GameManager* manager = Manager();
  // A replay mid-move would be refused by the board: only the menu closes.
  if (manager && manager->IsBusy()) return;
  AnalyticsEvents::GameEnter(Records().CurPlayLevel(), "retry");
  GameManager::InteruptWinUnlessWon();
  if (manager) manager->ReplayGame();
  // The replayed level has a fresh move count, which an old preview would hold down in the next
  // refresh.
  previewMoves = -1;
}

void GameUILayer::OnClickHome() {
  if (lockedAfterWin_) return;
  PlayButtonSound();
  SetBtnRootVisible(false);
  GameManager::InteruptWinUnlessWon();
  // Loading the scene may already destroy this layer. The handle is taken before the call, so that
  // afterwards the layer is closed just when it still exists and is not being destroyed.
  const H<GameUILayer> self(this);
  LevelManager::Instance()->LoadScene(SceneType::Main, false);
  if (self && !self->GetNode().IsDestroying()) self->CloseWithDestory();
}
