// Text cut in UTF-16 units.
#include <gtest/gtest.h>

#include "engine/base/Utf16Units.h"
#include "engine/ui/InputField.h"

namespace {

TEST(Utf16Units, CutsByUnitsWithoutSplittingACharacter) {
    // The field units is the length of the whole text, not of the cut one.
    struct Case {
        std::string text;
        std::size_t max;
        std::string cut;
        std::size_t units;
    };
    const std::string emoji = "\xf0\x9f\x98\x80";  // two units
    // "ab" plus the emoji needs 2 + 2 = 4 units. With a limit of 3 only half the emoji would fit,
    // so it is left out whole and the result is one unit short of the limit.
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
    // Four characters of two bytes each: three remain, which is six bytes.
    field.setText("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");
    EXPECT_EQ(field.text, "\xc3\xa9\xc3\xa9\xc3\xa9") << "the field counts characters, not bytes";
}

}  // namespace
