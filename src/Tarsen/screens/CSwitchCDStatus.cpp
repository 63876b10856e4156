// The disc prompt's show, hide and frame. Show demands the border panels' backgrounds, the two
// pictures and the fonts; every frame while the resource manager waits draws the four lines
// and the note below them and flips; hide gives everything back and the pointer with it.
#include "Tarsen/screens/CSwitchCDStatus.h"

#include <algorithm>
#include <climits>

#include "platform/CCriticalSectionGuard.h"
#include "platform/Rect.h"
#include "platform/Timing.h"
#include "sarnic/app/CEngine.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIManager.h"

namespace {

constexpr DWORD FONT_WHITE = 0xFFFFFF;

// Null when no engine is active or the active one has no mode; Update tests for this before it
// calls Show, Hide or Draw.
CVidMode* ActiveMode(CTarsenSarnic& app)
{
    CEngine* pEngine = app.GetActiveEngine();
    return pEngine != nullptr ? pEngine->pVidMode : nullptr;
}

RECT ScreenRect()
{
    return RECT{0, 0, g_nScreenWidth, g_nScreenHeight};
}

// Draws a picture the show demanded at (x, y); one that failed to load draws nothing.
void DrawPicture(CVidMosaic& picture, int x, int y, const RECT& rClip)
{
    // The size is asked for first because the whole picture serves as the source rectangle.
    SIZE size{0, 0};
    if (!picture.GetSize(size, FALSE))
        return;
    picture.Render((int)CVIDORV_SURFACE_BACK, x, y, RECT{0, 0, size.cx, size.cy}, rClip, 0, FALSE);
}

} // namespace

CSwitchCDStatus::~CSwitchCDStatus()
{
    ReleaseAll();
}

void CSwitchCDStatus::AdjustLayout(BOOL bDoubleSize)
{
    // m_bLayoutAdjusted makes a repeated call harmless: the 800 x 600 box becomes 1600 x 1200 once
    // and is not doubled again.
    if (!bDoubleSize || m_bLayoutAdjusted)
        return;
    m_bLayoutAdjusted = TRUE;
    CSwitchCDLayout& l = m_layout;
    for (int* p : {&l.nRequestX, &l.nRequestY, &l.nHeadingY, &l.nLine1Y, &l.nLine2Y, &l.nLine3Y, &l.nBoxX, &l.nBoxY,
                   &l.nBoxWidth, &l.nBoxHeight, &l.nWidth, &l.nHeight})
        *p *= 2;
}

POINT CSwitchCDStatus::Origin() const
{
    // On a 1024 x 768 screen the 800 x 600 box starts at (112, 84). A screen smaller than the box
    // gives a negative origin, and the drawing is then clipped to the screen.
    return POINT{(g_nScreenWidth - m_layout.nWidth) / 2, (g_nScreenHeight - m_layout.nHeight) / 2};
}

// Fills aLines[0] to aLines[3], so the caller must pass an array of at least four strings.
void CSwitchCDStatus::ComposeLines(BYTE nDisc, const CString& sDrive, BYTE nSingleMedia, BYTE bDiscInDrive,
                                   CString* aLines)
{
    aLines[0] = FetchString(CSWITCHCDSTATUS_STRREF_HEADING);
    // Format takes C varargs, hence GetString on each argument; the temporary strings live until
    // the whole statement is done.
    aLines[1].Format("%s %s",
                     FetchString(bDiscInDrive ? CSWITCHCDSTATUS_STRREF_WRONG_DISC : CSWITCHCDSTATUS_STRREF_NO_DISC)
                         .GetString(),
                     sDrive.GetString());
    if (nSingleMedia)
        aLines[2] = FetchString(CSWITCHCDSTATUS_STRREF_SINGLE_MEDIA);
    else
        aLines[2].Format("%s %01d", FetchString(CSWITCHCDSTATUS_STRREF_DISC).GetString(), (int)nDisc);
    aLines[3].Format("%s %s", FetchString(CSWITCHCDSTATUS_STRREF_DRIVE).GetString(), sDrive.GetString());
}

void CSwitchCDStatus::Update(BOOL bShow, BOOL bDraw, BYTE nDisc, const CString& sDrive, BYTE nSingleMedia,
                             BYTE bDiscInDrive)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return;
    // Held for the whole call, so a frame cannot draw with pictures that another thread is
    // demanding or releasing at that moment.
    CCriticalSectionGuard guard(m_csLock);
    // A frame that comes after the prompt has ended is dropped here, as is a call made while there
    // is no video mode to draw on.
    if ((bDraw == 1 && !pApp->cDimm.m_bDiscPromptActive) || ActiveMode(*pApp) == nullptr)
        return;
    // With the overlay down only a show request passes; a hide or a frame then has nothing to work
    // on. With it up, all three go on.
    if (!((bShow && bDraw != 1) || m_bUp))
        return;
    if (bDraw == 1) {
        if (!m_bUp || pApp->m_bSuspended)
            return;
        Draw(nDisc, sDrive, nSingleMedia, bDiscInDrive);
        // The flags are read again after drawing, so a mode change or suspension that began
        // meanwhile prevents the flip.
        if (!pApp->m_bModeChanging && !pApp->m_bSuspended)
            ActiveMode(*pApp)->Flip(FALSE);
    } else if (bShow) {
        Show();
    } else {
        Hide();
    }
}

void CSwitchCDStatus::Show()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    // Polls every 50 ms until the mode change is over, before any picture or font is set up for
    // the display.
    while (pApp->m_bModeChanging)
        Sleep(50);
    // A second round of demands would need a second round of releases, which the one flag per
    // resource cannot record.
    if (m_bUp)
        return;
    BOOL bDouble = pApp->m_bDoubleSize1 != 0;
    for (int i = 0; i < 4; ++i)
        m_aBorders[i].SetResRef(CResRef(pApp->m_aBorders[i].szImage), bDouble);
    m_vmBackground.SetResRef(CResRef("GTRCDBG"), bDouble);
    m_vmRequest.SetResRef(CResRef("GTRCDREQ"), bDouble);
    for (CVidFont* pFont : {&m_fontLines, &m_fontBox}) {
        pFont->SetResRef(CResRef("NORMAL"), bDouble, TRUE);
        pFont->Load3d();
        pFont->SetColor(FONT_WHITE, 0, FALSE);
    }
    // A picture or font the game data lack stays empty: it draws nothing.
    int n = 0;
    // The order of this list fixes the indices of m_abHeld: 0 to 3 the borders, 4 the background,
    // 5 the request picture. ReleaseAll walks the same list and Draw uses the same numbers, so the
    // three must change together.
    for (CVidMosaic* p : {&m_aBorders[0], &m_aBorders[1], &m_aBorders[2], &m_aBorders[3], &m_vmBackground, &m_vmRequest})
        m_abHeld[n++] = p->m_cResMosaic.Demand() != nullptr;
    m_abFontHeld[0] = m_fontLines.m_cResCell.Demand() != nullptr;
    m_abFontHeld[1] = m_fontBox.m_cResCell.Demand() != nullptr;
    if (pApp->m_pCursor != nullptr) {
        pApp->m_pCursor->SetCursor(CSWITCHCDSTATUS_CURSOR, FALSE);
        pApp->m_pCursor->UpdatePointer(ActiveMode(*pApp));
    }
    // Set last, once the resources are in place, since Update lets frames through on this flag.
    m_bUp = TRUE;
}

// Releases just what the flags say was obtained and clears each flag, so the destructor can call
// it after Hide without releasing anything twice.
void CSwitchCDStatus::ReleaseAll()
{
    int n = 0;
    for (CVidMosaic* p : {&m_aBorders[0], &m_aBorders[1], &m_aBorders[2], &m_aBorders[3], &m_vmBackground, &m_vmRequest}) {
        if (m_abHeld[n])
            p->m_cResMosaic.Release();
        m_abHeld[n++] = FALSE;
    }
    CVidFont* apFonts[] = {&m_fontLines, &m_fontBox};
    for (int i = 0; i < 2; ++i) {
        if (m_abFontHeld[i]) {
            apFonts[i]->m_cResCell.Release();
            apFonts[i]->Unload3d();
        }
        m_abFontHeld[i] = FALSE;
    }
}

void CSwitchCDStatus::Hide()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    ReleaseAll();
    m_bUp = FALSE;
    // A one-time request: the flag is cleared before the engine is activated, so the next hide
    // does not repeat it. The key states are synchronised afterwards.
    if (m_bReactivate) {
        m_bReactivate = FALSE;
        if (CEngine* pEngine = pApp->GetActiveEngine())
            pEngine->OnActivate();
        pApp->SyncAsyncKeyStates();
    }
    // Only reached with the overlay up: a hidden window holds the loader until it comes
    // back, unless the program is closing.
    while (pApp->m_bSuspended && !pApp->m_bQuitting)
        Sleep(25);
    COrvGame* pGame = pApp->GetObjectGame();
    // While a game is running its pointer is left alone; otherwise the prompt's cursor is replaced
    // by cursor 0 and switched on.
    if ((pGame == nullptr || pGame->m_bGameRunning == 0) && pApp->m_pCursor != nullptr) {
        pApp->m_pCursor->SetCursor(0, TRUE);
        pApp->m_pCursor->m_bOn = 1;
    }
    // The overlay was drawn straight over the screen, so the interface has to repaint what lay
    // beneath. An active engine that is no CScreenBase gives null here and is passed over.
    if (CScreenBase* pScreen = dynamic_cast<CScreenBase*>(pApp->GetActiveEngine()))
        pScreen->GetUIManager()->InvalidateRect(nullptr);
}

void CSwitchCDStatus::Draw(BYTE nDisc, const CString& sDrive, BYTE nSingleMedia, BYTE bDiscInDrive)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CVidMode* pMode = ActiveMode(*pApp);
    const RECT rScreen = ScreenRect();
    // Border positions and sizes are kept in single-size units and scaled here. The layout values
    // are used as they are, because AdjustLayout has doubled them where needed.
    int nScale = pApp->m_bDoubleSize1 ? 2 : 1;
    for (int i = 0; i < 4; ++i) {
        const CTarsenBorder& border = pApp->m_aBorders[i];
        if (border.nWidth == 0 || border.nHeight == 0 || !m_abHeld[i])
            continue;
        RECT rSource{0, 0, border.nWidth * nScale, border.nHeight * nScale};
        m_aBorders[i].Render((int)CVIDORV_SURFACE_BACK, border.x * nScale, border.y * nScale, rSource, rScreen, 0,
                             FALSE);
    }
    POINT ptOrigin = Origin();
    if (m_abHeld[4])
        DrawPicture(m_vmBackground, ptOrigin.x, ptOrigin.y, rScreen);
    if (m_abHeld[5])
        DrawPicture(m_vmRequest, ptOrigin.x + m_layout.nRequestX, ptOrigin.y + m_layout.nRequestY, rScreen);
    // Pictures are rendered before the surface is locked, text while it is locked. No return may
    // be added between here and UnlockBackSurface, or the surface stays locked.
    if (!pMode->LockBackSurface(rScreen))
        return;
    CString aLines[4];
    ComposeLines(nDisc, sDrive, nSingleMedia, bDiscInDrive, aLines);
    if (m_abFontHeld[0]) {
        const int aBaselines[4] = {m_layout.nHeadingY, m_layout.nLine1Y, m_layout.nLine2Y, m_layout.nLine3Y};
        for (int i = 0; i < 4; ++i) {
            // Each line is centred on the screen by its own width: 200 pixels on a screen 800 wide
            // start at x = 300.
            LONG nWidth = m_fontLines.GetStringLength(aLines[i], TRUE);
            pMode->TextOut(&m_fontLines, aLines[i], (g_nScreenWidth - (int)nWidth) / 2, ptOrigin.y + aBaselines[i],
                           rScreen, 0, TRUE);
        }
    }
    if (m_abFontHeld[1])
        DrawTextBox(pMode, ptOrigin.x + m_layout.nBoxX, ptOrigin.y + m_layout.nBoxY,
                    SIZE{m_layout.nBoxWidth, m_layout.nBoxHeight}, rScreen, FetchString(CSWITCHCDSTATUS_STRREF_BOX),
                    &m_fontBox, CSWITCHCDSTATUS_TEXT_BOX_FLAGS);
    pMode->UnlockBackSurface();
}

void CSwitchCDStatus::DrawTextBox(CVidMode* pMode, int x, int y, SIZE size, const RECT& rClip, const CString& sText,
                                  CVidFont* pFont, DWORD dwFlags)
{
    RECT rBox{x, y, x + size.cx, y + size.cy};
    RECT rDraw;
    // Nothing to do when the box lies wholly outside the clip or the text is empty. Otherwise
    // rDraw holds the visible part of the box.
    if (!IntersectRect(&rDraw, &rBox, &rClip) || sText.IsEmpty())
        return;
    // A font without a usable height, or one taller than the box, falls back to the box height,
    // which leaves room for one line. A box without height then ends the call before the division
    // below.
    int nLineHeight = pFont->GetSecondFontHeight(TRUE);
    if (nLineHeight <= 0 || size.cy < nLineHeight)
        nLineHeight = (int)size.cy;
    if (nLineHeight <= 0)
        return;
    // Only as many lines as the box holds, and never more than the array does.
    int nMaxLines = std::min<int>((int)size.cy / nLineHeight, CSWITCHCDSTATUS_BOX_LINES);
    CString aLines[CSWITCHCDSTATUS_BOX_LINES];
    int nLines = SnWrapText(pFont, sText, (int)size.cx, nMaxLines, aLines, FALSE, TRUE, TRUE, INT_MAX);
    // Centres the block vertically. For a box at y 545, 48 high, with three lines of 15: 545 + 24
    // - 22 = 547, the half of 45 being rounded down.
    int nTop = y + (int)size.cy / 2 - nLines * nLineHeight / 2;
    // Added to each line's top because TextOut is given the baseline.
    int nBase = pFont->GetFontHeight(TRUE);
    for (int i = 0; i < nLines; ++i)
        pMode->TextOut(pFont, aLines[i], x, nTop + i * nLineHeight + nBase, rDraw, 0, TRUE);
}
