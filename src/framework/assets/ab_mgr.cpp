/*
 * Resolves an asset by loading the main bundle, then the dependencies its manifest lists, then the
 * bundle itself, with abDic as the cache of loaded bundles. Every load goes through LoadBundle,
 * which logs and returns null on both of its paths, so callers must handle a null result.
 */
#include "framework/assets/ab_mgr.h"

#include <system_error>
#include <utility>

#include "engine/platform/log.h"
#include "engine/platform/resources.h"

// An unknown bundle gives an empty list, the same as one without dependencies.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundleName) const {
    auto found = dependencies.find(bundleName);
    return found == dependencies.end() ? std::vector<std::string>{} : found->second;
}

std::string ABMgr::PathUrl() {
    return (eng::Resources::Root() / "StreamingAssets").string() + "/";
}

std::shared_ptr<AssetBundle> ABMgr::LoadBundle(const std::string& name) {
    const std::filesystem::path file = PathUrl() + name;
    // The error_code overload reports a failed file query as "not there" instead of throwing.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        eng::Log::Error("ABMgr: no asset bundle at " + file.string());
        return nullptr;
    }
    // Bundles are a format this platform does not read; a file there is reported, not guessed at.
    eng::Log::Error("ABMgr: asset bundles are not supported on this platform (" + file.string() + ")");
    return nullptr;
}

void ABMgr::LoadMainAB() {
    // Only a success is remembered; after a failure, the next call tries and logs again.
    if (mainAB) return;
    mainAB = LoadBundle(MainName());
    if (!mainAB) return;
    manifest = std::make_shared<AssetBundleManifest>();
}

void ABMgr::LoadDependencies(const std::string& abName) {
    LoadMainAB();
    if (!manifest) return;
    for (const std::string& dependency : manifest->GetAllDependencies(abName)) {
        // Bundles already in the cache are skipped, so a dependency shared by two bundles is not
        // loaded twice.
        if (abDic.contains(dependency)) continue;
        if (auto bundle = LoadBundle(dependency)) abDic[dependency] = std::move(bundle);
    }
}

eng::Object* ABMgr::LoadRes(const std::string& abName, const std::string& resName) {
    LoadDependencies(abName);
    if (!abDic.contains(abName))
        if (auto bundle = LoadBundle(abName)) abDic[abName] = std::move(bundle);
    if (!abDic.contains(abName)) return nullptr;
    eng::Log::Error("ABMgr: bundle \"" + abName + "\" holds no asset \"" + resName + "\"");
    return nullptr;
}

void ABMgr::LoadResAsync(const std::string& abName, const std::string& resName,
                         std::function<void(eng::Object*)> callBack) {
    if (!StartCoroutine(LoadAsync(abName, resName, std::move(callBack))))
        eng::Log::Error("ABMgr.LoadResAsync: the load could not start");
}

// The arguments are taken by value because the coroutine outlives the call, and references to the
// caller's strings could dangle after the wait.
eng::Routine ABMgr::LoadAsync(std::string abName, std::string resName,
                              std::function<void(eng::Object*)> callBack) {
    // The bundles at once, the asset "in the background": one frame later.
    eng::Object* asset = LoadRes(abName, resName);
    co_await eng::NextFrame();
    if (callBack) callBack(asset);
}

void ABMgr::UnLoadAB(const std::string& abName) {
    abDic.erase(abName);
}

void ABMgr::ClearAB() {
    abDic.clear();
    mainAB.reset();
}
