/*
 * Answers the game's bridge calls in-process. CallStatic and Call record the call first and then
 * enter Dispatch, which picks a branch by class name, checks the arguments and return type, and
 * reports failures as texts named after Java exceptions. Objects handed to the game are ids into
 * one table, from which later calls recover their class. Traffic the other way goes through
 * SendMessage into the engine's inbox: window changes and the end of an advertisement arrive
 * there. InstallDesktopHost must run first, as it sets the host and hooks the input phase that
 * watches the advertisement card.
 */
#include "desktop/host/desktop_host.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <utility>

#include "desktop/host/local_device.h"
#include "desktop/host/placeholder_ad.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/host/host_inbox.h"
#include "engine/scene/input.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace desktop {

namespace {

using engine::HostResult;
using engine::HostType;
using engine::HostValue;

// Being constexpr, the prefix is ready before the strings below are built from it at start-up.
constexpr std::string_view kToolkit = "cn.tallowmere.toolkits.";
const std::string kAdmob = std::string(kToolkit) + "AdmobLibrary";
const std::string kNativeCall = std::string(kToolkit) + "JavaCallKorvane";
const std::string kAnalytics = std::string(kToolkit) + "FirebaseAnalyticsLibrary";
const std::string kRemoteConfig = std::string(kToolkit) + "RemoteConfigLibrary";
const std::string kAndroidTools = "brennix.ovt.lorrowin.mylibrary.AndroidTools";
const std::string kPlayer = "tumblecomb.engine.GamePlayer";
const std::string kReviewFactory = "tumblecomb.engine.ReviewManagerFactory";

// The classes of host objects.
constexpr std::string_view kActivity = "Activity";
// Dispatch matches these against an object's stored class. HasClass leaves them out, so they are
// reached through an object handle and a static call on them fails.
constexpr std::string_view kReviewManager = "ReviewManager";
constexpr std::string_view kReviewInfo = "ReviewInfo";
constexpr std::string_view kReviewTask = "ReviewTask";

// Registered once per Context: the Input phase reaches whichever stand-in
// is the host then.
struct InputHook {};

// Keeps what follows the last dot: "tumblecomb.engine.GamePlayer" gives "GamePlayer". A name
// without a dot, such as "Activity", comes back whole.
std::string ShortName(std::string_view className) {
  size_t dot = className.rfind('.');
  return std::string(dot == std::string_view::npos ? className : className.substr(dot + 1));
}

// Bundles recurse, so nested ones print in full: a bundle with level 3 and mode "easy" becomes
// {level: 3, mode: "easy"}.
std::string ValueText(const HostValue& value) {
  switch (value.Type()) {
    case HostType::None: return "null";
    case HostType::Bool: return *value.Get<bool>() ? "true" : "false";
    case HostType::Int: return std::to_string(*value.Get<int32_t>());
    case HostType::Long: return std::to_string(*value.Get<int64_t>());
    case HostType::Float: return fmt::format("{}", *value.Get<float>());
    case HostType::Double: return fmt::format("{}", *value.Get<double>());
    case HostType::String: return "\"" + *value.Get<std::string>() + "\"";
    case HostType::Object: return fmt::format("<object {}>", value.Get<engine::HostObject>()->id);
    case HostType::Bundle: {
      std::string text = "{";
      for (const auto& entry : value.Get<engine::HostBundle>()->Entries()) {
        // Text longer than the opening brace means an entry was already written, so a comma is
        // due.
        if (text.size() > 1) text += ", ";
        text += entry.key + ": " + ValueText(entry.value);
      }
      return text + "}";
    }
  }
  return "?";
}

std::string CallText(const HostCall& call) {
  std::string text = call.className + "." + call.method + "(";
  for (size_t i = 0; i < call.args.size(); ++i) text += (i ? ", " : "") + ValueText(call.args[i]);
  return text + ")";
}

// The argument kinds a method takes.
enum class Arg { Bool, Int, String, StringOrNull, Object, Bundle };

// Count and kinds must match exactly, with no widening: a Long is refused where an Int is
// expected, and null passes only as StringOrNull.
bool Takes(engine::HostArgs args, std::initializer_list<Arg> kinds) {
  if (args.size() != kinds.size()) return false;
  size_t i = 0;
  for (Arg kind : kinds) {
    const HostType type = args[i++].Type();
    switch (kind) {
      case Arg::Bool:
        if (type != HostType::Bool) return false;
        break;
      case Arg::Int:
        if (type != HostType::Int) return false;
        break;
      case Arg::String:
        if (type != HostType::String) return false;
        break;
      case Arg::StringOrNull:
        if (type != HostType::String && type != HostType::None) return false;
        break;
      case Arg::Object:
        if (type != HostType::Object) return false;
        break;
      case Arg::Bundle:
        if (type != HostType::Bundle) return false;
        break;
    }
  }
  return true;
}

// Dereferences without a check, so call it only after Takes has accepted a String at this index.
const std::string& Text(engine::HostArgs args, size_t i) { return *args[i].Get<std::string>(); }

}  // namespace

const char* AdsModeName(AdsMode mode) {
  switch (mode) {
    case AdsMode::Reward: return "reward";
    case AdsMode::Skip: return "skip";
    case AdsMode::None: return "none";
  }
  return "reward";
}

// The activity is the first object made, so it gets id 1 and exists before a call can ask for it.
DesktopHost::DesktopHost(DesktopHostOptions options) : options_(std::move(options)) {
  activity_ = MakeObject(std::string(kActivity));
}

DesktopHost::~DesktopHost() = default;

bool DesktopHost::HasClass(std::string_view name) {
  return name == kAdmob || name == kNativeCall || name == kAnalytics || name == kRemoteConfig ||
         name == kAndroidTools || name == kPlayer || name == kReviewFactory;
}

HostResult DesktopHost::CallStatic(std::string_view className, std::string_view method, HostType returns,
                                   engine::HostArgs args) {
  // Recorded before the class check, so calls to unknown classes also show up in TakeCalls, and
  // Dispatch finds this call at the back of the list.
  Record(ShortName(className), method, args);
  if (!HasClass(className)) return HostResult::Fail("ClassNotFoundException: " + std::string(className));
  return Dispatch(std::string(className), {}, method, returns, args);
}

HostResult DesktopHost::Call(engine::HostObject target, std::string_view method, HostType returns,
                             engine::HostArgs args) {
  // A handle that was released, or was never given out, is not in the table and fails like a Java
  // call on null.
  auto found = objects_.find(target.id);
  if (found == objects_.end()) {
    Record("null", method, args);
    return HostResult::Fail("NullPointerException: " + std::string(method) + " on no object");
  }
  Record(found->second.className, method, args);
  return Dispatch(found->second.className, target, method, returns, args);
}

HostResult DesktopHost::GetStatic(std::string_view className, std::string_view field, HostType type) {
  // The one static field served. It returns the same handle each time, which is why Release must
  // leave it alone.
  if (className == kPlayer && field == "currentActivity" && type == HostType::Object) return {activity_};
  return HostResult::Fail("NoSuchFieldError: " + std::string(className) + "." + std::string(field));
}

void DesktopHost::Release(engine::HostObject object) {
  // The activity outlives releases, because the game may fetch it again through GetStatic.
  if (object != activity_) objects_.erase(object.id);
}

// Each branch sets up to four things: whether the method is known, whether its arguments fit,
// whether it is logged, and what it returns. The checks after the branches turn them into one
// result, so a new method needs only its branch.
HostResult DesktopHost::Dispatch(const std::string& className, engine::HostObject self, std::string_view method,
                                 HostType returns, engine::HostArgs args) {
  // What the method gives back, checked against what the caller expects.
  std::optional<HostValue> result;
  bool logged = true;  // an effect, not a question
  bool known = true;
  bool argsOk = true;
  // Returns true on a matching name even when the arguments are wrong. That stops the search and
  // lets the end report bad arguments rather than a missing method; branches must therefore test
  // argsOk before reading an argument.
  auto is = [&](std::string_view name, std::initializer_list<Arg> kinds) {
    if (method != name) return false;
    argsOk = Takes(args, kinds);
    return true;
  };

  if (className == kAdmob) {
    if (is("isRewardedAdLoaded", {})) {
      logged = false;
      // False while a card is open too, since only one advertisement can run at a time.
      result = HostValue(ads_ != AdsMode::None && !adOpen_);
    } else if (is("showRewardedAd", {Arg::String, Arg::StringOrNull})) {
      if (argsOk) ShowRewardedAd(Text(args, 0));
    } else if (!is("setBannerVisible", {Arg::Bool}) && !is("getAdjustAttributionNetwork", {}) &&
               !is("trackEventAdjust", {Arg::String, Arg::String})) {
      known = false;
    }
  } else if (className == kNativeCall) {
    known = is("InitLauncher", {}) || is("onPause", {}) || is("onResume", {}) || is("onDestroy", {});
  } else if (className == kAnalytics) {
    known = is("trackEvent", {Arg::String}) || is("trackMultiEvent", {Arg::String, Arg::String, Arg::String}) ||
            is("trackBundleEvent", {Arg::String, Arg::Bundle});
  } else if (className == kRemoteConfig) {
    // The assignment is intended: it stores whether the name matched and tests it in one step.
    if ((known = is("getLong", {Arg::String}))) {
      logged = false;
      // A key other than "level_end" gives 0 rather than a failure.
      if (argsOk) result = HostValue(Text(args, 0) == "level_end" ? options_.levelEnd : int64_t{0});
    }
  } else if (className == kAndroidTools) {
    if (is("vibrate", {Arg::Object, Arg::Int})) {
      // A negative duration is reported as a wrong argument; 0 is accepted.
      argsOk = argsOk && *args[1].Get<int32_t>() >= 0;
    } else if (is("GetTotalRam", {Arg::Object})) {
      logged = false;
      if (argsOk) {
        auto bytes = TotalMemoryBytes();
        if (!bytes) return HostResult::Fail("IOException: MemTotal can't be read");
        result = HostValue(*bytes);
      }
    } else {
      known = false;
    }
  } else if (className == kPlayer) {
    if (is("isNetworkReachable", {})) {
      logged = false;
      result = HostValue(online_);
    } else if (is("openURL", {Arg::String})) {
      // The address is checked first, so text that is not a web address fails the call before
      // OpenUrl sees it.
      if (argsOk && !IsWebAddress(Text(args, 0)))
        return HostResult::Fail("ActivityNotFoundException: not a web address: " + Text(args, 0));
      if (argsOk) OpenUrl(Text(args, 0));
    } else {
      known = false;
    }
  } else if (className == kReviewFactory) {
    if ((known = is("create", {}))) result = HostValue(MakeObject(std::string(kReviewManager)));
  } else if (className == kActivity) {
    if ((known = is("IsCanUseGM", {}))) {
      logged = false;
      result = HostValue(options_.developer);
    }
  } else if (className == kReviewManager) {
    if (is("requestReviewFlow", {})) {
      // With an error code set, no review information is made: the task is still complete, but
      // getErrorCode gives the code and getResult an empty handle.
      engine::HostObject info = reviewError_ == 0 ? MakeObject(std::string(kReviewInfo)) : engine::HostObject{};
      engine::HostObject task = MakeObject(std::string(kReviewTask), info.id);
      objects_[task.id].errorCode = reviewError_;
      result = HostValue(task);
    } else if (is("launchReviewFlow", {Arg::Object})) {
      auto info = argsOk ? objects_.find(args[0].Get<engine::HostObject>()->id) : objects_.end();
      // Accepts only a live ReviewInfo handle. Passing the activity, or information already
      // released, fails.
      if (argsOk && (info == objects_.end() || info->second.className != kReviewInfo))
        return HostResult::Fail("IllegalArgumentException: launchReviewFlow needs the review information");
      if (argsOk) {
        engine::LogInfo("[DesktopHost] review: the rating dialog would show here");
        result = HostValue(MakeObject(std::string(kReviewTask)));
      }
    } else {
      known = false;
    }
  } else if (className == kReviewTask) {
    logged = false;
    // Call has already found this id, so the lookup does not add an entry.
    const Object& task = objects_[self.id];
    if (is("isComplete", {})) result = HostValue(task.complete);
    else if (is("getErrorCode", {})) result = HostValue(static_cast<int32_t>(task.errorCode));
    else if (is("getResult", {})) result = HostValue(engine::HostObject{task.result});
    else known = false;
  } else {
    known = false;
  }

  const std::string name = ShortName(className) + "." + std::string(method);
  // The order matters: an unknown method is reported before bad arguments, and neither reaches the
  // log.
  if (!known) return HostResult::Fail("NoSuchMethodError: " + name);
  if (!argsOk) return HostResult::Fail("IllegalArgumentException: " + name + " was given other arguments");
  // Both callers record just before dispatching, so the last entry is this call, with its object
  // arguments already written as class names.
  if (logged) engine::LogInfo("[DesktopHost] " + CallText(calls_.back()));
  // A caller that expects nothing gets an empty success, even if the method produced a value.
  if (returns == HostType::None) return {};
  // Types must be equal, without conversion: getLong called for an Int fails. The method's effect
  // has already happened by then.
  if (!result || result->Type() != returns)
    return HostResult::Fail("ClassCastException: " + name + " gives " +
                            engine::HostTypeName(result ? result->Type() : HostType::None) + ", not " +
                            engine::HostTypeName(returns));
  return {*result};
}

// Ids count up and are not reused, so a stale handle cannot reach a newer object. New objects
// start complete with error code 0; the result is the id of another object, or 0.
engine::HostObject DesktopHost::MakeObject(std::string className, uint64_t result) {
  engine::HostObject object{nextObject_++};
  objects_[object.id] = Object{std::move(className), true, 0, result};
  return object;
}

// Object arguments are stored as text such as "<Activity>", because the handle may be released
// before the list is read.
void DesktopHost::Record(std::string className, std::string_view method, engine::HostArgs args) {
  HostCall call{std::move(className), std::string(method), {}};
  for (const HostValue& arg : args) {
    const engine::HostObject* object = arg.Get<engine::HostObject>();
    if (!object) {
      call.args.push_back(arg);
      continue;
    }
    auto found = objects_.find(object->id);
    call.args.push_back(
        HostValue("<" + (found == objects_.end() ? std::string("null") : found->second.className) + ">"));
  }
  // At 4096 calls the oldest 2048 go, leaving 2049 after this one is added. Dropping half at once
  // means the remaining entries are rarely shifted.
  if (calls_.size() >= kKeptCalls) calls_.erase(calls_.begin(), calls_.begin() + kKeptCalls / 2);
  calls_.push_back(std::move(call));
}

// Leaves an empty list behind, so a call is handed out only once.
std::vector<HostCall> DesktopHost::TakeCalls() { return std::exchange(calls_, {}); }

void DesktopHost::SendMessage(std::string method, std::string text) {
  engine::Inbox().Post(std::string(kReceiverObject), std::move(method), std::move(text));
}

void DesktopHost::OnWindowHidden() {
  // The flag makes repeated notices harmless: a second hide sends nothing until the window has
  // been shown again.
  if (hidden_ || closed_) return;
  hidden_ = true;
  SendMessage("OnActivityPause");
  SendMessage("OnActivityStop");
}

void DesktopHost::OnWindowShown() {
  if (!hidden_ || closed_) return;
  hidden_ = false;
  SendMessage("OnActivityStart");
  SendMessage("OnActivityResume");
}

void DesktopHost::OnWindowClosed() {
  if (closed_) return;
  // A hidden window has already sent pause and stop, so only destroy is left to send.
  if (!hidden_) {
    SendMessage("OnActivityPause");
    SendMessage("OnActivityStop");
  }
  SendMessage("OnActivityDestroy");
  closed_ = true;
  // There is no next frame: hand them over now.
  engine::Inbox().Deliver();
}

void DesktopHost::ShowRewardedAd(const std::string& from) {
  if (adOpen_ || ads_ == AdsMode::None) {
    engine::LogInfo("[DesktopHost] no advertisement ready for " + from + ": closed at once");
    // The refusal is still answered with a close message, so code waiting for the advertisement's
    // end is not left waiting.
    SendMessage("VideoAdClose", "0");
    return;
  }
  adOpen_ = true;
  PlaceholderAdSettings settings;
  // Left unset when someone is at the window, so the card gets no scripted ending. When scripted,
  // Reward ends as earned and Skip as not earned; None has already returned above.
  if (options_.scripted) settings.scriptedEnd = ads_ == AdsMode::Reward;
  // Keeps the id, not the pointer, because the card can be destroyed with its scene while the
  // advertisement is still open.
  card_ = ShowPlaceholderAd(settings).Id();
}

// A card already marked for destruction counts as gone, so callers do not act on it twice.
engine::Node* DesktopHost::AdCard() const {
  auto* card = static_cast<engine::Node*>(engine::Objects().Resolve(card_));
  return card && !card->IsDestroying() ? card : nullptr;
}

void DesktopHost::FinishAd(bool earned) {
  if (!adOpen_) return;
  // Cleared before anything else happens, so a repeated call returns early and the game receives a
  // single close message.
  adOpen_ = false;
  if (engine::Node* card = AdCard()) engine::TheWorld().Destroy(card);
  card_ = {};
  engine::LogInfo(std::string("[DesktopHost] advertisement closed, ") + (earned ? "reward earned" : "no reward"));
  SendMessage("VideoAdClose", earned ? "1" : "0");
}

void DesktopHost::OnInputPhase() {
  if (!adOpen_) return;
  engine::Node* card = AdCard();
  if (!card) {
    FinishAd(false);  // the card went with its scene
    return;
  }
  // The back key is consumed only while a card is up; otherwise it stays available to the game.
  if (engine::TheInput().ConsumeBack()) LeavePlaceholderAd(*card);
}

void DesktopHost::OpenUrl(const std::string& url) {
  // A scripted run returns here without a warning, and the game's openURL call still succeeds.
  if (options_.scripted) return;  // logged only
  const bool opened = options_.openUrl ? options_.openUrl(url) : OpenInBrowser(url);
  if (!opened) engine::LogWarning("[DesktopHost] the browser could not be started for " + url);
}

DesktopHost& InstallDesktopHost(DesktopHostOptions options) {
  engine::Context& ctx = engine::Context::Current();
  engine::TheInput();  // applied before the stand-in reads the back key
  auto made = std::make_unique<DesktopHost>(std::move(options));
  // The reference is taken before ownership moves to the engine. It is valid only as long as this
  // object remains the host.
  DesktopHost& host = *made;
  engine::SetHost(std::move(made));
  // The InputHook service serves as a marker: installing again in the same Context replaces the
  // host but does not register a second callback, which would run the input step twice per frame.
  if (!ctx.FindService<InputHook>()) {
    ctx.Service<InputHook>();
    ctx.OnPhase(engine::Phase::Input, [&ctx] {
      // Looks the host up on each run instead of capturing it, so a replaced host is not called
      // through a dangling reference.
      if (DesktopHost* current = FindDesktopHost(ctx)) current->OnInputPhase();
    });
  }
  host.SendMessage("InitLauncher");
  return host;
}

DesktopHost* FindDesktopHost(engine::Context& context) {
  // The cast gives null both when no bridge is set and when the bridge is of another kind.
  return dynamic_cast<DesktopHost*>(context.FindService<engine::HostBridge>());
}

DesktopHost* FindDesktopHost() {
  // Tests for a Context first, so this can be called where none is current.
  return engine::Context::HasCurrent() ? FindDesktopHost(engine::Context::Current()) : nullptr;
}

}  // namespace desktop
