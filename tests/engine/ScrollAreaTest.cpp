// A list in a scroll area: rows stack, the viewport cuts presses, the wheel, a drag and the keys scroll.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/VerticalLayout.h"

namespace {

constexpr std::int64_t kFrame = 16'666'667;

// A 400-high viewport at the origin with a content of rows of 100.
struct List {
    engine::Engine eng;
    engine::SceneObject* viewport = eng.createObject("viewport");
    engine::SceneObject* content = eng.createObject("content", viewport);
    engine::ScrollArea* scroll = nullptr;
    engine::SceneObject* bar = eng.createObject("bar", viewport);

    List() {
        viewport->size = {300, 400};
        viewport->addComponent<engine::RectMask>();
        scroll = viewport->addComponent<engine::ScrollArea>();
        scroll->content = content;
        scroll->scrollbar = bar;
        scroll->keyStep = 100;
        content->pivot = {0.5f, 1};
        content->size = {0, 0};
        content->addComponent<engine::VerticalLayout>();
        frame();
    }
    void rows(int n) {
        for (int i = 0; i < n; ++i) {
            auto* row = eng.createObject("row" + std::to_string(i), content);
            row->size = {280, 100};
            row->addComponent<engine::Button>();
        }
        content->size.y = 100.0f * static_cast<float>(n);
        frame();
    }
    void frame() { eng.runFrame(kFrame); }
    float rowY(int i) const { return content->child(i)->worldPosition().y; }
};

TEST(ScrollArea, RowsStackFromTheTopAndAShortListDoesNotScroll) {
    List l;
    l.rows(3);
    EXPECT_FLOAT_EQ(l.rowY(0), 150);
    EXPECT_FLOAT_EQ(l.rowY(1), 50);
    EXPECT_FLOAT_EQ(l.rowY(2), -50);
    EXPECT_FALSE(l.bar->activeSelf());
    l.eng.input().setKeyDown(engine::Key::Down, true);
    l.frame();
    EXPECT_FLOAT_EQ(l.scroll->offset(), 0);
}

TEST(ScrollArea, WheelDragAndKeysScrollALongListWithinItsEnds) {
    List l;
    l.rows(10);  // 1000 high in a 400 window: 600 to scroll
    EXPECT_TRUE(l.bar->activeSelf());
    EXPECT_FLOAT_EQ(l.scroll->maxOffset(), 600);

    // The wheel turned towards the player over the list scrolls down.
    l.eng.input().setPointerPosition({0, 0});
    l.eng.input().addWheel(-2);
    l.frame();
    EXPECT_FLOAT_EQ(l.scroll->offset(), 2 * l.scroll->wheelStep);
    EXPECT_FLOAT_EQ(l.rowY(0), 150 + 2 * l.scroll->wheelStep);

    // Outside the list the wheel does nothing.
    l.eng.input().setPointerPosition({0, 500});
    l.eng.input().addWheel(-2);
    l.frame();
    EXPECT_FLOAT_EQ(l.scroll->offset(), 2 * l.scroll->wheelStep);

    // A drag upwards carries the list with the pointer.
    l.scroll->scrollTo(0);
    l.eng.input().setPointerPosition({0, -100});
    l.eng.input().setPointerDown(true);
    l.frame();
    l.eng.input().setPointerPosition({0, 50});
    l.frame();
    EXPECT_FLOAT_EQ(l.scroll->offset(), 150);
    l.eng.input().setPointerPosition({0, 5000});
    l.frame();
    EXPECT_FLOAT_EQ(l.scroll->offset(), 600) << "never past the last row";
    l.eng.input().setPointerDown(false);
    l.frame();

    // Up goes one step per press; held, it repeats after a pause.
    l.eng.input().setKeyDown(engine::Key::Up, true);
    l.frame();
    EXPECT_FLOAT_EQ(l.scroll->offset(), 500);
    for (int i = 0; i < 60; ++i) l.frame();
    EXPECT_FLOAT_EQ(l.scroll->offset(), 0) << "repeats until the top";
    l.eng.input().setKeyDown(engine::Key::Up, false);
    l.frame();

    // A shorter list pulls the offset back in range.
    l.scroll->scrollTo(600);
    while (l.content->childCount() > 5) l.eng.destroyImmediate(l.content->child(l.content->childCount() - 1));
    l.content->size.y = 500;
    l.frame();
    EXPECT_FLOAT_EQ(l.scroll->offset(), 100);
}

TEST(ScrollArea, RowsScrolledOutOfTheWindowCatchNoPresses) {
    List l;
    l.rows(10);
    EXPECT_EQ(l.eng.hitTest({0, 150}), l.content->child(0));
    EXPECT_EQ(l.eng.hitTest({0, -250}), nullptr) << "row 4 lies below the window";
    l.scroll->scrollTo(300);
    l.frame();
    EXPECT_EQ(l.eng.hitTest({0, 150}), l.content->child(3));
}

}  // namespace
