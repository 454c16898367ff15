// The Android side, on the desktop. It answers, under their Android names,
// every call the game makes through the bridge (the toolkit, the device
// tools, the engine's player class and activity, the review service) and
// sends the messages that the Android side sends. The game can't tell it
// from a phone.
//
// Nothing leaves the machine: the banner, vibration, analytics,
// attribution and the review flow go to the log and to the list of calls;
// a rewarded advertisement is a placeholder card (placeholder_ad.h); only a
// web page opens, in the browser.
//
// The window's life becomes the activity's messages:
//   InstallDesktopHost at launch   InitLauncher
//   OnWindowHidden                 OnActivityPause, OnActivityStop
//   OnWindowShown                  OnActivityStart, OnActivityResume
//   OnWindowClosed                 OnActivityPause (if shown), OnActivityStop,
//                                  OnActivityDestroy, delivered at once
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/host/host_bridge.h"

namespace engine {
class Context;
class Node;
}  // namespace engine

namespace desktop {

// Whether a rewarded advertisement is ready, and (when scripted) how it ends.
enum class AdsMode { Reward, Skip, None };
const char* AdsModeName(AdsMode mode);

struct DesktopHostOptions {
  bool developer = false;  // the activity allows the developer features
  int64_t levelEnd = 0;    // the remote-config value of "level_end"
  // Nobody at the window (the driver): an advertisement ends by itself
  // kScriptedAdSeconds after it is shown, as the ads mode says, and web
  // pages are only logged.
  bool scripted = false;
  // Opens a web page; none: the browser (OpenInBrowser).
  std::function<bool(const std::string& url)> openUrl;
};

// One call the game made: the class's short name (an object's class for a
// call on an object), the method and the arguments. An object argument is
// written as its class in angle brackets ("<Activity>").
struct HostCall {
  std::string className;
  std::string method;
  std::vector<engine::HostValue> args;
};

class DesktopHost final : public engine::HostBridge {
 public:
  static constexpr double kRewardSeconds = 3.0;      // the card earns its reward then
  static constexpr double kScriptedAdSeconds = 1.0;  // a scripted advertisement ends then
  static constexpr size_t kKeptCalls = 4096;         // beyond, the older half is dropped
  // The object the messages are addressed to.
  static constexpr std::string_view kReceiverObject = "ReceiveJavaCall";

  explicit DesktopHost(DesktopHostOptions options = {});
  ~DesktopHost() override;

  bool HasClass(std::string_view className) override;
  engine::HostResult CallStatic(std::string_view className, std::string_view method, engine::HostType returns,
                                engine::HostArgs args) override;
  engine::HostResult Call(engine::HostObject target, std::string_view method, engine::HostType returns,
                          engine::HostArgs args) override;
  engine::HostResult GetStatic(std::string_view className, std::string_view field, engine::HostType type) override;
  void Release(engine::HostObject object) override;
  using engine::HostBridge::Call;
  using engine::HostBridge::CallStatic;

  // What the Android side would report.
  AdsMode Ads() const { return ads_; }
  void SetAds(AdsMode mode) { ads_ = mode; }
  bool Online() const { return online_; }
  void SetOnline(bool online) { online_ = online; }
  int64_t LevelEnd() const { return options_.levelEnd; }
  void SetLevelEnd(int64_t value) { options_.levelEnd = value; }
  bool Scripted() const { return options_.scripted; }
  // The error code the review service's next request reports (0: none).
  void SetReviewError(int code) { reviewError_ = code; }

  // A message to the game, delivered in the next frame.
  void SendMessage(std::string method, std::string text = {});
  void OnWindowHidden();
  void OnWindowShown();
  void OnWindowClosed();

  // The calls since the last take, oldest first.
  std::vector<HostCall> TakeCalls();

  // The rewarded advertisement on screen.
  bool AdShowing() const { return adOpen_; }
  engine::Node* AdCard() const;
  // Ends it: one VideoAdClose, "1" when earned, "0" otherwise. Nothing when
  // none is showing.
  void FinishAd(bool earned);
  // The frame's input, before the game's: the back key closes the card.
  void OnInputPhase();

 private:
  struct Object {
    std::string className;
    bool complete = true;  // review tasks
    int errorCode = 0;
    uint64_t result = 0;
  };
  engine::HostResult Dispatch(const std::string& className, engine::HostObject self, std::string_view method,
                              engine::HostType returns, engine::HostArgs args);
  engine::HostObject MakeObject(std::string className, uint64_t result = 0);
  void Record(std::string className, std::string_view method, engine::HostArgs args);
  void ShowRewardedAd(const std::string& from);
  void OpenUrl(const std::string& url);

  DesktopHostOptions options_;
  AdsMode ads_ = AdsMode::Reward;
  bool online_ = true;
  bool hidden_ = false;
  bool closed_ = false;
  bool adOpen_ = false;
  int reviewError_ = 0;
  engine::ObjectId card_;
  std::map<uint64_t, Object> objects_;
  uint64_t nextObject_ = 1;
  engine::HostObject activity_;
  std::vector<HostCall> calls_;
};

// Makes the stand-in the current Context's host and posts InitLauncher.
// Call before the start scene's components bind their classes.
DesktopHost& InstallDesktopHost(DesktopHostOptions options = {});
// The stand-in when it is the Context's host; null otherwise.
DesktopHost* FindDesktopHost(engine::Context& context);
DesktopHost* FindDesktopHost();

}  // namespace desktop
