/*
 * Forwards calls by method name to the host activity. Instance() hands out one registered
 * component, and awake() fills its activity handle through HostPlayerClass. NativeCall and
 * NativeReturnCallBool then take the same path: log the call, build the argument list, check the
 * handle, call the host. A missing handle is thrown as an exception inside the try block, so it
 * ends in the same catch and error line as a failing host call.
 */
#include "services/AndroidHelper.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/base/Log.h"

namespace {

// __cxa_demangle returns a buffer from malloc, so the text is copied into out before the free.
// When demangling fails the raw type name is used instead, and freeing a null pointer does
// nothing.
std::string demangled(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && name) ? name : type.name();
    std::free(name);
    return out;
}

std::string callLine(const char* kind, const std::string& funcName, const engine::HostArg& param0,
                     const engine::HostArg& param1) {
    return std::string("AndroidHelper ") + kind + " func=" + funcName + " param0=" + param0.value_or("") +
           " param1=" + param1.value_or("");
}

}  // namespace

// Position matters to the host method: (none, "x") gives two entries with an empty first one, so
// "x" stays second, while ("a", none) gives the single entry "a".
engine::HostArgs hostArgumentList(const engine::HostArg& param0, const engine::HostArg& param1) {
    if (!param0 && !param1) return {};
    if (param1) return {param0, param1};
    return {param0};
}

std::string hostStackTrace(const std::exception& e, const std::string& where) {
    return demangled(typeid(e)) + ": " + e.what() + "\n  at " + where;
}

AndroidHelper* AndroidHelper::Instance() {
    if (AndroidHelper* live = _instance.get()) return live;
    engine::Engine* eng = engine::Engine::current();
    if (!eng) return nullptr;
    // The scene is searched before anything is created, so a bridge already placed there is
    // registered instead of getting a double.
    _instance = eng->findObjectOfType<AndroidHelper>();
    if (!_instance) {
        engine::SceneObject* obj = eng->createObject("_AndroidHelper");
        _instance = obj->addComponent<AndroidHelper>();
        eng->dontDestroyOnLoad(obj);
    }
    return _instance.get();
}

void AndroidHelper::awake() {
    // Registered before the handle is looked up, so a bridge without an activity stays registered;
    // its calls then end in an error line, and a bool call gives false.
    _instance = this;
    try {
        jc = std::make_unique<HostPlayerClass>(engine::kHostPlayerClass);
        currentActivity = jc->getStaticObject("currentActivity");
    } catch (const std::exception& e) {
        engine::Log::error(hostStackTrace(e, "AndroidHelper.Awake"));
    }
}

void AndroidHelper::onApplicationQuit() {
    if (_instance.get() == this) _instance = nullptr;
    engine().destroy(&object());
}

void AndroidHelper::onDestroy() {
    // Clears the registration only if it points at this object; a second bridge going away must
    // not unregister the current one.
    if (_instance.get() == this) _instance = nullptr;
}

void AndroidHelper::NativeCall(const std::string& funcName, const engine::HostArg& param0,
                               const engine::HostArg& param1) {
    engine::Log::info(callLine("NativeCall", funcName, param0, param1));
    try {
        engine::HostArgs args = hostArgumentList(param0, param1);
        if (!currentActivity) throw std::runtime_error("host activity handle is not set");
        currentActivity->call(funcName, args);
    } catch (const std::exception& e) {
        engine::Log::error(hostStackTrace(e, "AndroidHelper.NativeCall(" + funcName + ")"));
    }
}

bool AndroidHelper::NativeReturnCallBool(const std::string& funcName, const engine::HostArg& param0,
                                         const engine::HostArg& param1) {
    engine::Log::info(callLine("NativeReturnCall", funcName, param0, param1));
    try {
        engine::HostArgs args = hostArgumentList(param0, param1);
        if (!currentActivity) throw std::runtime_error("host activity handle is not set");
        return currentActivity->callBool(funcName, args);
    } catch (const std::exception& e) {
        engine::Log::error(hostStackTrace(e, "AndroidHelper.NativeReturnCall(" + funcName + ")"));
        return false;
    }
}
