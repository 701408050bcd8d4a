/*
 * Builds the catalogue of sprites and atlases from JSON and answers lookups by name or path. Load
 * fetches the text and LoadFromText parses it into plain records, checks them and passes the
 * usable ones to Add and AddAtlas. Sprites go in before atlases, because an atlas is resolved into
 * pointers to sprites already in the catalogue. Those pointers hold across reloads because the
 * catalogue owns each object on the heap and overwrites it in place.
 */
#include "engine/ui/sprite.h"

#include <cmath>

#include "engine/platform/enum_table.h"
#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "engine/ui/font.h"

ENG_JSON_ENUM_BY_NAME(eng::SpriteShape);

namespace eng {
namespace {

struct SpriteRecord {
    std::string name;
    float width = 0.0f;
    float height = 0.0f;
    std::string color = "#FFFFFF";
    SpriteShape shape = SpriteShape::Rect;
    std::vector<float> border;  // left, bottom, right, top
    float pixelsPerUnit = 100.0f;
};
ENG_JSON_RECORD(SpriteRecord, name, width, height, color, shape, border, pixelsPerUnit)

struct AtlasRecord {
    std::string name;
    std::vector<std::string> sprites;
};
ENG_JSON_RECORD(AtlasRecord, name, sprites)

struct CatalogueRecord {
    std::vector<SpriteRecord> sprites;
    std::vector<AtlasRecord> atlases;
};
ENG_JSON_RECORD(CatalogueRecord, sprites, atlases)

std::string_view LastPart(std::string_view path) {
    // The result is a view into the caller's text, so it lives no longer than that text does.
    auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Refuses NaN, infinities and negative numbers; zero is allowed.
bool ValidLength(float v) {
    return std::isfinite(v) && v >= 0.0f;
}

}  // namespace

// A scale that is zero, negative or not finite becomes 100, so pixelsPerUnit() can be used as a
// divisor.
Sprite::Sprite(std::string name, Vector2 size, Color color, SpriteShape shape, Vector4 border,
               float pixelsPerUnit)
    : name_(std::move(name)),
      size_(size),
      color_(color),
      shape_(shape),
      border_(border),
      pixelsPerUnit_(pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit) ? pixelsPerUnit : 100.0f) {}

// A linear search by exact name; unlike the catalogue's lookup, it does not accept a path.
const Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
    for (const Sprite* sprite : sprites_)
        if (sprite->name() == name) return sprite;
    return nullptr;
}

SpriteCatalogue& SpriteCatalogue::Default() {
    // Runs once, on the first call. If the load fails the catalogue stays empty and later calls do
    // not try again.
    static SpriteCatalogue catalogue = [] {
        SpriteCatalogue c;
        c.Load(kDefaultPath);
        return c;
    }();
    return catalogue;
}

bool SpriteCatalogue::Load(std::string_view resourcePath) {
    std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::Format(LogLevel::Error, "Sprite catalogue {} could not be loaded", resourcePath);
        return false;
    }
    return LoadFromText(*text, resourcePath);
}

bool SpriteCatalogue::LoadFromText(std::string_view text, std::string_view source) {
    std::optional<CatalogueRecord> record = Json::Read<CatalogueRecord>(text, source);
    // Unreadable text fails before anything is changed. Past this point the result is true even if
    // single entries are skipped.
    if (!record) return false;
    for (const SpriteRecord& s : record->sprites) {
        if (s.name.empty()) {
            Log::Format(LogLevel::Error, "{}: a sprite without a name is skipped", source);
            continue;
        }
        if (!ValidLength(s.width) || !ValidLength(s.height)) {
            Log::Format(LogLevel::Error, "{}: sprite {} has an invalid size and is skipped", source, s.name);
            continue;
        }
        Color color = Color::white;
        if (!ParseColorTag(s.color, color))
            Log::Format(LogLevel::Warning, "{}: sprite {} has an unreadable colour \"{}\"; white is used",
                        source, s.name, s.color);
        Vector4 border;
        // A border is taken whole or not at all: three numbers, or one negative among four, give
        // no border and a warning. An empty list is the normal case and stays silent.
        if (s.border.size() == 4 && ValidLength(s.border[0]) && ValidLength(s.border[1]) &&
            ValidLength(s.border[2]) && ValidLength(s.border[3])) {
            border = Vector4(s.border[0], s.border[1], s.border[2], s.border[3]);
        } else if (!s.border.empty()) {
            Log::Format(LogLevel::Warning,
                        "{}: sprite {} has a border that is not four lengths; none is used", source, s.name);
        }
        Add(Sprite(s.name, {s.width, s.height}, color, s.shape, border, s.pixelsPerUnit));
    }
    // Runs after the sprite loop so that an atlas can name sprites from the same text.
    for (const AtlasRecord& a : record->atlases) {
        if (a.name.empty()) {
            Log::Format(LogLevel::Error, "{}: an atlas without a name is skipped", source);
            continue;
        }
        // Reported here because AddAtlas drops unknown names without a word. The atlas is still
        // made from the names that resolve.
        for (const std::string& name : a.sprites)
            if (!GetSprite(name))
                Log::Format(LogLevel::Error, "{}: atlas {} names the unknown sprite {}", source, a.name,
                            name);
        AddAtlas(a.name, a.sprites);
    }
    return true;
}

const Sprite* SpriteCatalogue::Add(const Sprite& sprite) {
    auto it = sprites_.find(sprite.name());
    // Assigning into the existing object keeps its address, so pointers held by images and atlases
    // see the new data. When a name occurs twice in one text, the later entry wins.
    if (it != sprites_.end()) {
        *it->second = sprite;
        return it->second.get();
    }
    auto owned = std::make_unique<Sprite>(sprite);
    // Taken before the move below, which leaves the owner empty.
    const Sprite* result = owned.get();
    sprites_.emplace(sprite.name(), std::move(owned));
    return result;
}

const SpriteAtlas* SpriteCatalogue::AddAtlas(std::string_view name,
                                             const std::vector<std::string>& spriteNames) {
    auto it = atlases_.find(name);
    if (it == atlases_.end())
        it = atlases_.emplace(std::string(name), std::make_unique<SpriteAtlas>(std::string(name))).first;
    SpriteAtlas& atlas = *it->second;
    // The list is replaced, not extended, while the atlas object keeps its address. Order follows
    // the given names, and a repeated name appears twice.
    atlas.sprites_.clear();
    for (const std::string& spriteName : spriteNames)
        if (const Sprite* sprite = GetSprite(spriteName)) atlas.sprites_.push_back(sprite);
    return &atlas;
}

const Sprite* SpriteCatalogue::GetSprite(std::string_view nameOrPath) const {
    auto it = sprites_.find(nameOrPath);
    // The full text is tried first, so a sprite whose own name contains a slash wins over one that
    // matches the last part. "UI/icon_money" otherwise falls back to "icon_money".
    if (it == sprites_.end()) it = sprites_.find(LastPart(nameOrPath));
    return it == sprites_.end() ? nullptr : it->second.get();
}

const SpriteAtlas* SpriteCatalogue::GetAtlas(std::string_view nameOrPath) const {
    auto it = atlases_.find(nameOrPath);
    if (it == atlases_.end()) it = atlases_.find(LastPart(nameOrPath));
    return it == atlases_.end() ? nullptr : it->second.get();
}

}  // namespace eng
