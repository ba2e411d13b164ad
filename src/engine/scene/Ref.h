#pragma once

#include <memory>

namespace engine {

// Shared liveness flag of a scene object or component. The owner expires it
// when it is destroyed, so that every Ref to it reads as empty from then on.
struct LifeToken {};

// A weak handle to a scene object or component: reads as null once the
// target has been destroyed, even before its memory is released.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            ptr_ = target;
            token_ = target->lifeToken();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.get()), token_(other.token()) {}

    // The target, or nullptr when there is none or it has been destroyed.
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    const std::weak_ptr<LifeToken>& token() const { return token_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> token_;
};

}  // namespace engine
