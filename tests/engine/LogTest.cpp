// Whether a line would reach anyone: the echo at its level, or any sink listening.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

TEST(Log, ALineIsWantedWhenEchoedAtItsLevelOrWhenASinkListens) {
    eng::Log::setEcho(true);
    eng::Log::setEchoLevel(eng::LogLevel::Info);
    EXPECT_FALSE(eng::Log::wanted(eng::LogLevel::Debug));
    EXPECT_TRUE(eng::Log::wanted(eng::LogLevel::Info));
    eng::Log::setEcho(false);
    EXPECT_FALSE(eng::Log::wanted(eng::LogLevel::Error));
    {
        eng::LogCapture log;
        EXPECT_TRUE(eng::Log::wanted(eng::LogLevel::Debug));
        eng::Log::debug("kept");
        EXPECT_TRUE(log.contains("kept"));
    }
    EXPECT_FALSE(eng::Log::wanted(eng::LogLevel::Debug));
}

}  // namespace
