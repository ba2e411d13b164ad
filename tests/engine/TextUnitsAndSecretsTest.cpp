// Text cut in UTF-16 units; secrets masked in log lines.
#include <gtest/gtest.h>

#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Secrets.h"
#include "engine/Utf16Units.h"
#include "support/LogCapture.h"

namespace {

// The units column is the length of the whole text, not of the cut. For "ab" plus the emoji it is
// 2 + 2 = 4; a limit of 3 leaves room for half the emoji, so the cut drops it whole and ends after
// "ab".
TEST(Utf16Units, CutsByUnitsWithoutSplittingACharacter) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string cut;
        std::size_t units;
    };
    const std::string emoji = "\xf0\x9f\x98\x80";  // two units
    const Case cases[] = {
        {"", 3, "", 0},
        {"abcdef", 3, "abc", 6},
        {"abc", 3, "abc", 3},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 3, "\xc3\xa9\xc3\xa9\xc3\xa9", 4},
        {"\xe6\x9d\x8e\xe5\xb0\x8f", 1, "\xe6\x9d\x8e", 2},
        {"ab" + emoji, 3, "ab", 4},
        {"ab" + emoji, 4, "ab" + emoji, 4},
        {"a\xffz", 2, "a\xff", 3},    // a stray byte counts as one unit
        {"a\xc3", 5, "a\xc3", 2},     // a cut-off sequence too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::cutToUtf16Units(c.text, c.max), c.cut);
        EXPECT_EQ(engine::utf16Length(c.text), c.units);
    }
    engine::InputField field;
    field.characterLimit = 3;
    field.setText("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");
    EXPECT_EQ(field.text, "\xc3\xa9\xc3\xa9\xc3\xa9") << "the field counts characters, not bytes";
}

TEST(Secrets, RegisteredValuesNeverReachASink) {
    // The registered values are static state shared by the whole process, so the test clears them
    // on entry and on exit; otherwise a leftover value would mask text in another test's log
    // lines.
    engine::Secrets::clear();
    testsupport::LogCapture log;
    engine::Secrets::add("");
    engine::Log::info("plain line");
    engine::Secrets::add("s3cr3t");
    // The first secret is a prefix of this one. The longer value has to be masked as a whole,
    // since replacing the shorter one first would leave "***-longer" in the line.
    engine::Secrets::add("s3cr3t-longer");
    engine::Log::warning("GET http://h/lb/s3cr3t/add/x and s3cr3t-longer, s3cr3ts3cr3t");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].msg, "plain line") << "an empty value masks nothing";
    EXPECT_EQ(log.lines()[1].msg, "GET http://h/lb/***/add/x and ***, ******");
    EXPECT_EQ(engine::Secrets::mask("no secret here"), "no secret here");
    engine::Secrets::clear();
}

}  // namespace
