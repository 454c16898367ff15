/*
 * Checks how messages posted by the host reach components on a named node. A post just queues; the
 * next frame delivers the queue to the listeners on that node, and Receiver notes what it heard,
 * stamped with the frame number. The expected strings therefore check order, text and timing at
 * once. The cases also cover posts made during delivery, listeners that are destroyed, and posts
 * from another thread.
 */
#include "engine/host/host_inbox.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Receivers write here when it is set. The fixture clears it in its destructor body, before any
// member is torn down, so a Receiver that dies with the Context can't write to a list that is
// gone.
std::vector<std::string>* g_heard = nullptr;

// Listens for "VideoAdClose" and "BannerLoaded"; a reward callback runs one
// frame after its message, from a routine of its own, as the game's
// receiver does.
class Receiver : public Component {
  ENGINE_COMPONENT(Receiver)
 public:
  // Read when a note is written, so a tag set after Add still shows in the notes.
  std::string tag = "r";
  // Runs inside the delivery, after the note, which lets a test post or destroy things while the
  // inbox is handing out messages.
  std::function<void()> onBanner;

 protected:
  // The handlers capture this and are not removed by hand; passing *this to Listen ties them to
  // the component, and the destroyed-listener test holds the inbox to that.
  void Awake() override {
    Inbox().Listen(*this, "VideoAdClose", [this](const std::string& text) {
      Note("VideoAdClose(" + text + ")");
      // Just the text "1" counts as rewarded, so "true" ends in "no reward".
      StartRoutine(RunNextFrame(Handle<Receiver>(this), text == "1"));
    });
    Inbox().Listen(*this, "BannerLoaded", [this](const std::string&) {
      Note("BannerLoaded");
      if (onBanner) onBanner();
    });
  }

 private:
  // Static and given a Handle by value, so the suspended routine holds no raw this. The component
  // may be destroyed during the wait, hence the check after co_await.
  static Routine RunNextFrame(Handle<Receiver> self, bool rewarded) {
    co_await NextFrame();
    if (self) self->Note(rewarded ? "reward" : "no reward");
  }
  // Gives entries such as "r.VideoAdClose(1)@1": tag, message and the frame in which it was heard.
  void Note(const std::string& what) {
    if (g_heard) g_heard->push_back(tag + "." + what + "@" + std::to_string(Context::Current().Time().FrameCount()));
  }
};

class HostInboxTest : public ::testing::Test {
 protected:
  HostInboxTest() {
    g_heard = &heard;
    ctx.Logger().AddSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    world.RegisterScene(0, "Start", [](Scene&) {});
    world.LoadScene(0);
  }
  ~HostInboxTest() override { g_heard = nullptr; }
  // The clock must advance before the frame runs, as notes read FrameCount; the first call is
  // frame 1.
  void Frame() {
    ctx.Time().BeginFrame(1.0 / 60);
    ctx.RunFrame();
  }
  // Reuses a node that already has this name, so adding twice puts two receivers on one node
  // instead of making two nodes.
  Receiver& Add(const char* node, const char* tag) {
    Node* n = world.FindNode(node);
    auto& r = (n ? *n : world.CreateNode(node)).Add<Receiver>();
    r.tag = tag;
    return r;
  }

  // Declared before ctx and so destroyed after it, since the log sink and the receivers write to
  // these lists.
  std::vector<std::string> heard, warnings;
  // Must come before world and inbox, whose initializers call TheWorld and Inbox.
  Context ctx;
  World& world = TheWorld();
  HostInbox& inbox = Inbox();
};

TEST_F(HostInboxTest, AMessageReachesTheListenersOnTheNamedObjectNextFrame) {
  Add("ReceiveJavaCall", "a");
  Add("ReceiveJavaCall", "b");
  Add("Elsewhere", "other");
  Frame();  // frame 1
  inbox.Post("ReceiveJavaCall", "BannerLoaded");
  EXPECT_TRUE(heard.empty()) << "never inside the post";
  Frame();  // frame 2
  EXPECT_EQ(heard, (std::vector<std::string>{"a.BannerLoaded@2", "b.BannerLoaded@2"}));
  EXPECT_EQ(inbox.PendingCount(), 0u);
}

// Both messages arrive in frame 1 and both routines resume in frame 2, in the order they were
// started.
TEST_F(HostInboxTest, ACallbackReleasedByAMessageRunsOneFrameLater) {
  Add("ReceiveJavaCall", "r");
  inbox.Post("ReceiveJavaCall", "VideoAdClose", "1");
  inbox.Post("ReceiveJavaCall", "VideoAdClose", "true");
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"r.VideoAdClose(1)@1", "r.VideoAdClose(true)@1"}));
  Frame();
  EXPECT_EQ(heard,
            (std::vector<std::string>{"r.VideoAdClose(1)@1", "r.VideoAdClose(true)@1", "r.reward@2", "r.no reward@2"}));
}

// Each delivery posts one more message, so an inbox that drained until empty would never finish
// the frame. After two frames two have been heard and the third is pending.
TEST_F(HostInboxTest, AMessagePostedDuringDeliveryWaitsForTheNextFrame) {
  Receiver& r = Add("ReceiveJavaCall", "r");
  r.onBanner = [this] { inbox.Post("ReceiveJavaCall", "BannerLoaded"); };
  inbox.Post("ReceiveJavaCall", "BannerLoaded");
  Frame();
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"r.BannerLoaded@1", "r.BannerLoaded@2"}));
  EXPECT_EQ(inbox.PendingCount(), 1u);
}

TEST_F(HostInboxTest, UnknownObjectsAndMethodsAreLoggedAndDropped) {
  Add("ReceiveJavaCall", "r");
  inbox.Post("Nobody", "BannerLoaded");
  inbox.Post("ReceiveJavaCall", "OnActivityStop");
  Frame();
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "[HostInbox] no object named \"Nobody\" for the message BannerLoaded",
                          "[HostInbox] \"ReceiveJavaCall\" has no handler for the message OnActivityStop"}));
}

TEST_F(HostInboxTest, ADestroyedListenerIsNeverCalled) {
  Receiver& kept = Add("ReceiveJavaCall", "kept");
  Receiver& gone = Add("ReceiveJavaCall", "gone");
  Receiver& later = Add("ReceiveJavaCall", "later");
  // Destroyed in this frame (still there until its end), destroyed for good,
  // and destroyed by another handler during the delivery.
  world.Destroy(&gone);
  inbox.Post("ReceiveJavaCall", "BannerLoaded");
  // kept was added first and is called first, so later is already destroyed when its turn comes in
  // the same delivery.
  kept.onBanner = [&] { world.Destroy(&later); };
  Frame();
  EXPECT_EQ(heard, std::vector<std::string>{"kept.BannerLoaded@1"});

  Node& doomed = world.CreateNode("Doomed");
  doomed.Add<Receiver>().tag = "doomed";
  world.Destroy(&doomed);
  // Lets the frame end, after which the node is really gone and its name is no longer found; the
  // post below then gives the one warning.
  Frame();
  inbox.Post("Doomed", "BannerLoaded");
  Frame();
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(warnings.size(), 1u) << "the object is gone";
}

TEST_F(HostInboxTest, MessagesPostedFromAnotherThreadArriveInOrder) {
  Add("ReceiveJavaCall", "r");
  std::thread host([&inbox = inbox] {
    for (int i = 0; i < 100; ++i) inbox.Post("ReceiveJavaCall", "VideoAdClose", std::to_string(i));
  });
  // Joining before the frame guarantees that all 100 posts are queued, so a single delivery has to
  // bring them all.
  host.join();
  Frame();
  ASSERT_EQ(heard.size(), 100u);
  EXPECT_EQ(heard[99], "r.VideoAdClose(99)@1");
}

}  // namespace
}  // namespace engine
