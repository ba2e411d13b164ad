// Editing a focused input field through the engine's input, as the platforms feed it:
// each press of Backspace (held repeats included) deletes a character, a selected
// text goes with the first edit, Return confirms.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/QuickPressLatch.h"
#include "engine/ui/InputField.h"

namespace {

// Every frame gets the same step, so the tests do not depend on the real clock.
constexpr std::int64_t kFrame = 16'666'667;

// The order of the members matters: the latch is built on eng's input and the field on an object
// of eng, so eng has to come first.
struct Field {
    engine::Engine eng;
    engine::QuickPressLatch latch{eng.input()};
    engine::InputField* field = eng.createObject("field")->addComponent<engine::InputField>();
    int confirmed = 0;

    Field() {
        // The callback holds this, so a Field must stay where it was built.
        field->onSubmit = [this] { ++confirmed; };
        frame();
    }
    void frame() {
        eng.runFrame(kFrame);
        // The latch hears of each frame only after it ran: a key pressed and let go before the
        // frame must still count in it.
        latch.afterFrame();
    }
};

TEST(InputField, EachBackspacePressDeletesAndASelectionGoesWithTheFirstEdit) {
    struct Case {
        const char* what;
        const char* text;
        bool focusFirst;  // focus() selects the whole text
        int downs;        // Backspace pressed and let go between two frames
        int repeats;      // the system's repeats of a held Backspace
        const char* typed;
        const char* after;
    };
    // With the text selected, the first press removes all of Player1234 and a second finds nothing
    // left to delete. Characters are counted, not bytes: one press takes all four bytes of the
    // emoji.
    const Case cases[] = {
        {"one press", "Anna", false, 1, 0, "", "Ann"},
        {"two quick presses in one frame", "Anna", false, 2, 0, "", "An"},
        {"held: the repeats delete too", "Anna", false, 0, 2, "", "A"},
        {"a character of two bytes goes whole", "Zo\xc3\xab", false, 1, 0, "", "Zo"},
        {"and one of four bytes", "Hi\xf0\x9f\x98\x80", false, 1, 0, "", "Hi"},
        {"typing replaces the selected text", "Player1234", true, 0, 0, "Kim", "Kim"},
        {"one press clears the selected text", "Player1234", true, 1, 0, "", ""},
        {"then the next press deletes further", "Player1234", true, 2, 0, "", ""},
        {"typing appends without a selection", "Kim", false, 0, 0, "!", "Kim!"},
    };
    for (const Case& c : cases) {
        Field f;
        f.field->setText(c.text);
        if (c.focusFirst) f.field->focus();
        else f.field->focused = true;
        for (int i = 0; i < c.downs; ++i) {
            f.latch.key(engine::Key::Backspace, true);
            f.latch.key(engine::Key::Backspace, false);
        }
        // The held key counts once for its press and once per repeat: three deletions turn Anna
        // into A.
        if (c.repeats > 0) f.latch.key(engine::Key::Backspace, true);
        for (int i = 0; i < c.repeats; ++i) f.latch.repeat(engine::Key::Backspace);
        // Typed text joins the key presses of the same frame; an empty string adds nothing.
        f.eng.input().addTypedText(c.typed);
        f.frame();
        EXPECT_EQ(f.field->text, c.after) << c.what;
    }
}

TEST(InputField, ReturnConfirmsOnlyTheFocusedField) {
    Field f;
    f.field->setText("Kim");
    f.latch.key(engine::Key::Return, true);
    f.latch.key(engine::Key::Return, false);
    f.frame();
    // The press was used up by that frame: the count reaches 1 later, not 2, though the field is
    // focused by then.
    EXPECT_EQ(f.confirmed, 0) << "an unfocused field";
    f.field->focus();
    EXPECT_TRUE(f.field->selected);
    f.latch.key(engine::Key::Return, true);
    f.latch.key(engine::Key::Return, false);
    f.frame();
    EXPECT_EQ(f.confirmed, 1);
    EXPECT_EQ(f.field->text, "Kim") << "Return types nothing";
}

TEST(InputField, AFirstPressFocusesWithTheTextSelectedASecondEndsTheSelection) {
    Field f;
    // Gives the field an area that a pointer at {0, 0} can hit.
    f.field->object().size = {300, 80};
    f.field->setText("Player1234");
    auto press = [&f] {
        f.eng.input().setPointerPosition({0, 0});
        f.latch.pointer(true);
        f.latch.pointer(false);
        f.frame();
        // Press and release were handed over together; the second frame leaves room for the
        // release before the next press begins.
        f.frame();
    };
    press();
    EXPECT_TRUE(f.field->focused);
    EXPECT_TRUE(f.field->selected);
    press();
    EXPECT_TRUE(f.field->focused);
    EXPECT_FALSE(f.field->selected) << "a press in the focused field puts the caret back";
}

}  // namespace
