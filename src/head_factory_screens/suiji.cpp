#include "head_factory_screens/suiji.h"

#include "engine/anim/animator.h"
#include "engine/platform/random.h"

int suiji::Draw() const {
    const int count = static_cast<int>(m_stateIDArray.size());
    if (count == 0) return 0;
    // From 1 to the last element; with one element the range from 1 to 0 is empty.
    if (count == 1) return m_stateIDArray.front();
    return m_stateIDArray[static_cast<std::size_t>(eng::Random::Range(1, count))];
}

void suiji::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& /*stateInfo*/,
                         int /*layerIndex*/) {
    animator.SetInteger(m_parametersName, Draw());
}
