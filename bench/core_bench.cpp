// Platform core costs: an empty frame, per-frame updates, routine resumes and handle reads.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/core.h"

namespace {

struct Ticker : eng::Behaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
};

struct Host : eng::Behaviour {};

eng::Routine EveryFrame(int* resumes) {
    while (true) {
        co_await eng::NextFrame();
        ++*resumes;
    }
}

void BM_EmptyFrame(benchmark::State& state) {
    eng::Engine engine;
    for (auto _ : state) engine.Step(eng::Engine::kHeadlessFrameTime);
}
BENCHMARK(BM_EmptyFrame);

// One frame with 10,000 behaviours that have an Update.
void BM_TenThousandUpdates(benchmark::State& state) {
    eng::Engine engine;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 10000; ++i) tickers.push_back(eng::GameObject::Create("t")->AddComponent<Ticker>());
    engine.Step(eng::Engine::kHeadlessFrameTime);
    for (auto _ : state) engine.Step(eng::Engine::kHeadlessFrameTime);
    benchmark::DoNotOptimize(tickers.front()->ticks);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandUpdates)->Unit(benchmark::kMicrosecond);

// One frame that resumes 10,000 routines waiting for the next frame.
void BM_TenThousandRoutineResumes(benchmark::State& state) {
    eng::Engine engine;
    auto* host = eng::GameObject::Create("host")->AddComponent<Host>();
    int resumes = 0;
    for (int i = 0; i < 10000; ++i) host->StartCoroutine(EveryFrame(&resumes));
    engine.Step(eng::Engine::kHeadlessFrameTime);
    for (auto _ : state) engine.Step(eng::Engine::kHeadlessFrameTime);
    benchmark::DoNotOptimize(resumes);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandRoutineResumes)->Unit(benchmark::kMicrosecond);

// Reading a handle: table lookup and generation check.
void BM_RefDereference(benchmark::State& state) {
    eng::Engine engine;
    std::vector<eng::Ref<Ticker>> refs;
    for (int i = 0; i < 1024; ++i) refs.emplace_back(eng::GameObject::Create("t")->AddComponent<Ticker>());
    std::size_t i = 0;
    for (auto _ : state) {
        Ticker* t = refs[i++ & 1023].get();
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_RefDereference);

}  // namespace
