// The plugin's A/B answer, from its text to the switches the game reads: it arrives on the main thread, so
// its cost must grow with its size and no faster, whatever keys it holds.

#include <benchmark/benchmark.h>

#include <string>

#include "publisher/plugin/log_redact.h"
#include "publisher/plugin/vorn_callback_text.h"
#include "publisher/plugin/zep_sdk.h"

namespace {

std::string AbAnswer(int keys) {
    std::string text = R"({"income":"2","order_reward":"1")";
    for (int i = 0; i < keys; ++i)
        text += ",\"switch_" + std::to_string(i) + "\":\"" + std::to_string(i % 7) + "\"";
    return text + "}";
}

// What the facade does with the answer: the text map, the callback text, its log line and its reading.
void BM_AbAnswerToSwitches(benchmark::State& state) {
    const std::string answer = AbAnswer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const ZepTextMap map = ZepSDKBase::ParseDictionary(answer);
        const std::string callback =
            R"({"event":13,"data":{"ret":1,"content":)" + ZepTextMapToJson(map) + "}}";
        benchmark::DoNotOptimize(RedactCallbackText(callback));
        std::optional<VornCallbackText> read = ParseVornCallback(callback);
        UnquoteVornSwitches(read->data);
        benchmark::DoNotOptimize(ReadVornData<VornHwAbtestConfig>(read->data, 13));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AbAnswerToSwitches)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
