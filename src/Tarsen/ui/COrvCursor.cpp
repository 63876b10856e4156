// The cursor only picks the picture; the video mode draws it at each flip. A picture change
// clears the application's pointer-drawn flag, so that the next flip draws the new one.
// Pictures come from the game data: one that is missing shows "NOICON" or nothing, and the
// game goes on.
#include "Tarsen/ui/COrvCursor.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/sound/CTlkString.h"
#include "sarnic/video/CVidMode.h"

namespace {

const char* const CORVCURSOR_CELLS = "CURSORS";
const char* const CORVCURSOR_ARROWS = "CURSARW";
const char* const CORVCURSOR_TOOLTIP_CELL = "TOOLTIP";
const char* const CORVCURSOR_NO_ICON = "NOICON";
const char* const CORVCURSOR_CTRL_TEXT = "CTRL-";

CVidMode* ActiveMode()
{
    return g_pSarnic != nullptr ? g_pSarnic->GetCurrentVideoMode() : nullptr;
}

COrvGame* CursorGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

void RequestPointerDraw()
{
    if (g_pSarnic != nullptr)
        g_pSarnic->m_bPointerFlag = 0;
}

// Cell and geometry go by one name and are changed together, so that frames are not placed by
// another picture's geometry.
void NameCell(CVidCell& cell, const char* pszName)
{
    CResRef resRef(pszName);
    cell.m_cResCell.SetResRef(resRef, TRUE, TRUE);
    cell.m_cResBAH.SetResRef(resRef, TRUE, FALSE);
}

// The picture of the mode changes, under its pointer lock.
void ShowPointerPicture(CVidMode* pMode, CVidCell* pCell, BYTE bFrameOnly)
{
    // The redraw request comes last, so that the flip it causes finds the new picture already in
    // place.
    pMode->SetPointerImage(pCell, bFrameOnly, -1);
    pMode->m_bPointerSet = pCell != nullptr;
    RequestPointerDraw();
}

} // namespace

// The mode keeps a plain pointer to the cell it shows. If that is one of this object's four, it is
// taken away before the cells die; a picture from elsewhere stays.
COrvCursor::~COrvCursor()
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pMode == nullptr)
        return;
    CVidCell* pShown = pMode->GetPointer();
    if (pShown == &m_cCursorCell || pShown == &m_cArrowCell || pShown == &m_cCustomCell || pShown == &m_cToolTip) {
        pMode->SetPointerImage(nullptr, 0, -1);
        pMode->m_bPointerSet = FALSE;
    }
}

BOOL COrvCursor::LoadArt()
{
    NameCell(m_cArrowCell, CORVCURSOR_ARROWS);
    NameCell(m_cCursorCell, CORVCURSOR_CELLS);
    NameCell(m_cToolTip, CORVCURSOR_TOOLTIP_CELL);
    // The tooltip counts the sequences of its named cell here, so NameCell must come first. A
    // failure does not keep the pointer from being turned on.
    BOOL bToolTip = m_cToolTip.Initialize();
    m_bOn = 1;
    return bToolTip;
}

WORD COrvCursor::ArrowSequence(int nDirection)
{
    // The sequences run against the directions, as (10 - direction) % 8: direction 0 gives 2, 3
    // gives 7 and 7 gives 3. A direction out of range gets 3 as well.
    static const WORD s_aSequences[8] = {2, 1, 0, 7, 6, 5, 4, 3};
    return nDirection >= 0 && nDirection < 8 ? s_aSequences[nDirection] : 3;
}

// Hidden and unknown numbers fall to the cursor cell, so the result is never null and callers use
// it unchecked.
CVidCell* COrvCursor::GetCurrentCell()
{
    switch (m_nCursor.load()) {
    case CORVCURSOR_SCROLL:
        return &m_cArrowCell;
    case CORVCURSOR_TOOLTIP:
        return &m_cToolTip;
    case CORVCURSOR_CUSTOM:
        return &m_cCustomCell;
    default:
        return &m_cCursorCell;
    }
}

// The lock covers only the reading; it does not keep the control alive once this has returned.
CUIControlBase* COrvCursor::GetToolTipOwner()
{
    CCriticalSectionGuard guard(m_csOwner);
    return m_pToolTipOwner;
}

// Call this before the picture changes: afterwards the mode no longer points at the tooltip, and
// its owner would stay remembered.
void COrvCursor::DropToolTipOwner(CVidMode* pMode)
{
    if (pMode->GetPointer() == &m_cToolTip)
        ForgetToolTipOwner();
}

void COrvCursor::ForgetToolTipOwner()
{
    CCriticalSectionGuard guard(m_csOwner);
    // The owner is reset with the lock still held, so a control that must take the same lock
    // before dying cannot vanish during the call.
    if (m_pToolTipOwner != nullptr)
        m_pToolTipOwner->ResetToolTip();
    m_pToolTipOwner = nullptr;
}

void COrvCursor::ForgetToolTipOwner(CUIControlBase* pOwner)
{
    CCriticalSectionGuard guard(m_csOwner);
    // A dying control is not reset, and a tooltip that has since passed to another control keeps
    // its owner.
    if (m_pToolTipOwner == pOwner)
        m_pToolTipOwner = nullptr;
}

// The tint comes off the cell of the number still stored, so callers run this before they change
// m_nCursor; otherwise the cell being left would stay grey.
void COrvCursor::ResetTint(CVidMode* pMode)
{
    // The main thread reads the tint while it draws the pointer, under the pointer's lock.
    if (pMode == nullptr) {
        GetCurrentCell()->SetTintColor(CORVCURSOR_NO_TINT);
        return;
    }
    CCriticalSectionGuard guard(pMode->m_csPointer);
    GetCurrentCell()->SetTintColor(CORVCURSOR_NO_TINT);
    pMode->m_dwPointerRenderFlags &= ~CORVCURSOR_TINT_FLAGS;
}

// A cell the mode already shows is not set again, even with bForce. Without a mode only the tint
// and the number change, and UpdatePointer works from that number later.
void COrvCursor::SetCursor(int nCursor, BOOL bForce)
{
    CVidMode* pMode = ActiveMode();
    ResetTint(pMode);
    if (!bForce && nCursor == m_nCursor.load())
        return;
    if (pMode != nullptr) {
        if (nCursor == CORVCURSOR_SCROLL) {
            pMode->m_csPointer.Lock();
            // The direction is applied even when the arrow is already up, while its frame restarts
            // only when it newly appears.
            m_cArrowCell.SequenceSet(ArrowSequence(m_nDirection));
            pMode->m_csPointer.Unlock();
            if (pMode->GetPointer() != &m_cArrowCell) {
                DropToolTipOwner(pMode);
                pMode->m_csPointer.Lock();
                m_cArrowCell.FrameSet(0);
                pMode->m_csPointer.Unlock();
                ShowPointerPicture(pMode, &m_cArrowCell, 1);
            }
        } else if (nCursor == CORVCURSOR_TOOLTIP) {
            if (pMode->GetPointer() != &m_cToolTip) {
                pMode->m_csPointer.Lock();
                // Reopening shrinks the scroll to its two half ends, and the next FrameAdvance
                // adds the text: ends 20 wide give 10 + 10 = 20, then 110 with a text width of 90.
                // The owner is kept, since this is its own tooltip.
                m_cToolTip.Reopen();
                pMode->m_csPointer.Unlock();
                ShowPointerPicture(pMode, &m_cToolTip, 1);
            }
        } else if (nCursor == CORVCURSOR_CUSTOM) {
            if (pMode->GetPointer() != &m_cCustomCell) {
                DropToolTipOwner(pMode);
                ShowPointerPicture(pMode, &m_cCustomCell, m_bCustomFlag);
            }
        } else if (pMode->GetPointer() != &m_cCursorCell) {
            DropToolTipOwner(pMode);
            pMode->m_csPointer.Lock();
            // Only the frame is reset; UpdatePointer picks the sequence from the number. Numbers
            // that hide the pointer also pass through here and lose their picture there.
            m_cCursorCell.FrameSet(0);
            pMode->m_csPointer.Unlock();
            ShowPointerPicture(pMode, &m_cCursorCell, 0);
        }
    }
    m_nCursor = nCursor;
}

// The grey lasts only until the next SetCursor or SetCustomCursor, since both begin by resetting
// the tint.
void COrvCursor::SetGreyed(BOOL bGreyed)
{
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

int COrvCursor::SetCustomCursor(const CResRef& resRef, BYTE bFlag, LONG nNumber)
{
    CVidMode* pMode = ActiveMode();
    // Read before the number becomes 102, so that the caller can go back to the earlier cursor.
    int nReplaced = m_nCursor.load();
    ResetTint(pMode);
    m_nCursor = CORVCURSOR_CUSTOM;
    m_bCustomFlag = bFlag;
    if (pMode == nullptr) {
        // No mode to draw it yet: the cell keeps the picture for the next one.
        m_cCustomCell.m_cResCell.SetResRef(resRef, TRUE, TRUE);
        m_cCustomCell.m_cResBAH.SetResRef(resRef, TRUE, FALSE);
        m_cCustomCell.SequenceSet(0);
        return nReplaced;
    }
    pMode->m_csPointer.Lock();
    m_cCustomCell.SequenceSet(0);
    pMode->m_csPointer.Unlock();
    // With the same picture and number already showing, the mode is left alone and the frame stays
    // where it was.
    if (pMode->GetPointer() == &m_cCustomCell && m_cCustomCell.m_cResCell.GetResRef() == resRef &&
        pMode->m_nPointerNumber == nNumber)
        return nReplaced;
    DropToolTipOwner(pMode);
    if (pMode->SetPointer(&m_cCustomCell, resRef, bFlag, nNumber)) {
        pMode->m_bPointerSet = TRUE;
        RequestPointerDraw();
        return nReplaced;
    }
    LogPrintf("Cell %s (type 1000) cannot be had: the pointer shows %s\n", resRef.FormatResRef().GetString(),
              CORVCURSOR_NO_ICON);
    pMode->SetPointer(&m_cCustomCell, CResRef(CORVCURSOR_NO_ICON), bFlag, nNumber);
    // The number is 102 by now, so 0 passes SetCursor's same-number test without force.
    SetCursor(0, FALSE);
    return nReplaced;
}

void COrvCursor::UpdatePointer(CVidMode* pMode)
{
    if (pMode == nullptr || g_pSarnic == nullptr || g_pSarnic->m_bQuitting)
        return;
    // Switching off leaves m_nCursor as it is, so an even cursor number gets its picture back on
    // the first frame after switching on.
    if (!m_bOn) {
        pMode->SetPointerImage(nullptr, 0, -1);
        pMode->m_bPointerSet = FALSE;
        return;
    }
    int nCursor = m_nCursor.load();
    if (nCursor >= 0 && nCursor <= CORVCURSOR_LAST_CELL && nCursor % 2 == 0) {
        pMode->m_csPointer.Lock();
        // Number 12 shows sequence 12, or 13 while a button is held. That is why odd numbers are
        // not accepted as cursors of their own.
        m_cCursorCell.SequenceSet((WORD)(m_bPressed ? nCursor + 1 : nCursor));
        pMode->m_csPointer.Unlock();
        // A hidden pointer (an odd number before) comes back with the next even one.
        if (pMode->GetPointer() != &m_cCursorCell)
            ShowPointerPicture(pMode, &m_cCursorCell, 0);
        RequestPointerDraw();
    } else if (nCursor == CORVCURSOR_SCROLL) {
        pMode->m_csPointer.Lock();
        // The direction may have changed since the last frame, so the sequence is set first and
        // the step is taken within it.
        m_cArrowCell.SequenceSet(ArrowSequence(m_nDirection));
        m_cArrowCell.FrameAdvance();
        pMode->m_csPointer.Unlock();
        RequestPointerDraw();
    } else if (nCursor == CORVCURSOR_TOOLTIP) {
        pMode->m_csPointer.Lock();
        m_cToolTip.FrameAdvance();
        pMode->m_csPointer.Unlock();
        RequestPointerDraw();
    } else if (nCursor == CORVCURSOR_CUSTOM) {
        if (m_cCustomCell.m_cResCell.GetRes() == nullptr) {
            // A custom number set without a picture: the game's own "no icon" picture.
            pMode->SetPointer(&m_cCustomCell, CResRef(CORVCURSOR_NO_ICON), m_bCustomFlag, -1);
            pMode->m_bPointerSet = TRUE;
            RequestPointerDraw();
        } else if (m_bCustomFlag) {
            pMode->m_csPointer.Lock();
            m_cCustomCell.FrameAdvance();
            pMode->m_csPointer.Unlock();
            RequestPointerDraw();
        }
    } else {
        pMode->SetPointerImage(nullptr, 0, -1);
    }
}

// Only the text, the owner and the game's cursor state change here; the picture is not switched.
// With neither string nor text the earlier tooltip stays as it was.
void COrvCursor::SetToolTip(DWORD nStrRef, CUIControlBase* pOwner, const CString& sText)
{
    if (nStrRef == CUICONTROL_NO_STRREF && sText.IsEmpty())
        return;
    CVidMode* pMode = ActiveMode();
    // Drawing the tooltip reads the lines that SetText rewrites, so the pointer lock keeps a
    // half-changed text off the screen.
    if (pMode != nullptr)
        pMode->m_csPointer.Lock();
    m_cToolTip.SetText(nStrRef, sText);
    if (pMode != nullptr)
        pMode->m_csPointer.Unlock();
    {
        CCriticalSectionGuard guard(m_csOwner);
        m_pToolTipOwner = pOwner;
    }
    if (COrvGame* pGame = CursorGame())
        pGame->m_nCursorState = CUICONTROL_CURSOR_TOOLTIP;
}

CString COrvCursor::KeymapHotKey(WORD nKeyMap)
{
    COrvGame* pGame = CursorGame();
    if (pGame == nullptr || nKeyMap == CUICONTROL_NO_KEY || nKeyMap >= CORVGAME_KEYMAP_SIZE)
        return CString();
    const LONG nChar = COrvGame::VirtualKeyToKey(pGame->m_aKeymap[nKeyMap]);
    // A space counts as no character, since it would show as empty brackets.
    if (nChar <= 0 || nChar == ' ')
        return CString();
    CString sKey;
    if (pGame->m_aKeymapCtrl[nKeyMap]) {
        CTlkString text;
        if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_tlkTable.Fetch(CORVCURSOR_CTRL_STRREF, text))
            sKey = text.m_sText;
        else
            sKey = CORVCURSOR_CTRL_TEXT;
    }
    sKey += (char)nChar;
    return sKey;
}

void COrvCursor::SetToolTipWithHotkey(DWORD nStrRef, CUIControlBase* pOwner, WORD nKeyMap1, WORD nKeyMap2,
                                      const CString& sHotKey, DWORD nPrefix, DWORD nSuffix)
{
    if (nStrRef == CUICONTROL_NO_STRREF)
        return;
    COrvGame* pGame = CursorGame();
    CString sKey = sHotKey;
    // Without a game hot keys count as shown, but KeymapHotKey then finds nothing, so sHotKey
    // stands. With the option off even sHotKey is dropped.
    if (pGame == nullptr || pGame->m_cOptions.m_bHotkeysOnTooltips) {
        CString sMapped = KeymapHotKey(nKeyMap1);
        if (sMapped.IsEmpty())
            sMapped = KeymapHotKey(nKeyMap2);
        if (!sMapped.IsEmpty())
            sKey = sMapped;
    } else {
        sKey.Empty();
    }
    if (!sKey.IsEmpty())
        sKey = " (" + sKey + ")";
    CVidMode* pMode = ActiveMode();
    if (pMode != nullptr)
        pMode->m_csPointer.Lock();
    // If the string cannot be fetched the lines end up empty, yet the owner and the cursor state
    // are still set below.
    m_cToolTip.SetTextEx(nStrRef, nPrefix, nSuffix, sKey);
    if (pMode != nullptr)
        pMode->m_csPointer.Unlock();
    {
        CCriticalSectionGuard guard(m_csOwner);
        m_pToolTipOwner = pOwner;
    }
    if (pGame != nullptr)
        pGame->m_nCursorState = CUICONTROL_CURSOR_TOOLTIP;
}
