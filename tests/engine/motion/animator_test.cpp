/*
 * Checks the state machine and the simpler Animation component on a small button with an Icon
 * child. Each clip drives one property of a node found by path, so the state and time of an
 * animator can be read from positions and scales. The expected values rest on a fixture frame of
 * 0.01 s: 25 frames put a 1 s clip at a quarter.
 */
#include "engine/motion/animator.h"

#include <gtest/gtest.h>

#include "motion_fixture.h"

namespace engine {
namespace {

// Builds a clip with one straight-line curve from `from` at time 0 to `to` at `length`. An empty
// path means the animated node itself, as the "pop" clip shows by scaling the root.
std::shared_ptr<Clip> MakeClip(std::string name, float length, bool loop, std::string path, std::string property,
                               float from, float to) {
  auto clip = std::make_shared<Clip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = loop;
  clip->SetCurve(std::move(path), property, AnimationCurve::Linear(0, from, length, to));
  return clip;
}

struct AnimatorTest : MotionTest {
  Node& root = world.CreateNode("button");
  Node& icon = root.AddChild("Icon");
  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
  AnimatorTest() {
    // Normal comes first and is where an animator starts. It loops, while the other two play once.
    controller->states = {
        {"Normal", MakeClip("idle", 1, true, "Icon", "localPosition.x", 0, 1)},
        {"Pressed", MakeClip("press", 0.2f, false, "Icon", "localScale.x", 1, 0.9f)},
        {"Released", MakeClip("pop", 0.5f, false, "", "localScale.y", 0.9f, 1)},
    };
    // The entry with an empty `from` is the one that leaves Normal on "Pressed". The last one has
    // no trigger and waits for the "pop" clip to end.
    controller->transitions = {
        {.from = "", .to = "Pressed", .trigger = "Pressed"},
        {.from = "Pressed", .to = "Released", .trigger = "Released"},
        {.from = "Released", .to = "Normal", .hasExitTime = true},
    };
  }
  std::string_view State(const Animator& a) { return a.GetCurrentAnimatorStateInfo().name; }
};

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndAClipEndFiresItsExitTransition) {
  auto& animator = root.Add<Animator>();
  animator.controller = controller;
  Frames(25);
  EXPECT_EQ(State(animator), "Normal");
  EXPECT_NEAR(icon.LocalPosition().x, 0.25f, 1e-4);
  animator.SetTrigger("Released");  // no transition from Normal uses it: it waits
  animator.SetTrigger("Pressed");
  // One transition is taken per frame and its trigger is used up, so "Released" stays set until
  // the next frame, although its state has been reached.
  Frame();
  EXPECT_EQ(State(animator), "Pressed");
  EXPECT_FALSE(animator.IsTriggerSet("Pressed"));
  Frame();  // the waiting trigger fires now
  EXPECT_EQ(State(animator), "Released");
  Frames(49);
  EXPECT_EQ(State(animator), "Released");
  // The frame that enters the state adds no time, so 49 frames are 0.49 of 0.5 s: 0.9 + 0.1 * 0.98
  // = 0.998.
  EXPECT_NEAR(root.LocalScale().y, 0.998f, 1e-4);
  Frame();  // 0.5 s: the clip's end
  EXPECT_EQ(State(animator), "Normal");
  EXPECT_EQ(controller->Clips().size(), 3u);
  EXPECT_FLOAT_EQ(controller->Clips()[0]->length, 1);
}

TEST_F(AnimatorTest, PlayRestartsTheStateAndUpdateZeroSetsThePoseAtOnce) {
  auto& animator = root.Add<Animator>();
  animator.controller = controller;
  Frames(60);
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.6f, 1e-4);
  // An empty name means the current state, restarted here at normalized time 0.
  animator.Play("", 0, 0);
  // Writes the pose now. Without it the icon would still be at 0.6 when it is checked below, as no
  // frame runs in between.
  animator.Update(0);
  animator.speed = 0;  // holds the first frame
  EXPECT_FLOAT_EQ(icon.LocalPosition().x, 0);
  Frames(10);
  EXPECT_FLOAT_EQ(icon.LocalPosition().x, 0);
  animator.speed = 2;
  animator.Play("Pressed", 0, 0.5f);
  // Starts halfway, at 0.1 s of 0.2; 0.05 s at speed 2 adds another 0.1 and lands exactly on the
  // end.
  animator.Update(0.05f);
  AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.name, "Pressed");
  EXPECT_FLOAT_EQ(info.length, 0.2f);
  EXPECT_NEAR(info.normalizedTime, 1.0f, 1e-5);
  EXPECT_NEAR(icon.LocalScale().x, 0.9f, 1e-5);
  // An unknown state name leaves the current state in place.
  animator.Play("Missing");
  EXPECT_EQ(State(animator), "Pressed");
}

TEST_F(AnimatorTest, AnimationPlaysItsDefaultClipOnEnableAndThroughRegisteredProperties) {
  // Outside the clip's range of 0 to 1, so a setter that was not called would show.
  float alpha = -1;
  TheClipProperties().Register("alpha", {nullptr, [&](Node&, const glm::vec4& v) { alpha = v.x; }});
  auto fade = std::make_shared<Clip>();
  fade->length = 0.1f;
  fade->SetCurve("", "alpha", AnimationCurve::Linear(0, 0, 0.1f, 1));
  // Infinite tangents make a step: 0 is held until 0.05 s, then it jumps to 1. So Icon is still
  // off after 4 frames and on after 6, and the clip must reach a node that is inactive.
  fade->SetCurve("Icon", "active", AnimationCurve({{0, 0, 0, INFINITY}, {0.05f, 1, INFINITY, 0}}));
  icon.SetActive(false);
  auto& animation = root.Add<Animation>();
  animation.clip = fade;  // added to an active node: enabled already, nothing to play yet
  EXPECT_FALSE(animation.IsPlaying());
  // Switching the node off and on enables the component again, this time with a clip to play.
  root.SetActive(false);
  root.SetActive(true);
  EXPECT_TRUE(animation.IsPlaying());
  Frames(4);
  EXPECT_FALSE(icon.ActiveSelf());
  Frames(2);
  EXPECT_TRUE(icon.ActiveSelf());
  // Ten frames in all reach the 0.1 s end: the last value is applied and playing stops, as the
  // clip doesn't loop.
  Frames(4);
  EXPECT_FLOAT_EQ(alpha, 1);
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_TRUE(animation.Play());
  // Play starts again from the beginning: one frame is 0.01 of 0.1 s, so alpha is 0.1.
  Frame();
  EXPECT_NEAR(alpha, 0.1f, 1e-4);
}

}  // namespace
}  // namespace engine
