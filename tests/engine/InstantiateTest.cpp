// Copies of objects: what is copied, where references point, when the copy wakes.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Holds a reference into its own subtree and one outside it.
class Holder : public engine::Component {
public:
    engine::Text* inside = nullptr;
    engine::SceneObject* outside = nullptr;
    // Copied by clone() but left out of remapReferences(), so in a copy it keeps pointing at the
    // source's text.
    engine::Text* original = nullptr;
    // What inside pointed at when the component woke.
    engine::Text* insideWhenAwake = nullptr;

    // The pointers are copied as they are and still lead into the source until remapReferences()
    // runs. insideWhenAwake is not copied: it stays null until the copy itself wakes.
    std::unique_ptr<engine::Component> clone() const override {
        auto c = std::make_unique<Holder>();
        c->inside = inside;
        c->outside = outside;
        c->original = original;
        return c;
    }
    // The map gives the copied counterpart for something inside the subtree and returns anything
    // else unchanged, so both pointers can go through it without asking which kind they are.
    void remapReferences(const engine::CloneMap& map) override {
        inside = map.map(inside);
        outside = map.map(outside);
    }

protected:
    // Records the reference at the moment of waking, which shows whether remapping came before it.
    void awake() override { insideWhenAwake = inside; }
};

TEST(Instantiate, CopiesTheSubtreeAndPointsInnerReferencesIntoTheCopy) {
    engine::Engine eng;
    auto* outside = eng.createObject("outside");
    auto* hidden = eng.createObject("templates");
    auto* row = eng.createObject("row", hidden);
    row->size = {300, 80};
    row->localPosition = {5, 6, 0};
    auto* label = eng.createObject("label", row);
    auto* text = label->addComponent<engine::Text>();
    text->text = "x";
    text->minFontSize = 12;
    label->addComponent<engine::Image>()->color = engine::Color{1, 0, 0, 1};
    auto* off = eng.createObject("off", row);
    // A child that is switched off must be copied too, and stay off.
    off->setActive(false);
    auto* holder = row->addComponent<Holder>();
    holder->inside = text;
    holder->outside = outside;
    holder->original = text;
    // Only the parent is switched off. The row's own flag stays on, so the row is inactive here
    // while its copy under an active parent is active at once.
    hidden->setActive(false);

    auto* list = eng.createObject("list");
    engine::SceneObject* copy = engine::instantiate(*row, list);

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "row(Clone)");
    EXPECT_EQ(copy->parent(), list);
    EXPECT_TRUE(copy->activeInHierarchy()) << "the original's own flag is on";
    EXPECT_EQ(copy->size, row->size);
    EXPECT_EQ(copy->localPosition, row->localPosition);
    ASSERT_EQ(copy->childCount(), 2);
    EXPECT_EQ(copy->child(0)->name(), "label");
    EXPECT_FALSE(copy->child(1)->activeSelf());
    auto* copiedText = copy->child(0)->getComponent<engine::Text>();
    ASSERT_NE(copiedText, nullptr);
    EXPECT_EQ(copiedText->text, "x");
    EXPECT_EQ(copiedText->minFontSize, 12);
    EXPECT_EQ(copy->child(0)->getComponent<engine::Image>()->color.g, 0);

    auto* copiedHolder = copy->getComponent<Holder>();
    ASSERT_NE(copiedHolder, nullptr);
    EXPECT_EQ(copiedHolder->inside, copiedText);
    EXPECT_EQ(copiedHolder->outside, outside) << "references outside the copy stay";
    EXPECT_EQ(copiedHolder->insideWhenAwake, copiedText) << "it woke after its references were in place";
    // The copy's name differs by its suffix, so a lookup by the plain name cannot find the copy
    // instead.
    EXPECT_EQ(eng.findObject("row"), row) << "the original is still the one of its name";
}

}  // namespace
