#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Backends.h"
#include "engine/base/Device.h"
#include "engine/base/Random.h"
#include "engine/base/Resources.h"
#include "engine/input/Input.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/BackgroundWork.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "engine/time/SequenceRunner.h"
#include "engine/time/TweenManager.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Overlays.h"

namespace engine {

class AudioOutput;
class AnimationPlayer;

// What an engine is made with.
struct EngineConfig {
    std::uint64_t seed = 1;
    // Folder of the settings store and the game's files; empty = store in memory.
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    HttpConfig http;
    WorkMode work = WorkMode::Worker;
};

// Our small game engine: the loaded scenes and every service their components
// use. One frame (runFrame) runs, in this order:
//   1. input for the frame (held pointer, keys); a press on an overlay goes to
//      the overlay, and while a blocking overlay is shown, or until a press
//      an overlay took is released, the game sees the pointer free
//   2. due fixed steps (0.02 s of game time each)
//   3. start steps of new components; then pointer presses and clicks on
//      objects, so that no press reaches a component before its start step;
//      then per-frame steps
//   4. web requests polled, then background work; timed sequences that are due resume
//   5. due delayed and repeated calls
//   6. tweens, then animation players, then late steps (layouts)
//   7. the immediate-mode interface pass
//   8. drawing (the front end's draw hook)
//   9. sequences waiting for the end of the frame resume
//  10. a requested scene load; destroyed objects are released; frame counter + 1
// Exceptions: one thrown inside a timed sequence ends that sequence alone; it is
// logged as an error ("Timed sequence failed: ...") and the frame goes on. One
// thrown from a component step, a delayed or repeated call, a tween or click
// callback or the draw hook is not caught here: it leaves runFrame with the rest
// of that frame not run, and the front end decides (the headless driver answers
// the command with an error and reads the next one; the desktop game's main
// writes it to standard error and exits with 1; the browser module stops).
class Engine {
public:
    using SceneBuilder = std::function<void(Engine&, Scene&)>;

    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // The engine running now (the one made last and not yet destroyed).
    static Engine* current();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    SequenceRunner& sequences() { return sequences_; }
    TweenManager& tweens() { return tweens_; }
    Input& input() { return input_; }
    Gui& gui() { return gui_; }
    SettingsStore& store() { return *store_; }
    HttpRequests& http() { return *http_; }
    BackgroundWork& work() { return *work_; }
    Random& random() { return random_; }
    Device& device() { return device_; }
    Resources& resources() { return resources_; }
    Backends& backends() { return backends_; }
    // Platform layers drawn above the scene (cover, toasts, advertisements).
    Overlays& overlays() { return overlays_; }
    AudioOutput* audio() const { return audio_; }
    void setAudio(AudioOutput* out) { audio_ = out; }

    // Scenes by build number.
    void registerScene(int index, std::string name, SceneBuilder build);
    // Replaces the loaded scene with scene number index: at the end of the
    // current frame, or at once when no frame is running. Unknown numbers log an error.
    void loadScene(int index);
    Scene* activeScene() { return active_.get(); }
    // The scene of objects kept across scene loads.
    Scene& keptScene() { return *kept_; }
    // Loaded scenes in drawing order: the active scene, then the kept one.
    std::vector<Scene*> loadedScenes();
    // Keeps a root object alive across scene loads.
    void dontDestroyOnLoad(SceneObject* obj);

    // A new object under parent, or a root object of the active scene.
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    // Destroys an object and its subtree at the end of the frame; it is gone
    // for every lookup at once.
    void destroy(SceneObject* obj);
    // Destroys now: disable and destroy steps run before this returns.
    void destroyImmediate(SceneObject* obj);

    // First live component of type T on an active object, in creation order.
    template <class T>
    T* findObjectOfType() const {
        for (Component* c : components_)
            if (c->alive() && c->object().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    // Objects of the loaded scenes with that name (or "/"-path from a scene root), tree order.
    std::vector<SceneObject*> findObjects(std::string_view nameOrPath);
    // The one object of that name or path; nullptr when none.
    SceneObject* findObject(std::string_view nameOrPath);
    // Calls fn for every live object of the loaded scenes in tree order.
    void forEachObject(const std::function<void(SceneObject&)>& fn);

    // Runs one frame of dtNs nanoseconds.
    void runFrame(std::int64_t dtNs);
    // Called in the drawing phase of each frame.
    void setDrawHook(std::function<void()> hook) { drawHook_ = std::move(hook); }
    // A press and release on obj: pending start steps run first (as in a
    // frame), then its pointer-press steps and button clicks.
    void clickObject(SceneObject* obj);
    // Topmost active object that catches the pointer at a canvas point.
    SceneObject* hitTest(Vec2 canvasPoint);
    // True while an active input field has the focus: a front end then sends Space as text,
    // not as the pointer (typing "Ann Lee" must not press what the pointer is over).
    bool typingInField() const;

    // Asks the app to quit with an exit code; the front end ends its loop.
    void quit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }
    // Runs every component's quit step once.
    void runQuitSteps();

    // Internal: called by SceneObject and Component.
    void registerComponent(Component* c);
    void onObjectAttached(SceneObject& obj, Component& c);
    void setObjectActive(SceneObject& obj, bool on);
    void setComponentEnabled(Component& c, bool on);
    bool building() const { return building_ > 0; }
    std::size_t componentCount() const { return components_.size(); }

private:
    void buildScene(int index);
    static std::vector<Ref<SceneObject>> liveChildren(SceneObject& obj);
    void wakeSubtree(SceneObject& obj);
    void disableSubtree(SceneObject& obj);
    void destroySubtree(SceneObject& obj);
    void awakeComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void runStarts();
    void runPass(void (Component::*step)());
    void passPointerToOverlays();
    void dispatchPointer();
    // Typed text, Backspace presses and Return go to the focused input field.
    void editFocusedFields();
    void releaseDestroyed();
    SceneObject* hitTestIn(SceneObject& obj, Vec2 p);

    Clock clock_;
    Scheduler scheduler_;
    SequenceRunner sequences_{clock_};
    TweenManager tweens_;
    Input input_;
    Gui gui_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<HttpRequests> http_;
    std::unique_ptr<BackgroundWork> work_;
    Random random_;
    Device device_;
    Resources resources_;
    Backends backends_;
    Overlays overlays_;
    AudioOutput* audio_ = nullptr;

    std::map<int, std::pair<std::string, SceneBuilder>> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    int pendingScene_ = -1;
    bool inFrame_ = false;
    int building_ = 0;

    std::vector<Component*> components_;  // live components in creation order
    std::vector<AnimationPlayer*> players_;
    std::vector<Component*> late_;  // components with a late step, in creation order
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    bool componentsDirty_ = false;
    std::int64_t fixedAccumulatorNs_ = 0;
    SceneObject* pressedObject_ = nullptr;
    std::weak_ptr<LifeToken> pressedLife_;
    std::function<void()> drawHook_;
    bool quitRequested_ = false;
    bool quitStepsRun_ = false;
    int exitCode_ = 0;
};

}  // namespace engine
