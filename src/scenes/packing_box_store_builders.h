#pragma once
// The Head Factory's box store on its pad beside the packing line: the shelf, the stacked cheese boxes and
// the count over them; the hub holds it as storageBox.

namespace scenes {

struct HeadFactoryParts;

// Template of a stored cheese box.
inline constexpr const char* kCheeseBoxTemplate = "HeadFactory/CheeseBox";

void BuildBoxStore(HeadFactoryParts& parts);

}  // namespace scenes
