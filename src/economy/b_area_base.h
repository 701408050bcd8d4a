#pragma once
// A factory area: one BAreaType of one world, with its area table and its buildings. The base of every area
// class of both worlds.
//
// Lifecycle: when it wakes it registers with the scene controller (the first area of a type wins); at start
// it runs InitValue, which takes the area's table; a concrete area's InitValue calls the base and then
// InitAreaShow, which sets up every building of lstBuildings with the id of the table row at the same index.
// The upgrade controller calls UpgradeUnit, UpgradeBuilding and UnlockBuilding after it has stored a level;
// the base forwards them to the buildings with that id. Subclasses that override Awake, Start or OnEnable
// call the base.

#include <map>
#include <string>
#include <vector>

#include "economy/path_cell.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"

class BuildingArea;
class BuildingBase;
class MissionGuideTag;
class UIUnitItem;

class BAreaBase : public BaseBehavior {
public:
    // In the order of the area table's building rows.
    std::vector<eng::Ref<BuildingBase>> lstBuildings;
    // Task-guide markers by key; nothing fills it.
    std::map<std::string, eng::Ref<MissionGuideTag>> m_dicTaskGuide;
    std::string m_strCurShowGuideKey;
    // The area table of this area type in the current world; null when the world has none. It belongs to
    // the loaded configuration and goes with the scene.
    BuildingArea* m_cAreaData = nullptr;
    eng::Ref<UIUnitItem> curTastUnitItem;

    BuildingArea* Data() const { return m_cAreaData; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // The area table of GetAreaType.
    virtual void InitValue();
    virtual BAreaType GetAreaType() { return BAreaType::Default; }
    // Sets the camera target and size for a mission condition's guide; false when the area shows none.
    virtual bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize);
    // Sets the camera target and size for the upgrade view of a building; false when there is none.
    virtual bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize);
    // Hides the upgrade screen's task-guide marker and clears its mission condition.
    virtual void HideTaskGuide();
    virtual void HideAllTaskGuides();
    // Building i gets InitValue with this area and the id of building row i.
    virtual void InitAreaShow();
    virtual void UpgradeUnit(int buildingId, int unitDataId, int level);
    virtual void UpgradeBuilding(int buildingId, int level);
    virtual void UnlockBuilding(int buildingId);
    virtual PathCellList GetPathCells() { return {}; }
    // The first building of the list with that id, or null.
    virtual BuildingBase* GetBuilding(int buildingId);

    void ShowTaskGuide(const std::string& key) { (void)key; }

protected:
    // A task's guide view where the area has no view of its own for the task: the upgrade view of a building
    // (or that building's own camera view), with the upgrade screen told which task it guides.
    bool GuideToBuilding(MCType task, int buildingId, eng::Vector3& position, float& orthographicSize);
    bool GuideToFirstBuilding(MCType task, eng::Vector3& position, float& orthographicSize);
    // Tells the upgrade screen, when there is one, which task its guide hand is for and where it stands.
    static void SetGuideInfo(MCType task, float x, float y);
};
