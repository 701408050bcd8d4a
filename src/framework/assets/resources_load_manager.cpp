/*
 * Looks up sprites and object templates by name in a catalogue that Init or Start reads once and
 * keeps. The handbook catalogue is separate: LoadHandBook reads it on request and UnlockHandBook
 * lets it go. AsyncGetRes stands apart from both and leaves its text in request.
 */
#include "framework/assets/resources_load_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "engine/ui/sprite.h"

void ResourcesLoadManager::Init() {
    LoadCatalogue();
}

void ResourcesLoadManager::Start() {
    LoadCatalogue();
}

void ResourcesLoadManager::LoadCatalogue() {
    // The flag goes up before the read, so a read that fails is not tried again and prefAssetItem
    // stays empty.
    if (IsInit) return;
    IsInit = true;
    if (gameObject()) eng::KeepAcrossLoads(gameObject());
    prefAssetItem = PrefAssetItem::Load(kPrefManagerPath);
}

const eng::Sprite* ResourcesLoadManager::GetSprite(std::string_view name) const {
    if (!prefAssetItem) return nullptr;
    for (const SpriteItem& item : prefAssetItem->m_SpritesAssets)
        if (item.m_SpriteName == name) return item.sprite;
    return nullptr;
}

eng::Template ResourcesLoadManager::GetGameobject(std::string_view name) const {
    if (!prefAssetItem) return {};
    for (const GameObjectItem& item : prefAssetItem->m_GameObjectAssets)
        if (item.m_ObjectName == name) return item.Resolve();
    return {};
}

std::unordered_map<std::string, const eng::Sprite*> ResourcesLoadManager::LoadHandBook() {
    handbookItem = PrefAssetItem::Load(kHandbookPath);
    std::unordered_map<std::string, const eng::Sprite*> sprites;
    if (!handbookItem) return sprites;
    // Entries without a sprite are skipped, because the key is read from the sprite itself.
    for (const SpriteItem& item : handbookItem->m_SpritesAssets)
        if (item.sprite) sprites[item.sprite->name()] = item.sprite;
    return sprites;
}

void ResourcesLoadManager::UnlockHandBook() {
    handbookItem.reset();
}

eng::Routine ResourcesLoadManager::AsyncGetRes() {
    request =
        ResourceRequest{std::string(kWorld3ScenesPath), false, eng::Resources::LoadText(kWorld3ScenesPath)};
    co_await eng::NextFrame();
    // The field is public and may have been emptied during the wait.
    if (request) request->isDone = true;
    eng::Log::Info("Load Done");
}
