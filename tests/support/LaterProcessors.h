// LaterProcessors.h — a test's second machine (a session's client) kept off the first processor
// the test was given: the program keeps itself to the first processor it is given, and two
// copies sharing that one would draw the frames of both late.
#pragma once
#include <sched.h>

// Restricts the calling thread, and what it starts from now on, to the processors after the
// first it may run on; the mask it had goes to *pPrevious. False, changing nothing, when it may
// run on one processor only.
inline bool KeepToLaterProcessors(cpu_set_t* pPrevious = nullptr)
{
    cpu_set_t given;
    if (sched_getaffinity(0, sizeof(given), &given) != 0 || CPU_COUNT(&given) < 2)
        return false;
    cpu_set_t later = given;
    for (int i = 0; i < CPU_SETSIZE; ++i)
        if (CPU_ISSET(i, &later)) {
            CPU_CLR(i, &later);
            break;
        }
    if (sched_setaffinity(0, sizeof(later), &later) != 0)
        return false;
    if (pPrevious != nullptr)
        *pPrevious = given;
    return true;
}
