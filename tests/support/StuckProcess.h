#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

// What a child process that stopped answering is doing, for a test's failure message: the
// program it runs (a fork of the test itself has not reached exec yet), its state and where
// in the kernel it waits, and the stack of each of its threads when gdb is installed.
std::string describeStuckProcess(pid_t pid);

}  // namespace testsupport
