#pragma once
// The event leaderboard as the New Factory places it (its button on the left of the display, the closed list
// and reward pages), and the end-of-period reward window that the event screen holds.

namespace eng {
class Transform;
}  // namespace eng

class LeaderboardPanel;
class LeaderboardRewards;

namespace scenes {

LeaderboardPanel* BuildLeaderboard(eng::Transform* canvas);
// The reward window under `parent`, hidden until a rank reward waits.
LeaderboardRewards* BuildLeaderboardRewards(eng::Transform* parent);

}  // namespace scenes
