/*
 * Takes in and gives out a holder's full racks and keeps its sign in step with the rack store.
 * AddFullRack and RemoveFullRack work through Racks(), so a child holder counts in its parent's
 * store yet switches its own sign. Awake has to run before Start, which restores the store and
 * then links the direct children.
 */
#include "head_factory/brine/yanshui.h"

#include <algorithm>
#include <string>

#include "engine/core/core.h"
#include "engine/core/time.h"

namespace {

// Full racks that fit both the free places and the free lump room, so that a rack never arrives without
// its lumps.
int Room(const MilkLumpRacks& racks) {
    const int places = std::max(0, racks.m_iCurUnlockRack - racks.m_iCurShowRack);
    // The division drops space for a partial rack. With 3 places unlocked, 1 rack shown and lump
    // space for one rack, the result is min(2, 1) = 1.
    const int lumps = std::max(0, racks.m_iMaxStorage - racks.m_iCurStorage) / MilkLumpRacks::kLumpsPerRack;
    return std::min(places, lumps);
}

}  // namespace

void yanshui::Awake() {
    isNeedInit = true;
}

MilkLumpRacks& yanshui::Racks() {
    // An owner that is this holder itself counts as none; following it would recurse without end.
    yanshui* owner = storeOwner.get();
    return owner && owner != this ? owner->Racks() : lumpRacks;
}

const MilkLumpRacks& yanshui::Racks() const {
    const yanshui* owner = storeOwner.get();
    return owner && owner != this ? owner->Racks() : lumpRacks;
}

void yanshui::Start() {
    if (!isNeedInit || initDone_) return;
    initDone_ = true;
    eng::Transform* parent = transform()->parent();
    const std::string prefix =
        (parent ? parent->gameObject()->name() : std::string()) + "_" + gameObject()->name() + "_";
    lumpRacks.UpdateUnlock(kPlaces, prefix);
    if (lumpRacks.GetFullRack() > 0) {
        kaiqi();
    } else {
        guanbi();
        lumpRacks.SetShowRack(0);
    }
    for (std::size_t i = 0; i < transform()->childCount(); ++i)
        if (yanshui* child = transform()->GetChild(i)->gameObject()->GetComponent<yanshui>()) {
            child->storeOwner = this;
            // A child's Start that comes later returns at once and opens no store of its own.
            child->initDone_ = true;
        }
}

int yanshui::AddFullRack(int count) {
    if (count <= 0) return 0;
    kaiqi();
    // The crane hid the rack models when it took the last rack.
    if (eng::GameObject* models = zhishijia.get()) models->SetActive(true);
    MilkLumpRacks& racks = Racks();
    // With 3 racks offered and room for 2, two are stored and 1 is returned.
    const int fit = std::min(count, Room(racks));
    if (fit > 0) racks.AddFullRack(fit);
    return count - fit;
}

void yanshui::RemoveFullRack(int count) {
    MilkLumpRacks& racks = Racks();
    racks.RemoveFullRack(count);
    if (racks.GetShowRack() <= 0) guanbi();
}

void yanshui::kaiqi() {
    if (eng::GameObject* sign = zhishi.get()) sign->SetActive(true);
}

void yanshui::guanbi() {
    if (eng::GameObject* sign = zhishi.get()) sign->SetActive(false);
}

void yanshuihuojia::Update() {
    const eng::Transform* goal = aa.get();
    if (!goal) return;
    eng::Transform* self = transform();
    // At the default speed a frame of 0.02 s moves at most 0.2 units, and the step does not pass
    // the goal.
    self->SetPosition(eng::Vector3::MoveTowards(self->position(), goal->position(),
                                                static_cast<float>(SpeedUp) * eng::Time::deltaTime()));
}
