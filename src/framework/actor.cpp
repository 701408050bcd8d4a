/*
 * Turns base speeds into the values a unit moves, turns and animates with, and offers tweens,
 * animator calls and effects on top. SpeedInit picks the bases, UpdateSpeed scales them by the
 * level multiplier into the m_Cur fields, and UpdateSpeedBuff applies the buff and tap factors to
 * give moveSpeed and rotateSpeed, which the tweens read. The m_Cur fields carry neither buff nor
 * tap factor, so UpdateSpeedBuff can run repeatedly without compounding. Buff events and taps
 * therefore rerun only that last stage.
 */
#include "framework/actor.h"

#include <algorithm>
#include <memory>

#include "economy/main_mgr.h"
#include "economy/speed_buff.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/tween/transform_tweens.h"
#include "framework/config/game_data.h"
#include "framework/game_constants.h"
#include "framework/game_object_pool.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/unit_effects.h"

// ---- speed and state ----

void Actor::StartInit() {
    // A speedBuff that is already assigned is kept; the search runs only when the reference is
    // empty.
    if (!speedBuff) speedBuff = GetComponentInChildren<SpeedBuff>(true);
    if (SpeedBuff* buff = speedBuff.get()) buff->HideBuff();
    SpeedInit(speedType);
    // With a base of 1, m_CurAnimatorSpeed later equals the level multiplier itself.
    m_fBaseAnimatorSpeed = 1.0f;
    m_bIsInit = true;
    // A unit without a speedBuff does not subscribe here: its factor in GetSpeedBuff is a constant
    // 1, so there would be nothing to recompute.
    if (speedBuff)
        if (MainMgr* main = MainMgr::Instance())
            main->speedbuffAct.Add(this, [this](bool on) { OnSpeedBuff(on); });
}

namespace {

// The vehicle configuration's speed pair of each speed type.
struct SpeedPair {
    SpeedType type;
    // Members are held as pointers, so the lookup reads whichever configuration object is loaded
    // when SpeedInit runs.
    float SceneVehicleConfig::*move;
    float SceneVehicleConfig::*turn;
};
constexpr SpeedPair kSpeedPairs[] = {
    {SpeedType::MilkCar, &SceneVehicleConfig::MilkCarMoveSpeed, &SceneVehicleConfig::MilkCarRotateSpeed},
    {SpeedType::FeedSpeed, &SceneVehicleConfig::feedMoveSpeed, &SceneVehicleConfig::feedRotateSpeed},
    {SpeedType::ForkTruck, &SceneVehicleConfig::forkTruckMoveSpeed,
     &SceneVehicleConfig::forkTruckRotateSpeed},
    {SpeedType::DieforkTruck, &SceneVehicleConfig::dieForkTruckMoveSpeed,
     &SceneVehicleConfig::dieForkTruckRotateSpeed},
    {SpeedType::AutoForklift, &SceneVehicleConfig::autoForkliftMoveSpeed,
     &SceneVehicleConfig::autoForkliftRotateSpeed},
    {SpeedType::TruckWorker, &SceneVehicleConfig::truckWorkerMoveSpeed,
     &SceneVehicleConfig::truckWorkerRotateSpeed},
};

}  // namespace

void Actor::SpeedInit(SpeedType type) {
    if (type == SpeedType::None) {
        // Here the unit's own fields are the base, so this must run before UpdateSpeed overwrites
        // them with scaled values. Otherwise a moveSpeed of 10 already scaled to 12 would become
        // the new base.
        m_fBaseMoveSpeed = moveSpeed;
        m_fBaseRotateSpeed = rotateSpeed;
        return;
    }
    const GameData* root = DataMgr::gd();
    // Without game data, or for a type absent from the table, the base speeds keep their previous
    // values, which are 0 in a new unit.
    if (!root) return;
    for (const SpeedPair& pair : kSpeedPairs) {
        if (pair.type != type) continue;
        m_fBaseMoveSpeed = root->sceneVehicleConfig.*pair.move;
        m_fBaseRotateSpeed = root->sceneVehicleConfig.*pair.turn;
        return;
    }
}

// With a base move speed of 10 and a multiplier of 1.2, m_CurMoveSpeed is 12; a buff of 2 and a
// tap factor of 1.5 then make moveSpeed 36. A base turn speed of 200 gives 240, and 480 with the
// buff.
void Actor::UpdateSpeed(float speedMul, bool isUpgrade) {
    (void)isUpgrade;
    m_CurMoveSpeed = m_fBaseMoveSpeed * speedMul;
    m_CurRotateSpeed = m_fBaseRotateSpeed * speedMul;
    m_CurAnimatorSpeed = m_fBaseAnimatorSpeed * speedMul;
    if (eng::Animator* animator = actorAnima.get()) animator->SetSpeed(m_CurAnimatorSpeed);
    moveSpeed = m_CurMoveSpeed;
    rotateSpeed = m_CurRotateSpeed;
    // Must come last, as it replaces the plain values just set with ones that include a running
    // buff or tap.
    UpdateSpeedBuff();
}

// Needs an earlier UpdateSpeed: until then the m_Cur fields are 0, and so are the resulting
// speeds.
void Actor::UpdateSpeedBuff() {
    const float buff = GetSpeedBuff();
    if (eng::Animator* animator = actorAnima.get()) animator->SetSpeed(m_CurAnimatorSpeed * buff);
    moveSpeed = m_CurMoveSpeed * buff * clickSpeedAdd;
    // The tap speeds up moving, not turning.
    rotateSpeed = m_CurRotateSpeed * buff;
}

float Actor::GetSpeedBuff() const {
    const SpeedBuff* buff = speedBuff.get();
    return buff ? buff->GetSpeedBuff() : 1.0f;
}

void Actor::UpdateTime(float time, bool isUpgrade) {
    (void)time;
    (void)isUpgrade;
}

void Actor::UpdateActive(bool isActive, bool isUnlockOperation) {
    (void)isUnlockOperation;
    m_bIsUnlock = isActive;
    gameObject()->SetActive(isActive);
}

void Actor::OnSpeedBuff(bool on) {
    // Acts only on a change, so a repeated event with the same value neither hides the emoji again
    // nor touches the bubble.
    if (on != curbuffStatus) {
        if (on) {
            HideEmoji();
            if (SpeedBuff* buff = speedBuff.get()) buff->ShowBuff();
        } else if (SpeedBuff* buff = speedBuff.get()) {
            buff->HideBuff();
        }
        // Runs after the bubble has been shown or hidden, because the factor is read back from
        // speedBuff.
        UpdateSpeedBuff();
    }
    curbuffStatus = on;
}

void Actor::SpeedFast() {
    const eng::Ref<eng::GameObject> trail = UnitEffects::NewTrail(trailTrans.get());
    // The factor is assigned, not multiplied, so several quick taps still give 1.5 and not 2.25.
    clickSpeedAdd = kTapSpeedUp;
    UpdateSpeedBuff();
    // The trail reference is captured by value, so each timer destroys the trail of its own tap,
    // and only if that object still exists.
    Timer::DelayTimer(this, kTapSpeedUpSeconds, [this, trail] {
        clickSpeedAdd = 1.0f;
        UpdateSpeedBuff();
        if (eng::GameObject* copy = trail.get()) eng::Destroy(copy);
    });
}

// ---- movement ----

void Actor::DOMove(eng::Vector3 position, std::function<void()> callback) {
    // Being speed-based, the tween takes units per second instead of a duration: 20 units at a
    // moveSpeed of 10 take 2 s.
    eng::Tween move = eng::DOMove(transform(), position, moveSpeed).SetSpeedBased();
    if (callback) move.OnComplete(std::move(callback));
}

void Actor::DORotate(eng::Vector3 angles, std::function<void()> callback) {
    eng::Tween turn = eng::DORotate(transform(), angles, rotateSpeed).SetSpeedBased();
    if (callback) turn.OnComplete(std::move(callback));
}

// Uses the caller's speed as given, so neither the level multiplier nor the buff affects this
// turn.
void Actor::DORotate(eng::Vector3 angles, float speed) {
    eng::DORotate(transform(), angles, speed).SetSpeedBased();
}

void Actor::DOLookAt(eng::Vector3 target, std::function<void()> callback) {
    eng::Tween turn = eng::DOLookAt(transform(), target, rotateSpeed).SetSpeedBased();
    if (callback) turn.OnComplete(std::move(callback));
}

void Actor::DOLookAtXZ(eng::Vector3 target, std::function<void()> callback) {
    // For a unit at height 1, a target of (4, 7, 2) becomes (4, 1, 2), which keeps the unit from
    // pitching up.
    target.y = transform()->position().y;
    DOLookAt(target, std::move(callback));
}

// ---- animator ----

void Actor::PlayAnimation(std::string_view state) {
    if (eng::Animator* animator = actorAnima.get()) animator->Play(state);
}

void Actor::PlayAnimationByTrigger(std::string_view trigger) {
    if (eng::Animator* animator = actorAnima.get()) animator->SetTrigger(trigger);
}

void Actor::PlayAnimationByInt(std::string_view parameter, int value) {
    if (eng::Animator* animator = actorAnima.get()) animator->SetInteger(parameter, value);
}

// ---- effects and the bubble ----

void Actor::ShowUpgradeBoxFx(eng::Vector3 localScale) {
    eng::GameObject* box = GameObjectPoolMgr::instance()->GetGameObject(G::Res_Fx_Box, 2.0f);
    if (!box) return;
    eng::Transform* place = box->transform();
    // The box comes from a pool and may carry the placement of an earlier use, so position,
    // rotation and scale are all set again under the new parent.
    place->SetParent(transform(), false);
    place->SetLocalPosition(eng::Vector3::zero);
    place->SetLocalEulerAngles(eng::Vector3::zero);
    place->SetLocalScale(localScale);
}

eng::Vector3 Actor::EmojiAnchor() const {
    const eng::Transform* anchor = emojiTrans.get();
    // Units without an emojiTrans use their own position as the anchor.
    return (anchor ? anchor : transform())->position();
}

void Actor::ShowEmoji(EmojiType type) {
    UnitEffects::ShowEmoji(emoji, emojiImage, emojiType, EmojiAnchor(), type);
}

void Actor::HideEmoji() {
    UnitEffects::HideEmoji(emoji);
}

void Actor::SetEmojiPostion() {
    UnitEffects::PlaceEmoji(emoji, EmojiAnchor());
}

void Actor::SetEmojiParent() {
    if (eng::GameObject* bubble = emoji.get()) bubble->transform()->SetParent(emojiTrans.get(), true);
}

// ---- ActorMgr ----

void ActorMgr::AddNewActor(Actor* actor) {
    // Null and already listed units are ignored, so a unit has at most one entry through this
    // method.
    if (!actor || IsExist(actor)) return;
    m_lstActor.emplace_back(actor);
}

bool ActorMgr::IsExist(const Actor* actor) const {
    return std::any_of(m_lstActor.begin(), m_lstActor.end(),
                       [actor](const eng::Ref<Actor>& entry) { return entry.get() == actor; });
}

void ActorMgr::Update() {
    auto gone = std::find_if(m_lstActor.begin(), m_lstActor.end(),
                             [](const eng::Ref<Actor>& entry) { return !entry; });
    // One entry goes per call: three units vanishing together take three frames to clear, so
    // readers of the list must expect empty references.
    if (gone != m_lstActor.end()) m_lstActor.erase(gone);
}

// ---- SceneDirector ----

void SceneDirector::Awake() {
    actorAnima = GetComponentInChildren<eng::Animator>(true);
}

void SceneDirector::OnEnable() {
    // Needed at each enabling, since Idle runs to its end once the object is found inactive.
    StartCoroutine(Idle());
}

eng::Routine SceneDirector::Idle() {
    while (gameObject()->activeInHierarchy()) co_await eng::NextFrame();
}
