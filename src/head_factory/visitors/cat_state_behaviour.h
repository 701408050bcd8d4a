#pragma once
// An animation-state behaviour of the scene's cats: on entering its state it sets the animator's int
// parameter to a random state id other than the first (index 1 to length - 1); with one entry that entry,
// with none 0.

#include <string>
#include <vector>

#include "engine/anim/state_machine_behaviour.h"

class CatStateBehaviour : public eng::StateMachineBehaviour {
public:
    std::string m_parametersName = "CatState";
    std::vector<int> m_stateIDArray{0, 1, 2, 3};

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;

    // The id a state entry draws.
    int DrawState() const;
};
