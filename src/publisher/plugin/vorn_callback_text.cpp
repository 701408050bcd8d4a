/*
 * Parses callback text into an event number with its data, and carries out what the individual
 * answers mean for the game. ParseVornCallback comes first; the functions that take data expect
 * the value it extracted and read it into typed structures with ReadVornData. Their effects land
 * in shared game objects such as AdsMgr, ABTest and Load_test, and where an instance is fetched by
 * pointer, a missing one is skipped.
 */
#include "publisher/plugin/vorn_callback_text.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "framework/boot/load_test.h"
#include "publisher/abtest/ab_test.h"
#include "publisher/offers/ads_mgr.h"

namespace {

constexpr const char* kTestABTestPath = "GameData/ABTest/TestABTest";

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower on a negative char is undefined behaviour.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<VornCallbackText> ParseVornCallback(const std::string& text, std::string* why) {
    std::string error;
    auto refuse = [&](std::string reason) -> std::optional<VornCallbackText> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    std::optional<nlohmann::json> read = eng::Json::ParseText(text, error);
    if (!read) return refuse(std::move(error));
    nlohmann::json& document = *read;
    if (!document.is_object()) return refuse("not a JSON object");
    auto event = document.find("event");
    if (event == document.end() || !event->is_number_integer()) return refuse("no integer \"event\"");
    const auto number = event->get<std::int64_t>();
    // An event such as 3000000000 is refused here instead of being cut down to a different int.
    if (!std::in_range<int>(number)) return refuse("\"event\" beyond the int range");
    VornCallbackText parsed;
    parsed.event = static_cast<int>(number);
    // "event" must be spelled exactly, but "data" matches in any case. The first match in the
    // object's key order wins, and without one parsed.data keeps its initial value.
    for (auto& [key, value] : document.items()) {
        if (EqualsIgnoreCase(key, "data")) {
            parsed.data = std::move(value);
            break;
        }
    }
    return parsed;
}

// Turns text values inside "content" into integers when the whole text is a number in int range:
// "1" becomes 1, while "", "1a" and "99999999999" stay text.
void UnquoteVornSwitches(nlohmann::json& data) {
    auto content = data.find("content");
    if (content == data.end() || !content->is_object()) return;
    for (auto& [key, value] : content->items()) {
        if (!value.is_string()) continue;
        const std::string& text = value.get_ref<const std::string&>();
        int number = 0;
        const char* first = text.data();
        const char* last = text.data() + text.size();
        // from_chars accepts a minus sign but not a plus, so a leading plus is stepped over.
        if (first != last && *first == '+') ++first;
        auto [end, error] = std::from_chars(first, last, number);
        if (error == std::errc() && end == last && first != last) value = number;
    }
}

bool VornInitSucceeded(const nlohmann::json& data) {
    eng::Log::Warning("Vornhw::初始化调用成功");
    std::optional<VornHwInitData> init = ReadVornData<VornHwInitData>(data, 0);
    if (!init) return false;
    if (init->ret == 1) return true;
    eng::Log::Error("Vornhw::初始化失败");
    return false;
}

// The result tells whether the data could be read, not whether the reward was granted: a readable
// refusal also returns true and leaves isSuccessCallback as it was.
bool ApplyVornRewardResult(const nlohmann::json& data) {
    std::optional<VornHwRewardadData> reward = ReadVornData<VornHwRewardadData>(data, 2);
    if (!reward) return false;
    if (reward->ret == 1) {
        eng::Log::Warning("Vornhw::观看激励广告给予奖励成功");
        if (AdsMgr* ads = AdsMgr::Instance()) ads->isSuccessCallback = true;
    } else {
        eng::Log::Warning("Vornhw::观看激励广告给予奖励失败");
    }
    return true;
}

// Takes the data by value because unquoting rewrites it, and does that before reading it into the
// typed structure. Unreadable data or a ret other than 1 leaves ABTest untouched.
void ApplyVornAbtestConfig(nlohmann::json data) {
    if (data.is_object()) UnquoteVornSwitches(data);
    std::optional<VornHwAbtestConfig> config = ReadVornData<VornHwAbtestConfig>(data, 13);
    if (!config || config->ret != 1) return;
    ABTest::InitContent(config->content);
    eng::Log::Warning("Vornhw::AbtestConfig 回调");
}

void ShowVornLoginFailed() {
    eng::Log::Error("Vornhw::登录失败");
    if (Load_test* loader = Load_test::instance.get())
        if (eng::GameObject* error = loader->Error.get()) error->SetActive(true);
}

void MarkVornReady() {
    if (Load_test* loader = Load_test::instance.get()) loader->IsOK = true;
}

// No value means the resource could not be loaded; a resource of nothing but white space gives an
// empty string.
std::optional<std::string> LoadVornTestText() {
    std::optional<std::string> text = eng::Resources::LoadText(kTestABTestPath);
    if (!text) return std::nullopt;
    const auto first = text->find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return std::string();
    const auto last = text->find_last_not_of(" \t\r\n\f\v");
    return text->substr(first, last - first + 1);
}
