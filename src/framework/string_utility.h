#pragma once
// Text joins and composite formats built in pooled builders, so counters and timers that change every frame
// do not make a builder per call.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "framework/composite_format.h"

class StringUtility {
public:
    // Taking or returning a builder once this many exist logs a warning; the pool still works.
    static constexpr int MaxCount = 100;

    // An empty builder from the pool. Hand it back with Release; a builder that is simply dropped is freed.
    static std::unique_ptr<std::string> GetStringBuilder();
    static void Release(std::unique_ptr<std::string> builder);

    template <typename A, typename B>
    static std::string Concat(const A& a, const B& b) {
        const FormatArg values[] = {FormatArg(a), FormatArg(b)};
        return Concat(std::span<const FormatArg>(values));
    }
    template <typename A, typename B, typename C>
    static std::string Concat(const A& a, const B& b, const C& c) {
        const FormatArg values[] = {FormatArg(a), FormatArg(b), FormatArg(c)};
        return Concat(std::span<const FormatArg>(values));
    }
    static std::string Concat(std::span<const FormatArg> values);

    // Composite format ("{0}", "{1:D2}", ...) of one or more values.
    template <typename... Args>
    requires(sizeof...(Args) > 0 &&
             (std::constructible_from<FormatArg, const Args&> && ...)) static std::string
        Format(std::string_view format, const Args&... args) {
        const FormatArg values[] = {FormatArg(args)...};
        return Format(format, std::span<const FormatArg>(values));
    }
    static std::string Format(std::string_view format, std::span<const FormatArg> values);

    // Every occurrence of `from` (not empty) replaced by `to`, left to right.
    static std::string Replace(std::string_view text, std::string_view from, std::string_view to);

    // Builders made so far, and those idle in the pool.
    static int CountAll();
    static int CountInactive();
    // Forgets every builder made so far, so a test starts from an empty pool.
    static void ClearPool();
};
