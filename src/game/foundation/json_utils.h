// The one loader of the config tables. A table is the JSON text resource
// "datas/" + its name: an array of objects, one a row, whose members are the
// row type's fields (extra members are ignored, missing ones keep the row's
// defaults).
//
// A row type T is read by a function of its own, found next to T:
//   void ReadRow(const TableRow& row, T& out);
// which reads each field by name. A missing or malformed table throws
// TableError naming the file and the place, so the game can stop before it
// writes anything.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// A table that can't be read: the resource path ("datas/config") and the
// place ("line 3, column 14", "row 2, field \"value\"", "whole file").
class TableError : public std::runtime_error {
 public:
  TableError(std::string file, std::string place, const std::string& reason);
  const std::string& File() const { return file_; }
  const std::string& Place() const { return place_; }

 private:
  std::string file_;
  std::string place_;
};

// One row while it is read. A field that is present with the wrong type
// throws TableError naming the row (counted from 1) and the field; an absent
// or null field leaves `out` as it was.
class TableRow {
 public:
  TableRow(const std::string& file, size_t index, const nlohmann::json& object)
      : file_(file), index_(index), object_(object) {}

  // Whole numbers, or texts that hold one.
  void Field(const char* name, int32_t& out) const;
  void Field(const char* name, int64_t& out) const;
  void Field(const char* name, float& out) const;
  void Field(const char* name, bool& out) const;
  // Texts; a number or a boolean is taken as its text.
  void Field(const char* name, std::string& out) const;
  void Field(const char* name, std::vector<int32_t>& out) const;
  void Field(const char* name, std::vector<std::string>& out) const;

  // The row itself, for a table whose fields are nested further.
  const nlohmann::json& Json() const { return object_; }
  [[noreturn]] void Fail(const char* field, const std::string& reason) const;
  size_t Index() const { return index_; }

 private:
  const nlohmann::json* Find(const char* name) const;
  const std::string& file_;
  size_t index_;
  const nlohmann::json& object_;
};

namespace JsonUtils {

// Reads the table "datas/" + jsonName and hands each row to `read`, in file
// order. Throws TableError.
void ForEachRow(std::string_view jsonName, const std::function<void(const TableRow&)>& read);

// The rows of a table, in file order. Throws TableError.
template <class T>
std::vector<T> loadJsonToList(std::string_view jsonName) {
  std::vector<T> rows;
  ForEachRow(jsonName, [&](const TableRow& row) {
    T value{};
    ReadRow(row, value);
    rows.push_back(std::move(value));
  });
  return rows;
}

}  // namespace JsonUtils
