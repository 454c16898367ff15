/*
 * Fills and runs the obstacle dialog. The build function lays out default content and hands its
 * parts to the layer as handles; Refresh then replaces that content when the id has an entry in
 * the guide table, and starts the routine that prepares the video. Meanwhile the player stays at
 * scale 0 over the picture, and Update passes its texture to the image. Closing stops the routine
 * before it clears the player, and closing_ keeps a later language change from starting it all
 * again.
 */
#include "game/screens/guides/special_block_guide_layer.h"

#include <fmt/format.h>

#include "engine/motion/node_tweens.h"
#include "engine/scene/world.h"
#include "game/foundation/language_manager.h"
#include "game/foundation/record_data_manager.h"
#include "game/foundation/ui_language_text.h"
#include "game/layers/audio_script.h"
#include "game/layers/kit/kit.h"
#include "game/layers/kit/sprites.h"
#include "game/layers/kit/theme.h"
#include "game/layers/layer_manager.h"
#include "game/screens/guides/guide_templates.h"
#include "game/screens/guides/guide_video.h"

namespace {

struct ObstacleGuide {
  int id;
  std::string_view title, text, picture, video;
};

// Title and text are language keys, picture and video are resource paths. A new obstacle needs
// only a row here.
constexpr ObstacleGuide kGuides[] = {
    {108, "tutorial_bottle_title", "tutorial_bottle_desc", "Images/img_bottle", "Videos/video_bottle.mp4"},
    {101, "tutorial_wood_title", "tutorial_wood_desc", "Images/img_wood", "Videos/video_wood.mp4"},
};

// Null means the obstacle has no guide, which callers take as "keep the default content".
const ObstacleGuide* GuideFor(int id) {
  for (const ObstacleGuide& guide : kGuides)
    if (guide.id == id) return &guide;
  return nullptr;
}

// The template's own picture, shown for an obstacle without a guide.
constexpr std::string_view kDefaultPicture = "Images/img_roots";

}  // namespace

void SpecialBlockGuideLayer::Initialize() {
  if (engine::Button* ok = btn_ok.Get()) ok->onClick.AddListener(Id(), [this] { OnClickClose(); });
}

void SpecialBlockGuideLayer::RefreshWithParms(const std::any& parms) {
  // The pointer form of any_cast gives null for another type instead of throwing; the id then
  // becomes 0, which no row has.
  const int* id = std::any_cast<int>(&parms);
  obstacleId = id ? *id : 0;
  Refresh(obstacleId);
}

void SpecialBlockGuideLayer::OnLanguageChanged() {
  // Runs the whole Refresh, so the open animation plays again and the video starts over. Once
  // closing, that would load a video into a player just cleared.
  if (!closing_) Refresh(obstacleId);
}

void SpecialBlockGuideLayer::Refresh(int id) {
  // A show still waiting from an earlier start would undo the hiding.
  if (engine::VideoPlayer* player = videoPlayer.Get()) {
    engine::KillTweensOf(player->GetNode());
    // Hidden by scale and not by deactivating; the routine's last step brings the scale back to 1.
    player->GetNode().SetLocalScale(0.0f);
  }
  // Comes before the lookup, so a dialog with default content also plays its open animation.
  LayerManager::LayerShowAni(bg.Get());
  const ObstacleGuide* guide = GuideFor(id);
  // Leaves before the video and the button sound: id 108 goes on to both, id 5 stops here.
  if (!guide) return;  // the template's own content
  guide_kit::ShowKey(text_title.Get(), guide->title);
  guide_kit::ShowKey(text_tip.Get(), guide->text);
  if (engine::UiImage* picture = video_bg.Get()) {
    const engine::Sprite* sprite = kit::ImageSprite(guide->picture);
    picture->SetSprite(sprite);
    // A picture that can't be found is hidden, so the default one doesn't stay under another
    // obstacle's title.
    picture->SetEnabled(sprite != nullptr);
  }
  videoPath = std::string(guide->video);
  // The former routine must end first, or two of them would drive the same player after a repeated
  // Refresh.
  videoRoutine_.Stop();
  videoRoutine_ = StartRoutine(guide_video::CoPlayGuideVideo(videoPlayer, videoPath));
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
}

void SpecialBlockGuideLayer::Update() {
  // The player makes its texture once the video is ready.
  engine::RawImage* image = videoImage.Get();
  engine::VideoPlayer* player = videoPlayer.Get();
  // Compared each frame, so SetTexture runs only when the player's texture differs from the one
  // shown.
  if (image && player && image->Texture() != player->TargetTexture()) image->SetTexture(player->TargetTexture());
}

void SpecialBlockGuideLayer::OnClickClose() {
  if (closing_) return;
  closing_ = true;
  // Stopped first: a routine still waiting for the video could otherwise call Play after the
  // player has been cleared.
  videoRoutine_.Stop();
  if (engine::VideoPlayer* player = videoPlayer.Get()) {
    if (player->IsPlaying()) player->Stop();
    // The image lets go of the texture before the player releases it, so it never points at a
    // released one.
    if (engine::RawImage* image = videoImage.Get()) image->SetTexture(engine::TextureId::None);
    if (player->TargetTexture() != engine::TextureId::None) player->ReleaseTargetTexture();
    player->SetUrl("");
  }
  if (AudioScript::Exists()) AudioScript::Instance()->playSound("close");
  CloseWithDestory();
}

void PrefetchSpecialBlockGuideArt(int obstacleId) {
  // The default picture is needed for every obstacle, because the template is built with it before
  // Refresh can replace it.
  kit::PrefetchImageSprite(kDefaultPicture);
  if (const ObstacleGuide* guide = GuideFor(obstacleId)) kit::PrefetchImageSprite(guide->picture);
}

void BuildSpecialBlockGuideLayer(engine::Node& root) {
  auto& layer = root.Add<SpecialBlockGuideLayer>();
  auto dialog = kit::Dialog(root, "bg", {.title = "tutorial_roots_title", .closeButton = false});
  layer.bg = &dialog.panel;
  layer.text_title = dialog.title;

  // The picture in a violet frame, the video over it once it plays.
  engine::Node& row = guide_kit::FixedBox(dialog.body, "picture", {guide_kit::kFrameSize, guide_kit::kFrameSize});
  // The column may stretch the outer box across its width; this inner frame keeps its 380 by 380
  // size.
  engine::Node& frame = kit::Box(row, "frame", {guide_kit::kFrameSize, guide_kit::kFrameSize});
  kit::ArtImage(frame, "guide_frame", theme::kViolet);
  const glm::vec2 inside{guide_kit::kPictureSize, guide_kit::kPictureSize};
  engine::Node& picture = kit::Box(frame, "video_bg", inside);
  picture.SetAnchoredPosition({0, theme::kLipLift});
  layer.video_bg = &guide_kit::PictureImage(picture, kit::ImageSprite(kDefaultPicture));
  engine::Node& video = kit::Box(frame, "videoPlayer", inside);
  video.SetAnchoredPosition({0, theme::kLipLift});
  auto& raw = video.Add<engine::RawImage>();
  raw.raycastTarget = false;
  auto& player = video.Add<engine::VideoPlayer>();
  player.SetLooping(true);
  // Starts hidden, so the picture shows until the video plays, and stays if it never does.
  video.SetLocalScale(0.0f);
  layer.videoImage = &raw;
  layer.videoPlayer = &player;

  layer.text_tip = kit::Paragraph(dialog.body, "tutorial_roots_desc");
  // The button's own press sound is off because OnClickClose plays "close".
  layer.btn_ok = kit::Button(dialog.actions, "btn_ok", "guide_got_it", kit::Primary, {.pressSound = false});
}
