#include "platform/Signals.h"

#include <signal.h>

#include <atomic>

namespace {

// 0 no signal, 1 one not yet taken, 2 taken: any further signal ends the program at once.
// The handler may run on any thread; a lock-free atomic is safe in it.
std::atomic<int> s_nState{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnCloseSignal(int nSignal)
{
    int nNone = 0;
    if (!s_nState.compare_exchange_strong(nNone, 1)) {
        // Blocked while this handler runs, so the default action follows its return.
        signal(nSignal, SIG_DFL);
        raise(nSignal);
    }
}

} // namespace

void InstallCloseSignals()
{
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int nSignal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(nSignal, &action, nullptr);
}

BOOL TakeCloseSignal()
{
    int nWaiting = 1;
    return s_nState.compare_exchange_strong(nWaiting, 2) ? TRUE : FALSE;
}
