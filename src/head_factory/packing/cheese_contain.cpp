/*
 * Keeps stock on numbered places and shows one model per filled place. Two lists run in step,
 * index for index: modles holds what is drawn and counted, kaiguan in huojia what is not yet
 * reserved. Adding fills both, whereas a lined-up take first reserves through TakeOutPredetermine
 * and loses its model only in CheeseDelet. FreshViewModles brings cheeseStagingNumber back to the
 * count of modles. The subclasses set capacity and starting stock, and baozhuanghe also takes in
 * pieces that touch it.
 */
#include "head_factory/packing/cheese_contain.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "framework/ledger/figure_board.h"
#include "head_factory/packing/packing_figures.h"

namespace {

// Places 0 to count - 1 of the store, never beyond its places.
std::size_t Places(const std::vector<bool>& modles, int count) {
    return static_cast<std::size_t>(
        std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(modles.size())));
}

}  // namespace

void CheeseContain::SetCheeseStagingNumber(int value) {
    if (value == cheeseStagingNumber) return;
    cheeseStagingNumber = std::min(value, cheeseMax);
    DrawModels();
}

void CheeseContain::Start() {
    Init();
    FigureBoard::Current().Add(packing_figures::kHolder, {gameObject()->name()}, this,
                               [this] { return FigureValue(std::int64_t{cheeseStagingNumber}); });
}

void CheeseContain::Init() {
    huojia.clear();
    modles.clear();
    eng::Transform* parent = boxesParent.get();
    if (!parent) return;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        huojia.push_back(BuildId{eng::Ref<eng::Transform>(parent->GetChild(i)), false});
        modles.push_back(false);
    }
}

void CheeseContain::Setup(int max, int start, int take, bool lineUp) {
    // The cap must be set before the number it limits, and Init must have built the places. The
    // closing recount follows the places that exist: a start of 12 with only 10 places ends at 10.
    cheeseMax = max;
    takaLimit = take;
    needLineUp = lineUp;
    SetCheeseStagingNumber(start);
    InitStaging();
    FreshViewModles();
}

void CheeseContain::InitStaging() {
    InitStaging(cheeseStagingNumber);
}

void CheeseContain::InitStaging(int startValue) {
    const std::size_t count = std::min(Places(modles, startValue), huojia.size());
    for (std::size_t i = 0; i < count; ++i) {
        huojia[i].kaiguan = true;
        modles[i] = true;
    }
}

void CheeseContain::DrawModels() {
    for (std::size_t i = 0; i < huojia.size() && i < modles.size(); ++i)
        if (eng::Transform* model = huojia[i].build.get()) model->gameObject()->SetActive(modles[i]);
}

void CheeseContain::FreshViewModles() {
    // Drawn here as well, because the setter below returns early on an unchanged count, even when
    // different places are filled.
    DrawModels();
    SetCheeseStagingNumber(static_cast<int>(std::count(modles.begin(), modles.end(), true)));
}

void CheeseContain::CheeseAdd(int addCount) {
    for (int n = 0; n < addCount; ++n) {
        auto empty = std::find(modles.begin(), modles.end(), false);
        if (empty == modles.end()) break;
        const auto place = static_cast<std::size_t>(empty - modles.begin());
        *empty = true;
        if (place < huojia.size()) huojia[place].kaiguan = true;
    }
    if (addCount == 0) return;
    // This sum is provisional, as the recount has the last word. With 17 of 18 places filled,
    // adding 3 fills one place; the sum of 20 is capped at 18, and the recount agrees.
    SetCheeseStagingNumber(
        static_cast<int>(std::min<std::int64_t>(std::int64_t{cheeseStagingNumber} + addCount, cheeseMax)));
    FreshViewModles();
}

bool CheeseContain::TakeOutPredetermine() {
    if (cheeseStagingNumber <= 0) return false;
    // Reserves from the highest place down, while CheeseAdd fills from the lowest up. The model
    // stays visible and counted until CheeseDelet.
    for (std::size_t i = huojia.size(); i-- > 0;) {
        if (huojia[i].kaiguan) {
            huojia[i].kaiguan = false;
            return true;
        }
    }
    return false;
}

void CheeseContain::ReFreshModles() {
    for (std::size_t i = 0; i < huojia.size() && i < modles.size(); ++i) modles[i] = huojia[i].kaiguan;
}

void CheeseContain::CheeseDelet() {
    // Lined-up stock loses just its reserved places: 12 with one reservation becomes 11, and with
    // none the recount puts the number back to 12. Otherwise all places empty at once, which for
    // baozhuanghe is its full load of 3.
    if (needLineUp) {
        ReFreshModles();
    } else {
        for (std::size_t i = huojia.size(); i-- > 0;) {
            huojia[i].kaiguan = false;
            if (i < modles.size()) modles[i] = false;
        }
    }
    if (takaLimit == 0) return;
    SetCheeseStagingNumber(
        static_cast<int>(std::min<std::int64_t>(std::int64_t{cheeseStagingNumber} - takaLimit, cheeseMax)));
    FreshViewModles();
}

void liushuixianHJ::Init() {
    CheeseContain::Init();
    Setup(18, 12, 1, true);
}

void liushuixianHJ::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::Z)) CheeseAdd(3);
}

void PackageExcess::Init() {
    CheeseContain::Init();
    Setup(16, 0, 1, true);
}

void baozhuanghe::Init() {
    CheeseContain::Init();
    Setup(3, 0, 3, false);
}

void baozhuanghe::OnEnable() {
    StartCoroutine(HitCheck());
}

eng::Routine baozhuanghe::HitCheck() {
    while (gameObject()->activeInHierarchy()) {
        co_await eng::WaitSeconds(1.0f);
        // A piece that arrived while the holder was full is offered again here, one per second
        // from the front. Dead refs go first, or a destroyed piece would block that front place.
        std::erase_if(colliderLst, [](const eng::Ref<eng::Collider>& entry) { return !entry; });
        if (!colliderLst.empty()) Check(colliderLst.front().get());
    }
}

void baozhuanghe::OnTriggerEnter(eng::Collider* other) {
    // Only pieces wait: anything else at the front of the list would keep every later piece out for good.
    if (!other || !other->gameObject()->CompareTag(kPieceTag)) return;
    colliderLst.emplace_back(other);
    Check(other);
}

void baozhuanghe::Check(eng::Collider* other) {
    if (!other) return;
    eng::GameObject* piece = other->gameObject();
    // A piece refused because the holder is full stays in the list for HitCheck to retry.
    if (!piece->CompareTag(kPieceTag) || cheeseStagingNumber >= cheeseMax) return;
    piece->SetActive(false);
    // Removes every entry of this collider, also after repeated entries, so the same piece cannot
    // be added twice.
    std::erase_if(colliderLst,
                  [other](const eng::Ref<eng::Collider>& entry) { return entry.get() == other; });
    eng::Destroy(piece);
    CheeseAdd(1);
}
