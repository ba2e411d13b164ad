/*
 * Checks the app's constants and identifiers in Var, the AppSettings registry behind them, and the
 * masking of secret values in log lines. A setting gets its default from define(), can be replaced
 * by set(), and returns to the default after clearOverrides(). This state belongs to the whole
 * test program, so the fixture clears the overrides after each test, while defined settings
 * remain; the tests therefore use setting names of their own.
 */
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/AppSettings.h"
#include "foundation/Var.h"
#include "support/LogCapture.h"

namespace {

// The empty text needs its own check, since all_of is true for no characters. The lambda takes
// unsigned char because isdigit is undefined for negative values.
bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// An ad unit in the primary network's form: 11-char prefix, 16-digit publisher, "/", 10-digit unit.
void expectAdUnitForm(const std::string& unit) {
    // 11 + 16 + 1 + 10 = 38. ASSERT leaves the helper on a wrong length, so the fixed positions
    // below are not read from a shorter text.
    ASSERT_EQ(unit.size(), 38u) << unit;
    EXPECT_EQ(unit.substr(0, 11), "ca-app-pub-");
    EXPECT_TRUE(allDigits(unit.substr(11, 16))) << unit;
    EXPECT_EQ(unit[27], '/');
    EXPECT_TRUE(allDigits(unit.substr(28))) << unit;
}

class VarTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends the test early, so an override cannot reach the next test.
    ~VarTest() override { AppSettings::clearOverrides(); }
    testsupport::LogCapture log;
};

}  // namespace

TEST_F(VarTest, ConstantsHaveTheirForms) {
    EXPECT_EQ(Var::APP_NAME, "Tepora");
    EXPECT_EQ(Var::PACKAGE_NAME, "com.tavrosoft.tepora");
    EXPECT_EQ(Var::IPHONE_APP_ID().size(), 10u);
    EXPECT_TRUE(allDigits(Var::IPHONE_APP_ID()));
    EXPECT_EQ(Var::OrvexAdsID().size(), 7u);
    EXPECT_TRUE(allDigits(Var::OrvexAdsID()));
    const auto units = Var::admobAdUnits();
    // The first slot has no unit, so only the other two are checked for the form. The last one is
    // what ADMOB_REWARDED sets, as the next test shows.
    EXPECT_EQ(units[0], "");
    expectAdUnitForm(units[1]);
    expectAdUnitForm(units[2]);
    EXPECT_NE(units[1], units[2]);
}

TEST_F(VarTest, IdentifiersFollowCommandLineOverridesWithoutLoggingThem) {
    const std::string secretUnit = "ca-app-pub-1111222233334444/5555666677";
    ASSERT_TRUE(AppSettings::set("ADMOB_REWARDED", secretUnit));
    ASSERT_TRUE(AppSettings::set("IPHONE_APP_ID", "9999999999"));
    EXPECT_EQ(Var::admobAdUnits()[2], secretUnit);
    EXPECT_EQ(Var::IPHONE_APP_ID(), "9999999999");
    // Covers whatever set() and the getters above logged.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.msg.find(secretUnit), std::string::npos) << line.msg;
        EXPECT_EQ(line.msg.find("9999999999"), std::string::npos) << line.msg;
    }
    AppSettings::clearOverrides();
    EXPECT_NE(Var::IPHONE_APP_ID(), "9999999999");
}

TEST_F(VarTest, SecretSettingsOfAnyLengthAreMaskedInEveryLogLine) {
    // Control characters, so that no other log line of this test program contains them.
    AppSettings::define("TEST_SHORT_SECRET", "", SettingInfo{SettingType::Text, true, {}, "test"});
    // Each occurrence gets its own mask whatever the length of the secret, so two adjacent
    // one-byte secrets become six asterisks. The second case has already made \x02\x03 a secret;
    // masking that first in the last case would leave \x0e\x0f readable.
    const struct {
        std::string secret;
        std::string line;
        std::string shown;
    } cases[] = {
        {"\x01", "code \x01 and \x01\x01", "code *** and ******"},
        {"\x02\x03", "\x02\x03/add", "***/add"},
        {"\x04\x05\x06", "lb/\x04\x05\x06/", "lb/***/"},
        // A longer secret that holds a shorter one is masked whole, not in part.
        {"\x02\x03\x0e\x0f", "[\x02\x03\x0e\x0f]", "[***]"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(AppSettings::set("TEST_SHORT_SECRET", c.secret));
        log.clear();
        engine::Log::info(c.line);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].msg, c.shown);
    }
    engine::Log::addSecret("");  // an empty secret masks nothing (and must not loop)
    log.clear();
    engine::Log::info("plain");
    EXPECT_EQ(log.lines()[0].msg, "plain");
}

TEST_F(VarTest, IsEmptyOnlyForMissingOrEmptyText) {
    // A single space counts as text: nothing is trimmed. The checks use both forms of the
    // argument, pointer and optional.
    const std::string empty, space = " ", word = "x";
    EXPECT_TRUE(Var::IsEmpty(nullptr));
    EXPECT_TRUE(Var::IsEmpty(std::nullopt));
    EXPECT_TRUE(Var::IsEmpty(&empty));
    EXPECT_TRUE(Var::IsEmpty(std::optional<std::string>("")));
    EXPECT_FALSE(Var::IsEmpty(&space));
    EXPECT_FALSE(Var::IsEmpty(std::optional<std::string>(" ")));
    EXPECT_FALSE(Var::IsEmpty(&word));
}

TEST_F(VarTest, SettingsRegistryDefinesOverridesAndRefusesBadNames) {
    AppSettings::define("TEST_HOST", "http://127.0.0.1:1");
    AppSettings::define("TEST_HOST", "http://other");  // the first default stays
    EXPECT_EQ(AppSettings::get("TEST_HOST"), "http://127.0.0.1:1");

    EXPECT_TRUE(AppSettings::set("TEST_HOST", "http://127.0.0.1:2"));
    EXPECT_EQ(AppSettings::get("TEST_HOST"), "http://127.0.0.1:2");

    // An override given before its setting is defined stays in force.
    EXPECT_TRUE(AppSettings::set("TEST_LATE", "late"));
    // An unknown name is accepted with a warning, because its definition may still follow.
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "TEST_LATE"), 1);
    AppSettings::define("TEST_LATE", "default");
    EXPECT_EQ(AppSettings::get("TEST_LATE"), "late");

    // Refused are the empty name and names with an equals sign, a space, a slash or a line break.
    for (const char* bad : {"", "A=B", "a b", "../x", "x\n"}) EXPECT_FALSE(AppSettings::set(bad, "v")) << bad;
    // Asking for an undefined setting does not throw; it gives an empty text and logs an error.
    EXPECT_EQ(AppSettings::get("NEVER_DEFINED"), "");
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Unknown setting NEVER_DEFINED"), 1);

    AppSettings::clearOverrides();
    EXPECT_EQ(AppSettings::get("TEST_HOST"), "http://127.0.0.1:1");
    EXPECT_EQ(AppSettings::get("TEST_LATE"), "default");
}

TEST_F(VarTest, SecretValuesAreMaskedInEveryLogLine) {
    AppSettings::define("TEST_WRITE_CODE", "w-code-default", SettingInfo{SettingType::Text, true, {}, "a test secret"});
    ASSERT_TRUE(AppSettings::set("TEST_WRITE_CODE", "w-code-given"));
    // The line holds both the default and the override. Both must be masked, so overriding a
    // secret does not make its default readable.
    engine::Log::info("GET /add/w-code-given/ann?after=w-code-default w-code-given");
    EXPECT_EQ(log.lines().back().msg, "GET /add/***/ann?after=*** ***");
}
