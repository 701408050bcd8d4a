#pragma once
// A number that floats in the 3D scene over a station that paid ("+N"), or a milk amount. The numbers are
// pooled and placed by their callers; each shows a small pooled burst under it.

#include <string>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"

namespace eng {
class Text;
}

class SceneUINumber : public BaseBehavior {
public:
    eng::Ref<eng::Text> txtNumber;

    // The text, and a money burst under the number for 2 s; the type is not used.
    void SetValue(const std::string& text, ResourcesType type);
    // The text, and a milk burst under the number for 1.4 s.
    void SetMilkValue(const std::string& text);

private:
    void Burst(const std::string& pool, float lifetime);
};
