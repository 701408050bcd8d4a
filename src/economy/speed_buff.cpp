/*
 * Turns a bubble object on and off and derives the speed factor from that object's own active
 * flag, so no second flag has to be kept in step.
 */
#include "economy/speed_buff.h"

#include "engine/core/core.h"
#include "engine/platform/random.h"
#include "engine/ui/image.h"

void SpeedBuff::ShowBuff() {
    gameObject()->SetActive(true);
    if (lstEmojis.empty()) return;
    const int pick = eng::Random::Range(0, static_cast<int>(lstEmojis.size()));
    if (eng::Image* image = speedImg.get()) image->SetSprite(lstEmojis[static_cast<std::size_t>(pick)]);
}

void SpeedBuff::HideBuff() {
    gameObject()->SetActive(false);
}

float SpeedBuff::GetSpeedBuff() const {
    return gameObject()->activeSelf() ? m_fSpeedBuff : 1.0f;
}
