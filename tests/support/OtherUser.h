// OtherUser.h — runs a piece of a test as a second user of the machine: in a child process
// that takes the user id of "nobody" when the test runs as root (as the test command does),
// else as the same user.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

constexpr uid_t OTHERUSER_ID = 65534;

// The child's exit code (its function's answer), or -1 when it could not run or died.
inline int RunAsOtherUser(const std::function<int()>& fnBody)
{
    pid_t nChild = fork();
    if (nChild < 0)
        return -1;
    if (nChild == 0) {
        if (geteuid() == 0 && (setgid(OTHERUSER_ID) != 0 || setuid(OTHERUSER_ID) != 0))
            _exit(125);
        _exit(fnBody());
    }
    int nStatus = 0;
    if (waitpid(nChild, &nStatus, 0) != nChild || !WIFEXITED(nStatus))
        return -1;
    return WEXITSTATUS(nStatus);
}
