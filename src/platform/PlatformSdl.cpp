#include "platform/PlatformSdl.h"

#include <SDL.h>

#include <mutex>

#include "platform/Log.h"

bool PlatformInitVideo()
{
    static std::once_flag s_once;
    static bool s_bOk = false;
    std::call_once(s_once, [] {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0)
            s_bOk = true;
        else
            LogPrintf("SDL could not start its video: %s\n", SDL_GetError());
    });
    return s_bOk;
}
