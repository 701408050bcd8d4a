#pragma once
// The shared pop-up flag: set while a modal window is open. Static on purpose (the game's screens and scene
// controller of both worlds share it); the scene controller clears it when a world scene ends.

class PanelStatus {
public:
    static bool IsPopUpShow() { return isPopUpShow; }
    // Opening a pop-up while the upgrade screen is marked as shown first hides that screen, at once.
    static void SetIsPopUpShow(bool value);

    static inline bool IsUpgradePanelShow = false;

    // Both flags back to their start values (start-up, tests).
    static void Reset() {
        isPopUpShow = false;
        IsUpgradePanelShow = false;
    }

private:
    static inline bool isPopUpShow = false;
};
