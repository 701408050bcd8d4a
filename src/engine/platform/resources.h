#pragma once
// Text resources addressed by path without extension ("GameData/game_data"), read from the resources root.
//
// The root is $DAIRY_RESOURCES when set, else <folder of the executable>/resources when it exists, else the
// source tree's resources/ folder. Nothing is cached: each load reads the file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Resources {
public:
    // Tried in this order; the first existing file wins.
    static constexpr std::string_view kExtensions[] = {".json", ".txt", ".bytes"};

    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);
    // Forgets a root set by SetRoot and finds it again on next use.
    static void ResetRoot();

    // The file behind a resource path, or nullopt when missing or refused (both logged).
    static std::optional<std::filesystem::path> Find(std::string_view path);
    // The whole file, or nullopt when missing, refused or unreadable (logged with the path).
    static std::optional<std::string> LoadText(std::string_view path);

    // Relative, no "..", no empty name: a path that cannot leave the root.
    static bool IsSafePath(std::string_view path);
};

}  // namespace eng
