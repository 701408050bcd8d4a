#include "framework/ledger/ledger_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/platform/log.h"

namespace {

// Far below a frame: the sum of frame times may fall a hair short of the minute it should reach.
constexpr double kSlack = 1e-6;

}  // namespace

bool LedgerWriter::Open(const std::filesystem::path& file) {
    file_.reset(std::fopen(file.c_str(), "w"));
    path_ = file;
    failed_ = !file_;
    nextLine_ = kIntervalSeconds;
    if (!file_) {
        eng::Log::Format(eng::LogLevel::Error, "ledger: cannot write {} ({})", file.string(),
                         std::strerror(errno));
        return false;
    }
    return true;
}

bool LedgerWriter::Tick() {
    if (failed_ || !file_) return !failed_;
    const double t = eng::Time::realtimeSinceStartupAsDouble() + kSlack;
    if (t < nextLine_) return true;
    // Whole minutes from the start, however long the frame that crossed one.
    nextLine_ = (std::floor(t / kIntervalSeconds) + 1.0) * kIntervalSeconds;
    return Write(FigureBoard::Current().Read());
}

bool LedgerWriter::Write(const std::vector<Figure>& figures) {
    if (failed_ || !file_) return false;
    const std::string line = FigureBoard::JsonLine(figures) + "\n";
    if (std::fwrite(line.data(), 1, line.size(), file_.get()) != line.size() ||
        std::fflush(file_.get()) != 0) {
        eng::Log::Format(eng::LogLevel::Error, "ledger: writing {} failed ({})", path_.string(),
                         std::strerror(errno));
        failed_ = true;
        return false;
    }
    return true;
}

std::int64_t LedgerWriter::LineOf(double frameEnd, double frameTime) {
    // By the frame's start, as Tick sees it: the line is closed after the first frame that reaches its end.
    const double start = frameEnd - frameTime + kSlack;
    if (!(start >= 0.0)) return 1;
    // Far beyond any run: held there rather than wrapped.
    return eng::TruncToInt64(std::min(std::floor(start / kIntervalSeconds), 1e15)) + 1;
}

std::int64_t LedgerWriter::CurrentLine() {
    return LineOf(eng::Time::realtimeSinceStartupAsDouble(), eng::Time::unscaledDeltaTime());
}
