#pragma once
// Art by name: the catalogue "Asset/PrefManager" (sprites and object templates under path-like names), kept
// for the run, and the handbook's catalogue "Asset/Handbook", loaded while the handbook shows. The object
// survives scene loads.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/templates.h"
#include "engine/routine/routine.h"
#include "framework/assets/pref_asset_item.h"
#include "framework/singletons.h"

namespace eng {
class Sprite;
}

// A background load: done once its routine has taken the result; the text is empty when nothing was there.
struct ResourceRequest {
    std::string path;
    bool isDone = false;
    std::optional<std::string> asset;
};

class ResourcesLoadManager : public SingleInstance<ResourcesLoadManager> {
public:
    static constexpr std::string_view kPrefManagerPath = "Asset/PrefManager";
    static constexpr std::string_view kHandbookPath = "Asset/Handbook";
    static constexpr std::string_view kWorld3ScenesPath = "Asset/World3_Scenes";

    bool IsInit = false;
    // Empty when the catalogue could not be read; lookups then find nothing.
    std::optional<PrefAssetItem> prefAssetItem;
    std::optional<PrefAssetItem> handbookItem;
    // The last background load.
    std::optional<ResourceRequest> request;

    // Both load the catalogue once; whichever runs first.
    void Init() override;
    void Start() override;

    // The first entry of exactly that name; null when there is none.
    const eng::Sprite* GetSprite(std::string_view name) const;
    // The template of the first entry of exactly that name (empty when none); the caller instantiates it.
    eng::Template GetGameobject(std::string_view name) const;

    // Loads the handbook catalogue afresh and returns its sprites by their own names (not the catalogue
    // names), a later sprite of a name replacing an earlier one.
    std::unordered_map<std::string, const eng::Sprite*> LoadHandBook();
    // Forgets the handbook catalogue. Sprites are catalogue entries held for the run and resources are read
    // uncached, so there is nothing further to unload.
    void UnlockHandBook();

    // The template registered at that resource path.
    eng::Template GetWorldModeGameobjet(std::string_view name) const { return eng::Templates::Find(name); }
    // Called by each world scene as it wakes; catalogue sprites live for the whole run, so there is nothing
    // to release.
    void InitWorldMode(int worldId) { (void)worldId; }
    void Load(std::string_view path) { (void)path; }

    // Loads "Asset/World3_Scenes" into `request`, takes the result a frame later and logs "Load Done";
    // a missing resource is logged by the loader and leaves the request done and empty. Run it with
    // StartCoroutine.
    eng::Routine AsyncGetRes();

private:
    void LoadCatalogue();
};
