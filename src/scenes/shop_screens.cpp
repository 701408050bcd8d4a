/*
 * Runs the four builders in turn; without a controller the pop-up is still built, just not handed
 * to one.
 */
#include "scenes/shop_screens.h"

#include "economy/main_mgr.h"
#include "screens/resources_tips.h"
#include "screens/shop_plane.h"

namespace scenes {

void BuildShopScreens(eng::GameObject* canvas, MainMgr* main) {
    ResourcesTips* tips = BuildResourcesTips(canvas);
    if (main) main->resourcesTips = tips;
    BuildShopPlane(canvas);
    BuildChestOpenStage();
    BuildChestPanel(canvas);
}

}  // namespace scenes
