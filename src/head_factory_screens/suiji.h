#pragma once
// An animator state behaviour that picks one of its ids at random each time its state is entered and sets
// the animator's int parameter to it (a cat's idle variants: "CatState" 1, 2 or 3). Element 0 is left out
// of the draw; an array of one element always gives that element, an empty one 0.

#include <string>
#include <vector>

#include "engine/anim/state_machine_behaviour.h"

class suiji : public eng::StateMachineBehaviour {
public:
    static constexpr const char* kRegisteredName = "suiji";

    std::string m_parametersName = "CatState";
    std::vector<int> m_stateIDArray = {0, 1, 2, 3};

    // The id an entry picks.
    int Draw() const;
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};
