// Where the game plugs into the desktop runner: the game's app folder
// implements RegisterGame (with the same declaration in its own header, as
// the game may not include the desktop's).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Context;
class PreferenceStore;
}  // namespace engine

// How the game keeps a record's text in the preference store (the game
// encodes its records), and reads it back: the driver's --record and `get`
// go through these. Read gives none when there is no such record.
using RecordWriter = std::function<void(engine::PreferenceStore& store, std::string_view key, std::string_view text)>;
using RecordReader = std::function<std::optional<std::string>(engine::PreferenceStore& store, std::string_view key)>;

// Called once per launch, with the Context current and its services in
// place: registers the game's scenes (the start scene under build index 0)
// and templates, and may replace the two record functions, which come in
// storing plain strings. Records given on the command line are stored
// after it returns and before the start scene loads.
void RegisterGame(engine::Context& context, RecordWriter& writeRecord, RecordReader& readRecord);
