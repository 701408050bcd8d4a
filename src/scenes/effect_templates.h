#pragma once
// The templates of the scene controller's pools that the screen widgets do not register: flying icons,
// "+N" numbers in the scene and the small bursts. Each is drawn as a distinct shape and colour.

namespace scenes {

// The trail behind a unit that a tap sped up.
inline constexpr const char* kTrailTemplate = "Fx/Trail";

void RegisterEffectTemplates();

}  // namespace scenes
