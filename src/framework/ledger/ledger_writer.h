#pragma once
// The ledger of a run: the figures of FigureBoard as one JSON line per simulated minute, flushed as written,
// so that two seeded runs can be compared line by line. `dairy --headless --ledger FILE` and the end-to-end
// tests write it through this class.
//
//   LedgerWriter ledger;
//   if (!ledger.Open(path)) return 1;
//   ... after every frame: ledger.Tick();

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/ledger/figure_board.h"

class LedgerWriter {
public:
    static constexpr double kIntervalSeconds = 60.0;

    // Creates or empties the file. False (logged) when it cannot be written.
    bool Open(const std::filesystem::path& file);
    bool IsOpen() const { return file_ != nullptr; }

    // Writes the current figures when another whole minute of simulated time ("t") has passed since the
    // last line. False once a write has failed (logged once).
    bool Tick();
    // One line of these figures, now.
    bool Write(const std::vector<Figure>& figures);

    bool failed() const { return failed_; }

    // The line a frame's changes fall in (1 for the first minute): the line written after the frame that
    // reaches a whole minute closes it, so that frame still belongs to it. Figures counted per minute use it
    // whether or not a ledger is written, so the status line and the ledger agree.
    static std::int64_t LineOf(double frameEnd, double frameTime);
    // The line of the current frame.
    static std::int64_t CurrentLine();

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::filesystem::path path_;
    double nextLine_ = kIntervalSeconds;
    bool failed_ = false;
};
