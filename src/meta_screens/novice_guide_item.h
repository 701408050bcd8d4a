#pragma once
// The small pieces the guides are made of: a guide item with its start test and run state, a dialogue that
// shows a bubble and types its line out, the empty base of guide scripts, and the New Factory's guide flag
// (the save-store int SaveTags::NoviceGuideTag, 1 once that world's guide is done).

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/singletons.h"

class TrendsText;

enum class NGAction : int { None = 0, Runing = 1, End = 2 };

class NoviceGuideItem : public BaseBehavior {
public:
    NGAction curAction = NGAction::None;
    std::function<bool()> StartEvent;

    virtual bool Status() { return false; }
    virtual void Execute() {}
};

class DialogueGuide : public NoviceGuideItem {
public:
    static constexpr float kEndDelay = 0.2f;

    eng::Ref<eng::GameObject> mask;
    eng::Ref<eng::GameObject> item;
    eng::Ref<TrendsText> txtDialogue;
    // Told 0.2 s after the line has been typed out; without a listener the dialogue only ends.
    std::function<void()> DialogueEndEvent;

    // StartEvent's answer, false without one.
    bool Status() override;
    // Shows the dialogue with its mask and bubble and types its line out.
    void Execute() override;
    void DialogueEnd();

private:
    bool subscribed_ = false;
};

class NoviceGuideList : public BaseBehavior {};

class NoviceGuideMgr : public SingletonMono<NoviceGuideMgr> {
public:
    bool m_bIsHasGuide = false;

    void Awake() override;
    bool IsHasGuide() const { return m_bIsHasGuide; }
    // The Head Factory's guide runs, or this world's guide is still to come.
    static bool IsHasNoviceGuide();
    void EndGuide();
    void StartGuide() {}
};
