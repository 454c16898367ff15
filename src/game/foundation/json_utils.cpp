/*
 * Loads a table's text through the Context's Resources, parses it whole, then wraps each row in a
 * TableRow whose Field overloads convert its members for a ReadRow function. Bad input surfaces as
 * a TableError whose place gets finer the further reading came: the whole file, a line and column,
 * a row, or a row and field. Rows are checked as they are reached, so the callback may already
 * have taken earlier rows when a later one throws.
 */
#include "game/foundation/json_utils.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/context.h"
#include "engine/storage/resources.h"
#include "game/foundation/number_text.h"

using nlohmann::json;

namespace {

// The 1-based line and column of a byte offset.
std::string LineAndColumn(std::string_view text, size_t byte) {
  byte = std::min(byte, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < byte; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return fmt::format("line {}, column {}", line, column);
}

// nlohmann's message without its id and position prefix.
std::string ParseReason(const json::parse_error& error) {
  std::string_view text = error.what();
  const size_t at = text.find(": ", text.find("parse error"));
  return std::string(at == std::string_view::npos ? text : text.substr(at + 2));
}

const char* KindName(const json& value) { return value.type_name(); }

// Accepts an integer, a float without a fraction or a text holding an integer; anything else ends
// in Fail, which never returns, so no branch needs a fallback value.
template <class T>
T WholeNumber(const TableRow& row, const char* name, const json& value) {
  if (value.is_number_integer()) {
    // The parser stores non-negative integers as unsigned, so each kind is compared in its own
    // 64-bit type before narrowing: 3000000000 exceeds an int32_t's 2147483647 and is refused, not
    // wrapped.
    if (value.is_number_unsigned()) {
      const auto n = value.get<uint64_t>();
      if (n <= static_cast<uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(n);
    } else {
      const auto n = value.get<int64_t>();
      if (n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max()) return static_cast<T>(n);
    }
    row.Fail(name, "the number is out of range");
  }
  if (value.is_number_float()) {
    // A number written with a fraction or exponent arrives as a float: 3.0 passes as 3, while 2.5
    // truncates to 2, differs and is refused.
    const double d = value.get<double>();
    if (std::trunc(d) == d && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
        d <= static_cast<double>(std::numeric_limits<T>::max()))
      return static_cast<T>(d);
    row.Fail(name, fmt::format("expected a whole number, found {}", d));
  }
  if (value.is_string()) {
    if (auto parsed = TryParseInteger<T>(value.get_ref<const std::string&>())) return *parsed;
    row.Fail(name, fmt::format("expected a whole number, found the text \"{}\"", value.get_ref<const std::string&>()));
  }
  row.Fail(name, fmt::format("expected a whole number, found {}", KindName(value)));
}

std::string Text(const TableRow& row, const char* name, const json& value) {
  if (value.is_string()) return value.get<std::string>();
  // dump gives the JSON spelling, so a ConfigData value written as the number 5 arrives as "5".
  if (value.is_number() || value.is_boolean()) return value.dump();
  row.Fail(name, fmt::format("expected a text, found {}", KindName(value)));
}

}  // namespace

// The base class is initialised first, so the message is formatted before file and place are moved
// from.
TableError::TableError(std::string file, std::string place, const std::string& reason)
    : std::runtime_error(fmt::format("table {}: {}: {}", file, place, reason)),
      file_(std::move(file)),
      place_(std::move(place)) {}

void TableRow::Fail(const char* field, const std::string& reason) const {
  throw TableError(file_, fmt::format("row {}, field \"{}\"", index_ + 1, field), reason);
}

// The pointer refers into the parsed table and is valid only as long as that is.
const json* TableRow::Find(const char* name) const {
  auto it = object_.find(name);
  if (it == object_.end() || it->is_null()) return nullptr;
  return &*it;
}

void TableRow::Field(const char* name, int32_t& out) const {
  if (const json* value = Find(name)) out = WholeNumber<int32_t>(*this, name, *value);
}

void TableRow::Field(const char* name, int64_t& out) const {
  if (const json* value = Find(name)) out = WholeNumber<int64_t>(*this, name, *value);
}

void TableRow::Field(const char* name, float& out) const {
  const json* value = Find(name);
  if (!value) return;
  // Integers pass too, but unlike the whole-number fields a text holding a number is refused.
  if (!value->is_number()) Fail(name, fmt::format("expected a number, found {}", KindName(*value)));
  out = value->get<float>();
}

void TableRow::Field(const char* name, bool& out) const {
  const json* value = Find(name);
  if (!value) return;
  if (!value->is_boolean()) Fail(name, fmt::format("expected true or false, found {}", KindName(*value)));
  out = value->get<bool>();
}

void TableRow::Field(const char* name, std::string& out) const {
  if (const json* value = Find(name)) out = Text(*this, name, *value);
}

void TableRow::Field(const char* name, std::vector<int32_t>& out) const {
  const json* value = Find(name);
  if (!value) return;
  if (!value->is_array()) Fail(name, fmt::format("expected an array, found {}", KindName(*value)));
  // Cleared only once an array is certain: an absent field keeps the defaults, while an empty
  // array empties them. A null inside the array isn't skipped but fails as a wrong type.
  out.clear();
  for (const json& item : *value) out.push_back(WholeNumber<int32_t>(*this, name, item));
}

void TableRow::Field(const char* name, std::vector<std::string>& out) const {
  const json* value = Find(name);
  if (!value) return;
  if (!value->is_array()) Fail(name, fmt::format("expected an array, found {}", KindName(*value)));
  out.clear();
  for (const json& item : *value) out.push_back(Text(*this, name, item));
}

namespace JsonUtils {

void ForEachRow(std::string_view jsonName, const std::function<void(const TableRow&)>& read) {
  const std::string file = "datas/" + std::string(jsonName);
  auto* resources = engine::Context::Current().FindService<engine::Resources>();
  std::optional<std::string> text = resources ? resources->LoadText(file) : std::nullopt;
  if (!text) throw TableError(file, "whole file", "not found");
  json rows;
  try {
    rows = json::parse(*text);
  } catch (const json::parse_error& error) {
    // The parser's byte position counts from 1 and LineAndColumn takes an offset from 0, so 5
    // becomes 4; 0 stays 0 to avoid wrapping round.
    throw TableError(file, LineAndColumn(*text, error.byte == 0 ? 0 : error.byte - 1), ParseReason(error));
  }
  if (!rows.is_array())
    throw TableError(file, "whole file", fmt::format("expected an array of rows, found {}", KindName(rows)));
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].is_object())
      throw TableError(file, fmt::format("row {}", i + 1),
                       fmt::format("expected an object, found {}", KindName(rows[i])));
    // The TableRow only refers to `file` and the row, so `read` must not keep it after returning.
    read(TableRow(file, i, rows[i]));
  }
}

}  // namespace JsonUtils
