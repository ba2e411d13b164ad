// The service's web root over real HTTP on 127.0.0.1: the game page's files, and CORS on the leaderboard.
#include <httplib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "scoreserver/ScoreService.h"
#include "support/TempDir.h"

namespace scoreserver {
namespace {

const std::string kPublic = "0123456789abcdef01234567";
const std::string kPrivate = "Secret-write_code-0123456789abcdefghijklmnop";
const std::string kWebPublic = "aaaaaaaaaaaaaaaaaaaaaaaa";
const std::string kWebPrivate = "Browser-write-code-00000000000000000000000";
// Text of the file beside the web root; finding it in a response body means the root leaked.
const std::string kOutside = "outside the web root";

// Creates missing parent folders and replaces an existing file, which the revalidation test relies
// on. The stream closes before the function returns, so a request right after it sees the full
// text.
void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A module-sized file whose bytes differ from place to place, so a misplaced chunk shows.
std::string largeContent() {
    // 5,243,003 bytes: the odd 123 at the end leaves a last chunk that is not full.
    std::string bytes(5 * 1024 * 1024 + 123, '\0');
    // The first term repeats every 256 bytes, and i / 4096 shifts the pattern by one for each
    // 4096-byte block: byte 0 is 0, byte 4096 is 1. Swapping two neighbouring blocks therefore
    // changes the content.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + i / 4096) & 0xFF);
    return bytes;
}

// A service serving a web root that sits next to a file it must never give out.
class WebRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = dir / "web";
        writeFile(root / "index.html", "<!doctype html>page");
        writeFile(root / "sub" / "index.html", "sub page");
        std::filesystem::create_directories(root / "empty");
        for (const auto& name : {"tepora.js", "loader.mjs", "tepora.wasm", "app.webmanifest", "sw.js", "icon.png",
                                 "icon.svg", "style.css", "favicon.ico", "pictures.pack", "notes.txt", "list.json",
                                 "data.bin", "LOUD.PNG", "no-extension"})
            writeFile(root / name, name);
        writeFile(root / "lb" / "x", "a file where the leaderboard is");
        writeFile(dir / "secret.txt", kOutside);
        std::filesystem::create_symlink(dir / "secret.txt", root / "out.txt");
        std::filesystem::create_directory_symlink(dir.path(), root / "outdir");
        std::filesystem::create_symlink(root / "notes.txt", root / "inside.txt");

        ServiceConfig config;
        config.boards = {{kPublic, kPrivate}, {kWebPublic, kWebPrivate, true}};
        config.webRoot = root;
        std::string error;
        service = ScoreService::start(config, error);
        ASSERT_TRUE(service) << error;
        client = std::make_unique<httplib::Client>("127.0.0.1", service->port());
        client->set_url_encode(false);  // targets go out exactly as written here
    }

    httplib::Result get(const std::string& target, const httplib::Headers& headers = {}) {
        return client->Get(target.c_str(), headers);
    }

    // Declared first and so destroyed last: the client and the service are gone before their
    // folder is.
    testsupport::TempDir dir;
    std::filesystem::path root;
    std::unique_ptr<ScoreService> service;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(WebRootTest, ServesEachFileWithItsContentType) {
    struct Case {
        std::string target, body, type;
    };
    // Beyond plain names, the table covers a query after the name, an extension in capitals,
    // doubled slashes and an escaped letter (%74 is "t"). Unknown or absent extensions fall back
    // to application/octet-stream.
    const std::vector<Case> cases = {
        {"/", "<!doctype html>page", "text/html; charset=utf-8"},
        {"/index.html", "<!doctype html>page", "text/html; charset=utf-8"},
        {"/sub/", "sub page", "text/html; charset=utf-8"},
        {"/tepora.js", "tepora.js", "text/javascript; charset=utf-8"},
        {"/loader.mjs", "loader.mjs", "text/javascript; charset=utf-8"},
        {"/tepora.wasm", "tepora.wasm", "application/wasm"},
        {"/app.webmanifest", "app.webmanifest", "application/manifest+json"},
        {"/sw.js?v=2", "sw.js", "text/javascript; charset=utf-8"},
        {"/icon.png", "icon.png", "image/png"},
        {"/LOUD.PNG", "LOUD.PNG", "image/png"},
        {"/icon.svg", "icon.svg", "image/svg+xml"},
        {"/style.css", "style.css", "text/css; charset=utf-8"},
        {"/favicon.ico", "favicon.ico", "image/x-icon"},
        {"/notes.txt", "notes.txt", "text/plain; charset=utf-8"},
        {"/list.json", "list.json", "application/json"},
        {"/pictures.pack", "pictures.pack", "application/octet-stream"},
        {"/data.bin", "data.bin", "application/octet-stream"},
        {"/no-extension", "no-extension", "application/octet-stream"},
        {"/inside.txt", "notes.txt", "text/plain; charset=utf-8"},  // a link that stays inside
        {"//sub//index.html", "sub page", "text/html; charset=utf-8"},
        {"/%74epora.js", "tepora.js", "text/javascript; charset=utf-8"},
    };
    for (const Case& c : cases) {
        auto res = get(c.target);
        ASSERT_TRUE(res) << c.target;
        EXPECT_EQ(res->status, 200) << c.target;
        EXPECT_EQ(res->body, c.body) << c.target;
        EXPECT_EQ(res->get_header_value("Content-Type"), c.type) << c.target;
        // no-cache lets a browser keep the file but makes it ask again before each use, which
        // works together with the ETag test below.
        EXPECT_EQ(res->get_header_value("Cache-Control"), "no-cache") << c.target;
        // Unlike the leaderboard, the page's files carry no header that opens them to other
        // origins.
        EXPECT_FALSE(res->has_header("Access-Control-Allow-Origin")) << c.target;
    }
}

TEST_F(WebRootTest, AFolderWithoutItsSlashIsRedirected) {
    // Both spellings must give the same Location, so the doubled slash may not be copied into it.
    for (const char* target : {"/sub", "//sub"}) {
        auto res = get(target);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 301);
        EXPECT_EQ(res->get_header_value("Location"), "/sub/") << "never //host/, which leaves the site";
    }
}

TEST_F(WebRootTest, NothingOutsideTheRootAndNoListingIsServed) {
    struct Case {
        std::string target;
        int status;
    };
    // A malformed target or one with dot segments gets 400, whether written plainly or escaped. A
    // well-formed one that finds nothing, or leads outside through a link, gets 404. "%252e"
    // decodes once to "%2e", an ordinary name, and "//etc/passwd" is looked up below the root.
    const std::vector<Case> cases = {
        {"/missing.js", 404},
        {"/empty/", 404},               // a folder without index.html: no listing
        {"/empty", 301},
        {"/out.txt", 404},              // a link to a file outside
        {"/outdir/secret.txt", 404},    // a link to a folder outside
        {"/../secret.txt", 400},
        {"/sub/../../secret.txt", 400},
        {"/sub/../index.html", 400},    // even when it would stay inside
        {"/./index.html", 400},
        {"/%2e%2e/secret.txt", 400},
        {"/%2E%2E%2fsecret.txt", 400},
        {"/..%2fsecret.txt", 400},
        {"/%2e%2e%2f%2e%2e%2fsecret.txt", 400},
        {"/index.html%00.png", 400},
        {"/%00", 400},
        {"/%zz", 400},
        {"/index.html%", 400},
        {"/%252e%252e/secret.txt", 404},  // decoded once: a file named "%2e%2e"
        {"//etc/passwd", 404},
    };
    for (const Case& c : cases) {
        auto res = get(c.target);
        ASSERT_TRUE(res) << c.target;
        EXPECT_EQ(res->status, c.status) << c.target;
        // The status alone would not show a leak in the body, so the text of the secret file is
        // searched for as well.
        EXPECT_EQ(res->body.find(kOutside), std::string::npos) << c.target;
        // The start of index.html must not appear either: a wrong target gets no fallback page,
        // and "%00" must not cut the name down to index.html.
        EXPECT_EQ(res->body.find("<!doctype"), std::string::npos) << c.target;
    }
}

TEST_F(WebRootTest, ALargeFileArrivesWholeAndHeadSendsItsHeadersOnly) {
    const std::string bytes = largeContent();
    // Written after the service has started, so the service must also find files that were added
    // later.
    writeFile(root / "big.wasm", bytes);
    auto res = get("/big.wasm");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body.size(), bytes.size());
    // Compares inside EXPECT_TRUE so that a failure does not print five megabytes; the size check
    // above gives the useful number.
    EXPECT_TRUE(res->body == bytes);
    auto head = client->Head("/big.wasm");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    // HEAD must announce the length that GET would send, although no body follows.
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(bytes.size()));
    EXPECT_EQ(head->get_header_value("Content-Type"), "application/wasm");
    EXPECT_TRUE(head->body.empty());
}

TEST_F(WebRootTest, AnUnchangedFileIsRevalidatedWith304) {
    auto first = get("/sw.js");
    ASSERT_TRUE(first);
    // The tag is only passed back and compared, never parsed, so its form may change freely.
    std::string tag = first->get_header_value("ETag");
    ASSERT_FALSE(tag.empty());
    auto again = get("/sw.js", {{"If-None-Match", tag}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_TRUE(again->body.empty());
    // The text grows from 5 to 12 bytes, so the change does not show in the time stamp alone,
    // which may be too coarse for two quick writes.
    writeFile(root / "sw.js", "a new worker");
    // Sends the old tag again: it no longer matches, so the full new file must come with a new
    // tag.
    auto changed = get("/sw.js", {{"If-None-Match", tag}});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->status, 200);
    EXPECT_EQ(changed->body, "a new worker");
    EXPECT_NE(changed->get_header_value("ETag"), tag);
}

TEST_F(WebRootTest, RangesAreIgnoredAndTheWholeFileSent) {
    const std::string bytes = std::string(2134, 'r');
    writeFile(root / "range.js", bytes);
    for (const char* range : {"bytes=5000-", "bytes=0-10", "bytes=-5", "bytes=100-50", "bytes=0-1,5-6", "bytes=x",
                              "items=0-1"}) {
        auto res = get("/range.js", {{"Range", range}});
        ASSERT_TRUE(res) << range;
        EXPECT_EQ(res->status, 200) << range;
        EXPECT_EQ(res->body.size(), bytes.size()) << range;
        EXPECT_FALSE(res->has_header("Content-Range")) << range;
    }
}

// make web writes NAME.br and NAME.gz beside NAME; each client gets the best it accepts.
TEST_F(WebRootTest, APrecompressedFileIsSentToClientsThatAcceptItsCoding) {
    writeFile(root / "app.wasm", "plain module");
    writeFile(root / "app.wasm.br", "brotli bytes");
    writeFile(root / "app.wasm.gz", "gzip bytes");
    writeFile(root / "only-gz.js", "plain script");
    writeFile(root / "only-gz.js.gz", "gzip script");
    struct Case {
        std::string file;
        std::string acceptEncoding;
        std::string body;
        std::string encoding;
    };
    const std::vector<Case> cases = {
        {"/app.wasm", "gzip, deflate, br", "brotli bytes", "br"},
        {"/app.wasm", "gzip", "gzip bytes", "gzip"},
        {"/app.wasm", "br;q=0, gzip;q=0.5", "gzip bytes", "gzip"},
        {"/app.wasm", "*", "brotli bytes", "br"},
        {"/app.wasm", "*, br;q=0", "gzip bytes", "gzip"},
        {"/app.wasm", "gzip;q=0, br;q=0.000", "plain module", ""},
        {"/app.wasm", "identity", "plain module", ""},
        {"/app.wasm", "", "plain module", ""},
        {"/only-gz.js", "br, gzip", "gzip script", "gzip"},
        {"/only-gz.js", "br", "plain script", ""},
    };
    client->set_decompress(false);
    std::set<std::string> tags;
    for (const Case& c : cases) {
        httplib::Headers headers;
        if (!c.acceptEncoding.empty()) headers.emplace("Accept-Encoding", c.acceptEncoding);
        auto res = get(c.file, headers);
        ASSERT_TRUE(res) << c.acceptEncoding;
        EXPECT_EQ(res->body, c.body) << c.file << " " << c.acceptEncoding;
        EXPECT_EQ(res->get_header_value("Content-Encoding"), c.encoding) << c.acceptEncoding;
        EXPECT_EQ(res->get_header_value("Vary"), "Accept-Encoding");
        EXPECT_EQ(res->get_header_value("Content-Type"),
                  c.file.ends_with(".wasm") ? "application/wasm" : "text/javascript; charset=utf-8");
        if (c.file == "/app.wasm") tags.insert(res->get_header_value("ETag"));
        // Revalidating a variant with its own tag gives 304; another variant's tag does not.
        auto again = get(c.file, [&] {
            auto h = headers;
            h.emplace("If-None-Match", res->get_header_value("ETag"));
            return h;
        }());
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 304) << c.acceptEncoding;
    }
    EXPECT_EQ(tags.size(), 3u) << "one ETag per variant";
    auto head = client->Head("/app.wasm", {{"Accept-Encoding", "br"}});
    ASSERT_TRUE(head);
    EXPECT_EQ(head->get_header_value("Content-Length"), "12");
    EXPECT_EQ(head->get_header_value("Content-Encoding"), "br");
}

TEST_F(WebRootTest, LeaderboardRoutesComeFirst) {
    auto shadowed = get("/lb/x");  // a file of the web root under /lb/ is not served
    ASSERT_TRUE(shadowed);
    EXPECT_EQ(shadowed->status, 400);
    EXPECT_EQ(shadowed->body.find("a file where"), std::string::npos);
}

// Only a board made for browsers answers pages of other sites; the others answer only
// their own page (same origin) and programs, so that no page can post to them unseen.
TEST_F(WebRootTest, OnlyBrowserBoardsAnswerOtherOrigins) {
    const std::string self = "http://127.0.0.1:" + std::to_string(service->port());
    struct Case {
        std::string method;
        std::string target;
        httplib::Headers headers;
        int status;
        bool allowsAnyOrigin;
    };
    const httplib::Headers elsewhere = {{"Origin", "https://elsewhere.example"}};
    const std::vector<Case> cases = {
        {"GET", "/lb/" + kWebPrivate + "/add/Ann/42", elsewhere, 200, true},
        {"GET", "/lb/" + kWebPublic + "/pipe/10", elsewhere, 200, true},
        {"GET", "/lb/" + kWebPublic + "/add/Mal/9", elsewhere, 404, true},  // the read code does not write
        {"GET", "/lb/" + kPrivate + "/add/Mal/9", elsewhere, 403, false},
        {"GET", "/lb/" + kPublic + "/pipe/10", elsewhere, 403, false},
        {"GET", "/lb/" + kPrivate + "/add/Mal/9", {{"Sec-Fetch-Site", "cross-site"}}, 403, false},  // an <img>
        {"GET", "/lb/" + kPrivate + "/add/Mal/9", {{"Origin", "null"}}, 403, false},
        {"GET", "/lb/" + kPrivate + "/add/Mal/9", {{"Origin", "http://127.0.0.1:1"}}, 403, false},
        {"GET", "/lb/" + kPrivate + "/add/Bo/7", {{"Origin", self}}, 200, false},  // its own page
        {"GET", "/lb/" + kPrivate + "/add/Cy/8", {{"Sec-Fetch-Site", "same-origin"}}, 200, false},
        {"GET", "/lb/" + kPrivate + "/add/Di/9", {}, 200, false},  // a game
        {"OPTIONS", "/lb/" + kPrivate + "/add/Mal/9", elsewhere, 403, false},
        {"POST", "/lb/" + kWebPrivate + "/add/Mal/9", elsewhere, 405, true},
    };
    for (const Case& c : cases) {
        httplib::Request req;
        req.method = c.method;
        req.path = c.target;
        req.headers = c.headers;
        auto res = client->send(req);
        ASSERT_TRUE(res) << c.method << " " << c.target;
        EXPECT_EQ(res->status, c.status) << c.method << " " << c.target;
        EXPECT_EQ(res->has_header("Access-Control-Allow-Origin"), c.allowsAnyOrigin) << c.method << " " << c.target;
        EXPECT_FALSE(res->has_header("Access-Control-Allow-Private-Network"));
    }
    EXPECT_EQ(get("/lb/" + kWebPublic + "/pipe/10")->body, "Ann|42\n");
    EXPECT_EQ(get("/lb/" + kPublic + "/pipe/10")->body, "Di|9\nCy|8\nBo|7\n") << "refused requests store nothing";
}

TEST_F(WebRootTest, ABrowserBoardAnswersPreflightsAndPrivateNetworkOnlyWhenAllowed) {
    auto preflight = [](httplib::Client& to) {
        httplib::Request req;
        req.method = "OPTIONS";
        req.path = "/lb/" + kWebPrivate + "/add/Ann/1";
        req.headers = {{"Origin", "https://elsewhere.example"},
                       {"Access-Control-Request-Method", "GET"},
                       {"Access-Control-Request-Headers", "x-requested-with, cache-control"},
                       {"Access-Control-Request-Private-Network", "true"}};
        return to.send(req);
    };
    auto res = preflight(*client);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 204);
    EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_NE(res->get_header_value("Access-Control-Allow-Methods").find("GET"), std::string::npos);
    EXPECT_EQ(res->get_header_value("Access-Control-Allow-Headers"), "x-requested-with, cache-control");
    EXPECT_FALSE(res->has_header("Access-Control-Allow-Private-Network")) << "not asked for by the config";
    EXPECT_EQ(get("/lb/" + kWebPublic + "/pipe/10")->body, "") << "a preflight stores nothing";

    ServiceConfig config;
    config.boards = {{kWebPublic, kWebPrivate, true}};
    config.allowPrivateNetwork = true;
    std::string error;
    auto allowing = ScoreService::start(config, error);
    ASSERT_TRUE(allowing) << error;
    httplib::Client other("127.0.0.1", allowing->port());
    auto allowed = preflight(other);
    ASSERT_TRUE(allowed);
    EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Private-Network"), "true");
}

// A plain TEST, because the fixture would start a working service first.
TEST(WebRootStart, RefusesAWebRootThatIsNotAFolder) {
    testsupport::TempDir dir;
    writeFile(dir / "file", "x");
    // A path that does not exist and a path that is a regular file must fail with the same
    // message.
    for (const auto& webRoot : {dir / "missing", dir / "file"}) {
        ServiceConfig config;
        config.boards = {{kPublic, kPrivate}};
        config.webRoot = webRoot;
        std::string error;
        EXPECT_FALSE(ScoreService::start(config, error));
        EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace scoreserver
