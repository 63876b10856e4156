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
    LPCSTR pszLock = nMajor >= 5 ? "Global\\Velkara2" : "Velkara2";
    HANDLE hMutex = CreateMutexA(nullptr, FALSE, pszLock);
    if (hMutex == nullptr) {
        MessageBoxA(nullptr, "The lock that keeps a second copy of the game from starting cannot be made (the log names "
                    "its file and why).", g_sProductName, MB_ICONERROR | MB_OK);
        return CSARNIC_EXIT_STARTUP_FAILED;
    }
    if (WaitForSingleObject(hMutex, 0) == WAIT_TIMEOUT) {
        // A copy that ends without a word looks like one that never started: say why, and
        // how two copies can run side by side.
        CloseHandle(hMutex);
        char szLockFile[1024];
        GetMutexLockFileA(pszLock, szLockFile, sizeof(szLockFile));
        CString sText;
        // Short lines: the box does not wrap them.
        sText.Format("Another copy of the game is running on this machine, so this one ends.\n\n"
                     "Close the other copy first. To run two copies on one machine, start each\n"
                     "from a game-data folder of its own, with VKR2_LOCK_DIR set to a folder\n"
                     "of its own for each.\n\n"
                     "The lock held: %s",
                     szLockFile);
        MessageBoxA(nullptr, sText, g_sProductName, MB_ICONEXCLAMATION | MB_OK);
        return CSARNIC_EXIT_STARTUP_FAILED;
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
