/*
 * Checks the bridge that turns named calls with up to two optional parameters into calls on the
 * simulated host. Calls go through the AndroidHelper singleton, and tests compare its log with the
 * JSON lines that the host recorded. The bridge reads its host handle once, when it wakes, so the
 * services must exist before the first Instance() call. One test breaks that order on purpose.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "services/AndroidHelper.h"
#include "services/ServicesFixture.h"
#include "support/LogCapture.h"

using engine::HostArg;
using engine::LogLevel;
using nlohmann::json;

namespace {

// An absent parameter is std::nullopt. The log shows it as empty text, while the argument list
// either drops it or holds a null.
struct CallCase {
    HostArg param0, param1;
    std::string logLine;
    json args;
};

TEST(AndroidHelperTest, NativeCallLogsTheCallAndPassesTheArgumentList) {
    // Absent parameters at the end are dropped, but an absent first one before "b" becomes null,
    // so that "b" keeps its position. The empty list is written as json::array() because json{}
    // would be null and would not compare equal.
    const std::vector<CallCase> cases{
        {std::nullopt, std::nullopt, "AndroidHelper NativeCall func=showMoreGames param0= param1=", json::array()},
        {"a", std::nullopt, "AndroidHelper NativeCall func=showMoreGames param0=a param1=", json{"a"}},
        {"a", "b", "AndroidHelper NativeCall func=showMoreGames param0=a param1=b", json{"a", "b"}},
        {std::nullopt, "b", "AndroidHelper NativeCall func=showMoreGames param0= param1=b", json{nullptr, "b"}},
    };
    for (const auto& c : cases) {
        testsupport::ServicesWorld world;
        testsupport::LogCapture log;
        AndroidHelper::Instance()->NativeCall("showMoreGames", c.param0, c.param1);
        // Stops here on an empty log, since front() on an empty list is undefined.
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().front().msg, c.logLine);
        ASSERT_EQ(world.hostLines.size(), 1u);
        EXPECT_EQ(world.hostLines[0], (json{{"host", "showMoreGames"}, {"args", c.args}})) << c.logLine;
    }
}

// A call matches only if name, parameters and result all fit. Each of the four calls below misses
// in one of these ways, logs one error and returns normally.
TEST(AndroidHelperTest, MissingMethodsAreLoggedAndSwallowed) {
    testsupport::ServicesWorld world;
    testsupport::LogCapture log;
    AndroidHelper* bridge = AndroidHelper::Instance();

    bridge->NativeCall("noSuchMethod", "x");
    // Right name, wrong form: "showMoreGames" takes no text and has no result.
    bridge->NativeCall("showMoreGames", "x");
    // A return call that finds no method yields false.
    EXPECT_FALSE(bridge->NativeReturnCall<bool>("showMoreGames"));
    EXPECT_FALSE(bridge->NativeReturnCall<bool>("isAppInstalled"));

    EXPECT_EQ(log.count(LogLevel::Error, "HostMethodMissing"), 4);
    EXPECT_EQ(log.count(LogLevel::Error, "at AndroidHelper.NativeCall(noSuchMethod)"), 1);
    // The call is logged even though no matching method is found.
    EXPECT_EQ(log.count(LogLevel::Info, "AndroidHelper NativeReturnCall func=isAppInstalled param0= param1="), 1);
}

TEST(AndroidHelperTest, ReturnCallAnswersFromTheHost) {
    auto configs = testsupport::ServicesWorld::quickConfigs();
    configs.host.installedPackages = {"com.tavrosoft.other"};
    testsupport::ServicesWorld world(configs);
    AndroidHelper* bridge = AndroidHelper::Instance();
    EXPECT_TRUE(bridge->NativeReturnCall<bool>("isAppInstalled", "com.tavrosoft.other"));
    // This false is the host's real answer. A failed call gives the same value, so only the log
    // tells them apart.
    EXPECT_FALSE(bridge->NativeReturnCall<bool>("isAppInstalled", "com.tavrosoft.missing"));
}

// Uses a bare engine instead of ServicesWorld, because that fixture registers the host in its
// constructor.
TEST(AndroidHelperTest, ABridgeWokenBeforeTheHostExistsFailsEveryCall) {
    engine::Engine eng;
    testsupport::LogCapture log;
    AndroidHelper* bridge = AndroidHelper::Instance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_FALSE(bridge->hasActivity());
    EXPECT_EQ(log.count(LogLevel::Error, "currentActivity"), 1);

    // A host registered later is not seen: the handle was read at wake-up.
    std::vector<json> lines;
    // The result is held in a local so that the late services stay alive during the calls below.
    auto backends = headless::makeHeadlessBackends(eng, testsupport::ServicesWorld::quickConfigs(),
                                                   [&](const json& l) { lines.push_back(l); });
    // Drops the error from the wake-up, so the 2 below counts just the two calls.
    log.clear();
    bridge->NativeCall("showMoreGames");
    EXPECT_FALSE(bridge->NativeReturnCall<bool>("isAppInstalled", "x"));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(log.count(LogLevel::Error, "host activity handle is not set"), 2);
}

// The bridge must survive a scene change. Equal pointers show that callers keep a valid handle,
// and the search by name shows that no second object was made.
TEST(AndroidHelperTest, InstanceMakesOneKeptBridge) {
    testsupport::ServicesWorld world;
    world.engine.registerScene(0, "a", [](engine::Engine&, engine::Scene&) {});
    world.engine.registerScene(1, "b", [](engine::Engine&, engine::Scene&) {});
    world.engine.loadScene(0);
    AndroidHelper* first = AndroidHelper::Instance();
    EXPECT_EQ(AndroidHelper::Instance(), first);
    world.engine.loadScene(1);
    world.frames(1);
    EXPECT_EQ(AndroidHelper::Instance(), first);
    EXPECT_EQ(world.engine.findObjects("_AndroidHelper").size(), 1u);
}

}  // namespace

namespace {

TEST(AndroidHelperTest, TheQuitStepRemovesTheBridge) {
    testsupport::ServicesWorld world;
    // Creates the bridge; without it the final check would pass with nothing to remove.
    ASSERT_NE(AndroidHelper::Instance(), nullptr);
    world.engine.runQuitSteps();
    world.frames(1);
    EXPECT_TRUE(world.engine.findObjects("_AndroidHelper").empty());
}

}  // namespace
