/*
 * Moves and shows the manager figures. Director switches between two states in Update: it idles
 * for a random 7 to 15 seconds, walks to one of its points and idles again on arrival, while
 * EnterIdle and EnterPatrol set up the animation and turn of each state. DirectorTag follows its
 * manager's level through DirectorMgr, once at Start and again on each upgrade event. The
 * SpecialDirctor figures share one static map, filled in Start, so Show finds a figure only after
 * its Start has run.
 */
#include "economy/director.h"

#include <exception>

#include "economy/director_mgr.h"
#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/renderer.h"
#include "engine/tween/transform_tweens.h"

namespace {

constexpr float kTurnSeconds = 0.3f;
constexpr float kArriveDistance = 0.03f;

}  // namespace

// ---- Director ----

void Director::Start() {
    // Only the first bubble uses this delay of 0 to 2 s; later gaps are 1 to 3 s.
    m_fEmojiDelay = eng::Random::Range(0.0f, 2.0f);
    m_fEmojiDuration = eng::Random::Range(5.0f, 8.0f);
    EnterIdle();
}

void Director::EnterIdle() {
    m_action = Action::Idle;
    m_fIdleTimer = 0.0f;
    m_fEmojiTimer = 0.0f;
    m_fIdleDuration = eng::Random::Range(7.0f, 15.0f);
    eng::DOLocalRotate(transform(), eng::Vector3::zero, kTurnSeconds);
    if (eng::Animator* anim = animator.get()) anim->SetInteger("NPC", 0);
}

void Director::EnterPatrol() {
    m_action = Action::Patrol;
    eng::Transform* first = point1.get();
    eng::Transform* second = point2.get();
    // m_target still holds the point of the last walk, so the figure alternates: after point1 it
    // goes to point2. The first walk is picked at random.
    if (m_target.get() == first)
        m_target = second;
    else if (m_target.get() == second)
        m_target = first;
    else
        m_target = eng::Random::Range(0, 2) == 0 ? first : second;
    // The bubble is updated only while idling, so one left on would stay up for the whole walk.
    SetEmojiShown(false);
    if (eng::Animator* anim = animator.get()) anim->SetInteger("NPC", 1);
    if (eng::Transform* target = m_target.get()) eng::DOLookAt(transform(), target->position(), kTurnSeconds);
}

void Director::Update() {
    if (m_action == Action::Idle) {
        UpdateEmoji();
        m_fIdleTimer += eng::Time::deltaTime();
        if (m_fIdleTimer > m_fIdleDuration) {
            // With a point missing the figure does not walk; it starts a new idle period instead.
            if (point1 && point2)
                EnterPatrol();
            else
                EnterIdle();
        }
        return;
    }
    eng::Transform* target = m_target.get();
    if (!target) {
        EnterIdle();
        return;
    }
    const eng::Vector3 here = transform()->position();
    const eng::Vector3 goal = target->position();
    const float step = m_fMoveSpeed * eng::Time::deltaTime();
    const eng::Vector3 offset = goal - here;
    const float distance = offset.magnitude();
    // Also keeps the division below away from a distance of zero.
    if (distance <= kArriveDistance) {
        EnterIdle();
        return;
    }
    // At speed 2.5 a frame of 0.02 s gives a step of 0.05: from 1.0 away the figure covers that
    // much, from 0.04 away it lands on the goal and does not overshoot.
    transform()->SetPosition(distance <= step ? goal : here + offset * (step / distance));
    if ((goal - transform()->position()).magnitude() <= kArriveDistance) EnterIdle();
}

void Director::UpdateEmoji() {
    eng::GameObject* bubble = emoji.get();
    if (!bubble) return;
    m_fEmojiTimer += eng::Time::deltaTime();
    // One timer serves both phases, and the bubble's own active state tells which one is running.
    if (bubble->activeSelf()) {
        if (m_fEmojiTimer < m_fEmojiDuration) return;
        SetEmojiShown(false);
        m_fEmojiDuration = eng::Random::Range(5.0f, 8.0f);
    } else {
        if (m_fEmojiTimer < m_fEmojiDelay) return;
        m_fEmojiDelay = eng::Random::Range(1.0f, 3.0f);
        if (emojiSp.empty()) {
            m_fEmojiTimer = 0.0f;
            return;
        }
        if (eng::SpriteRenderer* icon = emojiIcon.get())
            icon->SetSprite(
                emojiSp[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(emojiSp.size())))]);
        SetEmojiShown(true);
    }
    m_fEmojiTimer = 0.0f;
}

void Director::SetEmojiShown(bool shown) {
    if (eng::GameObject* bubble = emoji.get()) bubble->SetActive(shown);
}

// ---- DirectorTag ----

void DirectorTag::Start() {
    UpdateModel();
    if (DirectorMgr* directors = DirectorMgr::Instance())
        directors->AttachDirectorUpgradeEvent(directorId, this, [this] { UpdateModel(); });
}

void DirectorTag::UpdateModel() {
    DirectorMgr* directors = DirectorMgr::Instance();
    if (eng::GameObject* shown = directorModle.get())
        shown->SetActive(directors && directors->GetDiretorLevel(directorId) > 0);
}

void DirectorTag::DirectorOnClick() {
    if (DirectorMgr* directors = DirectorMgr::Instance()) directors->ShowDirectorPanel(directorId);
}

// ---- SpecialDirctor ----

void SpecialDirctor::Start() {
    Init();
    IsActive = false;
    IsActive1 = false;
    // With two figures of one idTag, the later Start takes the entry.
    s_dicDirectors[idTag] = this;
}

void SpecialDirctor::OnDestroy() {
    s_dicDirectors.clear();
}

void SpecialDirctor::Show(int id) {
    eng::Log::Format(eng::LogLevel::Info, "开始显示经理...{}", id);
    try {
        auto it = s_dicDirectors.find(id);
        SpecialDirctor* figure = it == s_dicDirectors.end() ? nullptr : it->second.get();
        if (!figure) return;
        figure->IsActive = true;
        figure->IsActive1 = true;
        if (eng::GameObject* shown = figure->model.get())
            shown->SetActive(true);
        else
            eng::Log::Info("模型为空");
        eng::Log::Format(eng::LogLevel::Info, "经理显示成功...{}", id);
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("经理开始显示报错：") + error.what());
    }
}
