/*
 * Sets up each test with an event system and one canvas, built in SetUp before the test's own
 * objects. Widget places a rectangle on that canvas, or under another parent when one is given,
 * and World adds the manager that carries the world's number.
 */
#pragma once
// A headless screen at the game's size: one interface canvas, an event system and the interface driver.

#include <gtest/gtest.h>

#include <string>

#include "economy/main_mgr.h"
#include "engine/testing/harness.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/ui.h"

namespace screens_test {

class ScreenTest : public ::testing::Test {
protected:
    explicit ScreenTest(double frameTime = eng::Engine::kHeadlessFrameTime) : h(frameTime), ui(h) {}

    void SetUp() override {
        h.Build([&] {
            eng::ui::EnsureEventSystem();
            canvas = eng::ui::CreateCanvas("Canvas")->transform();
        });
    }

    eng::GameObject* Widget(const std::string& name, eng::Vector2 position, eng::Vector2 size,
                            eng::Transform* parent = nullptr) {
        eng::GameObject* go = eng::ui::CreateObject(name, parent ? parent : canvas);
        auto* rect = eng::AsRect(go->transform());
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return go;
    }
    // Sets the number as soon as the manager is added, so that objects built after it can read it.
    MainMgr* World(int worldID) {
        auto* main = h.Add<MainMgr>("MainMgr");
        main->worldID = worldID;
        return main;
    }

    // Stays declared before ui, which is constructed from it.
    eng::testing::Harness h;
    eng::testing::UIDriver ui;
    eng::Transform* canvas = nullptr;
};

}  // namespace screens_test
