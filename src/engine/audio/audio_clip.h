#pragma once
// Sound clips. There are no sound files: a clip is a name and a length in seconds, listed in the catalogue
// resource ("Catalogue/audio_clips"). Sources and game code hold `const AudioClip*`, valid for the whole run
// (a reload updates a clip in place).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class AudioClip {
public:
    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}

    const std::string& name() const { return name_; }
    // Seconds at pitch 1.
    float length() const { return length_; }

private:
    friend class AudioClipCatalogue;
    std::string name_;
    float length_;
};

class AudioClipCatalogue {
public:
    static constexpr std::string_view kDefaultPath = "Catalogue/audio_clips";

    // The run's catalogue, loaded from kDefaultPath on first use.
    static AudioClipCatalogue& Default();

    // {"clips": [{"name": "tap", "length": 0.2}, ...]}. Merges into the catalogue (a known name is updated in
    // place). False when the file is missing or not a catalogue (logged); bad entries are logged and skipped.
    bool Load(std::string_view resourcePath);
    bool LoadFromText(std::string_view text, std::string_view source);

    // Adds or updates a clip (builders and tests). A length that is negative or not finite counts as 0.
    const AudioClip* Add(std::string_view name, float length);

    // By name, or by a resource path whose last part is the name ("Audio/tap"). Null when unknown.
    const AudioClip* Get(std::string_view nameOrPath) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, std::unique_ptr<AudioClip>, Hash, std::equal_to<>> clips_;
};

}  // namespace eng
