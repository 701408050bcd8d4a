#pragma once
// The Head Factory's first tutorial as the scene places it: the tutorial object with its speech bubbles and
// continue control at the bottom of the display, the opening stage by the first dairy farm (a podium, the
// tutorial figure and the stage camera that shows it while the main camera is off), the scene pieces it
// switches, and the novice guide's points that it moves the truck and the camera to.
//
// The tutorial wipes the world's save when it is enabled on a fresh start, so it is built before the
// stations (BuildFirstTutorial), which then load from the wiped store; its references to the stations are
// filled once they stand (WireFirstTutorial).
//
// Driver names for a player: the continue control is "Canvas/Tutorial/Panel/BtnContinue" (shown when the
// step may be continued; a tap is ignored while the bubble's typewriter still writes).

namespace eng {
class GameObject;
}

namespace scenes {

struct HeadFactoryParts;

inline constexpr const char* kTutorialPath = "Canvas/Tutorial";
inline constexpr const char* kTutorialContinuePath = "Canvas/Tutorial/Panel/BtnContinue";

void BuildFirstTutorial(HeadFactoryParts& parts);
void WireFirstTutorial(HeadFactoryParts& parts);
// The novice guide's object, its points and its layer of the display ("Canvas/NoviceGuide": the continue
// button "BtnContinue", the tap-here button "BtnNext" and the order button "BtnOpenOrder");
// BuildFirstTutorial calls it. Its lists of the display's buttons are filled once they stand
// (WireNoviceGuide).
void BuildNoviceGuide(HeadFactoryParts& parts);
void WireNoviceGuide(HeadFactoryParts& parts);

// The New Factory's guide: its two dialogues, continue button ("Canvas/GuideList101/BtnContinue") and
// pointer, over the display.
void BuildNewFactoryGuide(eng::GameObject* canvas);

inline constexpr const char* kNewFactoryGuideContinuePath = "Canvas/GuideList101/BtnContinue";
inline constexpr const char* kGuidePath = "Canvas/NoviceGuide";
inline constexpr const char* kGuideContinuePath = "Canvas/NoviceGuide/BtnContinue";
inline constexpr const char* kGuideNextPath = "Canvas/NoviceGuide/BtnNext";
inline constexpr const char* kGuideOpenOrderPath = "Canvas/NoviceGuide/BtnOpenOrder";

}  // namespace scenes
