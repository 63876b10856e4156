// QuitMessage.h — the quit a program path posts stays in this thread's queue after the test
// that caused it; taken here, it cannot end a later test's run at once.
#pragma once
#include "platform/Window.h"

// Removes the messages of this thread's queue up to and with the first quit.
inline void TakeQuitMessage()
{
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message == WM_QUIT)
            break;
}
