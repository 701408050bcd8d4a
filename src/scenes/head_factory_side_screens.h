#pragma once
// The Head Factory's side screens in "PlayScene01": the offline earnings pop-up with the daily reset, the
// login-day reward, the chest and free-diamond panel (button "Chests") and the double-income offer (button
// "x2"), drawn over the rest of the interface.

#include "engine/core/ref.h"

class baoxiang;
class denglu7;
class lixian;
class shuangbei;

namespace scenes {

struct HeadFactoryParts;

struct HeadFactorySideScreens {
    eng::Ref<lixian> offline;
    eng::Ref<denglu7> login;
    eng::Ref<baoxiang> chests;
    eng::Ref<shuangbei> doubleIncome;
};

// Call after the hub is wired (the camera gate and the hub are taken from the parts).
HeadFactorySideScreens BuildHeadFactorySideScreens(HeadFactoryParts& parts);

}  // namespace scenes
