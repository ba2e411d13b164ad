// The service over HTTP on a real PostgreSQL server: what clients see while it is away.
#include <gtest/gtest.h>
#include <httplib.h>

#include "scoreserver/ScoreService.h"
#include "support/PostgresServer.h"

namespace scoreserver {
namespace {

const std::string kPublic = "0123456789abcdef01234567";
const std::string kPrivate = "Secret-write_code-0123456789abcdefghijklmnop";

TEST(PostgresService, WhileTheDatabaseIsAwayEveryRequestIs503WithRetryAfterAndNothingIsAcknowledged) {
    testsupport::PostgresServer server;
    ServiceConfig config;
    config.database = server.createDatabase("tepora");
    config.boards = {{kPublic, kPrivate}};
    config.threads = 4;
    std::string error;
    auto service = ScoreService::start(config, error);
    ASSERT_TRUE(service) << error;
    httplib::Client client("127.0.0.1", service->port());
    auto get = [&client](const std::string& path) {
        auto res = client.Get(path.c_str());
        return res ? std::make_pair(res->status, res->get_header_value("Retry-After"))
                   : std::make_pair(-1, "");
    };
    const std::string add = "/lb/" + kPrivate + "/add/";
    const std::string pipe = "/lb/" + kPublic + "/pipe/10";
    EXPECT_EQ(get(add + "Ann/5").first, 200);
    EXPECT_EQ(get("/healthz").first, 200);
    server.kill();
    for (const std::string& path : {add + "Bob/7", pipe, std::string("/healthz")})
        EXPECT_EQ(get(path), std::make_pair(503, std::string("1"))) << path;
    server.start();
    EXPECT_EQ(get("/healthz").first, 200);
    EXPECT_EQ(get(add + "Cid/9").first, 200);
    auto rows = client.Get(pipe.c_str());
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->body, "Cid|9\nAnn|5\n");
}

}  // namespace
}  // namespace scoreserver
