/*
 * Runs a two-step tutorial as a chain of callbacks. The end event of a dialogue shows the continue
 * button and stores the next step in m_curFinishAct; a press of the button takes that step out and
 * runs it. The last step writes the saved flag that Start tests, then undoes what StartGuide did
 * to the display's buttons and the pop-up flag.
 */
#include "meta_screens/guide_list101.h"

#include <utility>

#include "economy/main_mgr.h"
#include "engine/ui/selectable.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/panel_status.h"
#include "framework/ui_services/trends_text.h"
#include "head_factory/shown.h"
#include "screens/home_panel.h"

namespace {

void HideDialogue(const eng::Ref<DialogueGuide>& dialogue) {
    if (DialogueGuide* d = dialogue.get()) d->gameObject()->SetActive(false);
}

void HudButtons(bool shown) {
    if (HomePanel* hud = HomePanel::Instance()) hud->UpgradeShowOrHideUI(shown);
}

}  // namespace

void GuideList101::Start() {
    const eng::Ref<GuideList101> self(this);
    if (eng::Button* next = m_ClickTransText.get())
        next->onClick.AddListener([self] {
            if (GuideList101* guide = self.get()) guide->OnClickToTransText();
        });
    if (DataMgr::GetInt(SaveTags::NoviceGuideTag(), 0) == 0) StartGuide();
}

void GuideList101::StartGuide() {
    PanelStatus::SetIsPopUpShow(true);
    const eng::Ref<GuideList101> self(this);
    if (DialogueGuide* first = dialogueGuide01.get())
        first->DialogueEndEvent = [self] {
            if (GuideList101* guide = self.get()) guide->Dialogue01End();
        };
    if (DialogueGuide* second = dialogueGuide02.get())
        second->DialogueEndEvent = [self] {
            if (GuideList101* guide = self.get()) guide->Dialogue02End();
        };
    // Runs after both end events are set, so even a dialogue that ended at once would find its
    // listener.
    if (DialogueGuide* first = dialogueGuide01.get()) first->Execute();
    HudButtons(false);
    SetShown(clickGuide, false);
    if (MainMgr* main = MainMgr::Instance())
        main->anyOnClickEvent.Add(this, [self] {
            if (GuideList101* guide = self.get()) SetShown(guide->clickGuide, false);
        });
}

void GuideList101::OnClickToTransText() {
    // A press while text is still typing leaves m_curFinishAct in place, so the step is not lost.
    if (!TrendsText::TrendsTextFinish) return;
    ShowContinue(false);
    if (!m_curFinishAct) return;
    // The action may set the next one.
    std::function<void()> act = std::move(m_curFinishAct);
    // Must happen before the call: clearing afterwards would wipe a step stored by act() itself.
    m_curFinishAct = nullptr;
    act();
}

void GuideList101::Dialogue01End() {
    ShowContinue(true);
    m_curFinishAct = [this] {
        HideDialogue(dialogueGuide01);
        if (DialogueGuide* second = dialogueGuide02.get()) second->Execute();
    };
}

void GuideList101::Dialogue02End() {
    ShowContinue(true);
    m_curFinishAct = [this] {
        HideDialogue(dialogueGuide02);
        SetShown(clickGuide, true);
        // Saved only here, after both dialogues, so Start runs the chain again until this point is
        // reached.
        DataMgr::SetInt(SaveTags::NoviceGuideTag(), 1);
        HudButtons(true);
        PanelStatus::SetIsPopUpShow(false);
    };
}

void GuideList101::ShowContinue(bool shown) {
    if (eng::Button* next = m_ClickTransText.get()) next->gameObject()->SetActive(shown);
}
