/*
 * Once a frame, copies the raw state set by the platform into the game's view, keeping the
 * previous values so that edges come from comparing the two.
 */
#include "engine/input/Input.h"

#include <iterator>

namespace engine {

namespace {
// parseKey casts the index found here to Key, so the order must match the enum; the assertion
// checks only the count.
constexpr const char* kNames[] = {"Escape", "Backspace", "Space", "Return", "Up", "Down"};
static_assert(std::size(kNames) == static_cast<std::size_t>(Key::Count));
}

bool parseKey(const std::string& name, Key& out) {
    for (int i = 0; i < static_cast<int>(Key::Count); ++i)
        if (name == kNames[i]) {
            out = static_cast<Key>(i);
            return true;
        }
    return false;
}

void Input::beginFrame() {
    wasHeld_ = held_;
    prevKeys_ = keys_;
    keys_ = rawKeys_;
    presses_ = rawPresses_;
    downs_ = rawDowns_;
    rawPresses_ = {};
    rawDowns_ = {};
    // Needs keys_, prevKeys_ and downs_ already updated, as keyDown reads them; a key set without
    // addKeyPress still counts one press.
    for (int i = 0; i < kKeys; ++i)
        if (keyDown(static_cast<Key>(i)) && presses_[static_cast<std::size_t>(i)] == 0) presses_[static_cast<std::size_t>(i)] = 1;
    wasDown_ = down_;
    down_ = rawPointer_ || keys_[static_cast<int>(Key::Space)];
    // Space and the pointer must both be up before a withheld press ends.
    if (!down_) withheld_ = false;
    held_ = down_ && !withheld_;
    pos_ = rawPos_;
    typed_.swap(rawTyped_);
    rawTyped_.clear();
    wheel_ = rawWheel_;
    rawWheel_ = 0;
}

void Input::addKeyPress(Key key, bool repeat) {
    const int i = static_cast<int>(key);
    ++rawPresses_[static_cast<std::size_t>(i)];
    if (!repeat) ++rawDowns_[static_cast<std::size_t>(i)];
}

void Input::withholdPointer() {
    withheld_ = true;
    // No press or release edge either: the game sees the pointer as never touched.
    held_ = false;
    wasHeld_ = false;
}

}  // namespace engine
