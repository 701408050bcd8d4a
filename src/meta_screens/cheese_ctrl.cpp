/*
 * Drops models of two kinds into scene areas and pays when one is claimed. ShowCheese refreshes
 * the chances, rolls for both kinds and passes a hit to DropAt, which takes a landing point out of
 * the area's pool and notes it in lying; Claim pays, returns that point and destroys the model.
 * Nothing can drop until candidates have been added and Start has collected the points. The kind's
 * counter rises in DropAt, falls in Claim and is compared with a configured maximum before a drop.
 */
#include "meta_screens/cheese_ctrl.h"

#include <algorithm>

#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "meta_screens/hand_book_panel.h"

namespace {

// Element 0 of a chance table, in percent; 0 (logged) for an empty table.
float FirstChance(const std::vector<float>& table, const char* name) {
    if (table.empty()) {
        eng::Log::Format(eng::LogLevel::Error, "CheeseCtrl: the table {} is empty; nothing drops", name);
        return 0.0f;
    }
    // A table entry of 0.25 becomes 25, the scale of the 0 to 100 roll.
    return table.front() * 100.0f;
}

// Walks depth first and adds each descendant, a parent before its children, but not the starting
// transform itself.
void Points(eng::Transform* at, std::vector<eng::Vector3>& out) {
    for (std::size_t i = 0; i < at->childCount(); ++i) {
        eng::Transform* child = at->GetChild(i);
        out.push_back(child->position());
        Points(child, out);
    }
}

// The handbook name of the model's row: what its first child is called.
std::string KindName(int tab, const std::string& modelName) {
    const std::vector<Collectionmsg>* table = HandBookPanel::Table(tab);
    if (!table) return {};
    for (const Collectionmsg& row : *table)
        if (row.model == modelName) return row.Name;
    return {};
}

void AddCandidate(CheeseCtrl::Kind& kind, int tab, const std::string& modelName) {
    const eng::Template model = eng::Templates::Find(CheeseCtrl::ResPath + modelName);
    if (!model) return;
    // A model offered twice is kept once, so repeated calls do not raise its chance.
    for (const eng::Template& known : kind.candidates)
        if (known.path() == model.path()) return;
    // The three lists grow together, because one index addresses the template, its came mark and
    // its name.
    kind.candidates.push_back(model);
    kind.came.push_back(false);
    kind.names.push_back(KindName(tab, modelName));
}

const std::string& FirstChildName(const eng::GameObject* model) {
    // Static because the function returns a reference, which to a local string would dangle.
    static const std::string none;
    const eng::Transform* t = model ? model->transform() : nullptr;
    return t && t->childCount() > 0 ? t->GetChild(0)->gameObject()->name() : none;
}

}  // namespace

void CheeseCtrl::Awake() {
    if (!randomRange) randomRange = [](int min, int max) { return eng::Random::Range(min, max); };
}

void CheeseCtrl::Start() {
    CollectDropPoints();
    cdtimer = 0.0f;
    if (const GameData* root = DataMgr::gd()) IntervalTime = root->propmsg.CheeseIntervalTime;
}

void CheeseCtrl::CollectDropPoints() {
    for (Kind* kind : {&cheeses, &humorous})
        for (int i = 0; i < kAreas; ++i) {
            std::vector<eng::Vector3>& points = kind->showtrans[static_cast<std::size_t>(i)];
            // Emptied first, so collecting again does not double the points.
            points.clear();
            if (eng::Transform* area = kind->areas[static_cast<std::size_t>(i)].get()) Points(area, points);
        }
}

void CheeseCtrl::Update() {
    // Runs the pause between drops of the first kind: ShowCheese sets isStarttimer, and it falls
    // again once IntervalTime has passed.
    if (!isStarttimer) return;
    cdtimer += eng::Time::deltaTime();
    if (cdtimer >= IntervalTime) {
        isStarttimer = false;
        cdtimer = 0.0f;
    }
}

int CheeseCtrl::Roll(int min, int max) {
    // Falls back to the engine's generator if a roll comes before Awake has filled randomRange.
    return randomRange ? randomRange(min, max) : eng::Random::Range(min, max);
}

void CheeseCtrl::GetShowCheese(const std::string& modelName) {
    AddCandidate(cheeses, 1, modelName);
}

void CheeseCtrl::GetShowCheeseHumerous(const std::string& modelName) {
    AddCandidate(humorous, 2, modelName);
}

void CheeseCtrl::GetRatio() {
    const GameData* root = DataMgr::gd();
    const DirectorMgr* directors = DirectorMgr::Instance();
    const float buff = directors ? directors->GetDirectorBuff(kCheeseDirector) : 0.0f;
    // The buff is added after the conversion to percent: an entry of 0.2 and a buff of 5 give 25.
    CheeseSratio = (root ? FirstChance(root->propmsg.CheeseSratio, "CheeseSratio") : 0.0f) + buff;
    CheeseHumerousRatio =
        (root ? FirstChance(root->propmsg.CheeseHumerousRatio, "CheeseHumerousRatio") : 0.0f) + buff;
}

void CheeseCtrl::ShowCheese(int idex) {
    if (idex < 0) {
        eng::Log::Error("CheeseTrans" + std::to_string(idex) + "不存在");
        return;
    }
    GetRatio();
    if (!humorous.candidates.empty() && CheeseHumerousRatio >= static_cast<float>(Roll(0, 100))) {
        const GameData* root = DataMgr::gd();
        const int most = root ? root->originBuildData.CheeseHumorusMaxNumber : 0;
        // This kind draws its own area and ignores idex.
        const int area = Roll(0, kAreas);
        if (number_CheeseHumorous <= most) DropAt(humorous, area, number_CheeseHumorous, CheeseHumerousName);
    }
    // The pause holds back only the first kind; the humorous one has had its roll by now.
    if (isStarttimer || cheeses.candidates.empty()) return;
    if (CheeseSratio >= static_cast<float>(Roll(0, 100))) {
        const GameData* root = DataMgr::gd();
        const int most = root ? root->propmsg.CheeseMaxNumber : 0;
        if (number <= most && DropAt(cheeses, idex, number, Cheesename)) ++growJewelCount;
        // The pause follows a successful roll even when nothing could be placed, while
        // growJewelCount rises only for a real drop.
        isStarttimer = true;
    }
}

// A refusal returns false before a point is taken or a counter raised, so a failed drop needs no
// undoing there.
bool CheeseCtrl::DropAt(Kind& kind, int area, int& counter, int& nameCounter) {
    if (area < 0 || area >= kAreas || kind.candidates.empty()) return false;
    eng::Transform* at = kind.areas[static_cast<std::size_t>(area)].get();
    std::vector<eng::Vector3>& points = kind.showtrans[static_cast<std::size_t>(area)];
    if (!at || points.empty()) return false;
    index = Roll(0, static_cast<int>(kind.candidates.size()));
    // A kind lies at most once in an area.
    std::vector<eng::Transform*> free;
    for (std::size_t i = 0; i < at->childCount(); ++i) {
        eng::Transform* slot = at->GetChild(i);
        // The model is created as a child of its slot, so a slot without children is free and
        // becomes free again when the model is destroyed.
        if (slot->childCount() == 0) {
            free.push_back(slot);
        } else if (FirstChildName(slot->GetChild(0)->gameObject()) ==
                   kind.names[static_cast<std::size_t>(index)]) {
            return false;
        }
    }
    if (free.empty()) return false;
    eng::Transform* slot = free[static_cast<std::size_t>(Roll(0, static_cast<int>(free.size())))];
    std::size_t pick = static_cast<std::size_t>(index);
    // Candidates that have not come yet go first, in list order: with marks true, false, false and
    // a draw of 0, candidate 1 drops. Once all have come, the drawn index stands.
    const auto fresh = std::find(kind.came.begin(), kind.came.end(), false);
    if (fresh != kind.came.end()) {
        pick = static_cast<std::size_t>(fresh - kind.came.begin());
        *fresh = true;
    }
    eng::GameObject* model = eng::Instantiate(kind.candidates[pick], slot);
    if (!model) return false;
    const std::size_t drawn = static_cast<std::size_t>(Roll(0, static_cast<int>(points.size())));
    const eng::Vector3 target = points[drawn];
    // Taken out of the pool so that no second model lands there; Claim puts it back.
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(drawn));
    std::erase_if(kind.lying, [](const Kind::Lying& l) { return !l.model; });
    kind.lying.push_back({eng::Ref<eng::GameObject>(model), area, target});
    ++nameCounter;
    model->SetName(std::to_string(nameCounter));
    Cheeseobj = model;
    eng::Transform* t = model->transform();
    t->SetPosition(slot->position());
    // Up to 9 and down to 6 while it travels to the point.
    eng::DOMoveY(t, 9.0f, 0.2f)
        .SetEase(eng::Ease::OutElastic)
        .OnComplete([ref = eng::Ref<eng::Transform>(t)] {
            // The model may be claimed and destroyed before the first 0.2 s are over, hence the
            // check.
            if (eng::Transform* m = ref.get()) eng::DOMoveY(m, 6.0f, 0.2f).SetEase(eng::Ease::OutElastic);
        });
    // The 0.4 s sideways match the two height moves of 0.2 s each.
    eng::DOMoveX(t, target.x, 0.4f).SetEase(eng::Ease::OutBounce);
    eng::DOMoveZ(t, target.z, 0.4f).SetEase(eng::Ease::OutBounce);
    ++counter;
    return true;
}

float CheeseCtrl::NoteReward() {
    MainMgr* main = MainMgr::Instance();
    const GameData* root = DataMgr::gd();
    if (!main || !root || !root->gameSceneData) return 0.0f;
    const float mul = MainMgr::PerStar(root->gameSceneData->OriginData.Cheese_OneMinRewardMul, main->Star(),
                                       "Cheese_OneMinRewardMul");
    // With an income of 1000, a factor of 0.5 and a director bonus of 0.2 this gives 600.
    return main->GetIncomeForAllInOneMinute() * mul * (main->Add_Director_Multiple + 1.0f);
}

// Serves both kinds, which differ in their pool, counter and handbook entry. The name and position
// are read while the model still exists; destroying it comes last.
void CheeseCtrl::Claim(Kind& kind, int areaNumber, eng::GameObject* model, int& counter, bool humorousKind) {
    if (!model) return;
    // Held at 0, so a model that was never counted cannot drive the counter negative.
    counter = std::max(0, counter - 1);
    ++notesTapped;
    if (HandBookPanel* book = HandBookPanel::Instance()) {
        const std::string& name = FirstChildName(model);
        const int id = humorousKind ? book->GetCheeseHumorousID(name) : book->GetCheeseID(name);
        book->NewUnlock(humorousKind ? "CheeseHumorous" : "Cheese", id);
    }
    const eng::Vector3 at = model->transform()->position();
    if (MainMgr* main = MainMgr::Instance()) {
        MainMgr::LedgerSource source("cheese_note");
        // Doubled by the scene's income while double income runs.
        main->AddSceneRescoure(at, ResourcesType::Money, NoteReward(), "");
    }
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Money();
    // The point goes back to the area it was drawn from; the tap numbers areas from 1.
    int area = areaNumber - 1;
    // Without a record in lying, the model's own position serves as the point and the tapped
    // number as the area: 3 means index 2.
    eng::Vector3 point = at;
    const auto drop = std::find_if(kind.lying.begin(), kind.lying.end(),
                                   [model](const Kind::Lying& l) { return l.model.get() == model; });
    if (drop != kind.lying.end()) {
        area = drop->area;
        point = drop->point;
        // Erased after its fields are copied, since the iterator is invalid from here on.
        kind.lying.erase(drop);
    }
    if (area >= 0 && area < kAreas)
        kind.showtrans[static_cast<std::size_t>(area)].push_back(point);
    else
        eng::Log::Format(eng::LogLevel::Error, "CheeseCtrl: no area {}; its drop point is not freed",
                         areaNumber);
    // Hidden first, so it is out of sight even if the destruction takes effect later.
    model->SetActive(false);
    eng::Destroy(model);
}

void CheeseCtrl::GetNoteReward(int areaNumber, eng::GameObject* model) {
    Claim(cheeses, areaNumber, model, number, false);
}

void CheeseCtrl::GetCheeseHumorousReward(int areaNumber, eng::GameObject* model) {
    Claim(humorous, areaNumber, model, number_CheeseHumorous, true);
}
