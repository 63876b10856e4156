/*
 * Handles one spell slot or name row of the spellbook, from its stored spell to its picture and
 * clicks. SetSpell caches the icon name and tooltip, and Draw paints from that cache, then lets
 * the spellbook screen add its flash. Clicks are forwarded to the same screen: a left click by
 * control id, a right click by spell. The control's id, fixed at construction, decides whether it
 * shows an icon at all.
 */
#include "Tarsen/ui/CUIControlButtonSpellbookSpell.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/screens/spellbook/CScreenSpellbook.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonSpellbookSpell);

namespace {

// The slot's rectangle passed through the effect surface and back, as the usable mark's
// drawing asks; FALSE when the mode has no effect surface.
BOOL PassThroughEffectSurface(CVidMode* pMode, const RECT& rControl, const RECT& rClip)
{
    // The effect rectangle has the slot's size but starts at zero: a slot from x 100 to 132 gives
    // 0 to 32, and ptCorner keeps the place on screen.
    const RECT rFx{0, 0, rControl.right - rControl.left, rControl.bottom - rControl.top};
    const POINT ptCorner{rControl.left, rControl.top};
    // The lock is tried only after a successful prepare, and a failure of either returns with no
    // lock to undo.
    if (!pMode->FXPrep(rFx, CVIDCELL_FXPREP_COPYFROMBACK, ptCorner, POINT{0, 0}, rClip) ||
        !pMode->FXLock(rFx, CVIDCELL_FXPREP_COPYFROMBACK))
        return FALSE;
    // The effect surface is unlocked before it is copied back.
    pMode->FXUnlock(CVIDCELL_FXPREP_COPYFROMBACK, nullptr, rClip);
    return pMode->FXBlt(rFx, ptCorner.x, ptCorner.y, 0, 0, rClip, CVIDCELL_FXPREP_COPYFROMBACK);
}

} // namespace

// The base constructor has already set m_nID when the initialiser tests it. Name rows run from the
// first known-name id up to, but not including, that id plus the row count; ids outside that range
// show icons.
CUIControlButtonSpellbookSpell::CUIControlButtonSpellbookSpell(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT | CUICONTROLBUTTON_RIGHT),
      // The name row's label lies over its button; the row's icon is the icon button's.
      m_bShowsIcon(m_nID < CSCREENSPELLBOOK_FIRST_KNOWN_NAME ||
                   m_nID >= CSCREENSPELLBOOK_FIRST_KNOWN_NAME + (DWORD)CSCREENSPELLBOOK_KNOWN_ROWS)
{
}

CResRef CUIControlButtonSpellbookSpell::IconVariant(const CResRef& icon, char chLast)
{
    CString sName;
    icon.GetResRefStr(sName);
    if (sName.IsEmpty())
        return CResRef();
    sName.SetAt(sName.GetLength() - 1, chLast);
    return CResRef(sName.GetString());
}

void CUIControlButtonSpellbookSpell::SetSpell(const CResRef& spell)
{
    // Setting the same spell again is skipped when there is nothing left to load: the slot is
    // empty, its icon is known, or it never shows one. An icon slot whose earlier lookup failed
    // falls through and tries again.
    if (spell == m_cResSpell && (spell.IsEmpty() || !m_cResIcon.IsEmpty() || !m_bShowsIcon))
        return;
    m_cResSpell = spell;
    m_cResIcon = CResRef();
    m_bReportedIcon = FALSE;
    if (spell.IsEmpty()) {
        SetToolTip(CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
        Invalidate();
        return;
    }
    CSpell data(spell);
    CResRef icon;
    // GetIcon also serves as the test that the spell can be read, so name rows call it for the
    // tooltip's sake although they keep no icon.
    if (data.GetIcon(&icon)) {
        if (m_bShowsIcon)
            m_cResIcon = IconVariant(icon, 'C');
        SetToolTip(data.GetNameRef(), CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
    } else {
        SetToolTip(CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
    }
    Invalidate();
}

BOOL CUIControlButtonSpellbookSpell::OnLButtonDown(LONG x, LONG y)
{
    return Press(CUICONTROLBUTTON_LEFT, CUIManager::LEFT, CResRef(), FALSE);
}

void CUIControlButtonSpellbookSpell::OnLButtonClick(LONG x, LONG y)
{
    // Sent even for an empty slot; the screen gets only the id and must work out what it holds.
    OwnScreenOf<CScreenSpellbook>("pSpellbook != NULL")->OnSpellClick(m_nID);
}

void CUIControlButtonSpellbookSpell::OnRButtonClick(LONG x, LONG y)
{
    // The right click passes the spell itself, so an empty slot has nothing to send.
    if (m_cResSpell.IsEmpty())
        return;
    OwnScreenOf<CScreenSpellbook>("pSpellbook != NULL")->OnSpellRightClick(m_cResSpell);
}

void CUIControlButtonSpellbookSpell::DrawCentredIcon(CVidMode& mode, const RECT& rControl, const RECT& rClip, LONG nWidth,
                                                     LONG nHeight, const CResRef& iconRef, BOOL& bReported)
{
    const BOOL bDouble = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1;
    CVidCell icon(iconRef, bDouble);
    BOOL bDrawn = FALSE;
    // Both conditions must hold before anything is painted; otherwise bDrawn stays FALSE and the
    // failure is reported below.
    if (icon.m_cResCell.GetRes() != nullptr && mode.LockBackSurface(rClip)) {
        icon.SequenceSet(0);
        icon.FrameSet(0);
        if (icon.m_cResCell.Demand() != nullptr) {
            POINT ptCenter{};
            SIZE size{};
            icon.GetCurrentCenterPoint(ptCenter, TRUE);
            icon.GetCurrentFrameSize(size, TRUE);
            icon.RealizePalette(CVIDPALETTE_KEEP_KEY);
            const RECT rLock{0, 0, rClip.right - rClip.left, rClip.bottom - rClip.top};
            // Redrawing only part of a slot can give a negative position: slot at 50, clip at 60,
            // width 36, frame 32 and centre 0 give -10 + 2 + 0 = -8, left of the locked area.
            bDrawn = mode.RenderCell(&icon, rControl.left - rClip.left + (nWidth - size.cx) / 2 + ptCenter.x,
                                     rControl.top - rClip.top + (nHeight - size.cy) / 2 + ptCenter.y, rLock, TRUE, 0);
            icon.m_cResCell.Release();
        }
        mode.UnlockBackSurface();
    }
    // An icon the data lacks costs the picture, not the screen.
    if (!bDrawn && !bReported) {
        // The caller keeps this flag between draws, which stops a missing icon from filling the
        // log at every redraw.
        bReported = TRUE;
        CString sName = iconRef.FormatResRef();
        LogPrintf("Spellbook: icon %s (type 1000) cannot be drawn\n", sName.GetString());
    }
}

BOOL CUIControlButtonSpellbookSpell::Draw(const RECT& rClip)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.m_pCurrentMode : nullptr;
    if (pMode == nullptr)
        return FALSE;
    RECT rControl;
    GetScreenRect(rControl);
    // A usable slot takes this pass even without an icon. The result is ignored, so a mode lacking
    // an effect surface still gets its icon drawn.
    if (m_bUsable || !m_cResIcon.IsEmpty())
        PassThroughEffectSurface(pMode, rControl, rClip);
    if (!m_cResIcon.IsEmpty()) {
        DrawCentredIcon(*pMode, rControl, rClip, m_nWidth, m_nHeight, m_cResIcon, m_bReportedIcon);
    }
    // Comes last so that the flash lies over the icon, and runs for empty slots as well.
    OwnScreenOf<CScreenSpellbook>("pSpellbook != NULL")->DrawFlash(this, rClip);
    return TRUE;
}
