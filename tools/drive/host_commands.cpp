/*
 * Adds console commands that talk to the desktop host a session's runner may carry, and rewraps
 * `events` so that its reply also lists the host's calls. Each handler looks the host up through
 * the session when it runs, since a game may have none: `host` and `message` then fail, while
 * `events` answers as before. Host values go out as JSON through one recursive converter.
 */
#include "host_commands.h"

#include <nlohmann/json.hpp>
#include <string>

#include "desktop/host/desktop_host.h"
#include "engine/host/host_value.h"
#include "session.h"

namespace drive {

namespace {

desktop::DesktopHost* HostOf(Session& session) { return desktop::FindDesktopHost(session.Runner().Context()); }

// The type is switched on first because each Get is dereferenced at once and must ask for the type
// the value holds. A bundle recurses, so nested bundles become nested objects; an object has no
// JSON form here and shows as a fixed text.
Reply ValueJson(const engine::HostValue& value) {
  switch (value.Type()) {
    case engine::HostType::None: return nullptr;
    case engine::HostType::Bool: return *value.Get<bool>();
    case engine::HostType::Int: return *value.Get<int32_t>();
    case engine::HostType::Long: return *value.Get<int64_t>();
    case engine::HostType::Float: return *value.Get<float>();
    case engine::HostType::Double: return *value.Get<double>();
    case engine::HostType::String: return *value.Get<std::string>();
    case engine::HostType::Object: return "<object>";
    case engine::HostType::Bundle: {
      // Starts as an object, not the default null, so an empty bundle prints as {}.
      Reply bundle = Reply::object();
      for (const auto& entry : value.Get<engine::HostBundle>()->Entries()) bundle[entry.key] = ValueJson(entry.value);
      return bundle;
    }
  }
  return nullptr;
}

Reply Settings(const desktop::DesktopHost& host) {
  Reply reply = Ok();
  reply["ads"] = desktop::AdsModeName(host.Ads());
  reply["online"] = host.Online();
  reply["level_end"] = host.LevelEnd();
  return reply;
}

Reply Host(Session& session, std::string_view args) {
  desktop::DesktopHost* host = HostOf(session);
  if (!host) return Fail("this game runs without the desktop stand-in for the Android side");
  const auto words = Words(args);
  if (words.empty()) return Settings(*host);
  const std::string_view what = words[0];
  if (what == "ads" && words.size() == 2) {
    if (words[1] == "reward") host->SetAds(desktop::AdsMode::Reward);
    else if (words[1] == "skip") host->SetAds(desktop::AdsMode::Skip);
    else if (words[1] == "none") host->SetAds(desktop::AdsMode::None);
    else return Fail("host ads takes reward, skip or none");
    return Settings(*host);
  }
  if (what == "online" && words.size() == 2) {
    if (words[1] != "0" && words[1] != "1") return Fail("host online takes 0 or 1");
    host->SetOnline(words[1] == "1");
    return Settings(*host);
  }
  if (what == "level_end" && words.size() == 2) {
    auto value = Number(words[1]);
    // The round trip through int64_t drops a fraction, so 2.5 comes back as 2 and is refused,
    // while 3 passes.
    if (!value || *value != static_cast<double>(static_cast<int64_t>(*value)))
      return Fail("host level_end takes a whole number");
    host->SetLevelEnd(static_cast<int64_t>(*value));
    return Settings(*host);
  }
  // Also reached by a known word with the wrong number of arguments, such as `host ads` alone.
  return Fail("host takes ads reward|skip|none, online 0|1 or level_end N");
}

Reply Message(Session& session, std::string_view args) {
  desktop::DesktopHost* host = HostOf(session);
  if (!host) return Fail("this game runs without the desktop stand-in for the Android side");
  const size_t start = args.find_first_not_of(" \t");
  if (start == std::string_view::npos) return Fail("message takes a NAME and an optional TEXT");
  args.remove_prefix(start);
  // The name ends at the first blank and one blank is dropped after it; the rest of the text is
  // kept as typed. "hi  there", with two blanks, gives the name "hi" and the text " there"; "hi"
  // alone gives an empty text.
  const size_t space = args.find_first_of(" \t");
  const std::string name(args.substr(0, space));
  const std::string text = space == std::string_view::npos ? std::string() : std::string(args.substr(space + 1));
  host->SendMessage(name, text);
  return Ok();
}

}  // namespace

void AddHostCommands(Commands& commands) {
  commands.Add({"host", "host ads reward|skip|none, host online 0|1, host level_end N",
                "what the Android side answers: whether an advertisement is ready and how it ends 1 s after it is "
                "shown, reachability, the remote-config value of level_end; alone, the current settings",
                Host});
  commands.Add(
      {"message", "message NAME [TEXT]", "a message from the Android side, delivered in the next frame", Message});
  if (const Command* events = commands.Find("events")) {
    // Command and handler are copied out of the table, and the lambda owns its copy of the old
    // handler, so the wrapper neither points into the table nor ends up calling itself.
    Command withHost = *events;
    Handler inner = events->run;
    withHost.run = [inner](Session& session, std::string_view args) {
      Reply reply = inner(session, args);
      desktop::DesktopHost* host = HostOf(session);
      // Returns before TakeCalls when the inner command failed, so the host's calls are left for a
      // later `events` to report.
      if (!reply.value("ok", false) || !host) return reply;
      Reply calls = Reply::array();
      for (desktop::HostCall& call : host->TakeCalls()) {
        Reply callArgs = Reply::array();
        for (const engine::HostValue& arg : call.args) callArgs.push_back(ValueJson(arg));
        calls.push_back(Reply{
            {"class", std::move(call.className)}, {"method", std::move(call.method)}, {"args", std::move(callArgs)}});
      }
      reply["host"] = std::move(calls);
      return reply;
    };
    commands.Add(std::move(withHost));
  }
}

}  // namespace drive
