#pragma once
// The "+N" label near a counter of the New Factory's heads-up display; the scene controller takes it from
// its pool ("Res_UI_Number", template "UI/UINumber") for 2 s.

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "framework/base_behavior.h"

class UINumber : public BaseBehavior {
public:
    static constexpr const char* kTemplate = "UI/UINumber";

    eng::Ref<eng::Text> txtNumber;

    void SetValue(const std::string& value) {
        if (eng::Text* label = txtNumber.get()) label->SetText(value);
    }
};
