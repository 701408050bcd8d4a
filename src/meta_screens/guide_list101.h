#pragma once
// The New Factory's guide on a world's first visit (again after every event's wipe of that world): two
// dialogue bubbles typed out one after the other, each closed with the continue button (ignored while it
// types), then a pointer at the first thing to tap, which the next press anywhere hides. The display's
// buttons hide and the pop-up flag holds while the bubbles show. Done is the save-store int
// SaveTags::NoviceGuideTag = 1, written at the second continue: a restart before it replays the guide.
//
// Driver name for a player: "Canvas/GuideList101/BtnContinue".

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "meta_screens/novice_guide_item.h"

namespace eng {
class Button;
}

class GuideList101 : public NoviceGuideList {
public:
    eng::Ref<DialogueGuide> dialogueGuide01;
    eng::Ref<DialogueGuide> dialogueGuide02;
    eng::Ref<eng::GameObject> clickGuide;
    eng::Ref<eng::Button> m_ClickTransText;
    // What the continue button does next.
    std::function<void()> m_curFinishAct;

    void Start() override;
    void OnClickToTransText();
    void Dialogue01End();
    void Dialogue02End();
    bool StartStatus() const { return true; }

private:
    void StartGuide();
    void ShowContinue(bool shown);
};
