#pragma once
// Assets from asset bundles in the streaming-assets folder. This platform ships no bundles: the folder is
// <resources root>/StreamingAssets and is absent, so every load logs what it looked for and gives nothing.
// Nothing in the game calls it.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/singletons.h"

namespace eng {
class Object;
}

// A bundle file the loader opened.
struct AssetBundle {
    std::string name;
    std::filesystem::path file;
};

// Which bundles each bundle needs.
struct AssetBundleManifest {
    std::map<std::string, std::vector<std::string>> dependencies;
    std::vector<std::string> GetAllDependencies(const std::string& bundleName) const;
};

class ABMgr : public SingletonAutoMono<ABMgr> {
public:
    std::shared_ptr<AssetBundle> mainAB;
    std::shared_ptr<AssetBundleManifest> manifest;
    std::map<std::string, std::shared_ptr<AssetBundle>> abDic;

    // The streaming-assets folder followed by "/".
    static std::string PathUrl();
    static std::string MainName() { return "Android"; }

    void LoadMainAB();
    void LoadDependencies(const std::string& abName);
    // The asset (a fresh copy when it is an object template); null when it cannot be found.
    eng::Object* LoadRes(const std::string& abName, const std::string& resName);
    // Loads the bundles at once and hands the asset (or null) to callBack in the next frame.
    void LoadResAsync(const std::string& abName, const std::string& resName,
                      std::function<void(eng::Object*)> callBack);
    // Forgets the bundle; assets already taken from it stay.
    void UnLoadAB(const std::string& abName);
    // Forgets every bundle and the main one; the manifest stays.
    void ClearAB();

private:
    static std::shared_ptr<AssetBundle> LoadBundle(const std::string& name);
    eng::Routine LoadAsync(std::string abName, std::string resName,
                           std::function<void(eng::Object*)> callBack);
};
