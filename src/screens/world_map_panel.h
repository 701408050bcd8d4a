#pragma once
// The world map: one card per world row with the player's stars, a lock on the worlds whose star need is not
// met, a mark on the current world and a select button on the others. Selecting sends ChangeWorld (17),
// which the scene controller answers with "Coming soon...": the map never travels itself. It also carries
// the new-world tip (SceneStarUpdate, 18) and the loading tip's picture (SceneLoadTip, 19).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/base_behavior.h"
#include "framework/config/world_tables.h"
#include "framework/logic/logic_types.h"

namespace eng {
class Button;
class Image;
class ScrollRect;
class Sprite;
class Text;
class Transform;
}  // namespace eng

// One world's card.
class WorldSelecteItem : public BaseBehavior {
public:
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Text> nameText;
    eng::Ref<eng::Text> descText;
    eng::Ref<eng::Text> unlockText;
    eng::Ref<eng::GameObject> lockObj;
    eng::Ref<eng::GameObject> starObjs;
    // Its children are the star icons.
    eng::Ref<eng::Transform> showStar;
    eng::Ref<eng::GameObject> hereTip;
    eng::Ref<eng::Button> selecteBtn;
    // The current world, or one already selected.
    bool m_bIsSelect = false;
    int m_iWorldTag = 0;
    int m_iID = 0;
    int m_iNeedStar = 0;
    WorldConfig config;

    int ID() const { return m_iID; }

    void OnDestroy() override;

    void InitValue(const WorldConfig& world, bool isUnlock, bool select);
    void UpdateStatus(int allStar, int curStar);
    // Sends ChangeWorld once for the card.
    void SelecteBtnOnClick();
    void ReloadLanguage() {}

private:
    bool m_bBound = false;
};

// The loading tip dressed with a world's picture.
class LoadWorldTip : public BaseBehavior {
public:
    eng::Ref<eng::Image> bgImage;
    eng::Ref<eng::Text> loadText;
    // By world id minus 1.
    std::vector<const eng::Sprite*> worldIcons;

    static constexpr float kDotSeconds = 0.3f;

    // The world's picture; an id without one leaves the picture as it is.
    void ShowLoad(int worldId);
    // "Loading." with one more dot every 0.3 s, back to one dot after five.
    eng::Routine LoadTextAnimaton();
};

class WorldMapPanel : public BaseBehavior, public IEventListener {
public:
    static constexpr int kStarsPerWorld = 5;
    static constexpr int kUnannouncedStar = 999;
    static constexpr float kTipSeconds = 0.5f;

    eng::Ref<eng::Button> showBtn;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::GameObject> panelRoot;
    eng::Ref<eng::ScrollRect> selecteItems;
    eng::Ref<eng::Text> allStarText;
    // The first card; the others are made from the template under the same parent.
    eng::Ref<WorldSelecteItem> worldCard;
    eng::Template worldCardTemplate;
    // Kept after the cards.
    eng::Ref<eng::Transform> comingSoonCard;
    eng::Ref<eng::GameObject> tipPanel;
    eng::Ref<eng::Transform> tipObj;
    eng::Ref<eng::Button> tipGoBtn;
    eng::Ref<eng::Button> tipClose;
    eng::Ref<eng::GameObject> tipPanel3;
    eng::Ref<eng::Transform> tip3Obj;
    eng::Ref<eng::Button> tip3GoBtn;
    eng::Ref<eng::Button> tip3Close;
    eng::Ref<eng::GameObject> HandAni;
    eng::Ref<LoadWorldTip> loadTip;

    std::vector<eng::Ref<WorldSelecteItem>> worldSelecteItems;
    bool m_bIsInitItem = false;
    int m_iMaxStar = 0;

    void Start() override;
    void OnDestroy() override;

    bool HandleEvent(uint32_t key, const EventParams& paramList) override;
    int GetListenerPriority(uint32_t key) override {
        (void)key;
        return 0;
    }

    void ShowBtnOnClick();
    void CloseBtnOnClick();
    // Builds the cards, once.
    void InitValue();
    void UpdateItemView();
    // The tip of the second (index 0) or third (index 1) world.
    void ShowNewWorldPlane(int index);
    eng::Routine UpdateWorldTipStatus();
    void TextShow() {}

private:
    bool m_bListening = false;
};
