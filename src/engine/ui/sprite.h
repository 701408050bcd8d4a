#pragma once
// Sprites and sprite atlases. There is no bitmap art: a sprite is a named size with a flat colour or a simple
// shape that the front end draws, and an optional border for nine-slicing. The catalogue is a resource
// ("Catalogue/sprites"); images and game code hold `const Sprite*`, which stay valid for the whole run (a
// reload updates a sprite in place).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/platform/enum_table.h"

namespace eng {

enum class SpriteShape { Rect = 0, RoundedRect = 1, Circle = 2, Triangle = 3, Diamond = 4, Star = 5 };

class Sprite {
public:
    Sprite(std::string name, Vector2 size, Color color, SpriteShape shape = SpriteShape::Rect,
           Vector4 border = Vector4(), float pixelsPerUnit = 100.0f);

    const std::string& name() const { return name_; }
    // The sprite's own rectangle in pixels, from (0, 0).
    Rect rect() const { return {0.0f, 0.0f, size_.x, size_.y}; }
    Vector2 size() const { return size_; }
    // Left, bottom, right, top, in pixels: the parts a sliced image does not stretch.
    Vector4 border() const { return border_; }
    bool hasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
    Color color() const { return color_; }
    SpriteShape shape() const { return shape_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector2 pivot() const { return {0.5f, 0.5f}; }

private:
    friend class SpriteCatalogue;
    std::string name_;
    Vector2 size_;
    Color color_;
    SpriteShape shape_;
    Vector4 border_;
    float pixelsPerUnit_;
};

class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    // The atlas's sprite of that name, or null.
    const Sprite* GetSprite(std::string_view name) const;
    const std::vector<const Sprite*>& GetSprites() const { return sprites_; }

private:
    friend class SpriteCatalogue;
    std::string name_;
    std::vector<const Sprite*> sprites_;
};

class SpriteCatalogue {
public:
    static constexpr std::string_view kDefaultPath = "Catalogue/sprites";

    // The run's catalogue, loaded from kDefaultPath on first use.
    static SpriteCatalogue& Default();

    // Reads a catalogue resource and merges it in: sprites and atlases of a name already known are replaced
    // in place. False when the file is missing or unreadable (logged); bad entries are logged and skipped.
    bool Load(std::string_view resourcePath);
    // Same from JSON text; `source` names it in log lines.
    bool LoadFromText(std::string_view text, std::string_view source);

    // Adds or replaces a sprite (builders and tests).
    const Sprite* Add(const Sprite& sprite);
    const SpriteAtlas* AddAtlas(std::string_view name, const std::vector<std::string>& spriteNames);

    // By name, or by a resource path whose last part is the name ("UI/icon_money"). Null when unknown.
    const Sprite* GetSprite(std::string_view nameOrPath) const;
    const SpriteAtlas* GetAtlas(std::string_view nameOrPath) const;
    int spriteCount() const { return static_cast<int>(sprites_.size()); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, std::unique_ptr<Sprite>, Hash, std::equal_to<>> sprites_;
    std::unordered_map<std::string, std::unique_ptr<SpriteAtlas>, Hash, std::equal_to<>> atlases_;
};

}  // namespace eng

ENG_ENUM_TABLE(eng::SpriteShape, {eng::SpriteShape::Rect, "Rect"},
               {eng::SpriteShape::RoundedRect, "RoundedRect"}, {eng::SpriteShape::Circle, "Circle"},
               {eng::SpriteShape::Triangle, "Triangle"}, {eng::SpriteShape::Diamond, "Diamond"},
               {eng::SpriteShape::Star, "Star"});
