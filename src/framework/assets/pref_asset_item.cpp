/*
 * Reads a catalogue from JSON into lists of named sprites and template paths, and edits those
 * lists from AddList and AddModleList. The row types mirror the JSON and exist only while loading;
 * Load turns sprite names into pointers at once but leaves templates as paths. The adding methods
 * match entries by the last segment of their names, while the deleting ones match by the asset an
 * entry holds.
 */
#include "framework/assets/pref_asset_item.h"

#include <algorithm>

#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "engine/ui/sprite.h"
#include "framework/assets/game_sprites.h"

namespace {

struct SpriteRow {
    std::string m_SpriteName;
    std::string sprite;
};
ENG_JSON_RECORD(SpriteRow, m_SpriteName, sprite)

struct ObjectRow {
    std::string m_ObjectName;
    std::string Object;
};
ENG_JSON_RECORD(ObjectRow, m_ObjectName, Object)

struct CatalogueFile {
    std::string path;
    std::vector<SpriteRow> m_SpritesAssets;
    std::vector<ObjectRow> m_GameObjectAssets;
};
ENG_JSON_RECORD(CatalogueFile, path, m_SpritesAssets, m_GameObjectAssets)

std::string_view LastSegment(std::string_view name) {
    // "UI/handbook/Img_Lock" gives "Img_Lock", and a name without a slash is returned whole. The
    // result is a view into the argument and must not outlive it.
    const std::size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

std::optional<PrefAssetItem> PrefAssetItem::Load(std::string_view resourcePath) {
    std::optional<CatalogueFile> file = eng::Json::ReadResource<CatalogueFile>(resourcePath);
    if (!file) {
        eng::Log::Error("资源目录加载失败 " + std::string(resourcePath));
        return std::nullopt;
    }
    PrefAssetItem item;
    item.path = std::move(file->path);
    for (SpriteRow& row : file->m_SpritesAssets) {
        // The lookup also merges the game's catalogues on first use, so loading does not depend on
        // an earlier Ensure call.
        const eng::Sprite* sprite = GameSprites::Get(row.sprite);
        if (!sprite)
            eng::Log::Format(eng::LogLevel::Error, "{}: no sprite \"{}\" for {}", resourcePath, row.sprite,
                             row.m_SpriteName);
        // The name is moved out of the row here, so the log call above has to come first.
        item.m_SpritesAssets.emplace_back(std::move(row.m_SpriteName), sprite);
    }
    for (ObjectRow& row : file->m_GameObjectAssets)
        item.m_GameObjectAssets.emplace_back(std::move(row.m_ObjectName), std::move(row.Object));
    return item;
}

void PrefAssetItem::Add() {
    for (const eng::Sprite* sprite : AddList) {
        if (!sprite) continue;
        const std::string& name = sprite->name();
        auto entry = std::find_if(m_SpritesAssets.begin(), m_SpritesAssets.end(),
                                  [&](const SpriteItem& e) { return LastSegment(e.m_SpriteName) == name; });
        // A replaced entry keeps its full name, so lookups by that name now find the new sprite.
        if (entry != m_SpritesAssets.end()) {
            entry->sprite = sprite;
            eng::Log::Debug("替换" + name + "资源");
        } else {
            // Nothing is put between the two parts, so path must end with a slash: "UI/handbook/"
            // and "Img_Lock" give "UI/handbook/Img_Lock".
            m_SpritesAssets.emplace_back(path + name, sprite);
            eng::Log::Debug("添加" + name + "资源");
        }
    }
}

void PrefAssetItem::Delete() {
    for (const eng::Sprite* sprite : AddList) {
        if (!sprite) continue;
        auto entry = std::find_if(m_SpritesAssets.begin(), m_SpritesAssets.end(), [&](const SpriteItem& e) {
            // Compares the held sprite's name, not the entry's; entries kept without a sprite
            // never match.
            return e.sprite && e.sprite->name() == sprite->name();
        });
        if (entry == m_SpritesAssets.end()) continue;
        m_SpritesAssets.erase(entry);
        eng::Log::Debug("删除" + sprite->name() + "资源");
    }
}

void PrefAssetItem::AddModle() {
    for (const std::string& templatePath : AddModleList) {
        const std::string name(LastSegment(templatePath));
        auto entry =
            std::find_if(m_GameObjectAssets.begin(), m_GameObjectAssets.end(),
                         [&](const GameObjectItem& e) { return LastSegment(e.m_ObjectName) == name; });
        if (entry != m_GameObjectAssets.end()) {
            // Only the path is stored, so the template need not be registered yet.
            entry->Object = templatePath;
            eng::Log::Debug("替换" + name + "资源");
        } else {
            m_GameObjectAssets.emplace_back(path + name, templatePath);
            eng::Log::Debug("添加" + name + "资源");
        }
    }
}

void PrefAssetItem::DeleteModle() {
    for (const std::string& templatePath : AddModleList) {
        // The view points into AddModleList, not into the entry, so it is still valid for the log
        // after the erase.
        const std::string_view name = LastSegment(templatePath);
        // Matches on the template path: an entry named "Model/A" that holds "Model/B" is removed
        // by "Model/B", not by "Model/A".
        auto entry = std::find_if(m_GameObjectAssets.begin(), m_GameObjectAssets.end(),
                                  [&](const GameObjectItem& e) { return LastSegment(e.Object) == name; });
        if (entry == m_GameObjectAssets.end()) continue;
        m_GameObjectAssets.erase(entry);
        eng::Log::Debug("删除" + std::string(name) + "资源");
    }
}
