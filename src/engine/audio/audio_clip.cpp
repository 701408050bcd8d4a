/*
 * Keeps one AudioClip object for each name and finds it again by name or path. Loading turns
 * resource text into JSON, checks each entry and passes the good ones to Add, which either creates
 * a clip or changes the length of the one already there. Lookups hand out plain pointers into the
 * map's owned clips, so a clip must be updated rather than replaced.
 */
#include "engine/audio/audio_clip.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"

namespace eng {

// The first call builds the catalogue and later calls return the same one. The load result is not
// checked, so a failed load leaves an empty catalogue.
AudioClipCatalogue& AudioClipCatalogue::Default() {
    static AudioClipCatalogue catalogue = [] {
        AudioClipCatalogue c;
        c.Load(kDefaultPath);
        return c;
    }();
    return catalogue;
}

bool AudioClipCatalogue::Load(std::string_view resourcePath) {
    auto text = Resources::LoadText(resourcePath);
    if (!text) return false;
    return LoadFromText(*text, resourcePath);
}

bool AudioClipCatalogue::LoadFromText(std::string_view text, std::string_view source) {
    std::string error;
    const std::optional<nlohmann::json> doc = Json::ParseText(text, error);
    if (!doc || !doc->is_object() || !doc->contains("clips") || !doc->at("clips").is_array()) {
        Log::Format(LogLevel::Error, "audio clips {}: not a catalogue (expected {{\"clips\": [...]}}){}",
                    source, error.empty() ? std::string() : ": " + error);
        return false;
    }
    size_t index = 0;
    for (const auto& entry : doc->at("clips")) {
        // The type checks come before each get, which would throw on a value of another type. The
        // upper bound keeps the length finite once narrowed to float.
        const bool ok = entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
                        !entry["name"].get<std::string>().empty() && entry.contains("length") &&
                        entry["length"].is_number() && std::isfinite(entry["length"].get<double>()) &&
                        entry["length"].get<double>() >= 0.0 && entry["length"].get<double>() < 1e9;
        if (!ok) {
            Log::Format(LogLevel::Error,
                        "audio clips {}: entry {} needs a name and a length of 0 or more seconds", source,
                        index);
        } else {
            Add(entry["name"].get<std::string>(), static_cast<float>(entry["length"].get<double>()));
        }
        // Counts rejected entries too, so a logged number is the zero-based position in the array.
        ++index;
    }
    return true;
}

const AudioClip* AudioClipCatalogue::Add(std::string_view name, float length) {
    if (!std::isfinite(length) || length < 0.0f) length = 0.0f;
    auto it = clips_.find(name);
    if (it != clips_.end()) {
        // Only the length changes, so pointers handed out earlier stay valid and see the new
        // value.
        it->second->length_ = length;
        return it->second.get();
    }
    auto clip = std::make_unique<AudioClip>(std::string(name), length);
    const AudioClip* result = clip.get();
    clips_.emplace(std::string(name), std::move(clip));
    return result;
}

const AudioClip* AudioClipCatalogue::Get(std::string_view nameOrPath) const {
    auto it = clips_.find(nameOrPath);
    if (it != clips_.end()) return it->second.get();
    // The whole string is tried first, so a name containing a slash wins. Otherwise "Audio/tap" is
    // cut after its last slash and "tap" is looked up.
    const size_t slash = nameOrPath.find_last_of('/');
    if (slash == std::string_view::npos) return nullptr;
    it = clips_.find(nameOrPath.substr(slash + 1));
    return it == clips_.end() ? nullptr : it->second.get();
}

}  // namespace eng
