/*
 * Shows one shop tile and passes its taps to the shop that owns it. Init ties the tile to its
 * section, index and shop, which has to happen before a tap can sell anything. On tiles with a
 * cooldown, ClickUpdate chooses between waiting and ready, UpdateTime counts down when the shop
 * calls it, and UpdateOK applies the ready look. The ready state is also written back into the
 * shop's flags.
 */
#include "screens/shop_item.h"

#include "engine/core/game_object.h"
#include "engine/platform/date_time.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/composite_format.h"
#include "framework/logic/time_stamp.h"
#include "screens/shop_plane.h"

std::int64_t ShopItem::Now() {
    return TimeStamp::GetTimeStamp(eng::DateTime::Now());
}

std::string ShopItem::RemainingText(std::int64_t next) {
    // A wait of 3725 seconds reads 01:02:05.
    const eng::TimeSpan left = TimeStamp::GetDateTime(next) - eng::DateTime::Now();
    return CompositeFormat("{0:D2}:{1:D2}:{2:D2}", left.Hours(), left.Minutes(), left.Seconds());
}

void ShopItem::Init(int index, int amount, int price, ShopPlane* shop, ShopGetType section) {
    if (eng::Text* text = NeedText.get()) text->SetText(std::to_string(price));
    if (eng::Text* text = GetText.get()) text->SetText(std::to_string(amount));
    Index = index;
    shopGetType = section;
    shopPlane = shop;
    // Init can run again through UpdateMsg; without this flag every run would add a listener and
    // one tap would sell several times.
    if (!clickWired_) {
        if (eng::Button* tap = button.get()) {
            tap->onClick.AddListener([this] { OnClick(); });
            clickWired_ = true;
        }
    }
}

void ShopItem::UpdateMsg(int index, int amount, int price, ShopPlane* shop, ShopGetType section) {
    Init(index, amount, price, shop, section);
}

void ShopItem::ClickUpdate(std::int64_t next, int uses, int usesLeft) {
    // Set again on each call so that the coming UpdateOK switches the face, the time text and the
    // shop's flag over once.
    Once = true;
    allNumber = uses;
    surplusNumber = usesLeft;
    // A next time of 0 means ready at once.
    if (Now() >= next) {
        SetFace(NormalSP);
        GoTime = false;
        UpdateOK();
        return;
    }
    SetFace(TimeWaitSP);
    GoTime = true;
    if (eng::Transform* labels = CanTouchTransform.get())
        for (std::size_t i = 0; i < labels->childCount(); ++i)
            labels->GetChild(i)->gameObject()->SetActive(false);
    // Comes after the loop, so the time text shows even if it is one of the children just hidden.
    if (eng::Text* text = TimeText.get()) text->gameObject()->SetActive(true);
    NextTime = next;
    if (eng::Text* text = TimeText.get()) text->SetText(RemainingText(next));
    SetShopReady(false);
}

void ShopItem::UpdateOK() {
    if (Once) {
        Once = false;
        if (eng::Text* text = TimeText.get()) text->gameObject()->SetActive(false);
        SetFace(NormalSP);
        SetShopReady(true);
    }
    ShowLabel("Free", true);
    // Needed once only: later waits hide all the labels, and afterwards only "Free" is shown
    // again.
    if (!AdsFresh) {
        AdsFresh = true;
        ShowLabel("Ticket", false);
        ShowLabel("Ad", false);
    }
}

void ShopItem::UpdateTime() {
    if (!IsTimeBtn || !GoTime) return;
    if (Now() >= NextTime) {
        GoTime = false;
        UpdateOK();
        return;
    }
    if (eng::Text* text = TimeText.get()) text->SetText(RemainingText(NextTime));
}

bool ShopItem::GetTimeTips3(std::string& text) const {
    text = GoTime ? RemainingText(NextTime) : std::string();
    return GoTime;
}

void ShopItem::GMSetCD(int seconds) {
    // Changes only the time in memory; the next UpdateTime picks it up.
    if (GoTime) NextTime = Now() + seconds;
}

void ShopItem::OnClick() {
    if (IsTimeBtn && GoTime) return;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Tap();
    if (ShopPlane* shop = shopPlane.get()) shop->ClickShopItem(shopGetType, Index);
}

void ShopItem::SetFace(const eng::Sprite* sprite) {
    eng::Button* tap = button.get();
    if (!tap || !sprite) return;
    if (eng::Image* face = tap->GetComponent<eng::Image>()) face->SetSprite(sprite);
}

void ShopItem::ShowLabel(const char* name, bool shown) {
    eng::Transform* labels = CanTouchTransform.get();
    if (!labels) return;
    if (eng::Transform* label = labels->Find(name)) label->gameObject()->SetActive(shown);
}

void ShopItem::SetShopReady(bool ready) {
    ShopPlane* shop = shopPlane.get();
    if (!shop) return;
    // Only the two sections with a free tile have a flag in the shop; for others nothing happens.
    if (shopGetType == ShopGetType::Chest)
        shop->FreeChestIsOk = ready;
    else if (shopGetType == ShopGetType::Diamona)
        shop->FreeDiamonaIsOk = ready;
}
