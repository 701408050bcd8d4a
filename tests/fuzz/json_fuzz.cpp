// The one reader of outside and stored JSON (configuration tables, the stored A/B content), against
// nlohmann's own reader: within the depth limit both must agree on every text; beyond it, ours refuses.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

#include "engine/platform/json.h"
#include "framework/config/area_tables.h"
#include "framework/config/game_data.h"
#include "framework/config/language_text_data.h"
#include "fuzz_support.h"
#include "publisher/abtest/vorn_hw_abtest_config_content.h"

namespace {

// The depth of a document nlohmann built, walked without recursion.
std::size_t Depth(const nlohmann::ordered_json& document) {
    std::size_t deepest = 0;
    std::vector<std::pair<const nlohmann::ordered_json*, std::size_t>> open{{&document, 0}};
    while (!open.empty()) {
        auto [value, depth] = open.back();
        open.pop_back();
        if (!value->is_structured()) continue;
        deepest = std::max(deepest, depth + 1);
        if (deepest > eng::Json::kMaxDepth) return deepest;
        for (const auto& child : *value) open.emplace_back(&child, depth + 1);
    }
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    std::string error;
    const std::optional<nlohmann::ordered_json> ours =
        eng::Json::ParseText<nlohmann::ordered_json>(text, error);
    const nlohmann::ordered_json theirs = nlohmann::ordered_json::parse(text, nullptr, false);
    if (theirs.is_discarded()) {
        fuzz::Check(!ours && !error.empty());
    } else if (Depth(theirs) > eng::Json::kMaxDepth) {
        fuzz::Check(!ours && error.find("nesting deeper") != std::string::npos);
    } else {
        fuzz::Check(ours && *ours == theirs);
        const std::optional<nlohmann::json> sorted = eng::Json::ParseText(text, error);
        fuzz::Check(sorted && *sorted == nlohmann::json(theirs));
    }
    // The readers that take their documents through it.
    eng::Json::Read<VornHwAbtestConfigContent>(text, "fuzz");
    eng::Json::Read<BuildingArea>(text, "fuzz");
    eng::Json::Read<GameData>(text, "fuzz");
    eng::Json::Read<LanguageTextData>(text, "fuzz");
    return 0;
}
