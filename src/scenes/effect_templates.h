#pragma once
// The templates of the scene controller's pools: flying icons, "+N" labels at the counters and in the
// scene, the double-income mark and the small bursts. Each is drawn as a distinct shape and colour.

namespace scenes {

void RegisterEffectTemplates();

}  // namespace scenes
