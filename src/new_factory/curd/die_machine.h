#pragma once
// The pressing building's die line. The arm asks it to start a pressing; a pressing pays the building at
// once and, when the cutter's animation ends, brings its pieces to the end of the line, which holds
// m_iMaxMilks of them for the goods porter. Pieces that find the end full are counted in m_iOverflow.
// While the building's shelf is full no pressing starts.
//
// Nothing is saved: after a restart the machine holds no pieces.

#include <any>
#include <vector>

#include "economy/path_cell.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
}  // namespace eng

class FinishingDie;

// One set of machine models for one building level.
class DieMachineList : public BaseBehavior {
public:
    eng::Ref<eng::Animator> cuttingMachine;
    eng::Ref<eng::Animator> filterMachine;
    eng::Ref<eng::Animator> pressMachine;
    eng::Ref<eng::Animator> packageMachine;
};

class DieMachine : public BaseBehavior {
public:
    static constexpr float kCuttingSeconds = 1.5f;

    eng::Ref<PathCell> putUpPoint;
    eng::Ref<eng::Animator> cuttingLumps;
    // One model per piece the end of the line holds.
    eng::Ref<eng::Transform> compressedMilks;
    // Shown while the building level is below 3.
    eng::Ref<eng::GameObject> workers;
    std::vector<eng::Ref<DieMachineList>> lstLvMachines;
    eng::Ref<DieMachineList> m_cCurMachines;
    eng::Ref<FinishingDie> finishingDie;
    // Pieces one pressing cuts.
    int piecesPerPressing = 4;
    int m_iOverflow = 0;
    int m_iMaxMilks = 4;
    int m_iCurMilks = 0;
    bool m_bIsWorking = false;
    float m_fCurSpeed = 1.0f;
    float m_fSpeedBase = 1.0f;

    // Since the scene started: pressings begun and pieces that reached the end of the line.
    long long m_lPressings = 0;
    long long m_lPiecesCut = 0;

    void InitValue(FinishingDie* die);
    void UpdateMachineLv(int lv);
    void UpdateSpeed(float mul, bool isUpgrade);
    bool TryStartDiePressing();
    void ReduceMilkLump(const std::any& value);
    bool IsEnough(int num) const { return m_iCurMilks >= num; }
    bool IsStopMachine() const;
    // A piece at the end of the line.
    void TriggerEndArea();
    // The index of the level set for building level `lv`; -1 without sets.
    static int LevelSetIndex(int lv, int sets);

    void Start() override;

private:
    eng::Routine ShowDiePressingMilk();
    void UpdateMilkShow();

    bool m_bListening = false;
};
