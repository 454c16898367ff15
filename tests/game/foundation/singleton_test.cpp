/*
 * Tests two bases that allow one instance: a plain object made on first request, and a component
 * that gets a node of its own. Counters in the overridden Initialize show how often each is
 * started. The fixture supplies the context and the loaded scene, and keeps the error lines that a
 * duplicate component causes.
 */
#include "game/foundation/singleton.h"

#include <gtest/gtest.h>

namespace {

struct Table : Singleton<Table> {
  int initialised = 0;
  bool sawItselfWhileStarting = false;
  void Initialize() override {
    ++initialised;
    // This works only if the instance is already recorded when Initialize runs; otherwise the
    // request would start making another one.
    sawItselfWhileStarting = &Table::Instance() == this;
  }
};

struct Keeper : SingletonMono<Keeper> {
  ENGINE_COMPONENT(Keeper)
 public:
  int initialised = 0;

 protected:
  bool DontDestroyOnLoadEnabled() const override { return true; }
  void Initialize() override { ++initialised; }
};

struct SingletonTest : ::testing::Test {
  engine::Context ctx;
  std::vector<std::string> errors;
  SingletonTest() {
    ctx.Logger().AddSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    engine::TheWorld().RegisterScene(0, "Start", [](engine::Scene&) {});
    engine::TheWorld().LoadScene(0);
  }
};

TEST_F(SingletonTest, PlainOneIsMadeOnceAndMayBeAskedForWhileItStarts) {
  EXPECT_FALSE(Table::Exists());
  Table& first = Table::Instance();
  EXPECT_EQ(&first, &Table::Instance());
  EXPECT_EQ(first.initialised, 1);
  EXPECT_TRUE(first.sawItselfWhileStarting);
  Table::Release();
  EXPECT_FALSE(Table::Exists());
  // A new object counts from 0, so a non-zero count shows that Initialize ran again after the
  // release.
  EXPECT_NE(Table::Instance().initialised, 0);
}

TEST_F(SingletonTest, ComponentOneIsMadeOnItsOwnObjectAndADuplicateDestroysItself) {
  EXPECT_FALSE(Keeper::Exists());
  Keeper* keeper = Keeper::Instance();
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->GetNode().Name(), "Singleton_Keeper");
  EXPECT_EQ(keeper->GetNode().GetScene()->Name(), "DontDestroyOnLoad");
  EXPECT_EQ(keeper->initialised, 1);
  engine::Node& other = engine::TheWorld().CreateNode("other");
  other.Add<Keeper>();
  // Asserted rather than expected, because the next line reads the first element.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "检测到重复的单例：Keeper，已销毁新生成的实例。");
  // The duplicate takes its whole node with it. The node is only marked here, as no frame has run,
  // so it can still be asked.
  EXPECT_TRUE(other.IsDestroying());
  EXPECT_EQ(Keeper::Instance(), keeper);
}

}  // namespace
