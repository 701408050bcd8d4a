/*
 * Loads text files from the resource root and hands out sprites and atlases from the default
 * catalogue, giving null for whatever is not found. ResMgr::Load picks the loader by type; its
 * folder-and-name form joins the two parts first.
 */
#include "framework/config/res_mgr.h"

#include <system_error>

#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "engine/ui/sprite.h"

std::shared_ptr<const TextAsset> ResLoader<TextAsset>::Load(std::string_view path) {
    // Ask quietly whether the file is there; an unsafe path is refused (and logged) by the loader.
    if (eng::Resources::IsSafePath(path)) {
        const std::filesystem::path base = eng::Resources::Root() / std::filesystem::path(path);
        bool found = false;
        std::error_code error;
        for (std::string_view extension : eng::Resources::kExtensions) {
            // Appending keeps a dot inside the resource name, which replace_extension would cut
            // off.
            std::filesystem::path candidate = base;
            candidate += std::string(extension);
            // The error_code overload does not throw: a candidate that cannot be examined counts
            // as absent and the next extension is tried.
            if (std::filesystem::is_regular_file(candidate, error)) {
                found = true;
                break;
            }
        }
        if (!found) return nullptr;
    }
    std::optional<std::string> text = eng::Resources::LoadText(path);
    if (!text) return nullptr;
    // The asset is named by the last path part: "GameData/profitData" becomes "profitData", and a
    // path without a slash is kept whole.
    const size_t slash = path.rfind('/');
    auto asset = std::make_shared<TextAsset>();
    asset->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    asset->text = std::move(*text);
    return asset;
}

// Catalogue entries live for the whole run, so the handles do not own them.
std::shared_ptr<const eng::SpriteAtlas> ResLoader<eng::SpriteAtlas>::Load(std::string_view path) {
    // The empty deleter keeps the last handle from deleting an object the catalogue still holds.
    const eng::SpriteAtlas* atlas = eng::SpriteCatalogue::Default().GetAtlas(path);
    return atlas ? std::shared_ptr<const eng::SpriteAtlas>(atlas, [](const eng::SpriteAtlas*) {}) : nullptr;
}

std::shared_ptr<const eng::Sprite> ResLoader<eng::Sprite>::Load(std::string_view path) {
    const eng::Sprite* sprite = eng::SpriteCatalogue::Default().GetSprite(path);
    return sprite ? std::shared_ptr<const eng::Sprite>(sprite, [](const eng::Sprite*) {}) : nullptr;
}

std::string ResMgr::JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path += '/';
    path += name;
    return path;
}

// Only reports: after this message Load carries on with the ordinary loader.
void ResMgr::LogNoAssetPackages() {
    eng::Log::Error("这个接口没法加载 AB 包");
}
