#pragma once
// One tile of the shop: its section and index, its amount and price texts and, on the two free tiles, the
// cooldown display. A tap while the cooldown runs is ignored; otherwise the shop sells the tile.
//
// Times are whole seconds of the local clock (TimeStamp::GetTimeStamp of the local now), as the shop
// stores them.

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/base_behavior.h"
#include "screens/shop_types.h"

namespace eng {
class Button;
class Sprite;
class Text;
}  // namespace eng

class ShopPlane;

class ShopItem : public BaseBehavior {
public:
    // ---- scene settings ----
    ShopGetType shopGetType = ShopGetType::Chest;
    // The amount; optional.
    eng::Ref<eng::Text> GetText;
    // The price; the free tiles have none.
    eng::Ref<eng::Text> NeedText;
    eng::Ref<eng::Button> button;
    // The tile has a cooldown (the free chest and the free diamonds).
    bool IsTimeBtn = false;
    // Button faces: ready, waiting.
    const eng::Sprite* NormalSP = nullptr;
    const eng::Sprite* TimeWaitSP = nullptr;
    // The remaining wait.
    eng::Ref<eng::Text> TimeText;
    // Holds the label children "Free", "Ticket" and "Ad".
    eng::Ref<eng::Transform> CanTouchTransform;

    // ---- state ----
    int Index = 0;
    eng::Ref<ShopPlane> shopPlane;
    // The cooldown runs.
    bool GoTime = false;
    int allNumber = 0;
    int surplusNumber = 0;
    // When the tile is ready again.
    std::int64_t NextTime = 0;
    // The next ready state still has to be applied.
    bool Once = true;
    // The offer labels were hidden once.
    bool AdsFresh = false;

    void Init(int index, int amount, int price, ShopPlane* shop, ShopGetType section);
    void UpdateMsg(int index, int amount, int price, ShopPlane* shop, ShopGetType section);
    // Ready at `next` (seconds); the uses of a day and those left.
    void ClickUpdate(std::int64_t next, int uses, int usesLeft);
    void UpdateOK();
    // Refreshes the remaining wait; the tile turns ready once the clock reaches NextTime.
    void UpdateTime();
    // The remaining wait as text; true while waiting.
    bool GetTimeTips3(std::string& text) const;
    // Developer tool: a running cooldown ends `seconds` from now.
    void GMSetCD(int seconds);
    // What a tap does.
    void OnClick();

    // Hours, minutes and seconds from now to `next`; whole days are not shown.
    static std::string RemainingText(std::int64_t next);
    static std::int64_t Now();

private:
    void SetFace(const eng::Sprite* sprite);
    void ShowLabel(const char* name, bool shown);
    void SetShopReady(bool ready);

    bool clickWired_ = false;
};
