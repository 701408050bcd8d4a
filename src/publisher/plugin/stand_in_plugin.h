#pragma once
// The plugin on this machine. It records every call in order (method, arguments, thread, frame), answers
// "rewardAdPreLoad" with success and "abtestConfig" with the JSON object of its settings, takes "pushEvent"
// and "requestReview" without answer (appending each event as a JSON line to a file when one is set), and
// answers a native ad show with a successful, correctly checked result.
//
// How it answers is a setting, so the wrapper's main-thread queue is exercised for real:
//   WorkerThread   from a thread of its own (a real std::thread), as the phone's plugin does
//   CallingThread  inside the call, on the caller's thread
//   LaterFrame     on the engine's thread at the start of the frame `laterFrames` frames after the call
//   Never          not at all
// Other calls are recorded and not answered; calls with a result give "" or 0.
//
// Settings from the environment (used when the game installs it by default):
//   DAIRY_PLUGIN_ABTEST      the A/B answer, a JSON object of text values ("{}" when unset)
//   DAIRY_PLUGIN_EVENT_FILE  where usage events are appended as JSON lines
//   DAIRY_PLUGIN_ANSWER      worker | calling | frame | never

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "publisher/plugin/vorn_plugin.h"

enum class StandInAnswer { WorkerThread, CallingThread, LaterFrame, Never };

struct StandInPluginSettings {
    std::string abtestConfig = "{}";
    std::filesystem::path eventFile;
    StandInAnswer answer = StandInAnswer::WorkerThread;
    int laterFrames = 1;

    static StandInPluginSettings FromEnvironment();
};

struct StandInCall {
    std::string method;
    std::vector<std::string> args;  // VornPluginArgText of each argument
    int threadId = 0;               // VornPlugin::CurrentThreadId of the caller
    int frame = 0;                  // the engine's frame count when the call was made
};

class StandInPlugin : public VornPluginEntry {
public:
    explicit StandInPlugin(StandInPluginSettings settings = {});
    // Stops its worker; answers not yet delivered are dropped.
    ~StandInPlugin() override;
    StandInPlugin(const StandInPlugin&) = delete;
    StandInPlugin& operator=(const StandInPlugin&) = delete;

    void CallStatic(std::string_view method, const VornPluginArgs& args) override;
    std::string CallStaticString(std::string_view method, const VornPluginArgs& args) override;
    int CallStaticInt(std::string_view method, const VornPluginArgs& args) override;
    void CallBridge(std::string_view method, const VornPluginArgs& args) override;
    std::string CallBridgeString(std::string_view method, const VornPluginArgs& args) override;
    int CallBridgeInt(std::string_view method, const VornPluginArgs& args) override;
    void Vorn998_ad_show(int type, const char* unionId, const char* pname, const char* index) override;

    std::vector<StandInCall> Calls() const;
    // The methods of the recorded calls, in order.
    std::vector<std::string> Methods() const;
    void ClearCalls();

    void SetAnswer(StandInAnswer answer, int laterFrames = 1);
    // For one method only ("adShow" for the native ad show).
    void SetAnswer(std::string method, StandInAnswer answer, int laterFrames = 1);
    void SetAbtestConfig(std::string json);
    // The status field of ad results ("1": rewarded).
    void SetAdStatus(std::string status);

    // Blocks until the worker has delivered everything handed to it so far.
    void WaitIdle();
    // Answers waiting for a later frame.
    int waitingForFrame() const;

    struct State;

private:
    void Record(std::string method, std::vector<std::string> args);
    void Answer(std::string_view method, std::function<void()> deliver);

    std::shared_ptr<State> state_;
};
