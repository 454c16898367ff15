/*
 * Feeds Android messages into the host's inbox and checks what ReceiveJavaCall does with them. A
 * message is delivered during the next frame, and a rewarded close is put off by one frame more
 * before its callback runs. Activity and banner messages turn into host calls instead. Tests that
 * count those calls first run a frame and empty the record, so the launch's own calls don't mix
 * in.
 */
#include <gtest/gtest.h>

#include "engine/host/host_inbox.h"
#include "game/services/receive_java_call.h"
#include "game/services/service_hooks.h"
#include "service_world.h"

namespace {

using services_test::ServiceWorld;

// Only the exact text "1" counts as earned; "true" and an empty text don't.
TEST(Receiver, VideoAdCloseRunsTheKeptCallbackOneFrameLaterRewardingOnlyOne) {
  struct Case {
    const char* text;
    bool earned;
  };
  for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"", false}, Case{"true", false}}) {
    SCOPED_TRACE(c.text);
    ServiceWorld world;
    std::vector<bool> runs;
    // Fills the slot directly, without a show, so the receiver is tested apart from AdAndroidUtil.
    ReceiveJavaCall::s_instance()->callback_VideoAdClose = [&](bool earned) { runs.push_back(earned); };
    world.host->SendMessage("VideoAdClose", c.text);
    world.Frames(1);
    EXPECT_TRUE(runs.empty()) << "not inside the delivery";
    // The log line is written on delivery, in the first frame, although the callback waits for the
    // second.
    EXPECT_TRUE(world.Logged(engine::LogLevel::Info, std::string("ReceiveJavaCall.VideoAdClose:") + c.text));
    world.Frames(1);
    EXPECT_EQ(runs, std::vector<bool>{c.earned});
    // The slot keeps its callback until the next show: a later close runs it again.
    world.host->SendMessage("VideoAdClose", "1");
    world.Frames(3);
    EXPECT_EQ(runs, (std::vector<bool>{c.earned, true}));
  }
}

TEST(Receiver, ReleasedCallbackOutlivesTheScreenThatSetItWithoutTouchingIt) {
  ServiceWorld world;
  engine::Node& screen = engine::TheWorld().CreateNode("Screen");
  // The handle turns empty when its node is destroyed, so a callback can test it where a plain
  // pointer would dangle.
  engine::Handle<engine::Node> handle(&screen);
  int paid = 0;
  // Starts as true, so only a callback that ran and found the screen gone can make it false.
  bool sawScreen = true;
  ReceiveJavaCall::s_instance()->callback_VideoAdClose = [handle, &paid, &sawScreen](bool earned) {
    sawScreen = static_cast<bool>(handle);
    if (earned) ++paid;
  };
  world.host->SendMessage("VideoAdClose", "1");
  // Destroyed after the message was sent but before a frame delivers it; the reward must still be
  // paid.
  engine::TheWorld().Destroy(&screen);
  world.Frames(3);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(sawScreen);
}

TEST(Receiver, CloseBeforeAnyAdvertisementAndUnknownMessagesChangeNothing) {
  ServiceWorld world;
  world.Frames(1);
  world.host->TakeCalls();
  // No callback was ever set, so the close has nothing to run and must pass without effect.
  world.host->SendMessage("VideoAdClose", "1");
  world.host->SendMessage("OnSomethingNew", "x");
  world.Frames(3);
  EXPECT_TRUE(world.Logged(engine::LogLevel::Warning, "OnSomethingNew"));
  EXPECT_TRUE(world.host->TakeCalls().empty());
}

// Seven messages lead to three calls, in the order they were sent. The others reach no host
// method, though OnActivityStop is still logged.
TEST(Receiver, ActivityMessagesPassPauseResumeAndDestroyOnly) {
  ServiceWorld world;
  world.Frames(1);
  world.host->TakeCalls();
  for (const char* message : {"OnActivityPause", "OnActivityStop", "OnActivityStart", "OnActivityResume",
                              "OnActivityDestroy", "OnFetchFirebaseRemoteConfig", "FullAdClose"})
    world.host->SendMessage(message);
  world.Frames(2);
  std::vector<std::string> methods;
  for (auto& call : world.host->TakeCalls()) methods.push_back(call.method);
  EXPECT_EQ(methods, (std::vector<std::string>{"onPause", "onResume", "onDestroy"}));
  EXPECT_TRUE(world.Logged(engine::LogLevel::Info, "ReceiveJavaCall.OnActivityStop"));
}

TEST(Receiver, BannerLoadedHidesTheBannerOnlyOverTheMainMenu) {
  ServiceWorld world;
  bool mainMenu = false;
  // The hook is asked when the message is handled, so changing mainMenu between messages is enough
  // to switch the outcome.
  ServiceHooks::SetMainLayerExists([&] { return mainMenu; });
  world.host->SendMessage("BannerLoaded");
  world.Frames(1);
  EXPECT_TRUE(world.Calls("setBannerVisible").empty());
  mainMenu = true;
  world.host->SendMessage("BannerLoaded");
  world.Frames(1);
  auto calls = world.Calls("setBannerVisible");
  ASSERT_EQ(calls.size(), 1u);
  // False is the visibility passed on, so this call hides the banner.
  EXPECT_EQ(calls[0].args, std::vector<engine::HostValue>{false});
}

TEST(Receiver, SecondReceiverDestroysItself) {
  ServiceWorld world;
  ReceiveJavaCall* first = ReceiveJavaCall::s_instance();
  engine::Node& other = engine::TheWorld().CreateNode("AnotherReceiver");
  other.Add<ReceiveJavaCall>();
  // Already true right after Add, with no frame in between; the first receiver stays the shared
  // instance.
  EXPECT_TRUE(other.IsDestroying());
  EXPECT_EQ(ReceiveJavaCall::s_instance(), first);
}

}  // namespace
