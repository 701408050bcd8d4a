#pragma once
// Showing, hiding, filling and asking after scene-wired widgets that may be absent (a missing one is hidden,
// or left alone), and growing a list of rows from its first row and template.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace screens {

inline void Show(const eng::Ref<eng::GameObject>& object, bool show) {
    if (eng::GameObject* go = object.get()) go->SetActive(show);
}
template <typename T>
void Show(const eng::Ref<T>& component, bool show) {
    if (T* c = component.get()) c->gameObject()->SetActive(show);
}

inline bool Shows(const eng::Ref<eng::GameObject>& object) {
    eng::GameObject* go = object.get();
    return go && go->activeSelf();
}
template <typename T>
bool Shows(const eng::Ref<T>& component) {
    T* c = component.get();
    return c && c->gameObject()->activeSelf();
}

inline void SetText(const eng::Ref<eng::Text>& field, const std::string& text) {
    if (eng::Text* label = field.get()) label->SetText(text);
}
// The sprite at its own size (none keeps the size).
inline void SetSprite(const eng::Ref<eng::Image>& field, const eng::Sprite* sprite) {
    eng::Image* image = field.get();
    if (!image) return;
    image->SetSprite(sprite);
    if (sprite) image->SetNativeSize();
}

// Rows (or cards) for `count` entries: the first one, then copies of the template under the same parent,
// named by their place ("UnitItem3") so that the interface driver finds them. Never shrinks.
template <typename T>
void Grow(std::vector<eng::Ref<T>>& list, const eng::Ref<T>& first, const eng::Template& copy,
          std::size_t count, const char* name) {
    if (list.empty() && first) list.push_back(first);
    eng::Transform* parent = first ? first->transform()->parent() : nullptr;
    while (list.size() < count) {
        eng::GameObject* made = copy ? eng::Instantiate(copy, parent) : nullptr;
        T* item = made ? made->GetComponent<T>() : nullptr;
        if (!item) {
            eng::Log::Format(eng::LogLevel::Error, "no {} template; {} of {} shown", name, list.size(),
                             count);
            return;
        }
        made->SetName(name + std::to_string(list.size()));
        list.push_back(item);
    }
}

}  // namespace screens
