#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace eng {
namespace {

using RectLayout = UITest;

void ExpectCorners(const RectTransform* rt, float xMin, float yMin, float xMax, float yMax) {
    auto c = rt->GetWorldCorners();
    EXPECT_NEAR(c[0].x, xMin, 1e-3f) << rt->name();
    EXPECT_NEAR(c[0].y, yMin, 1e-3f) << rt->name();
    EXPECT_NEAR(c[2].x, xMax, 1e-3f) << rt->name();
    EXPECT_NEAR(c[2].y, yMax, 1e-3f) << rt->name();
}

TEST_F(RectLayout, NestedAnchorsFollowTheScreenAtTwoSizes) {
    // A top bar stretched across the screen with a 20 px margin, a button in its bottom-right corner and a
    // stretched inset inside the button.
    RectTransform* bar = Box("Bar", canvas, {0, -20}, {-40, 200});
    bar->SetAnchorMin({0, 1});
    bar->SetAnchorMax({1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetAnchoredPosition({0, -20});
    RectTransform* button = Box("Button", bar, {-10, 10}, {100, 50});
    button->SetAnchorMin({1, 0});
    button->SetAnchorMax({1, 0});
    button->SetPivot({1, 0});
    button->SetAnchoredPosition({-10, 10});
    RectTransform* inset = Box("Inset", button, {0, 0}, {0, 0});
    inset->SetAnchorMin({0, 0});
    inset->SetAnchorMax({1, 1});
    inset->SetOffsetMin({5, 5});
    inset->SetOffsetMax({-5, -5});

    h.Step();
    ExpectCorners(bar, 20, 1114, 730, 1314);
    ExpectCorners(button, 620, 1124, 720, 1174);
    ExpectCorners(inset, 625, 1129, 715, 1169);
    EXPECT_EQ(inset->rect().size(), Vector2(90, 40));

    // Twice as wide: the canvas keeps its 750 reference width (scale 2) and is 1000 units tall.
    Device::SetScreenSize(1500, 2000);
    h.Step();
    EXPECT_NEAR(canvas->rect().height, 1000.0f, 1e-3f);
    ExpectCorners(bar, 40, 1560, 1460, 1960);
    ExpectCorners(button, 1240, 1580, 1440, 1680);
    ExpectCorners(inset, 1250, 1590, 1430, 1670);
    // Children keep what their parent's change did not touch.
    EXPECT_EQ(button->anchoredPosition(), Vector2(-10, 10));
    EXPECT_EQ(inset->offsetMin(), Vector2(5, 5));
}

TEST_F(RectLayout, AnchoredPositionReadsBackMovesAndSizeHelpers) {
    RectTransform* panel = Box("Panel", canvas, {0, 0}, {400, 300});
    RectTransform* item = Box("Item", panel, {10, 20}, {50, 50});
    panel->SetPivot({0, 0});  // the panel moves; the item keeps its anchored position within it
    EXPECT_EQ(item->anchoredPosition(), Vector2(10, 20));
    // A world move (as a tween of the position does) reads back as an anchored position.
    Vector3 world = item->position();
    item->SetPosition(world + Vector3(5, -5, 0));
    EXPECT_EQ(item->anchoredPosition(), Vector2(15, 15));
    item->SetAnchoredPosition3D({1, 2, 3});
    EXPECT_FLOAT_EQ(item->localPosition().z, 3.0f);

    RectTransform* stretched = Box("Stretched", panel, {0, 0}, {0, 0});
    stretched->SetAnchorMin({0, 0});
    stretched->SetAnchorMax({1, 1});
    stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(stretched->rect().width, 100.0f);
    EXPECT_FLOAT_EQ(stretched->sizeDelta().x, -300.0f);
    stretched->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 40);
    EXPECT_EQ(stretched->anchorMin().y, 1.0f);
    EXPECT_FLOAT_EQ(stretched->rect().height, 40.0f);
    auto c = stretched->GetLocalCorners();
    // Local corners are around the pivot.
    EXPECT_FLOAT_EQ(c[2].y - c[0].y, 40.0f);
    // NaN never reaches the geometry.
    stretched->SetSizeDelta({NAN, 1});
    EXPECT_FLOAT_EQ(stretched->rect().height, 40.0f);
}

// Three rows of 50 px in a 300 x 400 column with padding (left 10, right 20, top 30, bottom 40) and
// spacing 5.
class ColumnLayout : public RectLayout {
protected:
    void SetUp() override {
        RectLayout::SetUp();
        column = Box("Column", canvas, {0, 0}, {300, 400});
        group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->SetPadding(RectOffset(10, 20, 30, 40));
        group->SetSpacing(5);
        group->SetChildControlWidth(false);
        group->SetChildForceExpandWidth(false);
        group->SetChildForceExpandHeight(false);
        for (int i = 0; i < 3; ++i) {
            RectTransform* row = Box("Row" + std::to_string(i), column, {0, 0}, {100, 10});
            row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(50);
            rows.push_back(row);
        }
    }

    // Top and left of a row relative to the column's top-left corner.
    Vector2 TopLeft(const RectTransform* row) const {
        Rect r = row->rect();
        Vector3 local = column->InverseTransformPoint(row->TransformPoint({r.xMin(), r.yMax(), 0}));
        Rect c = column->rect();
        return {local.x - c.xMin(), c.yMax() - local.y};
    }

    RectTransform* column = nullptr;
    VerticalLayoutGroup* group = nullptr;
    std::vector<RectTransform*> rows;
};

TEST_F(ColumnLayout, PaddingSpacingAndAlignmentPlaceTheRows) {
    struct Case {
        TextAnchor alignment;
        float left;      // of every row
        float firstTop;  // of row 0
    };
    // Rows take 3 x 50 + 2 x 5 = 160 of the 330 inner height; the 100 px wide rows sit in a 270 px inner
    // width.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 10, 30},
        {TextAnchor::UpperCenter, 95, 30},
        {TextAnchor::MiddleCenter, 95, 115},
        {TextAnchor::LowerRight, 180, 200},
    };
    for (const Case& c : cases) {
        group->SetChildAlignment(c.alignment);
        h.Step();
        for (int i = 0; i < 3; ++i) {
            Vector2 tl = TopLeft(rows[static_cast<std::size_t>(i)]);
            EXPECT_NEAR(tl.x, c.left, 1e-3f) << EnumName(c.alignment) << " row " << i;
            EXPECT_NEAR(tl.y, c.firstTop + 55.0f * i, 1e-3f) << EnumName(c.alignment) << " row " << i;
            EXPECT_NEAR(rows[static_cast<std::size_t>(i)]->rect().height, 50.0f, 1e-3f);
        }
    }
    EXPECT_FLOAT_EQ(group->preferredHeight(), 230.0f);
}

// The frame's poll of the tree is skipped while its structure stays as it was: every kind of change must
// still reach the layout after idle frames.
TEST_F(ColumnLayout, ChildrenReorderedIgnoredOrMovedAwayAfterIdleFramesAreLaidOut) {
    h.Step(5);
    rows[2]->SetSiblingIndex(0);
    h.Step();
    EXPECT_NEAR(TopLeft(rows[2]).y, 30.0f, 1e-3f);
    EXPECT_NEAR(TopLeft(rows[1]).y, 30.0f + 2 * 55.0f, 1e-3f);
    h.Step(5);
    rows[2]->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    h.Step();
    EXPECT_NEAR(TopLeft(rows[0]).y, 30.0f, 1e-3f);
    h.Step(5);
    rows[0]->SetParent(canvas);
    h.Step();
    EXPECT_NEAR(TopLeft(rows[1]).y, 30.0f, 1e-3f);
    h.Step(5);
    rows[0]->SetParent(column);  // back, last
    h.Step();
    EXPECT_NEAR(TopLeft(rows[1]).y, 30.0f, 1e-3f);
    EXPECT_NEAR(TopLeft(rows[0]).y, 30.0f + 55.0f, 1e-3f);
}

TEST_F(ColumnLayout, ChangesAreLaidOutAtTheEndOfTheFrameOrWhenForced) {
    h.Step();
    rows[1]->gameObject()->SetActive(false);
    rows[0]->GetComponent<LayoutElement>()->SetPreferredHeight(80);
    EXPECT_NEAR(TopLeft(rows[2]).y, 140.0f, 1e-3f);  // not yet
    h.Step();
    EXPECT_NEAR(rows[0]->rect().height, 80.0f, 1e-3f);
    EXPECT_NEAR(TopLeft(rows[2]).y, 30.0f + 80.0f + 5.0f, 1e-3f);

    // A new row joins at the end; a forced rebuild places it at once.
    RectTransform* extra = Box("Extra", column, {0, 0}, {100, 20});
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_NEAR(TopLeft(extra).y, 30.0f + 80.0f + 5.0f + 50.0f + 5.0f, 1e-3f);
    // Force-expand shares the rest of the height among the rows.
    group->SetChildForceExpandHeight(true);
    h.Step();
    EXPECT_NEAR(TopLeft(extra).y + extra->rect().height, 400.0f - 40.0f, 1e-3f);
}

TEST_F(RectLayout, GridPlacesCellsByCornerAxisAndAlignment) {
    RectTransform* area = Box("Grid", canvas, {0, 0}, {400, 400});
    auto* grid = area->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetPadding(RectOffset(5, 5, 5, 5));
    grid->SetCellSize({100, 80});
    grid->SetSpacing({10, 10});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Box("Cell" + std::to_string(i), area, {0, 0}, {1, 1}));

    auto topLeft = [&](const RectTransform* cell) {
        Rect r = cell->rect();
        Vector3 local = area->InverseTransformPoint(cell->TransformPoint({r.xMin(), r.yMax(), 0}));
        return Vector2(local.x + 200.0f, 200.0f - local.y);
    };
    struct Case {
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        TextAnchor alignment;
        int cell;
        Vector2 expected;
    };
    // Three columns take 320 of the 390 inner width; three rows take 260.
    const Case cases[] = {
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         TextAnchor::UpperLeft,
         4,
         {115, 95}},
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         TextAnchor::UpperCenter,
         0,
         {40, 5}},
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         TextAnchor::MiddleCenter,
         6,
         {40, 250}},
        {GridLayoutGroup::Corner::LowerRight,
         GridLayoutGroup::Axis::Horizontal,
         TextAnchor::UpperLeft,
         0,
         {225, 185}},
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical,
         TextAnchor::UpperLeft,
         4,
         {115, 95}},
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical,
         TextAnchor::UpperLeft,
         6,
         {225, 5}},
    };
    for (const Case& c : cases) {
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        grid->SetChildAlignment(c.alignment);
        h.Step();
        Vector2 tl = topLeft(cells[static_cast<std::size_t>(c.cell)]);
        EXPECT_NEAR(tl.x, c.expected.x, 1e-3f) << "cell " << c.cell << " " << EnumName(c.alignment);
        EXPECT_NEAR(tl.y, c.expected.y, 1e-3f) << "cell " << c.cell << " " << EnumName(c.alignment);
        EXPECT_EQ(cells[static_cast<std::size_t>(c.cell)]->rect().size(), Vector2(100, 80));
    }
    grid->SetConstraintCount(0);
    EXPECT_EQ(grid->constraintCount(), 1);
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 10.0f + 3 * 90.0f - 10.0f);
}

TEST_F(RectLayout, FlexibleGridOfEmptyCellsPutsEveryChildInOneRow) {
    // Cells that take no room fit without limit along the row; counting rows must not overflow.
    RectTransform* area = Box("Grid", canvas, {0, 0}, {400, 400});
    auto* grid = area->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({0, 0});
    grid->SetSpacing({0, 0});
    grid->SetConstraint(GridLayoutGroup::Constraint::Flexible);
    RectTransform* last = nullptr;
    for (int i = 0; i < 3; ++i) last = Box("Cell" + std::to_string(i), area, {0, 0}, {1, 1});
    h.Step();
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 0.0f);
    EXPECT_EQ(last->rect().size(), Vector2(0, 0));
}

// A game-style layout group built on the base: children side by side from the right edge, each as wide as its
// preferred width.
class RightToLeftRow : public LayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override { LayoutGroup::CalculateLayoutInputHorizontal(); }
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override {
        float width = rectTransform()->rect().width;
        float x = static_cast<float>(padding().right);
        for (RectTransform* child : rectChildren()) {
            float w = LayoutUtility::GetPreferredWidth(child);
            x += w;
            SetChildAlongAxis(child, 0, width - x, w);
        }
    }
    void SetLayoutVertical() override {
        for (RectTransform* child : rectChildren()) SetChildAlongAxis(child, 1, GetStartOffset(1, 20), 20);
    }
};

TEST_F(RectLayout, AGameLayoutGroupDerivesFromTheBase) {
    RectTransform* row = Box("Row", canvas, {0, 0}, {300, 100});
    auto* group = row->gameObject()->AddComponent<RightToLeftRow>();
    group->SetPadding(RectOffset(0, 10, 0, 0));
    group->SetChildAlignment(TextAnchor::MiddleRight);
    RectTransform* a = Box("A", row, {0, 0}, {1, 1});
    a->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(50);
    RectTransform* b = Box("B", row, {0, 0}, {1, 1});
    b->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(70);
    RectTransform* ignored = Box("Ignored", row, {0, 0}, {1, 1});
    ignored->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    h.Step();
    EXPECT_NEAR(a->rect().width, 50.0f, 1e-3f);
    EXPECT_NEAR(a->position().x + a->rect().xMax(), 375.0f + 150.0f - 10.0f, 1e-3f);
    EXPECT_NEAR(b->position().x + b->rect().xMax(), 375.0f + 150.0f - 60.0f, 1e-3f);
    EXPECT_NEAR(b->position().y, 667.0f, 1e-3f);  // centred vertically
    EXPECT_EQ(ignored->sizeDelta(), Vector2(1, 1));
}

TEST_F(RectLayout, ContentSizeFitterTakesThePreferredSizeOfItsLayout) {
    RectTransform* list = Box("List", canvas, {0, 0}, {200, 10});
    auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(4);
    auto* fitter = list->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 5; ++i) {
        RectTransform* item = Box("Item" + std::to_string(i), list, {0, 0}, {10, 10});
        item->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(30);
    }
    h.Step();
    EXPECT_NEAR(list->rect().height, 5 * 30.0f + 4 * 4.0f, 1e-3f);
    EXPECT_NEAR(list->rect().width, 200.0f, 1e-3f);
}

}  // namespace
}  // namespace eng
