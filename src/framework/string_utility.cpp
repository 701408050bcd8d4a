/*
 * Joins and formats text in builders borrowed from one shared pool. Concat and Format each take a
 * builder, append to it, copy the text out and hand the builder back, so the space it has grown
 * serves a later call. Replace fills its own output string and leaves the pool alone. The pool has
 * no lock, so callers must not overlap across threads.
 */
#include "framework/string_utility.h"

#include <vector>

#include "engine/platform/log.h"

namespace {

struct BuilderPool {
    std::vector<std::unique_ptr<std::string>> idle;
    // Goes up only when a builder is made, so it covers those on loan as well as the idle ones.
    int countAll = 0;
};

BuilderPool& Pool() {
    static BuilderPool pool;
    return pool;
}

void WarnWhenFull(const BuilderPool& pool) {
    if (pool.countAll >= StringUtility::MaxCount) eng::Log::Warning("Pool count reach to MaxCount.");
}

}  // namespace

std::unique_ptr<std::string> StringUtility::GetStringBuilder() {
    BuilderPool& pool = Pool();
    std::unique_ptr<std::string> builder;
    if (pool.idle.empty()) {
        builder = std::make_unique<std::string>();
        ++pool.countAll;
    } else {
        builder = std::move(pool.idle.back());
        pool.idle.pop_back();
        builder->clear();
    }
    WarnWhenFull(pool);
    return builder;
}

void StringUtility::Release(std::unique_ptr<std::string> builder) {
    if (!builder) return;
    BuilderPool& pool = Pool();
    WarnWhenFull(pool);
    pool.idle.push_back(std::move(builder));
}

std::string StringUtility::Concat(std::span<const FormatArg> values) {
    std::unique_ptr<std::string> builder = GetStringBuilder();
    for (const FormatArg& value : values) *builder += value.ToString();
    // Copied, not moved: moving would take the builder's buffer away and return an empty shell to
    // the pool.
    std::string text = *builder;
    Release(std::move(builder));
    return text;
}

std::string StringUtility::Format(std::string_view format, std::span<const FormatArg> values) {
    std::unique_ptr<std::string> builder = GetStringBuilder();
    AppendCompositeFormat(*builder, format, values);
    std::string text = *builder;
    Release(std::move(builder));
    return text;
}

std::string StringUtility::Replace(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` matches at every position without moving `start` on, so the loop below would
    // not end.
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start));
        out.append(to);
        // The search goes on behind the match in the source, so inserted text is not searched
        // again: "aaa" with "aa" replaced by "b" gives "ba".
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

int StringUtility::CountAll() {
    return Pool().countAll;
}

int StringUtility::CountInactive() {
    return static_cast<int>(Pool().idle.size());
}

void StringUtility::ClearPool() {
    Pool().idle.clear();
    Pool().countAll = 0;
}
