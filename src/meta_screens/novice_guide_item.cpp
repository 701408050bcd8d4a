/*
 * Plays one guide dialogue from bubble to end and keeps the saved flag that tells whether a
 * world's guide is still open. Execute shows the objects and starts the text; the text's finish
 * callback leads to DialogueEnd, which waits kEndDelay and then hands over to DialogueEndEvent or
 * closes the item.
 */
#include "meta_screens/novice_guide_item.h"

#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/trends_text.h"
#include "head_factory/shown.h"
#include "meta_screens/novice_guide.h"

bool DialogueGuide::Status() {
    return StartEvent ? StartEvent() : false;
}

void DialogueGuide::Execute() {
    gameObject()->SetActive(true);
    SetShown(mask, true);
    SetShown(item, true);
    curAction = NGAction::Runing;
    TrendsText* text = txtDialogue.get();
    if (!text) return;
    // The listener is added once per object, so running the dialogue again does not make one
    // finished line call DialogueEnd twice.
    if (!subscribed_) {
        subscribed_ = true;
        const eng::Ref<DialogueGuide> self(this);
        text->m_FinishCallBack.AddListener([self] {
            if (DialogueGuide* dialogue = self.get()) dialogue->DialogueEnd();
        });
    }
    text->Play();
}

void DialogueGuide::DialogueEnd() {
    Timer::DelayTimer(this, kEndDelay, [this] {
        // With a listener set, curAction stays Runing here, so moving on is left to that listener.
        if (DialogueEndEvent)
            DialogueEndEvent();
        else
            curAction = NGAction::End;
    });
}

void NoviceGuideMgr::Awake() {
    m_bIsHasGuide = DataMgr::GetInt(SaveTags::NoviceGuideTag(), 0) == 0;
}

bool NoviceGuideMgr::IsHasNoviceGuide() {
    if (const NoviceGuide* guide = NoviceGuide::Instance(); guide && guide->isNoviceGuide) return true;
    const NoviceGuideMgr* mgr = Instance();
    return mgr && mgr->m_bIsHasGuide;
}

void NoviceGuideMgr::EndGuide() {
    m_bIsHasGuide = false;
    DataMgr::SetInt(SaveTags::NoviceGuideTag(), 1);
}
