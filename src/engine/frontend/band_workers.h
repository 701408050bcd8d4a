#pragma once
// A few worker threads that share out numbered pieces of work with the calling thread: the software renderer
// draws the picture's bands of rows side by side with them. They touch nothing of the engine.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng::frontend {

class BandWorkers {
public:
    // `threads` counts the caller too; 1 (or less) runs everything on the caller.
    explicit BandWorkers(int threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }
    // Runs task(0) .. task(count - 1), each once, on the workers and the caller; returns when all are done.
    void Run(int count, std::function<void(int)> task);
    // The same in two steps: the workers begin at once while the caller does something else, and Wait (which
    // must follow before the next Start) joins in and returns when all are done. Without workers Start does
    // all.
    void Start(int count, std::function<void(int)> task);
    void Wait();

    // The threads a picture is best drawn with here: the machine's cores, at most eight.
    static int DefaultThreads();

private:
    void Work();
    // Takes pieces until none are left; the lock is held on entry and on return.
    void Drain(std::unique_lock<std::mutex>& lock);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::function<void(int)> task_;
    int count_ = 0;
    int next_ = 0;
    int busy_ = 0;
    unsigned long long generation_ = 0;
    bool stopping_ = false;
};

}  // namespace eng::frontend
