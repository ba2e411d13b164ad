#pragma once

#include <atomic>
#include <memory>
#include <mutex>

// Lazily made, lock-guarded single instance of a plain (non-scene) class with
// a parameterless constructor: `class Config : public Singleton<Config>`.
// Safe from any thread; at most one T is ever made. The instance lives until
// the program ends.
template <class T>
class Singleton {
public:
    // The one instance, made on the first call. A constructor that throws
    // leaves it unset (a later call tries again) and the exception goes on to the caller.
    static T* getInstance();

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex syslock;
};

template <class T>
T* Singleton<T>::getInstance() {
    if (T* ready = _instance.load(std::memory_order_acquire)) return ready;
    std::lock_guard<std::mutex> guard(syslock);  // released on every way out, throws included
    T* made = _instance.load(std::memory_order_relaxed);
    if (!made) {
        // Owned for the program's lifetime; the function-local holder frees it at exit.
        static std::unique_ptr<T> holder;
        holder.reset(new T());
        made = holder.get();
        _instance.store(made, std::memory_order_release);
    }
    return made;
}
