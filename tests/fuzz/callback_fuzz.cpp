// The callback texts both facades dispatch, through the real dispatcher on a headless engine: redaction,
// reading, and each event's handler (init, login with its retries, rewards, A/B content).

#include <nlohmann/json.hpp>

#include <cctype>
#include <vector>

#include "engine/testing/harness.h"
#include "fuzz_support.h"
#include "publisher/plugin/log_redact.h"
#include "publisher/plugin/my_vorn_hw_sdk.h"
#include "publisher/plugin/my_vorn_hw_sdk_old.h"

namespace {

bool Shown(const std::string& key) {
    std::string lower;
    for (char c : key) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "event" || lower == "ret" || lower == "status" || lower == "msg" || lower == "message";
}

// Every value the entry line shows belongs to one of the keys a developer needs; the rest is masked.
bool OnlyShownValues(const std::string& entry) {
    const nlohmann::ordered_json masked = nlohmann::ordered_json::parse(entry, nullptr, false);
    if (masked.is_discarded()) return entry.starts_with("<text that is not JSON");
    std::vector<std::pair<const nlohmann::ordered_json*, bool>> open{{&masked, false}};
    while (!open.empty()) {
        auto [value, shown] = open.back();
        open.pop_back();
        if (value->is_object()) {
            for (auto it = value->begin(); it != value->end(); ++it)
                open.emplace_back(&it.value(), Shown(it.key()));
        } else if (value->is_array()) {
            for (const auto& element : *value) open.emplace_back(&element, shown);
        } else if (!shown && *value != kRedacted) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    static eng::testing::Harness* harness = new eng::testing::Harness();
    const std::string text = fuzz::Text(data, size);
    fuzz::Check(OnlyShownValues(RedactCallbackText(text)));
    if (MyVornHwSDK* sdk = MyVornHwSDK::Instance()) sdk->vornHwSDKCallback(text);
    if (MyVornHwSDK_Old* old = MyVornHwSDK_Old::Instance()) old->vornHwSDKCallback(text);
    harness->Step();
    harness->log().Clear();
    return 0;
}
