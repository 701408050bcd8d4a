#pragma once
// The wrapper's own object: the main-thread queue through which every plugin call and every plugin answer
// crosses threads, and the rewarded and full-screen ad show through the native library with a keyed check
// of each result.
//
// Queue: a call made on any thread other than the object's (and every call before the object has started,
// since its thread id is 0 until then) is queued under one lock; once per frame the object swaps the queue
// out under that lock and runs it outside the lock, in order. An action queued while these run waits for
// the next frame. The queue lives beside the object, so a plugin thread never touches a scene object.
//
// The object "VornHwSDK" is made by the first Current() (main thread only) and lives across scene loads;
// it is made again when it is gone (a new engine).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class ZepSDKBehaviour : public eng::Behaviour {
public:
    using AdAction = std::function<void(int ret, std::string msg, std::string unionId)>;

    static constexpr const char* kObjectName = "VornHwSDK";

    // Initialize(), then the live instance (null when there is no engine).
    static ZepSDKBehaviour* Current();
    // Makes the object when there is none, only while an engine runs. The first call of a run comes from the
    // engine's thread (the loader's start); later calls from any thread find the object made.
    static void Initialize();
    // The calling thread is the one the object started on.
    static bool IsMainThread();
    // From any thread.
    static void QueueOnMainThread(std::function<void()> action);
    // At once on the main thread, else queued.
    static void RunOnMainThread(std::function<void()> action);

    // Type 1 rewarded, 2 full-screen video. The action gets (1, "success", "") for a confirmed reward,
    // (0, "error", "") for another status, and nothing for a result that fails its checks.
    static void ShowAd(int type, const std::string& unionId, const std::string& pname, AdAction action);
    // The native library's answer, "status,unused,index,check"; main thread.
    void OnAdCallback(const std::string& data);

    // Ads shown whose result has not come.
    static std::size_t PendingAdResults();
    static std::size_t QueuedActions();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static inline eng::Ref<ZepSDKBehaviour> _current;
    static inline bool initialized = false;
    static inline std::atomic<std::int64_t> adCallbackCounter{0};

    int threadId = 0;

private:
    static void ForgetRun();

    std::vector<std::function<void()>> _currentActions;
};
