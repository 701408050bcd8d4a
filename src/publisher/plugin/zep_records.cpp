#include "publisher/plugin/zep_records.h"

#include <algorithm>
#include <stdexcept>

#include "engine/platform/culture.h"
#include "engine/platform/log.h"

namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json ParseObject(std::string_view text) {
    Json document = Json::parse(text);
    if (!document.is_object()) throw std::runtime_error("the text is not a JSON object");
    return document;
}

const Json& Required(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) throw std::runtime_error(std::string("key '") + key + "' not found");
    return *it;
}

std::string RequiredText(const Json& object, const char* key) {
    return ZepJsonText(Required(object, key));
}

std::string OptionalText(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? std::string() : ZepJsonText(*it);
}

bool RequiredBool(const Json& object, const char* key) {
    const Json& value = Required(object, key);
    if (!value.is_boolean()) throw std::runtime_error(std::string("key '") + key + "' is not a boolean");
    return value.get<bool>();
}

int RequiredInt(const Json& object, const char* key) {
    const Json& value = Required(object, key);
    if (value.is_number_unsigned())
        return static_cast<int>(static_cast<std::int32_t>(value.get<std::uint64_t>()));
    if (value.is_number_integer())
        return static_cast<int>(static_cast<std::int32_t>(value.get<std::int64_t>()));
    throw std::runtime_error(std::string("key '") + key + "' is not an integer");
}

void LogFailure(const char* record, const std::exception& error) {
    eng::Log::Error(std::string(record) + " exception - " + error.what());
}

}  // namespace

std::string ZepJsonText(const nlohmann::ordered_json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return {};
        case Json::value_t::string:
            return value.get<std::string>();
        case Json::value_t::boolean:
            return value.get<bool>() ? "True" : "False";
        case Json::value_t::number_integer:
            return std::to_string(value.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return std::to_string(value.get<std::uint64_t>());
        case Json::value_t::number_float:
            return eng::FormatDouble(value.get<double>());
        default:
            return Dump(value);
    }
}

std::string ZepInitOptions::ToString() const {
    Json out = Json::object();
    out["appv"] = Appv;
    out["hideSdkPrivacy"] = HideSdkPrivacy;
    out["useRegion"] = UseRegion;
    return Dump(out);
}

std::string ZepLbQueryOptions::ToString() const {
    Json out = Json::object();
    out["size"] = Size;
    out["type"] = "global";  // the type's name in lower case; Global is the only one
    out["numOfBeforeUser"] = NumOfBeforeUser;
    return Dump(out);
}

void ZepBannerOptions::SetColor(float r, float g, float b, float a) {
    (void)a;
    // NaN counts as 0, so the cut to an integer is always defined.
    auto channel = [](float value) {
        const float clamped = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
        return static_cast<int>(clamped * 255.0f);
    };
    Color = channel(r) * 65536 + channel(g) * 256 + channel(b);
}

nlohmann::ordered_json ZepBannerOptions::ToDictionary() const {
    Json out = Json::object();
    out["pname"] = Pname;
    out["color"] = Color ? Json(*Color) : Json(nullptr);
    out["position"] = eng::EnumName(Position);
    return out;
}

std::optional<ZepInitData> ZepInitData::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    try {
        const Json object = ParseObject(text);
        ZepInitData data;
        data.Os = RequiredText(object, "os");
        data.Did = RequiredText(object, "did");
        data.Appv = RequiredText(object, "appv");
        data.Pkgv = RequiredText(object, "pkgv");
        data.Sdkv = RequiredText(object, "sdkv");
        data.LoginTypes = RequiredText(object, "login_types");
        data.Debug = RequiredBool(object, "debug");
        data.Screen = RequiredBool(object, "screen");
        data.Cki = RequiredBool(object, "cki");
        return data;
    } catch (const std::exception& error) {
        LogFailure("ZepInitData", error);
    }
    return std::nullopt;
}

std::optional<ZepLoginData> ZepLoginData::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    try {
        const Json object = ParseObject(text);
        ZepLoginData data;
        data.Uid = RequiredText(object, "uid");
        data.Sid = RequiredText(object, "sid");
        data.DisplayName = RequiredText(object, "displayName");
        data.PhotoUrl = RequiredText(object, "photoUrl");
        data.HasData = RequiredBool(object, "hasData");
        data.Country = OptionalText(object, "country");
        data.Region = OptionalText(object, "region");
        return data;
    } catch (const std::exception& error) {
        LogFailure("ZepLoginData", error);
    }
    return std::nullopt;
}

ZepGetUserData ZepGetUserData::Parse(std::string_view text) {
    ZepGetUserData data;
    if (text.empty()) return data;
    try {
        const Json object = ParseObject(text);
        data.Uid = RequiredText(object, "uid");
        data.DisplayName = RequiredText(object, "displayName");
        data.PhotoUrl = RequiredText(object, "photoUrl");
        data.HasData = RequiredBool(object, "hasData");
        data.Country = OptionalText(object, "country");
        data.Region = OptionalText(object, "region");
    } catch (const std::exception& error) {
        LogFailure("ZepGetUserData", error);
    }
    return data;
}

std::vector<ZepLbQueryData> ZepLbQueryData::Parse(std::string_view text) {
    std::vector<ZepLbQueryData> rows;
    if (text.empty()) return rows;
    try {
        const Json list = Json::parse(text);
        if (!list.is_array()) throw std::runtime_error("the text is not a JSON array");
        for (const Json& element : list) {
            if (!element.is_object()) throw std::runtime_error("a row is not a JSON object");
            ZepLbQueryData row;
            row.DisplayName = RequiredText(element, "displayName");
            row.PhotoUrl = RequiredText(element, "photoUrl");
            row.Score = RequiredInt(element, "score");
            row.Country = RequiredText(element, "country");
            row.Current = RequiredBool(element, "current");
            rows.push_back(std::move(row));
        }
    } catch (const std::exception& error) {
        LogFailure("ZepLbQueryData", error);
    }
    return rows;
}

std::optional<ZepSocialInviteFromData> ZepSocialInviteFromData::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    try {
        const Json object = ParseObject(text);
        ZepSocialInviteFromData data;
        data.From = RequiredInt(object, "from");
        data.Name = OptionalText(object, "name");
        data.Ext = OptionalText(object, "ext");
        return data;
    } catch (const std::exception& error) {
        LogFailure("ZepSocialInviteFromData", error);
    }
    return std::nullopt;
}
