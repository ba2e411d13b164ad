/*
 * Runs a program or a function in a forked child that first gives up root. runAs() replaces the
 * child with the program, while inChildAs() calls the function inside the copy of the test
 * process. Both wait for the child and return its exit code.
 */
#include "support/Unprivileged.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "support/ExecArgs.h"

namespace testsupport {

namespace {

// In a freshly forked child: becomes account; false when that failed.
bool become(const Account& account) {
    if (::geteuid() != 0) return true;
    // The user changes last: once setuid() has dropped root, the groups can no longer be set.
    return ::setgroups(0, nullptr) == 0 && ::setgid(account.gid) == 0 && ::setuid(account.uid) == 0;
}

int waitFor(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

Account unprivilegedAccount() {
    if (::geteuid() != 0) return {::getuid(), ::getgid()};
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) throw std::runtime_error("no account \"nobody\" to run the database server as");
    return {nobody->pw_uid, nobody->pw_gid};
}

int runAs(const Account& account, const std::vector<std::string>& command, const std::string& log) {
    // Built before the fork, since the child of a threaded process must not allocate: another
    // thread may have held the allocator's lock.
    const ExecArgs argv(command);
    pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // Opened before become(), as the account may have no right to write there.
        int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) ::dup2(devNull, 0);
        // The clone may sit under a folder that the account cannot enter (root's home).
        if (!become(account) || ::chdir("/") != 0) ::_exit(126);
        ::execv(argv.get()[0], argv.get());
        ::_exit(127);
    }
    return waitFor(pid);
}

int inChildAs(const Account& account, const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid < 0) return -1;
    // _exit() skips the exit handlers and output buffers copied from the parent. Just the low 8
    // bits arrive, so a body returning -1 is seen as 255.
    if (pid == 0) ::_exit(become(account) ? body() : 126);
    return waitFor(pid);
}

}  // namespace testsupport
