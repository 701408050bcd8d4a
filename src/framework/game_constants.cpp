/*
 * Turns second counts into clock text and rolls random chances for other code.
 */
#include "framework/game_constants.h"

#include "engine/platform/random.h"

std::string G::FormatTime(int seconds) {
    return CompositeFormat("{0:D2}:{1:D2}", seconds / 60, seconds % 60);
}

bool G::Guess(float probability) {
    return eng::Random::value() > 1.0f - probability;
}
