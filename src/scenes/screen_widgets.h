#pragma once
// The small widgets every screen uses, as the scenes and templates place them: the scene's toast, the "x2"
// mark and "+N" label templates, and the machine tips the stations hang over their machines.

#include "engine/math/vector2.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class MilkTipsCanvas;
class ProgressTipsCanvas;
class Toast;

namespace scenes {

// The toast under the interface root, hidden until a message comes.
Toast* BuildToast(eng::Transform* canvas);
// Template "Fx/X2Ani": the mark in world space, about two units wide.
eng::GameObject* BuildX2Ani();
// Template "UI/UINumber": a "+N" label for the interface.
eng::GameObject* BuildUINumber();
// A world-space canvas of that size in canvas pixels (0.02 units each) on its parent's anchor.
eng::GameObject* WorldCanvas(const char* name, eng::Transform* parent, eng::Vector2 size);
// World-space tips under a machine's anchor, hidden until their machine shows them.
MilkTipsCanvas* BuildMilkTipsCanvas(eng::Transform* parent);
ProgressTipsCanvas* BuildProgressTipsCanvas(eng::Transform* parent);

void RegisterScreenTemplates();

}  // namespace scenes
