// The window's terminal: warnings and errors by default, every line when asked for, and the
// colour markup of on-screen texts taken out.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <source_location>
#include <string>

#include <unistd.h>

#include "platform/sdl/TerminalLog.h"
#include "support/TempDir.h"

namespace {

// What the sink writes to the real standard error, caught in a file for the length of one call.
std::string terminalText(engine::LogLevel minLevel, engine::LogLevel level, const std::string& msg,
                         const std::source_location* where = nullptr) {
    testsupport::TempDir dir;
    const std::string file = (dir / "stderr.txt").string();
    std::fflush(stderr);
    const int saved = dup(2);
    FILE* f = std::fopen(file.c_str(), "w");
    dup2(fileno(f), 2);
    platform::sdl::terminalSink(minLevel)(level, msg, where);
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(f);
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TerminalLog, ShowsLinesFromItsLevelUpWithoutColourMarkup) {
    using L = engine::LogLevel;
    struct Case {
        L minLevel, level;
        std::string msg, shown;
    };
    const Case cases[] = {
        {L::Warning, L::Info, "first frame presented", ""},
        {L::Warning, L::Warning, "window: the stored window size is damaged", "[warning] window: the stored window size is damaged\n"},
        {L::Warning, L::Error, "Settings store: damaged", "[error] Settings store: damaged\n"},
        {L::Info, L::Info, "first frame presented", "[info] first frame presented\n"},
        {L::Info, L::Info, "UnderFill\n <color=#ff0000ff>HIGH SCORE BROKEN!!</color>", "[info] UnderFill\n HIGH SCORE BROKEN!!\n"},
        // Not markup: a player's name or a broken tag stays as it is.
        {L::Info, L::Info, "name <b> and <color=#zz>x", "[info] name <b> and <color=#zz>x\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(terminalText(c.minLevel, c.level, c.msg), c.shown) << c.msg;
}

TEST(TerminalLog, WarningsAndErrorsEndWithWhereTheyWereWritten) {
    const auto here = std::source_location::current();
    const std::string place = "TerminalLogTest.cpp:" + std::to_string(here.line());
    EXPECT_EQ(terminalText(engine::LogLevel::Warning, engine::LogLevel::Error, "Settings store: damaged", &here),
              "[error] Settings store: damaged (" + place + ")\n");
}

// Log::error and Log::warning hand their caller's place to located sinks only: a plain sink's
// line (the headless driver's JSON lines, the page's console) is the message alone.
TEST(TerminalLog, OnlyLocatedSinksSeeThePlace) {
    std::string plain, placed;
    const int a = engine::Log::addSink([&](engine::LogLevel, std::string_view msg) { plain = msg; });
    const int b = engine::Log::addLocatedSink([&](engine::LogLevel, std::string_view, const std::source_location* w) {
        placed = w ? platform::sdl::sourcePlace(*w) : "none";
    });
    const int line = static_cast<int>(std::source_location::current().line()) + 1;
    engine::Log::warning("window: the stored window size is damaged");
    EXPECT_EQ(plain, "window: the stored window size is damaged");
    EXPECT_EQ(placed, "TerminalLogTest.cpp:" + std::to_string(line));
    engine::Log::info("first frame presented");
    EXPECT_EQ(placed, "none");
    engine::Log::removeSink(a);
    engine::Log::removeSink(b);
}

}  // namespace
