// The order in which the engine calls components, recorded by a probe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

using engine::Engine;
using engine::SceneObject;

// Where the probes write. It is null outside a running test, and rec then drops the call.
std::vector<std::string>* g_calls = nullptr;

// Records its callbacks as tag:event. Updates are only counted, so running frames does not fill
// the list.
class Probe : public engine::Component {
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    std::string tag_;
    int updates = 0;

protected:
    void awake() override { rec("awake"); }
    void onEnable() override { rec("enable"); }
    void start() override { rec("start"); }
    void update() override { ++updates; }
    void onDisable() override { rec("disable"); }
    void onDestroy() override { rec("destroy"); }
    void onApplicationQuit() override { rec("quit"); }
    void onPointerDown() override { rec("press"); }
    bool wantsPointer() const override { return true; }

private:
    void rec(const char* what) {
        if (g_calls) g_calls->push_back(tag_ + ":" + what);
    }
};

constexpr std::int64_t kFrame = 16'666'667;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    // Detaches the probes before the members are destroyed, so nothing the engine calls while it
    // shuts down is recorded.
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    Engine eng;
};

TEST_F(LifecycleTest, SceneWakesParentsFirstAfterItIsBuiltAndStartsOnFirstFrame) {
    eng.registerScene(0, "main", [](Engine& e, engine::Scene&) {
        SceneObject* parent = e.createObject("parent");
        SceneObject* child = e.createObject("child", parent);
        // Adding the child's probe first makes the two orders differ: waking follows the tree from
        // the parent down, starting follows creation.
        child->addComponent<Probe>("child");
        parent->addComponent<Probe>("parent");
        // Nothing wakes while the scene is being built.
        EXPECT_TRUE(g_calls->empty());
    });
    eng.loadScene(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"parent:awake", "parent:enable", "child:awake", "child:enable"}));
    calls.clear();
    eng.runFrame(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"child:start", "parent:start"}));  // creation order
}

TEST_F(LifecycleTest, InputReachesANewSceneOnlyAfterItsStartSteps) {
    eng.registerScene(0, "main", [](Engine& e, engine::Scene&) {
        SceneObject* target = e.createObject("target");
        target->size = {100, 100};
        target->addComponent<Probe>("target");
    });
    // A driver click right after the scene is built.
    eng.loadScene(0);
    // Drops the awake and enable calls made by the load, so start must come first in what follows.
    calls.clear();
    // No frame has run yet, so the click itself has to run the pending start before it delivers
    // the press.
    eng.clickObject(eng.findObject("target"));
    EXPECT_EQ(calls, (std::vector<std::string>{"target:start", "target:press"}));

    // A pointer press in the first frame of a scene.
    eng.loadScene(0);
    // This load also tore down the first target, so its last calls are dropped along with the new
    // one's waking.
    calls.clear();
    eng.input().setPointerPosition({0, 0});
    eng.input().setPointerDown(true);
    eng.runFrame(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"target:start", "target:press"}));
}

TEST_F(LifecycleTest, HidingRunsDisableChildrenFirstAndStopsUpdates) {
    SceneObject* parent = eng.createObject("parent");
    SceneObject* child = eng.createObject("child", parent);
    auto* p = parent->addComponent<Probe>("parent");
    auto* c = child->addComponent<Probe>("child");
    eng.runFrame(kFrame);
    calls.clear();

    parent->setActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"child:disable", "parent:disable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // Hiding the parent leaves the child's own flag alone; only its effective state changes. That
    // is how showing the parent brings the child back.
    EXPECT_TRUE(child->activeSelf());
    int before = c->updates;
    eng.runFrame(kFrame);
    EXPECT_EQ(c->updates, before);

    calls.clear();
    parent->setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"parent:enable", "child:enable"}));  // awake only once
    eng.runFrame(kFrame);
    // One update in the first frame, none while hidden and one after showing again make 2.
    EXPECT_EQ(p->updates, 2);
}

TEST_F(LifecycleTest, ComponentOnHiddenObjectWakesOnFirstShowAndDisabledComponentGetsNoUpdate) {
    SceneObject* obj = eng.createObject("obj");
    obj->setActive(false);
    auto* probe = obj->addComponent<Probe>("p");
    EXPECT_TRUE(calls.empty());
    obj->setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p:awake", "p:enable"}));
    // The component has woken but not started, as no frame has run since the object was shown.
    probe->setEnabled(false);
    eng.runFrame(kFrame);
    EXPECT_EQ(probe->updates, 0);
    EXPECT_EQ(calls.back(), "p:disable");  // no start while disabled
    probe->setEnabled(true);
    eng.runFrame(kFrame);
    // The start that was held back runs in the first frame with the component enabled, and that
    // frame also brings its first update.
    EXPECT_EQ(calls.back(), "p:start");
    EXPECT_EQ(probe->updates, 1);
}

TEST_F(LifecycleTest, DestroyedSubtreeIsGoneForEveryLookupAtOnce) {
    SceneObject* parent = eng.createObject("parent");
    SceneObject* child = eng.createObject("child", parent);
    auto* probe = child->addComponent<Probe>("child");
    engine::Ref<Probe> ref(probe);
    engine::Ref<SceneObject> objRef(parent);
    eng.runFrame(kFrame);
    calls.clear();

    eng.destroy(parent);
    // Only the child carries a probe, so destroying the parent gives just these two calls.
    EXPECT_EQ(calls, (std::vector<std::string>{"child:disable", "child:destroy"}));
    // Both references turn false at once, before the frame that frees the memory. The raw pointers
    // give no such sign and must not be used after that frame.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(eng.findObject("child"), nullptr);
    EXPECT_EQ(eng.findObjectOfType<Probe>(), nullptr);
    eng.runFrame(kFrame);  // memory goes at the end of the frame; nothing is called again
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(LifecycleTest, SceneLoadReplacesTheSceneButKeepsObjectsMarkedToSurvive) {
    eng.registerScene(0, "logo", [](Engine& e, engine::Scene&) {
        e.createObject("logo")->addComponent<Probe>("logo");
        SceneObject* keep = e.createObject("keeper");
        keep->addComponent<Probe>("keeper");
        e.dontDestroyOnLoad(keep);
    });
    eng.registerScene(1, "game", [](Engine& e, engine::Scene&) { e.createObject("game")->addComponent<Probe>("game"); });
    eng.loadScene(0);
    eng.runFrame(kFrame);
    calls.clear();
    eng.loadScene(1);
    // The list also holds the waking calls of the new scene, so single entries are looked up
    // rather than the whole compared.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "logo:destroy"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "keeper:destroy"), calls.end());
    EXPECT_NE(eng.findObject("keeper"), nullptr);
    EXPECT_NE(eng.findObject("game"), nullptr);
    EXPECT_EQ(eng.findObject("logo"), nullptr);
    calls.clear();
    eng.runQuitSteps();
    eng.runQuitSteps();  // once only
    // One quit each from keeper and game. The logo is gone, and the second round adds nothing.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(LifecycleTest, ObjectsAreFoundByNameAndPathAndCornersFollowTheParentChain) {
    SceneObject* panel = eng.createObject("panel");
    panel->localPosition = {100, 50, 0};
    panel->localScale = {2, 2, 1};
    SceneObject* button = eng.createObject("button", panel);
    button->size = {10, 20};
    button->localPosition = {5, 0, 0};
    EXPECT_EQ(eng.findObject("panel/button"), button);
    EXPECT_EQ(button->path(), "panel/button");
    // The button spans 0 to 10 across and -10 to 10 up in the panel's space. The panel doubles
    // that and then moves it, giving 100 to 120 and 30 to 70.
    auto c = button->worldCorners();
    EXPECT_FLOAT_EQ(c[0].x, 100 + 2 * (5 - 5));  // lower left
    EXPECT_FLOAT_EQ(c[0].y, 50 - 20);
    EXPECT_FLOAT_EQ(c[2].x, 100 + 2 * (5 + 5));  // upper right
    EXPECT_FLOAT_EQ(c[2].y, 50 + 20);

    panel->localRotation.z = 90;  // a quarter turn counter-clockwise
    auto r = button->worldCorners();
    // Scaling comes first, then the turn, then the move. The lower left corner (0, -10) doubles to
    // (0, -20), turns to (20, 0) and lands at (120, 50). The tolerance covers the rounding of the
    // sine and cosine.
    EXPECT_NEAR(r[0].x, 100 + 20, 1e-4);
    EXPECT_NEAR(r[0].y, 50 + 0, 1e-4);
}

}  // namespace
