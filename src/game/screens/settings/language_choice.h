// The language the player picked. The interface speaks English only
// (LanguageManager::GetLanguage answers "EN"), but the lists mark and keep
// the player's choice.
#pragma once

#include <string>
#include <string_view>

// The last language set this run, else the stored choice, else "EN".
// Always a language code.
std::string ChosenLanguage();
// The name of the language `code` in its own language ("Français"), from
// the table's "language_name" row.
std::string LanguageOwnName(std::string_view code);
