#include "publisher/plugin/stand_in_plugin.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "publisher/plugin/publisher_settings.h"

namespace {

constexpr std::string_view kAdShow = "adShow";

// laterFrames matters for LaterFrame alone; the other answers ignore it.
struct Mode {
    StandInAnswer answer = StandInAnswer::WorkerThread;
    int laterFrames = 1;
};

struct FrameAnswer {
    std::uint64_t dueFrame;
    std::function<void()> deliver;
};

// One per engine: moves the stand-ins' frame clock and hands them the start of each frame.
struct StandInFrameHook {
    std::vector<std::weak_ptr<StandInPlugin::State>> plugins;
    bool installed = false;
};

}  // namespace

// Three mutexes split the state: mutex guards the recorded calls, the settings and frameAnswers;
// workerMutex guards the queue and its two flags; fileMutex keeps appended event lines whole. None
// is taken while another is held, and keeping it so rules out lock-order deadlocks.
struct StandInPlugin::State {
    mutable std::mutex mutex;
    std::vector<StandInCall> calls;
    std::string abtestConfig;
    std::filesystem::path eventFile;
    Mode defaultMode;
    // The transparent comparator lets ModeOf look up a string_view without building a string.
    std::map<std::string, Mode, std::less<>> methodModes;
    std::string adStatus = "1";
    std::vector<FrameAnswer> frameAnswers;
    // Atomic because FrameNow reads it from other threads without taking the mutex.
    std::atomic<std::uint64_t> lastFrame{0};
    const int hostThread = VornPlugin::CurrentThreadId();

    // The worker.
    std::mutex workerMutex;
    std::condition_variable workerWake;
    std::condition_variable workerIdle;
    std::deque<std::function<void()>> work;
    bool busy = false;
    bool stopping = false;
    std::thread worker;

    std::mutex fileMutex;

    Mode ModeOf(std::string_view method) const {
        auto it = methodModes.find(method);
        return it == methodModes.end() ? defaultMode : it->second;
    }

    void Post(std::function<void()> task) {
        {
            std::lock_guard lock(workerMutex);
            if (stopping) return;
            work.push_back(std::move(task));
            if (!worker.joinable()) worker = std::thread([this] { RunWorker(); });
        }
        workerWake.notify_one();
    }

    void RunWorker() {
        std::unique_lock lock(workerMutex);
        while (true) {
            workerWake.wait(lock, [this] { return stopping || !work.empty(); });
            // Stopping wins over waiting work: a task already running finishes, and the rest of
            // the queue is cleared below.
            if (stopping) break;
            std::function<void()> task = std::move(work.front());
            work.pop_front();
            busy = true;
            lock.unlock();
            // Runs unlocked, since a task may lead to another Post, which takes workerMutex.
            task();
            // Frees what the task captured while busy is still true, so WaitIdle does not return
            // before the callback reference is gone.
            task = nullptr;
            lock.lock();
            busy = false;
            if (work.empty()) workerIdle.notify_all();
        }
        work.clear();
        busy = false;
        workerIdle.notify_all();
    }

    void OnFrame(std::uint64_t frame) {
        lastFrame = frame;
        std::vector<std::function<void()>> due;
        {
            std::lock_guard lock(mutex);
            for (auto it = frameAnswers.begin(); it != frameAnswers.end();) {
                // With answers due at frames 5 and 7, frame 6 delivers the first and keeps the
                // second. Testing for "at or before" rather than equality still delivers an answer
                // whose exact frame was not seen.
                if (it->dueFrame <= frame) {
                    due.push_back(std::move(it->deliver));
                    it = frameAnswers.erase(it);
                } else {
                    ++it;
                }
            }
        }
        // The mutex is released by now, because an answer may record a new call and would
        // otherwise lock it twice.
        for (auto& deliver : due) deliver();
    }

    // The engine's frame count on the engine's thread, else the last frame the hook saw.
    std::uint64_t FrameNow() {
        if (VornPlugin::CurrentThreadId() == hostThread && eng::Engine::Current()) {
            return static_cast<std::uint64_t>(eng::Time::frameCount());
        }
        return lastFrame.load();
    }
};

namespace {

// Hooks the state to the current engine's frame once per engine; the hook holds it weakly, so neither keeps
// the other alive and a hook outliving its stand-in does nothing.
void HookToCurrentEngine(const std::shared_ptr<StandInPlugin::State>& state) {
    // The hook's list has no lock of its own, so calls from other threads leave it alone.
    if (VornPlugin::CurrentThreadId() != state->hostThread) return;
    eng::Engine* engine = eng::Engine::Current();
    if (!engine) return;
    StandInFrameHook& hook = engine->Service<StandInFrameHook>();
    // A second entry for the same state would run its OnFrame twice in each frame.
    for (const auto& weak : hook.plugins)
        if (weak.lock() == state) return;
    hook.plugins.push_back(state);
    if (hook.installed) return;
    hook.installed = true;
    engine->AddSystem(eng::FramePhase::Input, [engine, &hook] {
        const auto frame = engine->time().frameCount;
        // Copy first: an answer may install or drop a stand-in.
        std::vector<std::shared_ptr<StandInPlugin::State>> live;
        for (const auto& weak : hook.plugins)
            if (auto state = weak.lock()) live.push_back(std::move(state));
        for (auto& state : live) state->OnFrame(frame);
    });
}

// Empty text gives the fallback silently; unknown text gives it with a warning.
StandInAnswer ParseAnswer(std::string_view text, StandInAnswer fallback) {
    if (text == "worker") return StandInAnswer::WorkerThread;
    if (text == "calling") return StandInAnswer::CallingThread;
    if (text == "frame") return StandInAnswer::LaterFrame;
    if (text == "never") return StandInAnswer::Never;
    if (!text.empty())
        eng::Log::Warning("Stand-in plugin: unknown answer mode \"" + std::string(text) + "\"");
    return fallback;
}

// Null when the index is past the end or the argument is not text. The pointer leads into args and
// is valid no longer than they are.
const std::string* TextArg(const VornPluginArgs& args, std::size_t index) {
    if (index >= args.size()) return nullptr;
    return std::get_if<std::string>(&args[index]);
}

// Takes the first callback that is not null, wherever it stands among the arguments.
std::shared_ptr<VornPluginCallback> CallbackArg(const VornPluginArgs& args) {
    for (const VornPluginArg& arg : args)
        if (auto* callback = std::get_if<std::shared_ptr<VornPluginCallback>>(&arg); callback && *callback)
            return *callback;
    return nullptr;
}

}  // namespace

StandInPluginSettings StandInPluginSettings::FromEnvironment() {
    StandInPluginSettings settings;
    if (const char* json = std::getenv("DAIRY_PLUGIN_ABTEST"); json && *json) settings.abtestConfig = json;
    if (const char* file = std::getenv("DAIRY_PLUGIN_EVENT_FILE"); file && *file) settings.eventFile = file;
    if (const char* mode = std::getenv("DAIRY_PLUGIN_ANSWER"))
        settings.answer = ParseAnswer(mode, settings.answer);
    return settings;
}

StandInPlugin::StandInPlugin(StandInPluginSettings settings) : state_(std::make_shared<State>()) {
    state_->abtestConfig = std::move(settings.abtestConfig);
    state_->eventFile = std::move(settings.eventFile);
    state_->defaultMode = {settings.answer, settings.laterFrames};
    HookToCurrentEngine(state_);
}

// The flag is set under the mutex so that the worker cannot test it, miss the change and then
// sleep through the notify. The join comes after unlocking, because the worker needs the mutex to
// leave its loop.
StandInPlugin::~StandInPlugin() {
    {
        std::lock_guard lock(state_->workerMutex);
        state_->stopping = true;
    }
    state_->workerWake.notify_all();
    if (state_->worker.joinable()) state_->worker.join();
}

void StandInPlugin::Record(std::string method, std::vector<std::string> args) {
    HookToCurrentEngine(state_);
    StandInCall call{std::move(method), std::move(args), VornPlugin::CurrentThreadId(),
                     static_cast<int>(state_->FrameNow())};
    std::lock_guard lock(state_->mutex);
    state_->calls.push_back(std::move(call));
}

void StandInPlugin::Answer(std::string_view method, std::function<void()> deliver) {
    Mode mode;
    {
        std::lock_guard lock(state_->mutex);
        mode = state_->ModeOf(method);
    }
    switch (mode.answer) {
        case StandInAnswer::CallingThread:
            deliver();
            break;
        case StandInAnswer::WorkerThread:
            state_->Post(std::move(deliver));
            break;
        case StandInAnswer::LaterFrame: {
            // A call at frame 100 with laterFrames 3 is due at 103. Zero or less counts as 1, so
            // that call would be due at 101.
            const std::uint64_t due =
                state_->FrameNow() + static_cast<std::uint64_t>(std::max(1, mode.laterFrames));
            std::lock_guard lock(state_->mutex);
            state_->frameAnswers.push_back({due, std::move(deliver)});
            break;
        }
        case StandInAnswer::Never:
            break;
    }
}

// The call is recorded before it is answered, so a callback that looks at Calls finds it there. A
// method that expects a callback but got none is recorded without an answer.
void StandInPlugin::CallStatic(std::string_view method, const VornPluginArgs& args) {
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (const VornPluginArg& arg : args) texts.push_back(VornPluginArgText(arg));
    Record(std::string(method), std::move(texts));

    if (method == "rewardAdPreLoad") {
        if (auto callback = CallbackArg(args)) {
            Answer(method, [callback] { callback->onFinish(1, "success", ""); });
        }
    } else if (method == "abtestConfig") {
        if (auto callback = CallbackArg(args)) {
            std::string answer;
            {
                // The config is copied at the time of the call; a later SetAbtestConfig does not
                // alter an answer already on its way.
                std::lock_guard lock(state_->mutex);
                answer = state_->abtestConfig;
            }
            Answer(method, [callback, answer] { callback->onFinish(1, "success", answer); });
        }
    } else if (method == "pushEvent") {
        std::filesystem::path file;
        {
            std::lock_guard lock(state_->mutex);
            file = state_->eventFile;
        }
        const std::string* name = TextArg(args, 0);
        if (file.empty() || !name) return;
        const std::string* data = TextArg(args, 1);
        nlohmann::ordered_json line = nlohmann::ordered_json::object();
        line["event"] = *name;
        std::string error;
        std::optional<nlohmann::ordered_json> parsed;
        if (data) parsed = eng::Json::ParseText<nlohmann::ordered_json>(*data, error);
        // Data that parses is nested as JSON, so {"a":1} stays an object; other text is stored as
        // a string, and a missing or non-text argument becomes null.
        line["data"] = parsed ? std::move(*parsed)
                       : data ? nlohmann::ordered_json(*data)
                              : nlohmann::ordered_json();
        std::lock_guard lock(state_->fileMutex);
        std::ofstream out(file, std::ios::app | std::ios::binary);
        if (!out) {
            eng::Log::Warning("Stand-in plugin: cannot append to " + file.string());
            return;
        }
        // An indent of -1 keeps the event on one line. The replace handler substitutes invalid
        // UTF-8, on which dump would otherwise throw.
        out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    }
    // "requestReview" and everything else: recorded, no answer.
}

std::string StandInPlugin::CallStaticString(std::string_view method, const VornPluginArgs& args) {
    std::vector<std::string> texts;
    for (const VornPluginArg& arg : args) texts.push_back(VornPluginArgText(arg));
    Record(std::string(method), std::move(texts));
    return {};
}

int StandInPlugin::CallStaticInt(std::string_view method, const VornPluginArgs& args) {
    std::vector<std::string> texts;
    for (const VornPluginArg& arg : args) texts.push_back(VornPluginArgText(arg));
    Record(std::string(method), std::move(texts));
    return 0;
}

void StandInPlugin::CallBridge(std::string_view method, const VornPluginArgs& args) {
    std::vector<std::string> texts;
    for (const VornPluginArg& arg : args) texts.push_back(VornPluginArgText(arg));
    // The prefix keeps a bridge call apart from a static call of the same name in the record.
    Record("bridge." + std::string(method), std::move(texts));
}

std::string StandInPlugin::CallBridgeString(std::string_view method, const VornPluginArgs& args) {
    CallBridge(method, args);
    return {};
}

int StandInPlugin::CallBridgeInt(std::string_view method, const VornPluginArgs& args) {
    CallBridge(method, args);
    return 0;
}

// Null pointers are recorded as empty text. The index is copied into a string because the answer
// may run after the caller's buffer is gone.
void StandInPlugin::Vorn998_ad_show(int type, const char* unionId, const char* pname, const char* index) {
    const std::string indexText = index ? index : "";
    Record(std::string(kAdShow),
           {std::to_string(type), unionId ? unionId : "", pname ? pname : "", indexText});
    std::string status;
    {
        std::lock_guard lock(state_->mutex);
        status = state_->adStatus;
    }
    Answer(kAdShow, [indexText, status] {
        // The status was fixed at the call, but the tables are read at delivery, so tables changed
        // in between take effect. For status "1" and index "7" the message is "1,0,7," followed by
        // the check.
        const std::string check = ZepAdCheckValue(indexText, PublisherSettings::CheckTables());
        VornPlugin::SendMessage("VornHwSDK", "OnAdCallback", status + ",0," + indexText + "," + check);
    });
}

std::vector<StandInCall> StandInPlugin::Calls() const {
    std::lock_guard lock(state_->mutex);
    return state_->calls;
}

std::vector<std::string> StandInPlugin::Methods() const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::string> methods;
    for (const StandInCall& call : state_->calls) methods.push_back(call.method);
    return methods;
}

void StandInPlugin::ClearCalls() {
    std::lock_guard lock(state_->mutex);
    state_->calls.clear();
}

// Applies to calls made from now on, for methods without a mode of their own; answers already
// queued keep their timing.
void StandInPlugin::SetAnswer(StandInAnswer answer, int laterFrames) {
    std::lock_guard lock(state_->mutex);
    state_->defaultMode = {answer, laterFrames};
}

void StandInPlugin::SetAnswer(std::string method, StandInAnswer answer, int laterFrames) {
    std::lock_guard lock(state_->mutex);
    state_->methodModes[std::move(method)] = {answer, laterFrames};
}

void StandInPlugin::SetAbtestConfig(std::string json) {
    std::lock_guard lock(state_->mutex);
    state_->abtestConfig = std::move(json);
}

void StandInPlugin::SetAdStatus(std::string status) {
    std::lock_guard lock(state_->mutex);
    state_->adStatus = std::move(status);
}

// Covers the worker's queue, not answers held for a later frame. It must not be called from a
// delivery on the worker, where busy stays true until that delivery returns and the wait would not
// end.
void StandInPlugin::WaitIdle() {
    std::unique_lock lock(state_->workerMutex);
    state_->workerIdle.wait(lock,
                            [this] { return state_->stopping || (state_->work.empty() && !state_->busy); });
}

int StandInPlugin::waitingForFrame() const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(state_->frameAnswers.size());
}
