#pragma once
// One item tile of the chest screen: the large tile that reveals each item, and the tiles of the summary
// (those have `countImg`). A card tile shows the manager's portrait, level and card bar; money and coins
// show their amount.

#include <memory>
#include <optional>
#include <vector>

#include "economy/chest_ctrl.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"

namespace eng {
class CanvasGroup;
class Image;
class ParticleSystem;
class Sprite;
class Text;
}  // namespace eng

class Timer;

class ChestItemShowUI : public BaseBehavior {
public:
    static constexpr float kRevealDrop = 500.0f;

    eng::Ref<eng::Image> bg;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Text> addCount;
    // Present on the summary tiles.
    eng::Ref<eng::GameObject> countImg;
    // One per item type, type 1 (Money) first.
    std::vector<eng::Ref<eng::GameObject>> showCountIcons;
    eng::Ref<eng::GameObject> showCountObj;
    // The card's manager name.
    eng::Ref<eng::Text> desText;
    eng::Ref<eng::Text> lvText;
    eng::Ref<eng::Image> lvBg;
    eng::Ref<eng::GameObject> lvObj;
    eng::Ref<eng::Text> progressText;
    // Filled image.
    eng::Ref<eng::Image> progress;
    // Its canvas group makes the card bar visible or not.
    eng::Ref<eng::GameObject> progressObj;
    eng::Ref<eng::GameObject> newUnlcokObj;
    // Rare card, epic card, coin, money.
    std::vector<const eng::Sprite*> itemBgs;
    // Rare, epic.
    std::vector<const eng::Sprite*> lvBgs;
    // One per item type, type 1 first.
    std::vector<const eng::Sprite*> itemSprites;
    eng::Ref<eng::ParticleSystem> white;
    eng::Ref<eng::Image> whiteball;

    std::optional<ChestItemVeiwModle> chestItemData;
    // The count shown.
    float curCountValue = 0.0f;
    // The tile's place.
    eng::Vector3 startPosition;
    bool isShowProgress = false;
    // Filled in this opening and not yet moved to its place.
    bool isEnable = false;
    std::shared_ptr<Timer> progressTimer;

    void UpdateMessage(const ChestItemVeiwModle& item);
    // A merged item: the tile counts this much.
    void UpdateShowValue(float count);
    // The reveal: up from below, turned and flashed into place, then the card bar fills.
    void ShowItemAnimation(float popupDuration, float duration);
    // The summary: from `from` to the tile's place.
    void ShowItem(eng::Vector3 from);
    void HideItem(float delay);
    // Forgets the item and the shown count.
    void InitValue();

    // Card bar fill: 1 when no more cards are needed.
    static float Fill(float value, int maxCount);

private:
    void ShowCount(float count);
    void SetBar(float value);
    void SetProgressAlpha(float alpha);
    bool IsCard() const;
};
