#pragma once
// A group card of the managers screen: the group's icon and title over a grid of manager cells, one per
// manager of its configuration row. The card grows by whole rows of the grid. The food workshop's managers
// tab builds one of its own.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/base_behavior.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
namespace GameCore {
class ExpandGridLayoutGroup;
}

struct DirectorUIConfig;
class UIManagerItem;

class DirectorCard : public BaseBehavior {
public:
    static constexpr const char* kRepeatedInit = "DirectorCard::重复初始化！！";
    static constexpr const char* kIconAtlas = "Normal";

    // ---- scene-wired ----
    eng::Ref<eng::Image> imgIcon;
    eng::Ref<eng::Text> txtTitle;
    // The first cell, and the template of the others.
    eng::Ref<UIManagerItem> itemPrefab;
    eng::Template itemTemplate;
    // A fixed column count.
    eng::Ref<GameCore::ExpandGridLayoutGroup> layoutGroup;

    // ---- state ----
    bool m_bIsInit = false;
    std::vector<eng::Ref<UIManagerItem>> m_lstItems;

    // Once per card (a repeated call is logged and changes nothing).
    void InitCard(const DirectorUIConfig& config);
    void UpdateMsg();
};
