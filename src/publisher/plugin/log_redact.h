#pragma once
// Plugin texts carry user ids and check values; the log gets them with those fields masked.

#include <string>
#include <string_view>

inline constexpr std::string_view kRedacted = "***";

// A callback text or answer data with the values of identifying keys (uid, sid, did, unionId, displayName,
// photoUrl, token, index, check, ...) masked at any depth; a text that is not JSON is reduced to its length.
std::string RedactCallbackText(std::string_view text);

// An ad result "status,x,index,check": the status stays, every other field is masked.
std::string RedactAdMessage(std::string_view text);
