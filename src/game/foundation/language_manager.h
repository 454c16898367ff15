// Interface texts by key. Every screen asks in English: the player's choice
// of language is stored and announced, but GetLanguage() answers "EN".
#pragma once

#include <string>
#include <string_view>

#include "engine/core/signal.h"

namespace LanguageManager {

// The text of `key` in the language named `country` (empty: "EN"; a name
// that is no language: English). A key missing from the table comes back as
// itself; an empty text logs an error and comes back as the key. The
// two-character sequences \n and \" become a line break and a quote.
std::string GetValueByKey(std::string_view key, std::string_view country = {});

// Always "EN".
std::string GetLanguage();

// Stores the choice in the record "language", flushes the records and
// raises OnLanguageChanged.
void SetLanguage(std::string_view language);
// The language last set, "" before any.
const std::string& curLanguage();

engine::Signal<>& OnLanguageChanged();

}  // namespace LanguageManager
