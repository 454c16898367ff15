/*
 * Checks the values that cross the host bridge and the way calls are routed to whichever host is
 * installed. The first tests cover values, bundles and results by themselves, with no Context. The
 * later ones create a Context first, then use it without a host and with a FakeHost that answers
 * and records. Failure travels as a HostResult that tests false, so a caller can chain a typed
 * read with a fallback onto any call.
 */
#include "engine/host/host_bridge.h"

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "fake_host.h"

namespace engine {
namespace {

// The C++ type of the initializer picks the HostType. The "Revive" case guards a language trap: a
// string literal converts to bool more readily than to std::string, so without care it would
// arrive as Bool.
TEST(HostValue, ArgumentsKeepTheirExactType) {
  struct Case {
    HostValue value;
    HostType type;
  } cases[] = {
      {nullptr, HostType::None},
      {true, HostType::Bool},
      {30, HostType::Int},
      {int64_t{8000000000}, HostType::Long},
      {0.5f, HostType::Float},
      {0.5, HostType::Double},
      {"Revive", HostType::String},
      {std::string("x"), HostType::String},
      {HostObject{3}, HostType::Object},
      {HostBundle{}, HostType::Bundle},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.Type(), c.type) << HostTypeName(c.type);
}

TEST(HostValue, ABundleKeepsTheOrderPutAndNests) {
  HostBundle inner;
  inner.Put("level", 3);
  HostBundle bundle;
  bundle.Put("id", "3");
  bundle.Put("time_sec", 41);
  bundle.Put("extra", inner);
  bundle.Put("id", "4");  // replaces in place
  // Four puts leave three entries, because the second "id" overwrote the first and kept its place
  // at index 0.
  ASSERT_EQ(bundle.Size(), 3u);
  EXPECT_EQ(bundle.Entries()[0].key, "id");
  EXPECT_EQ(*bundle.Entries()[0].value.Get<std::string>(), "4");
  EXPECT_EQ(bundle.Entries()[2].key, "extra");
  EXPECT_EQ(*bundle.Find("extra")->Get<HostBundle>()->Find("level"), HostValue(3));
  EXPECT_EQ(bundle.Find("missing"), nullptr);

  HostBundle same;
  same.Put("id", "4");
  same.Put("time_sec", 41);
  same.Put("extra", inner);
  EXPECT_EQ(HostValue(bundle), HostValue(same));
  // Replacing in place keeps the order equal, so the type of this one value is the sole difference
  // left.
  same.Put("time_sec", int64_t{41});
  EXPECT_NE(HostValue(bundle), HostValue(same)) << "an int is not a long";
}

// A typed read returns its fallback when the call failed or the type doesn't fit. Int to long is
// the one widening shown here; the reverse is refused even for 7, which would fit.
TEST(HostResult, TypedReadsFallBackOnFailureAndOnAnotherType) {
  HostResult failed = HostResult::Fail("boom");
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.AsLong(2000000000), 2000000000);
  EXPECT_FALSE(failed.AsBool());
  EXPECT_EQ(HostResult{true}.AsBool(), true);
  EXPECT_EQ(HostResult{"text"}.AsInt(-1), -1);
  EXPECT_EQ(HostResult{7}.AsLong(), 7) << "an int reads as a long";
  EXPECT_EQ(HostResult{int64_t{7}}.AsInt(-1), -1) << "a long doesn't read as an int";
  EXPECT_EQ(HostResult{HostObject{9}}.AsObject(), HostObject{9});
  EXPECT_EQ(HostResult{}.AsString("none"), "none");
}

// With no SetHost call, binding and calling still have to return normally, so game code can run
// where there is no platform host.
TEST(Host, WithoutAHostNoClassBindsAndEveryCallFails) {
  Context ctx;
  EXPECT_FALSE(HostClass::Bind("com.example.Tools"));
  EXPECT_FALSE(Host().CallStatic("com.example.Tools", "vibrate", HostType::None, {30}));
  EXPECT_FALSE(Host().Call(HostObject{1}, "IsCanUseGM", HostType::Bool));
  EXPECT_FALSE(Host().GetStatic("com.example.Player", "currentActivity", HostType::Object));
}

TEST(Host, CallsReachTheHostWithTheirArgumentsAndAnObjectComesBackAsAHandle) {
  Context ctx;
  auto fake = std::make_unique<test::FakeHost>();
  // Taken before the move: SetHost takes over the pointer, but the object stays at the same
  // address, so the reference remains usable.
  test::FakeHost& host = *fake;
  SetHost(std::move(fake));
  host.AddClass("com.example.Tools");
  // The answer succeeds only if the activity handle arrived as an object. Its value, 6 << 30 =
  // 6442450944, doesn't fit in 32 bits, so a result cut down to an int would show.
  host.OnStatic("com.example.Tools", "GetTotalRam", [](HostArgs args) {
    return args.size() == 1 && args[0].Get<HostObject>() ? HostResult{int64_t{6} << 30} : HostResult::Fail("bad");
  });
  // This also makes the class known to the fake, which is why binding com.example.Player works
  // without AddClass.
  host.SetStatic("com.example.Player", "currentActivity", HostObject{42});
  host.OnCall(HostObject{42}, "IsCanUseGM", [](HostArgs) { return HostResult{true}; });

  HostClass tools = HostClass::Bind("com.example.Tools");
  ASSERT_TRUE(tools);
  EXPECT_FALSE(HostClass::Bind("com.example.Missing"));
  HostObject activity = HostClass::Bind("com.example.Player").GetStatic("currentActivity", HostType::Object).AsObject();
  EXPECT_EQ(activity, HostObject{42});

  EXPECT_EQ(tools.CallStatic("GetTotalRam", HostType::Long, {activity}).AsLong(), int64_t{6} << 30);
  EXPECT_TRUE(Host().Call(activity, "IsCanUseGM", HostType::Bool).AsBool());
  HostResult missing = tools.CallStatic("vibrate", HostType::None, {activity, 30});
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.error, "NoSuchMethodError: vibrate");
  // The three are GetTotalRam, IsCanUseGM and the failed vibrate; binding and reading
  // currentActivity are not recorded.
  ASSERT_EQ(host.calls.size(), 3u);
  EXPECT_EQ(host.calls[2].method, "vibrate");
  EXPECT_EQ(host.calls[2].args, (std::vector<HostValue>{activity, 30}));

  // An unbound class fails without asking the host.
  EXPECT_FALSE(HostClass().CallStatic("vibrate", HostType::None));
  EXPECT_EQ(host.calls.size(), 3u);
}

}  // namespace
}  // namespace engine
