/*
 * Stores the remaining seconds of named timers. New ones wait in addDic until ExchangeMsg moves
 * them to saveNameTimerDic, at a frame step or just before a save; a looping timer made in Awake
 * drives SaveTime.
 */
#include "framework/logic/timer_save.h"

#include <utility>

#include "framework/logic/logic_node_mgr.h"
#include "framework/save/data_mgr.h"

void TimerSave::Awake() {
    if (LogicNodeMgr* root = LogicNodeMgr::Instance())
        root->AttachLogic(static_cast<ILogic*>(this), LogicNode::LogicType::Update, 0);
    saveTimer = Timer::DelayTimer(
        this, 1.0f, [this] { SaveTime(); }, TimerMode::Loop, true);
}

void TimerSave::OnDestroy() {
    if (!LogicNodeMgr::IsInitialized()) return;
    // The root was given a bare pointer, so this object must be detached before it goes.
    LogicNodeMgr::Instance()->DetachLogic(this);
    if (saveTimer) saveTimer->Cancel();
}

void TimerSave::AddSaveTimer(const std::string& name, std::shared_ptr<Timer> timer) {
    addDic[name] = std::move(timer);
}

float TimerSave::GetSaveTime(const std::string& name, float defaultV) {
    return DataMgr::GetFloat(name, defaultV, false);
}

void TimerSave::RemoveSaveTimer(const std::string& name) {
    // The emptied entry still moves over at the next exchange, and SaveTime skips it as null.
    if (auto pending = addDic.find(name); pending != addDic.end()) pending->second.reset();
    saveNameTimerDic.erase(name);
}

void TimerSave::OnUpdate() {
    ExchangeMsg();
}

void TimerSave::ExchangeMsg() {
    if (addDic.empty()) return;
    for (auto& [name, timer] : addDic) saveNameTimerDic[name] = std::move(timer);
    addDic.clear();
}

void TimerSave::SaveTime() {
    ExchangeMsg();
    for (const auto& [name, timer] : saveNameTimerDic)
        if (timer) DataMgr::SetFloat(name, timer->GetCurRestTime(), false);
}
