/*
 * Keeps a spell, its icon name and a holder for the icon's resource in step: SetSpell replaces all
 * three, and Draw only reads the spell and icon names to paint over the toggle's frame.
 */
#include "Tarsen/ui/CUIControlButtonSpellIcon.h"

#include "Tarsen/rules/CSpell.h"
#include "Tarsen/ui/CIcon.h"
#include "platform/Rect.h"

CUIControlButtonSpellIcon::CUIControlButtonSpellIcon(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
}

void CUIControlButtonSpellIcon::SetSpell(const CResRef& spell)
{
    if (spell == m_spell)
        return;
    m_spell = spell;
    m_icon = CResRef();
    m_iconHolder.SetResRef(CResRef(), FALSE, FALSE);
    if (spell.IsEmpty()) {
        SetToolTip((DWORD)-1, (DWORD)-1, (DWORD)-1);
        return;
    }
    CSpell cSpell(spell);
    if (!cSpell.Demand())
        return;
    CResRef icon;
    if (cSpell.GetIcon(&icon) && !icon.IsEmpty()) {
        CString sIcon;
        icon.GetResRefStr(sIcon);
        // The emptiness test above keeps this index valid; a name such as ICON01C becomes ICON01B.
        sIcon.SetAt(sIcon.GetLength() - 1, 'B');
        m_icon = CResRef(sIcon);
        m_iconHolder.SetResRef(m_icon, FALSE, FALSE);
    }
    SetToolTip(cSpell.GetNameRef(), (DWORD)-1, (DWORD)-1);
    // Balances the successful Demand, once the icon and name have been read.
    cSpell.Release();
}

BOOL CUIControlButtonSpellIcon::Draw(const RECT& rClip)
{
    const BOOL bDrawn = CUIControlButtonToggle::Draw(rClip);
    if (m_spell.IsEmpty() || m_icon.IsEmpty())
        return bDrawn;
    RECT rControl;
    GetScreenRect(rControl);
    RECT rDraw;
    if (!IntersectRect(&rDraw, &rClip, &rControl))
        return bDrawn;
    // Position and size describe the whole control, while rDraw limits painting to the visible
    // part, so a partial redraw does not shift the icon.
    const POINT pt{rControl.left, rControl.top};
    const SIZE size{rControl.right - rControl.left, rControl.bottom - rControl.top};
    CIcon::RenderIcon(&pt, &size, &rDraw, &m_icon, m_cCell.m_bDoubleSize, 0, 0, FALSE, 0, FALSE, 0);
    return bDrawn;
}
