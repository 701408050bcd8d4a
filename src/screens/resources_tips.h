#pragma once
// The shared not-enough-resources pop-up. An upgrade short of coins or manager cards prices the gap in the
// paying currency (diamonds) and offers to pay it; once paid, the caller's callback runs (it performs the
// upgrade) and the pop-up closes. Short of electricity, it offers a go button whose callback takes the player
// to the power source. It sets neither the shared pop-up flag nor the camera lock.
//
//   tips->SetLogMsg("建筑", id, level, "0", missing);
//   tips->ShowTips([this] { ...upgrade... }, ResourcesType::Diamond, text, {{ResourcesType::Coin, 300}});
//
// The callback runs at most once per showing, and never after a failed payment or a close.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/config/res_data.h"
#include "framework/game_enums.h"
#include "framework/singletons.h"
#include "screens/icons.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

using CallBack = std::function<void()>;

class ResourcesTips : public SingletonMono<ResourcesTips> {
public:
    // The first pop-up to start; cleared when that one is destroyed.
    static inline eng::Ref<ResourcesTips> tips;

    eng::Ref<eng::GameObject> tipsObj;
    eng::Ref<eng::GameObject> maskObj;
    eng::Ref<eng::Text> tipsText;
    eng::Ref<eng::Text> countText;
    eng::Ref<eng::Button> usedBtn;
    eng::Ref<eng::Button> goBtn;
    eng::Ref<eng::Button> closeBtn;
    // One row per resource kind that can be missing; each row holds a text for the amount.
    std::vector<ResourcesIcon> needResources;
    // Shows the icon of the paying currency.
    eng::Ref<Icons> replaceIcons;

    // What the pay button spends; empty while hidden.
    std::optional<ResourcesUsed> curUsed;
    CallBack curBtnCallback;
    // Texts of this showing's usage events; logTab_b empty sends none.
    std::string logTab_b;
    std::string logTab_c;
    std::string logTab_d;
    std::string logTab_f;
    std::string logTab_g;

    // The scene controller's pop-up, else the first one that started; null when the scene has none.
    static ResourcesTips* Current();

    void Start() override;
    void OnDestroy() override;

    // Prices the needs in `type` and shows the pay button (the go button when electricity is missing).
    void ShowTips(CallBack callback, ResourcesType type, const std::string& message,
                  const std::vector<ResourcesUsed>& needs);
    // Lists the needs without a price and shows only the go button.
    void ShowTipsToSkip(CallBack callback, ResourcesType type, const std::string& message,
                        const std::vector<ResourcesUsed>& needs);
    // For the usage events of the next showing; cleared on close.
    void SetLogMsg(std::string b, std::string c, std::string d, std::string f, std::string g);

    void OnUsedBtnClick();
    void OnGoBtnClick();
    void OnCloseBtnClick();

private:
    void Show(CallBack callback, ResourcesType type, const std::string& message,
              const std::vector<ResourcesUsed>& needs, bool priced);
    void Close();
    // Usage event of the price and the five tabs, when a tab is set.
    void SendTabEvent(const char* name, int price) const;
};
