/*
 * Sizes the image once, from the screen's size at start: at a rate of 1.1, 1000 by 2000 becomes
 * 1100 by 2200.
 */
#include "screens/mask_cover.h"

#include "engine/platform/device.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

void MaskCover::Start() {
    eng::Image* image = GetComponent<eng::Image>();
    if (!image) return;
    if (eng::RectTransform* rect = image->rectTransform())
        rect->SetSizeDelta({coverRate * static_cast<float>(eng::Device::ScreenWidth()),
                            coverRate * static_cast<float>(eng::Device::ScreenHeight())});
}
