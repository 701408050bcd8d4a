#pragma once
// The Head Factory's curd line in "PlayScene01": the three stirring lines with their vats, machines,
// stirring workers and press workers on the stirring pad, and the press building with a press, an output, a
// slider, two porters and a rack group of six places per line on the three press pads. The press needs the
// stirring lines and the tank: build the tank, then the stirring lines, then the press.

namespace scenes {

struct HeadFactoryParts;

void BuildStirringLines(HeadFactoryParts& parts);
void BuildPress(HeadFactoryParts& parts);

}  // namespace scenes
