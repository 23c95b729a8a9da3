#pragma once
// Test helper: runs a piece of a test as the unprivileged user "nobody" in a forked child.
//
// The tests run as root, and root reads a file of mode 000 as if nothing were wrong, so a file
// the person truly cannot read has to be tried by someone else. The child reports through its
// exit code only; it never touches the test framework.
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace vardle::testing {

constexpr int CannotDropPrivileges = 125;

// The exit code of `body` run as nobody (0 by convention means all was as expected), or
// CannotDropPrivileges when there is no such user or the process may not switch to it.
inline int RunAsNobody(const std::function<int()>& body) {
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) return CannotDropPrivileges;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const pid_t child = ::fork();
    if (child < 0) return CannotDropPrivileges;
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 && ::getuid() == 0) ::_exit(CannotDropPrivileges);
        if (::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(CannotDropPrivileges);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return CannotDropPrivileges;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace vardle::testing
