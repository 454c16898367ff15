/*
 * Writes a reply as one line with a blank after each comma and colon, which the library's compact
 * dump leaves out, and builds the two basic replies.
 */
#include "json_line.h"

#include <nlohmann/json.hpp>

namespace drive {

namespace {

// Recurses through objects and arrays, adding to one string; scalars go to the library's dump.
void Append(std::string& out, const Reply& value) {
  if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [key, member] : value.items()) {
      if (!first) out += ", ";
      first = false;
      // The key is wrapped as a JSON string so that dump quotes and escapes it.
      out += Reply(key).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
      out += ": ";
      Append(out, member);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    for (size_t i = 0; i < value.size(); ++i) {
      if (i) out += ", ";
      Append(out, value[i]);
    }
    out += ']';
  } else {
    // Invalid UTF-8 in a text is replaced rather than thrown over.
    out += value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
}

}  // namespace

std::string JsonLine(const Reply& value) {
  std::string out;
  Append(out, value);
  return out;
}

Reply Ok() { return Reply{{"ok", true}}; }

Reply Fail(std::string error) { return Reply{{"ok", false}, {"error", std::move(error)}}; }

}  // namespace drive
