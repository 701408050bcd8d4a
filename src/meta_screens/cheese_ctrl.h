#pragma once
// The scene's handbook collectibles; the scene manager holds it. When a ripening shelf group finishes a
// batch a cheese note may drop from a free slot of its area to a free drop point nearby (then a cooldown
// runs), and a humorous cheese may drop in one of the humorous areas. A tap pays a minute's income times the
// star's multiplier and, the first time for a kind, makes its handbook entry owned. Nothing is saved.
//
// Areas are numbered 1 to 4 in their names ("CheeseTrans_1", "CheeseHumerousTrans_1"); the tap hands over
// that number, and the drop point goes back to the area it was drawn from.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"

class CheeseCtrl : public BaseBehavior {
public:
    static constexpr int kAreas = 4;
    static inline const std::string ResPath = "Model/";
    static constexpr int kCheeseDirector = 12;

    // One drop site of a kind: the area, its free drop points and the candidates.
    struct Kind {
        std::array<eng::Ref<eng::Transform>, kAreas> areas;
        std::array<std::vector<eng::Vector3>, kAreas> showtrans;
        std::vector<eng::Template> candidates;
        std::vector<bool> came;
        // The handbook name each candidate's first child carries.
        std::vector<std::string> names;
        // Each lying model with the area and drop point it was drawn from.
        struct Lying {
            eng::Ref<eng::GameObject> model;
            int area = 0;
            eng::Vector3 point;
        };
        std::vector<Lying> lying;
    };

    Kind cheeses;
    Kind humorous;
    float IntervalTime = 0.0f;
    float cdtimer = 0.0f;
    int index = 0;
    int number = 0;
    int number_CheeseHumorous = 0;
    float CheeseSratio = 0.0f;
    float CheeseHumerousRatio = 0.0f;
    eng::Ref<eng::GameObject> Cheeseobj;
    bool isStarttimer = false;
    int Cheesename = 0;
    int CheeseHumerousName = 0;
    int growJewelCount = 0;
    // Notes and humorous cheeses tapped.
    int notesTapped = 0;
    // [min, max) integers; the game's random source unless a test sets another.
    std::function<int(int, int)> randomRange;

    void Awake() override;
    void Start() override;
    void Update() override;

    void GetShowCheese(const std::string& modelName);
    void GetShowCheeseHumerous(const std::string& modelName);
    // A ripening batch of that shelf group (0 to 3) finished.
    void ShowCheese(int idex);
    void GetNoteReward(int areaNumber, eng::GameObject* model);
    void GetCheeseHumorousReward(int areaNumber, eng::GameObject* model);
    // Collects the drop points of every area (all points below it, at any depth).
    void CollectDropPoints();
    // The money a tap pays now.
    static float NoteReward();

private:
    void GetRatio();
    bool DropAt(Kind& kind, int area, int& counter, int& nameCounter);
    void Claim(Kind& kind, int areaNumber, eng::GameObject* model, int& counter, bool humorousKind);
    int Roll(int min, int max);
};
