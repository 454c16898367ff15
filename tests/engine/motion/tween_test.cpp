/*
 * Drives tweens, sequences, paths and prepared tweens through fixed frames and checks the values,
 * callbacks and handle states they leave. Tests build tweens between frames, and their time begins
 * with the next frame, so with the default 0.01 s step a 0.5 s tween ends in its 50th frame. A
 * tween that completes or is killed leaves its handle inactive, which the IsActive checks read.
 * The ease and path curve tests need no context or frames.
 */
#include "engine/motion/tween.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/motion/node_tweens.h"
#include "engine/motion/path.h"
#include "engine/motion/tween_animation.h"
#include "engine/motion/tween_values.h"
#include "motion_fixture.h"

namespace engine {
namespace {

TEST(Ease, KnownValuesAtTheStartMiddleAndEnd) {
  struct Case {
    Ease ease;
    float half;
  };
  // Out is In mirrored, so the two halves of a family add up to 1: InQuad 0.5 * 0.5 = 0.25 and
  // OutQuad 0.75, InBack -0.0876975 and OutBack 1.0876975.
  const Case cases[] = {
      {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
      {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
      {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
      {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EaseValue(c.ease, 0), 0, 1e-6);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5);
    EXPECT_NEAR(EaseValue(c.ease, 1), 1, 1e-6);
  }
}

using TweenTest = MotionTest;

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTimeCountsFromTheNextFrame) {
  float value = 0;
  Tween t = TweenTo([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f);
  Frame();  // started in frame 0: its first frame is frame 1
  EXPECT_FLOAT_EQ(value, EaseValue(Ease::OutQuad, 0.02f));
  Frames(24);
  EXPECT_NEAR(value, 0.75f, 1e-5);  // half-way in time, three quarters of the way
  Frames(24);
  EXPECT_TRUE(t.IsActive());
  Frame();
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalAndCallbacksOnOneTimeline) {
  Node& node = world.CreateNode("n");
  std::vector<std::pair<std::string, double>> fired;
  double start = Now();
  // The text is captured by copy because it is a parameter that is gone once note returns; fired
  // and start are locals of the test and outlast the frames run here.
  auto note = [&](std::string what) { return [&, what] { fired.emplace_back(what, Now() - start); }; };
  Sequence seq = NewSequence();
  // Append moves the end of the timeline, Join starts with the last appended step, and Insert
  // takes a fixed time without moving the end. The times beside the steps are those before
  // PrependInterval shifts everything by 0.1, which gives 0.5 + 0.25 + 0.1 = 0.85 in total.
  seq.Append(Scale(node, 2.0f, 0.5f).SetEase(Ease::Linear).OnComplete(note("scaled")))  // 0 .. 0.5
      .Join(MoveLocal(node, {1, 0, 0}, 0.25f).OnComplete(note("moved")))                // 0 .. 0.25
      .AppendInterval(0.25f)                                                            // 0.5 .. 0.75
      .AppendCallback(note("after interval"))                                           // 0.75
      .Insert(0.1f, TweenFromTo(0, 10, 0.1f, [](int) {}).OnComplete(note("inserted")))  // 0.1 .. 0.2
      .InsertCallback(0.3f, note("at 0.3"))
      .PrependInterval(0.1f)  // all 0.1 later
      .OnComplete(note("done"));
  EXPECT_FLOAT_EQ(seq.Duration(), 0.85f);
  Frames(50);
  EXPECT_NEAR(node.LocalScale().x, 1.8f, 1e-4);  // 0.4 s into its 0.5 s, linear
  Frames(60);
  // Sorted by firing time, shift included: inserted is 0.1 + 0.1 + 0.1 = 0.3. The last two share
  // 0.85, and the callback inside the sequence comes before the sequence's own OnComplete.
  const std::vector<std::pair<std::string, double>> expected = {
      {"inserted", 0.3}, {"moved", 0.35}, {"at 0.3", 0.4}, {"scaled", 0.6}, {"after interval", 0.85}, {"done", 0.85}};
  ASSERT_EQ(fired.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(fired[i].first, expected[i].first);
    // Each fires in the frame that reaches its time (frames are 0.01 s).
    EXPECT_NEAR(fired[i].second, expected[i].second, 0.0101) << fired[i].first;
  }
  EXPECT_FLOAT_EQ(node.LocalScale().x, 2);
  EXPECT_FLOAT_EQ(node.LocalPosition().x, 1);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, LaterStepsOfASequenceStartFromWhereTheEarlierLeftOff) {
  Node& panel = world.CreateNode("panel");
  panel.SetLocalScale(0.65f);
  Sequence seq = NewSequence();
  // Both steps are created while the scale is 0.65, but the second must read its start only when
  // it begins, at 1.03.
  seq.Append(Scale(panel, 1.03f, 0.15f)).Append(Scale(panel, 1.0f, 0.1f));
  Frames(15);
  EXPECT_NEAR(panel.LocalScale().x, 1.03f, 1e-5);
  // Frame 20 is halfway through the second step. A start read at creation would put the scale
  // below 1 here.
  Frames(5);
  float mid = panel.LocalScale().x;
  EXPECT_GT(mid, 1.0f);
  EXPECT_LT(mid, 1.03f);
  Frames(6);
  EXPECT_FLOAT_EQ(panel.LocalScale().x, 1);
}

TEST_F(TweenTest, DestroyedNodeKillsItsTweensWithoutTouchingIt) {
  Node& a = world.CreateNode("a");
  Node& b = world.CreateNode("b");
  Handle<Node> bHandle(&b);
  bool aKilled = false, bKilled = false, bCompleted = false;
  MoveLocal(a, {1, 0, 0}, 1).OnKill([&] { aKilled = true; });
  // b's tween runs after a's, so b is gone at once when its turn comes.
  MoveLocal(b, {1, 0, 0}, 1).OnKill([&] { bKilled = true; }).OnComplete([&] { bCompleted = true; });
  Frame();
  world.Destroy(&a);  // goes at the end of this frame
  Sequence survivor = NewSequence();
  survivor.Append(Scale(a, 2.0f, 0.05f)).AppendInterval(0.05f);  // nested: skipped, not linked
  // Runs among the tweens, two frames in, so b disappears during the update pass rather than at a
  // frame's end as a does.
  Tween killer = DelayedCall(0.02f, [&] { world.DestroyImmediate(bHandle.Get()); });
  Frames(3);
  EXPECT_TRUE(aKilled);
  EXPECT_TRUE(bKilled);
  EXPECT_FALSE(bCompleted);
  EXPECT_FALSE(killer.IsActive());
  EXPECT_TRUE(survivor.IsActive());
  Frames(10);
  EXPECT_FALSE(survivor.IsActive());
}

TEST_F(TweenTest, KillByIdOrTargetWithOrWithoutCompleting) {
  Node& piece = world.CreateNode("piece");
  int completed = 0, killed = 0;
  auto count = [&](Tween t) { t.OnComplete([&] { ++completed; }).OnKill([&] { ++killed; }); };
  count(MoveLocal(piece, {0, 3, 0}, 1));
  count(Scale(piece, 0.0f, 1));
  Sequence pop = NewSequence();
  // SetId applies to the sequence, not to the nested Scale, so killing by id counts one tween.
  pop.Append(Scale(piece, 2.0f, 1)).SetId(0x3333);
  count(pop);
  Frame();
  EXPECT_TRUE(IsTweening(piece.Id()));
  EXPECT_EQ(KillTweensById(0x3333, false), 1);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(killed, 1);
  // The move and the separate scale are left; the sequence went with the id. Both count as
  // completed and as killed, so killed becomes 1 + 2 = 3.
  EXPECT_EQ(KillTweensOf(piece, true), 2);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(killed, 3);
  EXPECT_FLOAT_EQ(piece.LocalPosition().y, 3);  // completing jumps to the end
  EXPECT_FALSE(IsTweening(piece.Id()));
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  Node& node = world.CreateNode("n");
  float updater = 0;
  Tween scaled = MoveLocal(node, {1, 0, 0}, 0.1f);
  Tween unscaled = TweenFromTo(0.0f, 1.0f, 0.1f, [&](float v) { updater = v; }).SetUpdate(true);
  int updates = 0;
  unscaled.OnUpdate([&] { ++updates; });
  ctx.Time().SetTimeScale(0);
  Frames(11);
  EXPECT_FLOAT_EQ(updater, 1);
  EXPECT_EQ(updates, 10);
  EXPECT_FLOAT_EQ(node.LocalPosition().x, 0);
  EXPECT_TRUE(scaled.IsActive());
}

TEST_F(TweenTest, PunchSwingsOutAndSettlesExactlyAtTheStart) {
  Node& coin = world.CreateNode("coin");
  coin.SetLocalScale(1.0f);
  PunchScale(coin, {0.2f, 0.2f, 0}, 0.25f, 1, 0).SetUpdate(true);
  float most = 1, least = 1;
  for (int i = 0; i < 26; ++i) {
    Frame();
    most = std::max(most, coin.LocalScale().x);
    least = std::min(least, coin.LocalScale().x);
  }
  EXPECT_NEAR(most, 1.2f, 0.01f);
  EXPECT_GE(least, 1.0f);  // no elasticity: never swings past the start
  EXPECT_EQ(coin.LocalScale(), glm::vec3(1));
}

TEST(CatmullRomPath, PassesThroughEveryPointAtItsFraction) {
  // The repeated point makes a segment of zero length, which must not upset the fractions of the
  // points around it.
  const std::vector<glm::vec3> points = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, -1, 0}, {4, -1, 0}, {6, 0, 2}};
  CatmullRomPath path(points, 10);
  for (size_t i = 0; i < points.size(); ++i)
    EXPECT_LT(glm::distance(path.PointAt(path.PointFraction(i)), points[i]), 1e-4f) << i;
  EXPECT_GE(path.Length(), 0.99f * 9.3f);  // at least the straight-line sum of about 9.4
}

TEST_F(TweenTest, PathTweenGoesThroughTheWaypointsAtAnEvenPace) {
  Node& carrier = world.CreateNode("carrier");
  carrier.SetPosition({0, 0.05f, 0});
  const std::vector<glm::vec3> waypoints = {{1, 0.05f, 0}, {1.5f, 0.05f, -1}, {2.5f, 0.05f, -1.5f}};
  MovePath(carrier, waypoints, 0.5f).SetEase(Ease::Linear);
  std::vector<float> closest(waypoints.size(), 1e9f);
  std::vector<float> steps;
  glm::vec3 last = carrier.Position();
  for (int i = 0; i < 500; ++i) {
    Frame(0.001);
    glm::vec3 p = carrier.Position();
    for (size_t w = 0; w < waypoints.size(); ++w) closest[w] = std::min(closest[w], glm::distance(p, waypoints[w]));
    if (i > 0) steps.push_back(glm::distance(p, last));  // frame 0 of the tween is frame 1
    last = p;
  }
  for (float c : closest) EXPECT_LT(c, 0.01f);
  EXPECT_EQ(carrier.Position(), waypoints.back());
  // The last step is left out, as the tween's end can cut it short. The spread of the others must
  // stay below a tenth of the largest.
  auto [lo, hi] = std::minmax_element(steps.begin(), steps.end() - 1);
  EXPECT_LT(*hi - *lo, 0.1f * *hi);
}

// The stage reads 1 once the routine waits and 2 once it has resumed. It points at a local of the
// test, so the routine must finish or be dropped while that local lives.
Routine AwaitTween(Tween tween, int* stage) {
  *stage = 1;
  co_await tween;
  *stage = 2;
}

TEST_F(TweenTest, AwaitingRoutineResumesWhenTheTweenCompletesOrIsKilled) {
  Node& node = world.CreateNode("n");
  int done = 0, killed = 0;
  Tween finishing = MoveLocal(node, {1, 0, 0}, 0.05f);
  Tween stopped = DelayedCall(10, [] {});
  Routines().Start({}, AwaitTween(finishing, &done));
  Routines().Start({}, AwaitTween(stopped, &killed));
  Frames(5);
  EXPECT_EQ(done, 1);  // ended in the Tweens phase, after the routines ran
  Frame();
  EXPECT_EQ(done, 2);
  stopped.Kill();
  // Kill does not resume the routine on the spot; it goes on in the next frame.
  EXPECT_EQ(killed, 1);
  Frame();
  EXPECT_EQ(killed, 2);
}

TEST_F(TweenTest, DelayPauseAndIntegerRounding) {
  std::vector<int> seen;
  Tween t = TweenFromTo(0, 4, 1.0f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear).SetDelay(0.25f);
  // Steps of 0.125 are exact in binary, so the halves in the list below are true ties: 4 * 0.375 =
  // 1.5 goes to 2 and 4 * 0.625 = 2.5 also to 2.
  Frames(2, 0.125);
  EXPECT_EQ(seen, std::vector<int>{0});  // starts in the frame its delay ends
  t.Pause();
  Frames(2, 0.125);
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(seen.size(), 1u);
  t.Play();
  Frames(7, 0.125);  // 0.5, 1, 1.5, ... 3.5: halves go to the even neighbour
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 2, 2, 2, 3, 4}));
  // Seven frames of 0.125 s: neither the delay nor the pause counts.
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.875f);
  t.Complete();
  EXPECT_EQ(seen.back(), 4);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PreparedTweenPlaysOnStartAndRestartBuildsItAfresh) {
  Node& page = world.CreateNode("page");
  auto& prepared = page.Add<TweenAnimation>();
  int built = 0;
  prepared.build = [&](Node& node) {
    ++built;
    node.SetLocalScale(0.0f);
    return Scale(node, 1.0f, 0.2f);
  };
  // Copied before the first frame, so both are still unbuilt; the copied build counts into the
  // same variable.
  Node* copy = world.Instantiate(page);
  Frames(11);
  EXPECT_EQ(built, 2);  // the copy builds its own
  EXPECT_GT(page.LocalScale().x, 0.5f);
  Tween first = prepared.Current();
  // Ends the running tween and calls build again, which sets the scale back to 0 at once.
  prepared.Restart();
  EXPECT_FALSE(first.IsActive());
  EXPECT_EQ(page.LocalScale().x, 0);
  EXPECT_TRUE(copy->Get<TweenAnimation>()->Current().IsActive());
  Frames(21);
  EXPECT_EQ(page.LocalScale().x, 1);
}

}  // namespace
}  // namespace engine
