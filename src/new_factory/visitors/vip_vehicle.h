#pragma once
// The VIP vehicle of the New Factory and its manager. While the VIP-cash offer is on, a vehicle flies in
// along the route in and lands; its manager figure walks out and dances; a tap on the vehicle or on the
// offer's button opens the offer. Taken, the figure leaves happy; declined or run out, angry; either way it
// walks back and the vehicle flies off along the route out into the pool. The vehicle pays nothing itself.
//
//   pooled -> flying in (Move, ToLand) -> landed (Work) -> figure walking back (2 s)
//          -> flying out (Move, ToLeave) -> pooled
//
// VipMgr owns the vehicles, one template's copies, and installs its hooks on the offer when the scene starts.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "economy/path_cell.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/actor.h"
#include "framework/base_behavior.h"

namespace eng {
class Animator;
class AudioSource;
class Sprite;
class Transform;
}  // namespace eng

class AdsItems;
class VipMgr;

class VipVehicle : public Actor {
public:
    enum class WorkStatus { None = 0, ToLand = 1, ToLeave = 2 };

    // The tap target (tag "VipVehicle"), shown while landed.
    eng::Ref<eng::GameObject> clickArea;
    eng::Ref<eng::GameObject> landingFx;
    // The manager figure; its animator (triggers "walk" and "dance") is found among its children.
    eng::Ref<eng::GameObject> manager;
    std::vector<const eng::Sprite*> sprites;
    eng::Ref<eng::Animator> managerAni;
    // The flight sound.
    eng::Ref<eng::AudioSource> audioSource;
    // Entry 0: where the figure dances; entry 1: where it walks back to.
    std::vector<eng::Ref<eng::Transform>> managerTrans;
    PathCellList lstEnters;
    PathCellList lstLeaves;
    PathCellList lsCurPaths;
    eng::Ref<VipMgr> m_cVipMgr;
    WorkStatus m_eWorkStatus = WorkStatus::None;
    // Index of the next route point.
    int m_iIndexTag = 0;
    bool m_bIsLanding = false;
    // Only ClearDuration touches them.
    float m_fLandTimer = 0.0f;
    float m_fLandDuration = 0.0f;

    static constexpr float kArrivedWithin = 0.02f;
    static constexpr float kFigureWalkSeconds = 2.0f;

    void Update() override;

    void InitStart(VipMgr* mgr, const PathCellList& enters, const PathCellList& leaves);
    // The figure's emoji is joy when the offer was taken, mad otherwise; it walks back, then the vehicle
    // flies out.
    void StartToLeave(bool value);
    // Opens the panel of its manager's offer (a tap on the vehicle).
    void OnClick();
    void ClearDuration() {
        if (m_bIsLanding) m_fLandTimer = m_fLandDuration;
    }

private:
    void StartToLand();
    void Arrive();
    void Landed();
    void FlyOut();
    // The figure faces the mark, walks there in 2 s at a constant rate, then `then`.
    void WalkFigure(eng::Transform* mark, std::function<void()> then);
};

class VipMgr : public BaseBehavior {
public:
    // The template vehicle, and the template its copies are built from.
    eng::Ref<VipVehicle> vip;
    eng::Template vipTemplate;
    // The flight route in, ending on the landing point, and the route out.
    PathCellList lstEnter;
    PathCellList lstLeave;
    // The hidden vehicles, first in first out.
    std::deque<eng::Ref<VipVehicle>> vipVehicles;
    std::vector<eng::Ref<VipVehicle>> lstLandingVip;
    // The VIP-cash offer.
    eng::Ref<AdsItems> adsItems;
    // True once the camera has reached the landed vehicle.
    bool m_bIsLookAtVehicle = false;
    // True from a vehicle's start until the VIP leaves.
    bool m_bIsInVip = false;

    void Start() override;

    // A vehicle from the pool (or a new copy) flies in, unless one has landed.
    void AddNewVip();
    // Every landed vehicle leaves, once per VIP.
    void LeaveVip(bool value);
    // The camera onto the first landed vehicle; the offer's panel may open once it is there.
    void StartToVehicle();
    void VipLanding(VipVehicle* vehicle);
    // Hides the vehicle and puts it into the pool.
    void VipEnd(VipVehicle* vehicle);
    void VipClick();
    void VipLeave(VipVehicle* vehicle) { (void)vehicle; }

private:
    void InstallHooks(AdsItems& offer);
};
