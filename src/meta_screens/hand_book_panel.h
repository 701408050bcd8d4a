#pragma once
// The handbook screen. For now it carries what the upgrade screen and the Head Factory's visitors call:
// showing and hiding its new-entry tip, its visitor section, the queue of visitor looks it hands to the
// visitor spawner once the tasting room has opened, and the hooks its entries will unlock by; the entries
// themselves come with the handbook.

#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/singletons.h"

class HandBookPanel : public SingletonMono<HandBookPanel> {
public:
    eng::Ref<eng::GameObject> tipArea;
    // The visitor section, shown when the tasting room opens.
    eng::Ref<eng::GameObject> customerObj;
    // Looks unlocked before the tasting room opened.
    std::vector<eng::Template> queuedVisitorModels;

    void activeTip(bool show) {
        if (eng::GameObject* tip = tipArea.get()) tip->SetActive(show);
    }
    // Unlocks the entries of that unlock type whose level is reached; no entries yet.
    void TestConditions(std::string_view unlockType, int level, int param) {
        (void)unlockType, (void)level, (void)param;
    }
    // Queued while "Collction" is not 1; afterwards the queue (or else the look) goes to the spawner.
    void AddNewVisitorModel(const eng::Template& model = {});
    // One more stain cleaned; no entries yet.
    void CheckGarbageCleaning() {}
    // A visitor of a look new to the spawner appeared; no entries yet.
    void NewVisitorAppear(eng::GameObject* visitor, std::string_view modelName) {
        (void)visitor, (void)modelName;
    }
};
