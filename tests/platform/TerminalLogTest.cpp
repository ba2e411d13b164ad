// The window's terminal: warnings and errors by default, every line when asked for, and the
// colour markup of on-screen texts taken out.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform/sdl/TerminalLog.h"
#include "support/TempDir.h"

namespace {

// What the sink writes to the real standard error, caught in a file for the length of one call.
std::string terminalText(engine::LogLevel minLevel, engine::LogLevel level, const std::string& msg) {
    testsupport::TempDir dir;
    const std::string file = (dir / "stderr.txt").string();
    std::fflush(stderr);
    const int saved = dup(2);
    FILE* f = std::fopen(file.c_str(), "w");
    dup2(fileno(f), 2);
    platform::sdl::terminalSink(minLevel)(level, msg);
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

}  // namespace
