#pragma once
// A headless engine with one screen-space canvas (750 x 1334 reference, the default screen) and an event
// system.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/device.h"
#include "engine/testing/harness.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/ui.h"

namespace eng {

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        canvasObject = ui::CreateCanvas("Canvas");
        canvas = AsRect(canvasObject->transform());
        ui::EnsureEventSystem();
        h.Step();
    }

    // A rectangle under the parent with point anchors at the parent's centre.
    RectTransform* Box(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
        GameObject* go = ui::CreateObject(name, parent ? parent : canvas);
        auto* rt = AsRect(go->transform());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }

    // A button with an image, counting its clicks into `clicks`.
    Button* MakeButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                       int* clicks) {
        RectTransform* rt = Box(name, parent, position, size);
        rt->gameObject()->AddComponent<Image>();
        auto* button = rt->gameObject()->AddComponent<Button>();
        if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    static Vector2 Center(const RectTransform* rt) {
        auto c = rt->GetWorldCorners();
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }

    testing::Harness h;
    testing::UIDriver ui{h};
    GameObject* canvasObject = nullptr;
    RectTransform* canvas = nullptr;
};

}  // namespace eng
