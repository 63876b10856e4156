// The program entry: the opening log line, the version texts, the work folders' read-only
// bits, the system check and the single-instance lock, then the application's whole life.
#include "Tarsen/CTarsenSarnic.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "sarnic/app/SnStartup.h"
#include "platform/Sync.h"
#include "platform/System.h"

namespace {

const VERSIONBLOCKENTRY s_aVersionBlock[] = {
    {"\\StringFileInfo\\040904B0\\ProductName", "Velkara Reach II"},
    {"\\StringFileInfo\\040904B0\\ProductVersion", VKR2_VERSION},
};

} // namespace

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR pszCmdLine, int nShowCmd)
{
    // The log files open once the game data is found (CSarnic::InitResourceManager).
    LogWantFiles(TRUE);
    LogWrite("\n");
    LogWrite("BEGIN LOGGING SESSION");
    LogWrite("\n");

    SetModuleVersionBlock(s_aVersionBlock, (int)(sizeof(s_aVersionBlock) / sizeof(s_aVersionBlock[0])));
    CSarnic::GetVersionString(hInstance);
    ClearReadOnlyWorkDirs();

    int nMajor = 0, nMinor = 0;
    if (!IsWindowsVersionSupported(&nMajor, &nMinor)) {
        MessageBoxA(nullptr, GetUnsupportedSystemText(), "Operating System Not Supported", MB_ICONERROR | MB_OK);
        return 0;
    }

    // "Global\" makes the lock machine-wide, so a copy started by another user quits too.
    HANDLE hMutex = CreateMutexA(nullptr, FALSE, nMajor >= 5 ? "Global\\Velkara2" : "Velkara2");
    if (hMutex == nullptr) {
        MessageBoxA(nullptr, "The lock that keeps a second copy of the game from starting cannot be made (the log names "
                    "its file and why).", g_sProductName, MB_ICONERROR | MB_OK);
        return CSARNIC_EXIT_STARTUP_FAILED;
    }
    if (WaitForSingleObject(hMutex, 0) == WAIT_TIMEOUT) {
        LogWrite("Another copy of the game is running: this one ends.\n");
        CloseHandle(hMutex);
        return 0;
    }

    int nResult = 0;
    {
        CTarsenSarnic app;
        if (app.m_bQuitting) {
            CloseHandle(hMutex);
            return 0;
        }
        app.Init(hInstance);
        // A start-up that fails has shown why; the program then ends without its loop.
        if (app.m_bQuitting)
            nResult = CSARNIC_EXIT_STARTUP_FAILED;
        else
            nResult = app.Run(hInstance, hPrevInstance, pszCmdLine, nShowCmd);
        CloseHandle(hMutex);
    }
    LogCloseFiles();
    return nResult;
}
