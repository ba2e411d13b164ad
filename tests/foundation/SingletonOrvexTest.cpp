/*
 * Exercises a scene service base class through small probe components: how an instance is found,
 * made, registered, replaced and given up. Instance() gives the registered object, else one
 * already in the scene, else a temporary one made with a warning. Waking is the other way in: it
 * registers a newcomer or destroys it as a duplicate, and InitOnAwake runs once for the object
 * that stays. The tests read the outcome from the static counter in Probe, the captured log and
 * the objects left in the scene.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "foundation/SingletonOrvex.h"

namespace probes {

// A scene service that counts its InitOnAwake runs.
class Probe : public SingletonOrvex<Probe> {
public:
    // Static, so it outlives each test's engine; the fixture's constructor sets it back to 0.
    static inline int inits = 0;
    // Looks at the registration directly, because calling Instance() would itself find or make an
    // object and so change what is being checked.
    static bool registered() { return m_Instance.get() != nullptr; }

protected:
    void InitOnAwake() override { ++inits; }
};

// A service that names itself.
class NamedProbe : public SingletonOrvex<NamedProbe> {
public:
    static constexpr const char* kTypeName = "SoundBox";
};

// A service that cannot be made.
class BrokenProbe : public SingletonOrvex<BrokenProbe> {
public:
    BrokenProbe() { throw std::runtime_error("no audio device"); }
};

// Reads Probe::Instance() when it wakes.
class EarlyCaller : public engine::Component {
public:
    // Keeps the result of the read after the scene has loaded. It is static, so the test that uses
    // it clears it first.
    static inline Probe* seen = nullptr;

protected:
    void awake() override { seen = Probe::Instance(); }
};

// Records that it woke.
class Marker : public engine::Component {
public:
    bool woke = false;

protected:
    void awake() override { woke = true; }
};

}  // namespace probes

using probes::Probe;
using engine::LogLevel;

class SingletonOrvexTest : public EngineFixture {
protected:
    SingletonOrvexTest() { Probe::inits = 0; }

    // The line is logged by a duplicate too, so this counts wake-ups and not registrations.
    int awakeLines() const { return log.count(LogLevel::Info, "------single on awake"); }

    // The component wakes inside addComponent, so registration is settled on return. If another
    // Probe is already registered, the new one is destroyed by then and the returned pointer must
    // not be used.
    Probe* addProbe(const std::string& objectName) { return eng->createObject(objectName)->addComponent<Probe>(); }
};

TEST_F(SingletonOrvexTest, MissingInstanceMakesOneTemporaryObjectAndWarnsOnce) {
    Probe* first = Probe::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "Temp Instance of Probe");  // bare name, namespace dropped
    EXPECT_EQ(first->object().parent(), &eng->activeScene()->root());
    EXPECT_EQ(Probe::inits, 1) << "InitOnAwake runs before Instance returns";

    EXPECT_EQ(Probe::Instance(), first);
    EXPECT_EQ(Probe::Instance(), first);
    // Three reads give one warning, since the first read registers the temporary object and the
    // later ones just return it.
    EXPECT_EQ(log.count(LogLevel::Warning, "No instance of Probe, a temporary one is created."), 1);
    EXPECT_EQ(eng->findObjects("Temp Instance of Probe").size(), 1u);
    EXPECT_EQ(Probe::inits, 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(SingletonOrvexTest, DeclaredTypeNameNamesTheTemporaryObject) {
    auto* box = probes::NamedProbe::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->object().name(), "Temp Instance of SoundBox");
    EXPECT_EQ(box->typeName(), "SoundBox");
    EXPECT_EQ(log.count(LogLevel::Warning, "No instance of SoundBox, a temporary one is created."), 1);
}

TEST_F(SingletonOrvexTest, ObjectInTheSceneIsFoundWithoutWarning) {
    Probe* placed = addProbe("Sounds");
    EXPECT_EQ(Probe::Instance(), placed);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
    EXPECT_EQ(Probe::inits, 1);
}

TEST_F(SingletonOrvexTest, DuplicateDestroysItsObjectAtOnceAndFirstKeepsServing) {
    Probe* first = addProbe("First");
    engine::SceneObject* dupObject = eng->createObject("Second");
    // The reference is taken before the component is added, because the object is destroyed during
    // addComponent. A Ref tests false once its target is destroyed, which a raw pointer could not
    // show.
    engine::Ref<engine::SceneObject> dupRef(dupObject);
    engine::Ref<Probe> dup(dupObject->addComponent<Probe>());

    EXPECT_FALSE(dupRef) << "destroyed before addComponent returned, not at the end of the frame";
    EXPECT_FALSE(dup);
    EXPECT_EQ(eng->findObject("Second"), nullptr);
    EXPECT_EQ(Probe::Instance(), first);
    EXPECT_EQ(Probe::inits, 1);
    EXPECT_EQ(awakeLines(), 2);
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0) << "silent apart from the awake line";
    eng->runFrame(16'000'000);  // releasing the destroyed object is safe
    EXPECT_EQ(Probe::Instance(), first);
}

TEST_F(SingletonOrvexTest, NewcomerRegistersWhenTheFirstHasBeenDestroyed) {
    Probe* first = addProbe("First");
    // Destruction must be immediate, so that the registration already points at a dead object when
    // the second Probe wakes and is not taken for a duplicate.
    eng->destroyImmediate(&first->object());
    Probe* second = addProbe("Second");
    EXPECT_EQ(Probe::Instance(), second);
    EXPECT_EQ(Probe::inits, 2);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(SingletonOrvexTest, DestroyedRegisteredObjectIsReplacedByATemporaryOne) {
    Probe* first = addProbe("First");
    eng->destroyImmediate(&first->object());
    Probe* again = Probe::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->object().name(), "Temp Instance of Probe");
    EXPECT_EQ(Probe::inits, 2);
}

TEST_F(SingletonOrvexTest, ObjectRegisteredByAnEarlierReadRunsInitOnAwakeOnceWhenItWakes) {
    eng->registerScene(0, "game", [](engine::Engine& e, engine::Scene&) {
        // The caller is created first and so wakes first, when the Probe exists but has not woken.
        // Its read registers that Probe, which must then recognise itself on waking and not remove
        // itself as a duplicate.
        e.createObject("Caller")->addComponent<probes::EarlyCaller>();
        e.createObject("Sounds")->addComponent<Probe>();
    });
    probes::EarlyCaller::seen = nullptr;
    eng->loadScene(0);

    engine::SceneObject* sounds = eng->findObject("Sounds");
    ASSERT_NE(sounds, nullptr) << "the waking object is the registered one, not a duplicate";
    EXPECT_EQ(probes::EarlyCaller::seen, sounds->getComponent<Probe>());
    EXPECT_EQ(Probe::Instance(), probes::EarlyCaller::seen);
    EXPECT_EQ(Probe::inits, 1);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

// A duplicate that removes itself while its scene wakes must not keep the
// objects after it from waking.
TEST_F(SingletonOrvexTest, DuplicateInALoadedSceneLetsTheNextObjectsWake) {
    Probe* kept = addProbe("Kept");
    // Without this the load would destroy the kept Probe with its scene, and the one in the new
    // scene would register instead of being a duplicate.
    eng->dontDestroyOnLoad(&kept->object());
    probes::Marker* after = nullptr;
    // The builder runs inside loadScene, so capturing the local by reference is enough to hand the
    // marker out.
    eng->registerScene(1, "game", [&after](engine::Engine& e, engine::Scene&) {
        e.createObject("Sounds")->addComponent<Probe>();
        after = e.createObject("Board")->addComponent<probes::Marker>();
    });
    eng->loadScene(1);

    EXPECT_EQ(eng->findObject("Sounds"), nullptr);
    EXPECT_EQ(Probe::Instance(), kept);
    EXPECT_EQ(Probe::inits, 1);
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->woke);
}

TEST_F(SingletonOrvexTest, QuitStepClearsTheRegistration) {
    Probe* placed = addProbe("Sounds");
    ASSERT_TRUE(Probe::registered());
    // The quit step drops the registration but leaves the object in the scene, which is why the
    // next read finds it without making a temporary one.
    eng->runQuitSteps();
    EXPECT_FALSE(Probe::registered());
    // A read after that finds the same object again; it does not wake twice.
    EXPECT_EQ(Probe::Instance(), placed);
    EXPECT_EQ(Probe::inits, 1);
}

TEST_F(SingletonOrvexTest, FailedCreationLogsTheErrorAndLeavesNoObject) {
    // The exception from the constructor stays inside Instance(), which reports it as a null
    // result and removes the half-made temporary object.
    EXPECT_EQ(probes::BrokenProbe::Instance(), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error, "Problem during the creation of BrokenProbe"), 1);
    EXPECT_EQ(eng->findObject("Temp Instance of BrokenProbe"), nullptr);
}

// Uses no fixture, since the fixture would supply an engine. With no current engine, Instance()
// ends in the same error line as a failed creation.
TEST(SingletonOrvexNoEngine, InstanceIsNoneWithTheErrorLine) {
    testsupport::LogCapture log;
    ASSERT_EQ(engine::Engine::current(), nullptr);
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error, "Problem during the creation of Probe"), 1);
}
