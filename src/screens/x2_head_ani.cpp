/*
 * Each show method hides its counterpart, puts its own graphic back at the start and hands it to
 * FlyTo, which ends any running tweens, queues the rise and starts the timed return to the pool. A
 * missing graphic ends the call before any tween or return is started.
 */
#include "screens/x2_head_ani.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/culture.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/game_constants.h"
#include "framework/game_object_pool.h"

namespace {

// The rise leaves a graphic at height 1.2, so a reused mark would start from there without this
// reset.
void ShowAtOrigin(eng::Graphic* graphic) {
    graphic->gameObject()->SetActive(true);
    graphic->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

}  // namespace

void X2HeadAni::Anishowimg() {
    if (eng::Text* label = text.get()) label->gameObject()->SetActive(false);
    eng::Image* picture = img.get();
    if (!picture) return;
    ShowAtOrigin(picture);
    FlyTo(picture, picture->color());
}

void X2HeadAni::Anishowtext(float number) {
    eng::Text* label = text.get();
    if (!label) return;
    label->SetText("x" + eng::FormatFloat(number));
    if (eng::Image* picture = img.get()) picture->gameObject()->SetActive(false);
    ShowAtOrigin(label);
    FlyTo(label, label->color());
}

void X2HeadAni::FlyTo(eng::Graphic* graphic, eng::Color color) {
    if (!graphic) return;
    eng::Transform* rect = graphic->transform();
    // A mark reused from its pool starts afresh rather than fighting a rise still under way.
    eng::DOKill(rect);
    eng::DOKill(graphic);
    eng::Sequence rise = eng::DOTween::Sequence();
    // Each Join runs alongside the move appended before it, so the sequence lasts 0.5 + 0.2 + 0.5
    // = 1.2 s, inside BackToPool's 3 s wait.
    rise.Append(eng::DOLocalMoveY(rect, 0.5f, 0.5f));
    rise.Join(eng::DOColor(graphic, eng::Color(color.r, color.g, color.b, 1.0f), 0.1f));
    rise.AppendInterval(0.2f);
    rise.Append(eng::DOLocalMoveY(rect, 1.2f, 0.5f));
    rise.Join(eng::DOColor(graphic, eng::Color(color.r, color.g, color.b, 0.0f), 0.5f));
    if (gameObject()->activeInHierarchy()) StartCoroutine(BackToPool());
}

eng::Routine X2HeadAni::BackToPool() {
    co_await eng::WaitSeconds(3.0f);
    GameObjectPoolMgr::instance()->RemoveGameObject(G::Res_Fx_X2Ani, gameObject(), true);
}
