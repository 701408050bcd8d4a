#pragma once
// The limited-time event as the world scenes place it: in the Head Factory the display button and the
// event screen (with the leaderboard's reward window it holds), in the New Factory the event display with
// its task list. The event's figure goes on the board with the screen.

namespace eng {
class GameObject;
}  // namespace eng

class LimitedActivityPanel;
class LimitedActivityScenceUI;

namespace scenes {

LimitedActivityPanel* BuildEventScreen(eng::GameObject* canvas);
LimitedActivityScenceUI* BuildEventDisplay(eng::GameObject* canvas);

}  // namespace scenes
