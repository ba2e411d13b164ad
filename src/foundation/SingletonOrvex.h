#pragma once

#include <exception>
#include <string>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "foundation/TypeName.h"

// Base of scene services of which exactly one object per type is wanted
// (`class AdsHelper : public SingletonOrvex<AdsHelper>`). The one object is
// reached through Instance(), which finds it in the loaded scenes or makes a
// temporary one; a second object of the type removes itself when it wakes.
//
// The type's name in log lines and in the temporary object's name is T's bare
// class name, or T::kTypeName when T declares `static constexpr const char* kTypeName`.
//
// A derived class that overrides awake() or onApplicationQuit() must call the
// base version. Main thread only; no lock.
template <class T>
class SingletonOrvex : public engine::Component {
public:
    // The registered object: found in the scene or made on demand; nullptr
    // (with an error line) when even making one failed or no engine runs.
    static T* Instance();

    // T's name as log lines and the temporary object use it.
    static std::string TypeName();

    std::string typeName() const override { return TypeName(); }

protected:
    // The registered object; a weak handle, so a destroyed object reads as none.
    static inline engine::Ref<T> m_Instance;

    // Runs once on the registered object, right after it registers itself.
    virtual void InitOnAwake() {}

    // Wake-up step: a duplicate destroys its whole object at once, otherwise
    // this object registers and runs InitOnAwake. An object that an Instance()
    // read registered before it woke counts as registered and still runs
    // InitOnAwake here, once.
    void awake() override;
    // Quit step: nothing stays registered once the app has begun to quit.
    void onApplicationQuit() override { m_Instance = nullptr; }

private:
    // Makes a root object "Temp Instance of <name>" carrying a new T; nullptr on failure.
    static T* makeTemporary(engine::Engine& eng, const std::string& name);

    bool initDone_ = false;  // InitOnAwake has run on this object
};

template <class T>
std::string SingletonOrvex<T>::TypeName() {
    if constexpr (requires { T::kTypeName; })
        return std::string(T::kTypeName);
    else
        return bareClassName(typeid(T));
}

template <class T>
T* SingletonOrvex<T>::Instance() {
    if (T* live = m_Instance.get()) return live;
    const std::string name = TypeName();
    if (engine::Engine* eng = engine::Engine::current()) {
        m_Instance = eng->findObjectOfType<T>();
        if (!m_Instance) {
            engine::Log::warning("No instance of " + name + ", a temporary one is created.");
            T* made = makeTemporary(*eng, name);
            // Its wake-up step has normally registered it already; a wake-up
            // deferred by a scene being built registers it here instead.
            if (!m_Instance) m_Instance = made;
        }
    }
    if (!m_Instance) engine::Log::error("Problem during the creation of " + name);
    return m_Instance.get();
}

template <class T>
T* SingletonOrvex<T>::makeTemporary(engine::Engine& eng, const std::string& name) {
    engine::SceneObject* obj = nullptr;
    try {
        obj = eng.createObject("Temp Instance of " + name);
        T* made = obj->addComponent<T>();
        return made->alive() ? made : nullptr;
    } catch (const std::exception& e) {
        engine::Log::error("Making the temporary " + name + " failed: " + e.what());
    } catch (...) {
        engine::Log::error("Making the temporary " + name + " failed");
    }
    if (obj) eng.destroyImmediate(obj);
    return nullptr;
}

template <class T>
void SingletonOrvex<T>::awake() {
    engine::Log::info("------single on awake");
    T* self = static_cast<T*>(this);
    T* registered = m_Instance.get();
    if (registered && registered != self) {
        engine().destroyImmediate(&object());
        return;
    }
    m_Instance = self;
    if (initDone_) return;
    initDone_ = true;
    InitOnAwake();
}
