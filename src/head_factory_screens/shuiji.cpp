/*
 * Enters the pickup in the boost's list and hides it; from then on its object's active state alone
 * decides the speed factor.
 */
#include "head_factory_screens/shuiji.h"

#include "engine/core/core.h"
#include "engine/platform/random.h"
#include "engine/render/renderer.h"
#include "framework/boot/game_manager.h"
#include "head_factory_screens/jiasu.h"

void shuiji::Start() {
    if (GameManager* manager = GameManager::instance.get())
        if (jiasu* boost = manager->js.get()) boost->texiao.emplace_back(gameObject());
    gameObject()->SetActive(false);
    // The upper bound is left out: 0 to 4 give buffImg_2, 5 to 9 buffImg_1.
    if (eng::SpriteRenderer* look = speedImg.get())
        look->SetSprite(eng::Random::Range(0, 10) < 5 ? buffImg_2 : buffImg_1);
}

float shuiji::GetSpeedBuff() const {
    return gameObject()->activeSelf() ? m_fSpeedBuff : 1.0f;
}
