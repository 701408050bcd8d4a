/*
 * Resolves resource paths without extension to files under one root folder and reads them whole.
 * LoadText goes through Find, which checks the path's text before joining it to the root and
 * trying the extensions. The root is worked out on first use and kept for the process, behind a
 * mutex, until SetRoot or ResetRoot changes it.
 */
#include "engine/platform/resources.h"

#include "engine/platform/log.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

namespace eng {
namespace {

std::mutex& RootMutex() {
    static std::mutex mutex;
    return mutex;
}

// Empty means the root is still to be discovered. Callers must hold RootMutex; this function does
// not lock.
std::optional<std::filesystem::path>& CachedRoot() {
    static std::optional<std::filesystem::path> root;
    return root;
}

std::filesystem::path DiscoverRoot() {
    // An empty variable counts as unset; any other value is returned without looking at the disk.
    if (const char* env = std::getenv("DAIRY_RESOURCES"); env != nullptr && *env != '\0') return env;
    std::error_code error;
    // The error_code overloads report failure instead of throwing, so where this link cannot be
    // read the compiled-in folder is used.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::filesystem::path beside = exe.parent_path() / "resources";
        if (std::filesystem::is_directory(beside, error)) return beside;
    }
    return DAIRY_SOURCE_RESOURCES;
}

}  // namespace

std::filesystem::path Resources::Root() {
    std::lock_guard lock(RootMutex());
    if (!CachedRoot()) CachedRoot() = DiscoverRoot();
    // Copied out while the lock is held, so a later SetRoot cannot change the caller's path.
    return *CachedRoot();
}

void Resources::SetRoot(std::filesystem::path root) {
    std::lock_guard lock(RootMutex());
    CachedRoot() = std::move(root);
}

void Resources::ResetRoot() {
    std::lock_guard lock(RootMutex());
    CachedRoot().reset();
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        // Compares whole segments: "a/../b" is refused while "a..b" passes.
        if (part == "..") return false;
        start = end + 1;
    }
    // A trailing slash names a folder, not a resource.
    return path.back() != '/';
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path) {
    if (!IsSafePath(path)) {
        Log::Format(LogLevel::Error,
                    "Resources: refused the path \"{}\": it must stay inside the resources root", path);
        return std::nullopt;
    }
    const std::filesystem::path base = Root() / std::filesystem::path(path);
    std::error_code error;
    for (std::string_view extension : kExtensions) {
        std::filesystem::path candidate = base;
        // Appends rather than replaces, so "v1.2" becomes "v1.2.json"; replace_extension would
        // lose the ".2".
        candidate += std::string(extension);
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    Log::Format(LogLevel::Warning, "Resources: missing resource \"{}\" (no {}.json, .txt or .bytes)", path,
                base.string());
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::optional<std::filesystem::path> file = Find(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // Tests the input stream only: copying an empty file sets the fail bit on text, not on in, so
    // such a file loads as an empty string.
    if (!in || in.bad()) {
        Log::Format(LogLevel::Error, "Resources: cannot read \"{}\" ({})", path, file->string());
        return std::nullopt;
    }
    return std::move(text).str();
}

}  // namespace eng
