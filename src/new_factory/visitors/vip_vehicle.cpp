/*
 * Flies VIP vehicles in and out and keeps them in a pool between visits. AddNewVip takes a hidden
 * vehicle or makes one, and InitStart sends it in; Update moves it along lsCurPaths, and Arrive
 * picks the next phase from m_eWorkStatus. The figure's walks go through WalkFigure, whose
 * callback carries the sequence on to VipLanding or FlyOut. The hooks put on the offer start, show
 * and end a visit, and VipEnd returns the vehicle to the pool.
 */
#include "new_factory/visitors/vip_vehicle.h"

#include <utility>

#include "economy/main_mgr.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/tween/transform_tweens.h"
#include "framework/camera/camera_mgr.h"
#include "publisher/offers/ads_ctrl.h"
#include "publisher/offers/ads_items.h"

namespace {

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* go = object.get()) go->SetActive(shown);
}

}  // namespace

// ---- the vehicle ----

void VipVehicle::InitStart(VipMgr* mgr, const PathCellList& enters, const PathCellList& leaves) {
    // Both routes are kept whole: the flights work on copies in lsCurPaths, and FlyOut needs
    // lstEnters again to free the landing point.
    m_cVipMgr = eng::Ref<VipMgr>(mgr);
    lstEnters = enters;
    lstLeaves = leaves;
    m_fLandTimer = 0.0f;
    m_bIsLanding = false;
    SetShown(landingFx, false);
    SetShown(clickArea, false);
    if (!lstEnters.empty())
        if (PathCell* first = lstEnters.front().get()) transform()->SetPosition(first->position());
    if (eng::GameObject* figure = manager.get())
        managerAni = figure->GetComponentInChildren<eng::Animator>(true);
    StartToLand();
}

void VipVehicle::StartToLand() {
    lsCurPaths = lstEnters;
    if (!lsCurPaths.empty())
        if (PathCell* landing = lsCurPaths.back().get()) landing->isUsed = true;
    m_iIndexTag = 0;
    curStatus = AStatus::Move;
    m_eWorkStatus = WorkStatus::ToLand;
    PlayAnimation(AName::Move);
}

// Passes at most one point a frame. MoveTowards does not overshoot, so the vehicle ends on the
// point and the distance test passes. With three points the index goes 0, 1, 2, and at 3 it is
// reset and Arrive is called.
void VipVehicle::Update() {
    if (curStatus != AStatus::Move) return;
    if (lsCurPaths.empty()) {
        // A route without points ends where it starts.
        Arrive();
        return;
    }
    if (m_iIndexTag < 0 || m_iIndexTag >= static_cast<int>(lsCurPaths.size())) m_iIndexTag = 0;
    if (PathCell* point = lsCurPaths[static_cast<std::size_t>(m_iIndexTag)].get()) {
        const eng::Vector3 target = point->position();
        const eng::Vector3 at =
            eng::Vector3::MoveTowards(transform()->position(), target, moveSpeed * eng::Time::deltaTime());
        transform()->SetPosition(at);
        if (eng::Vector3::Distance(at, target) < kArrivedWithin) ++m_iIndexTag;
    } else {
        ++m_iIndexTag;
    }
    SetEmojiPostion();
    if (m_iIndexTag >= static_cast<int>(lsCurPaths.size())) {
        m_iIndexTag = 0;
        Arrive();
    }
}

// Leaving Move first stops Update from arriving again in the next frame. After a landing the
// vehicle stays in Work until FlyOut; after a flight out both states return to None before VipEnd
// pools it.
void VipVehicle::Arrive() {
    curStatus = AStatus::Work;
    if (m_eWorkStatus == WorkStatus::ToLand) {
        Landed();
    } else if (m_eWorkStatus == WorkStatus::ToLeave) {
        curStatus = AStatus::None;
        m_eWorkStatus = WorkStatus::None;
        if (VipMgr* mgr = m_cVipMgr.get()) mgr->VipEnd(this);
    }
}

// Touching down is not yet a landing for the manager: the vehicle enters lstLandingVip only when
// the figure's walk has ended.
void VipVehicle::Landed() {
    m_bIsLanding = true;
    SetShown(clickArea, true);
    SetShown(landingFx, true);
    PlayAnimation(AName::Idle);
    if (eng::AudioSource* sound = audioSource.get()) sound->Stop();
    SetShown(manager, true);
    if (eng::Animator* figure = managerAni.get()) figure->SetTrigger("walk");
    eng::Transform* mark = managerTrans.empty() ? nullptr : managerTrans[0].get();
    // The callback may run after the vehicle is gone, so it holds a Ref and checks it instead of
    // using this.
    eng::Ref<VipVehicle> self(this);
    WalkFigure(mark, [self] {
        VipVehicle* vehicle = self.get();
        if (!vehicle) return;
        eng::GameObject* figure = vehicle->manager.get();
        eng::Transform* dance = vehicle->managerTrans.empty() ? nullptr : vehicle->managerTrans[0].get();
        if (figure && dance) eng::DORotate(figure->transform(), dance->eulerAngles(), 0.01f);
        if (eng::Animator* animator = vehicle->managerAni.get()) animator->SetTrigger("dance");
        if (VipMgr* mgr = vehicle->m_cVipMgr.get()) mgr->VipLanding(vehicle);
    });
}

// With no figure or mark, the callback runs at once, inside this call, so the sequence goes on
// without the walk instead of stopping here.
void VipVehicle::WalkFigure(eng::Transform* mark, std::function<void()> then) {
    eng::GameObject* figure = manager.get();
    if (!figure || !mark) {
        eng::Log::Error("VipVehicle: no manager figure or mark to walk to");
        then();
        return;
    }
    eng::Vector3 towards = mark->position();
    // Taking the figure's own height keeps it upright as it turns; at distance 0 there is no
    // direction to face, so the turn is left out.
    towards.y = figure->transform()->position().y;
    if (eng::Vector3::Distance(towards, figure->transform()->position()) > 0.0f)
        figure->transform()->LookAt(towards);
    eng::DOMove(figure->transform(), mark->position(), kFigureWalkSeconds)
        .SetEase(eng::Ease::Linear)
        .OnComplete(std::move(then));
}

void VipVehicle::StartToLeave(bool value) {
    ShowEmoji(value ? EmojiType::joy : EmojiType::mad);
    eng::Transform* mark = managerTrans.size() > 1 ? managerTrans[1].get() : nullptr;
    if (eng::Animator* figure = managerAni.get()) figure->SetTrigger("walk");
    eng::Ref<VipVehicle> self(this);
    WalkFigure(mark, [self] {
        if (VipVehicle* vehicle = self.get()) vehicle->FlyOut();
    });
}

// Undoes what StartToLand and Landed set up, including the landing point's isUsed flag. ToLeave
// tells Arrive to pool the vehicle at the route's end; with ToLand still set it would land again.
void VipVehicle::FlyOut() {
    SetShown(manager, false);
    HideEmoji();
    m_bIsLanding = false;
    SetShown(clickArea, false);
    SetShown(landingFx, false);
    lsCurPaths = lstLeaves;
    if (!lstEnters.empty())
        if (PathCell* landing = lstEnters.back().get()) landing->isUsed = false;
    m_iIndexTag = 0;
    curStatus = AStatus::Move;
    m_eWorkStatus = WorkStatus::ToLeave;
    PlayAnimation(AName::Move);
    if (eng::AudioSource* sound = audioSource.get()) sound->Play();
}

void VipVehicle::OnClick() {
    VipMgr* mgr = m_cVipMgr.get();
    if (AdsItems* offer = mgr ? mgr->adsItems.get() : nullptr) offer->PanelShow();
}

// ---- the manager ----

void VipMgr::Start() {
    // The scene's own vehicle enters the pool first, so the first VIP can use it without a copy.
    // This comes before the offer check, so it is hidden even when there is no offer.
    if (VipVehicle* original = vip.get()) VipEnd(original);
    AdsCtrl* offers = AdsCtrl::Instance();
    AdsItems* offer = offers ? offers->GetAdsItem(ADSTag::Ads_VIPCash) : nullptr;
    if (!offer) {
        eng::Log::Warning("VipMgr: the scene has no VIP-cash offer; no VIP comes");
        return;
    }
    adsItems = eng::Ref<AdsItems>(offer);
    InstallHooks(*offer);
}

void VipMgr::InstallHooks(AdsItems& offer) {
    // The offer may outlive the scene's manager; a hook of a gone manager answers as if nothing had landed.
    eng::Ref<VipMgr> self(this);
    offer.IsCanShowEvent = [self] {
        const VipMgr* mgr = self.get();
        return mgr && !mgr->lstLandingVip.empty();
    };
    offer.IsCanShowPanelEvent = [self] {
        const VipMgr* mgr = self.get();
        return mgr && mgr->m_bIsLookAtVehicle;
    };
    offer.OnClickShowBtn = [self] {
        if (VipMgr* mgr = self.get()) mgr->StartToVehicle();
    };
    offer.AdsStatusShowEvent = [self] {
        if (VipMgr* mgr = self.get()) mgr->AddNewVip();
    };
    // This hook and the end hook below both call LeaveVip; m_bIsInVip lets the first call through
    // and makes the second do nothing.
    offer.StartAdsEvent = [self](bool value) {
        if (VipMgr* mgr = self.get()) mgr->LeaveVip(value);
    };
    offer.AdsStatusEndEvent = [self](bool value) {
        if (VipMgr* mgr = self.get()) mgr->LeaveVip(value);
    };
}

void VipMgr::AddNewVip() {
    // Vehicles destroyed while landed are dropped first, since a dead entry would make the list
    // look occupied and keep the next VIP away.
    std::erase_if(lstLandingVip, [](const eng::Ref<VipVehicle>& vehicle) { return !vehicle; });
    if (!lstLandingVip.empty()) return;
    VipVehicle* vehicle = nullptr;
    while (!vehicle && !vipVehicles.empty()) {
        vehicle = vipVehicles.front().get();
        vipVehicles.pop_front();
    }
    if (!vehicle) {
        const VipVehicle* original = vip.get();
        eng::Transform* parent = original ? original->transform()->parent() : transform();
        eng::GameObject* copy = eng::Instantiate(vipTemplate, parent);
        vehicle = copy ? copy->GetComponentInChildren<VipVehicle>(true) : nullptr;
        if (!vehicle) {
            eng::Log::Error("VipMgr: no VIP vehicle template");
            if (copy) eng::Destroy(copy);
            return;
        }
    }
    vehicle->gameObject()->SetActive(true);
    vehicle->InitStart(this, lstEnter, lstLeave);
    m_bIsInVip = true;
}

void VipMgr::LeaveVip(bool value) {
    if (!m_bIsInVip) return;
    m_bIsLookAtVehicle = false;
    m_bIsInVip = false;
    // The list is emptied before a vehicle is told to leave, so the show condition is false at
    // once and the loop runs over its own copy.
    const std::vector<eng::Ref<VipVehicle>> landed = std::exchange(lstLandingVip, {});
    for (const eng::Ref<VipVehicle>& entry : landed)
        if (VipVehicle* vehicle = entry.get()) vehicle->StartToLeave(value);
}

void VipMgr::StartToVehicle() {
    // Stays false until the camera callback raises it, so the panel condition answers false during
    // the move, and also when there is no landed vehicle or no camera.
    m_bIsLookAtVehicle = false;
    const VipVehicle* first = lstLandingVip.empty() ? nullptr : lstLandingVip.front().get();
    CameraMgr* camera = CameraMgr::Instance();
    if (!first || !camera) return;
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
    eng::Ref<VipMgr> self(this);
    camera->CameraMoveView(first->transform()->position(), 20.0f, 0.3f, [self] {
        if (VipMgr* mgr = self.get()) mgr->m_bIsLookAtVehicle = true;
    });
}

void VipMgr::VipLanding(VipVehicle* vehicle) {
    if (vehicle) lstLandingVip.emplace_back(vehicle);
}

void VipMgr::VipEnd(VipVehicle* vehicle) {
    if (!vehicle) return;
    vehicle->gameObject()->SetActive(false);
    vipVehicles.emplace_back(vehicle);
}

void VipMgr::VipClick() {
    if (AdsItems* offer = adsItems.get()) offer->PanelShow();
}
