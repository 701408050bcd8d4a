#pragma once
// The engine's log: levelled lines, texts kept verbatim (UTF-8), capturable by tests.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

std::string_view ToString(LogLevel level);

struct LogRecord {
    LogLevel level;
    std::string text;
};

namespace Log {

void Write(LogLevel level, std::string_view text);

inline void Debug(std::string_view text) {
    Write(LogLevel::Debug, text);
}
inline void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
inline void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
inline void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

template <typename... Args>
void Format(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
    Write(level, fmt::format(format, std::forward<Args>(args)...));
}

// Lines below this level are dropped before they reach the console; captures still see everything.
void SetConsoleLevel(LogLevel level);
LogLevel ConsoleLevel();

}  // namespace Log

// Collects every line written while it lives (nested captures each see all lines).
// Thread-safe: the publisher bridge logs from its worker thread.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> Records() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    // Number of lines at or above the level.
    int CountAtLeast(LogLevel level) const;
    void Clear();

private:
    friend void Log::Write(LogLevel, std::string_view);
    void Push(LogLevel level, std::string_view text);

    mutable std::vector<LogRecord> records_;
};

}  // namespace eng
