// Pointer and key input. The host queues events; the Input phase applies
// them, so a handler sees one consistent state for the whole frame. Screen
// positions are pixels with the origin at the lower left. The mouse acts as
// one finger; Escape is the back key.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {

enum class Key { Back, Enter, Backspace, Delete, Left, Right, Home, End, Tab };

class Input {
 public:
  Input();

  // From the host.
  void QueuePointerDown(glm::vec2 position);
  void QueuePointerMove(glm::vec2 position);
  void QueuePointerUp(glm::vec2 position);
  void QueueWheel(float delta);
  void QueueKeyDown(Key key);
  void QueueText(std::string utf8);

  // This frame.
  bool PointerDown() const { return down_; }
  bool PointerHeld() const { return held_; }
  bool PointerUp() const { return up_; }
  glm::vec2 PointerPosition() const { return position_; }
  glm::vec2 PointerDelta() const { return delta_; }
  int TouchCount() const { return held_ || down_ ? 1 : 0; }
  float WheelDelta() const { return wheel_; }
  bool KeyDown(Key key) const;
  const std::string& Text() const { return text_; }

  // Lets one reader take the back press so no other acts on it this frame.
  bool ConsumeBack();

  void ApplyQueued();

 private:
  struct Event {
    enum Type { Down, Move, Up, Wheel, KeyPress, Text } type;
    glm::vec2 position{};
    float wheel = 0;
    Key key{};
    std::string text;
  };
  std::vector<Event> queue_;
  bool down_ = false, held_ = false, up_ = false;
  glm::vec2 position_{-1, -1}, delta_{0, 0};
  float wheel_ = 0;
  std::vector<Key> keys_;
  std::string text_;
  bool backTaken_ = false;
};

Input& TheInput();

}  // namespace engine
