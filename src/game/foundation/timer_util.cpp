/*
 * Ages every pending delay by the frame's delta time and runs each callback once its own wait is
 * over. DelayTime only appends to the list, while Update does the counting, the removal and the
 * call. GetInstance makes the component on first use, one per Context, so callers need no set-up.
 */
#include "game/foundation/timer_util.h"

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace {

struct TimerUtilSlot {
  engine::Handle<TimerUtil> s_instance;
};

std::string NameOf(const engine::Object& object) {
  if (auto* component = dynamic_cast<const engine::Component*>(&object)) return component->TypeName();
  return object.Name();
}

}  // namespace

TimerUtil& TimerUtil::GetInstance() {
  auto& slot = engine::Context::Current().Service<TimerUtilSlot>();
  // An instance already being destroyed counts as gone: a fresh one takes its place, with an empty
  // list.
  if (TimerUtil* live = slot.s_instance.Get(); live && !live->IsDestroying()) return *live;
  engine::World& world = engine::TheWorld();
  engine::Node& node = world.CreateNode("TimerUtil");
  TimerUtil& made = node.Add<TimerUtil>();
  slot.s_instance = &made;
  world.DontDestroyOnLoad(node);
  return made;
}

void TimerUtil::DelayTime(float timeSeconds, std::function<void()> callback) {
  timerDataList.push_back({0, timeSeconds, std::move(callback), {}, {}});
}

// The target is kept by id and its name is copied now, since a destroyed object can't be asked for
// it later.
void TimerUtil::DelayTime(float timeSeconds, const engine::Object& target, std::function<void()> callback) {
  timerDataList.push_back({0, timeSeconds, std::move(callback), target.Id(), NameOf(target)});
}

void TimerUtil::Update() {
  const float delta = engine::Context::Current().Time().DeltaTime();
  for (TimerData& timer : timerDataList) timer.curTime += delta;
  const engine::Handle<TimerUtil> self(this);
  // Backwards, so that an erase shifts only entries already visited, and a timer added by a
  // callback lands at or past i and waits for the next frame.
  for (size_t i = timerDataList.size(); i-- > 0;) {
    if (timerDataList[i].curTime < timerDataList[i].endTime) continue;
    // Taken off the list before it runs: the callback may add timers, and one
    // that throws must not run again.
    TimerData due = std::move(timerDataList[i]);
    timerDataList.erase(timerDataList.begin() + static_cast<std::ptrdiff_t>(i));
    if (due.target && !engine::IsAlive(due.target)) {
      engine::LogWarning("TimerUtil callback target missing: the object '" + due.targetName + "' has been destroyed");
      continue;
    }
    if (due.callback) due.callback();
    if (!self) return;  // a callback destroyed the timers' own object
  }
}
