// The names the language lists show. The interface speaks English only
// (LanguageManager::GetLanguage answers "EN"), and the lists mark English
// whatever the player picked: the choice is stored and never read back.
#pragma once

#include <string>
#include <string_view>

// The name of the language `code` in its own language ("Français"), from
// the table's "language_name" row.
std::string LanguageOwnName(std::string_view code);
