#pragma once
// Digests and encodings through libcrypto.

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// MD5 of the bytes, as 32 lower-case hex digits.
std::string Md5Hex(std::string_view bytes);

// Standard alphabet with "=" padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// Ignores spaces and line breaks; nullopt for any other character outside the alphabet, a bad length or
// misplaced padding.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace eng
