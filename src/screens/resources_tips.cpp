/*
 * Shows what a purchase is short of and offers to make it up with a payment or to go elsewhere.
 * Both public entries end in Show, which fills the rows, adds up the price and stores the pending
 * request in curUsed and curBtnCallback. The buttons act on that request: the pay button charges
 * it and runs the callback, the go button just runs the callback, and the close button drops it.
 * Close clears the request and the log labels, so each showing needs its own.
 */
#include "screens/resources_tips.h"

#include <cstdint>
#include <utility>

#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/math/mathf.h"
#include "engine/platform/enum_table.h"
#include "engine/platform/log.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "publisher/analytics/sdk_log.h"
#include "screens/shop_plane.h"
#include "screens/toast_manager.h"

namespace {

void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
    if (eng::GameObject* go = object.get()) go->SetActive(active);
}

void SetButtonShown(const eng::Ref<eng::Button>& button, bool shown) {
    if (eng::Button* live = button.get()) live->gameObject()->SetActive(shown);
}

// Diamonds per missing unit of the type; nullopt for a type without a rate.
std::optional<int> RateOf(ResourcesType type) {
    const GameData* root = DataMgr::gd();
    // Without configuration the default-built rates apply.
    const DiamondsValue rates = root ? root->diamondsValue : DiamondsValue{};
    switch (type) {
        case ResourcesType::Coin:
            return rates.coin;
        case ResourcesType::RareCard:
            return rates.rareCard;
        case ResourcesType::EpicCard:
            return rates.epicCard;
        default:
            return std::nullopt;
    }
}

}  // namespace

ResourcesTips* ResourcesTips::Current() {
    // The instance held by MainMgr wins; the static one is the fallback when there is no manager
    // or it holds none.
    if (MainMgr* main = MainMgr::Instance())
        if (ResourcesTips* live = main->resourcesTips.get()) return live;
    return tips.get();
}

void ResourcesTips::Start() {
    SetActive(tipsObj, false);
    SetActive(maskObj, false);
    if (eng::Button* button = usedBtn.get()) button->onClick.AddListener([this] { OnUsedBtnClick(); });
    if (eng::Button* button = goBtn.get()) button->onClick.AddListener([this] { OnGoBtnClick(); });
    if (eng::Button* button = closeBtn.get()) button->onClick.AddListener([this] { OnCloseBtnClick(); });
    // The first instance to start takes the static slot, and a later one leaves it alone while the
    // first lives.
    if (!tips) tips = this;
}

void ResourcesTips::OnDestroy() {
    // An instance that does not hold the slot must not clear it for the one that does.
    if (tips.get() == this) tips.reset();
}

void ResourcesTips::ShowTips(CallBack callback, ResourcesType type, const std::string& message,
                             const std::vector<ResourcesUsed>& needs) {
    Show(std::move(callback), type, message, needs, true);
}

void ResourcesTips::ShowTipsToSkip(CallBack callback, ResourcesType type, const std::string& message,
                                   const std::vector<ResourcesUsed>& needs) {
    Show(std::move(callback), type, message, needs, false);
}

// To be called before the pop-up is shown, since Show already sends an event with these labels and
// Close empties them.
void ResourcesTips::SetLogMsg(std::string b, std::string c, std::string d, std::string f, std::string g) {
    logTab_b = std::move(b);
    logTab_c = std::move(c);
    logTab_d = std::move(d);
    logTab_f = std::move(f);
    logTab_g = std::move(g);
}

void ResourcesTips::Show(CallBack callback, ResourcesType type, const std::string& message,
                         const std::vector<ResourcesUsed>& needs, bool priced) {
    SetButtonShown(usedBtn, priced);
    SetButtonShown(goBtn, !priced);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();

    // A filled curUsed marks a request as pending. The amount starts at 0 and is set once the
    // needs are summed.
    curUsed = ResourcesUsed(type, 0);
    curBtnCallback = std::move(callback);
    if (eng::Text* text = tipsText.get()) text->SetText(message);
    if (Icons* icons = replaceIcons.get()) icons->ShowIcon(type);

    // Rows lit by an earlier showing would otherwise stay visible.
    for (const ResourcesIcon& row : needResources) SetActive(row.iconObj, false);
    // Summed wide and held at the int range: a large shortfall must not wrap into a cheap price.
    std::int64_t price = 0;
    for (const ResourcesUsed& need : needs) {
        // A need of 0 or less is no shortfall: it lights no row and adds nothing.
        if (need.useValue <= 0) continue;
        // Each row of the need's kind adds its price (the scene has one row per kind).
        for (const ResourcesIcon& row : needResources) {
            if (row.resourcesType != need.resourceType) continue;
            if (priced) {
                if (need.resourceType == ResourcesType::Electricity) {
                    // Electricity is not converted: its own amount replaces the sum so far, and
                    // the go button takes the place of the pay button.
                    price = need.useValue;
                    SetButtonShown(usedBtn, false);
                    SetButtonShown(goBtn, true);
                } else if (std::optional<int> rate = RateOf(need.resourceType)) {
                    // Widened before multiplying: 40 missing at a rate of 3 add 120, and
                    // 2,000,000,000 at that rate add 6,000,000,000 without overflow.
                    price += static_cast<std::int64_t>(need.useValue) * *rate;
                } else {
                    // The row is still shown below, but the price does not grow.
                    eng::Log::Error("不存在该资源类型(" + eng::EnumName(need.resourceType) + ")的转换!");
                }
            }
            if (eng::GameObject* go = row.iconObj.get()) {
                go->SetActive(true);
                if (eng::Text* amount = go->GetComponentInChildren<eng::Text>(true))
                    amount->SetText(MathUtilLite::FormatNum(need.useValue));
            }
        }
    }
    // A sum of 6,000,000,000 is held at 2,147,483,647.
    const int total = eng::SaturateToInt(static_cast<double>(price));
    curUsed->useValue = total;
    if (eng::Text* text = countText.get()) text->SetText(MathUtilLite::FormatNum(total));
    // Over the screen that asked for it.
    transform()->SetAsLastSibling();
    SetActive(tipsObj, true);
    SetActive(maskObj, true);
    if (priced) SendTabEvent("触发不足弹窗", total);
}

void ResourcesTips::OnUsedBtnClick() {
    if (!curUsed) return;
    const ResourcesUsed used = *curUsed;
    MainMgr* main = MainMgr::Instance();
    // The charge is made in the type given to Show, not in a fixed currency. Without a manager it
    // counts as refused.
    if (main &&
        main->UseRescoure(static_cast<float>(used.useValue), used.resourceType, "exchangeDiamond_Use")) {
        int batch = 0;
        if (MissionMgr* missions = MissionMgr::Instance()) batch = missions->GetCurBatchMissionID();
        SDKLog::SendMsgs("ExchangeDiamond", 0, used.useValue, batch);
        // Sent before Close, which empties the labels the event carries.
        SendTabEvent("钻石完成补齐", used.useValue);
        // Closed first, so that a callback may show the pop-up again. It performs what was paid for; the
        // payment and its result reach the device together.
        CallBack callback = std::move(curBtnCallback);
        Close();
        if (callback) callback();
        main->SaveNow();
        return;
    }
    SendTabEvent("钻石没有补齐", used.useValue);
    // For another type a refused payment leaves the pop-up open; for diamonds it gives way to the
    // shop.
    if (used.resourceType != ResourcesType::Diamond) return;
    ToastManager::Show("Not enough diamond :(", 1.0f, ResourcesType::None);
    Close();
    if (ShopPlane* shop = ShopPlane::instance.get())
        shop->JumpToShopPlane(ShopGetType::Diamona, ShopManagerType::None, 0);
}

void ResourcesTips::OnGoBtnClick() {
    if (!curUsed) return;
    // Taken out first, because Close drops the stored callback. Nothing is charged or saved on
    // this path.
    CallBack callback = std::move(curBtnCallback);
    Close();
    if (callback) callback();
}

void ResourcesTips::OnCloseBtnClick() {
    Close();
}

void ResourcesTips::Close() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
    // From here on the pay and go buttons do nothing until the next Show.
    curUsed.reset();
    curBtnCallback = nullptr;
    SetActive(tipsObj, false);
    SetActive(maskObj, false);
    SetLogMsg({}, {}, {}, {}, {});
}

void ResourcesTips::SendTabEvent(const char* name, int price) const {
    // The first label acts as the switch: while it is empty no event is sent, whatever the others
    // hold.
    if (logTab_b.empty()) return;
    SDKLog::SendMsgs(name, 0, price, logTab_b, logTab_c, logTab_d, logTab_f, logTab_g);
}
