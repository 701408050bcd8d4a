#pragma once
// The not-enough-resources pop-up. For now it carries what the upgrade screen's building row calls: it takes
// the request (the callback to run after paying, the paying currency, the message and the shortfalls) and the
// usage-event texts of the next showing. The pop-up itself, its price and its buttons come with the shop.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/config/res_data.h"
#include "framework/game_enums.h"

class ResourcesTips : public BaseBehavior {
public:
    // The first pop-up to start; cleared when it goes.
    static inline eng::Ref<ResourcesTips> tips;

    // The request being shown; a new request replaces it.
    std::function<void()> curBtnCallback;
    ResourcesType curType = ResourcesType::None;
    std::string curText;
    std::vector<ResourcesUsed> curNeeds;
    bool isShowing = false;
    // Usage-event texts of this showing; empty: no events.
    std::string logTab_b, logTab_c, logTab_d, logTab_f, logTab_g;

    void Start() override {
        if (!tips) tips = this;
    }
    void OnDestroy() override {
        if (tips.get() == this) tips = nullptr;
    }

    void ShowTips(std::function<void()> callback, ResourcesType type, std::string text,
                  std::vector<ResourcesUsed> needs) {
        curBtnCallback = std::move(callback);
        curType = type;
        curText = std::move(text);
        curNeeds = std::move(needs);
        isShowing = true;
    }
    void SetLogMsg(std::string b, std::string c, std::string d, std::string f, std::string g) {
        logTab_b = std::move(b);
        logTab_c = std::move(c);
        logTab_d = std::move(d);
        logTab_f = std::move(f);
        logTab_g = std::move(g);
    }
};
