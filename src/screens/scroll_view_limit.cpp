/*
 * Handles a scroll change: the optional left limit snaps x from, say, -0.1 back to 0, and the
 * corrected x then decides both edge tips.
 */
#include "screens/scroll_view_limit.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

void ScrollViewLimit::OnValueChanged(eng::Vector2 value) {
    float x = value.x;
    if (value.x < 0.0f && isLimitMinX) {
        if (eng::ScrollRect* view = scrollRect.get()) view->SetNormalizedPosition({0.0f, value.y});
        x = 0.0f;
    }
    if (eng::GameObject* tip = leftTip.get()) tip->SetActive(x > 0.0f);
    if (eng::GameObject* tip = rightTip.get()) tip->SetActive(x < 1.0f);
}
