/*
 * Shows or hides notification badges according to conditions registered under a tag. Conditions
 * and badges may arrive in either order: RedDotMgr keeps a condition in a cache until a badge with
 * its tag is enabled, and takes it back when that badge is destroyed. Updates then go from the
 * manager to the badge, which asks its condition and sets its alpha.
 */
#include "framework/ui_services/red_dot.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/ui/canvas.h"
#include "framework/utility.h"

void RedDot::Awake() {
    m_cCanvasGroup = Utility::GetOrAddCompoment<eng::CanvasGroup>(gameObject());
    // A badge never takes a tap from the button it sits on.
    if (m_cCanvasGroup) m_cCanvasGroup->SetBlocksRaycasts(false);
}

void RedDot::OnEnable() {
    RedDotMgr* mgr = RedDotMgr::Instance();
    // Registration comes before the callback test because it may hand over cached conditions.
    if (mgr && !mgr->IsExist(redDotTag)) mgr->AddRedDot(redDotTag, this);
    if (statusCallback)
        UpdateStatus();
    else
        SetAlpha(0.0f);
}

void RedDot::OnDestroy() {
    // Asking IsInitialized first keeps the destruction of a badge from bringing about a manager
    // where there is none.
    if (RedDotMgr::IsInitialized()) RedDotMgr::Instance()->RemoveRedDot(this);
}

void RedDot::UpdateStatus() {
    if (!statusCallback) {
        eng::Log::Error("红点 " + std::string(eng::EnumName(redDotTag)) + " 没有注册监听的事件");
        return;
    }
    UpdateStatus(statusCallback.Invoke());
}

void RedDot::UpdateStatus(bool status) {
    SetAlpha(status ? 1.0f : 0.0f);
}

void RedDot::SetAlpha(float alpha) {
    if (m_cCanvasGroup) m_cCanvasGroup->SetAlpha(alpha);
}

RedDot* RedDotMgr::Live(RedDotTag tag) {
    auto it = m_dicRedDots.find(tag);
    if (it == m_dicRedDots.end()) return nullptr;
    RedDot* dot = it->second.get();
    if (dot && dot->alive()) return dot;
    // The dead entry is removed so that a new badge can claim the tag.
    m_dicRedDots.erase(it);
    return nullptr;
}

void RedDotMgr::AddRedDotCallBack(RedDotTag redDotTag, ResultCallBack<bool>::Part resultCallBack) {
    if (RedDot* dot = Live(redDotTag))
        dot->statusCallback += std::move(resultCallBack);
    else
        m_dicCacheListener[redDotTag] += std::move(resultCallBack);
}

void RedDotMgr::AddRedDot(RedDotTag dotTag, RedDot* redDot) {
    // The first live badge keeps its tag; a second one with the same tag is not registered and
    // receives no conditions.
    if (!redDot || Live(dotTag)) return;
    m_dicRedDots[dotTag] = redDot;
    auto cached = m_dicCacheListener.find(dotTag);
    if (cached != m_dicCacheListener.end()) {
        redDot->statusCallback = std::move(cached->second);
        m_dicCacheListener.erase(cached);
    }
}

bool RedDotMgr::IsExist(RedDotTag dotTag) {
    return Live(dotTag) != nullptr;
}

void RedDotMgr::UpdateRedDot(RedDotTag redDotTag) {
    if (RedDot* dot = Live(redDotTag)) dot->UpdateStatus();
}

void RedDotMgr::UpdateRedDot(RedDotTag redDotTag, bool status) {
    if (RedDot* dot = Live(redDotTag)) dot->UpdateStatus(status);
}

void RedDotMgr::UpdateAllRedDots() {
    // The tags are copied first because Live may erase an entry, which would break a walk over the
    // map itself.
    std::vector<RedDotTag> tags;
    for (const auto& [tag, dot] : m_dicRedDots) tags.push_back(tag);
    // A condition may enable another badge, so the map is read afresh for each tag.
    for (RedDotTag tag : tags)
        if (RedDot* dot = Live(tag)) dot->UpdateStatus();
}

void RedDotMgr::RemoveRedDot(RedDot* redDot) {
    if (!redDot) return;
    // Looked up directly, not through Live: a badge whose destruction has begun no longer counts
    // as alive, and Live would erase the entry before its conditions were saved.
    auto it = m_dicRedDots.find(redDot->redDotTag);
    // An unregistered badge sharing the tag must not remove the registered one.
    if (it == m_dicRedDots.end() || !(it->second == eng::Ref<RedDot>(redDot))) return;
    if (redDot->statusCallback) {
        ResultCallBack<bool> back = std::move(redDot->statusCallback);
        // The badge's own conditions come first, followed by those already waiting in the cache;
        // the next badge with this tag takes over both.
        back += m_dicCacheListener[redDot->redDotTag];
        m_dicCacheListener[redDot->redDotTag] = std::move(back);
    }
    m_dicRedDots.erase(it);
}
