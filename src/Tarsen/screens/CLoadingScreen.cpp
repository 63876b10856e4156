// The loading screen's states and layout. Show names every picture and turns the hint;
// hide copies the hint into the world screen's log and gives the pointer back; the frames
// between repaint the progress part every time and the whole box on the first two frames
// and every three seconds.
#include "CLoadingScreen.h"

#include "CEngine.h"
#include "COrvCursor.h"
#include "COrvGame.h"
#include "CScreenBase.h"
#include "CScreenWorld.h"
#include "CTarsenSarnic.h"
#include "Profile.h"
#include "Timing.h"

namespace {

constexpr LPCSTR GAME_OPTIONS = "Game Options";
constexpr LPCSTR CURRENT_HINT = "Current Loading Hint";
constexpr DWORD FULL_REPAINT_MS = 2999;

} // namespace

void CLoadingScreen::ScaleLayout()
{
    if (m_bLayoutScaled)
        return;
    m_bLayoutScaled = TRUE;
    // Every member of the layout is a pixel count.
    int* pValues = (int*)&m_layout;
    for (size_t i = 0; i < sizeof(CLoadingLayout) / sizeof(int); ++i)
        pValues[i] *= 2;
}

BOOL CLoadingScreen::IsDone(LONG nDone, LONG nTotal)
{
    return nTotal == 0 || (double)nDone / (double)nTotal >= 0.99;
}

int CLoadingScreen::BigFillEnd(LONG nDone, LONG nTotal) const
{
    double dFraction = nTotal == 0 ? 0.0 : (double)nDone / (double)nTotal;
    return m_layout.nBigFillX + m_layout.nBigFillMinimum + (int)(dFraction * m_layout.nBigFillSpan);
}

void CLoadingScreen::HintBaselines(int nLines, int h, int* pBaselines) const
{
    int y = m_layout.nHintY;
    switch (nLines) {
    case 1:
        pBaselines[0] = y;
        break;
    case 2:
        pBaselines[0] = y - h / 2;
        pBaselines[1] = y + h / 2;
        break;
    case 3:
        pBaselines[0] = y - h;
        pBaselines[1] = y;
        pBaselines[2] = y + h;
        break;
    default:
        pBaselines[0] = y - 3 * h / 2;
        pBaselines[1] = y - h / 2;
        pBaselines[2] = y + h / 2;
        pBaselines[3] = y + 3 * h / 2;
        break;
    }
}

POINT CLoadingScreen::PlayerBox(int nSlot) const
{
    int nColumn = nSlot / 3, nRow = nSlot % 3;
    return POINT{m_layout.nPlayerBoxX + m_layout.nPlayerColumnStep * nColumn,
                 m_layout.nPlayerBoxY + m_layout.nPlayerRowStep * nRow};
}

int CLoadingScreen::SmallFillEnd(int nSlot, LONG nDone, LONG nTotal) const
{
    POINT ptBox = PlayerBox(nSlot);
    // A player without a total shows an empty bar.
    if (nTotal == 0)
        return ptBox.x + m_layout.nSmallFillDx;
    double dFraction = (double)nDone / (double)nTotal;
    return ptBox.x + m_layout.nSmallFillVisibleDx + (int)(dFraction * m_layout.nSmallFillSpan);
}

void CLoadingScreen::Progress(BOOL bShow, DWORD nTitleStrRef, LONG nDone, LONG nTotal, BOOL bAreaMode,
                              DWORD nAreaTitleStrRef, BYTE nMode, DWORD nStatusStrRef, BOOL bNetworkLayout,
                              BOOL bNetworkTitle, DWORD nNumber)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return;
    m_csLock.Lock();
    BOOL bShowCall = bShow && nDone == 0 && nTotal == 0;
    BOOL bActive = pApp->m_cProgressBar.m_bFlag1 != 0;
    if ((!bActive && nTotal != 0) || pApp->GetActiveEngine() == nullptr || pApp->GetActiveEngine()->pVidMode == nullptr ||
        (!m_bVisible && !bShowCall)) {
        m_csLock.Unlock();
        return;
    }
    if (nMode != m_nLastMode) {
        m_nLastMode = nMode;
        m_nDrawCount = 0;
    }
    if (nDone == 0 && nTotal == 0) {
        while (pApp->m_bModeChanging)
            Sleep(50);
        if (bShow)
            Show(bAreaMode, nTitleStrRef, nAreaTitleStrRef);
        else
            Hide();
    } else {
        Draw(nDone, nTotal, nMode, nStatusStrRef, bNetworkLayout, bNetworkTitle, nNumber);
    }
    m_csLock.Unlock();
}

void CLoadingScreen::Show(BOOL bAreaMode, DWORD nTitleStrRef, DWORD nAreaTitleStrRef)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = pApp->GetObjectGame();
    m_resAreaPicture = CResRef();
    if (bAreaMode) {
        m_resBackground = CResRef("GTRSCRN");
        if (pGame != nullptr) {
            int nColumn = 0, nRow = 0;
            CString sArea = pGame->m_sLoadingArea.FormatResRef();
            if (!sArea.IsEmpty() && pGame->m_cRuleTables.m_tAreaLoad.FindRow(sArea, nColumn, nRow)) {
                const CString& sPicture = pGame->m_cRuleTables.m_tAreaLoad.GetAt(0, nRow);
                if (sPicture != "*")
                    m_resAreaPicture = CResRef(sPicture);
            }
        }
    } else {
        m_resBackground = CResRef("GPROGBAR");
    }

    if (pApp->m_pCursor != nullptr) {
        pApp->m_pCursor->SetCursor(100, FALSE);
        pApp->m_pCursor->m_bOn = 0;
    }

    m_bVisible = TRUE;
    m_nDrawCount = 0;
    m_bAreaMode = bAreaMode;
    m_strrefTitle = nTitleStrRef;
    m_strrefAreaTitle = nAreaTitleStrRef;
    m_nLastFullDraw = GetTickCount();

    // Each loading shows the next hint; the sequence wraps at the end of the table.
    LPCSTR pszIni = pApp->GetIniFileName();
    int nSetting = (int)GetPrivateProfileIntA(GAME_OPTIONS, CURRENT_HINT, 0, pszIni);
    int nLast = pGame != nullptr ? pGame->m_cRuleTables.GetLastLoadHintIndex() : -1;
    m_nHint = ChooseHint(nSetting, nLast);
    CString sNext;
    sNext.Format("%d", m_nHint + 1);
    WritePrivateProfileStringA(GAME_OPTIONS, CURRENT_HINT, sNext, pszIni);
}

CString CLoadingScreen::GetHintText() const
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return CString();
    CString sHint = FetchString((DWORD)pGame->m_cRuleTables.GetLoadHint(m_nHint));
    sHint.Replace('\n', ' ');
    sHint.Replace('\r', ' ');
    return sHint;
}

void CLoadingScreen::Hide()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    m_bVisible = FALSE;
    // The hint stays readable in the message log after the screen goes.
    if (pApp->m_pScreenWorld != nullptr) {
        pApp->m_pScreenWorld->DisplayText(CString(), GetHintText(), pApp->m_pScreenWorld->m_cMessageLog.m_rgbLabelColor,
                                          CLOADINGSCREEN_HINT_COLOR, -1, FALSE);
        pApp->m_pScreenWorld->DisplayTextDefault(CString(), CString(), -1, FALSE);
    }
    if (m_bReactivatePending) {
        m_bReactivatePending = FALSE;
        if (CEngine* pEngine = pApp->GetActiveEngine())
            pEngine->OnActivate();
        pApp->SyncAsyncKeyStates();
    }
    if (pApp->m_pCursor != nullptr) {
        pApp->m_pCursor->SetCursor(0, TRUE);
        pApp->m_pCursor->m_bOn = 1;
    }
    if (CScreenBase* pScreen = dynamic_cast<CScreenBase*>(pApp->GetActiveEngine()))
        pScreen->GetUIManager()->InvalidateRect(nullptr);
    m_nDrawCount = 0;
    m_bAreaMode = FALSE;
    m_strrefTitle = 0;
    m_strrefAreaTitle = 0;
    while (pApp->m_bSuspended)
        Sleep(25);
}

void CLoadingScreen::Draw(LONG nDone, LONG nTotal, BYTE nMode, DWORD nStatusStrRef, BOOL bNetworkLayout,
                          BOOL bNetworkTitle, DWORD nNumber)
{
    if (!m_bVisible)
        return;
    DWORD nNow = GetTickCount();
    if (bNetworkLayout)
        m_nDrawCount = 0;
    if (nNow - m_nLastFullDraw > FULL_REPAINT_MS) {
        m_nDrawCount = 0;
        m_nLastFullDraw = nNow;
    }
    if (m_nDrawCount < 2 && !g_pTarsenSarnic->m_bSuspended)
        ++m_nDrawCount;
}
