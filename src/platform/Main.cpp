// The process entry: captures the game-data folder, rebuilds the Windows command line from
// the arguments and calls the program's WinMain.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "platform/Modules.h"
#include "platform/PlatformGL.h"

#include <string>

#include "platform/Paths.h"
#include "platform/Signals.h"
#include "platform/WinTypes.h"

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR pszCmdLine, int nShowCmd);

int main(int argc, char** argv)
{
    InitProgramFolder();
    InstallCloseSignals();
    // Arguments holding blanks are quoted again, as the Windows command line carries them.
    std::string sCommandLine;
    for (int i = 1; i < argc; ++i) {
        std::string sArg(argv[i]);
        if (i > 1)
            sCommandLine += ' ';
        if (sArg.find(' ') != std::string::npos)
            sCommandLine += "\"" + sArg + "\"";
        else
            sCommandLine += sArg;
    }
    static char s_cInstance;
    int nResult = WinMain((HINSTANCE)&s_cInstance, nullptr, sCommandLine.data(), 1);
    KeepLoadedLibraries();
    PlatformShutdownGL();
    if (SDL_WasInit(0))
        SDL_Quit();
    return nResult;
}
