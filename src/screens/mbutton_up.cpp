/*
 * Moves a "+number" label to its target height while it fades in, then fades it out. Init records
 * the start height and the distance before MoveDo starts the tween, because each update turns the
 * distance covered into opacity. The end of the move starts FadeOut, where one graphic is tweened
 * and the others copy its colour.
 */
#include "screens/mbutton_up.h"

#include "engine/platform/culture.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

void MbuttonUp::Init(float number, float delay) {
    if (eng::RectTransform* rect = eng::AsRect(transform())) {
        rect->SetAnchoredPosition({0.0f, -30.0f});
        oldy = rect->anchoredPosition().y;
    }
    if (!texts.empty())
        if (eng::Text* label = texts[0].get()) label->SetText("+" + eng::FormatFloat(number));
    // Keeps the label invisible during the delay, before the first update sets an opacity.
    SetWhite(0.0f);
    // The full travel, used as divisor: from -30 to a target of 70 it is 100, so at height 20 the
    // opacity is (20 + 30) / 100 = 0.5.
    xs = Targety - oldy;
    MoveDo(delay);
}

void MbuttonUp::MoveDo(float delay) {
    eng::RectTransform* rect = eng::AsRect(transform());
    if (!rect) return;
    eng::Ref<MbuttonUp> self = this;
    eng::DOAnchorPosY(rect, Targety, 1.0f)
        .SetLink(this)
        .SetDelay(delay)
        .OnUpdate([self] {
            MbuttonUp* label = self.get();
            if (!label) return;
            eng::RectTransform* r = eng::AsRect(label->transform());
            // A label whose end height is its start height is in place at once: fully visible.
            const float alpha =
                label->xs != 0.0f ? (r->anchoredPosition().y - label->oldy) / label->xs : 1.0f;
            label->SetWhite(alpha);
        })
        .OnComplete([self] {
            if (MbuttonUp* label = self.get()) label->FadeOut();
        });
}

void MbuttonUp::SetWhite(float alpha) {
    const eng::Color white(1.0f, 1.0f, 1.0f, alpha);
    for (const eng::Ref<eng::Image>& image : images)
        if (eng::Image* i = image.get()) i->SetColor(white);
    for (const eng::Ref<eng::Text>& text : texts)
        if (eng::Text* t = text.get()) t->SetColor(white);
}

void MbuttonUp::FadeOut() {
    // The first image leads; a label without images lets its first text lead.
    eng::Graphic* lead = !images.empty() ? static_cast<eng::Graphic*>(images[0].get()) : nullptr;
    if (!lead && !texts.empty()) lead = texts[0].get();
    if (!lead) return;
    eng::Ref<MbuttonUp> self = this;
    eng::Ref<eng::Graphic> leader = lead;
    // Holds for 0.5 s, then fades for 0.5 s: the label is gone one second after it arrives.
    eng::DOColor(lead, eng::Color(1.0f, 1.0f, 1.0f, 0.0f), 0.5f)
        .SetLink(this)
        .SetDelay(0.5f)
        .OnUpdate([self, leader] {
            MbuttonUp* label = self.get();
            eng::Graphic* from = leader.get();
            if (!label || !from) return;
            const eng::Color color = from->color();
            // The leader is skipped because its own tween already sets its colour.
            for (const eng::Ref<eng::Image>& image : label->images)
                if (eng::Image* i = image.get(); i && i != from) i->SetColor(color);
            for (const eng::Ref<eng::Text>& text : label->texts)
                if (eng::Text* t = text.get(); t && t != from) t->SetColor(color);
        });
}
