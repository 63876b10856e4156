// The loading screen's states and layout. Show names every picture and turns the hint;
// hide copies the hint into the world screen's log and gives the pointer back; the frames
// between repaint the progress part every time and the whole box on the first two frames
// and every three seconds.
#include "Tarsen/screens/CLoadingScreen.h"

#include <algorithm>
#include <climits>

#include "sarnic/app/CEngine.h"
#include "sarnic/network/CNetwork.h"
#include "sarnic/sound/CSoundMixer.h"
#include "Tarsen/TarsenScreens.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/CTarsenSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "platform/Random.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"
#include "platform/Timing.h"

namespace {

// Compared with ">", so the repaint falls due once 3000 ms have passed.
constexpr DWORD FULL_REPAINT_MS = 2999;
constexpr DWORD FONT_WHITE = 0xFFFFFF;
constexpr DWORD INFO_BACKGROUND = 0x0A0A0A;
// A blank never breaks a hint line by itself: only the width does.
constexpr int NO_BLANK_BREAK = INT_MAX;

// Every holder that a show demands, numbered for the record of what it got.
template <class F> void ForEachHolder(CLoadingScreen& screen, F fn)
{
    // The order of the visits fixes each holder's number. DemandAll and ReleaseAll both come
    // through here, so the numbers agree, and a holder added to the walk needs its own entry in
    // m_abHeld. The function passed in must be generic, because the holders are of several types.
    int n = 0;
    for (CVidMosaic& picture : screen.m_aSideBars)
        fn(picture.m_cResMosaic, n++);
    for (CVidMosaic* pPicture :
         {&screen.m_vmBackground, &screen.m_vmAreaPicture, &screen.m_vmBigSkull, &screen.m_vmBigSkullLit,
          &screen.m_vmBigBackground, &screen.m_vmBigFill, &screen.m_vmBigCap, &screen.m_vmSmallSkull,
          &screen.m_vmSmallSkullLit, &screen.m_vmSmallBackground, &screen.m_vmSmallFill, &screen.m_vmSmallCap})
        fn(pPicture->m_cResMosaic, n++);
    for (CVidFont* pFont : {&screen.m_fontNormal, &screen.m_fontInitials, &screen.m_fontInfo})
        fn(pFont->m_cResCell, n++);
    fn(screen.m_vcSkull.m_cResCell, n++);
    fn(screen.m_vcSkull.m_cResBAH, n++);
}

RECT SizeRect(SIZE size)
{
    return RECT{0, 0, size.cx, size.cy};
}

} // namespace

void CLoadingScreen::ScaleLayout()
{
    // The flag makes the doubling happen once; a second pass would leave the layout at four times
    // its size.
    if (m_bLayoutScaled)
        return;
    m_bLayoutScaled = TRUE;
    // Every member of the layout is a pixel count.
    int* pValues = (int*)&m_layout;
    // Walks the struct as a plain array of int, so a member of another type, or one that is not a
    // pixel count, must not be added to CLoadingLayout without changing this loop.
    for (size_t i = 0; i < sizeof(CLoadingLayout) / sizeof(int); ++i)
        pValues[i] *= 2;
}

BOOL CLoadingScreen::IsDone(LONG nDone, LONG nTotal)
{
    // 99 of 100 counts as done, 98 does not. A total of 0 is tested first, which avoids the
    // division and counts as done.
    return nTotal == 0 || (double)nDone / (double)nTotal >= 0.99;
}

int CLoadingScreen::BigFillEnd(LONG nDone, LONG nTotal) const
{
    // The bar never starts empty: with nothing done, or no total, it ends at the minimum width.
    // The span is added in proportion and cut to whole pixels, so half of a span of 301 adds 150.
    double dFraction = nTotal == 0 ? 0.0 : (double)nDone / (double)nTotal;
    return m_layout.nBigFillX + m_layout.nBigFillMinimum + (int)(dFraction * m_layout.nBigFillSpan);
}

void CLoadingScreen::HintBaselines(int nLines, int h, int* pBaselines) const
{
    // Spreads the lines evenly around nHintY, h apart. With y 100 and h 12, two lines stand at 94
    // and 106, and four at 82, 94, 106 and 118. Any count outside 1 to 3 writes four entries, so
    // the caller's array must hold at least four.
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
    // Slots fill a column of three before the next one starts: slot 4 lands in column 1, row 1.
    // The result is in box coordinates.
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
    // With a total, the fill starts from nSmallFillVisibleDx, so a player who has just begun
    // already shows a little of the bar, unlike one without a total.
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
    // Held for the whole call, so a show, a hide and a frame from different threads cannot
    // overlap, and the holders are not released in the middle of a draw.
    CCriticalSectionGuard guard(m_csLock);
    // Done and total both 0 make the call a command: bShow then picks show or hide. With other
    // numbers the call draws a frame and bShow has no say.
    BOOL bShowCall = bShow && nDone == 0 && nTotal == 0;
    BOOL bActive = pApp->m_cProgressBar.m_bScreenShown != 0;
    // Frames are dropped while the progress record says no screen is up, but a hide has a total of
    // 0 and still gets through. Without an engine and its video mode nothing can be drawn. An
    // invisible screen accepts nothing but a show.
    if ((!bActive && nTotal != 0) || pApp->GetActiveEngine() == nullptr || pApp->GetActiveEngine()->pVidMode == nullptr ||
        (!m_bVisible && !bShowCall))
        return;
    // Another mode draws other things in the same place, so the background must be painted again
    // to clear what the last mode left.
    if (nMode != m_nLastMode) {
        m_nLastMode = nMode;
        m_nDrawCount = 0;
    }
    if (nDone == 0 && nTotal == 0) {
        // Show and hide wait for a mode change to end. A frame does not wait: Draw skips it and
        // asks for a full repaint.
        while (pApp->m_bModeChanging)
            Sleep(50);
        if (bShow)
            Show(bAreaMode, nTitleStrRef, nAreaTitleStrRef);
        else
            Hide();
    } else {
        Draw(nDone, nTotal, nMode, nStatusStrRef, bNetworkLayout, bNetworkTitle, nNumber);
    }
}

void CLoadingScreen::Show(BOOL bAreaMode, DWORD nTitleStrRef, DWORD nAreaTitleStrRef)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = pApp->GetObjectGame();
    // Cleared first, so that an area without a picture of its own does not show the previous
    // area's.
    m_resAreaPicture = CResRef();
    if (bAreaMode) {
        m_resBackground = CResRef("GTRSCRN");
        if (pGame != nullptr) {
            int nColumn = 0, nRow = 0;
            CString sArea = pGame->m_sLoadingArea.FormatResRef();
            // The row is found by the area's name and its first column names the picture; "*"
            // stands for no picture. An unknown area or a missing game also leaves just the plain
            // background.
            if (!sArea.IsEmpty() && pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_AREALOAD).FindRow(sArea, nColumn, nRow)) {
                const CString& sPicture = pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_AREALOAD).GetAt(0, nRow);
                if (sPicture != "*")
                    m_resAreaPicture = CResRef(sPicture);
            }
        }
    } else {
        m_resBackground = CResRef("GPROGBAR");
    }

    // One flag goes to the pictures, the fonts and the skull, so that all of them are drawn at the
    // same scale.
    BOOL bDouble = pApp->m_bDoubleSize1 != 0;
    for (int i = 0; i < 4; ++i)
        m_aSideBars[i].SetResRef(CResRef(pApp->m_aBorders[i].szImage), bDouble);
    m_vmBackground.SetResRef(m_resBackground, bDouble);
    m_vmAreaPicture.SetResRef(m_resAreaPicture, bDouble);
    m_vmBigSkull.SetResRef(CResRef("GTRBPSK"), bDouble);
    m_vmBigSkullLit.SetResRef(CResRef("GTRBPSK2"), bDouble);
    m_vmBigBackground.SetResRef(CResRef("GTRBPBG"), bDouble);
    m_vmBigFill.SetResRef(CResRef("GTRBPBAR"), bDouble);
    m_vmBigCap.SetResRef(CResRef("GTRBPCAP"), bDouble);
    m_fontNormal.SetResRef(CResRef("NORMAL"), bDouble, TRUE);
    m_fontNormal.Load3d();
    m_fontNormal.SetColor(FONT_WHITE, 0, FALSE);
    m_fontInitials.SetResRef(CResRef("INITIALS"), bDouble, TRUE);
    m_fontInfo.SetResRef(CResRef("INFOFONT"), bDouble, TRUE);
    m_fontInfo.Load3d();
    m_fontInfo.SetColor(FONT_WHITE, INFO_BACKGROUND, FALSE);
    CResRef resSkull("SKULANIM");
    // The skull uses one name for two resources, its cells and its BAH. When there is no BAH
    // resource, the cell resource is told to copy its tables.
    m_vcSkull.m_cResCell.SetResRef(resSkull, TRUE, TRUE);
    m_vcSkull.m_cResBAH.SetResRef(resSkull, FALSE, FALSE);
    if (m_vcSkull.m_cResCell.GetRes() != nullptr)
        m_vcSkull.m_cResCell.GetRes()->m_bCopyTables = m_vcSkull.m_cResBAH.GetRes() == nullptr;
    m_vcSkull.m_bDoubleSize = bDouble;
    m_vmSmallSkull.SetResRef(CResRef("GTRSPSK"), bDouble);
    m_vmSmallSkullLit.SetResRef(CResRef("GTRSPSK2"), bDouble);
    m_vmSmallBackground.SetResRef(CResRef("GTRSPBG"), bDouble);
    m_vmSmallFill.SetResRef(CResRef("GTRSPBAR"), bDouble);
    m_vmSmallCap.SetResRef(CResRef("GTRSPCAP"), bDouble);
    // Must follow all the SetResRef calls, since it demands whatever the holders name at this
    // moment. Hide gives the demands back.
    DemandAll();

    if (pApp->m_pCursor != nullptr) {
        // Hide undoes this pair: it sets cursor 0 and turns the pointer on again.
        pApp->m_pCursor->SetCursor(100, FALSE);
        pApp->m_pCursor->m_bOn = 0;
    }

    // The visible area falls silent while the screen is up, its weather too.
    if (pGame != nullptr && pGame->GetVisibleArea() != nullptr) {
        pApp->cSoundMixer.SetCurrentArea(CSOUNDMIXER_NO_AREA);
        pApp->cSoundMixer.UpdateSoundList();
        if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
            pWorld->m_cWeather.RefreshWeather(TRUE);
    }
    // Draw ignores frames until this is set. With the count at 0, the next frames paint the whole
    // box.
    m_bVisible = TRUE;
    m_nDrawCount = 0;
    m_bAreaMode = bAreaMode;
    m_strrefTitle = nTitleStrRef;
    m_strrefAreaTitle = nAreaTitleStrRef;
    m_nLastFullDraw = GetTickCount();

    // Each loading shows the next hint; the sequence wraps at the end of the table.
    LPCSTR pszIni = pApp->GetIniFileName();
    // The stored number is the hint to try now, and the one after the chosen hint is written back:
    // after hint 4 the file holds 5. ChooseHint settles a stored number that does not fit the
    // table, so the value written here needs no check of its own.
    int nSetting = (int)GetPrivateProfileIntA(SN_SECTION_GAME_OPTIONS, SN_KEY_CURRENT_LOADING_HINT, 0, pszIni);
    int nLast = pGame != nullptr ? pGame->m_cRuleTables.GetLoadingHintCount() : -1;
    m_nHint = ChooseHint(nSetting, nLast);
    CString sNext;
    sNext.Format("%d", m_nHint + 1);
    WritePrivateProfileStringA(SN_SECTION_GAME_OPTIONS, SN_KEY_CURRENT_LOADING_HINT, sNext, pszIni);
}

CString CLoadingScreen::GetHintText() const
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return CString();
    CString sHint = FetchString((DWORD)pGame->m_cRuleTables.GetLoadingHintRef(m_nHint));
    // Line breaks in the text become blanks, so that DrawBigBar alone decides where a hint breaks.
    sHint.Replace('\n', ' ');
    sHint.Replace('\r', ' ');
    return sHint;
}

void CLoadingScreen::DemandAll()
{
    // Demands are counted, so a second round without a release between would leave resources held.
    // m_bDemanded keeps the two calls in pairs.
    if (m_bDemanded)
        return;
    m_bDemanded = TRUE;
    // A picture the game data lack stays empty: its demand gives nothing and it draws nothing.
    ForEachHolder(*this, [this](auto& holder, int n) { m_abHeld[n] = holder.Demand() != nullptr; });
}

void CLoadingScreen::ReleaseAll()
{
    if (!m_bDemanded)
        return;
    m_bDemanded = FALSE;
    ForEachHolder(*this, [this](auto& holder, int n) {
        // Releases just the holders whose demand gave something; a release without a demand would
        // upset the count.
        if (m_abHeld[n])
            holder.Release();
        m_abHeld[n] = FALSE;
    });
    // The counterpart of the two Load3d calls in Show. The initials font was not loaded that way
    // and is left out.
    m_fontNormal.Unload3d();
    m_fontInfo.Unload3d();
}

void CLoadingScreen::Hide()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    ReleaseAll();
    m_bVisible = FALSE;
    // The hint stays readable in the message log after the screen goes.
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    // The world screen may not exist yet, or may have no message display; then the hint is simply
    // not logged. The empty text afterwards separates it from later messages.
    if (pWorld != nullptr && pWorld->m_pMessageDisplay != nullptr) {
        pWorld->DisplayText(CString(), GetHintText(), pWorld->m_pMessageDisplay->m_rgbLabelColor,
                            CLOADINGSCREEN_HINT_COLOR, -1, FALSE);
        pWorld->DisplayTextDefault(CString(), CString(), -1, FALSE);
    }
    // An activation put off while the loading screen was up is delivered now, once, and the key
    // states are brought up to date after it. The flag is cleared first so that OnActivate cannot
    // run into it again.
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
    // The active engine need not be a CScreenBase; one that is gets its interface redrawn, because
    // the loading screen painted over it.
    if (CScreenBase* pScreen = dynamic_cast<CScreenBase*>(pApp->GetActiveEngine()))
        pScreen->GetUIManager()->InvalidateRect(nullptr);
    m_nDrawCount = 0;
    m_bAreaMode = FALSE;
    m_strrefTitle = 0;
    m_strrefAreaTitle = 0;
    // Only a worker thread waits for the window to come back: the main thread ends the
    // suspension and would wait on itself, and a program without a display or one that quits
    // never comes back.
    while (pApp->m_bSuspended && !pApp->m_bQuitting && pApp->IsWorkerThread())
        Sleep(25);
    // Fetched after the wait above, so that the sound and weather go to the area visible now. This
    // reverses what Show did: the area is set first, then the sound list is updated to match it.
    COrvGame* pGame = pApp->GetObjectGame();
    if (CGameArea* pArea = pGame != nullptr ? pGame->GetVisibleArea() : nullptr) {
        pApp->cSoundMixer.SetCurrentArea((intptr_t)pArea);
        pApp->cSoundMixer.UpdateSoundList();
        if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
            pWorld->m_cWeather.RefreshWeather(FALSE);
        // Music still playing is left alone; the area's music fields are reset just when none is.
        if (pApp->cSoundMixer.IsMusicIdle()) {
            pArea->m_nMusicDelay = 10;
            pArea->m_nMusicStarted = 0;
        }
    }
}

POINT CLoadingScreen::BoxOrigin() const
{
    // Centres the box: a box 640 wide on a screen of 1024 starts at x 192. Pictures add this
    // origin to their box coordinates.
    return POINT{(g_nScreenWidth - m_layout.nBoxWidth) / 2, (g_nScreenHeight - m_layout.nBoxHeight) / 2};
}

void CLoadingScreen::DrawPicture(CVidMosaic& picture, int x, int y, const RECT& rClip)
{
    // Position and clip both come in box coordinates. The picture is drawn at its own size and
    // rClip cuts it, which is how the progress bars show a part of their fill.
    SIZE size{0, 0};
    // Pictures are demanded by the show, but one that failed to load must not be used as
    // demanded: each draw asks again, which costs a count.
    if (!picture.GetSize(size, FALSE))
        return;
    POINT ptBox = BoxOrigin();
    RECT rScreenClip = rClip;
    OffsetRect(&rScreenClip, ptBox.x, ptBox.y);
    picture.Render((int)CVIDORV_SURFACE_BACK, ptBox.x + x, ptBox.y + y, SizeRect(size), rScreenClip, 0, FALSE);
}

void CLoadingScreen::DrawCentred(CVidMode* pMode, const CString& sText, int x, int y)
{
    if (sText.IsEmpty())
        return;
    // Here x is the middle of the text: a width of 101 starts it 50 pixels to the left. Unlike
    // DrawPicture, no box origin is added, and the caller must hold the back surface lock.
    LONG nWidth = m_fontNormal.GetStringLength(sText, FALSE);
    RECT rBox{0, 0, m_layout.nBoxWidth, m_layout.nBoxHeight};
    pMode->TextOut(&m_fontNormal, sText, x - nWidth / 2, y, rBox, 0, FALSE);
}

void CLoadingScreen::DrawBackground(CVidMode* pMode)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    // The borders are stored at single size and scaled on each use, whereas m_layout is doubled in
    // place by ScaleLayout.
    int nScale = pApp->m_bDoubleSize1 ? 2 : 1;
    const RECT rScreen{0, 0, g_nScreenWidth, g_nScreenHeight};
    for (int i = 0; i < 4; ++i) {
        const CTarsenBorder& border = pApp->m_aBorders[i];
        // A border without width or height is not in use at this screen size.
        if (border.nWidth == 0 || border.nHeight == 0)
            continue;
        RECT rSource{0, 0, border.nWidth * nScale, border.nHeight * nScale};
        m_aSideBars[i].Render((int)CVIDORV_SURFACE_BACK, border.x * nScale, border.y * nScale, rSource, rScreen, 0,
                              FALSE);
    }
    const RECT rBox{0, 0, m_layout.nBoxWidth, m_layout.nBoxHeight};
    DrawPicture(m_vmBackground, 0, 0, rBox);
    POINT ptBox = BoxOrigin();
    // The lock takes screen coordinates, so the box is moved to its origin. Pictures are rendered
    // before the lock is taken and text inside it; the unlock belongs to a lock that succeeded.
    RECT rLock = rBox;
    OffsetRect(&rLock, ptBox.x, ptBox.y);
    if (!m_bAreaMode) {
        if (m_strrefTitle != 0 && pMode->LockBackSurface(rLock)) {
            DrawCentred(pMode, FetchString(m_strrefTitle), m_layout.nTitleX, m_layout.nTitleY);
            pMode->UnlockBackSurface();
        }
        return;
    }
    // The area picture goes over the background and under the title, so this order must stay.
    if (!m_resAreaPicture.IsEmpty())
        DrawPicture(m_vmAreaPicture, m_layout.nAreaPictureX, m_layout.nAreaPictureY, rBox);
    if (m_strrefAreaTitle != 0 && pMode->LockBackSurface(rLock)) {
        DrawCentred(pMode, FetchString(m_strrefAreaTitle), m_layout.nTitleX, m_layout.nTitleY);
        pMode->UnlockBackSurface();
    }
}

void CLoadingScreen::DrawPlayers(CVidMode* pMode, LONG nDone, LONG nTotal, BYTE nMode, BOOL bNetworkTitle,
                                 DWORD nNumber)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    POINT ptBox = BoxOrigin();
    RECT rLock{0, 0, m_layout.nBoxWidth, m_layout.nBoxHeight};
    OffsetRect(&rLock, ptBox.x, ptBox.y);
    // Three centred texts, the last of them the number passed in. If the lock fails they are left
    // out for this frame and the players are still drawn.
    if (bNetworkTitle && pMode->LockBackSurface(rLock)) {
        CString sNumber;
        sNumber.Format("%d", (int)nNumber);
        DrawCentred(pMode, FetchString(13980), m_layout.nNetworkTitleX, m_layout.nNetworkTitleY1);
        DrawCentred(pMode, FetchString(11794), m_layout.nNetworkTitleX, m_layout.nNetworkTitleY2);
        DrawCentred(pMode, sNumber, m_layout.nNetworkTitleX, m_layout.nNetworkTitleY3);
        pMode->UnlockBackSurface();
    }
    CNetwork& network = pApp->cNetwork;
    // The local player's progress comes from the arguments; the others' comes from the progress
    // record, slot by slot.
    int nLocal = network.FindPlayerLocationByID(network.m_nLocalPlayerId, FALSE);
    CProgressBar& bar = pApp->m_cProgressBar;
    for (int nSlot = 0; nSlot < CPROGRESSBAR_MAX_PLAYERS; ++nSlot) {
        // An ID of 0 marks a free slot. It is skipped, but the other players keep the places their
        // slot numbers give them.
        if (network.GetPlayerID(nSlot) == 0)
            continue;
        CString sName;
        network.GetPlayerName(nSlot, sName);
        BYTE nFlag = nMode;
        LONG nPlayerDone = nDone, nPlayerTotal = nTotal;
        if (nSlot != nLocal) {
            nFlag = bar.GetPlayerFlag(nSlot);
            nPlayerDone = bar.GetPlayerDone(nSlot);
            nPlayerTotal = bar.GetPlayerTarget(nSlot);
        }
        POINT pt = PlayerBox(nSlot);
        RECT rPlayer{pt.x, pt.y, pt.x + m_layout.nPlayerBoxWidth, pt.y + m_layout.nPlayerBoxHeight};
        DrawPicture(m_vmSmallBackground, pt.x, pt.y + m_layout.nSmallBarDy, rPlayer);
        // A player without a total counts as done here and shows a lit skull over an empty bar.
        // For one still at work in mode 1, the test below succeeds for 9 to 15 out of 0 to 15, so
        // the skull is lit in about 7 of 16 frames.
        BOOL bLit = IsDone(nPlayerDone, nPlayerTotal);
        // A player still at work in its status mode shows a flickering skull.
        if (!bLit && nFlag == 1)
            bLit = CrtRand() % 16 > 8;
        DrawPicture(bLit ? m_vmSmallSkullLit : m_vmSmallSkull, pt.x + m_layout.nSmallSkullDx,
                    pt.y + m_layout.nSmallSkullDy, rPlayer);
        int nEnd = SmallFillEnd(nSlot, nPlayerDone, nPlayerTotal);
        // The fill picture is drawn in full and clipped at its end. The clip never passes the
        // player's box, and an end at or before the box's left edge draws no fill at all.
        RECT rFill = rPlayer;
        rFill.right = std::min<LONG>(rFill.right, nEnd);
        if (rFill.right > rFill.left)
            DrawPicture(m_vmSmallFill, pt.x + m_layout.nSmallFillDx, pt.y + m_layout.nSmallFillDy, rFill);
        DrawPicture(m_vmSmallCap, nEnd, pt.y + m_layout.nSmallCapDy, rPlayer);
        if (!sName.IsEmpty() && pMode->LockBackSurface(rLock)) {
            // Limits the name to its column, so a long one is cut instead of running into the next
            // player's; the height is left open.
            RECT rName{pt.x + m_layout.nNameDx, 0, pt.x + m_layout.nNameDx + m_layout.nNameWidth, m_layout.nBoxHeight};
            pMode->TextOut(&m_fontNormal, sName, pt.x + m_layout.nNameDx, pt.y + m_layout.nNameDy, rName, 0, FALSE);
            pMode->UnlockBackSurface();
        }
    }
    // One flip after the last player, so that a half-drawn list is never shown.
    pMode->Flip(TRUE);
}

BOOL CLoadingScreen::DrawBigBar(CVidMode* pMode, LONG nDone, LONG nTotal, BYTE nMode, DWORD nStatusStrRef)
{
    const RECT rBox{0, 0, m_layout.nBoxWidth, m_layout.nBoxHeight};
    DrawPicture(m_vmBigBackground, m_layout.nBigBarX, m_layout.nBigBarY, rBox);
    // Mode 0 shows the bar with skull, fill and cap, and the hint below. Mode 1 shows a status
    // text and the animated skull. Any other mode leaves the bare bar background.
    if (nMode == 0) {
        DrawPicture(IsDone(nDone, nTotal) ? m_vmBigSkullLit : m_vmBigSkull, m_layout.nBigSkullX, m_layout.nBigSkullY,
                    rBox);
        int nEnd = BigFillEnd(nDone, nTotal);
        RECT rFill = rBox;
        // The fill is clipped at the same x where the cap is drawn next, so the two meet without a
        // gap.
        rFill.right = nEnd;
        DrawPicture(m_vmBigFill, m_layout.nBigFillX, m_layout.nBigFillY, rFill);
        DrawPicture(m_vmBigCap, nEnd, m_layout.nBigCapY, rBox);
    }
    POINT ptBox = BoxOrigin();
    RECT rLock = rBox;
    OffsetRect(&rLock, ptBox.x, ptBox.y);
    // Without the lock no text can be drawn, but the pictures already are, so the frame is still
    // flipped. FALSE makes Draw leave early.
    if (!pMode->LockBackSurface(rLock)) {
        pMode->Flip(TRUE);
        return FALSE;
    }
    if (nMode == 1) {
        // The text is fetched when the strref changes and not for each frame. Draw resets the
        // remembered strref on a full repaint.
        if (m_nDrawnStatus != nStatusStrRef) {
            m_sDrawnStatus = FetchString(nStatusStrRef);
            m_nDrawnStatus = nStatusStrRef;
        }
        DrawCentred(pMode, m_sDrawnStatus, m_layout.nHintX, m_layout.nHintY);
        // The animation moves one cell for each frame drawn and starts over at its end, so its
        // speed follows how often progress is reported.
        if (m_vcSkull.IsEndOfSequence(FALSE))
            m_vcSkull.FrameSet(0);
        else
            m_vcSkull.FrameAdvance();
        m_vcSkull.RealizePalette(0);
        pMode->RenderCell(&m_vcSkull, m_layout.nBigSkullX, m_layout.nBigSkullY, rBox, FALSE, 0);
    } else if (nMode == 0) {
        // Kept like the status text: GetHintText runs again when the hint changes or a full
        // repaint resets m_nDrawnHint.
        if (m_nDrawnHint != m_nHint) {
            m_sDrawnHint = GetHintText();
            m_nDrawnHint = m_nHint;
        }
        const CString sHint = m_sDrawnHint;
        CString aLines[CLOADINGSCREEN_HINT_LINES];
        // The first wrap, at full width, only finds out how many lines the hint needs.
        int nLines = SnWrapText(&m_fontNormal, sHint, m_layout.nHintWidth, CLOADINGSCREEN_HINT_LINES, aLines, FALSE,
                                FALSE, FALSE, NO_BLANK_BREAK);
        if (nLines > 1) {
            // Wrapped again at the width the lines would share evenly, so that none is short.
            LONG nWidth = m_fontNormal.GetStringLength(sHint, FALSE);
            // Rounded up, so the shares cover the whole text: a width of 301 over two lines gives
            // 151 each. With 150 a pixel would be left over.
            int nEven = (int)((nWidth + nLines - 1) / nLines);
            // Emptied so that no text of the first wrap stays behind if the second one fills fewer
            // lines.
            for (CString& sLine : aLines)
                sLine.Empty();
            nLines = SnWrapText(&m_fontNormal, sHint, nEven, CLOADINGSCREEN_HINT_LINES, aLines, FALSE, FALSE, FALSE,
                                NO_BLANK_BREAK);
        }
        if (nLines > 0) {
            // HintBaselines may write four entries, so CLOADINGSCREEN_HINT_LINES must not go below
            // four. The count comes from the second wrap when there was one, so the lines are
            // centred by what is really drawn.
            int aBaselines[CLOADINGSCREEN_HINT_LINES] = {};
            HintBaselines(nLines, m_fontNormal.GetSecondFontHeight(FALSE), aBaselines);
            for (int i = 0; i < nLines; ++i)
                DrawCentred(pMode, aLines[i], m_layout.nHintX, aBaselines[i]);
        }
    }
    pMode->UnlockBackSurface();
    pMode->Flip(TRUE);
    return TRUE;
}

void CLoadingScreen::Draw(LONG nDone, LONG nTotal, BYTE nMode, DWORD nStatusStrRef, BOOL bNetworkLayout,
                          BOOL bNetworkTitle, DWORD nNumber)
{
    if (!m_bVisible)
        return;
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CVidMode* pMode = pApp->GetActiveEngine()->pVidMode;
    DWORD nNow = GetTickCount();
    // In the network layout each frame starts from the background, which wipes the bars and names
    // of the frame before; a player who has left disappears this way.
    if (bNetworkLayout)
        m_nDrawCount = 0;
    // The subtraction is unsigned, so it stays right when the tick count wraps around to 0.
    if (nNow - m_nLastFullDraw > FULL_REPAINT_MS) {
        m_nDrawCount = 0;
        m_nLastFullDraw = nNow;
    }
    // A full repaint fetches the texts again: a talk table may have changed meanwhile.
    if (m_nDrawCount == 0) {
        // Neither value matches a real hint or status, so DrawBigBar fetches its text anew.
        m_nDrawnHint = -1;
        m_nDrawnStatus = 0xFFFFFFFF;
    }
    // The count goes from 0 to 2 and then the background rests, while the progress part is still
    // drawn each time. While suspended nothing is painted and the count stands still, so a repaint
    // that is due happens after the return.
    if (m_nDrawCount < 2 && !pApp->m_bSuspended) {
        DrawBackground(pMode);
        ++m_nDrawCount;
    }
    // A count above 0 means the background has been painted at least once since the last reset;
    // the progress part is not drawn without it.
    if (m_nDrawCount > 0 && !pApp->m_bSuspended) {
        if (pApp->m_bModeChanging) {
            // The surfaces are changing, so this frame is given up and the next ones paint
            // everything again.
            m_nDrawCount = 0;
        } else if (bNetworkLayout) {
            DrawPlayers(pMode, nDone, nTotal, nMode, bNetworkTitle, nNumber);
        } else if (!DrawBigBar(pMode, nDone, nTotal, nMode, nStatusStrRef)) {
            return;
        }
    }
    // Tells the area drawing to repaint, since this screen has covered it. The flag is set for a
    // suspended frame as well, but not after a failed lock in DrawBigBar.
    g_bAreaRepaint = TRUE;
}
