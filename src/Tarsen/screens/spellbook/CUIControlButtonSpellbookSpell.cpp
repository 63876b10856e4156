/*
 * Shows one spell of the spellbook and reports clicks on it to the screen. SetSpell stores the
 * spell's name, looks up its icon and tooltip and asks for a redraw; Draw then works from the
 * stored icon without reading the spell again. A left click sends the control id, a right click
 * the stored name, so a right click has no effect until SetSpell has given the button a spell.
 */
#include "Tarsen/screens/spellbook/CUIControlButtonSpellbookSpell.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/screens/spellbook/CScreenSpellbook.h"
#include "Tarsen/ui/CUIControlButtonSpellbookIcon.h"
#include "Tarsen/ui/CUIManager.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

// The slot's rectangle passed through the effect surface and back, as the usable mark's
// drawing asks; FALSE when the mode has no effect surface.
BOOL PassThroughEffectSurface(CVidMode* pMode, const RECT& rControl, const RECT& rClip)
{
    // The effect area starts at 0,0: a slot at (100, 50)-(132, 82) gives a 32 by 32 area whose
    // screen corner is (100, 50).
    const RECT rFx{0, 0, rControl.right - rControl.left, rControl.bottom - rControl.top};
    const POINT ptCorner{rControl.left, rControl.top};
    // FXLock is tried only after FXPrep succeeds, and a failure of either returns before FXUnlock,
    // so an unlock always follows a successful lock.
    if (!pMode->FXPrep(rFx, CVIDCELL_FXPREP_COPYFROMBACK, ptCorner, POINT{0, 0}, rClip) ||
        !pMode->FXLock(rFx, CVIDCELL_FXPREP_COPYFROMBACK))
        return FALSE;
    pMode->FXUnlock(CVIDCELL_FXPREP_COPYFROMBACK, nullptr, rClip);
    return pMode->FXBlt(rFx, ptCorner.x, ptCorner.y, 0, 0, rClip, CVIDCELL_FXPREP_COPYFROMBACK);
}

} // namespace

CUIControlButtonSpellbookSpell::CUIControlButtonSpellbookSpell(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT | CUICONTROLBUTTON_RIGHT),
      // The name row's label lies over its button; the row's icon is the icon button's.
      m_bShowsIcon(m_nID < CSCREENSPELLBOOK_FIRST_KNOWN_NAME ||
                   m_nID >= CSCREENSPELLBOOK_FIRST_KNOWN_NAME + (DWORD)CSCREENSPELLBOOK_KNOWN_ROWS)
{
}

void CUIControlButtonSpellbookSpell::SetSpell(const CResRef& spell)
{
    // An unchanged spell needs no work, unless this button shows icons and has none for it yet:
    // then the spell is read again, so an earlier failed read can still recover.
    if (spell == m_cResSpell && (spell.IsEmpty() || !m_cResIcon.IsEmpty() || !m_bShowsIcon))
        return;
    m_cResSpell = spell;
    m_cResIcon = CResRef();
    // Cleared so that a bad icon of the new spell is reported too, even if the previous spell's
    // already was.
    m_bReportedIcon = FALSE;
    if (spell.IsEmpty()) {
        SetToolTip(CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
        Invalidate();
        return;
    }
    CSpell data(spell);
    CResRef icon;
    if (data.GetIcon(&icon)) {
        if (m_bShowsIcon)
            m_cResIcon = CUIControlButtonSpellbookIcon::IconVariant(icon, 'C');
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
    OwnScreenOf<CScreenSpellbook>("pSpellbook != NULL")->OnSpellClick(m_nID);
}

void CUIControlButtonSpellbookSpell::OnRButtonClick(LONG x, LONG y)
{
    // An empty slot has no spell to describe; a left click, by contrast, is passed on even then.
    if (m_cResSpell.IsEmpty())
        return;
    OwnScreenOf<CScreenSpellbook>("pSpellbook != NULL")->OnSpellRightClick(m_cResSpell);
}

BOOL CUIControlButtonSpellbookSpell::Draw(const RECT& rClip)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pMode == nullptr)
        return FALSE;
    RECT rControl;
    GetScreenRect(rControl);
    if (m_bUsable || !m_cResIcon.IsEmpty())
        PassThroughEffectSurface(pMode, rControl, rClip);
    if (!m_cResIcon.IsEmpty()) {
        CUIControlButtonSpellbookIcon::DrawCentredIcon(*pMode, rControl, rClip, m_nWidth, m_nHeight, m_cResIcon,
                                                       m_bReportedIcon);
    }
    // Drawn last so that the flash lies over the icon.
    OwnScreenOf<CScreenSpellbook>("pSpellbook != NULL")->DrawFlash(this, rClip);
    return TRUE;
}
