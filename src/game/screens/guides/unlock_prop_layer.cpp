/*
 * Shows a booster's icon, name and description, and closes on a button press. The build function
 * creates the dialog with the hammer's content; RefreshWithParms stores the type and Refresh looks
 * it up in the notice table to replace icons and texts. The close runs in two stages, first an
 * animation and then the destruction with a HUD refresh, and closing_ covers the time between
 * them.
 */
#include "game/screens/guides/unlock_prop_layer.h"

#include "game/foundation/language_manager.h"
#include "game/foundation/record_data_manager.h"
#include "game/foundation/ui_language_text.h"
#include "game/layers/audio_script.h"
#include "game/layers/kit/kit.h"
#include "game/layers/kit/sprites.h"
#include "game/layers/kit/theme.h"
#include "game/layers/layer_manager.h"
#include "game/layers/widgets/item_type.h"
#include "game/puzzle/controller/game_ui_port.h"
#include "game/screens/guides/guide_templates.h"

namespace {

struct BoosterNotice {
  ItemType type;
  std::string_view icon, name, tip;
};

// Each icon is a sprite name for kit::CommonSprite, while name and tip are language keys. The
// first row matches the content the template is built with.
constexpr BoosterNotice kNotices[] = {
    {ItemType::Hammer, "Drumvek_IconHammer", "booster_1", "booster_1_desc"},
    {ItemType::Bomb, "Drumvek_IconTNT", "booster_2", "booster_2_desc"},
    {ItemType::LightBall, "Drumvek_IconDisscoball", "booster_3", "booster_3_desc"},
};

// Compares as int, so a number outside the enum needs no cast to it and simply finds no row.
const BoosterNotice* NoticeFor(int type) {
  for (const BoosterNotice& notice : kNotices)
    if (static_cast<int>(notice.type) == type) return &notice;
  return nullptr;
}

}  // namespace

void UnlockPropLayer::Initialize() {
  if (engine::Button* ok = btn_ok.Get()) ok->onClick.AddListener(Id(), [this] { OnClickOK(); });
}

void UnlockPropLayer::RefreshWithParms(const std::any& parms) {
  const int* type = std::any_cast<int>(&parms);
  // Leaves before propType is touched, so a wrong argument keeps the booster shown so far.
  if (!type) return;
  propType = *type;
  Refresh(propType);
}

void UnlockPropLayer::OnLanguageChanged() {
  // A propType of 0 means no type has been set yet, so there is nothing to show again. Otherwise
  // the sound and the open animation are repeated along with the texts.
  if (!closing_ && propType != 0) Refresh(propType);
}

void UnlockPropLayer::Refresh(int type) {
  // The sound here and the animation at the end run for an unknown type too; only the content
  // depends on the lookup.
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
  if (const BoosterNotice* notice = NoticeFor(type)) {
    const engine::Sprite* icon = kit::CommonSprite(notice->icon);
    // Both sizes show one sprite, so the big icon and the button tile can't disagree.
    for (engine::UiImage* image : {img_icon.Get(), rewardImage.Get()})
      if (image) image->SetSprite(icon);
    guide_kit::ShowKey(text_name.Get(), notice->name);
    guide_kit::ShowKey(text_tip.Get(), notice->tip);
  }
  LayerManager::LayerShowAni(bg.Get());
}

void UnlockPropLayer::OnClickOK() {
  if (closing_) return;
  // Set before the animation starts, so a second press while it runs can't queue another close.
  closing_ = true;
  LayerManager::LayerCloseAni(bg.Get(), [this] {
    // The layer closes before the HUD is refreshed, and nothing after this call uses a member.
    // Without an open HUD the refresh is skipped.
    CloseWithDestory();
    if (IGameUILayer* hud = OpenHud()) hud->RefreshPropBtnState();
  });
}

void BuildUnlockPropLayer(engine::Node& root) {
  auto& layer = root.Add<UnlockPropLayer>();
  auto dialog = kit::Dialog(root, "bg", {.title = "unlock_prop_title", .closeButton = false});
  layer.bg = &dialog.panel;

  // The booster in a honey glow, and at its corner the button it gets in
  // the booster bar.
  const float glow = guide_kit::kGlowSize;
  engine::Node& reward = guide_kit::FixedBox(dialog.body, "reward", {glow, glow});
  kit::ArtImage(kit::Box(reward, "glow", {glow, glow}), "guide_sunburst", theme::kCream);
  engine::Node& big = kit::Box(reward, "rewardImage", {guide_kit::kRewardIconSize, guide_kit::kRewardIconSize});
  layer.rewardImage = &guide_kit::PictureImage(big, kit::CommonSprite("Drumvek_IconHammer"));
  engine::Node& tile = kit::Box(reward, "tile", {theme::kMinTouch, theme::kMinTouch});
  // Puts the tile flush in the glow's lower right corner. Measured from the centre, the glow's
  // edges lie at 150 and -150; a tile of side s has its centre half a side inside them, at (150 -
  // s/2, -150 + s/2).
  tile.SetAnchoredPosition({glow / 2 - theme::kMinTouch / 2, -glow / 2 + theme::kMinTouch / 2});
  kit::ArtImage(tile, kit::sprite::TileCream, theme::kCream);
  engine::Node& small = kit::Box(tile, "img_icon", {guide_kit::kNameIconSize, guide_kit::kNameIconSize});
  small.SetAnchoredPosition({0, theme::kLipLift});
  layer.img_icon = &guide_kit::PictureImage(small, kit::CommonSprite("Drumvek_IconHammer"));

  // Name and description start with the hammer's keys, to match the two hammer icons above, until
  // Refresh sets others.
  layer.text_name = kit::Label(dialog.body, "text_name", "booster_1",
                               {.size = theme::kHeadingSize, .tone = kit::Tone::OnCream, .wrap = false});
  layer.text_tip = kit::Paragraph(dialog.body, "booster_1_desc");
  layer.btn_ok = kit::Button(dialog.actions, "btn_ok", "guide_ok", kit::Primary);
}
