#pragma once
// The manager figures of the scene: Director idles and patrols between two points with mood bubbles,
// DirectorTag shows its model once its manager is hired and opens the managers screen when tapped, and
// SpecialDirctor is a walking Head Factory manager that stays still and hidden until code shows it by id.

#include <map>
#include <vector>

#include "economy/jingli.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Animator;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace eng

class Director : public BaseBehavior {
public:
    enum class Action : int { Idle = 1, Patrol = 2 };

    eng::Ref<eng::Transform> point1;
    eng::Ref<eng::Transform> point2;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::GameObject> emoji;
    eng::Ref<eng::SpriteRenderer> emojiIcon;
    std::vector<const eng::Sprite*> emojiSp;
    float m_fMoveSpeed = 2.5f;

    void Start() override;
    void Update() override;

    Action CurrentAction() const { return m_action; }
    eng::Transform* PatrolTarget() const { return m_target.get(); }

private:
    void EnterIdle();
    void EnterPatrol();
    void UpdateEmoji();
    void SetEmojiShown(bool shown);

    Action m_action = Action::Idle;
    float m_fIdleTimer = 0.0f;
    float m_fIdleDuration = 0.0f;
    float m_fEmojiTimer = 0.0f;
    float m_fEmojiDelay = 0.0f;
    float m_fEmojiDuration = 0.0f;
    eng::Ref<eng::Transform> m_target;
};

class DirectorTag : public BaseBehavior {
public:
    int directorId = 1;
    eng::Ref<eng::GameObject> directorModle;

    void Start() override;
    // A tap on the manager's collider.
    void DirectorOnClick();

private:
    void UpdateModel();
};

class SpecialDirctor : public jingli {
public:
    eng::Ref<eng::GameObject> model;

    void Start() override;
    void OnDestroy() override;

    // Switches the special manager of that id on and shows its model.
    static void Show(int id);

private:
    static inline std::map<int, eng::Ref<SpecialDirctor>> s_dicDirectors;
};
