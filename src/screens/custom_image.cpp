/*
 * Runs the flash as a coroutine and fetches the material again after the wait, so the 0 reaches
 * whichever material is set by then.
 */
#include "screens/custom_image.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"

void CustomImage::SetModifiedMaterial() {
    if (gameObject()->activeInHierarchy() && isActiveAndEnabled()) StartCoroutine(Flash());
}

eng::Routine CustomImage::Flash() {
    if (std::shared_ptr<eng::Material> m = GetModifiedMaterial(material())) m->SetFloat(kIntensity, 1.0f);
    co_await eng::WaitSeconds(0.5f);
    if (std::shared_ptr<eng::Material> m = GetModifiedMaterial(material())) m->SetFloat(kIntensity, 0.0f);
}
