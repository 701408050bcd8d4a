/*
 * Expands the shared key table into a constexpr array, so the span All() returns stays valid
 * throughout the program.
 */
#include "framework/locale/language_keys.h"

#include <array>

namespace LanguageKeys {

namespace {
#define DAIRY_SCENE_TEXT_ENTRY_(list, key) SceneKey{#list, #key},
constexpr std::array kAll = {DAIRY_SCENE_TEXT_KEYS(DAIRY_SCENE_TEXT_ENTRY_)};
#undef DAIRY_SCENE_TEXT_ENTRY_
}  // namespace

std::span<const SceneKey> All() {
    return kAll;
}

}  // namespace LanguageKeys
