/*
 * Shows a spell as a toggle with its icon on top and reports clicks to the creation screen.
 * SetSpell loads the spell just long enough to take its icon and name; Draw then works from the
 * stored icon reference alone.
 */
#include "Tarsen/ui/CUIControlButtonCharGenMemorizePriestSpell.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/screens/CScreenCreateChar.h"
#include "Tarsen/ui/CIcon.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenMemorizePriestSpell::CUIControlButtonCharGenMemorizePriestSpell(
    CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
}

void CUIControlButtonCharGenMemorizePriestSpell::SetSpell(const CResRef& spell)
{
    if (spell == m_spell)
        return;
    // The new reference is kept and the old icon dropped before loading, so a spell that fails to
    // load shows no icon, and setting it again does not retry.
    m_spell = spell;
    m_icon = CResRef();
    if (spell.IsEmpty())
        return;
    CSpell cSpell(spell);
    if (!cSpell.Demand())
        return;
    CResRef icon;
    if (cSpell.GetIcon(&icon) && !icon.IsEmpty()) {
        CString sIcon;
        icon.GetResRefStr(sIcon);
        // An icon named "ABCC" becomes "ABCB". The emptiness test above keeps the index from
        // becoming -1.
        sIcon.SetAt(sIcon.GetLength() - 1, 'B');
        m_icon = CResRef(sIcon);
    }
    // The name is read while the spell is still demanded; Release must stay last.
    SetToolTip(cSpell.GetNameRef(), (DWORD)-1, (DWORD)-1);
    cSpell.Release();
}

void CUIControlButtonCharGenMemorizePriestSpell::OnLButtonClick(LONG, LONG)
{
    CScreenCreateChar* pCreateChar = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenCreateChar : nullptr;
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    if (pCreateChar != nullptr)
        pCreateChar->OnMemorizePriestSpellButton(m_nID);
}

BOOL CUIControlButtonCharGenMemorizePriestSpell::Draw(const RECT& rClip)
{
    // The toggle is drawn first so that the icon lies over it; its result is returned whether or
    // not an icon follows.
    const BOOL bDrawn = CUIControlButtonToggle::Draw(rClip);
    if (m_spell.IsEmpty() || m_icon.IsEmpty())
        return bDrawn;
    RECT rControl;
    GetScreenRect(rControl);
    RECT rDraw;
    if (!IntersectRect(&rDraw, &rClip, &rControl))
        return bDrawn;
    const POINT pt{rControl.left, rControl.top};
    const SIZE size{rControl.right - rControl.left, rControl.bottom - rControl.top};
    CIcon::RenderIcon(&pt, &size, &rDraw, &m_icon, m_cCell.m_bDoubleSize, 0, 0, FALSE, 0, FALSE, 0);
    return bDrawn;
}

CREATEGAMECONTROL_REGISTER(CUIControlButtonCharGenMemorizePriestSpell);
