#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/time/Sequence.h"

namespace engine {

class Clock;
class Component;

// Runs the timed sequences of every component. Sequences die with their owner:
// a sequence whose owner is destroyed is ended without being resumed again.
// An exception escaping a sequence is logged as an error and ends it.
class SequenceRunner {
public:
    explicit SequenceRunner(const Clock& clock) : clock_(clock) {}
    SequenceRunner(const SequenceRunner&) = delete;
    ~SequenceRunner();

    // Takes ownership and runs the first step at once.
    SequenceId start(Component* owner, Sequence seq);
    // Starts a child sequence awaited by a parent; returns its id.
    std::uint64_t startChild(const Component* owner, Sequence::Handle h);
    void stop(SequenceId id);
    void stopAll(const Component* owner);
    // Resumes sequences waiting for time, the next frame, a request or a child.
    void resumeDue();
    // Resumes sequences waiting for the end of the frame.
    void resumeEndOfFrame();
    // Number of live sequences.
    std::size_t size() const { return entries_.size(); }
    bool running(SequenceId id) const;

    const Clock& clock() const { return clock_; }
    // The engine says when a frame runs, so that a wait for the next frame
    // begun between frames resumes in the very next one.
    void setInFrame(bool on) { inFrame_ = on; }
    // Frame number after which a NextFrame wait begun now is due.
    std::int64_t currentFrameMark() const;
    // The owner of the sequence being resumed now (for child starts).
    const Component* currentOwner() const { return currentOwner_; }

private:
    struct Entry {
        std::uint64_t id;
        const Component* owner;
        std::weak_ptr<LifeToken> life;
        Sequence::Handle handle;
        bool done = false;
    };
    std::uint64_t add(const Component* owner, Sequence::Handle h);
    void step(Entry& e);
    bool isDue(const Entry& e) const;
    bool childDone(std::uint64_t id) const;
    void sweep();

    const Clock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    const Component* currentOwner_ = nullptr;
    int depth_ = 0;
    bool inFrame_ = false;
};

}  // namespace engine
