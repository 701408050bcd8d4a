#pragma once
// The start scene and the loading overlay of world travel.

namespace eng {
class Scene;
}

namespace scenes {

// The picture, the bar with its percentage, the hidden error object and the loader.
void BuildLoadScene(eng::Scene& scene);
// "UI/SwitchLoading".
void RegisterLoadingTemplates();

}  // namespace scenes
