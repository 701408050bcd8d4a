/*
 * Shows messages through ToastManager and checks the toast that MainMgr holds: its text, icon,
 * width, fades and drawn pixels. The parameterized tests run in both world scenes, each loaded
 * afresh by SetUp, and move time on by hand because the toast hides itself after its hold. A
 * message sent while another is showing is dropped and not queued, so a test that needs a second
 * message first waits the first one out. The last test does without a scene to cover a MainMgr
 * that has no toast.
 */
#include <gtest/gtest.h>

#include "economy/main_mgr.h"
#include "engine/frontend/software_renderer.h"
#include "engine/testing/harness.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/ui.h"
#include "scenes/scenes.h"
#include "screens/icons.h"
#include "screens/toast.h"
#include "screens/toast_manager.h"

namespace {

using eng::testing::Harness;

// The toast as the world scenes place it.
class ToastTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        scenes::RegisterAll();
        ASSERT_TRUE(eng::SceneManager::LoadScene(GetParam()));
        // One frame lets the loaded objects start before the manager is asked for.
        h.Step();
        MainMgr* main = MainMgr::Instance();
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(main->toast);
        toast = main->toast.get();
    }

    std::string Message() const { return toast->toastText->text(); }
    bool Showing() const { return toast->gameObject()->activeSelf(); }
    int IconsShown() const {
        int shown = 0;
        // activeSelf counts as 1 or 0 in the sum, so the result is the number of icons switched
        // on.
        for (const ResourcesIcon& icon : toast->tipIcons->resourcesIcons) shown += icon.iconObj->activeSelf();
        return shown;
    }

    Harness h;
    // Built from h, so it has to be declared after it.
    eng::testing::UIDriver ui{h};
    Toast* toast = nullptr;
};

TEST_P(ToastTest, OneMessageAtATimeShownForItsHoldAndTheFades) {
    EXPECT_FALSE(Showing());
    ToastManager::Show("Coming soon...", 1.0f, ResourcesType::None);
    ToastManager::Show("Not Enough Diamond to pay! :(", 1.0f, ResourcesType::None);
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Message(), "Coming soon...");
    // The last sibling is drawn over the others, so showing moves the toast there: among 5
    // children its index is 4.
    EXPECT_EQ(toast->transform()->GetSiblingIndex(),
              static_cast<int>(toast->transform()->parent()->childCount()) - 1);

    h.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(ui.AlphaOf(toast->toastText->gameObject()), 1.0f);
    ToastManager::Show("Later", 1.0f, ResourcesType::None);  // dropped while showing
    EXPECT_EQ(Message(), "Coming soon...");
    h.StepSeconds(1.0);
    EXPECT_TRUE(Showing());
    EXPECT_LT(ui.AlphaOf(toast->gameObject()), 1.0f);  // fading out by 1.25 s
    h.StepSeconds(0.2);
    EXPECT_FALSE(Showing());  // about 1.4 s in all

    ToastManager::Show("Later", 1.0f, ResourcesType::None);
    EXPECT_EQ(Message(), "Later");
}

TEST_P(ToastTest, TheIconOfTheTypeShowsAndNoneHidesThemAll) {
    ToastManager::Show("+5", 1.0f, ResourcesType::Diamond);
    EXPECT_EQ(IconsShown(), 1);
    EXPECT_TRUE(ui.IsActive(ui.Find("Canvas/Toast/Icon_Diamond")));
    // Without this wait the first toast would still be up and the next message would be dropped.
    h.StepSeconds(2.0);
    ToastManager::Show("Coming soon...", 1.0f, ResourcesType::None);
    EXPECT_EQ(IconsShown(), 0);
}

TEST_P(ToastTest, TheTextBoxIsAsWideAsTheMessageAtItsFontSize) {
    const eng::Text* text = toast->toastText.get();
    const int shortWidth = toast->CalculateLengthOfText("Coming soon...", text);
    // The expected width is the plain sum of the glyph advances at the text's own size and style.
    int advances = 0;
    for (char c : std::string("Coming soon..."))
        advances += text->font()->Advance(static_cast<char32_t>(c), text->fontSize(), text->fontStyle());
    EXPECT_EQ(shortWidth, advances);
    EXPECT_GT(toast->CalculateLengthOfText("Not Enough Diamond to pay! :(", text), shortWidth);

    ToastManager::Show("Coming soon...", 1.0f, ResourcesType::None);
    EXPECT_FLOAT_EQ(text->rectTransform()->sizeDelta().x, static_cast<float>(shortWidth));
}

TEST_P(ToastTest, TheMessageIsDrawnOverTheScene) {
    ToastManager::Show("Coming soon...", 1.0f, ResourcesType::None);
    h.StepSeconds(0.5);
    eng::frontend::SoftwareRenderer renderer(1);
    eng::frontend::Framebuffer picture;
    renderer.Render(picture);
    const eng::Vector2 centre = ui.ScreenCenter(toast->toastText->gameObject());
    // Samples a box of 200 x 30 points around the text's centre, 6000 in all, and counts the
    // nearly white ones. Asking for just over 100 of them leaves room for differences in how the
    // glyphs are drawn.
    int ink = 0;
    for (float dx = -100.0f; dx < 100.0f; dx += 1.0f)
        for (float dy = -15.0f; dy < 15.0f; dy += 1.0f) {
            const eng::frontend::Rgba8 p = picture.AtScreen({centre.x + dx, centre.y + dy});
            ink += p.r > 200 && p.g > 200 && p.b > 200;
        }
    EXPECT_GT(ink, 100);
}

INSTANTIATE_TEST_SUITE_P(BothWorlds, ToastTest,
                         ::testing::Values(scenes::kPlayScene01, scenes::kPlayScene101));

TEST(ToastManagerTest, ASceneWithoutAToastDropsTheMessage) {
    Harness h;
    h.Add<MainMgr>("MainMgr");
    ToastManager::Show("Coming soon...", 1.0f, ResourcesType::None);
    EXPECT_TRUE(h.log().Contains("message dropped: Coming soon..."));
}

}  // namespace
