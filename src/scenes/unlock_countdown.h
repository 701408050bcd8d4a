#pragma once
// The construction countdown's template: a panel in the 3D scene over the building with its name, the time
// left, a progress bar, the reward skip button and the diamond finish button.

namespace scenes {

inline constexpr const char* kUnlockCountdownTemplate = "UI/UnlockBuidingCanvas";

void RegisterUnlockCountdownTemplate();

}  // namespace scenes
