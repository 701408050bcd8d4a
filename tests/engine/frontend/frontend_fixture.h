#pragma once
// A headless engine with a small screen (200 x 150), one screen-space canvas at scale 1 and an event system,
// and the software renderer to draw it.

#include <gtest/gtest.h>

#include <string>

#include "engine/frontend/framebuffer.h"
#include "engine/frontend/software_renderer.h"
#include "engine/platform/device.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"

namespace eng::frontend {

class FrontendTest : public ::testing::Test {
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 150;

    void SetUp() override {
        Device::SetScreenSize(kWidth, kHeight);
        canvasObject = ui::CreateCanvas("Canvas", {static_cast<float>(kWidth), static_cast<float>(kHeight)});
        canvas = AsRect(canvasObject->transform());
        ui::EnsureEventSystem();
        h.Step();
    }

    // A rectangle under the parent, placed by its centre's offset from the parent's centre.
    RectTransform* Box(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
        GameObject* go = ui::CreateObject(name, parent ? parent : canvas);
        auto* rt = AsRect(go->transform());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    Image* AddImage(const std::string& name, Transform* parent, Vector2 position, Vector2 size, Color color,
                    const Sprite* sprite = nullptr) {
        auto* image = Box(name, parent, position, size)->gameObject()->AddComponent<Image>();
        image->SetColor(color);
        image->SetSprite(sprite);
        return image;
    }

    // Steps a frame (layout) and draws it.
    const Framebuffer& Draw() {
        h.Step();
        renderer.Render(picture);
        return picture;
    }
    // The pixel at a screen point measured from the screen's centre (the canvas's origin).
    Rgba8 At(float x, float y) const { return picture.AtScreen({kWidth * 0.5f + x, kHeight * 0.5f + y}); }
    // Pixels of exactly that colour inside the screen rectangle [x0, x1) x [y0, y1) (centre-relative).
    int Count(Rgba8 color, float x0, float y0, float x1, float y1) const {
        int n = 0;
        for (float y = y0 + 0.5f; y < y1; y += 1.0f)
            for (float x = x0 + 0.5f; x < x1; x += 1.0f) n += At(x, y) == color ? 1 : 0;
        return n;
    }

    testing::Harness h;
    GameObject* canvasObject = nullptr;
    RectTransform* canvas = nullptr;
    SoftwareRenderer renderer;
    Framebuffer picture;
};

inline constexpr Rgba8 kRed{255, 0, 0, 255};
inline constexpr Rgba8 kGreen{0, 255, 0, 255};
inline constexpr Rgba8 kBlue{0, 0, 255, 255};

}  // namespace eng::frontend
