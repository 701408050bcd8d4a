#pragma once
// Plugin texts carry user ids, device ids, tokens, names and check values; the log gets only what a developer
// needs to follow a callback.

#include <string>
#include <string_view>

inline constexpr std::string_view kRedacted = "***";

// A callback text or answer data with every value masked at any depth except those of the keys "event",
// "ret", "status", "msg" and "message" (in any letter case); keys and the document's shape stay. A text that
// is not JSON, or nests too deep, is reduced to its length.
std::string RedactCallbackText(std::string_view text);

// An ad result "status,x,index,check": the status stays, every other field is masked.
std::string RedactAdMessage(std::string_view text);
