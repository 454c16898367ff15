// A reward item: its icon from the common atlas and its count as "x{0}".
#pragma once

#include <cstdint>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/layers/widgets/item_type.h"

class UIBaseItem : public engine::Component {
  ENGINE_COMPONENT(UIBaseItem)

 public:
  engine::Handle<engine::UiImage> img_icon;
  engine::Handle<engine::Text> TextNumber;

  // Any other item type changes nothing.
  void InitView(ItemType itemType, int64_t num);
  // "Drumvek_Coin", "Drumvek_IconHammer", "Drumvek_IconTNT",
  // "Drumvek_IconDisscoball"; empty for another type.
  static std::string_view IconName(ItemType itemType);
};
