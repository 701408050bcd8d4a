#include "head_factory_screens/shuiji.h"

#include "engine/core/core.h"
#include "framework/boot/game_manager.h"
#include "head_factory_screens/jiasu.h"

void shuiji::Start() {
    if (GameManager* manager = GameManager::instance.get())
        if (jiasu* boost = manager->js.get()) boost->texiao.emplace_back(gameObject());
    gameObject()->SetActive(false);
}

float shuiji::GetSpeedBuff() const {
    return gameObject()->activeSelf() ? m_fSpeedBuff : 1.0f;
}
