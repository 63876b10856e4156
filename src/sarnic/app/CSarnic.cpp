// The application object: construction and destruction, the resource-type table, the
// engine's defaults of the virtual hooks and the shutdown path.
#include "sarnic/app/CSarnic.h"

#include <ctime>
#include <new>

#include "sarnic/res/CAliasEntry.h"
#include "sarnic/res/CRes.h"
#include "sarnic/res/CResBAH.h"
#include "sarnic/res/CResBitmap.h"
#include "sarnic/res/CResCell.h"
#include "sarnic/res/CResMosaic.h"
#include "sarnic/res/CResPLT.h"
#include "sarnic/res/CResTile.h"
#include "sarnic/res/CResBinary.h"
#include "sarnic/sound/CResWave.h"
#include "sarnic/video/CVidFont.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"
#include "platform/Sync.h"
#include "platform/System.h"
#include "platform/Timing.h"
#include "platform/Window.h"

// Builds and tears down the engine's application object and supplies default bodies for hooks a
// derived class may override. The constructor hands callbacks bound to this object to the network
// and the server-list reporter, so their events come back as virtual calls. At start-up
// InitResourceManager loads the aliases and then the key table, and opens the log files only once
// the key table has been read. The rest are small helpers for resource types, rate and time
// measurement, and checked settings. The destructor stops the threads before it releases anything
// they could use.
CString g_sProductName;
CString g_sProductVersion;
CString g_sBuildText;
CString g_sScreenShotPrefix = "Scrn";
CString g_sIconName = "";
// The constructor and destructor leave this pointer alone; it is null until set elsewhere.
CSarnic* g_pSarnic = nullptr;

namespace {

// One row serves both lookups, extension to type and type to extension. A new engine type needs a
// row here and a case in CreateResObject, which otherwise makes a plain CRes for it.
struct CResTypeName {
    WORD nType;
    // Spelled without a dot, so ".BAM" does not match while "bam" does.
    LPCSTR pszExtension;
};

// In the order extensions are tested.
const CResTypeName s_aEngineTypes[] = {
    {SARNIC_RESTYPE_TIS, "TIS"}, {SARNIC_RESTYPE_BAM, "BAM"}, {SARNIC_RESTYPE_BAH, "BAH"},
    {SARNIC_RESTYPE_BMP, "BMP"}, {SARNIC_RESTYPE_MOS, "MOS"}, {SARNIC_RESTYPE_WAV, "WAV"},
    {SARNIC_RESTYPE_WFX, "WFX"}, {SARNIC_RESTYPE_PLT, "PLT"},
};

constexpr int CSARNIC_ALIAS_BUFFER = 256;

} // namespace

// The callbacks capture this, so the object must stay at one address and outlive their use;
// copying is deleted in the class. They dispatch virtually when called, and an override is reached
// only once the derived constructor has begun.
CSarnic::CSarnic()
{
    // The resource manager borrows this list; LoadAliases fills it later.
    cDimm.m_pAliases = &m_lAliases;
    cNetwork.m_fnKeepMessageForHost = [this](const BYTE* pData, DWORD nSize) { return KeepMessageForHost(pData, nSize); };
    // The network's notices reach the application's session hooks, whichever thread they come from.
    cNetwork.m_fnSessionOpened = [this](CString& sJoined, CString& sRemoved, CString& sLeft) {
        OnSessionOpened(sJoined, sRemoved, sLeft);
    };
    cNetwork.m_fnSessionLost = [this] { OnSessionClosing(); };
    cNetwork.m_fnSessionClosed = [this] { OnSessionClosed(); };
    cNetwork.m_fnPlayerJoin = [this](DWORD nPlayerId) { OnMultiplayerJoin(nPlayerId); };
    cNetwork.m_fnPlayerVisible = [this](DWORD nPlayerId) { OnMultiplayerPlayerVisible(nPlayerId); };
    cNetwork.m_fnPlayerLeave = [this](DWORD nPlayerId) { OnMultiplayerLeave(nPlayerId); };
    cNetwork.m_fnGetPort = [this] { return GetNetworkPort(); };
    cNetwork.m_fnJoinEnabledChanged = [this] { cServerListReporter.SendHeartbeat(TRUE); };
    cServerListReporter.CleanupSockets();
    cServerListReporter.m_pGeneralLock = &m_csGeneral;
    // An open session is not enough: a client that merely joined one does not count as hosting.
    cServerListReporter.m_fnHosting = [this] { return cNetwork.GetSessionOpen() && cNetwork.GetSessionHosting(); };
    cServerListReporter.m_fnQueryPort = [this] { return GetMatchmakingPort(); };
    cServerListReporter.m_fnGameName = [this](CString& sName) { GetGameName(sName); };
    cServerListReporter.m_fnKey = [this](CString& sKey) { GetMatchmakingKey(sKey); };
    cServerListReporter.m_fnMasterHost = [this](CString& sHost) { GetMatchmakingMasterHost(sHost); };
    cServerListReporter.m_fnBindAddress = [this](CString& sAddress) { GetMatchmakingBindAddress(sAddress); };
    cServerListReporter.m_fnReply = [this](int nKind, BYTE** ppData, DWORD* pnSize) {
        return GetQueryReply(nKind, ppData, pnSize);
    };
    m_nScreenWidth = GetSystemMetrics(SM_CXFULLSCREEN);
    m_nScreenHeight = GetSystemMetrics(SM_CYFULLSCREEN);
    m_nThreads = 0;
    RegisterThread();

    // Manual reset: once set, it stays set and releases every waiting thread. The draw event below
    // resets itself, so one signal releases a single wait.
    m_hStopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_hDrawWake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    InitMouseWheel();
    OSVERSIONINFOEXA info{};
    // GetVersionExA needs the size filled in beforehand. If the call fails, m_nPlatformId keeps 0
    // and the memory limit is chosen with FALSE.
    info.dwOSVersionInfoSize = OSVERSIONINFOA_SIZE;
    if (GetVersionExA(&info))
        m_nPlatformId = info.dwPlatformId;
    cDimm.SetMemoryLimitFromMachine(m_nPlatformId == VER_PLATFORM_WIN32_NT);

    // Headless runs close themselves after a number of frames, as if the window were closed.
    char szFrames[32];
    DWORD n = GetEnvironmentVariableA("VKR2_EXIT_AFTER_FRAMES", szFrames, sizeof(szFrames));
    // The call returns 0 for an unset variable and the needed size when the buffer is too small,
    // so only values of 1 to 31 characters are parsed. Text that does not start with a number
    // yields 0, the member's default.
    if (n > 0 && n < sizeof(szFrames))
        m_nExitAfterFrames = (DWORD)strtoul(szFrames, nullptr, 10);
}

CSarnic::~CSarnic()
{
    // Workers run virtual bodies of the game's class: the game's destructor stops them,
    // this is only the last guard.
    StopThreads();
    cServerListReporter.CleanupSockets();
    m_csWheel.Lock();
    // The entries are plain wParam values, so there is nothing to delete for each one.
    m_lWheelQueue.RemoveAll();
    m_csWheel.Unlock();
    cDimm.DestroyKeyTable();
    FreeGLLibrary();
    for (int i = 0; i < m_nThreads; ++i)
        if (m_aThreadHandles[i] != nullptr)
            CloseHandle(m_aThreadHandles[i]);
    m_nThreads = 0;
    CloseHandle(m_eventTimer);
    m_eventTimer = nullptr;
    CloseHandle(m_hStopEvent);
    CloseHandle(m_hDrawWake);
    // cDimm is destroyed only after this body has ended, so the handle is nulled to keep a closed
    // one from being left in it.
    if (cDimm.m_hLoaderWake != nullptr) {
        CloseHandle(cDimm.m_hLoaderWake);
        cDimm.m_hLoaderWake = nullptr;
    }
}

CRes* CSarnic::CreateResObject(WORD nType)
{
    switch (nType) {
    case SARNIC_RESTYPE_BMP:
        return new (std::nothrow) CResBitmap;
    case SARNIC_RESTYPE_PLT:
        return new (std::nothrow) CResPLT;
    case SARNIC_RESTYPE_BAM:
        return new (std::nothrow) CResCell;
    case SARNIC_RESTYPE_TIS:
        return new (std::nothrow) CResTile;
    case SARNIC_RESTYPE_MOS:
        return new (std::nothrow) CResMosaic;
    case SARNIC_RESTYPE_BAH:
        return new (std::nothrow) CResBAH;
    case SARNIC_RESTYPE_WAV:
        return new (std::nothrow) CResWave;
    case SARNIC_RESTYPE_WFX:
        return new (std::nothrow) CResBinary;
    default:
        return new (std::nothrow) CRes;
    }
}

// Returns the first match, or 0. For example, "bam" fails on TIS, matches the second row and gives
// SARNIC_RESTYPE_BAM.
WORD CSarnic::GetResTypeFromExtension(const CString& sExtension)
{
    for (const CResTypeName& entry : s_aEngineTypes)
        if (sExtension.CompareNoCase(entry.pszExtension) == 0)
            return entry.nType;
    return 0;
}

void CSarnic::GetResExtension(WORD nType, CString& sExtension)
{
    for (const CResTypeName& entry : s_aEngineTypes) {
        if (entry.nType == nType) {
            sExtension = entry.pszExtension;
            return;
        }
    }
    // The fallback does not convert back: GetResTypeFromExtension gives 0 for "RES".
    sExtension = "RES";
}

// Both outputs are cleared even though the answer is FALSE, so a caller never sees a stale buffer
// or size; either pointer may be null.
BOOL CSarnic::GetQueryReply(int /*nKind*/, BYTE** ppData, DWORD* pnSize)
{
    if (ppData != nullptr)
        *ppData = nullptr;
    if (pnSize != nullptr)
        *pnSize = 0;
    return FALSE;
}

// The rate is the raw count, not scaled to exactly one second. With calls every 40 ms after a
// measurement, the 25th comes at 1000 ms and does not qualify; the 26th, at 1040 ms, stores 26. If
// calls stop, the last rate stays.
void CSarnic::CountPerSecond(int& nCountSince, DWORD& nMeasureTick, std::atomic<int>& nRate)
{
    DWORD dwNow = GetTickCount();
    ++nCountSince;
    // The unsigned subtraction stays correct when the tick counter wraps around.
    if (dwNow - nMeasureTick > 1000) {
        nRate = nCountSince;
        nCountSince = 0;
        nMeasureTick = dwNow;
    }
}

// Each call charges the time since the previous call to nCounter. With a mark at 1000, a call with
// 0 at 1012 adds 12 to counter 0, and a call with 1 at 1030 adds 18 to counter 1.
void CSarnic::AddUpdateTime(int nCounter)
{
    const DWORD dwNow = GetTickCount();
    if (m_bUpdateTimeMarked && nCounter >= 0 && nCounter < 2)
        m_aUpdateTimeMs[nCounter] += dwNow - m_nUpdateTimeMark;
    // The mark moves even for an index out of range, so that span is dropped and not charged to
    // the next counter.
    m_nUpdateTimeMark = dwNow;
    m_bUpdateTimeMarked = TRUE;
}

// Changes only the two flags; the display itself is not touched here. The wanted mode is
// overwritten with the new current one.
BOOL CSarnic::ToggleFullScreen(BOOL /*bSave*/)
{
    m_bFullScreen = m_bFullScreen ? 0 : 1;
    m_bFullScreenRequested = m_bFullScreen;
    return m_bFullScreen;
}

WORD CSarnic::GetBitsPerPixel()
{
    // A missing key yields the default 16 and passes the check silently. A stored 8 is logged,
    // sets m_bBitsPerPixelReplaced and returns 16.
    int nBits = (int)GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_BITS_PER_PIXEL, 16, GetIniFileName());
    if (nBits == 16 || nBits == 24 || nBits == 32)
        return (WORD)nBits;
    LogReplacedSetting(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_BITS_PER_PIXEL, 16);
    m_bBitsPerPixelReplaced = TRUE;
    return 16;
}

void CSarnic::LogReplacedSetting(LPCSTR pszSection, LPCSTR pszKey, int nDefault)
{
    char szValue[64] = "";
    // Read again as text, since the numeric read loses the file's spelling; at most 63 characters
    // are kept.
    GetPrivateProfileStringA(pszSection, pszKey, "", szValue, sizeof(szValue), GetIniFileName());
    LogPrintf("Settings: %s=%s in [%s] is out of range: %d is used\n", pszKey, szValue, pszSection, nDefault);
}

void CSarnic::FreeQueuedTextures()
{
    // Every font page entry goes, its textures queued for deletion on the drawing thread.
    CVidFont::FreeAll3d();
}

BOOL CSarnic::InitResourceManager()
{
    // The aliases come first, so they are in place when the key table is loaded.
    LoadAliases();
    if (!cDimm.LoadKeyTable()) {
        // A missing key file usually means a start from another folder, which no assertion
        // should meet; a damaged one is named with its cause.
        char szFolder[MAX_PATH] = "";
        GetCurrentDirectoryA(sizeof(szFolder), szFolder);
        CString sKeyFile = GetKeyFileName();
        // Only for the message: ".\Sarnic.key" is shown as "Sarnic.key".
        if (sKeyFile.Left(2) == ".\\")
            sKeyFile = sKeyFile.Mid(2);
        // Separates a missing file from one that exists but could not be loaded; only the second
        // has a fault text worth showing.
        DWORD dwAttributes = GetFileAttributesA(GetKeyFileName());
        CString sText;
        if (dwAttributes == INVALID_FILE_ATTRIBUTES)
            sText.Format("Error initializing key table, bad key file\n\n%s in %s is missing.\nVKR2 starts inside the "
                         "game-data folder: change to the folder that holds %s and start it there.",
                         sKeyFile.GetString(), szFolder, sKeyFile.GetString());
        else
            sText.Format("Error initializing key table, bad key file\n\n%s in %s cannot be read as a key file: %s.",
                         sKeyFile.GetString(), szFolder, cDimm.GetKeyTableFault().GetString());
        ReportStartupFailure(sText);
        return FALSE;
    }
    // The game data is found: from here on the log and the settings are written into its folder.
    m_bGameDataFound = TRUE;
    LogOpenFiles(GetLogFileName(), GetErrorFileName());
    DWORD nEntries = 0;
    // Slots may be free, so the used ones are counted; the number serves only the log line.
    for (DWORD i = 0; i < cDimm.m_cKeyTable.GetTableSize(); ++i)
        if (!cDimm.m_cKeyTable.GetSlot(i)->IsFree())
            ++nEntries;
    LogPrintf("Key table %s: %d archives, %u resources, %d folders\n", GetKeyFileName(), cDimm.GetArchiveCount(),
              nEntries, cDimm.GetDirectoryCount());
    cDimm.LogMissingArchives();
    return TRUE;
}

void CSarnic::ReportStartupFailure(const CString& sText)
{
    // Set before the box opens, because MessageBoxA does not return until the user closes it.
    m_bStartupFailureShown = TRUE;
    MessageBoxA(nullptr, sText, g_sProductName, MB_OK | MB_ICONERROR);
}

void CSarnic::LoadAliases()
{
    // Once the loader has started, the list is no longer changed.
    if (m_bLoaderStarted)
        return;
    auto add = [this](const CString& sText) {
        CAliasEntry* pEntry = new CAliasEntry(sText);
        // A refused entry still belongs to this function and must be deleted here.
        if (!m_lAliases.AddAlias(pEntry))
            delete pEntry;
    };
    char szValue[CSARNIC_ALIAS_BUFFER];
    GetPrivateProfileStringA(SN_SECTION_ALIAS, SN_KEY_ALIAS_HD0, "", szValue, sizeof(szValue), GetIniFileName());
    if (szValue[0] == '\0') {
        // A fresh install's settings, or none, name no installation folder: it is then the
        // folder the game starts in, which is where the key file was found.
        LogPrintf("Settings: no \"HD0:\" in [Alias]: the folder the game starts in is the installation folder\n");
        add("HD0:=.\\");
        add("path:=.\\");
        // Without an HD0 value the numbered disc aliases are not read at all.
        return;
    }
    add(CString("HD0:=") + szValue);
    // Disc numbers must run from 1 without a gap: with entries for 1, 2 and 4, the loop stops at 3
    // and the fourth is ignored.
    for (int n = 1;; ++n) {
        CString sKey;
        sKey.Format(SN_KEY_ALIAS_DISC_FORMAT, n);
        // Cleared so that the test below cannot see the previous disc's value.
        szValue[0] = '\0';
        GetPrivateProfileStringA(SN_SECTION_ALIAS, sKey, "", szValue, sizeof(szValue), GetIniFileName());
        if (szValue[0] == '\0')
            break;
        add(sKey + "=" + szValue);
    }
}

