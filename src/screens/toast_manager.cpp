/*
 * Looks up the scene's toast, moves it to the end of its siblings so that it draws over them, and
 * hands it the message.
 */
#include "screens/toast_manager.h"

#include "economy/main_mgr.h"
#include "engine/platform/log.h"
#include "screens/toast.h"

void ToastManager::Prepare() {
    if (canvas) return;
    MainMgr* main = MainMgr::Instance();
    // Without a controller both references are emptied, so a toast from an earlier scene is not
    // used again.
    curToast = main ? main->toast : eng::Ref<Toast>();
    theToast = curToast ? eng::Ref<eng::Transform>(curToast->transform()) : eng::Ref<eng::Transform>();
}

void ToastManager::Show(const std::string& text, float duration, ResourcesType type) {
    Prepare();
    Toast* toast = curToast.get();
    if (!toast) {
        eng::Log::Warning("ToastManager: no toast in this scene, message dropped: " + text);
        return;
    }
    if (eng::Transform* t = theToast.get()) t->SetAsLastSibling();
    toast->ShowToast(text, duration, type);
}
