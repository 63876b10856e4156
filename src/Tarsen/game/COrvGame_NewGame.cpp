// A new game: the state emptied, the working save folder "default" emptied, the world map and
// the starting game read from the game's resources. Both are outside data: a missing or
// refused one ends the new game with a message box that says which, a log line and FALSE for
// the caller's screen instead of stopping the program.
#include "Tarsen/game/COrvGame.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/res/CResGame.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/Threads.h"
#include "sarnic/core/SnSettings.h"

namespace {

constexpr DWORD NEWGAME_TARGET = 8000000;
constexpr DWORD NEWGAME_OWN_TARGET = 625000;
constexpr DWORD NEWGAME_STEP = 156250;
constexpr DWORD NEWGAME_TITLE = 9889;
constexpr LONG NEWGAME_CHAPTER = -1;
constexpr SHORT NEWGAME_REPUTATION_UNSET = -10;
constexpr int NEWGAME_HARDEST_DIFFICULTY = 5;
constexpr LPCSTR NEWGAME_KEY_NIGHTMARE = "Nightmare Mode";
constexpr LPCSTR NEWGAME_WORK_FOLDER = ".\\mpsave\\default\\";
constexpr LPCSTR NEWGAME_WORLD_MAP = "WORLDMAP";
constexpr LPCSTR NEWGAME_GAME = "VELKARA2";
constexpr LPCSTR NEWGAME_SAVE_NAME = "default";
constexpr LPCSTR NEWGAME_MAP_REFUSED = "the world map WORLDMAP (WMP) is missing or damaged";
constexpr LPCSTR NEWGAME_GAME_REFUSED = "the starting game VELKARA2 (GAM) is missing or damaged";

// The player asked for the game and gets none: the box says which file of the game's data
// is at fault and what to do about it, a line each, since the box does not wrap its text.
void ShowNewGameFailure(LPCSTR pszReason)
{
    const CString sText = CString("The new game cannot start:\n") + pszReason +
                          " in the game's data.\nReinstall the game's data files, then try again.";
    MessageBoxA(nullptr, sText, "VKR2", MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

BOOL COrvGame::NewGame(BYTE nProgressMode, BYTE bNested)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return FALSE;
    // A game left running (a party screen's quit, a screen that did not tear it down) goes
    // first: its areas and objects must not live on in the new one.
    if (m_bGameRunning)
        DestroyGame(0, 0);
    const BOOL bAdvance = nProgressMode != 0 || bNested != 0;
    const BOOL bOwnScreen = nProgressMode == 1 && bNested == 0;
    if (bNested) {
        pApp->m_cProgressBar.AddActionTarget(NEWGAME_OWN_TARGET);
    } else if (nProgressMode == 1) {
        YieldAreaLock(1);
        pApp->LoadingProgress(TRUE, NEWGAME_TITLE, 0, (LONG)NEWGAME_TARGET, FALSE, 0, 0, 0, FALSE, FALSE, 0);
        pApp->m_cProgressBar.m_nActionDone = 0;
        pApp->m_cProgressBar.m_nActionTarget = NEWGAME_TARGET;
        pApp->m_cProgressBar.m_bScreenShown = 1;
        pApp->m_cProgressBar.AddActionTarget(NEWGAME_OWN_TARGET);
    } else if (nProgressMode != 0) {
        pApp->m_cProgressBar.AddActionTarget(NEWGAME_OWN_TARGET);
    }
    auto advance = [&] {
        if (bAdvance)
            UpdateProgress(NEWGAME_STEP, FALSE);
    };
    m_bInLoadingGame = 1;

    // Best effort: a thread the system does not let us raise keeps its priority.
    const HANDLE hMusic = pApp->m_hSoundThread;
    const int nMusicPriority = hMusic != nullptr ? GetThreadPriority(hMusic) : 0;
    m_bMusicPriorityRaised = RaiseMusicWhileLoading(hMusic);

    pApp->m_tlkTable.CloseOverride();
    // "default" is the working save: nothing of an earlier game may be read from it.
    if (pApp->cDimm.DeleteDirectoryFiles(NEWGAME_WORK_FOLDER)) {
        pApp->cDimm.m_csLoad.Lock();
        pApp->cDimm.ReloadKeyTable();
        pApp->cDimm.m_csLoad.Unlock();
    }
    InitGame();
    advance();

    CVariable chapter;
    chapter.SetName("CHAPTER");
    chapter.m_intValue = NEWGAME_CHAPTER;
    m_cVariables.Add(&chapter);
    m_bNewGame = 1;
    for (const CString* pDirectory : {&m_sScriptsDir, &m_sSoundsDir, &m_sPortraitsDir, &m_sCharactersDir,
                                      &m_sTemporaryDirectory})
        pApp->cDimm.AddToDirectoryList(*pDirectory, TRUE);
    pApp->m_tlkTable.OpenOverride("temp/default.toh", "temp/default.tot");
    advance();

    BOOL bOk = m_aWorldMaps[0].Unmarshal(CResRef(NEWGAME_WORLD_MAP));
    LPCSTR pszFailure = bOk ? nullptr : NEWGAME_MAP_REFUSED;
    if (bOk) {
        CRes* pRes = pApp->cDimm.GetResObject(CResRef(NEWGAME_GAME), TARSEN_RESTYPE_GAM, TRUE);
        CResGame* pGame = dynamic_cast<CResGame*>(pRes);
        const BYTE* pData = pGame != nullptr ? (const BYTE*)pGame->Demand() : nullptr;
        if (pData == nullptr) {
            LogPrintf("Game %s (GAM): missing or refused, no new game\n", NEWGAME_GAME);
            bOk = FALSE;
        } else {
            const DWORD nData = pGame->GetValidSize();
            bOk = Unmarshal(pData, nData, bAdvance ? 1 : 0);
        }
        if (!bOk)
            pszFailure = NEWGAME_GAME_REFUSED;
        if (bOk) {
            m_cOptions.m_bNightmareMode =
                (int)GetPrivateProfileIntA(SN_SECTION_GAME_OPTIONS, NEWGAME_KEY_NIGHTMARE, 0, pApp->GetIniFileName());
            m_nNightmareMode = m_cOptions.m_bNightmareMode;
            if (m_cOptions.m_bNightmareMode == 1 && m_cOptions.m_nDifficultyLevel != NEWGAME_HARDEST_DIFFICULTY)
                m_cOptions.m_nDifficultyLevel = NEWGAME_HARDEST_DIFFICULTY;
        }
        if (pData != nullptr)
            pGame->Release();
        if (pRes != nullptr)
            pApp->cDimm.ReleaseResObject(pRes);
    }
    m_bPlayerJoined = 0;
    m_sSaveGame = NEWGAME_SAVE_NAME;
    m_bInLoadingGame = 0;
    if (m_bMusicPriorityRaised)
        SetThreadPriority(hMusic, nMusicPriority);
    m_nLastSaveTime = m_worldTime.m_gameTime;
    advance();
    if (bOwnScreen)
        CloseOwnProgressScreen();
    m_nReputation = NEWGAME_REPUTATION_UNSET;
    if (!bOk) {
        m_aWorldMaps[0].Clear();
        LogPrintf("New game: refused, %s\n", pszFailure);
        ShowNewGameFailure(pszFailure);
    }
    return bOk;
}
