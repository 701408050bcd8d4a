/*
 * Draws the order screen's small widgets and turns counts and seconds into their texts. Heads and
 * the order button pass taps on to callbacks, the cooldown badge is driven by its own progress
 * timer, and the stock card polls MainMgr each frame. The clock, fill and percent helpers are
 * shared with the fixed order card.
 */
#include "meta_screens/order_items.h"

#include <algorithm>
#include <string>

#include "economy/main_mgr.h"
#include "engine/math/mathf.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/logic/timer.h"
#include "framework/math_util_lite.h"
#include "meta_screens/order_panel.h"
#include "screens/icons.h"
#include "screens/widget_shows.h"

using screens::SetText;
using screens::Show;

// 125 seconds give "02:05". Minutes are not carried into hours, so 3600 gives "60:00", and
// negative input counts as 0.
std::string OrderClockText(int seconds) {
    seconds = std::max(0, seconds);
    const auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(seconds / 60) + ":" + two(seconds % 60);
}

float OrderFill(int have, int need) {
    return need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 0.0f;
}

// Truncating keeps 999 of 1000 at "99%", so "100%" is not shown before the need is met. A fill
// above 1 gives more than 100.
std::string OrderPercentText(float fill) {
    return std::to_string(eng::TruncToInt(fill * 100.0f)) + "%";
}

// ---- a customer head ----

void OrderSelectedItem::InitValue(int index, std::function<void(int)> callBack) {
    m_iIndexTag = index;
    SelectedCallBack = std::move(callBack);
    // Later calls only replace the slot and the callback, which the listener reads at the time of
    // the tap. Without a button m_bWired stays false, so a later call can still wire it.
    if (m_bWired) return;
    eng::Button* button = m_cBtnSelected.get();
    if (!button) return;
    m_bWired = true;
    eng::Ref<OrderSelectedItem> self(this);
    button->onClick.AddListener([self] {
        if (OrderSelectedItem* head = self.get(); head && head->SelectedCallBack)
            head->SelectedCallBack(head->m_iIndexTag);
    });
}

void OrderSelectedItem::SetStatus(bool selected) {
    Show(selectedStatus, selected);
}

void OrderSelectedItem::SetSelectedStatus(bool selected) {
    if (eng::Image* image = itemBg.get()) image->SetSprite(selected ? selectBg : normalBg);
}

void OrderSelectedItem::SetLockStatus(bool locked) {
    Show(lockMask, locked);
    SetGray(locked);
}

void OrderSelectedItem::SetGray(bool gray) {
    for (eng::Image* image : {headIcon.get(), itemBg.get()})
        if (image) image->SetMaterial(gray ? grayMaterial : nullptr);
}

void OrderSelectedItem::SetIcon(const eng::Sprite* sprite) {
    if (eng::Image* image = headIcon.get()) image->SetSprite(sprite);
}

// ---- the cooldown badge ----

void OrderSelectedCdItem::ShowCdStatus(int seconds) {
    gameObject()->SetActive(true);
    // Set before the timer starts, because OnProgress turns progress into seconds with it.
    m_iCacheTime = seconds;
    if (!ProgressTimer) {
        eng::Ref<OrderSelectedCdItem> self(this);
        ProgressTimer = Timer::ProgressTimer(
            this, static_cast<float>(seconds),
            [self](float p) {
                if (OrderSelectedCdItem* badge = self.get()) badge->OnProgress(p);
            },
            TimerMode::LoopStop, true);
        return;
    }
    ProgressTimer->ResetDuration(static_cast<float>(seconds));
    ProgressTimer->Reset();
}

// Progress runs from 0 to 1 and is turned round: for 120 seconds, 0.75 leaves a fill of 0.25 and
// "00:30". At 0 the badge hides itself until the next ShowCdStatus.
void OrderSelectedCdItem::OnProgress(float progress) {
    const float value = std::clamp(1.0f - progress, 0.0f, 1.0f);
    if (eng::Image* fill = imgProgress.get()) fill->SetFillAmount(value);
    SetText(txtCdValue, OrderClockText(eng::TruncToInt(value * static_cast<float>(m_iCacheTime))));
    if (value <= 0.0f) gameObject()->SetActive(false);
}

// ---- a reward line ----

void OrderRewardItem::SetActive(bool active) {
    // Remembered because Start applies the flag again; a line shown before its Start would
    // otherwise be hidden.
    m_bIsActive = active;
    gameObject()->SetActive(active);
}

void OrderRewardItem::ShowValue(ResourcesType type, float amount) {
    SetActive(true);
    SetText(txtValue, MathUtilLite::FormatNum(amount));
    if (Icons* icons = cIcons.get()) icons->ShowIcon(type);
}

// ---- the order button ----

void OrderShowBtn::Awake() {
    if (OrderPanel* panel = OrderPanel::Instance()) panel->AddShowBtn(this);
}

void OrderShowBtn::AddEvent(std::function<void()> action) {
    if (auto* button = gameObject()->GetComponent<eng::Button>())
        button->onClick.AddListener(std::move(action));
}

// ---- the stock card ----

void OrderReserveCard::Update() {
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    const int count = main->GetCheeseBoxCount();
    // The starting value of -1 lets the first frame draw. Fill and worth are refreshed together
    // with the count, not on their own.
    if (count == m_iCacheCheese) return;
    m_iCacheCheese = count;
    SetText(txtQty, std::to_string(count));
    SetText(txtReserve, std::to_string(count));
    const float fill = OrderFill(count, main->GetCheeseBoxMaxStorage());
    if (eng::Image* image = imgProgress.get()) image->SetFillAmount(fill);
    SetText(txtProPercent, OrderPercentText(fill));
    SetText(txtEstimatedValue, MathUtilLite::FormatNum(main->GetCheeseValue(count)));
}
