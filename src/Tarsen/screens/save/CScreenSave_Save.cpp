// Saving from the save screen: the name check, the folder's number and the save itself.
// An overwritten save goes only after the new folder is written, so a failed save never
// loses the player's game.
#include "Tarsen/screens/save/CScreenSave.h"

#include <cctype>
#include <cstring>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Include/TarsenGlobals.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"
#include "Tarsen/TarsenScreens.h"

namespace {

// The dot is refused anywhere in the name, so "my.save" gets the forbidden character text.
constexpr char SAVESAVE_FORBIDDEN[] = ".?:<>|*/\\\"";
// These must be written in lower case, because SaveNameEqualNoCase lowers only the player's text.
constexpr LPCSTR SAVESAVE_RESERVED[] = {"aux", "con", "prn"};

BOOL SaveNameEqualNoCase(const CString& sText, LPCSTR pszName)
{
    const size_t nLength = strlen(pszName);
    if ((size_t)sText.GetLength() != nLength)
        return FALSE;
    for (size_t i = 0; i < nLength; ++i)
        if (tolower((unsigned char)sText[(int)i]) != pszName[i])
            return FALSE;
    return TRUE;
}

} // namespace

// The characters are checked before the device names, and the first reason found is returned. A
// device name is refused only as the whole name: "CON" is refused, "console" passes. An empty name
// gives 0; IsDoneEnabled is what stops that one.
DWORD CScreenSave::CheckSaveName(const CString& sName)
{
    for (int i = 0; i < sName.GetLength(); ++i)
        if (sName[i] != 0 && strchr(SAVESAVE_FORBIDDEN, sName[i]) != nullptr)
            return CSCREENSAVE_STRREF_FORBIDDEN_CHARACTER;
    for (LPCSTR pszReserved : SAVESAVE_RESERVED)
        if (SaveNameEqualNoCase(sName, pszReserved))
            return CSCREENSAVE_STRREF_RESERVED_NAME;
    return 0;
}

// An overwritten "000000012-Old" saved as "New" becomes "000000012-New", its digits copied as they
// stand. A new save with 12 as the highest number becomes "000000013-New".
CString CScreenSave::MakeFolderName(int nGameSlot, const CString& sName) const
{
    SN_ASSERT(0 <= nGameSlot && nGameSlot < m_nNumGameSlots, "0 <= nGameSlot && nGameSlot < m_nNumGameSlots");
    const CString& sOld = m_aGameSlots[(size_t)nGameSlot]->m_sFileName;
    // The next number above every listed one; 4 when none is above 3, so an overwritten
    // folder without a number never takes an automatic save's 0.
    const LONG nNext = m_nHighestSave < CSCREENSAVE_FIRST_NUMBER ? CSCREENSAVE_FIRST_NUMBER : m_nHighestSave + 1;
    CString sNumber;
    int nDigits = 0;
    while (nDigits < sOld.GetLength() && sOld[nDigits] >= '0' && sOld[nDigits] <= '9')
        ++nDigits;
    if (!sOld.IsEmpty() && nDigits > 0 && nDigits < sOld.GetLength() && sOld[nDigits] == '-')
        sNumber = sOld.Left(nDigits);
    else
        sNumber.Format("%09d", (int)nNext);
    return sNumber + "-" + sName;
}

void CScreenSave::RequestSaveImages()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = pApp != nullptr ? pApp->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    pGame->m_bSaveScreenshotWanted = 1;
    pGame->m_nSaveScreenshotStep = 0;
    // With 3D acceleration only the request is left in the game object. Otherwise the pictures are
    // captured here, once, until OnCancel clears the flag.
    if (!pApp->cVideo.Is3dAccelerated()) {
        if (pGame->m_bSaveScreenshotTaken == 0)
            pGame->SaveScreenshotAndPortraits();
        pGame->m_bSaveScreenshotTaken = 1;
    }
}

BOOL CScreenSave::SaveGameToSlot(int nGameSlot, const CString& sName)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    const CString sFolder = MakeFolderName(nGameSlot, sName);
    const CString sOld = m_aGameSlots[(size_t)nGameSlot]->m_sFileName;
    // The folder and title are handed over through the game's members, so they must be set before
    // SaveGame runs.
    pGame->m_sSaveGame = sFolder;
    pGame->m_sSaveGameTitle = sName;
    if (pApp != nullptr)
        pApp->m_sCurrentSaveName = sFolder;
    // The screen's own pop-up tells a failure, with the save's reason.
    pGame->m_bSaveReportedByCaller = TRUE;
    const BOOL bSaved = pGame->SaveGame(1, 0, 1) != 0;
    pGame->m_bSaveReportedByCaller = FALSE;
    if (!bSaved) {
        // The old folder stays; the player may try another name or leave.
        LogPrintf("Save screen: \"%s\" was not saved; \"%s\" is kept\n", sFolder.GetString(), sOld.GetString());
        // Reading the slots again also undoes the time and chapter that FillNamePopup wrote into
        // the selected one.
        RefreshGameSlots();
        UpdateGameSlots();
        m_sMessageText = pGame->m_sSaveFailureText;
        ShowMessage(CORVGAME_SAVE_FAILED_TEXT, CSCREENSAVE_STRREF_DONE, 0, 1, CSCREENSAVE_ERROR_PANEL);
        // The reason is cleared once the pop-up has been filled; otherwise later messages would
        // show it in place of their own text.
        m_sMessageText.Empty();
        return FALSE;
    }
    // Saving "000000012-Old" again as "Old" gives the same folder, and deleting it would remove
    // the save just written. An old folder that cannot be removed is logged, and the save still
    // counts as done.
    if (!sOld.IsEmpty() && sOld != sFolder && !pGame->DeleteSaveGame(sOld))
        LogPrintf("Save screen: the overwritten \"%s\" could not be removed\n", sOld.GetString());
    pGame->m_sLastSaveName = sFolder;
    LogPrintf("Save screen: saved \"%s\"\n", sFolder.GetString());
    LeaveByMode(TRUE);
    ClearGameSlots();
    m_cUIManager.KillToolTip();
    return TRUE;
}

// SetMode must have chosen a mode, as the initial -1 ends in the assertion. The confirmation text
// belongs to the return to the world screen and is not shown when quitting.
void CScreenSave::LeaveByMode(BOOL bSaved)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return;
    switch (m_nMode) {
    case CSCREENSAVE_MODE_RETURN:
        if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>()) {
            SwitchTo(pWorld);
            if (bSaved && pWorld->DisplayText(CString(), FetchString(CSCREENSAVE_STRREF_SAVED), 0,
                                              CSCREENSAVE_SAVED_COLOR, -1, FALSE) != nullptr)
                LogPrintf("Save screen: text %u shown in the world\n", CSCREENSAVE_STRREF_SAVED);
        }
        return;
    case CSCREENSAVE_MODE_QUIT:
        QuitToConnectionScreen();
        return;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}
