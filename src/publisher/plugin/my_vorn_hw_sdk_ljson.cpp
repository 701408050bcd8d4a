/*
 * Builds JSON text by starting from an empty pair of brackets and inserting each member before the
 * closing one. Members are kept in vectors, one per kind, and ToString writes the kinds in a fixed
 * order, calling itself for nested builders. The three kinds other than plain pairs stay null
 * until first used, and copying a builder copies everything below it.
 */
#include "publisher/plugin/my_vorn_hw_sdk.h"

using LJson = MyVornHwSDK::LJson;

namespace {

// A repeated key gets its new value in its old place: setting a, b and a again still writes a
// before b. Keys are compared within one kind only.
template <typename V>
void Set(LJson::Members<V>& members, const std::string& key, V value) {
    for (auto& [k, v] : members) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    members.emplace_back(key, std::move(value));
}

template <typename V>
std::unique_ptr<LJson::Members<V>> CopyOf(const std::unique_ptr<LJson::Members<V>>& members) {
    return members ? std::make_unique<LJson::Members<V>>(*members) : nullptr;
}

// Puts a member before the closing character, with a comma unless the text is still empty.
void Insert(std::string& text, const std::string& member) {
    // The text must already end in its closing bracket. Adding "a":"1" to {} gives {"a":"1"}, and
    // adding "b":"2" then gives {"a":"1","b":"2"}.
    const bool empty = text == "{}" || text == "[]";
    text.insert(text.size() - 1, empty ? member : "," + member);
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

LJson::LJson(const LJson& other)
    : json(other.json),
      jsonArray(CopyOf(other.jsonArray)),
      lJson(CopyOf(other.lJson)),
      lJsonList(CopyOf(other.lJsonList)) {}

LJson& LJson::operator=(const LJson& other) {
    // The copy is complete before the old members are released, so assigning from a builder nested
    // inside this one works, and a copy that throws leaves this one unchanged.
    if (this != &other) *this = LJson(other);
    return *this;
}

LJson& LJson::AddLjson(const std::string& key, std::string value) {
    Set(json, key, std::move(value));
    return *this;
}

LJson& LJson::AddLjson(const std::string& key, std::vector<std::string> values) {
    if (!jsonArray) jsonArray = std::make_unique<Members<std::vector<std::string>>>();
    Set(*jsonArray, key, std::move(values));
    return *this;
}

// The child is taken by value: later changes to the caller's builder do not show here, and a
// builder can be added to itself.
LJson& LJson::AddLjson(const std::string& key, LJson value) {
    if (!lJson) lJson = std::make_unique<Members<LJson>>();
    Set(*lJson, key, std::move(value));
    return *this;
}

LJson& LJson::AddLjson(const std::string& key, std::vector<LJson> values) {
    if (!lJsonList) lJsonList = std::make_unique<Members<std::vector<LJson>>>();
    Set(*lJsonList, key, std::move(values));
    return *this;
}

std::string& LJson::operator[](const std::string& key) {
    for (auto& [k, v] : json)
        if (k == key) return v;
    // The returned reference points into the vector, so adding another plain key may invalidate
    // it; use it before the next insertion.
    return json.emplace_back(key, std::string()).second;
}

std::string LJson::ToString() const {
    std::string text = "{}";
    for (const auto& [key, value] : json) Insert(text, Quoted(key) + ":" + Quoted(value));
    if (jsonArray) {
        for (const auto& [key, values] : *jsonArray) {
            // An empty vector is still written, as "key":[].
            std::string list = "[]";
            for (const std::string& value : values) Insert(list, Quoted(value));
            Insert(text, Quoted(key) + ":" + list);
        }
    }
    if (lJson)
        for (const auto& [key, child] : *lJson) Insert(text, Quoted(key) + ":" + child.ToString());
    if (lJsonList) {
        for (const auto& [key, children] : *lJsonList) {
            std::string list = "[]";
            for (const LJson& child : children) Insert(list, child.ToString());
            Insert(text, Quoted(key) + ":" + list);
        }
    }
    return text;
}

std::string LJson::AddEventToString(int event) const {
    // An empty builder with event 7 gives {"event":7,"data":{}}.
    return "{\"event\":" + std::to_string(event) + ",\"data\":" + ToString() + "}";
}
