/*
 * Brings work from any thread to the thread of one scene object, and pairs each ad shown with the
 * action waiting for its result. ShowAd files the action under a fresh index and passes that index
 * to the native call; the answer returns as a message, which Update hands to OnAdCallback to find
 * the action, check the answer and run it. The action queue and the pending ads have a lock each,
 * and the two locks are not held together. Until Start has run on the live object, work is queued
 * even on the engine's thread.
 */
#include "publisher/plugin/zep_sdk_behaviour.h"

#include <mutex>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/crypto.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "publisher/plugin/log_redact.h"
#include "publisher/plugin/publisher_settings.h"
#include "publisher/plugin/vorn_plugin.h"

namespace {

// A function-local static is built on first use, and C++ makes that first use thread-safe, so a
// plugin thread may be the first caller.
std::mutex& ActionsLock() {
    static std::mutex lock;
    return lock;
}

std::vector<std::function<void()>>& Actions() {
    static std::vector<std::function<void()>> actions;
    return actions;
}

// The thread the live object started on; 0 matches no thread.
std::atomic<int> g_mainThreadId{0};
// A live object exists: lets any thread skip Initialize without reading the scene.
std::atomic<bool> g_live{false};

struct AdCallbacks {
    std::mutex lock;
    std::unordered_map<std::string, ZepSDKBehaviour::AdAction> actions;
    eng::Rng random{0};
};

AdCallbacks& AdCallbackDict() {
    static AdCallbacks dict;
    return dict;
}

// Expects lower-case digits: "1f" becomes 1 * 16 + 15 = 31. An odd last digit is dropped.
std::string HexToBytes(const std::string& hex) {
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
    return bytes;
}

// Empty fields are kept, so "1,,abc,def" gives four fields, the second one empty, and an empty
// text gives one empty field. OnAdCallback's field count relies on this.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        fields.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return fields;
}

}  // namespace

ZepSDKBehaviour* ZepSDKBehaviour::Current() {
    Initialize();
    return _current.get();
}

void ZepSDKBehaviour::Initialize() {
    if (g_live.load()) return;
    if (!eng::Engine::Current()) return;
    eng::GameObject* object = eng::GameObject::Create(kObjectName);
    if (!object) return;
    _current = object->AddComponent<ZepSDKBehaviour>();
    eng::KeepAcrossLoads(object);
    initialized = true;
    // Set last, so a thread that sees it true finds _current already assigned.
    g_live = true;
}

bool ZepSDKBehaviour::IsMainThread() {
    const int main = g_mainThreadId.load();
    return main != 0 && main == VornPlugin::CurrentThreadId();
}

void ZepSDKBehaviour::QueueOnMainThread(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(ActionsLock());
    Actions().push_back(std::move(action));
}

void ZepSDKBehaviour::RunOnMainThread(std::function<void()> action) {
    if (!action) return;
    if (IsMainThread())
        action();
    else
        QueueOnMainThread(std::move(action));
}

void ZepSDKBehaviour::ShowAd(int type, const std::string& unionId, const std::string& pname,
                             AdAction action) {
    Initialize();
    const std::int64_t counter = ++adCallbackCounter;
    AdCallbacks& dict = AdCallbackDict();
    std::string index;
    {
        std::lock_guard lock(dict.lock);
        const int r = dict.random.Next(10000, 10000000);
        // The counter makes the hashed text differ on each call. With counter 7 and r 123456 the
        // text is "7@123456"; its MD5 is 16 bytes, which Base64 turns into 24 characters without a
        // comma, so the index survives the split in OnAdCallback.
        index = eng::Base64Encode(HexToBytes(eng::Md5Hex(std::to_string(counter) + "@" + std::to_string(r))));
        // Filed before the native call is made or queued, so an answer cannot arrive ahead of its
        // action.
        dict.actions[index] = std::move(action);
    }
    // The strings are captured by value because the call may run in a later frame, after the
    // caller's arguments are gone.
    auto show = [type, unionId, pname, index] {
        VornPlugin::Entry()->Vorn998_ad_show(type, unionId.c_str(), pname.c_str(), index.c_str());
    };
    RunOnMainThread(std::move(show));
}

void ZepSDKBehaviour::OnAdCallback(const std::string& data) {
    const std::vector<std::string> fields = Split(data, ',');
    if (fields.size() != 4) {
        eng::Log::Error("OnAdCallback data invalid - " + RedactAdMessage(data));
        return;
    }
    AdAction action;
    {
        AdCallbacks& dict = AdCallbackDict();
        std::lock_guard lock(dict.lock);
        auto it = dict.actions.find(fields[2]);
        if (it != dict.actions.end()) {
            // Taken out under the lock but run after it is released, since the action may call
            // ShowAd, which takes the same lock. Erasing the entry means a second answer with this
            // index finds nothing.
            action = std::move(it->second);
            dict.actions.erase(it);
        }
    }
    if (!action) {
        eng::Log::Error("OnAdCallback action not found - " + RedactAdMessage(data));
        return;
    }
    if (ZepAdCheckValue(fields[2], PublisherSettings::CheckTables()) != fields[3]) {
        eng::Log::Error("OnAdCallback encrypt valid");
        return;
    }
    if (fields[0] == "1")
        action(1, "success", "");
    else
        action(0, "error", "");
}

std::size_t ZepSDKBehaviour::PendingAdResults() {
    AdCallbacks& dict = AdCallbackDict();
    std::lock_guard lock(dict.lock);
    return dict.actions.size();
}

std::size_t ZepSDKBehaviour::QueuedActions() {
    std::lock_guard lock(ActionsLock());
    return Actions().size();
}

void ZepSDKBehaviour::ForgetRun() {
    {
        std::lock_guard lock(ActionsLock());
        Actions().clear();
    }
    VornPlugin::ClearMessages();
    AdCallbacks& dict = AdCallbackDict();
    std::lock_guard lock(dict.lock);
    dict.actions.clear();
}

void ZepSDKBehaviour::Awake() {
    if (!_current) _current = this;
    initialized = true;
}

void ZepSDKBehaviour::Start() {
    threadId = VornPlugin::CurrentThreadId();
    if (_current == this) g_mainThreadId = threadId;
}

void ZepSDKBehaviour::Update() {
    if (_current != this) return;
    // The native library's ad results arrive as messages to this object.
    for (VornPlugin::Message& message : VornPlugin::TakeMessages(gameObject()->name())) {
        if (message.method == "OnAdCallback")
            OnAdCallback(message.text);
        else
            eng::Log::Warning(std::string(kObjectName) + " has no message " + message.method);
    }
    {
        std::lock_guard lock(ActionsLock());
        _currentActions.clear();
        _currentActions.swap(Actions());
    }
    // Runs without the lock, as an action may queue another and std::mutex cannot be locked twice
    // by one thread. Ad answers were handled before the swap, so what they queued runs in this
    // same frame.
    for (std::function<void()>& action : _currentActions) action();
    _currentActions.clear();
}

void ZepSDKBehaviour::OnDisable() {
    if (_current == this) {
        _current = nullptr;
        g_mainThreadId = 0;
        g_live = false;
    }
}

void ZepSDKBehaviour::OnDestroy() {
    if (_current == this) {
        _current = nullptr;
        g_mainThreadId = 0;
        g_live = false;
    }
    // The run's object is gone (its engine goes): what is still queued belongs to objects that are gone too.
    if (!_current) ForgetRun();
}
