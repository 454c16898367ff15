// The rewarded advertisement of the desktop: a plain full-screen card that
// says it is a placeholder, on a canvas of its own above everything. It
// takes all input, earns its reward after DesktopHost::kRewardSeconds, and
// can be left earlier without it (its Close button, or the back key through
// the host). Leaving it tells the host, which answers the game.
#pragma once

#include <optional>

namespace engine {
class Node;
}

namespace desktop {

struct PlaceholderAdSettings {
  // Nobody at the window: the card ends by itself after
  // DesktopHost::kScriptedAdSeconds, with the reward (true) or without it.
  // None: it waits for the player.
  std::optional<bool> scriptedEnd;
};

// Builds the card and returns its root (kept across scene changes).
engine::Node& ShowPlaceholderAd(const PlaceholderAdSettings& settings);
// The player leaves the card: earned once it has been shown long enough.
void LeavePlaceholderAd(engine::Node& card);

}  // namespace desktop
