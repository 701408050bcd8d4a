/*
 * Switches lists of scene objects on or off, either all alike or split at a count, skipping empty
 * references.
 */
#include "head_factory/gather.h"

#include <cstddef>
#include <cstdint>

#include "economy/main_mgr.h"
#include "engine/core/core.h"

void Gather::SetActives(bool active, bool isShowFx) {
    for (const eng::Ref<eng::GameObject>& item : lstItems) {
        eng::GameObject* object = item.get();
        if (!object) continue;
        // Tested before the switch below, since afterwards a newly shown object could not be told
        // from one already on.
        if (isShowFx && active && !object->activeSelf())
            MainMgr::ShowUnlockSmokeFx(object->transform(), eng::Vector3::zero, eng::Vector3::zero,
                                       eng::Vector3::one);
        object->SetActive(active);
    }
    itemActive = active;
}

void Gather::SetCountActive(int count, bool active) {
    // With a count of 2, true shows only objects 0 and 1, and false shows only the others.
    for (std::size_t i = 0; i < lstItems.size(); ++i)
        if (eng::GameObject* object = lstItems[i].get())
            object->SetActive((static_cast<std::int64_t>(i) < count) == active);
}
