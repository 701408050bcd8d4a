#pragma once
// The small resource facade of the game: text assets (configuration tables) and sprites and atlases of the
// catalogue, by resource path, with a cache by resource name for the screens' atlases.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace eng {
class Sprite;
class SpriteAtlas;
}  // namespace eng

// A text resource as loaded.
struct TextAsset {
    std::string name;
    std::string text;
};

class ResFolder {
public:
    static inline const std::string UI = "UI";
    static inline const std::string SpriteAtlas = "SpriteAtlas";
};

// Loads one kind of resource; specialised for TextAsset, eng::SpriteAtlas and eng::Sprite.
template <typename T>
struct ResLoader;

template <>
struct ResLoader<TextAsset> {
    // Null for a missing file, without a message: callers decide whether missing matters.
    static std::shared_ptr<const TextAsset> Load(std::string_view path);
};
template <>
struct ResLoader<eng::SpriteAtlas> {
    static std::shared_ptr<const eng::SpriteAtlas> Load(std::string_view path);
};
template <>
struct ResLoader<eng::Sprite> {
    static std::shared_ptr<const eng::Sprite> Load(std::string_view path);
};

class ResMgr {
public:
    // The asset-package path is switched off.
    static inline bool LoadByAB = false;

    // The resource of type T at `path`, or null.
    template <typename T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        if (LoadByAB) LogNoAssetPackages();
        return ResLoader<T>::Load(path);
    }

    // The resource at pathOrAB + "/" + resName (`isAB` is never set: there are no asset packages).
    template <typename T>
    static std::shared_ptr<const T> Load(std::string_view pathOrAB, std::string_view resName, bool isAB) {
        (void)isAB;
        return Load<T>(JoinPath(pathOrAB, resName));
    }

    // As Load, cached by resName alone for the rest of the run (a miss is cached too); null when the cached
    // resource is of another type.
    template <typename T>
    static std::shared_ptr<const T> LoadCache(std::string_view pathOrAB, std::string_view resName,
                                              bool isAB) {
        auto it = m_dicBufferScriptableObject.find(resName);
        if (it == m_dicBufferScriptableObject.end()) {
            std::shared_ptr<const T> loaded = Load<T>(pathOrAB, resName, isAB);
            it = m_dicBufferScriptableObject.emplace(std::string(resName), Cached{typeid(T), loaded}).first;
        }
        if (it->second.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<const T>(it->second.resource);
    }

    // Empties the cache (tests).
    static void ClearCache() { m_dicBufferScriptableObject.clear(); }

private:
    struct Cached {
        std::type_index type;
        std::shared_ptr<const void> resource;
    };
    static std::string JoinPath(std::string_view folder, std::string_view name);
    static void LogNoAssetPackages();

    static inline std::map<std::string, Cached, std::less<>> m_dicBufferScriptableObject;
};
