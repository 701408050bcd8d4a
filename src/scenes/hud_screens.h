#pragma once
// The heads-up display and its pop-ups as the world scenes place them: the counters and the star bar along
// the top (both worlds), the New Factory's own shortcuts, and the star reward plane, the offline earnings,
// the daily reward, the diamond generator's pop-up, the world map and the settings (both worlds).

namespace eng {
class GameObject;
}  // namespace eng

class CreateDiamondPlane;
class DailyReward;
class HomePanel;
class OfflinePlane;
class SettingsUI;
class StarProgress;
class WorldMapPanel;

namespace scenes {

inline constexpr const char* kWorldCardTemplate = "UI/WorldSelecteItem";

// The star bar below the board of counters (beside it, under the same parent); its reward plane comes with
// BuildRewardScreens.
StarProgress* BuildStarBar(HomePanel* board);
// World 101: the way back to the Head Factory, the shop shortcuts under the coin and diamond counters, the
// battery and lazy-truck guides; the pieces the upgrade screen hides.
void BuildNewFactoryHud(HomePanel* board, eng::GameObject* canvas);

struct RewardScreens {
    OfflinePlane* offline = nullptr;
    DailyReward* daily = nullptr;
    CreateDiamondPlane* diamonds = nullptr;
    WorldMapPanel* worldMap = nullptr;
    SettingsUI* settings = nullptr;
};
// Both worlds, over the rest of the interface; the map's and the settings' buttons sit on the right of the
// display. `board` is the scene's display, whose star bar gets its reward plane.
RewardScreens BuildRewardScreens(eng::GameObject* canvas, HomePanel* board);

}  // namespace scenes
