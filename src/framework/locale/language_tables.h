#pragma once
// The language tables: which languages have a pack (with their logo and spin sprites), the language list,
// and the packs themselves (key and text rows).

#include <string>
#include <vector>

#include "engine/platform/json_binding.h"

// "GameData/Language_data".
struct LanguageCorresponding {
    std::string Language;      // a device-language name ("English")
    std::string LanguageJson;  // resource path of the pack
    std::string LanguageLogo;  // resource path of the logo sprite
    std::string LanguageSpin;  // resource path of the spin sprite
};
ENG_JSON_DECLARE(LanguageCorresponding);

struct AllLanguageCorresponding {
    std::vector<LanguageCorresponding> languageCorrespondings;
};
ENG_JSON_DECLARE(AllLanguageCorresponding);

// "GameData/Language_Setting".
struct LanguagInformation {
    std::string LanguageName;
    std::string des;
};
ENG_JSON_DECLARE(LanguagInformation);

struct AllLanguagInformation {
    std::vector<LanguagInformation> languageInformation;
};
ENG_JSON_DECLARE(AllLanguagInformation);

// One pack: a row per key.
struct LanguageData {
    std::string Type;      // the key
    std::string Language;  // its text in the pack's language
};
ENG_JSON_DECLARE(LanguageData);

struct AllLanguageData {
    std::vector<LanguageData> datas;
};
ENG_JSON_DECLARE(AllLanguageData);

using NowLanguageData = AllLanguageData;
