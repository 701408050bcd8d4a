#pragma once
// One drying spot of the air-drying building: it dries one cheese for the building's drying time, pays once,
// shows the dried cheese and waits until it is carried away (banyun, from the spot's carrying animation).
// The preference int "completeCheese" + its index in the building's list is 1 while a dried cheese waits,
// so the building restores it as dried at the next start; a cheese still drying starts over.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Slider;
}

class shengchengqian;
class shuju;

class lianggan1 : public BaseBehavior {
public:
    static constexpr float kSliderStart = 110.0f;

    // Cheese parts: entries 1 to 4 the drying stages, 5 to 8 the dried cheese.
    std::vector<eng::Ref<eng::GameObject>> zhishi;
    eng::Ref<eng::Slider> yanshuiUI;
    float time = 0.0f;
    bool liangsai = false;
    // Work switches; cleared when a dried spot is restored.
    bool kaiguan = true;
    bool kaiguan2 = true;
    int Idex = 0;
    eng::Ref<shengchengqian> qian;
    eng::Ref<::shuju> sj;

    void Start() override;
    void Update() override;

    // The dried cheese was carried away.
    void banyun();
    // Animation events: show stage part n / hide dried part n.
    void zs1() { Show(1, true); }
    void zs2() { Show(2, true); }
    void zs3() { Show(3, true); }
    void zs4() { Show(4, true); }
    void zs5() { Show(5, false); }
    void zs6() { Show(6, false); }
    void zs7() { Show(7, false); }
    void zs8() { Show(8, false); }

    // Shown as dried: parts 1 to 4 hidden, 5 to 8 shown.
    void ShowDried();
    static const char* SaveKeyPrefix() { return "completeCheese"; }

private:
    void Show(int index, bool shown);
    void Dried();
    void Pay();
    int PlaceInBuilding() const;
};
