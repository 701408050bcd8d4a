/*
 * Draws a random id from the configured list on state entry and writes it to the animator.
 */
#include "head_factory/visitors/cat_state_behaviour.h"

#include "engine/anim/animator.h"
#include "engine/platform/random.h"

int CatStateBehaviour::DrawState() const {
    if (m_stateIDArray.empty()) return 0;
    // A single entry has no other to draw from.
    if (m_stateIDArray.size() == 1) return m_stateIDArray.front();
    // The integer range leaves out its upper bound: the default four entries give index 1, 2 or 3.
    const int index = eng::Random::Range(1, static_cast<int>(m_stateIDArray.size()));
    return m_stateIDArray[static_cast<std::size_t>(index)];
}

void CatStateBehaviour::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& stateInfo,
                                     int layerIndex) {
    eng::StateMachineBehaviour::OnStateEnter(animator, stateInfo, layerIndex);
    animator.SetInteger(m_parametersName, DrawState());
}
