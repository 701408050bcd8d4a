// The lists of the Head Factory's screens scroll as desktop players expect: a drag on the shop's list (on a
// tile or on a gap) moves it, the wheel over it scrolls it a row a notch and leaves the camera alone, and the
// wheel over the factory zooms the camera.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/camera/camera_mgr.h"
#include "head_factory/head_factory_kit.h"
#include "screens/shop_plane.h"

namespace {

using hfkit::HeadFactoryKit;

class ListScrolling : public ::testing::Test {
protected:
    void SetUp() override {
        kit.Build();
        shop = eng::FindObjectOfType<ShopPlane>();
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(ui.Tap(shop->ShowShopPanelBtn->gameObject()));
        kit.RunSeconds(1.0);
        ASSERT_TRUE(shop->ShopPanel->activeInHierarchy());
    }

    float ContentY() const { return shop->Content->anchoredPosition().y; }
    eng::Vector2 ListMiddle() const { return ui.ScreenCenter(shop->ProductPanel->gameObject()); }

    HeadFactoryKit kit;
    eng::testing::UIDriver ui{kit.harness()};
    ShopPlane* shop = nullptr;
};

TEST_F(ListScrolling, ADragOnTheShopsListMovesIt) {
    const float before = ContentY();
    ui.Drag(ListMiddle(), ListMiddle() + eng::Vector2(0.0f, 200.0f));  // finger up: the list follows
    kit.RunSeconds(0.5);
    EXPECT_GT(ContentY(), before + 100.0f);
}

TEST_F(ListScrolling, TheWheelOverAListScrollsItAndTheCameraStays) {
    eng::Camera* camera = CameraMgr::Instance()->MainCamera();
    const float size = camera->orthographicSize();
    const float before = ContentY();
    ui.UseMouse(true);
    ui.Scroll(ListMiddle(), {0.0f, -2.0f});  // two notches towards the user: further down the list
    kit.RunSeconds(0.2);
    EXPECT_GT(ContentY(), before + 60.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), size);
}

TEST(WheelOverTheFactory, ZoomsTheCamera) {
    HeadFactoryKit kit;
    kit.Build();
    eng::testing::UIDriver ui(kit.harness());
    eng::Camera* camera = CameraMgr::Instance()->MainCamera();
    const float size = camera->orthographicSize();
    // The middle of the screen shows the factory, no interface.
    const eng::Vector2 middle(375.0f, 760.0f);
    ASSERT_EQ(ui.TopmostAt(middle), nullptr);
    ui.UseMouse(true);
    ui.Scroll(middle, {0.0f, 2.0f});
    kit.RunSeconds(0.5);
    EXPECT_GT(std::fabs(camera->orthographicSize() - size), 0.1f);
}

}  // namespace
