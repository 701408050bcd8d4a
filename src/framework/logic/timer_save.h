#pragma once
// Keeps named cooldowns from one run to the next: every second the remaining seconds of each registered
// timer go to the current world's save store under the timer's key (reaching the device at the store's
// next save).

#include <map>
#include <memory>
#include <string>

#include "framework/logic/logic_types.h"
#include "framework/logic/timer.h"
#include "framework/singletons.h"

class TimerSave : public SingletonAutoMono<TimerSave>, public ILogic {
public:
    // Registers (or replaces) the timer under the save key; taken over at the next frame step or save.
    void AddSaveTimer(const std::string& name, std::shared_ptr<Timer> timer);
    // The value stored under the key in the current world's store (the default is stored when missing).
    float GetSaveTime(const std::string& name, float defaultV);
    // The key is no longer written: a pending registration is emptied and a taken-over one forgotten.
    void RemoveSaveTimer(const std::string& name);

    void Awake() override;
    void OnDestroy() override;

    void OnFixedUpdate() override {}
    void OnUpdate() override;
    void OnLateUpdate() override {}

    // Writes every registered timer's remaining seconds (its saveTimer does this every second).
    void SaveTime();

private:
    void ExchangeMsg();

    std::map<std::string, std::shared_ptr<Timer>> saveNameTimerDic;
    std::map<std::string, std::shared_ptr<Timer>> addDic;
    std::shared_ptr<Timer> saveTimer;
};
