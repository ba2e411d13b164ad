// The two back keys on every screen of the real game. Escape is the game's back key:
// it leaves a level for the home screen, closes a dialog open over the home screen,
// and quits only from the bare home screen. Backspace only tells the host (and
// edits a focused name field); it never leaves or closes anything.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "e2e/DriverProcess.h"
#include "e2e/Player.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

namespace e2e {
namespace {

// What Escape does on a screen.
enum class OnEscape { Quits, GoesHome, ClosesIt };

// Brings a fresh game on its data folder to a screen.
using Opener = std::function<std::unique_ptr<DriverProcess>(const std::filesystem::path& data)>;

struct Screen {
    const char* name;
    Opener open;
    // An object shown exactly while the screen is up.
    const char* shows;
    OnEscape onEscape;
};

std::unique_ptr<DriverProcess> homeScreen(const std::filesystem::path& data) {
    auto game = std::make_unique<DriverProcess>(data, 5, std::vector<std::string>{"--offline"});
    Player(*game).reachHome();
    return game;
}

// Home, then the given commands.
Opener after(std::vector<std::string> commands) {
    return [commands](const std::filesystem::path& data) {
        auto game = homeScreen(data);
        for (const auto& c : commands) EXPECT_EQ(game->send(c).value("ok", false), true) << c;
        return game;
    };
}

std::unique_ptr<DriverProcess> inALevel(const std::filesystem::path& data) {
    auto game = homeScreen(data);
    Player player(*game);
    player.play(true);
    player.waitForLevel();
    return game;
}

std::unique_ptr<DriverProcess> gameOver(const std::filesystem::path& data) {
    auto game = inALevel(data);
    Player(*game).pour({1, 1});
    game->send("step 0.5");
    return game;
}

// A second launch with no promotion server and no cache shows the built-in promotion card.
std::unique_ptr<DriverProcess> promotion(const std::filesystem::path& data) {
    const std::vector<std::string> args{
        "--set", "URL_Prefix=http://127.0.0.1:" + std::to_string(testsupport::closedLocalPort()) + "/"};
    {
        DriverProcess first(data, 7, args);
        first.send("frames 60");
        EXPECT_EQ(first.finish(), 0);
    }
    auto game = std::make_unique<DriverProcess>(data, 7, args);
    game->send("frames 30");  // the game scene
    for (int i = 0; i < 100 && !game->object(kPromotionPopUp).value("active", false); ++i) game->send("frames 6");
    game->send("step 0.5");  // its opening grow
    return game;
}

const Screen kScreens[] = {
    {"home", homeScreen, "homeMenu", OnEscape::Quits},
    {"level", inALevel, "buttonBack", OnEscape::GoesHome},
    {"game over", gameOver, "gameOverRestart", OnEscape::GoesHome},
    {"help", after({"click buttonHelp", "frames 2"}), "tutorialPanel", OnEscape::ClosesIt},
    {"name panel", after({"click buttonLeaderboard", "frames 2", "input nameInput Zed"}), "firstPanel",
     OnEscape::ClosesIt},
    {"list", after({"click buttonLeaderboard", "frames 2", "click loginButton", "frames 2"}), "leaderPanal",
     OnEscape::ClosesIt},
    {"promotion", promotion, kPromotionPopUp, OnEscape::ClosesIt},
};

bool shown(DriverProcess& game, const std::string& path) { return game.object(path).value("active", false); }

int hostCalls(const DriverProcess& game, const std::string& method) {
    int n = 0;
    for (const auto& l : game.transcript()) n += l.is_object() && l.value("host", "") == method;
    return n;
}

bool quitSeen(const DriverProcess& game) {
    for (const auto& l : game.transcript())
        if (l.is_object() && l.value("event", "") == "quit") return true;
    return false;
}

TEST(BackKeysOnEveryScreen, EscapeLeavesALevelClosesTheDialogOnTopAndQuitsOnlyFromTheBareHomeScreen) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        testsupport::TempDir dir;
        auto game = screen.open(dir.path() / "data");
        ASSERT_TRUE(shown(*game, screen.shows)) << "the screen is up before the key";
        const int told = hostCalls(*game, "backKeyPressed");
        if (screen.onEscape == OnEscape::Quits) {
            game->send("key Escape");
            EXPECT_EQ(game->waitFor("event")["event"], "quit");
            EXPECT_EQ(game->finish(), 0);
            continue;
        }
        game->send("key Escape");
        game->send("step 0.5");  // closing animations
        EXPECT_EQ(hostCalls(*game, "backKeyPressed"), told + 1) << "the host hears every back key";
        EXPECT_FALSE(shown(*game, screen.shows));
        EXPECT_TRUE(shown(*game, "homeMenu"));
        EXPECT_FALSE(shown(*game, "buttonBack"));
        EXPECT_FALSE(game->state()["isRunning"]);
        ASSERT_FALSE(quitSeen(*game)) << "a screen over the home screen does not quit";
        if (std::string(screen.name) == "name panel") {
            EXPECT_FALSE(game->store().contains("PLAYER_NAME")) << "closing stores no name";
            game->send("click buttonLeaderboard");
            game->send("frames 2");
            EXPECT_EQ(game->object("nameInput")["text"], "Zed") << "the typed name comes back";
            game->send("key Escape");
        }
        // Back on the bare home screen, the next Escape quits.
        game->send("key Escape");
        EXPECT_EQ(game->waitFor("event")["event"], "quit");
        EXPECT_EQ(game->finish(), 0);
    }
}

TEST(BackKeysOnEveryScreen, BackspaceOnlyTellsTheHostOnEveryScreen) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        testsupport::TempDir dir;
        auto game = screen.open(dir.path() / "data");
        ASSERT_TRUE(shown(*game, screen.shows));
        const bool running = game->state()["isRunning"];
        const int told = hostCalls(*game, "backKeyPressed");
        game->send("key Backspace");
        game->send("step 0.5");
        EXPECT_EQ(hostCalls(*game, "backKeyPressed"), told + 1);
        EXPECT_TRUE(shown(*game, screen.shows)) << "nothing closes";
        EXPECT_EQ(game->state()["isRunning"], running);
        EXPECT_FALSE(quitSeen(*game));
        // In the focused name field Backspace deletes, as in any text field.
        if (std::string(screen.name) == "name panel") {
            EXPECT_EQ(game->object("nameInput")["text"], "Ze");
        }
        EXPECT_EQ(game->finish(), 0);
    }
}

// The name field as text fields work: the proposed name is selected, so one Backspace
// clears it (and typing would replace it); Return confirms as the OK button does.
TEST(NameField, TheProposalIsSelectedAndReturnConfirms) {
    testsupport::TempDir dir;
    auto game = homeScreen(dir.path() / "data");
    game->send("click buttonLeaderboard");
    game->send("frames 2");
    const std::string proposal = game->object("nameInput")["text"];
    ASSERT_EQ(proposal.rfind("Player", 0), 0u) << proposal;
    game->send("key Backspace");
    EXPECT_EQ(game->object("nameInput")["text"], "") << "one press clears the selected proposal";
    game->send("input nameInput Kim");
    game->send("key Backspace");
    EXPECT_EQ(game->object("nameInput")["text"], "Ki") << "a typed text is not selected";
    game->send("key Return");
    EXPECT_EQ(game->store()["PLAYER_NAME"], "Ki");
    EXPECT_FALSE(shown(*game, "firstPanel"));
    EXPECT_TRUE(shown(*game, "leaderPanal"));
    EXPECT_EQ(game->finish(), 0);
}

}  // namespace
}  // namespace e2e
