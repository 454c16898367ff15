/*
 * Turns a leaderboard board into JSON text and back. Writing puts out the board's own fields and
 * then its entries. Reading goes through a Reader, one for the board and a fresh one for each
 * entry, which fills the fields and remembers the first problem it meets. One problem gives up the
 * whole board, so a caller never gets a half-read one. Dates are the exception: one that does not
 * read is replaced by a fallback and is no problem.
 */
#include "game/progress/rank_data.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kMinimumDateText = "1/1/0001 12:00:00 AM";

std::string DateText(int64_t seconds) {
  return seconds == Calendar::kMinimumDate ? std::string(kMinimumDateText) : Calendar::FormatDateTime(seconds);
}

// The minimum date's text reads back as the minimum date.
int64_t EndDate(std::string_view text) {
  if (text == kMinimumDateText) return Calendar::kMinimumDate;
  return Calendar::ParseDateTime(text).value_or(Calendar::kMinimumDate);
}

// The ordered JSON type keeps the keys in the order they are assigned here, so moving a line
// changes the saved text. The difficulty goes out as its number.
Json EntryToJson(const RankSaveItemData& e) {
  Json json;
  json["score"] = e.score;
  json["name"] = e.name;
  json["headIcon"] = e.headIcon;
  json["isUser"] = e.isUser;
  json["uid"] = e.uid;
  json["createTimeStr"] = DateText(e.createTime);
  json["weekOfYear"] = e.weekOfYear;
  json["plannedActiveDays"] = e.plannedActiveDays;
  json["activeDaysThisWeek"] = e.activeDaysThisWeek;
  json["plannedPassesToday"] = e.plannedPassesToday;
  json["completedPassesToday"] = e.completedPassesToday;
  json["lastDayId"] = e.lastDayId;
  json["difficulty"] = static_cast<int>(e.difficulty);
  json["updateTimeStr"] = DateText(e.updateTime);
  json["remainTimesToday"] = e.remainTimesToday;
  return json;
}

// Reads members by name; the first one present with the wrong type, or
// out of its range, is the problem.
class Reader {
 public:
  // Keeps only a reference: the JSON value must outlive the reader, and the pointers from Find
  // lead into that value.
  explicit Reader(const Json& json) : json_(json) {}
  std::string problem;

  // A missing member leaves `out` as it was, so the caller's default stands. The range is checked
  // on 64 bits before narrowing: 3000000000 fails here instead of wrapping into an int. A number
  // written as 5.0 is not an integer to the JSON library and fails too.
  void Int(const char* name, int& out, int min = INT32_MIN, int max = INT32_MAX) {
    const Json* value = Find(name);
    if (!value) return;
    if (value->is_number_integer() && value->get<int64_t>() >= min && value->get<int64_t>() <= max)
      out = value->get<int>();
    else Fail(name);
  }
  void Bool(const char* name, bool& out) {
    const Json* value = Find(name);
    if (!value) return;
    if (value->is_boolean()) out = value->get<bool>();
    else Fail(name);
  }
  void Text(const char* name, std::string& out) {
    const Json* value = Find(name);
    if (!value) return;
    if (value->is_string()) out = value->get<std::string>();
    else Fail(name);
  }
  // An entry's date: anything that does not read as one (missing, not
  // text, not a date) counts as now, so a garbled time costs a robot one
  // catch-up, not the player the board.
  void Date(const char* name, int64_t& out) {
    const Json* value = Find(name);
    std::optional<int64_t> date;
    if (value && value->is_string()) date = Calendar::ParseDateTime(value->get<std::string>());
    out = date.value_or(Calendar::LocalNow());
  }
  void Fail(const char* name) {
    if (problem.empty()) problem = std::string("\"") + name + "\" is out of shape";
  }
  // A member holding null counts as missing, so an optional field keeps its default and reports no
  // problem.
  const Json* Find(const char* name) const {
    auto found = json_.find(name);
    return found == json_.end() || found->is_null() ? nullptr : &*found;
  }

 private:
  const Json& json_;
};

}  // namespace

// The pointer leads into the vector: once entries are added or sorted it may dangle or point at
// another entry.
RankSaveItemData* RankData::Player() {
  for (RankSaveItemData& entry : robotSaveDatas)
    if (entry.IsPlayer()) return &entry;
  return nullptr;
}

std::string RankDataToJson(const RankData& data) {
  Json json;
  json["activityEndTimeStr"] = DateText(data.ActivityEndTime);
  json["rankType"] = static_cast<int>(data.rankType);
  json["getScore"] = data.getScore;
  json["isGetFinialReward"] = data.isGetFinialReward;
  json["getRewardList"] = data.getRewardList;
  json["group"] = data.group;
  Json entries = Json::array();
  for (const RankSaveItemData& entry : data.robotSaveDatas) entries.push_back(EntryToJson(entry));
  json["robotSaveDatas"] = std::move(entries);
  return json.dump();
}

std::optional<RankData> RankDataFromJson(std::string_view text, std::string* problem) {
  auto fail = [&](std::string why) -> std::optional<RankData> {
    if (problem) *problem = std::move(why);
    return std::nullopt;
  };
  // With exceptions turned off, broken text parses to a discarded value. That is not an object, so
  // the next check catches it as well as valid JSON of another kind.
  const Json json = Json::parse(text, nullptr, false);
  if (!json.is_object()) return fail("not a JSON object");
  RankData data;
  Reader board(json);
  std::string end;
  board.Text("activityEndTimeStr", end);
  data.ActivityEndTime = EndDate(end);
  // Read as a plain int first, so that the range check comes before the cast. On a failure `type`
  // stays 0 and the board is refused below.
  int type = 0;
  board.Int("rankType", type, 0, 2);
  data.rankType = static_cast<RankType>(type);
  board.Int("getScore", data.getScore);
  board.Bool("isGetFinialReward", data.isGetFinialReward);
  board.Int("group", data.group);
  if (const Json* list = board.Find("getRewardList")) {
    if (!list->is_array()) board.Fail("getRewardList");
    else
      for (const Json& order : *list)
        if (order.is_number_integer()) data.getRewardList.push_back(order.get<int>());
        else board.Fail("getRewardList");
  }
  // The one member that must be there: missing, null or not an array, it is a problem, while the
  // other fields fall back to their defaults.
  const Json* entries = board.Find("robotSaveDatas");
  if (!entries || !entries->is_array()) board.Fail("robotSaveDatas");
  // Must stay ahead of the loop: a null `entries` has set a problem above, so it is never
  // dereferenced.
  if (!board.problem.empty()) return fail(board.problem);
  for (const Json& item : *entries) {
    if (!item.is_object()) return fail("an entry is not an object");
    RankSaveItemData e;
    Reader r(item);
    int difficulty = 0;
    r.Int("score", e.score);
    r.Text("name", e.name);
    r.Text("headIcon", e.headIcon);
    r.Bool("isUser", e.isUser);
    r.Int("uid", e.uid);
    r.Date("createTimeStr", e.createTime);
    r.Int("weekOfYear", e.weekOfYear);
    r.Int("plannedActiveDays", e.plannedActiveDays);
    r.Int("activeDaysThisWeek", e.activeDaysThisWeek);
    r.Int("plannedPassesToday", e.plannedPassesToday);
    r.Int("completedPassesToday", e.completedPassesToday);
    r.Int("lastDayId", e.lastDayId);
    r.Int("difficulty", difficulty, 0, 2);
    r.Date("updateTimeStr", e.updateTime);
    r.Int("remainTimesToday", e.remainTimesToday);
    if (!r.problem.empty()) return fail("an entry's " + r.problem);
    e.difficulty = static_cast<RankRobotDifficulty>(difficulty);
    data.robotSaveDatas.push_back(std::move(e));
  }
  return data;
}
