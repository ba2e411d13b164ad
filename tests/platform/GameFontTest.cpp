/*
 * Checks which font gameFont picks for a set of resources: usable registered bytes win, otherwise
 * the installed font is returned. The choice is told by comparing the addresses of the returned
 * fonts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/FileBytes.h"
#include "engine/base/Resources.h"
#include "platform/common/GameFont.h"

namespace {

using platform::common::gameFont;

TEST(GameFont, TheRegisteredFontDrawsAndTheInstalledOneStandsInWhenThereIsNone) {
    engine::Resources none;
    EXPECT_EQ(&gameFont(none), &gameFont()) << "no registered font: the installed one";

    engine::Resources notAFont;
    notAFont.addData(engine::kTextFontName, std::make_shared<const std::vector<std::uint8_t>>(64, 0x41));
    EXPECT_EQ(&gameFont(notAFont), &gameFont()) << "bytes that are no font: the installed one";

    // The same font file serves as registered data, so glyphs alone could not tell the two apart;
    // the differing address does.
    auto bytes = engine::readFileBytes(render::kGameFontPath);
    ASSERT_TRUE(bytes) << "the installed font";
    engine::Resources registered;
    registered.addData(engine::kTextFontName, std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)));
    const render::Font& font = gameFont(registered);
    EXPECT_NE(&font, &gameFont()) << "the registered bytes are drawn, not the file";
    EXPECT_TRUE(font.valid());
    EXPECT_EQ(&gameFont(registered), &font) << "made once for its bytes";
    // Glyph index 0 is the missing-glyph slot, so a real letter must map above it.
    EXPECT_GT(font.glyphIndex(U'A'), 0);
}

}  // namespace
