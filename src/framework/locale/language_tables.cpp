#include "framework/locale/language_tables.h"

#include "engine/platform/json.h"

// ---- JSON bindings ----

ENG_JSON_DEFINE(LanguageCorresponding, Language, LanguageJson, LanguageLogo, LanguageSpin)
ENG_JSON_DEFINE(AllLanguageCorresponding, languageCorrespondings)
ENG_JSON_DEFINE(LanguagInformation, LanguageName, des)
ENG_JSON_DEFINE(AllLanguagInformation, languageInformation)
ENG_JSON_DEFINE(LanguageData, Type, Language)
ENG_JSON_DEFINE(AllLanguageData, datas)
