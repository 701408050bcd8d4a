#pragma once
// The diamond generator's pop-up: asked by ShowCreateDiamond (211), which the scene controller raises once a
// production period has passed after the start-up pop-ups; it shows the diamonds ready and the hours they
// took, and any of its buttons pays them. It sets neither the pop-up flag nor the camera lock.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/logic/logic_types.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class CreateDiamondPlane : public BaseBehavior, public IEventListener {
public:
    eng::Ref<eng::GameObject> Plane;
    std::vector<eng::Ref<eng::Button>> GetButtons;
    eng::Ref<eng::Text> GetText;
    eng::Ref<eng::Text> NumberText;
    // The message: "#" becomes the diamonds, "$" the hours.
    std::string GetStr;
    int dnumber = 0;
    int hnumber = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool HandleEvent(uint32_t key, const EventParams& paramList) override;
    int GetListenerPriority(uint32_t key) override {
        (void)key;
        return 0;
    }

    void ShowPlane();
    void Collect();

private:
    bool m_bListening = false;
};
