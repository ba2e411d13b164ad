// The WebAssembly module (make web) plays scripted sessions exactly as the
// desktop build's headless game does: the same bytes on standard output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "browser/NodeRunner.h"
#include "support/FileText.h"
#include "support/TempDir.h"

using testsupport::readFile;
using testsupport::writeFile;
using testbrowser::shellQuoted;

namespace {

// One run of a game binary: its arguments after --headless, and its input.
struct GameRun {
    std::vector<std::string> args;
    std::string input;
};


// Runs the game once; its standard output, with the exit code as a last line.
// env: settings put before the command (NAME='value' ...).
std::string runGame(const std::string& game, const GameRun& run, const std::filesystem::path& work,
                    const std::string& env) {
    std::ofstream(work / "input.txt", std::ios::binary) << run.input;
    // The desktop build runs a leaderboard of its own when no webURL is set, the module does
    // not: both are pointed at a port where nothing listens, so their leaderboards match.
    std::string command = env + " " + shellQuoted(game) + " --headless --set webURL=http://127.0.0.1:9/lb/";
    for (const auto& a : run.args) command += " " + shellQuoted(a);
    command += " < " + shellQuoted((work / "input.txt").string()) + " > " +
               shellQuoted((work / "output.txt").string()) + " 2> " + shellQuoted((work / "errors.txt").string());
    const int status = std::system(command.c_str());
    return readFile(work / "output.txt") + "exit status " + std::to_string(status) + "\n";
}

// Plays the runs in turn on one data folder, with each build in the same place,
// so that paths in log lines match too.
std::string playSession(const std::string& game, const std::vector<GameRun>& runs,
                        const testsupport::TempDir& dir, const std::string& env = "") {
    std::filesystem::remove_all(dir / "data");
    std::string transcript;
    for (const GameRun& run : runs) transcript += runGame(game, run, dir.path(), env);
    return transcript;
}

std::string browserRunner() {
    if (const char* env = std::getenv("TEPORA_WEB_RUNNER"); env && *env) return env;
    return TEPORA_WEB_RUNNER;
}

class WasmModule : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(browserRunner()))
            GTEST_SKIP() << "no WebAssembly build at " << browserRunner() << " (make web builds it)";
        const std::string problem = testbrowser::runnerProblem(browserRunner());
        ASSERT_EQ(problem, "");
    }

    // Expects both builds to write the same bytes for the session.
    void expectSameOutput(const std::vector<GameRun>& runs) {
        testsupport::TempDir dir;
        const std::string native = playSession(TEPORA_BIN_PATH, runs, dir);
        const std::string web = playSession(browserRunner(), runs, dir);
        ASSERT_GT(native.size(), 200u) << native;
        if (native == web) return;
        std::istringstream a(native), b(web);
        std::string lineA, lineB;
        for (int n = 1;; ++n) {
            lineA.clear();
            lineB.clear();
            const bool moreA = static_cast<bool>(std::getline(a, lineA));
            const bool moreB = static_cast<bool>(std::getline(b, lineB));
            if (!moreA && !moreB) break;
            if (lineA != lineB) {
                ADD_FAILURE() << "line " << n << " differs\n native: " << lineA << "\n    web: " << lineB;
                return;
            }
        }
    }
};

std::vector<std::string> args(const std::string& dataDir, std::initializer_list<std::string> more) {
    std::vector<std::string> out{"--data-dir", dataDir, "--offline"};
    out.insert(out.end(), more);
    return out;
}

}  // namespace

TEST_F(WasmModule, AFirstGameWithTutorialPourAndJudgingMatchesTheDesktopBuild) {
    testsupport::TempDir dir;
    const std::string data = (dir / "data").string();
    expectSameOutput({{args(data, {"--seed", "5", "--fps", "100"}),
                       "frames 30\nclick buttonPlay\ntap\ntap\ntap\nstep 1.1\nstate\n"
                       "press\nframes 150\nrelease\nframes 3\npress\nframes 90\nrelease\nstep 1.5\n"
                       "state\ntree\nstore\nstep 2\nstate\nkey Escape\nframes 40\ntree\nquit\n"}});
}

TEST_F(WasmModule, SettingsAndCachedFilesCarryOverToTheNextLaunch) {
    testsupport::TempDir dir;
    const std::string data = (dir / "data").string();
    expectSameOutput(
        {{args(data, {"--seed", "11"}),
          "frames 40\nclick buttonSound\nclick buttonPlay\nstep 0.5\nstore\nquit\n"},
         {args(data, {"--seed", "12"}), "frames 40\nstore\nstate\nclick buttonPlay\nstep 2\nstate\ntree\n"},
         {args(data, {"--seed", "13", "--fps", "30"}), "step 1\nstore\nkey Escape\nframes 5\n"}});
}

TEST_F(WasmModule, BadCommandsAndSwitchesAnswerAlike) {
    testsupport::TempDir dir;
    const std::string data = (dir / "data").string();
    expectSameOutput({{args(data, {"--seed", "2", "--set", "SIM_AD_LOAD_SECONDS=0.25"}),
                       "frames x\nstep 1e\nstep -\nfps 0\nfps 2000\nnonsense\nclick nothing\nkey Tab\n"
                       "input nothing hello\nfps 30\nstep 0.5\noffline\nframes 3\nonline\nframes 3\n"
                       "step 0.25\ntap\nkey Backspace\nstate\nstore\n"}});
}

TEST_F(WasmModule, TheBuiltInPromotionCardIsFittedByItsDrawnSizeAsOnTheDesktop) {
    testsupport::TempDir dir;
    const std::string data = (dir / "data").string();
    // The second launch cannot reach the promotion server and shows the built-in pop-up
    // card, sized by its picture's aspect. The builds fail the request in other words and
    // frames, so only the sizing texts are compared.
    const std::vector<std::string> unreachable{"--data-dir", data,    "--seed",
                                               "7",          "--set", "URL_Prefix=http://127.0.0.1:9/"};
    const std::vector<GameRun> runs{{unreachable, "frames 60\nquit\n"}, {unreachable, "frames 630\nquit\n"}};
    auto sizing = [](const std::string& transcript) {
        std::istringstream in(transcript);
        std::string line, out;
        while (std::getline(in, line))
            if (const auto at = line.find("recalc border"); at != std::string::npos)
                out += line.substr(at, line.find('"', at) - at) + "\n";
        return out;
    };
    const std::string native = sizing(playSession(TEPORA_BIN_PATH, runs, dir));
    EXPECT_EQ(native, "recalc border: 800  640  960\n");
    EXPECT_EQ(sizing(playSession(browserRunner(), runs, dir)), native);
}

TEST_F(WasmModule, AMissingOrBrokenPicturePackIsToldAndTheGameRunsOnWithBlankPictures) {
    testsupport::TempDir dir;
    const std::string pack =
        readFile(TEPORA_WEB_PACK);
    ASSERT_GT(pack.size(), 1000u);
    struct Case {
        const char* what;
        std::string content;  // of assets/tepora.pack; none: no file
        const char* error;
    };
    const Case cases[] = {
        {"no pack", "", "Art: cannot read the picture pack /assets/tepora.pack"},
        {"a cut pack", pack.substr(0, pack.size() / 2),
         "Art: the picture pack /assets/tepora.pack is broken: "},
        {"another file", "<html>not found</html>",
         "Art: the picture pack /assets/tepora.pack is broken: not a picture pack"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto assets = dir / c.what;
        std::filesystem::create_directories(assets);
        if (!c.content.empty()) std::ofstream(assets / "tepora.pack", std::ios::binary) << c.content;
        const std::string data = (dir / "data").string();
        const std::string out =
            playSession(browserRunner(),
                        {{args(data, {"--seed", "3"}), "frames 40\ntree\nclick buttonPlay\nstep 1\nstate\n"}},
                        dir, "TEPORA_WEB_ASSETS=" + shellQuoted(assets.string()));
        EXPECT_NE(out.find(std::string(R"("log":"error","msg":")") + c.error), std::string::npos) << out;
        EXPECT_NE(out.find(R"("sprite":"buttonRound")"), std::string::npos) << "pictures keep their names";
        EXPECT_NE(out.find(R"("levelNo":)"), std::string::npos) << "the game plays on";
        EXPECT_NE(out.find("exit status 0\n"), std::string::npos);
    }
}

TEST_F(WasmModule, ScreenshotsAreTheDesktopBuildsPngsByteForByte) {
    // The home screen with its texts, the tutorial, a pour over the turning backdrop (several
    // frames of it: turned pictures are where the C libraries' sines could tell the builds
    // apart), then the game-over panel of an overfilled glass: every kind of blit the module's
    // vector kernels draw. The module draws its texts in the picture pack's font, the desktop
    // build in the installed one; through the page's own shim the module cannot read the
    // installed font at all. One set of pixels for all.
    testsupport::TempDir dir;
    const std::string data = (dir / "data").string();
    auto take = [&](const std::string& shot) { return "screenshot " + data + "/" + shot + "\n"; };
    std::vector<std::string> shots{"home.png", "tutorial.png"};
    // Every third frame of the pour's first half second, then its 40th frame.
    std::string pour;
    int at = 0;
    for (int frame : {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 40}) {
        shots.push_back("pour" + std::to_string(frame) + ".png");
        pour += "frames " + std::to_string(frame - at) + "\n" + take(shots.back());
        at = frame;
    }
    shots.push_back("over.png");
    const std::vector<GameRun> runs{
        {args(data, {"--seed", "5"}), "frames 90\n" + take(shots[0]) + "click buttonPlay\nframes 30\n" + take(shots[1]) +
                                          "tap\ntap\ntap\nstep 1.1\npress\n" + pour +
                                          "frames 600\nrelease\nframes 90\n" + take(shots.back()) + "quit\n"}};
    std::vector<std::string> native;
    const std::string nativeOut = playSession(TEPORA_BIN_PATH, runs, dir);
    for (const auto& shot : shots) native.push_back(readFile(dir / "data" / shot));
    const std::string webOut = playSession(browserRunner(), runs, dir);
    EXPECT_EQ(webOut, nativeOut);
    for (std::size_t i = 0; i < native.size(); ++i) {
        SCOPED_TRACE(shots[i]);
        ASSERT_GT(native[i].size(), 100'000u) << nativeOut;
        EXPECT_EQ(native[i].substr(1, 3), "PNG");
        EXPECT_TRUE(readFile(dir / "data" / shots[i]) == native[i]) << "the module's PNG differs";
    }
}
