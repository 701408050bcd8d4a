/*
 * Parses JSON text into nlohmann documents of limited depth, converts floats to and from JSON
 * numbers, and gathers the type errors met while a document is read into records. Json::ParseText
 * runs nlohmann's SAX parser over a BoundedBuilder, whose callbacks fill the document in place and
 * can stop the parse by returning false. The readers in the header then walk that document with a
 * ReadContext: a failure is stored first, KeptInitial files it under the field it spoiled, and
 * Flush logs what was filed.
 */
#include "engine/platform/json.h"

#include "engine/platform/log.h"
#include "engine/platform/resources.h"

#include <charconv>
#include <type_traits>
#include <unordered_map>

namespace eng {
namespace json_detail {
namespace {

// Gives the type and the value as one text, such as: number 7. Objects, arrays and null give the
// type name alone.
std::string Describe(const nlohmann::json& value) {
    if (value.is_structured() || value.is_null()) return value.type_name();
    // With the replace handler, invalid UTF-8 in a string becomes U+FFFD; the default handler
    // would throw here.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    constexpr size_t kLimit = 40;
    if (text.size() > kLimit) text = text.substr(0, kLimit) + "...";
    return fmt::format("{} {}", value.type_name(), text);
}

}  // namespace

// Joins keys with dots and puts indices in brackets, so key "list", index 2, key "id" gives
// list[2].id. The frames hold views of the keys, which must stay alive until their Pop.
std::string ReadContext::PathText() const {
    std::string text;
    for (const Frame& frame : path_) {
        if (frame.isIndex) {
            text += fmt::format("[{}]", frame.index);
        } else {
            if (!text.empty()) text += '.';
            text += frame.key;
        }
    }
    return text.empty() ? std::string("the top level") : text;
}

void ReadContext::Fail(std::string_view expected, const nlohmann::json& found) {
    FailText(expected, quoteValues_ ? Describe(found) : std::string(found.type_name()));
}

// The path is turned into text at once because readers pop their frames while returning false. A
// later failure overwrites an earlier one: the enumeration reader replaces the integer reader's
// message with its own.
void ReadContext::FailText(std::string_view expected, std::string_view found) {
    lastWhere_ = PathText();
    lastExpected_ = expected;
    lastFound_ = found;
}

// Problems are matched by the bare key, not the path. If "id" fails in list[0] and again in
// list[3], one entry remains, with the first place and a count of 2.
void ReadContext::KeptInitial(std::string_view key) {
    for (Problem& problem : problems_) {
        if (problem.key == key) {
            ++problem.count;
            return;
        }
    }
    problems_.push_back({std::string(key), lastWhere_, lastExpected_, lastFound_, 1});
}

void ReadContext::LogTopLevel() {
    Log::Format(LogLevel::Error, "Json: {}: cannot read the document: expected {} at {}, found {}", source_,
                lastExpected_, lastWhere_, lastFound_);
}

void ReadContext::Flush() {
    for (const Problem& problem : problems_) {
        const std::string times =
            problem.count > 1 ? fmt::format(" ({} times)", problem.count) : std::string();
        Log::Format(
            LogLevel::Warning,
            "Json: {}: \"{}\" has the wrong type at {} (expected {}, found {}); kept its initial value{}",
            source_, problem.key, problem.where, problem.expected, problem.found, times);
    }
    // A second Flush must not log the same problems again.
    problems_.clear();
}

// Goes through the shortest decimal text: 0.1f widened directly is 0.10000000149..., but its text
// "0.1" reads back as the double 0.1. Infinities and NaN have no such number and pass through;
// nlohmann writes them as null.
double FloatForJson(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double out = static_cast<double>(value);
    if (written.ec == std::errc()) std::from_chars(buffer, written.ptr, out);
    return out;
}

bool FloatFromJson(double number, float& out) {
    const double largest = static_cast<double>(std::numeric_limits<float>::max());
    // The largest float is 2^128 - 2^104 and the step there is 2^104, so half a step is 2^103.
    const double halfStep = std::ldexp(1.0, 103);
    // Written as a negated "less than" so that NaN, which fails every comparison, is refused too.
    // On refusal `out` is left untouched.
    if (!(std::fabs(number) < largest + halfStep)) return false;
    // Only numbers up to the limit are cast. One just above it, such as 3.4028235e38, is set to
    // the largest float, as a cast from outside the float range is undefined.
    if (std::fabs(number) <= largest)
        out = static_cast<float>(number);
    else
        out = number > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    return true;
}

std::optional<nlohmann::json> Parse(std::string_view text, std::string_view source) {
    std::string error;
    std::optional<nlohmann::json> document = Json::ParseText(text, error);
    if (!document) Log::Format(LogLevel::Error, "Json: {}: {}", source, error);
    return document;
}

std::string Dump(const nlohmann::ordered_json& document) {
    return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void LogException(std::string_view source, const char* what) {
    Log::Format(LogLevel::Error, "Json: {}: read failed: {}", source, what);
}

namespace {

// The byte at which the text first opens a level beyond `limit`, counting brackets outside strings. Exact for
// the part of the text that is valid JSON, which is all the parser has read when it stops there.
std::size_t DepthExceededAt(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The offset counts from zero: with a limit of 2, the text [[[ gives 2.
            if (++depth > limit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth is unsigned, so a stray closing bracket at depth 0 must not wrap it round.
            --depth;
        }
    }
    return text.size();
}

// Why the parser stopped, without the piece of input nlohmann quotes after "last read:".
std::string ReasonOf(const nlohmann::json::exception& error) {
    if (error.id == 406) return "a number beyond the range of a double";
    std::string_view what = error.what();
    // The library's own id ("[json.exception.parse_error.101] ") and its line and column say nothing more.
    if (what.starts_with('[') && what.find("] ") != std::string_view::npos)
        what.remove_prefix(what.find("] ") + 2);
    if (what.starts_with("parse error") && what.find(": ") != std::string_view::npos)
        what.remove_prefix(what.find(": ") + 2);
    if (const std::size_t quoted = what.find("; last read:"); quoted != std::string_view::npos)
        what = what.substr(0, quoted);
    return std::string(what);
}

// nlohmann's DOM builder with a depth limit, and with a key index for ordered objects, whose own lookup is a
// linear scan (so a document of n keys would cost n squared).
template <typename J>
class BoundedBuilder {
public:
    using string_t = typename J::string_t;
    using binary_t = typename J::binary_t;
    using object_t = typename J::object_t;
    using array_t = typename J::array_t;
    static constexpr bool kOrdered = std::is_same_v<J, nlohmann::ordered_json>;

    // Keeps a reference to `root`, which must outlive the builder.
    BoundedBuilder(J& root, std::size_t limit) : root_(root), limit_(limit) {}

    bool null() { return Put(J(nullptr)); }
    bool boolean(bool value) { return Put(J(value)); }
    bool number_integer(typename J::number_integer_t value) { return Put(J(value)); }
    bool number_unsigned(typename J::number_unsigned_t value) { return Put(J(value)); }
    bool number_float(typename J::number_float_t value, const string_t&) { return Put(J(value)); }
    bool string(string_t& value) { return Put(J(std::move(value))); }
    bool binary(binary_t& value) { return Put(J(std::move(value))); }
    bool start_object(std::size_t) { return Open(J::value_t::object); }
    bool start_array(std::size_t) { return Open(J::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    // Finds or adds the member and leaves its address in element_ for the value that follows. A
    // repeated key returns the existing slot: {"a":1,"b":2,"a":3} ends as a = 3, then b = 2.
    bool key(string_t& key) {
        object_t& object = open_.back().value->template get_ref<object_t&>();
        if constexpr (kOrdered) {
            std::unordered_map<std::string, std::size_t>& index = open_.back().index;
            // A small object is searched as it is; a large one gets an index of its keys.
            constexpr std::size_t kIndexFrom = 16;
            // Runs once per object, when a key arrives and 16 members are already present. From
            // then on the index is not empty, and each new key must be added to it.
            if (index.empty() && object.size() >= kIndexFrom)
                for (std::size_t i = 0; i < object.size(); ++i)
                    index.emplace((object.begin() + static_cast<std::ptrdiff_t>(i))->first, i);
            if (index.empty()) {
                for (auto& member : object) {
                    if (member.first == key) {
                        element_ = &member.second;
                        return true;
                    }
                }
            } else if (auto found = index.find(key); found != index.end()) {
                element_ = &(object.begin() + static_cast<std::ptrdiff_t>(found->second))->second;
                return true;
            }
            // Must come before the append: the key is moved from there, and the current size is
            // the position the new member will take.
            if (!index.empty()) index.emplace(key, object.size());
            object.emplace_back(std::move(key), J());
            // Taken after the append, which may move the members of an ordered object to new
            // storage.
            element_ = &object.back().second;
        } else {
            element_ = &object[std::move(key)];
        }
        return true;
    }

    // The parser calls this for syntax errors and for numbers too large for a double (id 406). A
    // stop by Open does not come through here, so failure_ stays empty then.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& error) {
        failure_ = error.id == 406 ? fmt::format("{} at byte {}", ReasonOf(error), position)
                                   : fmt::format("parse error at byte {}: {}", position, ReasonOf(error));
        return false;
    }

    const std::string& Failure() const { return failure_; }
    bool TooDeep() const { return tooDeep_; }

private:
    // One open object or array. The index stays empty for arrays, unordered objects and small
    // ordered ones.
    struct Level {
        J* value;
        std::unordered_map<std::string, std::size_t> index;
    };

    // Where the next value goes: the root, the end of the open array, or the member whose key came last.
    J* Place(J value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        J& parent = *open_.back().value;
        if (parent.is_array()) {
            array_t& array = parent.template get_ref<array_t&>();
            array.push_back(std::move(value));
            // The address of the stored value, not of the argument, is returned, since Open keeps
            // it as the new level.
            return &array.back();
        }
        *element_ = std::move(value);
        return element_;
    }

    bool Put(J value) {
        Place(std::move(value));
        return true;
    }

    bool Open(typename J::value_t type) {
        // Checked before anything is placed: with a limit of 64, the 65th nested container is
        // refused.
        if (open_.size() >= limit_) {
            tooDeep_ = true;
            return false;
        }
        // Members of a parent stay where they are while a child is open, so the pointer holds.
        J* value = Place(J(type));
        open_.push_back({value, {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    J& root_;
    std::size_t limit_;
    std::vector<Level> open_;
    // Meaningful only between a key and its value. After a child closes it may still point into
    // that child, until the next key sets it.
    J* element_ = nullptr;
    bool tooDeep_ = false;
    std::string failure_;
};

}  // namespace
}  // namespace json_detail

template <typename J>
std::optional<J> Json::ParseText(std::string_view text, std::string& error) {
    J document;
    json_detail::BoundedBuilder<J> builder(document, kMaxDepth);
    bool parsed = false;
    try {
        // By default sax_parse also fails on text left over after the document. A failed parse can
        // leave `document` partly built, so it is returned only on success.
        parsed = J::sax_parse(text.data(), text.data() + text.size(), &builder);
    } catch (const std::exception& failure) {
        // Only running out of memory can get here; the builder and the lexer throw nothing else.
        error = fmt::format("the text could not be read ({})", failure.what());
        return std::nullopt;
    }
    if (parsed) return document;
    // The callbacks that open a container carry no position, so the byte is found by scanning the
    // text again.
    if (builder.TooDeep())
        error = fmt::format("nesting deeper than {} levels at byte {}", kMaxDepth,
                            json_detail::DepthExceededAt(text, kMaxDepth));
    else
        error = builder.Failure().empty() ? std::string("the text could not be read") : builder.Failure();
    return std::nullopt;
}

// The template body is visible only here, so a further document type needs its own instantiation
// beside these two and a matching extern declaration in the header.
template std::optional<nlohmann::json> Json::ParseText(std::string_view, std::string&);
template std::optional<nlohmann::ordered_json> Json::ParseText(std::string_view, std::string&);

// Used by the ReadResource template, which returns nullopt without parsing when this gives no
// text.
std::optional<std::string> Json::LoadResourceText(std::string_view path) {
    return Resources::LoadText(path);
}

}  // namespace eng
