#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/platform/HostActivity.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "services/HostPlayerClass.h"

// The one way into the host activity: calls its methods by name with up to
// two text arguments, logs every call and swallows every failure.
class AndroidHelper : public engine::Component {
public:
    // The registered bridge: the live one, one found in the scene, or a new
    // kept object "_AndroidHelper". nullptr only when no engine runs.
    static AndroidHelper* Instance();

    // Calls a host method without result; a missing param0 with param1 given
    // passes a null text first.
    void NativeCall(const std::string& funcName, const engine::HostArg& param0 = std::nullopt,
                    const engine::HostArg& param1 = std::nullopt);
    // Calls a host method with a result; T's default after a failure. Only bool is offered.
    template <class T>
    T NativeReturnCall(const std::string& funcName, const engine::HostArg& param0 = std::nullopt,
                       const engine::HostArg& param1 = std::nullopt) {
        static_assert(std::is_same_v<T, bool>, "host methods return truth values only");
        return NativeReturnCallBool(funcName, param0, param1);
    }

    // Whether the wake-up step found the host activity.
    bool hasActivity() const { return currentActivity != nullptr; }

    std::string typeName() const override { return "AndroidHelper"; }

protected:
    void awake() override;
    void onApplicationQuit() override;
    void onDestroy() override;

private:
    bool NativeReturnCallBool(const std::string& funcName, const engine::HostArg& param0,
                              const engine::HostArg& param1);

    static inline engine::Ref<AndroidHelper> _instance;
    std::unique_ptr<HostPlayerClass> jc;
    engine::HostActivity* currentActivity = nullptr;
};

// Argument list of a host call: none, (param0) or (param0, param1).
engine::HostArgs hostArgumentList(const engine::HostArg& param0, const engine::HostArg& param1);
// The log text of a caught failure: its type, message and where it was caught.
std::string hostStackTrace(const std::exception& e, const std::string& where);
