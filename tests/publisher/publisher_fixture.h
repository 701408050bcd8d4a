#pragma once
// A headless engine with a fresh stand-in plugin installed for the test's length.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "publisher/plugin/stand_in_plugin.h"
#include "publisher/plugin/vorn_plugin.h"
#include "publisher/plugin/zep_sdk_behaviour.h"

class PublisherTest : public ::testing::Test {
protected:
    PublisherTest() : plugin(std::make_shared<StandInPlugin>()) { VornPlugin::Install(plugin); }
    ~PublisherTest() override { VornPlugin::Install(nullptr); }

    // Makes the wrapper's object and runs its first frame, after which main-thread calls go out at once.
    void StartWrapper() {
        ZepSDKBehaviour::Current();
        h.Step();
    }

    // Lets the plugin's worker deliver what it holds, then runs `frames` frames.
    void Settle(int frames = 1) {
        plugin->WaitIdle();
        h.Step(frames);
    }

    // The lines logged at or above `level` that contain `fragment`.
    int Count(std::string_view fragment, eng::LogLevel level = eng::LogLevel::Debug) {
        int n = 0;
        for (const eng::LogRecord& record : h.log().Records())
            if (record.level >= level && record.text.find(fragment) != std::string::npos) ++n;
        return n;
    }

    eng::testing::Harness h;
    std::shared_ptr<StandInPlugin> plugin;
};
