#pragma once
// A grid layout like the toolkit's, except that the last, incomplete row gets its own alignment offset: with
// a centred alignment the short last row is centred under the full rows.

#include "engine/math/vector2.h"
#include "engine/ui/layout.h"

namespace GameCore {

class ExpandGridLayoutGroup : public eng::LayoutGroup {
public:
    using Corner = eng::GridLayoutGroup::Corner;
    using Axis = eng::GridLayoutGroup::Axis;
    using Constraint = eng::GridLayoutGroup::Constraint;

    Corner startCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner value) { SetProperty(m_StartCorner, value); }
    Axis startAxis() const { return m_StartAxis; }
    void SetStartAxis(Axis value) { SetProperty(m_StartAxis, value); }
    eng::Vector2 cellSize() const { return m_CellSize; }
    void SetCellSize(eng::Vector2 value);
    eng::Vector2 spacing() const { return m_Spacing; }
    void SetSpacing(eng::Vector2 value);
    Constraint constraint() const { return m_Constraint; }
    void SetConstraint(Constraint value) { SetProperty(m_Constraint, value); }
    int constraintCount() const { return m_ConstraintCount; }
    // Stores at least 1.
    void SetConstraintCount(int value);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);

    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    eng::Vector2 m_CellSize{100.0f, 100.0f};
    eng::Vector2 m_Spacing{0.0f, 0.0f};
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;
};

}  // namespace GameCore
