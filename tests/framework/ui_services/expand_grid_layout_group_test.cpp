#include "framework/ui_services/expand_grid_layout_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/harness.h"
#include "engine/ui/ui.h"

namespace {

using eng::Vector2;
using GameCore::ExpandGridLayoutGroup;

class ExpandGridTest : public ::testing::Test {
protected:
    // A 440 x 300 element with `count` children, four 100 x 100 cells to a row, 10 apart, centred.
    void Build(int count, ExpandGridLayoutGroup::Corner corner = ExpandGridLayoutGroup::Corner::UpperLeft,
               eng::TextAnchor alignment = eng::TextAnchor::UpperCenter) {
        eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas");
        eng::GameObject* panel = eng::ui::CreateObject("Rewards", canvas->transform());
        rect = eng::AsRect(panel->transform());
        rect->SetSizeDelta({440.0f, 300.0f});
        grid = panel->AddComponent<ExpandGridLayoutGroup>();
        grid->SetConstraint(ExpandGridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(4);
        grid->SetSpacing({10.0f, 10.0f});
        grid->SetChildAlignment(alignment);
        grid->SetStartCorner(corner);
        for (int i = 0; i < count; ++i)
            children.push_back(eng::AsRect(eng::ui::CreateObject("cell", panel->transform())->transform()));
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
    // A child's left edge from the element's left edge, and its top edge down from the element's top.
    float Left(int i) const { return children[i]->anchoredPosition().x - children[i]->sizeDelta().x * 0.5f; }
    float Top(int i) const {
        return -(children[i]->anchoredPosition().y + children[i]->sizeDelta().y * 0.5f);
    }

    eng::testing::Harness h;
    eng::RectTransform* rect = nullptr;
    ExpandGridLayoutGroup* grid = nullptr;
    std::vector<eng::RectTransform*> children;
};

TEST_F(ExpandGridTest, ShortLastRowIsCentredOnItsOwn) {
    Build(6);
    // Full row: 4 x 100 + 3 x 10 = 430 wide, 5 from each side; the two-cell row is 210 wide.
    const float expected[] = {5, 115, 225, 335, 115, 225};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(Left(i), expected[i]) << "child " << i;
    EXPECT_FLOAT_EQ(Top(0), 0.0f);
    EXPECT_FLOAT_EQ(Top(4), 110.0f);
    EXPECT_EQ(children[0]->sizeDelta(), Vector2(100.0f, 100.0f));
    EXPECT_EQ(children[0]->anchorMin(), Vector2(0.0f, 1.0f));

    EXPECT_FLOAT_EQ(grid->preferredWidth(), 430.0f);
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 210.0f);
}

TEST_F(ExpandGridTest, FullRowsKeepTheBlockOffset) {
    Build(8);
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(Left(i), 5.0f + 110.0f * static_cast<float>(i % 4)) << i;
}

TEST_F(ExpandGridTest, RightHandCornerMirrorsOverTheFullRowUnlessThatLeavesTheBlock) {
    using C = ExpandGridLayoutGroup::Corner;
    using A = eng::TextAnchor;
    const struct {
        const char* name;
        C corner;
        A alignment;
        float expected[6];
    } cases[] = {
        // Left-aligned: the short row fills the columns under the right end of the block.
        {"upper right, left-aligned", C::UpperRight, A::UpperLeft, {330, 220, 110, 0, 330, 220}},
        {"lower right, left-aligned", C::LowerRight, A::UpperLeft, {330, 220, 110, 0, 330, 220}},
        // Centred or right-aligned: the full-row rule would put cells past the block, so the row mirrors
        // within its own width.
        {"upper right, centred", C::UpperRight, A::UpperCenter, {335, 225, 115, 5, 225, 115}},
        {"upper right, right-aligned", C::UpperRight, A::UpperRight, {340, 230, 120, 10, 340, 230}},
        // Left-hand corners never mirror.
        {"upper left, right-aligned", C::UpperLeft, A::UpperRight, {10, 120, 230, 340, 230, 340}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        children.clear();
        Build(6, c.corner, c.alignment);
        for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(Left(i), c.expected[i]) << "child " << i;
    }
}

TEST_F(ExpandGridTest, ColumnFirstGridHasNoShortRow) {
    Build(5);
    grid->SetStartAxis(ExpandGridLayoutGroup::Axis::Vertical);
    grid->SetConstraint(ExpandGridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(2);
    eng::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // Three columns of two (the last holds one), all from the 320-wide block's offset of 60.
    const float expected[] = {60, 60, 170, 170, 280};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(Left(i), expected[i]) << "child " << i;
}

TEST_F(ExpandGridTest, ConstraintCountIsAtLeastOne) {
    Build(0);
    for (auto [given, stored] : {std::pair{0, 1}, {-3, 1}, {3, 3}}) {
        grid->SetConstraintCount(given);
        EXPECT_EQ(grid->constraintCount(), stored);
    }
}

}  // namespace
