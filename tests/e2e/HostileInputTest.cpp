// Whatever bytes arrive on the driver's input, each line gets one JSON reply and the
// game goes on: no crash, no sanitizer report, no hang (every reply within the
// driver process's time-out).
#include <gtest/gtest.h>

#include <string>

#include "e2e/CommandMutator.h"
#include "e2e/DriverProcess.h"
#include "support/TempDir.h"

namespace e2e {
namespace {

constexpr int kLines = 3000;

// A short printable form of a line for failure messages.
std::string shown(const std::string& line) {
    std::string out;
    for (char c : line.substr(0, 80)) {
        auto b = static_cast<unsigned char>(c);
        out += b >= 0x20 && b < 0x7f ? std::string(1, c) : "\\x" + std::to_string(b);
    }
    return line.size() > 80 ? out + "... (" + std::to_string(line.size()) + " bytes)" : out;
}

TEST(HostileInput, ThousandsOfBrokenLinesEachGetOneJsonReplyAndTheGameGoesOn) {
    testsupport::TempDir dir;
    DriverProcess game(dir / "data", 99);
    ASSERT_EQ(game.send("frames 30")["ok"], true);
    CommandMutator mutator(20261223);
    int accepted = 0;
    for (int i = 0; i < kLines; ++i) {
        const std::string line = mutator.next();
        auto reply = game.send(line);
        ASSERT_TRUE(reply.is_object()) << "line " << i << ": " << shown(line);
        ASSERT_TRUE(reply["ok"].is_boolean()) << reply.dump();
        accepted += reply["ok"] == true;
        if (reply["ok"] == false) {
            EXPECT_TRUE(reply["error"].is_string()) << reply.dump();
        }
    }
    // Enough lines still mean something for the game itself to be driven, not only the parser.
    EXPECT_GT(accepted, kLines / 10);
    RecordProperty("accepted", accepted);
    EXPECT_EQ(game.send("state")["ok"], true);
    EXPECT_EQ(game.send("quit")["ok"], true);
    EXPECT_EQ(game.finish(), 0);
    for (const auto& raw : game.rawLines()) {
        EXPECT_FALSE(nlohmann::json::parse(raw, nullptr, false).is_discarded()) << shown(raw);
    }
    const std::string errors = game.errors();
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
}

}  // namespace
}  // namespace e2e
