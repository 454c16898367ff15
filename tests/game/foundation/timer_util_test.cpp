/*
 * Tests delayed callbacks, which run from the frame update of one component that outlives scene
 * changes. Time passes only through the fixture's Frame, a sixtieth of a second at a time, so the
 * frame in which a callback is due can be counted.
 */
#include "game/foundation/timer_util.h"

#include <gtest/gtest.h>

#include "foundation_fixture.h"

namespace {

struct Screen : engine::Component {
  ENGINE_COMPONENT(Screen)
 public:
  int shown = 0;
};

using TimerUtilTest = FoundationTest;

TEST_F(TimerUtilTest, DueTimersRunNewestFirstAndOneAddedByACallbackWaitsAFrame) {
  TimerUtil& timers = TimerUtil::GetInstance();
  std::vector<std::string> ran;
  timers.DelayTime(0, [&] {
    ran.push_back("first");
    timers.DelayTime(0, [&] { ran.push_back("added"); });
  });
  timers.DelayTime(0, [&] { ran.push_back("second"); });
  timers.DelayTime(0.05f, [&] { ran.push_back("later"); });
  Frame();  // the Start phase runs before the first update
  // Both are due in the same frame and the later one runs first. The timer added meanwhile also
  // has no delay, yet it is left for the next frame.
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "first"}));
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "first", "added"}));
  // 0.05 s is three frames; the fourth leaves room for rounding.
  Frame();
  Frame();
  EXPECT_EQ(ran.back(), "later");
  EXPECT_EQ(timers.Count(), 0u);
}

TEST_F(TimerUtilTest, ACallbackWhoseTargetHasGoneIsDroppedWithAWarning) {
  engine::Node& node = world.CreateNode("LevelSuccessLayer");
  Screen* screen = &node.Add<Screen>();
  // Passing the component ties the callback to it: once it has gone, the callback is dropped
  // instead of run.
  TimerUtil::GetInstance().DelayTime(0.5f, *screen, [screen] { ++screen->shown; });  // would touch freed memory
  world.Destroy(&node);
  // 40 frames are about 0.67 s, well past the delay of 0.5 s.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(Logged(engine::LogLevel::Warning),
            std::vector<std::string>{"TimerUtil callback target missing: the object 'Screen' has been destroyed"});
  EXPECT_EQ(TimerUtil::GetInstance().Count(), 0u);
}

TEST_F(TimerUtilTest, LivesOnItsOwnObjectAcrossSceneChanges) {
  TimerUtil& timers = TimerUtil::GetInstance();
  EXPECT_EQ(timers.GetNode().Name(), "TimerUtil");
  EXPECT_EQ(timers.GetNode().GetScene()->Name(), "DontDestroyOnLoad");
  EXPECT_EQ(&TimerUtil::GetInstance(), &timers);
}

}  // namespace
