/*
 * Carries the game's calls to the publisher's plugin and turns the plugin's text answers back into
 * typed records. The short overloads fill in defaults and end in a virtual operation, which
 * ZepSDKAndroid sends as a method name with an argument list. Calls without a return value pass
 * through CallStatic, or through ZepSDKBehaviour::ShowAd for showing ads, while calls that return
 * a value ask the plugin's entry directly. An action travels inside a callback object together
 * with the parser for its answer, and both run later on the main thread. The parsers log bad text
 * and return a fallback instead of throwing.
 */
#include "publisher/plugin/zep_sdk.h"

#include <charconv>

#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "publisher/plugin/zep_sdk_behaviour.h"

// No class in the chain has a per-object data member, so this object only gives access to the
// virtual operations and holds no session state.
ZepSDK ZepSDK::instance;

namespace {

using Json = nlohmann::ordered_json;

// Writes compact JSON and leaves non-ASCII text unescaped. The replace handler matters because
// dump throws on invalid UTF-8 by default; here a stray byte 0xFF becomes U+FFFD and the call
// still goes out.
std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Callers name T explicitly, since a lambda passed as the parser gives the compiler nothing to
// deduce it from. An empty action still yields a callback object; its onFinish then returns
// without parsing.
template <typename T>
std::shared_ptr<VornPluginCallback> Proxy(ZepAction<T> action, std::function<T(const std::string&)> parser) {
    return std::make_shared<ZepSDKAndroid::AndroidCallback<T>>(std::move(action), std::move(parser));
}

std::shared_ptr<VornPluginCallback> Plain(ZepActionNoData action) {
    return std::make_shared<ZepSDKAndroid::AndroidCallbackNoData>(std::move(action));
}

// The action gets an empty optional when the text yields no login record, while ret and msg arrive
// unchanged, so actions must test the optional before reading it.
std::shared_ptr<VornPluginCallback> LoginProxy(ZepLoginAction action) {
    return Proxy<std::optional<ZepLoginData>>(
        std::move(action), [](const std::string& text) { return ZepLoginData::Parse(text); });
}

// The parser is the identity, so the action receives the plugin's text exactly as it came, empty
// text included.
std::shared_ptr<VornPluginCallback> TextProxy(ZepAction<std::string> action) {
    return Proxy<std::string>(std::move(action), [](const std::string& text) { return text; });
}

// Keeps "no text" apart from an empty text: nullopt travels as the null argument (monostate), ""
// as a real string.
VornPluginArg TextOrNull(const std::optional<std::string>& text) {
    return text ? VornPluginArg(*text) : VornPluginArg(std::monostate{});
}

}  // namespace

// The callback template in the header needs only this function's declaration, which spares the
// header from including the behaviour class.
void ZepRunOnMainThread(std::function<void()> action) {
    ZepSDKBehaviour::RunOnMainThread(std::move(action));
}

std::string ZepTextMapToJson(const ZepTextMap& map) {
    // The map's keys are unique already; appending skips the writer's key search, which would cost n squared.
    Json out = Json::object();
    // get_ref throws unless the value already holds an object, which is why out starts as
    // Json::object() and not as a default null value.
    Json::object_t& members = out.get_ref<Json::object_t&>();
    members.reserve(map.size());
    for (const auto& [key, value] : map) members.emplace_back(key, value);
    return Dump(out);
}

// The lambda takes its own copy of the action, so the queued work does not depend on this callback
// object still existing when it runs. It is mutable because msg is moved out of the capture into
// the action.
void ZepSDKAndroid::AndroidCallbackNoData::onFinish(int ret, std::string msg, std::string callbackData) {
    (void)callbackData;
    if (!action) return;
    ZepRunOnMainThread(
        [action = action, ret, msg = std::move(msg)]() mutable { action(ret, std::move(msg)); });
}

// ---- overloads ----

void ZepSDKBase::Init(const std::string& appv, ZepAction<std::optional<ZepInitData>> action) {
    Init(ZepInitOptions(appv), std::move(action));
}
void ZepSDKBase::Login(ZepLoginAction loginAction) {
    // The extra nullptr selects the two-argument virtual; it carries no information, and
    // ZepSDKAndroid sends a null argument in that place.
    Login(std::move(loginAction), nullptr);
}
void ZepSDKBase::CustomLoginToekn(ZepLoginAction loginAction) {
    CustomLoginToken(std::move(loginAction), nullptr);
}
void ZepSDKBase::CustomLogin(const std::string& type, ZepLoginAction loginAction) {
    CustomLogin(type, std::move(loginAction), nullptr);
}
void ZepSDKBase::RewardAdPreload() {
    // Passes an empty action: the plugin still gets a callback, and its answer is dropped in
    // onFinish.
    RewardAdPreload(std::string(), ZepAction<std::string>());
}
void ZepSDKBase::RewardAdPreload(const std::string& unionId) {
    (void)unionId;
    RewardAdPreload(std::string(), ZepAction<std::string>());
}
void ZepSDKBase::RewardAdPreload(ZepAction<std::string> action) {
    RewardAdPreload(std::string(), std::move(action));
}
void ZepSDKBase::RewardAdShow(const std::string& pname, ZepAction<std::string> action) {
    RewardAdShow(std::string(), pname, std::move(action));
}
void ZepSDKBase::FullVideoAdPreload() {
    FullVideoAdPreload(std::string());
}
// Mind the order when adding arguments: here pname comes first, but in the three-argument overload
// the first text is the unit id and pname is second.
void ZepSDKBase::FullVideoAdShow(const std::string& pname, ZepAction<std::string> action) {
    FullVideoAdShow(std::string(), pname, false, std::move(action));
}
void ZepSDKBase::FullVideoAdShow(const std::string& unionId, const std::string& pname,
                                 ZepAction<std::string> action) {
    (void)unionId;
    FullVideoAdShow(std::string(), pname, false, std::move(action));
}
void ZepSDKBase::BannerAdInit(const std::string& pname) {
    BannerAdInit(std::vector{ZepBannerOptions(pname)});
}
void ZepSDKBase::BannerAdInit(const std::string& pname, const std::string& unionId) {
    (void)unionId;
    BannerAdInit(std::vector{ZepBannerOptions(pname)});
}
// Sets both position and colour on a local record, whereas the overload taking four floats leaves
// the position at its default, BottomCenter.
void ZepSDKBase::BannerAdInit(const std::string& pname, ZepBannerOptions::BannerPosition position,
                              const eng::Color& colour) {
    ZepBannerOptions options(pname);
    options.Position = position;
    options.SetColor(colour.r, colour.g, colour.b, colour.a);
    BannerAdInit(std::vector{options});
}
void ZepSDKBase::BannerAdInit(const std::string& pname, const std::string& unionId, float r, float g, float b,
                              float a) {
    (void)unionId;
    ZepBannerOptions options(pname);
    options.SetColor(r, g, b, a);
    BannerAdInit(std::vector{options});
}
void ZepSDKBase::BannerAdShow(const std::string& pname) {
    BannerAdShow(std::vector{pname});
}
void ZepSDKBase::AppOpenAdStart(ZepAction<std::string> action) {
    AppOpenAdStart("start", std::move(action));
}
void ZepSDKBase::RequestReview(ZepActionNoData action) {
    RequestReview();
    // Runs on the calling thread, unlike plugin answers, which are handed to the main thread. From
    // another thread it can therefore run before the queued request has reached the plugin.
    if (action) action(1, "success");
}
void ZepSDKBase::SocialInvite(const std::string& type, ZepActionNoData action) {
    SocialInvite(type, std::nullopt, std::nullopt, std::move(action));
}
void ZepSDKBase::SocialInvite(const std::string& type, const std::string& name, ZepActionNoData action) {
    SocialInvite(type, name, std::nullopt, std::move(action));
}
// Overload chosen by the action's type alone: an action taking an int asks for the invite count,
// with no name given, and sends no invitation.
void ZepSDKBase::SocialInvite(ZepAction<int> countAction) {
    SocialInviteCount(std::nullopt, std::move(countAction));
}
void ZepSDKBase::LbGlobalQuery(ZepAction<std::vector<ZepLbQueryData>> action) {
    LbGlobalQuery(0, std::move(action));
}

// ---- parsers ----

std::string ZepSDKBase::ParseString(const std::string* text) {
    return text ? *text : std::string();
}

// The whole text must be one number: "+12" gives 12 and "-7" gives -7, while "12a", " 12" and
// "2147483648" are logged and give 0. A caller cannot tell those from a real "0".
int ZepSDKBase::ParseInt(const std::string& text) {
    if (text.empty()) return 0;
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts a leading minus but not a plus, so the plus is skipped by hand. A lone
    // "+" leaves an empty range, which from_chars reports as an error.
    if (first != last && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, value);
    // from_chars stops quietly at the first character that does not fit, so end has to be compared
    // with last to reject trailing text.
    if (error != std::errc() || end != last) {
        eng::Log::Error("ParseInt exception - not a decimal integer of 32 bits (" +
                        std::to_string(text.size()) + " characters)");
        return 0;
    }
    return value;
}

ZepTextMap ZepSDKBase::ParseDictionary(const std::string& text) {
    ZepTextMap map;
    if (text.empty()) return map;
    try {
        std::string error;
        std::optional<Json> document = eng::Json::ParseText<Json>(text, error);
        // Thrown only to reach the catch below, so that a syntax error, a wrong top-level type and
        // a failure while converting all end in the same log line. At this point the map is still
        // empty.
        if (!document) throw std::runtime_error(error);
        if (!document->is_object()) throw std::runtime_error("the text is not a JSON object");
        // The parser has made the keys unique; appending keeps the whole answer linear in its size.
        map.reserve(document->size());
        for (auto& [key, value] : document->get_ref<Json::object_t&>())
            map.emplace_back(key, ZepJsonText(value));
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("ParseDictionary exception - ") + error.what());
    }
    return map;
}

// Returns three distinct results: an empty list for an empty text, the list for an array of texts,
// and none otherwise. Unlike ParseDictionary it keeps no partial result: ["a",1] gives none, not a
// list holding "a".
std::optional<std::vector<std::string>> ZepSDKBase::ParseTextList(const std::string& text) {
    std::vector<std::string> list;
    if (text.empty()) return list;
    std::string error;
    std::optional<Json> document = eng::Json::ParseText<Json>(text, error);
    if (document && !document->is_array()) error = "the text is not a JSON array";
    if (document && document->is_array()) {
        for (const Json& element : *document) {
            if (!element.is_string()) {
                error = "an element is not a text";
                break;
            }
            list.push_back(element.get<std::string>());
        }
        // The error text doubles as the failure flag: the loop sets it before breaking out, so a
        // list cut short is not returned here.
        if (error.empty()) return list;
    }
    eng::Log::Error("getLinkedList exception - " + error);
    return std::nullopt;
}

// ---- the plugin calls ----

void ZepSDKAndroid::CallStatic(std::string method, VornPluginArgs args) {
    // Comes before RunOnMainThread on every call, so no plugin call is handed over ahead of it.
    // Since it is repeated each time, Initialize has to tolerate being called again.
    ZepSDKBehaviour::Initialize();
    // The lambda owns the method name and arguments because a queued call runs after the caller
    // has returned; the shared callback pointers among the arguments stay alive with it. Entry()
    // is looked up inside, when the call actually runs.
    auto call = [method = std::move(method), args = std::move(args)] {
        VornPlugin::Entry()->CallStatic(method, args);
    };
    ZepSDKBehaviour::RunOnMainThread(std::move(call));
}

void ZepSDKAndroid::Init(const ZepInitOptions& options, ZepAction<std::optional<ZepInitData>> action) {
    CallStatic("init", {options.ToString(),
                        Proxy<std::optional<ZepInitData>>(
                            std::move(action), [](const std::string& t) { return ZepInitData::Parse(t); })});
}

void ZepSDKAndroid::AbtestConfig(ZepAction<ZepTextMap> action) {
    CallStatic("abtestConfig", {Proxy<ZepTextMap>(std::move(action),
                                                  [](const std::string& t) { return ParseDictionary(t); })});
}

void ZepSDKAndroid::PushEvent(const std::string& event, const ZepTextMap& data) {
    if (event.empty()) return;
    // The map is turned into text now, on the calling thread, so the caller may change or destroy
    // it as soon as this returns, even if the call is queued.
    CallStatic("pushEvent", {event, ZepTextMapToJson(data)});
}

std::string ZepSDKAndroid::GetPrivacyURL() {
    return VornPlugin::Entry()->CallStaticString("getPrivacyURL", {});
}
std::string ZepSDKAndroid::GetUserURL() {
    return VornPlugin::Entry()->CallStaticString("getUserURL", {});
}

void ZepSDKAndroid::Login(ZepLoginAction loginAction, std::nullptr_t) {
    CallStatic("login", {LoginProxy(std::move(loginAction)), std::monostate{}});
}

void ZepSDKAndroid::CustomLoginToken(ZepLoginAction loginAction, std::nullptr_t) {
    // This text is the method name handed to the plugin as it stands; it is independent of the C++
    // name, so renaming one does not call for renaming the other.
    CallStatic("cutomLoginToken", {LoginProxy(std::move(loginAction)), std::monostate{}});
}

void ZepSDKAndroid::CustomLogin(const std::string& type, ZepLoginAction loginAction, std::nullptr_t) {
    CallStatic("cutomLogin", {type, LoginProxy(std::move(loginAction)), std::monostate{}});
}

void ZepSDKAndroid::Logout(ZepActionNoData action) {
    CallStatic("logout", {Plain(std::move(action))});
}

void ZepSDKAndroid::Link(const std::string& type, ZepActionNoData action) {
    CallStatic("link", {type, Plain(std::move(action))});
}

void ZepSDKAndroid::LinkSwitch(int ok, ZepLoginAction action) {
    CallStatic("linkSwitch", {ok, LoginProxy(std::move(action))});
}

std::optional<std::vector<std::string>> ZepSDKAndroid::GetLinkedList() {
    // None means the answer could not be read, an empty list that the plugin answered with an
    // empty text or an empty array.
    return ParseTextList(VornPlugin::Entry()->CallStaticString("getLinkedList", {}));
}

void ZepSDKAndroid::UpdateUser(const std::string& name, const std::string& photo, ZepActionNoData action) {
    CallStatic("updateUser", {name, photo, Plain(std::move(action))});
}

ZepGetUserData ZepSDKAndroid::GetUser() {
    return ZepGetUserData::Parse(VornPlugin::Entry()->CallStaticString("getUser", {}));
}

void ZepSDKAndroid::RewardAdPreload(const std::string& unionId, ZepAction<std::string> action) {
    (void)unionId;
    // The empty text holds the unit id's place so that the callback stays the second argument.
    CallStatic("rewardAdPreLoad", {std::string(), TextProxy(std::move(action))});
}

void ZepSDKAndroid::RewardAdShow(const std::string& unionId, const std::string& pname,
                                 ZepAction<std::string> action) {
    (void)unionId;
    // Showing goes through ZepSDKBehaviour instead of CallStatic. The leading 1, against 2 in
    // FullVideoAdShow, is all that tells the two kinds of ad apart in this call.
    ZepSDKBehaviour::ShowAd(1, std::string(), pname, std::move(action));
}

void ZepSDKAndroid::FullVideoAdPreload(const std::string& unionId) {
    (void)unionId;
    CallStatic("fullVideoAdPreload", {std::string()});
}

void ZepSDKAndroid::FullVideoAdShow(const std::string& unionId, const std::string& pname, bool skipLoading,
                                    ZepAction<std::string> action) {
    (void)unionId;
    (void)skipLoading;
    ZepSDKBehaviour::ShowAd(2, std::string(), pname, std::move(action));
}

int ZepSDKAndroid::BannerAdFitHeightPx() {
    return VornPlugin::Entry()->CallStaticInt("bannerAdFitHeightPx", {});
}

void ZepSDKAndroid::BannerAdInit(const std::vector<ZepBannerOptions>& options) {
    // Starts as an explicit array so that an empty list of options is sent as [] and not as null.
    Json list = Json::array();
    for (const ZepBannerOptions& option : options) list.push_back(option.ToDictionary());
    CallStatic("bannerAdInit", {Dump(list)});
}

void ZepSDKAndroid::BannerAdShow(const std::vector<std::string>& names) {
    Json list = Json::array();
    for (const std::string& name : names) list.push_back(name);
    CallStatic("bannerAdShow", {Dump(list)});
}

void ZepSDKAndroid::AppOpenAdLoad() {
    CallStatic("appOpenAdLoad", {});
}

void ZepSDKAndroid::AppOpenAdStart(const std::string& pname, ZepAction<std::string> action) {
    CallStatic("appOpenAdStart", {pname, TextProxy(std::move(action))});
}

void ZepSDKAndroid::AppOpenAdStop() {
    CallStatic("appOpenAdStop", {});
}

void ZepSDKAndroid::RequestReview() {
    CallStatic("requestReview", {});
}

void ZepSDKAndroid::SocialInvite(const std::string& type, const std::optional<std::string>& name,
                                 const std::optional<std::string>& ext, ZepActionNoData action) {
    // A missing name or ext is sent as "", so the plugin sees no difference between none and an
    // empty text. SocialInviteCount does keep that difference for its name.
    CallStatic("socialInvite", {type, name.value_or(""), ext.value_or(""), Plain(std::move(action))});
}

void ZepSDKAndroid::SocialInviteCount(const std::optional<std::string>& name, ZepAction<int> action) {
    // An answer that is not a number reaches the action as 0, so ret is what the action has to go
    // by.
    CallStatic(
        "socialInviteCount",
        {TextOrNull(name), Proxy<int>(std::move(action), [](const std::string& t) { return ParseInt(t); })});
}

void ZepSDKAndroid::SocialFrom(ZepAction<std::optional<ZepSocialInviteFromData>> action) {
    CallStatic("socialFrom",
               {Proxy<std::optional<ZepSocialInviteFromData>>(std::move(action), [](const std::string& t) {
                   return ZepSocialInviteFromData::Parse(t);
               })});
}

void ZepSDKAndroid::SocialInviteReward(ZepActionNoData action) {
    CallStatic("socialInviteReward", {Plain(std::move(action))});
}

void ZepSDKAndroid::LbScore(int score) {
    CallStatic("lbScore", {score});
}

void ZepSDKAndroid::LbQueryInit(const ZepLbQueryOptions& options) {
    CallStatic("lbQueryInit", {options.ToString()});
}

void ZepSDKAndroid::LbGlobalQuery(int up, ZepAction<std::vector<ZepLbQueryData>> action) {
    CallStatic("lbGlobalQuery",
               {up, Proxy<std::vector<ZepLbQueryData>>(
                        std::move(action), [](const std::string& t) { return ZepLbQueryData::Parse(t); })});
}

void ZepSDKAndroid::TransferSave(const std::string& data, ZepActionNoData action) {
    CallStatic("transferSave", {data, Plain(std::move(action))});
}

void ZepSDKAndroid::TransferLoad(ZepAction<std::string> action) {
    CallStatic("transferLoad", {TextProxy(std::move(action))});
}

void ZepSDKAndroid::LocalSetString(const std::string& key, const std::string& value) {
    CallStatic("localSetString", {key, value});
}

// Skips the main-thread queue, so on another thread this read can reach the plugin before a
// LocalSetString issued just ahead of it.
std::string ZepSDKAndroid::LocalGetString(const std::string& key) {
    return VornPlugin::Entry()->CallStaticString("localGetString", {key});
}
