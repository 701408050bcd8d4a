/*
 * Takes the tip through one showing: pop in, count up, hold, hide, call back. ShowAddMilk decides
 * whether a hidden tip must first be tweened into place, and AddMilkAnimation is the coroutine
 * that does the rest and hands control to the queued callbacks.
 */
#include "screens/milk_tips_canvas.h"

#include <string>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"

void MilkTipsCanvas::ShowAddMilk(int milk) {
    if (eng::GameObject* warning = imgWarning.get()) warning->SetActive(milk < 0);
    if (eng::Text* count = txtMilkCount.get()) count->SetText("0");
    if (!gameObject()->activeSelf()) {
        gameObject()->SetActive(true);
        if (milk <= 0) return;
        eng::Transform* t = transform();
        const eng::Vector3 position = t->position();
        const eng::Vector3 scale = t->localScale();
        // Place and scale were read before this because they are the ends of the two tweens; the
        // pop starts at scale 0, one unit lower.
        t->SetLocalScale({0.0f, 0.0f, 0.0f});
        t->SetPosition(position - eng::Vector3::up);
        eng::Ref<MilkTipsCanvas> self = this;
        eng::DOMove(t, position, 0.3f).SetEase(eng::Ease::OutBack).SetLink(this).OnComplete([self, milk] {
            if (MilkTipsCanvas* tip = self.get(); tip && tip->isActiveAndEnabled())
                tip->StartCoroutine(tip->AddMilkAnimation(milk));
        });
        eng::DOScale(t, scale, 0.3f).SetEase(eng::Ease::OutBack);
        return;
    }
    if (milk > 0) StartCoroutine(AddMilkAnimation(milk));
}

eng::Routine MilkTipsCanvas::AddMilkAnimation(int count) {
    const float duration = 1.0f;
    float timer = 0.0f;
    while (timer < duration) {
        timer += eng::Time::deltaTime();
        // The last step is left to the exact write after the loop. With a count of 40, a timer of
        // 0.25 shows 10.
        if (timer >= duration) break;
        if (eng::Text* text = txtMilkCount.get())
            text->SetText(
                std::to_string(eng::Mathf::RoundToInt(eng::Mathf::Clamp01(timer / duration) * count)));
        co_await eng::NextFrame();
    }
    if (eng::Text* text = txtMilkCount.get()) text->SetText(std::to_string(count));
    co_await eng::WaitSeconds(1.5f);
    // Taken out first: a callback may add the next one.
    std::vector<std::function<void()>> finished = std::move(FinishEvent);
    FinishEvent.clear();
    // Hidden before the callbacks run, so one that calls ShowAddMilk finds the tip inactive and
    // pops it in again.
    gameObject()->SetActive(false);
    for (const std::function<void()>& callback : finished)
        if (callback) callback();
}
