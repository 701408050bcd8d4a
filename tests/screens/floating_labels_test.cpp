/*
 * Checks two short-lived floating labels by stepping time and comparing height and alpha at chosen
 * moments. The X2 mark comes from an object pool, which SetUp must fill with a prefab before the
 * first Take; after its animation it goes back and may be handed out again with its old state. The
 * MbuttonUp label is built by hand with one image and one text, and Init then sets its number and
 * starts its rise.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "framework/game_constants.h"
#include "framework/game_object_pool.h"
#include "scenes/screen_widgets.h"
#include "screens/mbutton_up.h"
#include "screens/x2_head_ani.h"
#include "screens_fixture.h"

namespace {

using screens_test::ScreenTest;

class X2MarkTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        scenes::RegisterScreenTemplates();
        auto* pool = GameObjectPoolMgr::instance()->CreateObjectPool<GameObjectPool>(G::Res_Fx_X2Ani);
        // Find can return the template only after the registration above, and Take depends on the
        // pool having this prefab.
        pool->SetPrefab(eng::Templates::Find(X2HeadAni::kTemplate));
    }
    // As the scene controller takes it: for 2 s from its pool.
    X2HeadAni* Take() {
        // The last argument is the lifetime: the pool takes the mark back after 2 s, whatever its
        // animation is doing.
        eng::GameObject* go = GameObjectPoolMgr::instance()->GetGameObject(G::Res_Fx_X2Ani, {}, {}, 2.0f);
        return go ? go->GetComponent<X2HeadAni>() : nullptr;
    }
    static float Height(eng::Graphic* g) { return g->transform()->localPosition().y; }
};

TEST_F(X2MarkTest, ThePictureRisesOpaqueThenFadesAndTheMarkReturnsToItsPool) {
    X2HeadAni* mark = Take();
    ASSERT_NE(mark, nullptr);
    eng::Image* img = mark->img.get();
    mark->Anishowimg();
    EXPECT_FALSE(mark->text->gameObject()->activeSelf());
    EXPECT_TRUE(img->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Height(img), 0.0f);

    h.StepSeconds(0.5 + 0.1);  // the first rise and part of the pause
    EXPECT_FLOAT_EQ(Height(img), 0.5f);
    EXPECT_FLOAT_EQ(img->color().a, 1.0f);
    // At 1.2 s the picture has risen from 0.5 to 1.2 and faded out, yet the object stays active
    // because its lifetime is not over.
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Height(img), 1.2f);
    EXPECT_FLOAT_EQ(img->color().a, 0.0f);
    EXPECT_TRUE(mark->gameObject()->activeSelf());
    // The steps add up to 0.6 + 0.6 + 0.9 = 2.1 s, just past the lifetime.
    h.StepSeconds(0.9);  // 2 s after it was taken
    EXPECT_FALSE(mark->gameObject()->activeSelf());

    // Taken again: from height 0, turning opaque at once.
    X2HeadAni* again = Take();
    // The pool hands out the same object, left at height 1.2 and alpha 0, so the animation has to
    // reset both itself.
    ASSERT_EQ(again, mark);
    again->Anishowimg();
    EXPECT_FLOAT_EQ(Height(img), 0.0f);
    h.StepSeconds(0.12);
    EXPECT_FLOAT_EQ(img->color().a, 1.0f);
    EXPECT_GT(Height(img), 0.0f);
}

TEST_F(X2MarkTest, TheTextFormShowsTheFactor) {
    X2HeadAni* mark = Take();
    mark->Anishowtext(3.0f);
    EXPECT_EQ(mark->text->text(), "x3");
    EXPECT_FALSE(mark->img->gameObject()->activeSelf());
    EXPECT_TRUE(mark->text->gameObject()->activeInHierarchy());
    // The text follows the same path as the picture: at 0.6 s it rests at 0.5.
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Height(mark->text.get()), 0.5f);
}

class LabelTest : public ScreenTest {
protected:
    // Targety is the height where the rise ends. Each list gets one entry, so that a test can
    // compare the alpha of images and texts.
    MbuttonUp* Make(float targetY) {
        MbuttonUp* label = nullptr;
        h.Build([&] {
            eng::GameObject* go = Widget("MbuttonUp", {}, {200.0f, 60.0f});
            label = go->AddComponent<MbuttonUp>();
            label->Targety = targetY;
            label->images.push_back(
                Widget("Icon", {-60.0f, 0.0f}, {40.0f, 40.0f}, go->transform())->AddComponent<eng::Image>());
            label->texts.push_back(
                Widget("Number", {20.0f, 0.0f}, {120.0f, 50.0f}, go->transform())->AddComponent<eng::Text>());
        });
        h.Step();
        return label;
    }
    static float Y(MbuttonUp* label) { return eng::AsRect(label->transform())->anchoredPosition().y; }
};

TEST_F(LabelTest, RisesIntoPlaceFadingInThenFadesOut) {
    MbuttonUp* label = Make(40.0f);
    label->Init(25.0f, 0.0f);
    EXPECT_EQ(label->texts[0]->text(), "+25");
    EXPECT_FLOAT_EQ(Y(label), -30.0f);
    EXPECT_FLOAT_EQ(label->images[0]->color().a, 0.0f);
    EXPECT_FLOAT_EQ(label->texts[0]->color().a, 0.0f);

    h.StepSeconds(0.5);
    const float alpha = label->texts[0]->color().a;
    // Alpha is the share of the way covered, from -30 to 40, which is 70 units: at a height of 5
    // it would be 35 / 70 = 0.5.
    EXPECT_NEAR(alpha, (Y(label) + 30.0f) / 70.0f, 1e-5f);
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    h.StepSeconds(0.52);
    EXPECT_FLOAT_EQ(Y(label), 40.0f);
    EXPECT_FLOAT_EQ(label->texts[0]->color().a, 1.0f);
    // At 1.77 s the label is fading out, and by 2.07 s it has to be invisible.
    h.StepSeconds(0.75);  // the fade out has begun, the others follow the first image
    EXPECT_LT(label->images[0]->color().a, 1.0f);
    EXPECT_FLOAT_EQ(label->texts[0]->color().a, label->images[0]->color().a);
    h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(label->images[0]->color().a, 0.0f);
    EXPECT_FLOAT_EQ(label->texts[0]->color().a, 0.0f);
}

TEST_F(LabelTest, AnEndHeightEqualToTheStartShowsTheLabelWithoutDividingByZero) {
    // With the end at -30 the way is 0 long, so the share covered would be 0 / 0, which is NaN.
    // The label has to appear fully opaque instead.
    MbuttonUp* label = Make(-30.0f);
    label->Init(7.0f, 0.0f);
    h.StepSeconds(0.5);
    EXPECT_FALSE(std::isnan(label->texts[0]->color().a));
    EXPECT_FLOAT_EQ(label->texts[0]->color().a, 1.0f);
}

}  // namespace
