/*
 * Creates interface objects and sets them up in code, in layers: Box makes a sized object, Label
 * and Picture put text or an image on one, and the buttons, lists and bars are put together from
 * those. The helpers return what they made or changed, so calls can be nested in one expression.
 * Text and pictures ignore the pointer unless a helper such as Panel or ButtonBox turns it on, so
 * decoration does not swallow taps meant for a control.
 */
#include "scenes/ui_build.h"

#include "engine/ui/slider.h"
#include "engine/ui/ui.h"
#include "framework/assets/game_sprites.h"
#include "screens/icons.h"

namespace scenes {

// The object must not be null, and it should be an interface object, such as CreateObject makes.
eng::RectTransform* Rect(eng::GameObject* go) {
    return eng::AsRect(go->transform());
}

// Anchors and pivot stay as CreateObject leaves them, and the position counts from there. A caller
// that needs others sets them afterwards, as StackedList does for its content.
eng::GameObject* Box(const char* name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size) {
    eng::GameObject* go = eng::ui::CreateObject(name, parent);
    eng::RectTransform* rect = Rect(go);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return go;
}

eng::Text* Label(const char* name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size,
                 const char* text, int fontSize, eng::TextAnchor alignment) {
    auto* label = Box(name, parent, position, size)->AddComponent<eng::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetColor(eng::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // A text lying on a button would otherwise take the tap before the button's face.
    label->SetRaycastTarget(false);
    return label;
}

// Adds a new image on each call and does not look for an existing one, so use it once per object.
eng::Image* Picture(eng::GameObject* go, const char* sprite, eng::Color color) {
    auto* image = go->AddComponent<eng::Image>();
    image->SetSprite(GameSprites::Get(sprite));
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

eng::Button* ButtonBox(const char* name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size,
                       const char* sprite, const char* caption, int fontSize) {
    eng::GameObject* go = Box(name, parent, position, size);
    eng::Image* face = Picture(go, sprite);
    face->SetType(eng::Image::Type::Sliced);
    // Picture has just turned this off. Without it the button would get no taps, since its caption
    // catches none either.
    face->SetRaycastTarget(true);
    auto* button = go->AddComponent<eng::Button>();
    button->SetTargetGraphic(face);
    // A null caption counts as empty. Callers that bring their own text pass "" and then the font
    // size does not matter.
    if (caption && *caption) {
        eng::Text* text = Label("Text", go->transform(), {}, size, caption, fontSize);
        text->SetFontStyle(eng::FontStyle::Bold);
    }
    return button;
}

// Returns its argument so that an object can be built and hidden in one expression, as StarHint
// does.
eng::GameObject* Hidden(eng::GameObject* go) {
    go->SetActive(false);
    return go;
}

eng::Image* Sliced(eng::GameObject* go, const char* sprite, eng::Color color) {
    eng::Image* image = Picture(go, sprite, color);
    image->SetType(eng::Image::Type::Sliced);
    return image;
}

eng::Image* Panel(eng::GameObject* go, const char* sprite, eng::Color color) {
    eng::Image* image = Sliced(go, sprite, color);
    image->SetRaycastTarget(true);
    return image;
}

eng::Text* Bold(eng::Text* text) {
    text->SetFontStyle(eng::FontStyle::Bold);
    return text;
}

// Label sets white, so Ink has to be applied after it; the last colour set wins. It leaves the
// font style alone and can be combined with Bold in either order.
eng::Text* Ink(eng::Text* text) {
    text->SetColor(eng::Color(0.2f, 0.15f, 0.1f, 1.0f));
    return text;
}

// The Image that Panel adds catches the taps and stays on the button's own object, so callers can
// fetch it from the button with GetComponent.
eng::Button* MakeButton(const char* name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size,
                        const char* sprite, eng::Color color) {
    eng::GameObject* go = Box(name, parent, position, size);
    Panel(go, sprite, color);
    return go->AddComponent<eng::Button>();
}

// Has no size of its own: the rectangle follows its parent, so a parent of zero size gives an area
// of zero size.
eng::GameObject* FullScreen(const char* name, eng::Transform* parent) {
    eng::GameObject* go = eng::ui::CreateObject(name, parent);
    eng::ui::Stretch(Rect(go));
    return go;
}

// No click listener is added here; a tap does nothing but stop at the mask until the caller adds
// one to the returned button.
eng::Button* Mask(const char* name, eng::Transform* parent) {
    eng::GameObject* go = FullScreen(name, parent);
    eng::Image* image = go->AddComponent<eng::Image>();
    image->SetSprite(GameSprites::Get("Img_Mask"));
    image->SetColor(eng::Color(0.0f, 0.0f, 0.0f, 0.45f));
    auto* button = go->AddComponent<eng::Button>();
    // Keeps hovering or pressing from tinting the whole darkened screen.
    button->SetTransition(eng::Selectable::Transition::None);
    return button;
}

eng::Transform* StackedList(eng::ScrollRect* scroll, eng::GameObject* viewport, float width, float spacing) {
    eng::GameObject* stack = eng::ui::CreateObject("Content", viewport->transform());
    eng::RectTransform* rect = Rect(stack);
    // Anchors and pivot all sit at the top centre, so the content starts at the viewport's upper
    // edge and grows downwards as rows are added. Since the anchors coincide, the size set below
    // is the real size: the given width, and a height of 0 until the fitter sets it.
    rect->SetAnchorMin({0.5f, 1.0f});
    rect->SetAnchorMax({0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({width, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    auto* column = stack->AddComponent<eng::VerticalLayoutGroup>();
    column->SetSpacing(spacing);
    // The group only places the rows. With control and expansion off in both directions, each row
    // keeps the size it was built with.
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    column->SetChildAlignment(eng::TextAnchor::UpperCenter);
    // Takes the height from the rows: three rows of 100 with a spacing of 10 give 3 * 100 + 2 * 10
    // = 320. Without it the content would stay 0 high and there would be nothing to scroll.
    stack->AddComponent<eng::ContentSizeFitter>()->SetVerticalFit(
        eng::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(rect);
    scroll->SetViewport(Rect(viewport));
    scroll->SetHorizontal(false);
    scroll->SetMovementType(eng::ScrollRect::MovementType::Clamped);
    // Has to come after SetViewport, because it reads the viewport back from the scroll view to
    // decide where the clear picture goes.
    DesktopScrolling(scroll);
    return stack->transform();
}

void DesktopScrolling(eng::ScrollRect* scroll) {
    constexpr float kWheelNotch = 60.0f;  // pixels of the reference screen
    if (!scroll) return;
    scroll->SetScrollSensitivity(kWheelNotch);
    // A scroll view without a viewport of its own uses its own rectangle as the viewport.
    eng::RectTransform* view = scroll->viewport() ? scroll->viewport() : Rect(scroll->gameObject());
    // Any graphic already there is kept, so a second call adds nothing. The image is added
    // directly because Picture would turn off pointer catching, the very thing it is here for;
    // full transparency does not prevent that.
    if (view && !view->gameObject()->GetComponent<eng::Graphic>())
        view->gameObject()->AddComponent<eng::Image>()->SetColor(eng::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

// The result is a string literal, so it never needs freeing and may be kept. IconSwitcher uses it
// as the object's name too.
const char* ResourceSprite(ResourcesType type) {
    switch (type) {
        case ResourcesType::Money:
            return "Icon_Money";
        case ResourcesType::Coin:
            return "Icon_Coin";
        case ResourcesType::Diamond:
            return "Icon_Diamond";
        case ResourcesType::Ticket:
            return "Icon_Ticket";
        case ResourcesType::Electricity:
            return "Icon_Electricity";
        case ResourcesType::Achievement:
            return "Icon_Achievement";
        case ResourcesType::FreeChest:
            return "Img_ChestFree_Close";
        case ResourcesType::RareChest:
            return "Img_ChestRare_Close";
        case ResourcesType::EpicChest:
            return "Img_ChestEpic_Close";
        case ResourcesType::RareCard:
            return "Icon_RareCard";
        case ResourcesType::EpicCard:
            return "Icon_EpicCard";
        case ResourcesType::TimeMoney:
            return "Img_TimeMachine1";
        case ResourcesType::Star:
            return "Img_StarOn";
        // A kind without a case gets the plain mask picture, not null, so callers need no check. A
        // new kind needs its own case to get a proper icon.
        default:
            return "Img_Mask";
    }
}

// The pictures all lie on the same spot, so one should be active at a time. Each is recorded with
// its kind in the Icons component; a kind given twice gets two entries.
Icons* IconSwitcher(eng::GameObject* holder, std::initializer_list<ResourcesType> kinds,
                    eng::Vector2 position, eng::Vector2 size) {
    auto* icons = holder->AddComponent<Icons>();
    for (ResourcesType type : kinds) {
        const char* sprite = ResourceSprite(type);
        eng::GameObject* icon = Box(sprite, holder->transform(), position, size);
        Picture(icon, sprite);
        icon->SetActive(false);
        icons->resourcesIcons.push_back({type, icon});
    }
    return icons;
}

eng::Slider* BarSlider(const char* name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size) {
    eng::GameObject* go = Box(name, parent, position, size);
    Picture(go, "Img_SliderBg");
    eng::GameObject* area = Box("Fill Area", go->transform(), {}, size);
    // The slider moves this inner rectangle within the fill area, which is as large as the bar, so
    // a full value covers the whole background.
    eng::GameObject* fill = eng::ui::CreateObject("Fill", area->transform());
    eng::ui::Stretch(Rect(fill));
    Picture(fill, "Img_SliderFill");
    auto* slider = go->AddComponent<eng::Slider>();
    slider->SetFillRect(Rect(fill));
    slider->SetInteractable(false);
    // A slider that takes no input counts as disabled; without a transition that state does not
    // change how the bar looks.
    slider->SetTransition(eng::Selectable::Transition::None);
    slider->SetValue(0.0f);
    return slider;
}

}  // namespace scenes
