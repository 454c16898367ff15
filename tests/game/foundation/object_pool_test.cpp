/*
 * Tests a pool that makes nodes from named templates, switches them off on return and hands them
 * out again. The template's callback counts what it builds, which tells a new object from a reused
 * one. Frames are run where a destruction or a delayed return has to take effect.
 */
#include "game/foundation/object_pool.h"

#include <gtest/gtest.h>

#include "foundation_fixture.h"

namespace {

class ObjectPoolTest : public FoundationTest {
 protected:
  ObjectPoolTest() {
    world.RegisterTemplate(kPop, [this](engine::Node& root) {
      ++built;
      root.AddChild("Spark");
    });
  }
  static constexpr const char* kPop = "Prefabs/Effects/EF_pop";
  int built = 0;
};

TEST_F(ObjectPoolTest, AReturnedObjectIsHandedOutAgainBeforeANewOneIsMade) {
  engine::Node* first = ObjectPool::GetObject(kPop);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->ActiveSelf());
  ObjectPool::ReturnObject(first);
  // Were the object listed twice, the next two requests would both be given the same node.
  ObjectPool::ReturnObject(first);  // listed once
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(ObjectPool::GetObject(kPop), first);
  engine::Node* second = ObjectPool::GetObject(kPop);
  EXPECT_NE(second, first);
  EXPECT_EQ(built, 2);
}

TEST_F(ObjectPoolTest, ObjectsDestroyedElsewhereAreDroppedAndClearingStartsAfresh) {
  engine::Node* mine = ObjectPool::GetObject(kPop);
  ObjectPool::ReturnObject(mine);
  // The node goes while the pool still lists it, so the next request must notice this and build a
  // second one.
  world.Destroy(mine);
  Frame();
  engine::Node* fresh = ObjectPool::GetObject(kPop);
  EXPECT_EQ(built, 2);

  // The handle turns false once its node has gone, which a raw pointer could not tell. Clearing
  // destroys objects that are still handed out, too.
  const engine::Handle<engine::Node> inUse(fresh);
  ObjectPool::ClearPool();
  Frame();
  EXPECT_FALSE(inUse);
  ObjectPool::GetObject(kPop);
  EXPECT_EQ(built, 3);
}

TEST_F(ObjectPoolTest, OnlyItsOwnObjectsCanBeReturned) {
  engine::Node& stranger = world.CreateNode("stranger");
  ObjectPool::ReturnObject(&stranger);
  // The refusal comes before the node is touched, so it stays active.
  EXPECT_TRUE(stranger.ActiveSelf());
  EXPECT_EQ(Logged(engine::LogLevel::Error), std::vector<std::string>{"对象不是从对象池创建的!"});
}

TEST_F(ObjectPoolTest, ADelayedReturnWaitsForItsTimeAndSkipsAnObjectThatHasGone) {
  engine::Node* pop = ObjectPool::GetObject(kPop);
  engine::Node* doomed = ObjectPool::GetObject(kPop);
  ObjectPool::Instance()->ReturnObjectDelay(pop, 0.25f);
  ObjectPool::Instance()->ReturnObjectDelay(doomed, 0.25f);
  world.Destroy(doomed);
  // At 60 frames a second 0.25 s is 15 frames: after 12 the object is still out, after 18 it is
  // back.
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_TRUE(pop->ActiveSelf());
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_FALSE(pop->ActiveSelf());
  EXPECT_TRUE(Logged(engine::LogLevel::Error).empty());
}

TEST_F(ObjectPoolTest, AMissingTemplateIsRememberedUntilThePoolIsCleared) {
  EXPECT_EQ(ObjectPool::GetObject("Prefabs/Effects/EF_none"), nullptr);
  world.RegisterTemplate("Prefabs/Effects/EF_none", [](engine::Node&) {});
  // The failed lookup is kept, so registering the template afterwards is not enough.
  EXPECT_FALSE(ObjectPool::GetPrefab("Prefabs/Effects/EF_none"));
  ObjectPool::ClearPool();
  ASSERT_TRUE(ObjectPool::GetPrefab("Prefabs/Effects/EF_none"));
  EXPECT_NE(ObjectPool::GetPrefab("Prefabs/Effects/EF_none")->Instantiate(), nullptr);
}

}  // namespace
