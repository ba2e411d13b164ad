// How the promotion documents are read: strict about kinds, lenient about unknown keys.
#include <gtest/gtest.h>

#include <string>

#include "promote/PromoteBlock.h"
#include "promote/PromoteHelper.h"
#include "support/LogCapture.h"

namespace {

// Selects the parser, since the two documents have different fields: server_url is a known text in
// the pop-up's and an unknown key, free to hold a number, in the block's.
enum class Doc { PopUp, Block };

struct MappingCase {
    const char* label;
    Doc doc;
    const char* text;
    bool accepted;
};

// A known key must hold its own kind, while an unknown one may hold anything at any depth. Null is
// accepted for a text, a list or a list entry but not for an integer. An integer must be written
// as one and fit 32 bits: -3 passes, 1.0 and 1e2 fail despite their whole values, and 4294967296,
// which is 2 to the power 32, is too large. One wrong value rejects the document with all its good
// entries.
const MappingCase kCases[] = {
    {"empty object", Doc::PopUp, "{}", true},
    {"unknown keys at every level", Doc::PopUp,
     R"({"x":{"deep":[1,{"y":null}]},"app_list":[{"name":"A","zzz":1.5,"status":1,"w":"1"}],"more":true})", true},
    {"keys differing in case are unknown", Doc::PopUp, R"({"App_List":[{"status":"1"}],"Server_Url":1})", true},
    {"null texts", Doc::PopUp, R"({"server_url":null,"app_list":[{"name":null,"package":null}]})", true},
    {"null list", Doc::PopUp, R"({"app_list":null})", true},
    {"null entry", Doc::PopUp, R"({"app_list":[null,{"name":"A"}]})", true},
    {"negative integer", Doc::PopUp, R"({"app_list":[{"type":-3}]})", true},
    {"line breaks between tokens", Doc::PopUp, "{\n\"app_list\" :\r\n [ ]\n}", true},
    {"quoted number in an integer", Doc::PopUp, R"({"app_list":[{"status":"1"}]})", false},
    {"null in an integer", Doc::PopUp, R"({"app_list":[{"type":null}]})", false},
    {"fraction in an integer", Doc::PopUp, R"({"app_list":[{"status":1.5}]})", false},
    {"1.0 is a fraction", Doc::PopUp, R"({"app_list":[{"status":1.0}]})", false},
    {"exponent form", Doc::PopUp, R"({"app_list":[{"status":1e2}]})", false},
    {"truth value in an integer", Doc::PopUp, R"({"app_list":[{"status":true}]})", false},
    {"integer beyond 32 bits", Doc::PopUp, R"({"app_list":[{"type":4294967296}]})", false},
    {"number in a text", Doc::PopUp, R"({"server_url":5})", false},
    {"object in a text", Doc::PopUp, R"({"app_list":[{"package":{}}]})", false},
    {"list of numbers", Doc::PopUp, R"({"app_list":[1]})", false},
    {"list given as an object", Doc::PopUp, R"({"app_list":{}})", false},
    {"wrong kind after good entries", Doc::PopUp, R"({"app_list":[{"name":"A"},{"name":"B","status":"x"}]})", false},
    {"syntax error", Doc::PopUp, R"({"app_list":[)", false},
    {"text after the object", Doc::PopUp, "{} {}", false},
    {"not an object", Doc::PopUp, "[]", false},
    {"null document", Doc::PopUp, "null", false},
    {"empty text", Doc::PopUp, "", false},
    {"numbers past double under unknown keys", Doc::PopUp,
     R"({"x":1e400,"y":[-1E+400,{"z":123456789012345678901234567890123456789012345678901234567890e300}],)"
     R"("app_list":[{"name":"1e400","w":-1e400}]})", true},
    {"number past double in an integer", Doc::PopUp, R"({"app_list":[{"status":1e400}]})", false},
    {"number past double in a text", Doc::PopUp, R"({"server_url":-1e400})", false},
    {"block: entry without andStatus", Doc::Block, R"({"app_list":[{"package":"p"}]})", true},
    {"block: unknown keys", Doc::Block, R"({"app_list":[{"andStatus":1,"extra":[null]}],"server_url":2})", true},
    {"block: quoted andStatus", Doc::Block, R"({"app_list":[{"andStatus":"1"}]})", false},
    {"block: null iosStatus", Doc::Block, R"({"app_list":[{"iosStatus":null}]})", false},
    {"block: fraction andStatus", Doc::Block, R"({"app_list":[{"andStatus":0.5}]})", false},
};

bool accepted(const MappingCase& c) {
    // An empty result is the only sign of rejection, so an accepted document with nothing in it,
    // such as {}, still has a value.
    return c.doc == Doc::PopUp ? PromoteHelper::TryParseConfig(c.text).has_value()
                               : PromoteBlock::TryParseConfig(c.text).has_value();
}

TEST(PromoteDocumentMapping, AcceptsOrRejectsWholeDocumentsByTheKindsOfTheirValues) {
    for (const auto& c : kCases) {
        // A fresh capture for each row keeps one row's error line out of the next row's count.
        testsupport::LogCapture log;
        EXPECT_EQ(accepted(c), c.accepted) << c.label << ": " << c.text;
        // A rejection is one error line carrying the mapper's reason; an accepted document logs no error.
        EXPECT_EQ(log.count(engine::LogLevel::Error, "JsonMapper"), c.accepted ? 0 : 1) << c.label;
    }
}

// A null entry keeps its place in the list, so the entry named A stays at index 1 and code walking
// the list has to test each entry before using it.
TEST(PromoteDocumentMapping, KeepsNullEntriesAndLeavesMissingKeysAtTheirDefaults) {
    auto doc = PromoteHelper::TryParseConfig(
        R"({"server_url":"s","app_list":[null,{"name":"A","type":7,"platform":null,"image_url":"old"}]})");
    // Stops the test here if the document or its list is absent, because the lines below
    // dereference both.
    ASSERT_TRUE(doc && doc->app_list);
    ASSERT_EQ(doc->app_list->size(), 2u);
    EXPECT_FALSE((*doc->app_list)[0]);
    const PromoteSingleConfig& entry = *(*doc->app_list)[1];
    EXPECT_EQ(entry.name, "A");
    EXPECT_EQ(entry.type, 7);
    // A missing integer reads as 0, while a null text and a missing text both read as absent.
    EXPECT_EQ(entry.status, 0);
    EXPECT_FALSE(entry.platform);
    EXPECT_FALSE(entry.package);
    EXPECT_FALSE(doc->package_disable);
    EXPECT_EQ(doc->server_url, "s");

    auto icons = PromoteBlock::TryParseConfig(R"({"app_list":[{"appid":"9","iosStatus":1}]})");
    ASSERT_TRUE(icons && icons->app_list);
    // This 0 is what makes the block skip an entry that never mentions andStatus.
    EXPECT_EQ((*icons->app_list)[0]->andStatus, 0);
    EXPECT_EQ((*icons->app_list)[0]->iosStatus, 1);
}

TEST(PromoteDocumentMapping, RejectionNamesThePlaceAndTheCause) {
    testsupport::LogCapture log;
    EXPECT_FALSE(PromoteHelper::TryParseConfig(R"({"app_list":[{},{"status":"2"}]})"));
    ASSERT_EQ(log.count(engine::LogLevel::Error), 1);
    // Places in the message count from 0, so the second entry is [1]. The path and the reason
    // belong to the same line, since only one error is logged.
    EXPECT_EQ(log.count(engine::LogLevel::Error, "$.app_list[1].status"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "expected an integer"), 1);
}

// A reader that called itself once for each of the 100000 levels could run out of stack. Under an
// unknown key the value is skipped, under server_url it is refused for being an array, and only
// the second case logs an error.
TEST(PromoteDocumentMapping, DeeplyNestedValuesAreSkippedOrRejectedWithoutHarm) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    testsupport::LogCapture log;
    EXPECT_TRUE(PromoteHelper::TryParseConfig(R"({"unknown":)" + deep + "}"));
    EXPECT_FALSE(PromoteHelper::TryParseConfig(R"({"server_url":)" + deep + "}"));
    EXPECT_EQ(log.count(engine::LogLevel::Error, "expected a string or null, found array"), 1);
}

// Init overwrites image_url on each call, whatever the document put there, so the same entry can
// be set up again for another screen size.
TEST(PromoteDocumentMapping, InitTakesTheAddressOfTheScreensOrientation) {
    PromoteSingleConfig entry;
    entry.image_url_l = "land";
    entry.image_url_p = "port";
    entry.image_url = "from the document";
    entry.Init({800, 1280});
    EXPECT_EQ(entry.image_url, "port");
    entry.Init({1280, 800});
    EXPECT_EQ(entry.image_url, "land");
    entry.Init({900, 900});
    EXPECT_EQ(entry.image_url, "port") << "a square screen counts as portrait";
    PromoteSingleIcon icon;
    icon.image_url = "x";
    icon.Init({1280, 800});
    // With neither oriented address set, the earlier "x" is cleared and not kept as a fallback.
    EXPECT_FALSE(icon.image_url) << "an absent address stays absent";
}

}  // namespace
