// The obstacle introduction (layer SpecialBlockGuideLayer): a dialog that
// explains an obstacle the player meets for the first time, with a title, a
// text, a picture and, for the bottle (108) and the wood crate (101), a
// guide video that plays over the picture once it is ready. Any other id
// keeps the template's own content (the roots), without video.
#pragma once

#include <any>
#include <string>

#include "engine/core/routine.h"
#include "engine/media/video_player.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/layers/base_layer.h"

class SpecialBlockGuideLayer : public BaseLayer<SpecialBlockGuideLayer> {
  ENGINE_COMPONENT(SpecialBlockGuideLayer)

 public:
  engine::Handle<engine::VideoPlayer> videoPlayer;  // on the node of the video's RawImage
  engine::Handle<engine::RawImage> videoImage;      // shows the player's texture
  engine::Handle<engine::Text> text_title;
  engine::Handle<engine::Text> text_tip;
  engine::Handle<engine::UiImage> video_bg;  // the picture behind the video
  engine::Handle<engine::Node> bg;           // the card the open animation scales
  engine::Handle<engine::Button> btn_ok;
  int obstacleId = 0;
  std::string videoPath;  // the shipped video's resource path; empty: none

  // The boxed obstacle id (0 when it is not an int).
  void RefreshWithParms(const std::any& parms) override;
  void OnLanguageChanged() override;
  // Stops and clears the video, plays "close" and destroys the dialog at
  // once. A second call does nothing.
  void OnClickClose();

 protected:
  void Initialize() override;
  void Update() override;

 private:
  void Refresh(int id);

  engine::RoutineHandle videoRoutine_;
  bool closing_ = false;
};

// The template "Prefabs/Layers/SpecialBlockGuideLayer".
void BuildSpecialBlockGuideLayer(engine::Node& root);
// Decodes ahead the pictures the guide to `obstacleId` will show, so that
// it opens without waiting for them.
void PrefetchSpecialBlockGuideArt(int obstacleId);
