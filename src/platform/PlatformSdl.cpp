#include "platform/PlatformSdl.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/Log.h"

namespace {

std::string s_sVideoError;

bool IsSet(const char* pszName)
{
    const char* pszValue = getenv(pszName);
    return pszValue != nullptr && *pszValue != '\0';
}

bool IsWindowlessDriver(const char* pszDriver)
{
    return pszDriver != nullptr && (strcmp(pszDriver, "dummy") == 0 || strcmp(pszDriver, "offscreen") == 0);
}

const char* const s_pszWhatToSet = "set DISPLAY (or WAYLAND_DISPLAY) to the display to play on, or "
                                   "SDL_VIDEODRIVER=dummy to run without a window";

} // namespace

bool PlatformInitVideo()
{
    static std::once_flag s_once;
    static bool s_bOk = false;
    std::call_once(s_once, [] {
        // A game nobody can see runs for ever: without a display, only a driver that the
        // environment names may be one without windows.
        bool bNamed = IsSet("SDL_VIDEODRIVER");
        bool bDisplay = IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
        if (!bNamed && !bDisplay) {
            s_sVideoError = std::string("there is no display: ") + s_pszWhatToSet;
            LogPrintf("No video: %s\n", s_sVideoError.c_str());
            return;
        }
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // A window's own picture is copied into it as it is: backing it with a texture would
        // start an OpenGL driver for every window, also in the 2D mode.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            s_sVideoError = std::string("the video driver cannot start (") + SDL_GetError() + ")";
            if (!bDisplay)
                s_sVideoError += std::string(" and there is no display: ") + s_pszWhatToSet;
            LogPrintf("No video: %s\n", s_sVideoError.c_str());
            return;
        }
        if (!bNamed && IsWindowlessDriver(SDL_GetCurrentVideoDriver())) {
            s_sVideoError = std::string("no video driver opens the display, only one without windows: ") +
                            s_pszWhatToSet;
            LogPrintf("No video: %s\n", s_sVideoError.c_str());
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
            return;
        }
        s_bOk = true;
    });
    return s_bOk;
}

const char* PlatformVideoError()
{
    PlatformInitVideo();
    return s_sVideoError.c_str();
}
