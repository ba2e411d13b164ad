#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// The account that programs refusing root (the PostgreSQL server) run as while the tests
// run as root: "nobody". Outside root, the tests' own account.
struct Account {
    uid_t uid;
    gid_t gid;
};
Account unprivilegedAccount();

// Runs program with args as account (after dropping root when the tests have it), waits for
// it and returns its exit code (-1 when it did not exit normally); its output goes to log.
int runAs(const Account& account, const std::vector<std::string>& command, const std::string& log);

// Runs body in a child process as account; the child's exit code (body's return value).
int inChildAs(const Account& account, const std::function<int()>& body);

}  // namespace testsupport
