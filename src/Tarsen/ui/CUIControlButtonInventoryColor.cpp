/*
 * Colour buttons of the inventory screen, each with a swatch of the member's present colour over
 * the button. One table ties a control id to its colour number and tooltip; drawing asks the
 * screen for that colour's value and a click hands the screen the colour number.
 */
#include "Tarsen/ui/CUIControlButtonInventoryColor.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/ui/CUIManager.h"
#include "platform/Log.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR COLOR_CELL = "COLGRAD";
constexpr LONG COLOR_SWATCH_SIDE = 42;

struct CColorButtonRow {
    DWORD nId;
    int nColor;
    DWORD nToolTip;
};
// Control id, colour number, tooltip text. Control 62 stands for colour 2; an id that is not
// listed gets no tooltip and colour 0.
constexpr CColorButtonRow COLOR_BUTTONS[] = {{62, 2, 12007}, {63, 1, 12008}, {82, 6, 37560}, {83, 3, 37559}};

} // namespace

CUIControlButtonInventoryColor::CUIControlButtonInventoryColor(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    for (const CColorButtonRow& row : COLOR_BUTTONS)
        if (row.nId == m_nID)
            SetToolTip(row.nToolTip, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
    m_cSwatch.SetResRefDoubleSize(CResRef(COLOR_CELL), GetManager() != nullptr && GetManager()->m_bDoubleSize);
}

int CUIControlButtonInventoryColor::GetColor(DWORD nId)
{
    for (const CColorButtonRow& row : COLOR_BUTTONS)
        if (row.nId == nId)
            return row.nColor;
    return 0;
}

void CUIControlButtonInventoryColor::DrawSwatch(CUIControlButton& control, CVidCell& cell, CVidPalette& palette,
                                                WORD nFrame, LONG nValue, const RECT& rClip)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.m_pCurrentMode : nullptr;
    CVidBitmap* pRanges = CGameAnimationType::GetColorRangeBitmap();
    // The value is cast to a byte below, where 256 would turn into 0, so anything outside 0 to 255
    // is refused first.
    if (pMode == nullptr || pRanges == nullptr || nValue < 0 || nValue > 255)
        return;
    RECT rControl;
    control.GetScreenRect(rControl);
    // The square is 42 pixels a side, or 84 in double size, whatever the control's own size.
    const LONG nSide = COLOR_SWATCH_SIDE * (control.GetManager() != nullptr && control.GetManager()->m_bDoubleSize ? 2 : 1);
    const RECT rSquare{rControl.left, rControl.top, rControl.left + nSide, rControl.top + nSide};
    RECT rDraw;
    if (!IntersectRect(&rDraw, &rSquare, &rClip))
        return;
    palette.SetRange(0, (BYTE)nValue, *pRanges);
    cell.SetPalette(palette);
    cell.SequenceSet(0);
    cell.FrameSet((SHORT)nFrame);
    BOOL bDrawn = FALSE;
    // Release is matched to a successful Demand, so it also runs when the surface could not be
    // locked.
    if (cell.m_cResCell.Demand() != nullptr) {
        if (pMode->LockBackSurface(rDraw)) {
            // Positions inside the lock count from its corner.
            const RECT rLockClip{0, 0, rDraw.right - rDraw.left, rDraw.bottom - rDraw.top};
            cell.RealizePalette(CVIDPALETTE_KEEP_KEY);
            // The cell's place is relative to the locked part: with the control at x 100 and a
            // clip from 110, it is drawn at -10 and its first ten columns are cut off.
            bDrawn = pMode->RenderCell(&cell, rControl.left - rDraw.left, rControl.top - rDraw.top, rLockClip, TRUE, 0);
            pMode->UnlockBackSurface();
        }
        cell.m_cResCell.Release();
    }
    if (!bDrawn)
        LogPrintf("Inventory screen: the colour swatch of control %u cannot be drawn\n", control.m_nID);
}

BOOL CUIControlButtonInventoryColor::Draw(const RECT& rClip)
{
    // The button goes first, so that the swatch lies on top of it.
    CUIControlButton::Draw(rClip);
    CScreenInventory* pScreen = ScreenOf<CScreenInventory>();
    if (pScreen == nullptr)
        return TRUE;
    const LONG nValue = pScreen->GetMemberColor(GetColor(m_nID));
    // A negative value means there is no colour to show, and the plain button stays.
    if (nValue >= 0)
        DrawSwatch(*this, m_cSwatch, m_cPalette, m_bPressed ? 1 : 0, nValue, rClip);
    return TRUE;
}

void CUIControlButtonInventoryColor::OnLButtonClick(LONG x, LONG y)
{
    CScreenInventory* pScreen = ScreenOf<CScreenInventory>();
    SN_ASSERT(pScreen != nullptr, "pInventory != NULL");
    pScreen->OnColorButton(GetColor(m_nID));
}
