#pragma once
// Option records the wrapper passes to the plugin as JSON text, and answer records read from the plugin's
// JSON answers. No parser throws: each logs one line ("<Record> exception - " and the reason) and gives
// none, an empty list or the record as far as it was filled.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/enum_table.h"

// The text form the plugin's values take where a text is expected: texts as they are, integers in
// decimal, other numbers in the platform's general form, true/false as "True"/"False", null as "", arrays
// and objects as their JSON.
std::string ZepJsonText(const nlohmann::ordered_json& value);

struct ZepInitOptions {
    std::string Appv;
    bool HideSdkPrivacy = false;
    bool UseRegion = false;

    explicit ZepInitOptions(std::string appv) : Appv(std::move(appv)) {}
    ZepInitOptions(std::string appv, bool hideSdkPrivacy, bool useRegion)
        : Appv(std::move(appv)), HideSdkPrivacy(hideSdkPrivacy), UseRegion(useRegion) {}

    // {"appv":..,"hideSdkPrivacy":..,"useRegion":..}
    std::string ToString() const;
};

struct ZepLbQueryOptions {
    enum class QueryType { Global = 0 };

    int Size = 0;
    QueryType Type = QueryType::Global;
    int NumOfBeforeUser = -1;

    ZepLbQueryOptions(int size, int numOfBeforeUser) : Size(size), NumOfBeforeUser(numOfBeforeUser) {}

    // {"size":..,"type":"global","numOfBeforeUser":..}
    std::string ToString() const;
};

struct ZepBannerOptions {
    enum class BannerPosition { BottomCenter = 0, TopCanter = 1 };

    std::string Pname;
    std::string UnionId;
    std::optional<int> Color;
    BannerPosition Position = BannerPosition::BottomCenter;

    explicit ZepBannerOptions(std::string pname) : Pname(std::move(pname)) {}
    ZepBannerOptions(std::string pname, std::string unionId)
        : Pname(std::move(pname)), UnionId(std::move(unionId)) {}

    // Each of r, g, b clamped to 0..1, times 255, cut to an integer; red x 65536 + green x 256 + blue. Alpha
    // is not used.
    void SetColor(float r, float g, float b, float a);
    // {"pname":..,"color":<int or null>,"position":"BottomCenter"|"TopCanter"}
    nlohmann::ordered_json ToDictionary() const;
};

ENG_ENUM_TABLE(ZepBannerOptions::BannerPosition,
               {ZepBannerOptions::BannerPosition::BottomCenter, "BottomCenter"},
               {ZepBannerOptions::BannerPosition::TopCanter, "TopCanter"});

struct ZepInitData {
    std::string Os, Did, Appv, Pkgv, Sdkv, LoginTypes;
    bool Debug = false;
    bool Screen = false;
    bool Cki = false;

    // Every key required; none for an empty text or on failure.
    static std::optional<ZepInitData> Parse(std::string_view text);
};

struct ZepLoginData {
    std::string Uid, Sid, DisplayName, PhotoUrl, RegTime, Country, Region;
    bool HasData = false;

    // "uid", "sid", "displayName", "photoUrl", "hasData" required; "country", "region" optional; RegTime is
    // not read.
    static std::optional<ZepLoginData> Parse(std::string_view text);
};

struct ZepGetUserData {
    std::string Uid, DisplayName, PhotoUrl, Country, Region;
    bool HasData = false;

    // An empty text gives the empty record; a failure gives the record as far as it was filled.
    static ZepGetUserData Parse(std::string_view text);
};

struct ZepLbQueryData {
    std::string DisplayName, PhotoUrl, Country;
    int Score = 0;
    bool Current = false;

    // A JSON array of rows; a failure gives the rows read before it.
    static std::vector<ZepLbQueryData> Parse(std::string_view text);
};

struct ZepSocialInviteFromData {
    int From = 0;
    std::string Name, Ext;

    static std::optional<ZepSocialInviteFromData> Parse(std::string_view text);
};
