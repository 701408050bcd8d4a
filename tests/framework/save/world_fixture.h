#pragma once
// A world scene for save store and configuration tests: a headless engine with a clean preference store and
// a MainMgr of the given world, an empty save store before and after, and optionally a resources folder of
// the test's own files. The controller has not woken (its object is inactive): it names the world, and the
// save store and the configuration load only when the test first asks for them.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "economy/main_mgr.h"
#include "engine/platform/resources.h"
#include "engine/testing/harness.h"
#include "framework/config/res_mgr.h"
#include "framework/save/data_mgr.h"

namespace test_world {

// A scene controller of that world on an inactive object, so that it does not wake and load.
inline MainMgr* AddSleepingController(eng::testing::Harness& harness, int worldId) {
    eng::GameObject* object = harness.CreateObject("MainMgr");
    object->SetActive(false);
    MainMgr* main = object->AddComponent<MainMgr>();
    main->worldID = worldId;
    return main;
}

class WorldScene {
public:
    explicit WorldScene(int worldId) {
        DataMgr::ResetForTests();
        ResMgr::ClearCache();
        main = AddSleepingController(harness, worldId);
    }
    ~WorldScene() {
        DataMgr::ResetForTests();
        ResMgr::ClearCache();
    }
    WorldScene(const WorldScene&) = delete;
    WorldScene& operator=(const WorldScene&) = delete;

    eng::LogCapture& log() { return harness.log(); }

    eng::testing::Harness harness;
    MainMgr* main = nullptr;
};

// A resources root of the test's own files for its lifetime.
class ResourceFolder {
public:
    ResourceFolder() {
        std::random_device seed;
        root_ = std::filesystem::temp_directory_path() / ("dairy_res_" + std::to_string(seed()));
        std::filesystem::create_directories(root_);
        eng::Resources::SetRoot(root_);
    }
    ~ResourceFolder() {
        eng::Resources::ResetRoot();
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    // Writes `text` as the resource `path` (without extension) + ".json".
    void Write(std::string_view path, std::string_view text) const {
        const std::filesystem::path file = root_ / (std::string(path) + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void Remove(std::string_view path) const {
        std::filesystem::remove(root_ / (std::string(path) + ".json"));
    }

private:
    std::filesystem::path root_;
};

}  // namespace test_world
