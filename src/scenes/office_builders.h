#pragma once
// The Head Factory's vault (with its tip jar) and generator room on their pads; the hub holds them as jinku
// and fd.

namespace scenes {

struct HeadFactoryParts;

void BuildVault(HeadFactoryParts& parts);
void BuildGeneratorRoom(HeadFactoryParts& parts);

}  // namespace scenes
