#pragma once
// The Head Factory's stirring lines (area Processing): three lines, one per press line, that draw milk from
// the factory tank in even numbers of cheese portions, stir it in their vats into curd lumps and hand the
// batch to the press of their line. At line levels 1 and 2 the line's two press workers carry the lumps to
// the press by hand first; from level 3 the line hands over at once. The press gives the line back (state 1)
// once its porters have carried the lumps away.
//
// Line states: 1 waiting to draw, 2 stirring, 3 with the press. Line 2 may get ready only while line 1 is
// busy, line 3 only while line 2 is. The line levels are the press building's.
//
// A line's batch is kept by the press building's saved line record (moju::SaveLine), written with the tank
// in one save at every draw, so a kill between the draw and the racks loses no milk.

#include <cstdint>
#include <vector>

#include "economy/building_base.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace eng {
class Animator;
class Slider;
class Text;
}  // namespace eng

class MilkTipsCanvas;
class NPCyamo;
class ProgressTipsCanvas;
class gongchangtong;
class moju;
class shuju;

class jiaobanji : public BuildingBase {
public:
    static constexpr int kLines = 3;
    static constexpr int kLevels = 7;
    static constexpr float kStirHold = 1.0f;
    static constexpr float kStirDone = 0.99f;
    // Seconds between the last hand delivery and the press starting.
    static constexpr float kHandOver = 2.0f;

    // The vat machines of each line, one per level 0 to 6; only the one of the line's level shows.
    std::vector<eng::Ref<eng::Animator>> yamoji1;
    std::vector<eng::Ref<eng::Animator>> yamoji2;
    std::vector<eng::Ref<eng::Animator>> yamoji3;
    // The stirring workers: entry k is line k's.
    std::vector<eng::Ref<eng::Animator>> jiaobanren;
    // The press workers: 1 and 2 for line 1, 3 and 4 for line 2, 5 and 6 for line 3.
    std::vector<eng::Ref<NPCyamo>> yamonpc;
    // Waiting signs: 0, 1, 2 the lines' first signs, 3, 4, 5 their second ones.
    std::vector<eng::Ref<eng::GameObject>> EmojiList;
    eng::Ref<gongchangtong> gctong;
    eng::Ref<moju> MJ;
    // The vat fill models, scaled to the vat level.
    eng::Ref<eng::GameObject> naitong;
    eng::Ref<eng::GameObject> naitong2;
    eng::Ref<eng::GameObject> naitong3;
    eng::Ref<::shuju> sj;
    eng::Ref<eng::Text> tongTEXT;
    int jiaobanI1 = 1;
    int jiaobanI2 = 1;
    int jiaobanI3 = 1;
    eng::Ref<eng::Slider> jiaobanUI1;
    eng::Ref<eng::Slider> jiaobanUI2;
    eng::Ref<eng::Slider> jiaobanUI3;
    float time = 0.0f;
    float time2 = 0.0f;
    float time3 = 0.0f;
    // Shown while line 2 / 3 runs (0, 1) and their covers while locked (2, 3).
    std::vector<eng::Ref<eng::GameObject>> fj;
    // Pipes: 0 to 2 feed the lines, 3 to 5 run while the line's press works.
    std::vector<eng::Ref<eng::Animator>> guandao;
    bool jiesuo1 = true;
    bool jiesuo2 = false;
    bool jiesuo3 = false;
    bool xinai = false;
    bool xinai2 = false;
    bool xinai3 = false;
    bool banyun1 = true;
    bool banyun2 = true;
    bool banyun3 = true;
    // The most milk a line draws at once: cheeseMilk x its count unit.
    int max1 = 0;
    int max2 = 0;
    int max3 = 0;
    float Angrytime = 30.0f;
    float NowWaitTime1 = 0.0f;
    float NowWaitTime2 = 0.0f;
    float NowWaitTime3 = 0.0f;
    eng::Ref<MilkTipsCanvas> tipsCanvas01;
    eng::Ref<MilkTipsCanvas> tipsCanvas02;
    eng::Ref<MilkTipsCanvas> tipsCanvas03;
    eng::Ref<ProgressTipsCanvas> progressTips01;
    eng::Ref<ProgressTipsCanvas> progressTips02;
    eng::Ref<ProgressTipsCanvas> progressTips03;
    int cheeseMilk = 150;
    int minUseMilk = 300;
    // Lumps of each line's current batch.
    int curProCheeseCount01 = 0;
    int curProCheeseCount02 = 0;
    int curProCheeseCount03 = 0;
    // Milk and lumps the lines have drawn since the scene started (the goods balance reads them).
    std::int64_t drawnMilk = 0;
    std::int64_t drawnLumps = 0;

    void Start() override;
    void Update() override;
    void GetName() override;

    // The line levels from the press, the running lines, the shown machines and the caps.
    void shuju();
    void UpdateProMaxCheeseCount();
    void EmojiEffect(int index, bool shown);
    void CloseEmoji();
    // The press starts pressing line `line` (1 to 3): its workers' delivered counts go back to 0.
    void ClearCarryRecords(int line);
    void guandao1() { Pipe(0); }
    void guandao2() { Pipe(1); }
    void guandao3() { Pipe(2); }
    void guandao1a() { Pipe(3); }
    void guandao2a() { Pipe(4); }
    void guandao3a() { Pipe(5); }

    // The portions a draw takes: the largest even number within the cap and the whole portions held, at
    // least 2 when 2 are held, and 0 when fewer are.
    static int DrawPortions(int wholePortions, int cap);

    // Per-line access for the press and the tests (line 1 to 3).
    int& LineState(int line);
    int& LineBatch(int line);
    bool& LineRuns(int line);
    int LineLevel(int line) const;
    // Restarts a stirring the last run had begun (after a restart of the game).
    void ResumeStirring(int line);

private:
    struct Line;
    Line Of(int line);
    void Step(int line);
    void Draw(int line);
    void Stir(int line);
    void Pipe(std::size_t index);
    void ShowSign(int index, bool shown);
    eng::Animator* Machine(int line);
    ::shuju* Hub() const;
};
