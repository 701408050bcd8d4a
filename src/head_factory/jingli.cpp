/*
 * Draws a manager's first wait and finds the mood picture two levels below the bubble object.
 */
#include "head_factory/jingli.h"

#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/renderer.h"

void jingli::Init() {
    aa = eng::Random::Range(0, 7);
    eng::GameObject* bubble = emoji.get();
    eng::Transform* frame =
        bubble && bubble->transform()->childCount() > 0 ? bubble->transform()->GetChild(0) : nullptr;
    eng::Transform* picture = frame && frame->childCount() > 0 ? frame->GetChild(0) : nullptr;
    // A figure without a bubble is accepted silently; a bubble lacking the nested child is logged
    // and emojiIcon stays untouched.
    if (bubble && !picture) {
        eng::Log::Error("经理初始化报错：the bubble has no picture");
        return;
    }
    if (picture) emojiIcon = picture->gameObject()->GetComponent<eng::SpriteRenderer>();
}
