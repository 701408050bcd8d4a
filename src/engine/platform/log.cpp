/*
 * Sends a log line to the captures alive at that moment and, if its level is high enough, to the
 * console. One mutex guards the list of captures, the records inside them and the console level,
 * so one thread can write while another reads or clears a capture. A capture joins the list in its
 * constructor and leaves it in its destructor.
 */
#include "engine/platform/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

// The pointers are borrowed, so a capture must take itself out before it dies. Touch the list only
// with LogMutex held.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

LogLevel g_consoleLevel = LogLevel::Info;

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "Debug";
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(LogMutex());
    for (LogCapture* capture : Captures()) capture->Push(level, text);
    if (level >= g_consoleLevel) {
        std::FILE* out = level >= LogLevel::Warning ? stderr : stdout;
        std::string_view name = ToString(level);
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(out, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(text.size()), text.data());
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(LogMutex());
    g_consoleLevel = level;
}

LogLevel Log::ConsoleLevel() {
    std::lock_guard lock(LogMutex());
    return g_consoleLevel;
}

LogCapture::LogCapture() {
    std::lock_guard lock(LogMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(LogMutex());
    auto& captures = Captures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

// Runs inside Write, which already holds LogMutex; locking again here would deadlock, as
// std::mutex is not recursive.
void LogCapture::Push(LogLevel level, std::string_view text) {
    records_.push_back({level, std::string(text)});
}

// Returns a copy, so the caller can walk it while other threads go on logging.
std::vector<LogRecord> LogCapture::Records() const {
    std::lock_guard lock(LogMutex());
    return records_;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(LogMutex());
    return std::any_of(records_.begin(), records_.end(),
                       [&](const LogRecord& r) { return r.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(LogMutex());
    return std::any_of(records_.begin(), records_.end(), [&](const LogRecord& r) {
        return r.level == level && r.text.find(fragment) != std::string::npos;
    });
}

int LogCapture::CountAtLeast(LogLevel level) const {
    std::lock_guard lock(LogMutex());
    return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                          [&](const LogRecord& r) { return r.level >= level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(LogMutex());
    records_.clear();
}

}  // namespace eng
