#pragma once
// The text a typing tween shows part-way: the first characters of the typed text, then the rest of the text
// that was there before. Characters are UTF-8 code points; with rich text a tag such as <color=#f00> or </b>
// is never cut and counts as no character.

#include <string>
#include <string_view>

namespace eng {

int VisibleCharCount(std::string_view text, bool richText);

// `progress` 0 shows `before`, 1 shows `typed`; values outside [0, 1] are clamped.
std::string TypedText(std::string_view before, std::string_view typed, float progress, bool richText);

}  // namespace eng
