// Callbacks run once after a delay of scaled frame time. The one TimerUtil
// lives on its own object, made on first use and kept across scene changes,
// and so do its timers: a timer whose target object has gone by the time it
// is due is dropped with a warning instead of being run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

struct TimerData {
  float curTime = 0;  // seconds elapsed
  float endTime = 0;  // seconds to wait
  std::function<void()> callback;
  engine::ObjectId target;  // empty: the callback needs no object
  std::string targetName;
};

class TimerUtil : public engine::Component {
  ENGINE_COMPONENT(TimerUtil)

 public:
  static TimerUtil& GetInstance();

  // Runs `callback` in the first frame update in which timeSeconds have
  // passed (0: the next update). Due timers run last-added first; one added
  // by a callback is first counted in the next frame.
  void DelayTime(float timeSeconds, std::function<void()> callback);
  // The same for a callback that acts on `target` (a component or a node):
  // dropped with a warning when the target has been destroyed meanwhile.
  void DelayTime(float timeSeconds, const engine::Object& target, std::function<void()> callback);

  size_t Count() const { return timerDataList.size(); }

 protected:
  void Update() override;

 private:
  std::vector<TimerData> timerDataList;  // in the order they were added
};
