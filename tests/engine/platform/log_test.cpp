/*
 * Checks that LogCapture records lines with their level and unchanged text, including lines logged
 * by another thread.
 */
#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <thread>

namespace eng {
namespace {

TEST(Log, CaptureKeepsChineseTextVerbatimWithLevel) {
    LogCapture capture;
    Log::Error("不存在配置，id 101");
    Log::Debug("debug line");
    ASSERT_TRUE(capture.Contains(LogLevel::Error, "不存在配置，id 101"));
    EXPECT_FALSE(capture.Contains(LogLevel::Warning, "不存在配置"));
    EXPECT_EQ(capture.CountAtLeast(LogLevel::Warning), 1);
    EXPECT_EQ(capture.Records().size(), 2u);
}

TEST(Log, CaptureSeesLinesFromOtherThreads) {
    LogCapture capture;
    std::thread worker([] { Log::Format(LogLevel::Info, "worker {}", 7); });
    // The join makes sure the line has been logged before the capture is searched.
    worker.join();
    EXPECT_TRUE(capture.Contains("worker 7"));
}

}  // namespace
}  // namespace eng
