/*
 * Translates between records and JSON: options are written out, and the plugin's answer texts are
 * read in. Reading is driven by one constant table per record, which pairs each key with a member
 * pointer and a required flag; ReadRecord parses the text and ReadFields fills the record from the
 * table. Problems travel as exceptions and are logged before Parse returns. What remains after a
 * failure differs: init, login and invite records become none, user data keeps the fields already
 * read, and the leaderboard keeps its earlier rows.
 */
#include "publisher/plugin/zep_records.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "engine/platform/culture.h"
#include "engine/platform/json.h"
#include "engine/platform/log.h"

namespace {

using Json = nlohmann::ordered_json;

// Writes on a single line with non-ASCII characters left as UTF-8. The replace handler puts U+FFFD
// in place of invalid bytes, where the default handler would throw.
std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Turns the parser's error text into an exception, so bad syntax and bad fields take the same way
// out to the catch blocks.
Json ParseDocument(std::string_view text) {
    std::string error;
    std::optional<Json> document = eng::Json::ParseText<Json>(text, error);
    if (!document) throw std::runtime_error(error);
    return std::move(*document);
}

// One member of an answer record: its key, where its value goes, and whether it must be there. Text fields
// take the text form of any value; flags must be booleans; numbers must be integers (cut to 32 bits).
template <typename R>
struct ZepField {
    const char* key;
    // The alternative held here selects the conversion in ReadFields; a further type needs its own
    // branch there, since the last one treats everything else as int.
    std::variant<std::string R::*, bool R::*, int R::*> member;
    bool required = true;
};

// The unsigned test comes first because is_number_integer is also true for unsigned values. Only
// the low 32 bits are kept: 3000000000 becomes -1294967296. A number with a fraction part, even
// 1.0, throws.
int NarrowedInt(const Json& value, const char* key) {
    if (value.is_number_unsigned())
        return static_cast<int>(static_cast<std::int32_t>(value.get<std::uint64_t>()));
    if (value.is_number_integer())
        return static_cast<int>(static_cast<std::int32_t>(value.get<std::int64_t>()));
    throw std::runtime_error(std::string("key '") + key + "' is not an integer");
}

// Fills the record field by field, in the table's order; throws at the first missing or mistyped member, so
// the record holds what came before it.
template <typename R, std::size_t N>
void ReadFields(const Json& object, R& record, const std::array<ZepField<R>, N>& fields) {
    // Without this check a lookup in an array or a plain value would find nothing and be reported
    // as a missing key.
    if (!object.is_object()) throw std::runtime_error("the text is not a JSON object");
    for (const ZepField<R>& field : fields) {
        auto it = object.find(field.key);
        if (it == object.end()) {
            if (field.required) throw std::runtime_error(std::string("key '") + field.key + "' not found");
            // An absent optional member leaves the record's default in place; one that is present
            // is still converted and checked like the rest.
            continue;
        }
        const Json& value = *it;
        std::visit(
            [&](auto member) {
                using M = std::remove_reference_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<M, std::string>) {
                    record.*member = ZepJsonText(value);
                } else if constexpr (std::is_same_v<M, bool>) {
                    if (!value.is_boolean())
                        throw std::runtime_error(std::string("key '") + field.key + "' is not a boolean");
                    record.*member = value.get<bool>();
                } else {
                    record.*member = NarrowedInt(value, field.key);
                }
            },
            field.member);
    }
}

// The record of an answer text; false (logged as "<Record> exception - " and the reason) when the text is
// not such a record, which then holds what was read before the failure.
template <typename R, std::size_t N>
bool ReadRecord(std::string_view text, const char* name, R& record,
                const std::array<ZepField<R>, N>& fields) {
    try {
        ReadFields(ParseDocument(text), record, fields);
        return true;
    } catch (const std::exception& error) {
        eng::Log::Error(std::string(name) + " exception - " + error.what());
    }
    return false;
}

// All nine keys are required, so an answer lacking just "cki" gives no init record.
const std::array<ZepField<ZepInitData>, 9> kInitFields = {{
    {"os", &ZepInitData::Os},
    {"did", &ZepInitData::Did},
    {"appv", &ZepInitData::Appv},
    {"pkgv", &ZepInitData::Pkgv},
    {"sdkv", &ZepInitData::Sdkv},
    {"login_types", &ZepInitData::LoginTypes},
    {"debug", &ZepInitData::Debug},
    {"screen", &ZepInitData::Screen},
    {"cki", &ZepInitData::Cki},
}};

// Only country and region may be absent; a login answer without "sid", for instance, is dropped
// whole.
const std::array<ZepField<ZepLoginData>, 7> kLoginFields = {{
    {"uid", &ZepLoginData::Uid},
    {"sid", &ZepLoginData::Sid},
    {"displayName", &ZepLoginData::DisplayName},
    {"photoUrl", &ZepLoginData::PhotoUrl},
    {"hasData", &ZepLoginData::HasData},
    {"country", &ZepLoginData::Country, false},
    {"region", &ZepLoginData::Region, false},
}};

// The order matters here, because a partly read record is returned: if "hasData" is not a boolean,
// the uid, name and photo are already set while country and region keep their defaults.
const std::array<ZepField<ZepGetUserData>, 6> kUserFields = {{
    {"uid", &ZepGetUserData::Uid},
    {"displayName", &ZepGetUserData::DisplayName},
    {"photoUrl", &ZepGetUserData::PhotoUrl},
    {"hasData", &ZepGetUserData::HasData},
    {"country", &ZepGetUserData::Country, false},
    {"region", &ZepGetUserData::Region, false},
}};

const std::array<ZepField<ZepLbQueryData>, 5> kLbRowFields = {{
    {"displayName", &ZepLbQueryData::DisplayName},
    {"photoUrl", &ZepLbQueryData::PhotoUrl},
    {"score", &ZepLbQueryData::Score},
    {"country", &ZepLbQueryData::Country},
    {"current", &ZepLbQueryData::Current},
}};

const std::array<ZepField<ZepSocialInviteFromData>, 3> kInviteFromFields = {{
    {"from", &ZepSocialInviteFromData::From},
    {"name", &ZepSocialInviteFromData::Name, false},
    {"ext", &ZepSocialInviteFromData::Ext, false},
}};

// The records that are none unless every required member reads.
template <typename R, std::size_t N>
std::optional<R> ReadWhole(std::string_view text, const char* name,
                           const std::array<ZepField<R>, N>& fields) {
    // An empty text counts as no answer and gives none without a log entry; a malformed one is
    // logged as well.
    if (text.empty()) return std::nullopt;
    R record;
    if (!ReadRecord(text, name, record, fields)) return std::nullopt;
    return record;
}

}  // namespace

// Null becomes an empty text and a string loses its quotes. Arrays and objects become compact
// JSON, so [1, 2] gives "[1,2]".
std::string ZepJsonText(const nlohmann::ordered_json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return {};
        case Json::value_t::string:
            return value.get<std::string>();
        case Json::value_t::boolean:
            // Capitalized, unlike JSON's own true and false; code that compares such text fields
            // must expect this form.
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

// An ordered JSON object keeps its members in the order they are assigned, so the text starts with
// "appv".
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

// Packs the color as red, green, blue from the high byte down and ignores alpha. Each channel is
// limited to 0..1, scaled to 255 and cut, not rounded: (1, 0.5, 0) gives 255, 127, 0, which is
// 16744192.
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
    // The key is written even when no color was set; its value is then null.
    out["color"] = Color ? Json(*Color) : Json(nullptr);
    out["position"] = eng::EnumName(Position);
    return out;
}

std::optional<ZepInitData> ZepInitData::Parse(std::string_view text) {
    return ReadWhole(text, "ZepInitData", kInitFields);
}

std::optional<ZepLoginData> ZepLoginData::Parse(std::string_view text) {
    return ReadWhole(text, "ZepLoginData", kLoginFields);
}

// Always returns a record: an empty text gives the defaults without a log entry, and a failed read
// gives whatever was filled before the error.
ZepGetUserData ZepGetUserData::Parse(std::string_view text) {
    ZepGetUserData data;
    if (!text.empty()) ReadRecord(text, "ZepGetUserData", data, kUserFields);
    return data;
}

// Reading stops at the first bad row: if the second of three lacks "score", the result holds the
// first row only and the third is not looked at.
std::vector<ZepLbQueryData> ZepLbQueryData::Parse(std::string_view text) {
    std::vector<ZepLbQueryData> rows;
    if (text.empty()) return rows;
    try {
        const Json list = ParseDocument(text);
        if (!list.is_array()) throw std::runtime_error("the text is not a JSON array");
        for (const Json& element : list) {
            ZepLbQueryData row;
            if (!element.is_object()) throw std::runtime_error("a row is not a JSON object");
            ReadFields(element, row, kLbRowFields);
            // Reached only after all five fields were read, so a half-filled row never enters the
            // list.
            rows.push_back(std::move(row));
        }
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("ZepLbQueryData exception - ") + error.what());
    }
    return rows;
}

// Needs only "from"; without "name" or "ext" the record is still returned, with those members at
// their defaults.
std::optional<ZepSocialInviteFromData> ZepSocialInviteFromData::Parse(std::string_view text) {
    return ReadWhole(text, "ZepSocialInviteFromData", kInviteFromFields);
}
