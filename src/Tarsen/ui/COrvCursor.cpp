// The cursor only picks the picture; the video mode draws it at each flip. A picture change
// clears the application's pointer-drawn flag, so that the next flip draws the new one.
#include "Tarsen/ui/COrvCursor.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr DWORD CORVCURSOR_TINT_FLAGS = 0xA0000;
constexpr COLORREF CORVCURSOR_NO_TINT = 0xFFFFFF;
constexpr COLORREF CORVCURSOR_GREY_TINT = 0x808080; // a choice that cannot be made here
const char* const CORVCURSOR_CELLS = "CURSORS";
const char* const CORVCURSOR_ARROWS = "CURSARW";

CVidMode* ActiveMode()
{
    return g_pSarnic != nullptr ? g_pSarnic->GetCurrentVideoMode() : nullptr;
}

void RequestPointerDraw()
{
    if (g_pSarnic != nullptr)
        g_pSarnic->m_bPointerFlag = 0;
}

void NameCell(CVidCell& cell, const char* pszName)
{
    CResRef resRef(pszName);
    cell.m_cResCell.SetResRef(resRef, TRUE, TRUE);
    cell.m_cResBAH.SetResRef(resRef, TRUE, FALSE);
}

} // namespace

COrvCursor::~COrvCursor()
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.m_pCurrentMode : nullptr;
    if (pMode == nullptr)
        return;
    CVidCell* pShown = pMode->GetPointer();
    if (pShown == &m_cCursorCell || pShown == &m_cArrowCell || pShown == &m_cCustomCell) {
        pMode->SetPointerImage(nullptr, 0, -1);
        pMode->m_bPointerSet = FALSE;
    }
}

BOOL COrvCursor::LoadArt()
{
    NameCell(m_cArrowCell, CORVCURSOR_ARROWS);
    NameCell(m_cCursorCell, CORVCURSOR_CELLS);
    // FIXME: the tooltip scroll's art ("TOOLTIP") comes with the tooltip.
    m_bOn = 1;
    return TRUE;
}

WORD COrvCursor::ArrowSequence(int nDirection)
{
    static const WORD s_aSequences[8] = {2, 1, 0, 7, 6, 5, 4, 3};
    return nDirection >= 0 && nDirection < 8 ? s_aSequences[nDirection] : 3;
}

CVidCell* COrvCursor::GetCurrentCell()
{
    if (m_nCursor == CORVCURSOR_SCROLL)
        return &m_cArrowCell;
    if (m_nCursor == CORVCURSOR_CUSTOM)
        return &m_cCustomCell;
    return &m_cCursorCell;
}

void COrvCursor::ShowCell(CVidMode* pMode, CVidCell* pCell, BYTE bFrameOnly)
{
    // The tooltip's owner is dropped only when the tooltip was the picture, and it never is
    // until the tooltip scroll exists.
    if (pCell != nullptr) {
        pMode->m_csPointer.Lock();
        pCell->FrameSet(0);
        pMode->m_csPointer.Unlock();
    }
    pMode->SetPointerImage(pCell, bFrameOnly, -1);
    pMode->m_bPointerSet = pCell != nullptr;
}

void COrvCursor::SetCursor(int nCursor, BOOL bForce)
{
    CVidMode* pMode = ActiveMode();
    GetCurrentCell()->SetTintColor(CORVCURSOR_NO_TINT);
    m_bGreyed = FALSE;
    if (pMode != nullptr)
        pMode->m_dwPointerRenderFlags &= ~CORVCURSOR_TINT_FLAGS;
    if (!bForce && nCursor == m_nCursor)
        return;
    if (pMode != nullptr) {
        if (nCursor == CORVCURSOR_SCROLL) {
            pMode->m_csPointer.Lock();
            m_cArrowCell.SequenceSet(ArrowSequence(m_nDirection));
            pMode->m_csPointer.Unlock();
            if (pMode->GetPointer() != &m_cArrowCell)
                ShowCell(pMode, &m_cArrowCell, 1);
        } else if (nCursor == CORVCURSOR_TOOLTIP || nCursor == CORVCURSOR_CUSTOM) {
            // FIXME: the tooltip scroll and custom pointers take the number only until they exist.
        } else if (pMode->GetPointer() != &m_cCursorCell) {
            ShowCell(pMode, &m_cCursorCell, 0);
        }
        RequestPointerDraw();
    }
    m_nCursor = nCursor;
}

void COrvCursor::SetGreyed(BOOL bGreyed)
{
    m_bGreyed = bGreyed;
    CVidMode* pMode = ActiveMode();
    GetCurrentCell()->SetTintColor(bGreyed ? CORVCURSOR_GREY_TINT : CORVCURSOR_NO_TINT);
    if (pMode == nullptr)
        return;
    if (bGreyed)
        pMode->m_dwPointerRenderFlags |= CORVCURSOR_TINT_FLAGS;
    else
        pMode->m_dwPointerRenderFlags &= ~CORVCURSOR_TINT_FLAGS;
    RequestPointerDraw();
}

void COrvCursor::SetCustomCursor(const CResRef& icon, BOOL bValue, int nFrame, int nSequence)
{
    if (!(m_customIcon == icon)) {
        m_customIcon = icon;
        m_cCustomCell.m_cResCell.SetResRef(icon, TRUE, TRUE);
    }
    SetCursor(CORVCURSOR_CUSTOM, FALSE);
}

void COrvCursor::UpdatePointer(CVidMode* pMode)
{
    if (pMode == nullptr || g_pSarnic == nullptr || g_pSarnic->m_bQuitting)
        return;
    if (!m_bOn) {
        pMode->SetPointerImage(nullptr, 0, -1);
        pMode->m_bPointerSet = FALSE;
        return;
    }
    if (m_nCursor >= 0 && m_nCursor <= CORVCURSOR_LAST_CELL && m_nCursor % 2 == 0) {
        pMode->m_csPointer.Lock();
        m_cCursorCell.SequenceSet((WORD)(m_bPressed ? m_nCursor + 1 : m_nCursor));
        pMode->m_csPointer.Unlock();
        if (pMode->GetPointer() != &m_cCursorCell)
            ShowCell(pMode, &m_cCursorCell, 0);
        RequestPointerDraw();
    } else if (m_nCursor == CORVCURSOR_SCROLL) {
        pMode->m_csPointer.Lock();
        m_cArrowCell.SequenceSet(ArrowSequence(m_nDirection));
        m_cArrowCell.FrameAdvance();
        pMode->m_csPointer.Unlock();
        RequestPointerDraw();
    } else if (m_nCursor != CORVCURSOR_TOOLTIP && m_nCursor != CORVCURSOR_CUSTOM) {
        pMode->SetPointerImage(nullptr, 0, -1);
    }
}

void COrvCursor::ShowControlToolTip(DWORD nStrRef, CUIControlBase* pControl, WORD /*nKeyMap1*/, WORD /*nKeyMap2*/,
                                    const CString& sHotKey, DWORD nPrefix, DWORD nSuffix)
{
    if (nStrRef == CUICONTROL_NO_STRREF)
        return;
    CString sText;
    if (nPrefix != CUICONTROL_NO_STRREF)
        sText += FetchString(nPrefix);
    sText += FetchString(nStrRef);
    if (nSuffix != CUICONTROL_NO_STRREF)
        sText += FetchString(nSuffix);
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    // FIXME: the keys of key-map entries join the hot key with the key map.
    if (pGame != nullptr && pGame->m_cOptions.m_bHotkeysOnTooltips && !sHotKey.IsEmpty())
        sText += " (" + sHotKey + ")";
    m_sToolTipText = sText;
    m_pToolTipOwner = pControl;
    if (pGame != nullptr)
        pGame->m_nCursorState = CUICONTROL_CURSOR_TOOLTIP;
}

void COrvCursor::SetToolTip(const CString& sText, CUIControlBase* pControl)
{
    m_sToolTipText = sText;
    m_pToolTipOwner = pControl;
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame != nullptr)
        pGame->m_nCursorState = CUICONTROL_CURSOR_TOOLTIP;
}

void COrvCursor::ForgetToolTipOwner()
{
    CUIControlBase* pOwner = m_pToolTipOwner;
    m_pToolTipOwner = nullptr;
    if (pOwner != nullptr)
        pOwner->ResetToolTip();
}
