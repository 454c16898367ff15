/*
 * Checks which host call each analytics event turns into, with which argument types, and when an
 * event is held back. Events go out in three forms: a bare name, a name with joined keys and
 * values, and a name with a typed bundle. The tests send through AnalyticsEvents or FirebaseUtil
 * and read the recorded calls, which are emptied by every look. Once-only events also leave a mark
 * in RecordDataManager, and the tests read that mark directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "../../engine/host/fake_host.h"
#include "engine/host/host_bridge.h"
#include "game/foundation/record_data_manager.h"
#include "game/services/analytics_events.h"
#include "game/services/android_classes.h"
#include "game/services/firebase_util.h"
#include "service_world.h"

namespace {

using engine::HostBundle;
using engine::HostValue;
using services_test::ServiceWorld;

// Fills the bundle by plain Put calls instead of MakeTrackBundle, so the expected values don't
// depend on the conversion being tested.
HostBundle BundleOf(std::initializer_list<std::pair<std::string, HostValue>> entries) {
  HostBundle bundle;
  for (const auto& [key, value] : entries) bundle.Put(key, value);
  return bundle;
}

// One event of the catalogue: how to send it, and the single host call it must produce.
struct CatalogueCase {
  const char* what;
  std::function<void()> send;
  const char* method;
  std::vector<HostValue> args;
};

// The argument lists compare types too: an id goes out as the string "3", but time_sec as the
// integer 12.
TEST(Analytics, CatalogueEventsGoOutWithTheirNamesAndTypedParameters) {
  ServiceWorld world;
  const CatalogueCase cases[] = {
      {"a start from the menu",
       [] { AnalyticsEvents::GameEnter(3, "main"); },
       "trackBundleEvent",
       {"Game_Enter", BundleOf({{"id", "3"}, {"method", "main"}})}},
      {"a bought light ball keeps its capital B",
       [] { AnalyticsEvents::BoosterBuy(4, AnalyticsEvents::BoosterMethod::BuyLightBall, 12); },
       "trackBundleEvent",
       {"Booster_Buy", BundleOf({{"id", "4"}, {"method", "lightBall"}, {"time_sec", 12}})}},
      {"a rewarded button",
       [] { AnalyticsEvents::RewardClick("coin_free"); },
       "trackBundleEvent",
       {"reward_click", BundleOf({{"method", "coin_free"}})}},
      {"a paid advertisement tier",
       [] { AnalyticsEvents::ChestClickAds(2); },
       "trackMultiEvent",
       {"Chest_Click_Ads", "idStr", "2"}},
      {"a seasonal tier reached",
       [] { AnalyticsEvents::RewardsUnlock(true, 5); },
       "trackMultiEvent",
       {"Seasonal_Events_Rewards_Unlock", "idStr", "5"}},
      {"the main tab", [] { AnalyticsEvents::Send(AnalyticsEvents::Main); }, "trackEvent", {"Main"}},
  };
  for (const CatalogueCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the calls of the launch or of the case before, so exactly one call must come from this
    // case.
    world.host->TakeCalls();
    c.send();
    auto calls = world.host->TakeCalls();
    // An assertion rather than an expectation, because calls[0] is read next. A failure here ends
    // the whole test, later cases included.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].className, "FirebaseAnalyticsLibrary");
    EXPECT_EQ(calls[0].method, c.method);
    EXPECT_EQ(calls[0].args, c.args);
  }
}

// Two pairs become "a;b" and "1;2". An empty list still sends the event, with two empty strings.
TEST(Analytics, ListFormJoinsKeysAndValuesWithoutATrailingSeparator) {
  ServiceWorld world;
  FirebaseUtil& analytics = *FirebaseUtil::s_instance();
  analytics.LogEventWithParam("two", {{"a", "1"}, {"b", "2"}});
  analytics.LogEventWithParam("none", {});
  auto calls = world.Calls("trackMultiEvent");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args, (std::vector<HostValue>{"two", "a;b", "1;2"}));
  EXPECT_EQ(calls[1].args, (std::vector<HostValue>{"none", "", ""}));
}

TEST(Analytics, BundleKeepsEachValuesTypeAndSkipsWhatCantBePut) {
  using namespace std::chrono;
  // Null values and empty keys are dropped, also inside a nested bundle. An enumerator goes by its
  // name, and a time becomes milliseconds: 1700000000 s turns into 1700000000000. In a sequence a
  // null keeps its place as the word null, giving "1,null,3".
  const HostBundle bundle = MakeTrackBundle({
      {"id", "3"},
      {"time_sec", 95},
      {"absent", nullptr},
      {"", "no key"},
      {"big", int64_t{5000000000}},
      {"on", true},
      {"ratio", 0.5f},
      {"booster", TrackValue::Enumerator("Hammer")},
      {"at", sys_seconds(seconds(1700000000))},
      {"nested", TrackParams{{"level", 2}, {"gone", nullptr}}},
      {"list", TrackValue::Sequence({1, nullptr, 3})},
  });
  // The whole bundle is compared, so an entry that should have been skipped fails the test just as
  // a wrong value does.
  EXPECT_EQ(bundle, BundleOf({{"id", "3"},
                              {"time_sec", 95},
                              {"big", int64_t{5000000000}},
                              {"on", true},
                              {"ratio", 0.5f},
                              {"booster", "Hammer"},
                              {"at", int64_t{1700000000000}},
                              {"nested", BundleOf({{"level", 2}})},
                              {"list", "1,null,3"}}));
}

// A phone whose toolkit lacks the analytics class: nothing reaches it and
// nothing is logged, where one with the class gets the event.
TEST(Analytics, TrackSendsNothingWithoutTheAnalyticsClass) {
  ServiceWorld world;
  for (bool hasClass : {true, false}) {
    auto owned = std::make_unique<engine::test::FakeHost>();
    // Taken before the pointer is moved away. It stays usable only while this host is the
    // installed one, so it is read before the next round replaces it.
    engine::test::FakeHost& phone = *owned;
    if (hasClass)
      phone.OnStatic(std::string(AndroidClasses::FirebaseAnalyticsLibrary), "trackBundleEvent",
                     [](engine::HostArgs) { return engine::HostResult{}; });
    engine::SetHost(std::move(owned));
    // A new component is added after the swap, because the one from the start scene was set up
    // against the desktop host.
    engine::TheWorld().CreateNode("LateAnalytics").Add<FirebaseUtil>().Track("Game_Enter", {{"id", "1"}});
    EXPECT_EQ(phone.calls.size(), hasClass ? 1u : 0u) << hasClass;
  }
  // Covers both rounds, since the log is kept for the life of the world: a missing class isn't
  // worth a warning.
  EXPECT_FALSE(world.Logged(engine::LogLevel::Warning, "FirebaseUtil"));
}

// The flag asks for an event once per record. The mark is written first, so a failed send uses up
// the one chance.
TEST(Analytics, OnceEventIsMarkedBeforeSendingSoAFailedSendIsNotRetried) {
  ServiceWorld world;
  FirebaseUtil& analytics = *FirebaseUtil::s_instance();
  analytics.LogEventNoParam("NewUser_Level_2", true);
  analytics.LogEventNoParam("NewUser_Level_2", true);
  EXPECT_EQ(world.Calls("trackEvent").size(), 1u);
  EXPECT_EQ(RecordDataManager::Instance()->GetInt("NewUser_Level_2", 0), 1);

  // The bound class now reaches a host that fails every call.
  engine::SetHost(nullptr);
  analytics.LogEventNoParam("NewUser_Tutorial_Complete", true);
  desktop::DesktopHost& back = desktop::InstallDesktopHost(services_test::Driven());
  // The host works again, but the mark left by the failed attempt stops this call.
  analytics.LogEventNoParam("NewUser_Tutorial_Complete", true);
  EXPECT_TRUE(back.TakeCalls().empty());
  EXPECT_EQ(RecordDataManager::Instance()->GetInt("NewUser_Tutorial_Complete", 0), 1);

  analytics.LogEventNoParam("Main", false);
  analytics.LogEventNoParam("Main", false);
  // The record was emptied by the check above, so these are the two unflagged sends, neither held
  // back by a mark.
  EXPECT_EQ(back.TakeCalls().size(), 2u);
}

// The argument is the count before this revive: 0 reports Sum_1 and 6 reports Sum_7. Counts that
// reach 4, 6 or 8 send nothing.
TEST(Analytics, AdvertisementRevivesCountTowardsTheirMilestones) {
  ServiceWorld world;
  std::vector<std::string> sent;
  for (int before = 0; before < 8; ++before) {
    AnalyticsEvents::AdsReviveSum(before);
    // Looking after each step empties the record, so every event is collected once and in order.
    for (auto& call : world.Calls("trackEvent")) sent.push_back(*call.args[0].Get<std::string>());
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"User_Ads_Revive_Sum_1", "User_Ads_Revive_Sum_2", "User_Ads_Revive_Sum_3",
                                            "User_Ads_Revive_Sum_5", "User_Ads_Revive_Sum_7"}));
}

}  // namespace
