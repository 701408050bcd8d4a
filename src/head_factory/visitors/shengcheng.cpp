/*
 * Sends cars on a random timer and hands out visitor looks. Start reads the unlock value, and
 * Update creates a car, gives it its links and draws the next wait. For the looks, variant and
 * variantCame run in parallel by index, so the methods that touch the flags first bring them to
 * the length of the looks.
 */
#include "head_factory/visitors/shengcheng.h"

#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "head_factory/visitors/qiche.h"
#include "head_factory/visitors/tingche.h"

void shengcheng::Start() {
    aa = 1;
    unlockTasteArea = eng::PlayerPrefs::GetInt("unlockTasteArea", 0);
}

int shengcheng::NextInterval(int spaceLevel) {
    // The upper bound is exclusive: level 0 gives bound 11 and a wait of 4 to 10 s, level 6 gives
    // bound 5 and so 4 s. From level 7 on the range would be empty, and 4 is returned without a
    // draw.
    const int bound = 11 - spaceLevel;
    return bound <= 4 ? 4 : eng::Random::Range(4, bound);
}

void shengcheng::Update() {
    if (unlockTasteArea != 1) return;
    time += eng::Time::deltaTime();
    // The timer runs on while the car count holds the next one back, so a car follows as soon as
    // the count has dropped.
    if (time < static_cast<float>(aa) || NowNumber > kMaxCarsOnTheWay) return;
    if (eng::GameObject* made = eng::Instantiate(che, transform())) {
        if (auto* car = made->GetComponent<qiche>()) {
            car->weizhi = weizhi;
            car->tc = tc;
            car->sc = this;
        }
    }
    time = 0.0f;
    const ::tingche* parking = tc.get();
    aa = NextInterval(parking ? parking->SpaceLevel() : 0);
    ++NowNumber;
}

eng::Template shengcheng::GetVisitors() {
    if (variant.empty()) return {};
    return variant[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(variant.size())))];
}

VisitorLook shengcheng::GetVisitor(const eng::Template& fallback) {
    // Flags missing for looks added to variant directly are filled in as not yet come.
    variantCame.resize(variant.size(), false);
    for (std::size_t i = 0; i < variant.size(); ++i) {
        if (variantCame[i]) continue;
        variantCame[i] = true;
        return {variant[i], true};
    }
    return {fallback, false};
}

int shengcheng::CheckOldVisitor(const eng::Template& look) const {
    for (std::size_t i = 0; i < variant.size(); ++i)
        if (variant[i].path() == look.path()) return static_cast<int>(i);
    return static_cast<int>(variant.size());
}

void shengcheng::InitVisitor(const std::vector<eng::Template>& looks) {
    variantCame.resize(variant.size(), false);
    for (const eng::Template& look : looks) {
        // A known look is marked as come, so GetVisitor passes over it; an unknown one is appended
        // unmarked.
        const int index = CheckOldVisitor(look);
        if (static_cast<std::size_t>(index) < variant.size())
            variantCame[static_cast<std::size_t>(index)] = true;
        else
            AddNewVisitorModel(look);
    }
}

void shengcheng::AddNewVisitorModel(const eng::Template& look) {
    if (!look || static_cast<std::size_t>(CheckOldVisitor(look)) < variant.size()) return;
    variant.push_back(look);
    // Brings the flags to the old length first, so the new flag lands at the new look's index.
    variantCame.resize(variant.size() - 1, false);
    variantCame.push_back(false);
}

void shengcheng::Bus_Enter() {
    if (eng::GameObject* bus = busPrefab.get(); bus && !bus->activeSelf()) bus->SetActive(true);
}
