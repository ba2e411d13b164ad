// Every kind of request the game makes, against a server that fails in every way we
// know: each request ends with an error within its time-out, and no frame waits for
// the network meanwhile.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/PromotionBuilder.h"
#include "app/SceneKit.h"
#include "app/SceneLayout.h"
#include "engine/Engine.h"
#include "engine/net/HttpRequest.h"
#include "foundation/AppSettings.h"
#include "promote/PictureCache.h"
#include "promote/PromoteBlock.h"
#include "promote/PromoteHelper.h"
#include "scores/HighScores.h"
#include "support/FaultServer.h"
#include "support/LogCapture.h"
#include "ui/UIController.h"

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::Fault;

constexpr long kConnectTimeoutMs = 1000;
constexpr long kTimeoutMs = 2000;
// Slack for a loaded machine on top of the time-out; a stalled request takes far longer.
constexpr auto kGrace = std::chrono::milliseconds(3000);
// A frame that takes this long is waiting on the network.
constexpr auto kStalledFrame = std::chrono::milliseconds(250);
constexpr std::size_t kMiB = 1024 * 1024;

// The error text once the request has ended ("" when it succeeded), nothing while it runs.
using Outcome = std::function<std::optional<std::string>()>;

// One kind of request the game makes: how to start it at an address on a running engine.
// A new kind of request is one more row in requestKinds().
struct RequestKind {
    const char* name;
    std::size_t sizeCap;  // largest reply the kind accepts
    std::function<Outcome(engine::Engine&, const std::string& url)> start;
};

// A GET through the engine with a reply cap, as the game makes it.
std::function<Outcome(engine::Engine&, const std::string&)> cappedGet(std::size_t cap) {
    return [cap](engine::Engine& eng, const std::string& url) -> Outcome {
        auto request = eng.http().get(url, cap);
        return [request]() -> std::optional<std::string> {
            if (!request->done) return std::nullopt;
            return request->error;
        };
    };
}

// Ended once a log line holding fragment has been written (the line is the error);
// the capture lives as long as the outcome.
Outcome loggedLine(std::shared_ptr<testsupport::LogCapture> log, std::string fragment) {
    return [log, fragment]() -> std::optional<std::string> {
        for (const auto& line : log->lines())
            if (line.msg.find(fragment) != std::string::npos) return line.msg;
        return std::nullopt;
    };
}

constexpr const char* kLeaderboardFailed = "There was an error with the Upload";

// The leaderboard client on a scene object, its service at url; call makes one request.
std::function<Outcome(engine::Engine&, const std::string&)> leaderboard(std::function<void(HighScores&)> call) {
    return [call](engine::Engine& eng, const std::string& url) -> Outcome {
        auto log = std::make_shared<testsupport::LogCapture>();
        AppSettings::set("webURL", url + "/");
        call(*eng.createObject("HighScores")->addComponent<HighScores>());
        return loggedLine(log, kLeaderboardFailed);
    };
}

// The home screen's promotion with its documents under url: the icon block downloads its
// document as it wakes (the pop-up's waits for a later launch). The failed download ends
// with its error in brackets; "error?=[]" is a success.
Outcome promotionDocument(engine::Engine& eng, const std::string& url) {
    auto log = std::make_shared<testsupport::LogCapture>();
    auto ui = std::make_shared<UIController>();
    PromoteHelper::ResetProcessState();
    PromoteBlock::ResetProcessState();
    AppSettings::set("URL_Prefix", url + "/");
    eng.registerScene(0, "home", [ui](engine::Engine& e, engine::Scene&) {
        app::buildPromotion(e, app::makeObject(e, "homePanel", nullptr, {0, 0}, app::layout::kCanvas), *ui);
    });
    eng.loadScene(0);
    Outcome downloaded = loggedLine(log, "download finished error?=[");
    return [ui, downloaded]() -> std::optional<std::string> {
        auto line = downloaded();
        if (line && line->find("error?=[]") != std::string::npos) return std::string();
        return line;
    };
}

// A promoted app's picture, fetched as the pop-up fetches it.
Outcome promotionPicture(engine::Engine& eng, const std::string& url) {
    auto log = std::make_shared<testsupport::LogCapture>();
    eng.sequences().start(nullptr, promote::downloadImage(eng, url + "/app.png", [](engine::PicturePtr) {}));
    return loggedLine(log, "image download failed");
}

const std::vector<RequestKind>& requestKinds() {
    static const std::vector<RequestKind> kinds{
        // Documents and rows, and pictures: the engine's requests as the game makes them,
        // told apart only by their size caps.
        {"document", engine::kDocumentReplyLimit, cappedGet(engine::kDocumentReplyLimit)},
        {"picture", engine::kPictureReplyLimit, cappedGet(engine::kPictureReplyLimit)},
        // The components that make them, ending with their own error lines.
        {"leaderboardUpload", engine::kDocumentReplyLimit,
         leaderboard([](HighScores& s) { s.addNewHighScore("Ann", 42); })},
        {"leaderboardDownload", HighScores::kMaxReplyBytes, leaderboard([](HighScores& s) { s.downloadHighscores(); })},
        {"promotionDocument", engine::kDocumentReplyLimit, promotionDocument},
        {"promotionPicture", engine::kPictureReplyLimit, promotionPicture},
    };
    return kinds;
}

class NetworkFaults : public ::testing::TestWithParam<std::tuple<std::size_t, Fault>> {
protected:
    ~NetworkFaults() override { AppSettings::clearOverrides(); }
};

TEST_P(NetworkFaults, RequestEndsWithAnErrorWithinItsTimeOutAndFramesGoOn) {
    const RequestKind& kind = requestKinds()[std::get<0>(GetParam())];
    const Fault fault = std::get<1>(GetParam());

    testsupport::FaultServer server;
    engine::EngineConfig cfg;
    cfg.http.connectTimeoutMs = kConnectTimeoutMs;
    cfg.http.timeoutMs = kTimeoutMs;
    engine::Engine eng(cfg);

    // Oversized replies go a quarter of a MiB past the cap, so that a cap with some slack still has to act.
    const auto started = Clock::now();
    Outcome outcome = kind.start(eng, server.url(fault, kind.sizeCap + kMiB / 4));
    const auto deadline = started + std::chrono::milliseconds(kTimeoutMs) + kGrace;
    Clock::duration slowestFrame{};
    std::optional<std::string> error;
    while (!(error = outcome()) && Clock::now() < deadline) {
        const auto frameStart = Clock::now();
        eng.runFrame(16'666'667);
        slowestFrame = std::max(slowestFrame, Clock::now() - frameStart);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    ASSERT_TRUE(error.has_value()) << "still running " << kTimeoutMs << " ms and more after it started";
    EXPECT_FALSE(error->empty()) << "the request ended as a success";
    EXPECT_LT(slowestFrame, kStalledFrame)
        << "a frame waited " << std::chrono::duration_cast<std::chrono::milliseconds>(slowestFrame).count()
        << " ms for the network";
}

std::string caseName(const ::testing::TestParamInfo<NetworkFaults::ParamType>& info) {
    return std::string(requestKinds()[std::get<0>(info.param)].name) + "_" +
           testsupport::faultName(std::get<1>(info.param));
}

std::vector<std::size_t> kindIndexes() {
    std::vector<std::size_t> v;
    for (std::size_t i = 0; i < requestKinds().size(); ++i) v.push_back(i);
    return v;
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndFault, NetworkFaults,
                         ::testing::Combine(::testing::ValuesIn(kindIndexes()),
                                            ::testing::ValuesIn(testsupport::allFaults())),
                         caseName);

}  // namespace
