#include "head_factory/brine/lianggan.h"

#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/nav/path_mover.h"
#include "engine/physics/collider.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/brine/empty_rack.h"
#include "head_factory/brine/soaking_manager.h"
#include "head_factory/brine/yanshui2.h"
#include "head_factory/brine/yanshuichi.h"

namespace {

eng::PathMover* Mover(eng::GameObject* go) {
    eng::PathMover* mover = go->GetComponent<eng::PathMover>();
    return mover ? mover : go->AddComponent<eng::PathMover>();
}

}  // namespace

float lianggan::PathSpeed() const {
    const yanshuichi* pools = yanshui.get();
    const int level = pools && pools->niuLV.size() > 2 ? pools->niuLV[2] : 0;
    return 2.0f + 0.01f * static_cast<float>(level);
}

void lianggan::SetCount(int count) {
    m_iCurEmptyCount = count < 0 ? 0 : count;
    DataMgr::SetInt(SaveTags::SoakingBeltEmptyRack, m_iCurEmptyCount);
    if (yanshui2* belt = conveyorBelt.get()) belt->isStart = m_iCurEmptyCount < m_iSaveMaxCount;
}

void lianggan::Start() {
    const int saved = DataMgr::GetInt(SaveTags::SoakingBeltEmptyRack, 0);
    SetCount(saved);
    if (m_iCurEmptyCount <= 0) return;
    StartCoroutine([](eng::Ref<lianggan> self, int count) -> eng::Routine {
        for (int i = 0; i < count; ++i) {
            lianggan* live = self.get();
            if (!live) co_return;
            live->SendEmptyRack(kRestoreSpeed);
            co_await eng::WaitSeconds(kRestoreEvery);
        }
    }(eng::Ref<lianggan>(this), m_iCurEmptyCount));
}

eng::GameObject* lianggan::SendEmptyRack(float speed) {
    eng::GameObject* rack = eng::Instantiate(zhishijia, transform());
    if (!rack) return nullptr;
    eng::PathMover* mover = Mover(rack);
    mover->SetPath(mubiao1.get());
    mover->SetSpeed(speed);
    if (EmptyRack* empty = rack->GetComponent<EmptyRack>()) {
        empty->spline = mover;
        empty->m_fCacheSpeed = speed;
        empty->emptyRackCtrl = this;
    }
    return rack;
}

void lianggan::SendPiece() {
    eng::GameObject* piece = eng::Instantiate(zhishi, transform());
    if (!piece) return;
    piece->SetTag(kPieceTag);
    eng::PathMover* mover = Mover(piece);
    mover->SetPath(mubiao2.get());
    mover->SetSpeed(PathSpeed());
}

void lianggan::OnTriggerEnter(eng::Collider* other) {
    // The pieces it sends carry the same tag: only a rack of the conveyor is separated.
    if (other && other->gameObject()->CompareTag(kSoakedRackTag) && other->GetComponent<zhishiyidong>())
        Separate(other->gameObject());
}

void lianggan::Separate(eng::GameObject* soakedRack) {
    if (!soakedRack || soakedRack->destroyRequested()) return;
    soakingManager* books = soakingManager::Instance();
    zhishiyidong* rack = soakedRack->GetComponent<zhishiyidong>();
    if (!rack) return;
    if (books) {
        books->RemoveComplete(rack);
    } else {
        eng::Destroy(soakedRack);
    }
    if (books) books->SeparateRackEvent.Invoke();
    SendEmptyRack(PathSpeed());
    SetCount(m_iCurEmptyCount + 1);
    cishu = 0;
    kaiguan = true;
}

void lianggan::Update() {
    if (!kaiguan || cishu > kPiecesPerRack) return;
    time += eng::Time::deltaTime();
    if (time >= kPieceEvery) {
        SendPiece();
        time = 0.0f;
        ++cishu;
        if (cishu >= kPiecesPerRack) kaiguan = false;
    }
}

void lianggan::EmptyRackRecycle(eng::GameObject* rack) {
    if (rack) eng::Destroy(rack);
    SetCount(m_iCurEmptyCount - 1);
}
