/*
 * Runs the advertisement service against a scripted desktop host and checks both directions of the
 * traffic. A test calls AdAndroidUtil, lets frames of 1/60 s pass, then compares the recorded host
 * calls with what its callbacks collected. Closes travel back as VideoAdClose messages, so no
 * answer is due until frames have run. Reading the calls also empties the record, which makes the
 * order of the checks matter. Tests that swap the host in mid-run have to read from the new one,
 * because the world's host pointer is set only at construction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "game/foundation/record_data_manager.h"
#include "game/services/ad_android_util.h"
#include "game/services/receive_java_call.h"
#include "game/services/service_hooks.h"
#include "service_world.h"

namespace {

using engine::HostValue;
using services_test::ServiceWorld;

// What a rewarded callback saw: one entry per run.
struct Rewards {
  // Kept in order and with repeats, so a callback that runs twice fails a comparison with a
  // one-element list.
  std::vector<bool> runs;
  // The returned function holds this object's address, so the object must stay in place for as
  // long as a frame may still run the callback.
  std::function<void(bool)> Callback() {
    return [this](bool earned) { runs.push_back(earned); };
  }
};

// Level 3 has no token and sends nothing. Level 2 has one: its first call sends and stores 1 under
// the token, and that mark stops the second call.
TEST(Ads, MilestoneAttributionIsSentOnceAndOnlyForMilestoneLevels) {
  ServiceWorld world;
  AdAndroidUtil& ads = *AdAndroidUtil::s_instance();
  const std::string token = *AdAndroidUtil::levelCompleteEventTokenMap().Find(2);
  EXPECT_EQ(AdAndroidUtil::levelCompleteEventTokenMap().Size(), 22u);
  ads.TrackLevelCompleteEvent(3);
  // This look also drops the calls recorded during launch, so the count taken below starts from
  // nothing.
  EXPECT_TRUE(world.Calls("trackEventAdjust").empty());
  ads.TrackLevelCompleteEvent(2);
  ads.TrackLevelCompleteEvent(2);
  auto calls = world.Calls("trackEventAdjust");
  ASSERT_EQ(calls.size(), 1u);
  // The second argument is an empty string, not null; the two are different host values.
  EXPECT_EQ(calls[0].args, (std::vector<HostValue>{token, ""}));
  EXPECT_EQ(RecordDataManager::Instance()->GetInt(token, 0), 1);
}

// The reverse of the once-only analytics events, which are marked before sending: here a failed
// send leaves the mark at 0, so the same level can be sent later.
TEST(Ads, AttributionIsMarkedOnlyOnceItWasSent) {
  ServiceWorld world;
  AdAndroidUtil& ads = *AdAndroidUtil::s_instance();
  const std::string token = *AdAndroidUtil::levelCompleteEventTokenMap().Find(5);
  engine::SetHost(nullptr);  // the bound class now reaches a host that fails
  ads.TrackLevelCompleteEvent(5);
  EXPECT_EQ(RecordDataManager::Instance()->GetInt(token, 0), 0);
  // The record to read is now the one in back; world.host still holds the address from before the
  // swap.
  desktop::DesktopHost& back = desktop::InstallDesktopHost(services_test::Driven());
  ads.TrackLevelCompleteEvent(5);
  EXPECT_EQ(RecordDataManager::Instance()->GetInt(token, 0), 1);
  // Only the last call is compared, so anything the new host recorded earlier doesn't matter.
  EXPECT_EQ(back.TakeCalls().back().method, "trackEventAdjust");
}

// RevenueTag(12) becomes "game_over;game_over;12", while a request without a tag passes null
// rather than an empty string.
TEST(Ads, RewardedAdvertisementPassesItsPlacementAndRevenueTag) {
  ServiceWorld world;
  AdAndroidUtil& ads = *AdAndroidUtil::s_instance();
  ads.ShowRewardedAd(
      RewardPlacement::Revive, [](bool) {}, AdAndroidUtil::RevenueTag(12));
  // 120 frames keep the shows apart. Back to back, the second would end the first as not
  // completed, which a later test covers.
  world.Seconds(2);
  ads.ShowRewardedAd(
      RewardPlacement::CoinFree, [](bool) {}, std::nullopt);
  auto calls = world.Calls("showRewardedAd");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args, (std::vector<HostValue>{"Revive", "game_over;game_over;12"}));
  EXPECT_EQ(calls[1].args, (std::vector<HostValue>{"coin_free", nullptr}));
}

TEST(Ads, RewardedAdvertisementIsAnsweredByOneCloseAndPaysOnlyWhenEarned) {
  // Each mode gets a world of its own, so no callback or close carries over from one to the other.
  for (desktop::AdsMode mode : {desktop::AdsMode::Reward, desktop::AdsMode::Skip}) {
    SCOPED_TRACE(desktop::AdsModeName(mode));
    ServiceWorld world;
    world.host->SetAds(mode);
    Rewards rewards;
    AdAndroidUtil::s_instance()->ShowRewardedAd(RewardPlacement::SpinWheel, rewards.Callback(), std::nullopt);
    // 0.9 s is 54 frames, which is still before the close; the next 180 frames take the run well
    // past it.
    world.Seconds(0.9);
    EXPECT_TRUE(rewards.runs.empty()) << "nothing before the advertisement has closed";
    world.Seconds(3);
    // The braces make a list of one element, so this checks the count as well as the value: {true}
    // for Reward, {false} for Skip.
    EXPECT_EQ(rewards.runs, std::vector<bool>{mode == desktop::AdsMode::Reward});
  }
}

// The slot holds the last advertisement shown: the first is over, not
// completed, and every close after the second show reaches the second.
TEST(Ads, ASecondShowEndsTheUnansweredFirstAsNotCompletedAndTakesEveryLaterClose) {
  ServiceWorld world;
  Rewards first, second;
  AdAndroidUtil& ads = *AdAndroidUtil::s_instance();
  ads.ShowRewardedAd(RewardPlacement::CoinFree, first.Callback(), std::nullopt);
  ads.ShowRewardedAd(RewardPlacement::CoinFree, second.Callback(), std::nullopt);
  world.Seconds(3);
  // The false comes from the second show taking over the slot, not from a close message.
  EXPECT_EQ(first.runs, std::vector<bool>{false});
  EXPECT_EQ(second.runs, (std::vector<bool>{false, true}))
      << "its own \"0\" (one was open), then the first one's close";
}

// Both cases are looked at 1.9 s after the request, just short of the 2 s limit, and again 5 s
// later. The late look would also catch a fallback that runs after a success.
TEST(Ads, WaitingForAnAdvertisementRunsExactlyOneOfItsActions) {
  struct Case {
    const char* what;
    std::optional<double> readyAfter;  // seconds; none: never
    int successes, failures;
  };
  for (const Case& c :
       {Case{"none ready: the fallback after 2 s", std::nullopt, 0, 1}, Case{"one loads after 1 s", 1.0, 1, 0}}) {
    SCOPED_TRACE(c.what);
    ServiceWorld world;
    // Set before the request, so that it has to wait in both cases.
    world.host->SetAds(desktop::AdsMode::None);
    int successes = 0, failures = 0;
    AdAndroidUtil::s_instance()->RequestRewardAdWaiting(
        true, [&] { ++successes; }, [&] { ++failures; });
    if (c.readyAfter) {
      world.Seconds(*c.readyAfter);
      world.host->SetAds(desktop::AdsMode::Reward);
    }
    // Brings both cases to 1.9 s in total: 114 frames at once, or 60 before the advertisement
    // loads and 54 after.
    world.Seconds(1.9 - c.readyAfter.value_or(0));
    EXPECT_EQ(failures, 0) << "still waiting at 1.9 s";
    world.Seconds(5);
    EXPECT_EQ(successes, c.successes);
    EXPECT_EQ(failures, c.failures);
  }
}

// What a rewarded request's answer saw: one entry per run.
struct Outcomes {
  // One list may serve several requests, so later checks expect the earlier outcomes still at its
  // front.
  std::vector<RewardedOutcome> runs;
  std::function<void(RewardedOutcome)> Done() {
    return [this](RewardedOutcome outcome) { runs.push_back(outcome); };
  }
};

TEST(Ads, RewardedRequestToastsWhenNoAdvertisementLoadsAndShowsOneThatDoes) {
  ServiceWorld world;
  std::vector<std::string> toasts;
  ServiceHooks::SetShowToast([&](const std::string& text) { toasts.push_back(text); });
  world.host->SetAds(desktop::AdsMode::None);
  AdAndroidUtil& ads = *AdAndroidUtil::s_instance();
  Outcomes outcomes;
  // True means that the request was taken up, not that an advertisement was shown; the outcome
  // arrives later through Done.
  EXPECT_TRUE(ads.RequestRewarded(RewardPlacement::CoinFree, "coin_free", std::nullopt, nullptr, outcomes.Done()));
  // Half a second more than the 2 s wait, so the request has given up by now.
  world.Seconds(2.5);
  EXPECT_EQ(toasts, std::vector<std::string>{"No video is ready yet.\nPlease try again in a moment."});
  EXPECT_TRUE(world.Calls("showRewardedAd").empty());
  EXPECT_EQ(outcomes.runs, std::vector<RewardedOutcome>{RewardedOutcome::NotShown});

  // The placement is free again once NotShown was delivered. This time an advertisement loads
  // after 0.5 s, within the wait, so the toast count stays at 1.
  ads.RequestRewarded(RewardPlacement::CoinFree, "coin_free", std::nullopt, nullptr, outcomes.Done());
  world.Seconds(0.5);
  world.host->SetAds(desktop::AdsMode::Reward);
  world.Seconds(3);
  EXPECT_EQ(toasts.size(), 1u);
  EXPECT_EQ(outcomes.runs, (std::vector<RewardedOutcome>{RewardedOutcome::NotShown, RewardedOutcome::Rewarded}));
}

// Presses while one is on its way start nothing but their reward_click,
// and closes after the reward change nothing.
TEST(Ads, OneRequestOfAPlacementAtATimeAnsweredOnceHoweverManyClosesCome) {
  ServiceWorld world;
  world.host->SetAds(desktop::AdsMode::None);
  AdAndroidUtil& ads = *AdAndroidUtil::s_instance();
  Outcomes outcomes;
  // The return value tells whether this press started a request. All presses share one Outcomes,
  // so a second answer to any of them would show up there.
  auto request = [&] {
    return ads.RequestRewarded(RewardPlacement::SpinWheel, "spin_wheel", std::nullopt, nullptr, outcomes.Done());
  };
  EXPECT_TRUE(request());
  EXPECT_FALSE(request()) << "still waiting for an advertisement";
  // The first request is still waiting and picks this up by itself; no further press is needed.
  world.host->SetAds(desktop::AdsMode::Reward);
  world.Seconds(0.5);
  EXPECT_FALSE(request()) << "shown, its close not yet come";
  EXPECT_TRUE(ads.IsRewardedOpen(RewardPlacement::SpinWheel));
  // Being open is tracked per placement, so a running SpinWheel request leaves CoinFree closed.
  EXPECT_FALSE(ads.IsRewardedOpen(RewardPlacement::CoinFree));
  world.Seconds(1.5);
  // Sent after the real close has been answered. Neither another "1" nor a late "0" may add an
  // outcome.
  for (const char* stray : {"1", "1", "0"}) world.host->SendMessage("VideoAdClose", stray);
  world.Seconds(1);
  EXPECT_EQ(outcomes.runs, std::vector<RewardedOutcome>{RewardedOutcome::Rewarded});
  EXPECT_FALSE(ads.IsRewardedOpen(RewardPlacement::SpinWheel));
  std::vector<std::string> methods;
  // Both methods are filtered from a single take, because Calls drops whatever doesn't match and
  // the order between the two would be lost.
  for (auto& call : world.host->TakeCalls())
    if (call.method == "showRewardedAd" || call.method == "trackBundleEvent") methods.push_back(call.method);
  EXPECT_EQ(methods,
            (std::vector<std::string>{"trackBundleEvent", "trackBundleEvent", "showRewardedAd", "trackBundleEvent"}))
      << "a reward_click a press, one advertisement";
  EXPECT_TRUE(request()) << "answered: the next one may start";
}

// The Android side of the stand-in, but its showRewardedAd fails.
class FailingShow final : public engine::HostBridge {
 public:
  // The class is still reported as the inner host has it, so the failure comes from the call
  // itself and not from a missing class.
  bool HasClass(std::string_view className) override { return inner_.HasClass(className); }
  engine::HostResult CallStatic(std::string_view className, std::string_view method, engine::HostType returns,
                                engine::HostArgs args) override {
    // Matched by method name alone. The exception text is what the test later looks for in the
    // log.
    if (method == "showRewardedAd") return engine::HostResult::Fail("java.lang.IllegalStateException: no activity");
    return inner_.CallStatic(className, method, returns, args);
  }
  engine::HostResult Call(engine::HostObject target, std::string_view method, engine::HostType returns,
                          engine::HostArgs args) override {
    return inner_.Call(target, method, returns, args);
  }
  engine::HostResult GetStatic(std::string_view className, std::string_view field, engine::HostType type) override {
    return inner_.GetStatic(className, field, type);
  }

 private:
  // Owned here and never installed, so calls forwarded to it don't appear under world.host.
  desktop::DesktopHost inner_{services_test::Driven()};
};

TEST(Ads, AShowTheAndroidSideFailsIsAnsweredNotCompleted) {
  ServiceWorld world;
  // Swapped in after the start scene has loaded, so the services are already set up when the show
  // fails.
  engine::SetHost(std::make_unique<FailingShow>());
  AdAndroidUtil& ads = *AdAndroidUtil::s_instance();
  Outcomes outcomes;
  ASSERT_TRUE(
      ads.RequestRewarded(RewardPlacement::Revive, "revive", AdAndroidUtil::RevenueTag(4), nullptr, outcomes.Done()));
  world.Frames(2);
  // Skipped, not NotShown: an advertisement was available and the show was attempted. NotShown is
  // the answer when none loads in time.
  EXPECT_EQ(outcomes.runs, std::vector<RewardedOutcome>{RewardedOutcome::Skipped});
  EXPECT_TRUE(world.Logged(engine::LogLevel::Warning, "IllegalStateException"));
  EXPECT_FALSE(ads.IsRewardedOpen(RewardPlacement::Revive)) << "the next press may ask again";
}

TEST(Ads, BannerAndActivityCallsReachTheToolkit) {
  ServiceWorld world;
  AdAndroidUtil& ads = *AdAndroidUtil::s_instance();
  world.Frames(1);  // the launch's InitLauncher arrives
  // Besides checking the launch call, this empties the record, so the list below holds only what
  // the four calls after it produce.
  EXPECT_EQ(world.Calls("InitLauncher").size(), 1u);
  ads.UpdateBannerVisiable(true);
  ads.CallAdjustAttributionNetwork();
  ads.OnActivityPause();
  // Sends nothing to the host, which is why four calls leave three entries.
  ads.OnActivityStop();
  std::vector<std::string> methods;
  for (auto& call : world.host->TakeCalls()) methods.push_back(call.className + "." + call.method);
  EXPECT_EQ(methods, (std::vector<std::string>{"AdmobLibrary.setBannerVisible",
                                               "AdmobLibrary.getAdjustAttributionNetwork", "JavaCallKorvane.onPause"}));
}

}  // namespace
