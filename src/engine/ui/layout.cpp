/*
 * Works out how much room interface elements want and places the children of layout groups. Sizes
 * are read from the layout elements on a rectangle, by priority, and a group combines those of its
 * children into stored totals for each axis. The horizontal input step has to come first, because
 * it collects the child list that the later steps read; the set steps then divide the group's
 * current size using the totals. Setters and enable or disable calls do no layout themselves but
 * mark the rectangle for the UI system.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/ui_math.h"
#include "engine/ui/ui_system.h"

namespace eng {

using ui_detail::AxisOf;
using ui_detail::AxisRef;

// ---- LayoutUtility
// ------------------------------------------------------------------------------------------

namespace {

// The value of the highest-priority element that reports one (negative means "no opinion"); the largest wins
// among equal priorities.
template <typename F>
float LayoutProperty(const RectTransform* rect, F&& property, float defaultValue) {
    // Without a rectangle the answer is 0, whatever the default is.
    if (!rect) return 0.0f;
    float value = defaultValue;
    int maxPriority = INT_MIN;
    for (const auto& [element, behaviour] : rect->parts().layoutElements) {
        // An element with no behaviour attached can't be switched off, so it counts every time.
        if (behaviour && !behaviour->isActiveAndEnabled()) continue;
        int priority = element->layoutPriority();
        if (priority < maxPriority) continue;
        float prop = property(*element);
        // Skipped before maxPriority is raised, so an element without an opinion doesn't hide a
        // lower one: -1 at priority 1 and 40 at priority 0 give 40. The negated test also drops
        // NaN.
        if (!(prop >= 0.0f)) continue;
        if (priority > maxPriority) {
            value = prop;
            maxPriority = priority;
        } else if (prop > value) {
            value = prop;
        }
    }
    return value;
}

// All three sizes along an axis in one pass over the elements (the rules of LayoutProperty for each).
void LayoutSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible) {
    min = preferred = flexible = 0.0f;
    if (!rect) return;
    float values[3] = {0.0f, 0.0f, 0.0f};
    // Each size keeps its own priority, so one element can override just one of them. If priority
    // 1 reports a minimum of 50 and a preferred size of -1, and priority 0 a preferred size of
    // 120, the result is 50 and 120.
    int priorities[3] = {INT_MIN, INT_MIN, INT_MIN};
    for (const auto& [element, behaviour] : rect->parts().layoutElements) {
        if (behaviour && !behaviour->isActiveAndEnabled()) continue;
        int priority = element->layoutPriority();
        float props[3] = {axis == 0 ? element->minWidth() : element->minHeight(),
                          axis == 0 ? element->preferredWidth() : element->preferredHeight(),
                          axis == 0 ? element->flexibleWidth() : element->flexibleHeight()};
        for (int k = 0; k < 3; ++k) {
            if (priority < priorities[k] || !(props[k] >= 0.0f)) continue;
            if (priority > priorities[k]) {
                values[k] = props[k];
                priorities[k] = priority;
            } else if (props[k] > values[k]) {
                values[k] = props[k];
            }
        }
    }
    min = values[0];
    // The preferred size is never below the minimum, the same rule as in GetPreferredSize.
    preferred = std::max(values[0], values[1]);
    flexible = values[2];
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    if (axis == 0)
        return LayoutProperty(
            rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f);
    return LayoutProperty(
        rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

// The minimum is a floor here: a minimum of 80 with a preferred size of 50 gives 80. The two are
// looked up separately, so they may come from different elements.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    if (axis == 0)
        return std::max(LayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f),
                        LayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f));
    return std::max(LayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f),
                    LayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    if (axis == 0)
        return LayoutProperty(
            rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f);
    return LayoutProperty(
        rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

// ---- LayoutRebuilder
// ----------------------------------------------------------------------------------------

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    // Without a UI system the request is dropped.
    if (UISystem* ui = UISystem::Find()) ui->MarkLayoutForRebuild(rect);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    // Rebuilds directly instead of leaving a mark for a later pass, and doesn't look for a UI
    // system first.
    UISystem::Rebuild(rect);
}

// ---- LayoutElement
// ------------------------------------------------------------------------------------------

void LayoutElement::Set(float& field, float value) {
    // NaN is unequal even to itself, so without its own test it would be stored and would mark the
    // layout on every call. Negative values do pass, and mean that this element has no opinion on
    // the size.
    if (std::isnan(value) || field == value) return;
    field = value;
    SetDirty();
}

void LayoutElement::SetIgnoreLayout(bool value) {
    if (ignoreLayout_ == value) return;
    ignoreLayout_ = value;
    // Layout groups poll which children they lay out.
    TouchStructure();
    SetDirty();
}

void LayoutElement::SetLayoutPriority(int value) {
    if (layoutPriority_ == value) return;
    layoutPriority_ = value;
    SetDirty();
}

void LayoutElement::SetDirty() {
    if (auto* rt = AsRect(transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutElement::OnEnable() {
    SetDirty();
}
void LayoutElement::OnDisable() {
    // A disabled element is skipped by the size queries, so the sizes around it may change just as
    // they do on enabling.
    SetDirty();
}

// ---- LayoutGroup
// --------------------------------------------------------------------------------------------

LayoutGroup::LayoutGroup() : childAlignment_(TextAnchor::UpperLeft) {}
LayoutGroup::~LayoutGroup() = default;

RectTransform* LayoutGroup::rectTransform() const {
    return AsRect(transform());
}

// Rebuilds the list of children to lay out, in sibling order. Derived groups call this before
// computing their horizontal totals; the vertical input and both set steps reuse the list as it
// stands.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    for (std::size_t i = 0; i < rt->childCount(); ++i) {
        RectTransform* child = AsRect(rt->GetChild(i));
        if (!child || !child->gameObject()->activeInHierarchy()) continue;
        bool ignored = false;
        // One active ignorer that says yes is enough to leave the child out. A disabled one has no
        // say.
        for (const auto& [ignorer, behaviour] : child->parts().layoutIgnorers)
            if ((!behaviour || behaviour->isActiveAndEnabled()) && ignorer->ignoreLayout()) ignored = true;
        if (!ignored) rectChildren_.push_back(child);
    }
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment_);
    // Relies on the alignments being numbered row by row, three to a row. The value 5 gives 1.0
    // across (5 % 3 = 2) and 0.5 down (5 / 3 = 1).
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding +
                     static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const RectTransform* rt = rectTransform();
    float available = rt ? AxisOf(rt->rect().size(), axis) : 0.0f;
    float surplus = available - required;
    // The leading padding plus a share of the free space. In a width of 200 with 10 of padding on
    // each side, content of 100 leaves 80, so centring starts it at 10 + 40 = 50. Content that is
    // too large makes the surplus negative: 220 leaves -40, and centring starts at -10,
    // overflowing evenly on both sides.
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    // The mask keeps the index within the two slots, horizontal and vertical.
    totalMinSize_[axis & 1] = totalMin;
    totalPreferredSize_[axis & 1] = totalPreferred;
    totalFlexibleSize_[axis & 1] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
    SetChildAlongAxisWithScale(rect, axis, pos, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
    SetChildAlongAxisWithScale(rect, axis, pos, size, 1.0f);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor) {
    // The negative size stands for no size given. The overload that takes a size clamps it to 0 or
    // more, so a computed size can't be mistaken for this.
    if (rect) rect->PlaceFromTopLeft(axis, pos, -1.0f, scaleFactor);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size,
                                             float scaleFactor) {
    if (rect) rect->PlaceFromTopLeft(axis, pos, std::max(0.0f, size), scaleFactor);
}

void LayoutGroup::SetDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::OnEnable() {
    SetDirty();
}

void LayoutGroup::OnDisable() {
    rectChildren_.clear();
    childrenSignature_ = 0;
    if (RectTransform* rt = rectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(rt);
        // The parent may have sized itself from this group's totals, which stop counting once the
        // group is disabled.
        if (RectTransform* parent = AsRect(rt->parent())) LayoutRebuilder::MarkLayoutForRebuild(parent);
    }
}

// ---- HorizontalOrVerticalLayoutGroup
// ------------------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool childForceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size isn't controlled keeps its own, so that one number serves as both minimum
    // and preferred size, and its layout elements are not asked.
    if (!controlSize) {
        min = AxisOf(child->sizeDelta(), axis);
        preferred = min;
        flexible = 0.0f;
    } else {
        LayoutSizes(child, axis, min, preferred, flexible);
    }
    // Gives every child a share of the surplus. A child that already has a weight above 1 keeps
    // it.
    if (childForceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
    bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    // True when the axis runs across the stacking direction: the width in a vertical group, the
    // height in a horizontal one.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        // Scaled here so that the totals match the room that SetChildrenAlongAxis later steps over
        // for each child.
        if (useScale) {
            float scale = axis == 0 ? child->localScale().x : child->localScale().y;
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        if (alongOtherAxis) {
            // Across the stack the children lie side by side with the same space, so the largest
            // one decides; along it their sizes add up.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        // Each child added one spacing, but there is one gap fewer than there are children. Three
        // children of 50 with a spacing of 10 and a padding of 20 give 20 + 180 - 10 = 190.
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps the preferred total at or above the minimum, as the interpolation in
    // SetChildrenAlongAxis divides by their difference.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Places the children along one axis from the totals CalcAlongAxis stored for that same axis, so
// that step has to run first, on the same child list.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float size = AxisOf(rt->rect().size(), axis);
    bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
    bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = rectChildren();
    std::size_t count = children.size();
    // Reversing changes only the order in which children are visited; positions still run from the
    // left or top edge.
    auto childAt = [&](std::size_t i) { return children[reverseArrangement_ ? count - 1 - i : i]; };
    auto scaleOf = [&](RectTransform* child) {
        return useScale ? (axis == 0 ? child->localScale().x : child->localScale().y) : 1.0f;
    };

    if (alongOtherAxis) {
        float innerSize =
            size - static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
        for (std::size_t i = 0; i < count; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            float scaleFactor = scaleOf(child);
            // A child gets the inner space, but no less than its minimum and, unless it is
            // flexible, no more than its preferred size. With 180 inside, a child of minimum 30
            // and preferred 100 gets 100, and a flexible one 180.
            float requiredSpace = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            float startOffset = GetStartOffset(axis, requiredSpace * scaleFactor);
            if (controlSize) {
                SetChildAlongAxisWithScale(child, axis, startOffset, requiredSpace, scaleFactor);
            } else {
                // An uncontrolled child is moved, not resized, so the alignment is applied inside
                // its cell: a child of 100 in a cell of 180 moves by 40 when centred.
                float offsetInCell = (requiredSpace - AxisOf(child->sizeDelta(), axis)) * alignmentOnAxis;
                SetChildAlongAxisWithScale(child, axis, startOffset + offsetInCell, scaleFactor);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float itemFlexibleMultiplier = 0.0f;
    float surplusSpace = size - GetTotalPreferredSize(axis);
    if (surplusSpace > 0.0f) {
        // If no child is flexible, nobody takes up the surplus and the whole row is shifted by the
        // alignment. The padding is taken off because GetStartOffset adds it again.
        if (GetTotalFlexibleSize(axis) == 0.0f)
            pos = GetStartOffset(
                axis, GetTotalPreferredSize(axis) -
                          static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical()));
        else if (GetTotalFlexibleSize(axis) > 0.0f)
            itemFlexibleMultiplier = surplusSpace / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0.0f;
    // When space is short of the preferred total, all children shrink by the same fraction of
    // their range: totals of 100 and 200 in a size of 150 give 0.5, halfway for each. Below the
    // minimum total the result is 0, so children keep their minimum and overflow. Equal totals are
    // left out to avoid dividing by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (std::size_t i = 0; i < count; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scaleFactor = scaleOf(child);
        float childSize =
            Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(child, axis, pos, childSize, scaleFactor);
        } else {
            float offsetInCell = (childSize - AxisOf(child->sizeDelta(), axis)) * alignmentOnAxis;
            SetChildAlongAxisWithScale(child, axis, pos + offsetInCell, scaleFactor);
        }
        // Advances by the scaled size, which is what the child takes up on screen, while the size
        // set on the child is unscaled.
        pos += childSize * scaleFactor + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Collects the children first; the totals below, and the vertical step later, are computed
    // from that list.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

// Same order as in the horizontal group. Only the flag differs, which makes the height the axis
// where sizes add up and the width the one where the largest child decides.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

// ---- GridLayoutGroup
// ----------------------------------------------------------------------------------------

namespace {

// No n + d - 1: d is INT_MAX for an unlimited axis.
int CeilDiv(int n, int d) {
    // 7 over 3 gives 2 + 1 = 3, and 7 over INT_MAX gives 0 + 1 = 1, a single line for an unlimited
    // axis.
    return d > 0 ? n / d + (n % d != 0 ? 1 : 0) : n;
}

// Cells that fit along an axis of the given size; unlimited when a cell takes no room.
int CellsThatFit(float size, float padding, float cell, float spacing) {
    if (!(cell + spacing > 0.0f)) return INT_MAX;
    // One spacing is added because the last cell needs no gap after it: cells of 100 spaced by 10
    // in 340 with 20 of padding give 330 / 110 = 3. The small extra keeps rounding from losing a
    // cell that fits exactly.
    const float fit = std::floor((size - padding + spacing + 0.001f) / (cell + spacing));
    if (fit >= static_cast<float>(INT_MAX)) return INT_MAX;  // tiny cells: a plain cast would overflow
    // At least one cell, even in a rectangle narrower than that, so the callers can divide by the
    // result.
    return std::max(1, Mathf::FloorToInt(fit));
}

}  // namespace

void GridLayoutGroup::SetCellSize(Vector2 size) {
    // A NaN or infinite value would spread into the totals and the position of every cell, so the
    // old size stays.
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) return;
    if (Vector2::Exact(size, cellSize_)) return;
    cellSize_ = size;
    SetDirty();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    if (!std::isfinite(spacing.x) || !std::isfinite(spacing.y)) return;
    if (Vector2::Exact(spacing, spacing_)) return;
    spacing_ = spacing;
    SetDirty();
}

void GridLayoutGroup::SetConstraintCount(int count) {
    // SetCellsAlongAxis divides child indices by this count, so it must not reach 0.
    SetProperty(constraintCount_, std::max(1, count));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, constraintCount_);
    } else {
        // Without a constraint a single column is the least that works, and the preferred shape is
        // close to a square: 10 children give a root of about 3.16, so 4 columns.
        minColumns = 1;
        preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<float>(n)));
    }
    float h = static_cast<float>(padding().horizontal());
    // Each column brings a spacing and the last one is taken off again: 3 columns of 100 spaced by
    // 10 need 320 plus the padding. The -1 for the flexible size means no opinion.
    SetLayoutInputForAxis(h + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                          h + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x,
                          -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(n, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // The row count depends on how many columns fit the current width, so the width must be
        // settled before this step. A narrower rectangle means more rows and a larger height.
        float width = rectTransform() ? rectTransform()->rect().width : 0.0f;
        int columns =
            CellsThatFit(width, static_cast<float>(padding().horizontal()), cellSize_.x, spacing_.x);
        minRows = CeilDiv(n, columns);
    }
    float space = static_cast<float>(padding().vertical()) +
                  (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Only sizes here; positions need both axes and are set in the vertical pass.
        for (RectTransform* child : children) {
            // With both anchors at the same point the size delta is the cell size itself,
            // independent of the parent's size.
            child->SetAnchorMin(Vector2::up);
            child->SetAnchorMax(Vector2::up);
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    // An empty grid would also give the clamps below an upper bound of 0 under a lower bound of 1,
    // which std::clamp doesn't allow.
    if (n == 0) return;
    RectTransform* rt = rectTransform();
    Vector2 size = rt ? rt->rect().size() : Vector2();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        // With fewer children than columns one row is enough, so the count stays at 1.
        if (n > cellCountX) cellCountY = CeilDiv(n, cellCountX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (n > cellCountY) cellCountX = CeilDiv(n, cellCountY);
    } else {
        cellCountX =
            CellsThatFit(size.x, static_cast<float>(padding().horizontal()), cellSize_.x, spacing_.x);
        cellCountY = CellsThatFit(size.y, static_cast<float>(padding().vertical()), cellSize_.y, spacing_.y);
    }
    // The corner number holds two choices: the remainder picks left or right and the quotient top
    // or bottom, so 3 flips both.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts only the cells in use, so that alignment works on the occupied block and not on
        // the whole capacity. Five children with room for 8 columns use 5, and the clamp also
        // brings an unlimited INT_MAX down to a real count.
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, CeilDiv(n, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, CeilDiv(n, cellsPerMainAxis));
    }
    Vector2 required(RowWidth(actualX), static_cast<float>(actualY) * cellSize_.y +
                                            static_cast<float>(actualY - 1) * spacing_.y);
    // The block is measured without padding, since GetStartOffset adds it.
    Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    const CellBlock block{n, actualX, actualY, start, cornerX == 1};
    for (int i = 0; i < n; ++i) {
        int x, y;
        // The start axis decides which index runs fastest. With 3 cells per line, child 5 lands in
        // column 2, row 1 when filling rows, and in column 1, row 2 when filling columns.
        if (startAxis_ == Axis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Starting from the bottom flips the rows, so with 2 rows, row 0 becomes row 1. Columns
        // are flipped in CellLeft.
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* child = children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, CellLeft(block, i, x), cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y),
                          cellSize_.y);
    }
}

float GridLayoutGroup::CellLeft(const CellBlock& block, int, int column) const {
    // Mirroring counts from the right edge of the used block: with 3 columns, column 0 becomes 2.
    const int x = block.mirrored ? block.columns - 1 - column : column;
    return block.start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x);
}

float GridLayoutGroup::RowWidth(int cells) const {
    // There is one gap fewer than there are cells, so 3 cells of 100 spaced by 10 take 320.
    return static_cast<float>(cells) * cellSize_.x + static_cast<float>(cells - 1) * spacing_.x;
}

// ---- ContentSizeFitter
// --------------------------------------------------------------------------------------

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (horizontalFit_ == mode) return;
    horizontalFit_ = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (verticalFit_ == mode) return;
    verticalFit_ = mode;
    SetDirty();
}

// Sizes the fitter's own rectangle from the layout elements on it, so those must have computed
// their input for this axis before. An unconstrained axis keeps its size.
void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    RectTransform* rt = AsRect(transform());
    if (mode == FitMode::Unconstrained || !rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                          : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

void ContentSizeFitter::SetDirty() {
    if (RectTransform* rt = AsRect(transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::OnEnable() {
    SetDirty();
}
void ContentSizeFitter::OnDisable() {
    // Marked on disabling as well, so that a pass runs in which the fitter no longer sets the
    // size.
    SetDirty();
}

}  // namespace eng
