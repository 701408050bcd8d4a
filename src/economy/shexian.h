#pragma once
// The Head Factory's tap router. Each frame it follows the primary pointer: a press arms a tap, a release
// within 8 pixels of the press fires it (unless the pointer is over the interface, a building panel or the
// task or town-hall screen is open, or the tap gates are closed). A fired tap casts a ray through the
// pointer: first 500 units against the props layer (a hit there ends the tap), then without limits; the hit
// object's tag picks the target (the tag table, Tags()).
//
// One tap acts once (economy/tap_tags.h): in the Head Factory the tags of the table belong to this router
// alone, and the scene controller (MainMgr) leaves them alone there; the controller keeps its own tags, the
// milk trucks' targets tagged "CarWakeUp" and the collectibles of the props layer in both worlds, which this
// router only lets end its tap.

#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics.h"
#include "framework/base_behavior.h"

class CameraControl;
class CameraRover;
class guanbi;
class jinku;
class wuzi;

class shexian : public BaseBehavior {
public:
    static constexpr float kPropsDistance = 500.0f;
    static constexpr int kPropsLayer = 8;

    // The tags of its table, in order (the same as TapTags::IsHeadFactoryRouterTag).
    static const std::vector<std::string_view>& Tags();

    // ---- panels of the older building display ----
    eng::Ref<eng::GameObject> nainiu;
    eng::Ref<eng::GameObject> nainiu2;
    eng::Ref<eng::GameObject> gongchangtong;
    eng::Ref<eng::GameObject> jiaoban;
    eng::Ref<eng::GameObject> muju;
    eng::Ref<eng::GameObject> muju2;
    eng::Ref<eng::GameObject> muju3;
    eng::Ref<eng::GameObject> yanshui;
    eng::Ref<eng::GameObject> yanshui2;
    eng::Ref<eng::GameObject> lianggan;
    eng::Ref<eng::GameObject> liushuixian;
    eng::Ref<eng::GameObject> bangongshi;
    eng::Ref<eng::GameObject> pinchang;
    eng::Ref<eng::GameObject> fadianshi;
    eng::Ref<eng::GameObject> tingche;
    eng::Ref<eng::GameObject> jinku2;
    eng::Ref<eng::GameObject> jiesuopinchang;
    // Entry 0: the managers panel.
    std::vector<eng::Ref<eng::GameObject>> shezhi;
    // The task panel.
    eng::Ref<eng::GameObject> renwu;

    // The last ray, and its hit while a tap is dispatched (empty afterwards).
    eng::Ray ray;
    eng::RaycastHit hit;
    eng::Ref<::jinku> jinku;
    // Pointer positions at press and release, in screen pixels.
    eng::Vector3 first;
    eng::Vector3 second;
    // The current press may still be a tap.
    bool kaiguan = false;
    // Taps are handled at all (set by the scene).
    bool kaiguan2 = false;
    eng::Ref<CameraRover> cr;
    eng::Ref<::guanbi> g;
    eng::Ref<::guanbi> guanbi;
    // The older camera control; taps count only while its isCameraCtrl is set.
    eng::Ref<CameraControl> came;
    std::vector<eng::Ref<::wuzi>> wuzi;
    eng::Ref<::wuzi> wuzia;
    // Switched off while an upgrade camera move runs.
    bool CanClick = true;
    // The largest pointer movement in pixels between press and release that still counts as a tap.
    float threshold = 8.0f;

    void Update() override;

    // A building tap's camera jump ends with the gate (came) closed; the screen the jump opened reopens it
    // when it closes. Nothing outside the Head Factory.
    static void ReopenTapGate();

    // True when the interface, asked at the pointer, has an element there.
    bool IsPointerOverUIObject() const;

    // ---- camera jumps of the task book: each shows a panel and makes it the hub's open panel ----
    void weiyi1();
    void weiyi2();
    void weiyi3();
    void weiyi4();
    void weiyi5();
    void weiyi6();
    void weiyi51();
    void weiyi7();
    void weiyi8();
    void weiyi9();
    void weiyi10();
    void weiyi11();
    void weiyi12();

    // ---- scene buttons ----
    void guanbiniuUI();
    // The managers panel; ends the current tap.
    void jingli();
    void renwudakai();
    void GotoLookMilkCar1();
    void GotoLookMilkCar2();
    void GotoLookMilkCars();
    void GotoLookPower();

private:
    struct Route;
    static const std::vector<Route>& Routes();

    void Dispatch();
    void Act(const Route& route);
    // The camera rover to a view and its routine "SwitchScene_Main".
    void Jump(int view);
    void OpenPanel(const eng::Ref<eng::GameObject>& panel);
    void ShowPanel(const eng::Ref<eng::GameObject>& panel);
    bool AnyPanelOpen() const;
};
