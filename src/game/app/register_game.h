// Where the game plugs into its host: called once per launch, with the
// Context current and its services in place, before the start scene loads.
// It registers the scenes and templates, plugs the layers' and services'
// hooks, and hands back how records are stored (the records' obscured form)
// and read, for a host that stores records on the player's behalf.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Context;
class PreferenceStore;
}  // namespace engine

using RecordWriter = std::function<void(engine::PreferenceStore& store, std::string_view key, std::string_view text)>;
using RecordReader = std::function<std::optional<std::string>(engine::PreferenceStore& store, std::string_view key)>;

void RegisterGame(engine::Context& context, RecordWriter& writeRecord, RecordReader& readRecord);

// The images a host may decode ahead, while it opens its window: the one
// the first screen draws (the loading bar's atlas, the largest image the
// game ships), for the first picture to come sooner, then the board's
// atlas, so that the first level doesn't wait for it as it starts.
std::vector<std::string_view> ImagesToDecodeAhead();

// Whether a screen of `width` × `height` pixels shows a design unit in at
// most one pixel, where the art's half-size copies look the same as the
// art (engine::SetHalfSizeArt). The game keeps the setting to its screen.
bool HalfSizeArtFits(int width, int height);
