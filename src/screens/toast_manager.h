#pragma once
// The one entry for short messages: ToastManager::Show puts the message on the scene's toast (the scene
// controller's `toast`), drawn above the rest of the interface. A message that arrives while another shows is
// dropped.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/game_enums.h"

class Toast;

class ToastManager {
public:
    ToastManager() = delete;

    // Never assigned, so every Show takes the scene's toast afresh.
    static inline eng::Ref<eng::GameObject> canvas;
    static inline eng::Ref<eng::Transform> theToast;
    static inline eng::Ref<Toast> curToast;

    // `duration`: seconds the message stays fully visible; `type` None shows no icon. Without a toast in the
    // scene the message is logged and dropped.
    static void Show(const std::string& text, float duration, ResourcesType type);
    static void Prepare();
};
