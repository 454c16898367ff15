// Answers as one line of JSON, spaced as people read it:
// {"ok": true, "objects": [1, 2]}.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace drive {

using Reply = nlohmann::ordered_json;

// One line, no newline; object members in the order they were set.
std::string JsonLine(const Reply& value);

Reply Ok();
Reply Fail(std::string error);

}  // namespace drive
