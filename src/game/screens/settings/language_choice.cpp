/*
 * Looks up a language's own name in the language table.
 */
#include "game/screens/settings/language_choice.h"

#include "game/foundation/language_manager.h"

std::string LanguageOwnName(std::string_view code) { return LanguageManager::GetValueByKey("language_name", code); }
