#pragma once
// Badges: markers on buttons that say something is waiting. The code that knows the condition registers it
// under the badge's tag; the badge registers itself when it is enabled, and the two meet in RedDotMgr
// whichever comes first.

#include <map>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"
#include "framework/singletons.h"
#include "framework/ui_services/result_call_back.h"

namespace eng {
class CanvasGroup;
}

class RedDot : public BaseBehavior {
public:
    RedDotTag redDotTag = RedDotTag::None;
    ResultCallBack<bool> statusCallback;
    eng::Ref<eng::CanvasGroup> m_cCanvasGroup;

    // Evaluates the condition and shows (true) or hides (false) the badge; without a condition it logs and
    // stays as it is.
    void UpdateStatus();
    void UpdateStatus(bool status);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetAlpha(float alpha);
};

class RedDotMgr : public SingletonAutoMono<RedDotMgr> {
public:
    // Combined into the badge's condition, or cached until a badge of the tag registers.
    void AddRedDotCallBack(RedDotTag redDotTag, ResultCallBack<bool>::Part resultCallBack);
    // The first live badge of a tag wins; it takes over the cached condition.
    void AddRedDot(RedDotTag dotTag, RedDot* redDot);
    bool IsExist(RedDotTag dotTag);
    // Tags without a live badge are ignored.
    void UpdateRedDot(RedDotTag redDotTag);
    void UpdateRedDot(RedDotTag redDotTag, bool status);
    void UpdateAllRedDots();

    // A registered badge that goes away gives its condition back to the cache, so that a later badge of the
    // tag shows the same state.
    void RemoveRedDot(RedDot* redDot);

    std::map<RedDotTag, eng::Ref<RedDot>> m_dicRedDots;
    std::map<RedDotTag, ResultCallBack<bool>> m_dicCacheListener;

private:
    // The registered badge of the tag, dropping an entry whose badge has been destroyed.
    RedDot* Live(RedDotTag tag);
};
