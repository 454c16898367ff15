#include "desktop/host/desktop_host.h"

#include <gtest/gtest.h>

#include "desktop/host/local_device.h"
#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/host/host_inbox.h"
#include "engine/scene/input.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/text.h"

namespace desktop {
namespace {

// Stands where the game's receiver stands and notes every message.
class MessageLog : public engine::Component {
  ENGINE_COMPONENT(MessageLog)
 public:
  std::vector<std::string> messages;

 protected:
  // Each message becomes one string: the bare name when its text is empty, otherwise name, space
  // and text, as in "VideoAdClose 0". The lambda copies `name`, a pointer to a literal, so it
  // stays valid after the loop.
  void Awake() override {
    for (const char* name : {"InitLauncher", "VideoAdClose", "OnActivityPause", "OnActivityResume", "OnActivityStop",
                             "OnActivityStart", "OnActivityDestroy"})
      engine::Inbox().Listen(*this, name, [this, name](const std::string& text) {
        messages.push_back(text.empty() ? std::string(name) : std::string(name) + " " + text);
      });
  }
};

// Holds a context, an installed host and a scene with a receiver, and gives the tests their means
// to step time, tap and read the advertisement's card.
class StandIn {
 public:
  // The order matters: the host is installed before the scene loads, the receiver exists before
  // the first frame, and that frame delivers the start-up message. Clearing the log afterwards
  // lets tests compare against exact lists.
  explicit StandIn(DesktopHostOptions options = {}) {
    host = &InstallDesktopHost(std::move(options));
    engine::World& world = engine::TheWorld();
    world.RegisterScene(0, "Start", [](engine::Scene&) {
      engine::TheWorld().CreateNode(std::string(DesktopHost::kReceiverObject)).Add<MessageLog>();
    });
    world.LoadScene(0);
    receiver = engine::TheWorld().FindObjectOfType<MessageLog>();
    Frames(1);
    receiver->messages.clear();  // InitLauncher
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // Time moves by a fixed step, not by the wall clock, so countdowns give the same result on a
      // slow machine.
      ctx.Time().BeginFrame(1.0 / 60.0);
      ctx.RunFrame();
    }
  }
  // Adding 0.5 rounds to the nearest frame, because the cast cuts off the fraction: 1.6 s gives 96
  // frames and 2.5 s gives 150.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  void ShowAd() {
    host->CallStatic("cn.tallowmere.toolkits.AdmobLibrary", "showRewardedAd", engine::HostType::None,
                     {"coin_free", nullptr});
  }

  // A finger's tap at a screen point (pixels from the lower left).
  void Tap(glm::vec2 at) {
    // Press and release fall in separate frames, so the interface sees the pointer down before it
    // sees it lifted.
    engine::TheInput().QueuePointerDown(at);
    Frames(1);
    engine::TheInput().QueuePointerUp(at);
    Frames(1);
  }
  // Corners 0 and 2 lie diagonally opposite, so their average is the centre. The card must be
  // showing and the path must exist, as neither pointer is checked.
  glm::vec2 CentreOf(const char* path) {
    engine::Node* node = host->AdCard()->Find(path);
    glm::vec3 corners[4];
    node->WorldCorners(corners);
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) / 2.0f;
  }
  std::string TextOf(const char* path) { return host->AdCard()->Find(path)->Get<engine::Text>()->GetText(); }

  // Declared first so that it exists before the constructor's body installs the host and reaches
  // the world, and is destroyed after the other members. The two pointers below don't own what
  // they point to.
  engine::Context ctx;
  DesktopHost* host = nullptr;
  MessageLog* receiver = nullptr;
};

TEST(PlaceholderAd, SaysWhatItIsAndCountsDownToItsReward) {
  StandIn standIn;
  standIn.ShowAd();
  ASSERT_TRUE(standIn.host->AdShowing());
  standIn.Frames(1);
  EXPECT_EQ(standIn.TextOf("Card/Title"), "Advertisement");
  EXPECT_EQ(standIn.TextOf("Card/Message"), "This is a placeholder: no real advertisement is shown.");
  EXPECT_EQ(standIn.TextOf("Card/Countdown"), "Reward in 3 s");
  EXPECT_EQ(standIn.TextOf("Card/Close/Label"), "Close");
  standIn.Seconds(1.5);
  // About 1.5 s have passed and about 1.5 s remain, and the label rounds up to whole seconds. The
  // next 96 frames bring the total to 187, or about 3.12 s, past the three needed.
  EXPECT_EQ(standIn.TextOf("Card/Countdown"), "Reward in 2 s");
  standIn.Seconds(1.6);
  EXPECT_EQ(standIn.TextOf("Card/Countdown"), "Reward earned");
  EXPECT_TRUE(standIn.host->AdShowing()) << "it waits to be closed";
}

TEST(PlaceholderAd, EarnsOnlyAfterThreeSecondsAndIsAnsweredByExactlyOneClose) {
  struct Case {
    const char* what;
    double shownFor;
    bool back;
    const char* answer;
  };
  // The times lie on both sides of the three-second mark: 2.5 s is 150 frames and earns nothing,
  // 3.1 s is 186 frames and earns the reward. The back key must close the card just as the button
  // does.
  for (const Case& c : {Case{"Close early", 2.5, false, "VideoAdClose 0"},
                        Case{"Close after the countdown", 3.1, false, "VideoAdClose 1"},
                        Case{"back key early", 1.0, true, "VideoAdClose 0"}}) {
    SCOPED_TRACE(c.what);
    StandIn standIn;
    standIn.ShowAd();
    standIn.Seconds(c.shownFor);
    if (c.back) {
      engine::TheInput().QueueKeyDown(engine::Key::Back);
      standIn.Frames(2);
    } else {
      standIn.Tap(standIn.CentreOf("Card/Close"));
    }
    // The extra second gives a second close message time to turn up; the list below must hold
    // exactly one.
    standIn.Seconds(1);
    EXPECT_FALSE(standIn.host->AdShowing());
    EXPECT_EQ(engine::TheWorld().FindNode("HostAdvertisement"), nullptr);
    EXPECT_EQ(standIn.receiver->messages, std::vector<std::string>{c.answer});
  }
}

TEST(PlaceholderAd, TakesAllInputWhileShown) {
  StandIn standIn;
  // A game screen: a button over the whole screen.
  engine::Node& screen = engine::TheWorld().CreateNode("GameCanvas");
  screen.Add<engine::Canvas>();
  screen.Add<engine::GraphicRaycaster>();
  screen.Add<engine::EventSystem>();
  engine::Node& whole = screen.AddChild("Whole");
  whole.SetAnchors({0, 0}, {1, 1});
  whole.SetSizeDelta({0, 0});
  whole.Add<engine::UiImage>();
  int clicks = 0;
  whole.Add<engine::Button>().onClick.AddListener([&] { ++clicks; });
  standIn.Frames(1);
  standIn.Tap({20, 20});
  // Proves that the button takes taps without the advertisement, so an unchanged count later means
  // the card blocked them.
  ASSERT_EQ(clicks, 1);

  standIn.ShowAd();
  standIn.Frames(1);
  standIn.Tap({20, 20});  // on the dim, outside the card
  standIn.Tap(standIn.CentreOf("Card/Title"));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(standIn.host->AdShowing());
  EXPECT_TRUE(engine::IsPointerOverGameObject());
}

TEST(PlaceholderAd, DrivenAdvertisementEndsAfterOneSecondAsTheModeSays) {
  for (AdsMode mode : {AdsMode::Reward, AdsMode::Skip}) {
    SCOPED_TRACE(AdsModeName(mode));
    DesktopHostOptions options;
    options.scripted = true;
    StandIn standIn(options);
    standIn.host->SetAds(mode);
    standIn.ShowAd();
    // 59 frames are about 0.98 s, just short of the second; three more make 62, about 1.03 s, just
    // past it. No tap or key is sent, so the card must close by itself.
    standIn.Frames(59);
    EXPECT_TRUE(standIn.host->AdShowing());
    standIn.Frames(3);
    EXPECT_FALSE(standIn.host->AdShowing());
    standIn.Seconds(2);
    EXPECT_EQ(standIn.receiver->messages,
              std::vector<std::string>{mode == AdsMode::Reward ? "VideoAdClose 1" : "VideoAdClose 0"});
  }
}

TEST(PlaceholderAd, WithNoneReadyNothingLoadsAndAShowIsClosedAtOnce) {
  StandIn standIn;
  standIn.host->SetAds(AdsMode::None);
  auto ready =
      standIn.host->CallStatic("cn.tallowmere.toolkits.AdmobLibrary", "isRewardedAdLoaded", engine::HostType::Bool);
  // The argument is the opposite of the expected answer, so a result that merely fell back on it
  // would fail.
  EXPECT_FALSE(ready.AsBool(true));
  standIn.ShowAd();
  EXPECT_FALSE(standIn.host->AdShowing());
  // The card is never up, yet the game still gets its close message, here after one frame.
  standIn.Frames(1);
  EXPECT_EQ(standIn.receiver->messages, std::vector<std::string>{"VideoAdClose 0"});
}

TEST(DesktopHost, WindowEventsBecomeTheActivitysMessagesAndCloseDeliversAtOnce) {
  StandIn standIn;
  standIn.host->OnWindowHidden();
  // Hiding a window that is already hidden must add no second pause and stop.
  standIn.host->OnWindowHidden();
  standIn.host->OnWindowShown();
  standIn.Frames(1);
  EXPECT_EQ(standIn.receiver->messages,
            (std::vector<std::string>{"OnActivityPause", "OnActivityStop", "OnActivityStart", "OnActivityResume"}));
  standIn.receiver->messages.clear();
  standIn.host->OnWindowClosed();
  // No frame runs between the close and this check, so the messages can't be left waiting for the
  // next one. A shown window passes through pause and stop before destroy.
  EXPECT_EQ(standIn.receiver->messages,
            (std::vector<std::string>{"OnActivityPause", "OnActivityStop", "OnActivityDestroy"}));
}

TEST(DesktopHost, AnswersOnlyWhatTheAndroidSideHasAndRecordsEveryCall) {
  DesktopHostOptions options;
  options.developer = true;
  options.levelEnd = 7;
  StandIn standIn(options);
  DesktopHost& host = *standIn.host;
  // Empties the record of calls made during start-up, so the count below covers this test alone.
  host.TakeCalls();
  auto activity = host.GetStatic("tumblecomb.engine.GamePlayer", "currentActivity", engine::HostType::Object);
  EXPECT_TRUE(host.Call(activity.AsObject(), "IsCanUseGM", engine::HostType::Bool).AsBool(false));
  EXPECT_EQ(
      host.CallStatic("cn.tallowmere.toolkits.RemoteConfigLibrary", "getLong", engine::HostType::Long, {"level_end"})
          .AsLong(),
      7);
  EXPECT_FALSE(host.HasClass("cn.tallowmere.toolkits.Unknown"));
  EXPECT_FALSE(
      host.CallStatic("cn.tallowmere.toolkits.AdmobLibrary", "setBannerVisible", engine::HostType::None, {"yes"}));
  // The same method answers when asked for a Bool; asking for an Int gets no result.
  EXPECT_FALSE(host.CallStatic("cn.tallowmere.toolkits.AdmobLibrary", "isRewardedAdLoaded", engine::HostType::Int));
  EXPECT_FALSE(host.CallStatic("brennix.ovt.lorrowin.mylibrary.AndroidTools", "vibrate", engine::HostType::None,
                               {activity.value, -1}));
  auto calls = host.TakeCalls();
  // Five method calls are recorded, including the three that got no result. Reading the static
  // field and asking for a class add nothing, so entry 0 is IsCanUseGM and entry 4 is vibrate,
  // with the activity object noted as "<Activity>".
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].className, "Activity");
  EXPECT_EQ(calls[4].args, (std::vector<engine::HostValue>{"<Activity>", -1}));
}

TEST(LocalDevice, ReadsTheMemoryTotalInBytes) {
  // The kB figure is multiplied by 1024, giving 16709844992 bytes here, which needs more than 32
  // bits.
  EXPECT_EQ(ParseTotalMemory("MemTotal:       16318208 kB\nMemFree:  1 kB\n"), int64_t{16318208} * 1024);
  EXPECT_EQ(ParseTotalMemory("MemFree:  1 kB\n"), std::nullopt);
  EXPECT_EQ(ParseTotalMemory("MemTotal: lots\n"), std::nullopt);
  EXPECT_GT(TotalMemoryBytes().value_or(0), 0);
}

TEST(LocalDevice, OnlyWebAddressesOpen) {
  struct Case {
    const char* url;
    bool web;
  };
  // The scheme may be in either case but must start at the first character, and something must
  // follow the slashes. A space or line break anywhere in the address refuses it.
  for (const Case& c :
       {Case{"https://tumblecomb.example/privacy", true}, Case{"HTTP://example.org", true}, Case{"https://", false},
        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}, Case{"https://a.example/x y", false},
        Case{"https://a.example/\n--flag", false}, Case{"-https://a.example", false}}) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(IsWebAddress(c.url), c.web);
  }
}

}  // namespace
}  // namespace desktop
