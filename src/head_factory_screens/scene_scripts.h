#pragma once
// Small scripts that the Head Factory scene and its interface carry, driven by button bindings and
// animation events; most are plain holders of scene references.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"

namespace eng {
class AudioSource;
class Button;
class ParticleSystem;
class Slider;
class Text;
}  // namespace eng
class shuju;

// The settings corner of the older interface.
class jiemian : public BaseBehavior {
public:
    eng::Ref<eng::Slider> sy;
    eng::Ref<eng::GameObject> shezhi;

    void shezhikai();
    void sy1() {}
};

// The older interface's texts, per area.
class language : public BaseBehavior {
public:
    using Texts = std::vector<eng::Ref<eng::Text>>;

    Texts text;
    eng::Ref<eng::Text> aa;
    eng::Ref<shuju> sj;
    Texts renming, shengji, jingli, shengjia, jinglia, shengji2, nainiuchang, nainiuchang2, gongchangtong;
    Texts jiagong1, jiagong2, jiagong3, yanshui, yanshui2, chucun, baozhuang, pinchang, jinku, fadianji;
    Texts tingchechang, bangongshi, bangongshi2, Build, dimianUI, lixian, dingdan, dingdanwc, shuangbei;
    Texts jianqian, VIP;

    void zhongwen() {}
};

// A placeholder of the publisher binding kept in the scene.
class SDKTEXT : public BaseBehavior {
public:
    std::function<void()> action;

    // Runs the callback once, if one is set, and drops it.
    void Start() override;
    void Init(const std::string& GameManager, const std::string& appv, const std::string& optops);
    void call() {}
    void vornHwSDKCallback(const std::string& result);
    void onFinished(int retCode, const std::string& data);
};

class shangdianUI : public BaseBehavior {};
class xiaoshi : public BaseBehavior {};
class SeatActor {};

// An animation event's particles and positional sound.
class texiao : public BaseBehavior {
public:
    eng::Ref<eng::ParticleSystem> par;
    eng::Ref<eng::AudioSource> au;
    AudioSourceType asType{};

    void zhengqi();
};

// One choice of a group of buttons at a time: the chosen one is disabled.
class WeatherUI : public BaseBehavior {
public:
    eng::Ref<eng::Button> lastSelectWeather;

    void OnClickWeather(eng::Button* mybutton);
};

// Makes a copy of its template at its own place.
class weizhi : public BaseBehavior {
public:
    eng::Template zhishijia;
    bool cunzai = false;

    void zhishia();
};
