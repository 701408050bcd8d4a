#pragma once
// The interface toolkit in one include, with small builders for scenes and tests.

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

// An object with a rect transform under the parent (the parent's scene, or the active one).
GameObject* CreateObject(std::string name, Transform* parent = nullptr);
// A screen-space canvas scaled to the reference resolution (matching width 0 to height 1) with a raycaster.
GameObject* CreateCanvas(std::string name, Vector2 referenceResolution = {750.0f, 1334.0f},
                         float matchWidthOrHeight = 0.0f, int sortingOrder = 0);
// The scene's event system (made once; later calls return it).
EventSystem* EnsureEventSystem();
// Stretches a rectangle over its whole parent.
void Stretch(RectTransform* rect);

}  // namespace eng::ui
