#pragma once

#include <any>
#include <map>
#include <typeindex>

namespace engine {

// The platform backends by interface type (host activity, ad networks, game
// services, screen capture ...). The front end registers what it has; the
// backends are owned by the front end and outlive the engine's frames.
class Backends {
public:
    template <class T>
    void set(T* service) {
        map_[std::type_index(typeid(T))] = service;
    }
    // The registered backend of interface T, nullptr when none.
    template <class T>
    T* get() const {
        auto it = map_.find(std::type_index(typeid(T)));
        return it == map_.end() ? nullptr : std::any_cast<T*>(it->second);
    }

private:
    std::map<std::type_index, std::any> map_;  // each holds a T*
};

}  // namespace engine
