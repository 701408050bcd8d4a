#pragma once
// The developer panels' income overlay: one line per station with its money per minute. Both panels keep
// the overlay, its line template and the lines made; a press shows it with fresh lines or hides it and
// destroys every line it made.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"

class BuildingBase;
class MainMgr;

struct GMIncomeItem {
    std::string label;
    float income = 0.0f;
};

namespace gm_income {

// The New Factory's three producing areas; `numbered` adds each building's 1-based number and " ：" to
// the label (the label then ends without its own " ：").
void AddNewFactoryItems(const MainMgr& main, bool numbered, std::vector<GMIncomeItem>& items);
void AddItem(const char* label, BuildingBase* building, std::vector<GMIncomeItem>& items);

// Shown: hidden, lines destroyed. Hidden: shown, one line (a copy of the template whose text is the label
// and the income in the default number form) per item.
void Toggle(eng::GameObject* overlay, const eng::Template& line,
            std::vector<eng::Ref<eng::GameObject>>& lines, const std::vector<GMIncomeItem>& items);

}  // namespace gm_income
