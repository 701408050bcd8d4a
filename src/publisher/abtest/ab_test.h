#pragma once
// The remote A/B switches: keeps the latest set, saves it in the preference store and applies it to the
// configuration and the services of a loaded world.
//
// Saved (shared by both worlds): "st_abtest_data" the last content as JSON, "st_abtest" 1 once content came
// (0 after the developer panel turned the switches off).
//
// Every switch is applied to the values the configuration was loaded with, never on top of an earlier
// application, so applying stored content at load and fresh content later cannot compound a multiplier.
// A value outside what the game can use is logged and skipped.

#include <optional>
#include <string>

#include "framework/singletons.h"
#include "publisher/abtest/vorn_hw_abtest_config_content.h"

class ABTest : public SingletonAutoMono<ABTest> {
public:
    static inline const std::string ABTEST = "st_abtest";
    static inline const std::string ABTEST_DATA = "st_abtest_data";

    VornHwAbtestConfigContent configContent;

    // Event 13 with ret 1. None: error "configContent 内容为空!!". Otherwise keeps and saves it, sets the
    // flag, applies it (when a world is loaded) and logs "Vorn::AbTest 设置成功！！".
    static void InitContent(const std::optional<VornHwAbtestConfigContent>& content);
    // From the world's data load: reads the saved content and applies it while the flag is 1.
    static void Init();
    static bool IsAbTest();
    // Flag 0: the next world load applies nothing; the saved content stays.
    static void ClearAbTest();
    // Applies configContent; nothing unless IsAbTest() and the scene has a MainMgr.
    static void UpdateABTestValue();

    void Awake() override;
};
