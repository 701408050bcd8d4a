/*
 * Shows a fill bar that either runs by itself through a tween or takes its amount from outside,
 * and reports the end of a run through a callback.
 */
#include "screens/progress_tips_canvas.h"

#include "engine/core/game_object.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"

void ProgressTipsCanvas::ShowProgress(float duration, std::function<void()> finishEvent) {
    gameObject()->SetActive(true);
    eng::Image* fill = imgProgress.get();
    if (!fill) {
        // Without a bar to fill the owner still gets its finish, or its machine would wait for ever.
        if (finishEvent) finishEvent();
        gameObject()->SetActive(false);
        return;
    }
    fill->SetFillAmount(0.0f);
    eng::Ref<ProgressTipsCanvas> self = this;
    // The finish event is moved into the callback and runs before the bar is hidden; only the
    // hiding needs the bar to be still there.
    eng::DOFillAmount(fill, 1.0f, duration).SetLink(this).OnComplete([self, finish = std::move(finishEvent)] {
        if (finish) finish();
        if (ProgressTipsCanvas* bar = self.get()) bar->gameObject()->SetActive(false);
    });
}

void ProgressTipsCanvas::SetActive(bool active) {
    gameObject()->SetActive(active);
}

void ProgressTipsCanvas::UpdateProgress(float progress) {
    // Neither clamps the value nor shows the bar; the caller does that.
    if (eng::Image* fill = imgProgress.get()) fill->SetFillAmount(progress);
}
