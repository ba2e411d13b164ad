#pragma once

namespace testsupport {

// While one lives, a child that this process forks and that allocates or frees memory
// before it execs a program writes "allocation between fork and exec" to its standard
// error and exits at once with kExitCode. Under load, such a child of a test that runs
// threads can instead wait forever for a lock of the sanitizer build's allocator that
// another thread held at the fork; the trap makes that fault show on every run. It needs
// the sanitizer build's allocation hooks: available() is false without them.
class ForkAllocationTrap {
public:
    // The exit code of a child caught allocating.
    static constexpr int kExitCode = 125;

    // True in a build whose allocator can report each allocation (the sanitizer build).
    static bool available();

    // Arms the trap for the children forked from now on.
    ForkAllocationTrap();
    // Disarms it.
    ~ForkAllocationTrap();
    ForkAllocationTrap(const ForkAllocationTrap&) = delete;
    ForkAllocationTrap& operator=(const ForkAllocationTrap&) = delete;
};

}  // namespace testsupport
