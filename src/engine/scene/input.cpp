/*
 * Queues host events and folds them into one frame's state when the Input phase runs ApplyQueued,
 * which the constructor registers. Presses, releases, wheel, keys and text last one frame; the
 * held flag and the pointer position carry over.
 */
#include "engine/scene/input.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/scene/screen.h"

namespace engine {

Screen& TheScreen() { return Context::Current().Service<Screen>(); }
Input& TheInput() { return Context::Current().Service<Input>(); }

Input::Input() {
  Context::Current().OnPhase(Phase::Input, [this] { ApplyQueued(); });
}

void Input::QueuePointerDown(glm::vec2 p) { queue_.push_back({Event::Down, p}); }
void Input::QueuePointerMove(glm::vec2 p) { queue_.push_back({Event::Move, p}); }
void Input::QueuePointerUp(glm::vec2 p) { queue_.push_back({Event::Up, p}); }
void Input::QueueWheel(float d) { queue_.push_back({Event::Wheel, {}, d}); }
void Input::QueueKeyDown(Key key) { queue_.push_back({Event::KeyPress, {}, 0, key}); }
void Input::QueueText(std::string utf8) { queue_.push_back({Event::Text, {}, 0, {}, std::move(utf8)}); }

bool Input::KeyDown(Key key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

bool Input::ConsumeBack() {
  // KeyDown stays true after the press is taken; only backTaken_ turns later callers away, until
  // the next ApplyQueued resets it.
  if (backTaken_ || !KeyDown(Key::Back)) return false;
  backTaken_ = true;
  return true;
}

void Input::ApplyQueued() {
  down_ = up_ = false;
  wheel_ = 0;
  keys_.clear();
  text_.clear();
  backTaken_ = false;
  glm::vec2 before = position_;
  // A release queued after a press in the same frame waits for the next
  // frame, so every press is seen down for at least one frame.
  size_t used = 0;
  for (; used < queue_.size(); ++used) {
    Event& e = queue_[used];
    if (e.type == Event::Up && down_) break;
    // Likewise a press waits behind a release. Down, Up, Down queued together take three frames,
    // one event each, and whatever follows the stopping event waits too, so order is kept.
    if (e.type == Event::Down && up_) break;
    switch (e.type) {
      case Event::Down:
        down_ = held_ = true;
        position_ = e.position;
        break;
      case Event::Move: position_ = e.position; break;
      case Event::Up:
        up_ = true;
        held_ = false;
        position_ = e.position;
        break;
      case Event::Wheel: wheel_ += e.wheel; break;
      case Event::KeyPress: keys_.push_back(e.key); break;
      case Event::Text: text_ += e.text; break;
    }
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(used));
  // A press may land far from the last position, so that jump isn't reported as movement.
  delta_ = down_ ? glm::vec2(0) : position_ - before;
}

}  // namespace engine
