/*
 * Hands out piece numbers from one shared counter under a mutex, so a faster thread simply takes
 * more of them. Start publishes the task under a new generation number and wakes the workers; Wait
 * makes the caller draw from the same counter, then sleeps until no piece is still running.
 */
#include "engine/frontend/band_workers.h"

#include <algorithm>

namespace eng::frontend {

int BandWorkers::DefaultThreads() {
    // The library may report 0 cores when it cannot tell; the clamp turns that into 1.
    unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(cores), 1, 8);
}

BandWorkers::BandWorkers(int threads) {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void BandWorkers::Drain(std::unique_lock<std::mutex>& lock) {
    while (next_ < count_) {
        int piece = next_++;
        ++busy_;
        // The task runs unlocked so that pieces can overlap; busy_ keeps Wait from clearing task_
        // while one is still inside it.
        lock.unlock();
        task_(piece);
        lock.lock();
        --busy_;
    }
    if (busy_ == 0) finished_.notify_all();
}

void BandWorkers::Work() {
    unsigned long long seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        Drain(lock);
    }
}

void BandWorkers::Run(int count, std::function<void(int)> task) {
    Start(count, std::move(task));
    Wait();
}

void BandWorkers::Start(int count, std::function<void(int)> task) {
    if (count <= 0) return;
    if (workers_.empty()) {
        for (int i = 0; i < count; ++i) task(i);
        return;
    }
    std::unique_lock lock(mutex_);
    task_ = std::move(task);
    count_ = count;
    next_ = 0;
    ++generation_;
    wake_.notify_all();
}

void BandWorkers::Wait() {
    if (workers_.empty()) return;
    std::unique_lock lock(mutex_);
    Drain(lock);
    finished_.wait(lock, [&] { return next_ >= count_ && busy_ == 0; });
    task_ = nullptr;
    count_ = 0;
}

}  // namespace eng::frontend
