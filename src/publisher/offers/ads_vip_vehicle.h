#pragma once
// The VIP cash window of the New Factory's display and its label. The label shows while the VIP-cash offer
// is ready (the offer controller keeps it so); a tap opens the window, which shows the cash the offer pays,
// and accepting in the window is accepting that offer: the cash is paid once, whichever way it is taken.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class AdButton;
class AdsEfficient;

class AdsVipVehicle : public BaseBehavior {
public:
    eng::Ref<eng::GameObject> panel;
    eng::Ref<eng::Text> txtReward;
    eng::Ref<eng::Button> btnClose;
    eng::Ref<eng::Button> btnNo;
    eng::Ref<AdButton> btnAdsGet;
    float m_fCurReward = 0.0f;

    void Start() override;
    // Opens with the VIP offer's cash; nothing while no VIP offer is ready.
    void Show();
    void Close();
    // Accepts the ready VIP offer through the reward gate ("VIP收益").
    void Accept();
    bool IsShown() const;

private:
    static AdsEfficient* ReadyOffer();
};

class UIVIPLabel : public BaseBehavior {
public:
    eng::Ref<eng::Image> progress;
    eng::Ref<eng::Button> btnVip;
    // The window the label opens (the display's adsVipPanel).
    eng::Ref<AdsVipVehicle> window;
    eng::Vector3 m_vCameraPosition;
    float m_fCameraSize = 0.0f;
    bool m_bIsInitCameraValue = false;

    void Start() override;
    // Without a cached view the window opens at once; with one the camera goes there first.
    void Click();
    // Fill 0, label shown.
    void Show();
    void Hide();
    bool IsShown() const;
    void UpdateProgress(float fill);
    // The view the camera moves to at the next tap.
    void SetCameraMsg(eng::Vector3 position, float size);

private:
    void OpenWindow();
};
