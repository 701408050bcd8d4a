#pragma once
// A catalogue asset: sprites and object templates under path-like names ("UI/handbook/Img_Lock",
// "Model/Visitor_01"). Stored as JSON among the resources; a sprite is named by its sprite-catalogue name,
// a template by the path it is registered under.
//
//   {"path": "UI/handbook/",
//    "m_SpritesAssets": [{"m_SpriteName": "UI/handbook/Img_Lock", "sprite": "Img_Lock"}],
//    "m_GameObjectAssets": [{"m_ObjectName": "Model/Visitor_01", "Object": "Model/Visitor_01"}]}

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/templates.h"

namespace eng {
class Sprite;
}

struct SpriteItem {
    SpriteItem() = default;
    SpriteItem(std::string name, const eng::Sprite* asset) : m_SpriteName(std::move(name)), sprite(asset) {}
    std::string m_SpriteName;
    const eng::Sprite* sprite = nullptr;
};

struct GameObjectItem {
    GameObjectItem() = default;
    GameObjectItem(std::string name, std::string templatePath)
        : m_ObjectName(std::move(name)), Object(std::move(templatePath)) {}
    std::string m_ObjectName;
    // The template's registered path; resolved when asked for, as scenes register templates after the
    // catalogue has loaded.
    std::string Object;

    eng::Template Resolve() const { return eng::Templates::Find(Object); }
};

class PrefAssetItem {
public:
    std::string path;
    std::vector<SpriteItem> m_SpritesAssets;
    std::vector<GameObjectItem> m_GameObjectAssets;
    // Authoring input of Add/Delete (sprites) and AddModle/DeleteModle (template paths).
    std::vector<const eng::Sprite*> AddList;
    std::vector<std::string> AddModleList;

    // Reads the catalogue resource; nullopt (logged) when it is missing or not a catalogue. A sprite name
    // the sprite catalogues do not know is kept with no sprite and logged.
    static std::optional<PrefAssetItem> Load(std::string_view resourcePath);

    // Authoring: an entry whose name's last segment is the asset's own name is replaced, else a new one
    // named `path` + the asset's name is appended.
    void Add();
    // Authoring: removes the first entry holding each asset of the list.
    void Delete();
    void AddModle();
    void DeleteModle();
};
