#pragma once
// Small builders of interface objects shared by the scene and template builders.

#include <initializer_list>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/layout.h"
#include "framework/game_enums.h"

namespace eng {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Transform;
}  // namespace eng

class Icons;

namespace scenes {

eng::RectTransform* Rect(eng::GameObject* go);
// An interface object of that size at the anchored position.
eng::GameObject* Box(const char* name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size);
// White text that catches no pointer.
eng::Text* Label(const char* name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size,
                 const char* text, int fontSize, eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
// An image of a catalogue sprite (by name) that catches no pointer.
eng::Image* Picture(eng::GameObject* go, const char* sprite, eng::Color color = eng::Color::white);
// A button of that size with the sprite as its face and a caption (none when empty).
eng::Button* ButtonBox(const char* name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size,
                       const char* sprite, const char* caption, int fontSize);
// The object, inactive.
eng::GameObject* Hidden(eng::GameObject* go);
// A Picture drawn as a nine-sliced frame.
eng::Image* Sliced(eng::GameObject* go, const char* sprite, eng::Color color = eng::Color::white);
// A sliced catalogue sprite on the box that catches the pointer (so a tap on it stops there).
eng::Image* Panel(eng::GameObject* go, const char* sprite, eng::Color color = eng::Color::white);
// The text in bold, or in the dark ink of text on light panels.
eng::Text* Bold(eng::Text* text);
eng::Text* Ink(eng::Text* text);
// A button whose face is the tinted sliced sprite, without a caption.
eng::Button* MakeButton(const char* name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size,
                        const char* sprite, eng::Color color);
// A progress bar that takes no input, empty, of that size.
eng::Slider* BarSlider(const char* name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size);
// An object stretched over its parent.
eng::GameObject* FullScreen(const char* name, eng::Transform* parent);
// A dark full-screen mask that closes what is behind it when tapped.
eng::Button* Mask(const char* name, eng::Transform* parent);
// The scroll view's vertical list under the viewport: a content of that width that stacks its children from
// the top, as tall as they are, clamped, with horizontal scrolling off. Returns the content.
eng::Transform* StackedList(eng::ScrollRect* scroll, eng::GameObject* viewport, float width, float spacing);
// A list that scrolls as on a desktop: a wheel notch moves it by about a row, and its viewport catches the
// pointer in the gaps between rows (a clear picture), so a drag or the wheel there moves the list too.
void DesktopScrolling(eng::ScrollRect* scroll);
// An icon switcher on `holder`: one hidden picture of `size` per kind, at `position` within the holder.
Icons* IconSwitcher(eng::GameObject* holder, std::initializer_list<ResourcesType> kinds,
                    eng::Vector2 position, eng::Vector2 size);
// The picture a currency or reward kind is drawn with ("Icon_Money", "Img_ChestRare_Close", ...).
const char* ResourceSprite(ResourcesType type);

}  // namespace scenes
