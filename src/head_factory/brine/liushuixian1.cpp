#include "head_factory/brine/liushuixian1.h"

#include <string>

#include "engine/core/core.h"
#include "engine/nav/path_mover.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/brine/empty_rack.h"

namespace {

std::string SlotKey(int slot) {
    return SaveTags::Soaking2ConveyorBeltCount + "_" + std::to_string(slot);
}

}  // namespace

int liushuixian1::SavedRacks() {
    const int total = DataMgr::GetInt(SaveTags::Soaking2ConveyorBeltCount, 0);
    int sum = 0;
    for (int i = 0; i < total; ++i) sum += DataMgr::GetInt(SlotKey(i), 0);
    return sum;
}

eng::GameObject* liushuixian1::Send(int slot, int count, float speed) {
    eng::GameObject* group = eng::Instantiate(zhishijia, transform());
    if (!group) return nullptr;
    group->SetName(std::to_string(slot) + ";" + std::to_string(count));
    group->SetTag(kGroupTag);
    if (eng::Transform* racks = group->transform()->Find("LumbRacks"))
        for (std::size_t i = 0; i < racks->childCount(); ++i)
            racks->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) < count);
    eng::PathMover* mover = group->GetComponent<eng::PathMover>();
    if (!mover) mover = group->AddComponent<eng::PathMover>();
    mover->SetPath(mubiao1.get());
    mover->SetSpeed(speed);
    if (EmptyRack* gated = group->GetComponent<EmptyRack>()) {
        gated->spline = mover;
        gated->m_fCacheSpeed = speed;
    }
    return group;
}

void liushuixian1::shengcheng(int count) {
    if (count <= 0) return;
    const int total = DataMgr::GetInt(SaveTags::Soaking2ConveyorBeltCount, 0);
    int slot = total;
    for (int i = 0; i < total; ++i)
        if (DataMgr::GetInt(SlotKey(i), 0) == 0) {
            slot = i;
            break;
        }
    if (slot == total) DataMgr::SetInt(SaveTags::Soaking2ConveyorBeltCount, total + 1);
    DataMgr::SetInt(SlotKey(slot), count);
    Send(slot, count, kBeltSpeed);
}

void liushuixian1::Start() {
    const int total = DataMgr::GetInt(SaveTags::Soaking2ConveyorBeltCount, 0);
    if (total <= 0) return;
    pointCanUse = false;
    eng::Ref<liushuixian1> self(this);
    StartCoroutine([](eng::Ref<liushuixian1> belt, int total) -> eng::Routine {
        for (int slot = 0; slot < total; ++slot) {
            liushuixian1* live = belt.get();
            if (!live) co_return;
            const int count = DataMgr::GetInt(SlotKey(slot), 0);
            if (count <= 0) continue;
            live->Send(slot, count, kBeltSpeed);
            co_await eng::WaitSeconds(1.0f);
        }
        if (liushuixian1* live = belt.get()) live->pointCanUse = true;
    }(self, total));
}
