/*
 * Exercises the scene world through a Context: component hooks, templates and copies, scene loads
 * and unloads, routines, layout, the camera, rays and 2D triggers. Probe writes its hooks except
 * Update to g_log under its tag, and SceneTest points g_log at its own log, so comparing one list
 * checks both which hooks ran and their order. Additive loads and Destroy take effect only when
 * Frame runs, so tests look before and after it.
 */
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/scene/camera.h"
#include "engine/scene/physics.h"
#include "engine/scene/physics2d.h"
#include "engine/scene/screen.h"

namespace engine {
namespace {

// Null between tests, and Note then writes nothing.
std::vector<std::string>* g_log = nullptr;

class Probe : public Component {
  ENGINE_COMPONENT(Probe)
 public:
  // Add wakes a component at once on an active node, so a tag set after Add misses the Awake and
  // OnEnable lines; inside a scene or template builder it is set in time, as waking comes later.
  std::string tag = "p";
  Handle<Node> target;
  int updates = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { ++updates; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnTriggerEnter2D(Collider2D&) override { Note("Enter"); }
  void OnTriggerExit2D(Collider2D&) override { Note("Exit"); }

 private:
  void Note(const char* hook) {
    if (g_log) g_log->push_back(tag + "." + hook);
  }
};

struct SceneTest : ::testing::Test {
  Context ctx;
  std::vector<std::string> log;
  World& world = TheWorld();
  SceneTest() {
    g_log = &log;
    world.RegisterScene(0, "Start", [](Scene&) {});
    world.LoadScene(0);
  }
  // Cleared before the members go: log is destroyed before ctx, so a hook that runs while ctx
  // shuts down would otherwise write to a dead vector.
  ~SceneTest() override { g_log = nullptr; }
  void Frame() {
    ctx.Time().BeginFrame(1.0 / 60);
    ctx.RunFrame();
  }
};

TEST_F(SceneTest, HooksRunInTheDocumentedOrder) {
  Node& node = world.CreateNode("a");
  auto& probe = node.Add<Probe>();
  EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  Frame();
  EXPECT_EQ(log.back(), "p.Start");
  EXPECT_EQ(probe.updates, 1);
  // Switching off and on repeats OnDisable and OnEnable, but not Awake or Start.
  node.SetActive(false);
  node.SetActive(true);
  world.Destroy(&node);
  EXPECT_TRUE(Handle<Node>(&node));  // still there until the frame ends
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.OnDisable", "p.OnEnable",
                                           "p.OnDisable", "p.OnDestroy"}));
  EXPECT_EQ(world.FindNode("a"), nullptr);
}

TEST_F(SceneTest, TemplateWakesOnlyOnceTheWholeTreeExists) {
  // Had Awake run inside Add, it would be logged before "built root" and under the tag p.
  world.RegisterTemplate("Prefabs/Thing", [this](Node& root) {
    root.Add<Probe>().tag = "root";
    log.push_back("built root");
    root.AddChild("child").Add<Probe>().tag = "child";
  });
  Node* made = world.Instantiate("Prefabs/Thing");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Name(), "Thing");
  EXPECT_EQ(log,
            (std::vector<std::string>{"built root", "root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  EXPECT_EQ(world.Instantiate("Prefabs/Missing"), nullptr);
}

TEST_F(SceneTest, CopyPointsInnerHandlesAtTheCopy) {
  Node& original = world.CreateNode("item");
  Node& label = original.AddChild("label");
  auto& probe = original.Add<Probe>();
  probe.target = &label;
  Node& outside = world.CreateNode("outside");
  // Points outside the copied tree, so the copy must keep this target as it is.
  original.AddChild("ref").Add<Probe>().target = &outside;
  Node* copy = world.Instantiate(original, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Get<Probe>()->target.Get(), copy->Find("label"));
  EXPECT_EQ(copy->Find("ref")->Get<Probe>()->target.Get(), &outside);
}

TEST_F(SceneTest, AdditiveSceneLoadsAndUnloadsInTheNextFrameWithCallbacks) {
  int built = 0, loaded = 0, unloaded = 0;
  world.RegisterScene(1, "Game", [&](Scene&) {
    ++built;
    world.CreateNode("board").Add<Probe>().tag = "board";
  });
  EXPECT_TRUE(world.LoadSceneAdditiveAsync(1, [&] { ++loaded; }));
  EXPECT_FALSE(world.LoadSceneAdditiveAsync(1, nullptr));
  EXPECT_EQ(built, 0);
  Frame();
  EXPECT_EQ(loaded, 1);
  Node* board = world.FindNode("board");
  ASSERT_NE(board, nullptr);
  // A node made by the builder belongs to the scene being loaded, not to the active one.
  EXPECT_EQ(board->GetScene()->BuildIndex(), 1);
  EXPECT_TRUE(world.UnloadSceneAsync(1, [&] { ++unloaded; }));
  Frame();
  EXPECT_EQ(unloaded, 1);
  EXPECT_EQ(world.FindNode("board"), nullptr);
  EXPECT_FALSE(world.UnloadSceneAsync(1, nullptr));
  EXPECT_EQ(log.back(), "board.OnDestroy");
}

// Leaves its scene during Awake, so the scene's list of roots changes while the roots are being
// woken.
class MovesToKeepAlive : public Component {
  ENGINE_COMPONENT(MovesToKeepAlive)
 protected:
  void Awake() override { TheWorld().DontDestroyOnLoad(GetNode()); }
};

TEST_F(SceneTest, EveryRootWakesWhenAnEarlierOneMovesToTheKeepAliveScene) {
  world.RegisterScene(2, "Menus", [&](Scene&) {
    world.CreateNode("keeper").Add<MovesToKeepAlive>();
    world.CreateNode("next").Add<Probe>().tag = "next";
  });
  world.LoadScene(2);
  // An index walk over the changing list would pass over the second root: once keeper leaves, next
  // slides into its place.
  EXPECT_EQ(log, (std::vector<std::string>{"next.Awake", "next.OnEnable"}));
}

// A level's piece parked in a pool that outlives the level: its effects
// must not stay in the level's scene, which is freed when the level goes.
TEST_F(SceneTest, ATreeMovedToAnotherSceneTakesEveryChildAlong) {
  world.RegisterScene(1, "Game", [&](Scene&) { world.CreateNode("effect", &world.CreateNode("piece")); });
  world.LoadSceneAdditiveAsync(1, nullptr);
  Frame();
  Node* piece = world.FindNode("piece");
  ASSERT_NE(piece, nullptr);
  Node& effect = *piece->Child(0);
  Node& pool = world.CreateNode("pool");
  world.CreateNode("inside", &pool);
  world.DontDestroyOnLoad(pool);
  EXPECT_EQ(pool.Child(0)->GetScene(), pool.GetScene());
  // Only the piece is named here; the scene of effect has to change because its parent's does.
  piece->SetParent(&pool);
  EXPECT_EQ(effect.GetScene(), pool.GetScene());
  world.UnloadSceneAsync(1, nullptr);
  Frame();
  // Its scene is the one still loaded: a copy of it lands there.
  EXPECT_EQ(effect.GetScene(), pool.GetScene());
  world.SetActiveScene(*effect.GetScene());
  Node* copy = world.Instantiate(effect, nullptr, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetScene(), pool.GetScene());
}

TEST_F(SceneTest, RoutinesOfADeactivatedNodeStop) {
  Node& node = world.CreateNode("a");
  auto& probe = node.Add<Probe>();
  int ticks = 0;
  // The counter is a parameter, not a capture: parameters are copied into the coroutine frame,
  // while captures stay in the lambda object.
  auto co = [](int* t) -> Routine {
    for (;;) {
      ++*t;
      co_await NextFrame();
    }
  };
  probe.StartRoutine(co(&ticks));
  Frame();
  node.SetActive(false);
  Frame();
  EXPECT_EQ(ticks, 2);
}

TEST_F(SceneTest, RectLayoutFollowsAnchorsAndPivot) {
  Node& parent = world.CreateNode("canvas");
  parent.SetSizeDelta({720, 1280});
  Node& child = parent.AddChild("bar");
  child.SetAnchors({0, 1}, {1, 1});  // stretched along the top
  child.SetPivot({0.5f, 1});
  child.SetSizeDelta({-40, 100});
  child.SetAnchoredPosition({0, -20});
  // The anchors span the parent's full width and no height, so the size is 720 - 40 by 0 + 100.
  // The top edge is 640 above the centre, and 640 - 20 = 620.
  EXPECT_EQ(child.RectSize(), glm::vec2(680, 100));
  EXPECT_EQ(child.LocalPosition(), glm::vec3(0, 620, 0));
  child.SetLocalPosition({10, 600, 0});
  EXPECT_EQ(child.AnchoredPosition(), glm::vec2(10, -40));
}

TEST_F(SceneTest, OrthographicCameraRoundTripsAndRaysHitTheNearestBox) {
  TheScreen().SetSize(720, 1280);
  Node& camNode = world.CreateNode("cam");
  auto& cam = camNode.Add<Camera>();
  cam.orthographicSize = 10;
  camNode.SetPosition({0, 10, -10});
  camNode.SetEulerAngles({45, 0, 0});
  glm::vec3 world0{1, 0, 2};
  glm::vec3 screen = cam.WorldToScreenPoint(world0);
  // All three coordinates can come back only because screen.z carries the depth.
  glm::vec3 back = cam.ScreenToWorldPoint(screen);
  EXPECT_NEAR(back.x, world0.x, 1e-3);
  EXPECT_NEAR(back.y, world0.y, 1e-3);
  EXPECT_NEAR(back.z, world0.z, 1e-3);

  Node& near = world.CreateNode("near");
  near.Add<BoxCollider>();
  near.SetPosition({1, 0, 2});
  Node& hidden = world.CreateNode("hidden");
  hidden.Add<BoxCollider>();
  hidden.SetLayer(3);
  hidden.SetPosition({1, 0.5f, 2.5f});
  auto hit = ThePhysics().Raycast(cam.ScreenPointToRay(glm::vec2(screen)), 100, ~(1u << 3));
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->GetNode(), &near);
}

TEST_F(SceneTest, FastTurningWheelDoesNotSkipABorder) {
  Node& pointer = world.CreateNode("pointer");
  pointer.Add<BoxCollider2D>().size = {10, 30};
  pointer.Add<Probe>().tag = "pointer";
  pointer.SetPosition({0, 270, 0});
  Node& wheel = world.CreateNode("wheel");
  Node& border = wheel.AddChild("bianjie");
  border.Add<BoxCollider2D>().size = {4, 60};
  border.SetLocalPosition({0, 250, 0});
  // The border reaches from 220 to 280 out from the centre and the pointer covers 255 to 285, so
  // they meet near 0 degrees. At 40 and -40 the border is about 160 to either side, and a test of
  // the end poses alone would find no contact.
  wheel.SetEulerAngles({0, 0, 40});
  Frame();
  log.clear();
  wheel.SetEulerAngles({0, 0, -40});  // sweeps past the pointer within one frame
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"pointer.Enter", "pointer.Exit"}));
}

}  // namespace
}  // namespace engine
