/*
 * Turns a status number into the tip's icon, background and translated text, or hides both images.
 */
#include "screens/task_tips.h"

#include <cstddef>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/locale/language_manager.h"
#include "screens/widget_shows.h"

namespace {

const eng::Sprite* Entry(const std::vector<const eng::Sprite*>& sprites, int status) {
    // The cast turns a status of 0 into a huge index, so one comparison guards both ends. Status 3
    // gives index 2, and a list of only two sprites yields null.
    const std::size_t index = static_cast<std::size_t>(status - 1);
    return index < sprites.size() ? sprites[index] : nullptr;
}

}  // namespace

void TaskTips::UpdateStatus(int status, const std::string& des) {
    if (status == 4) {
        screens::Show(icon, false);
        screens::Show(tipsBg, false);
        return;
    }
    // Any other number leaves the tip as it was.
    if (status < 1 || status > 3) return;
    if (eng::Image* image = icon.get()) image->SetSprite(Entry(bgIcons, status));
    if (eng::Image* image = tipsBg.get()) image->SetSprite(Entry(bgSprites, status));
    if (eng::Text* text = taskDes.get()) text->SetText(LanguageManager::Text(des));
    NowDesc = des;
}
