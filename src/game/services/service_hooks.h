// What the services ask of the layers and screens above them. Those plug in
// when they start; until then each question has a safe answer.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ServiceHooks {

// Whether the main menu layer is open (BannerLoaded hides the banner only
// then). False while nothing is plugged in.
void SetMainLayerExists(std::function<bool()> exists);
bool MainLayerExists();

// Shows a short message over the screen (the toast). While nothing is
// plugged in, the text is logged instead.
void SetShowToast(std::function<void(const std::string& text)> show);
void ShowToast(std::string_view text);

}  // namespace ServiceHooks
