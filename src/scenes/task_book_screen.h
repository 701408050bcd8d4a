#pragma once
// The Head Factory's task book and its own managers view, placed in "PlayScene01" after the stations: each
// a hidden pop-up with its pop-up controller and an open button on the display (under the upgrade screen).
// The task book is the tap router's task panel (shexian::renwu), the managers view its managers panel
// (shexian::shezhi[0]).

namespace scenes {

struct HeadFactoryParts;

void BuildTaskBook(HeadFactoryParts& parts);
void BuildHeadFactoryManagersView(HeadFactoryParts& parts);

}  // namespace scenes
