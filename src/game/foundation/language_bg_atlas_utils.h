// Shows the language's own version of an image: the sprite imageName + "_"
// + the language in lower case from the language atlas, else the English
// one, set each time the component is enabled.
#pragma once

#include <string>

#include "engine/ui/image.h"

class LanguageBgAtlasUtils : public engine::Component {
  ENGINE_COMPONENT(LanguageBgAtlasUtils)

 public:
  std::string imageName;                  // the sprite name's stem
  engine::Handle<engine::UiImage> image;  // unset: the image on this object
  bool needNativeSize = true;             // size the image to its sprite

 protected:
  void OnEnable() override;
};
