#include "support/ForkAllocationTrap.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstddef>

// The sanitizer runtime's hook registration; absent (null) in a build without it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*))
    __attribute__((weak));

namespace testsupport {

namespace {

std::atomic<bool> g_armed{false};
// Set only in a forked child, by the fork handler, while the trap is armed.
volatile std::sig_atomic_t g_inForkedChild = 0;

void caught() {
    if (!g_inForkedChild) return;
    constexpr char kMessage[] = "allocation between fork and exec\n";
    (void)!::write(2, kMessage, sizeof kMessage - 1);
    ::_exit(ForkAllocationTrap::kExitCode);
}

void onAllocate(const volatile void*, std::size_t) { caught(); }
void onFree(const volatile void*) { caught(); }
void onForkInChild() { g_inForkedChild = g_armed.load() ? 1 : 0; }

// Hooks cannot be removed again, so they are installed once and only act while armed.
void installOnce() {
    static const bool installed = [] {
        ::pthread_atfork(nullptr, nullptr, onForkInChild);
        return __sanitizer_install_malloc_and_free_hooks(onAllocate, onFree) != 0;
    }();
    (void)installed;
}

}  // namespace

bool ForkAllocationTrap::available() { return __sanitizer_install_malloc_and_free_hooks != nullptr; }

ForkAllocationTrap::ForkAllocationTrap() {
    if (!available()) return;
    installOnce();
    g_armed = true;
}

ForkAllocationTrap::~ForkAllocationTrap() { g_armed = false; }

}  // namespace testsupport
