#include "Tarsen/ui/CUIControlButtonSpellbookIcon.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/ui/CUIControlButtonSpellbookSpell.h"
#include "platform/Log.h"
#include "sarnic/video/CVidMode.h"

CUIControlButtonSpellbookIcon::CUIControlButtonSpellbookIcon(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, 0)
{
}

void CUIControlButtonSpellbookIcon::SetSpell(const CResRef& spell)
{
    m_cResSpell = spell;
    m_cResIcon = CResRef();
    m_bReportedIcon = FALSE;
    CResRef icon;
    CSpell data(spell);
    if (!spell.IsEmpty() && data.GetIcon(&icon))
        m_cResIcon = CUIControlButtonSpellbookSpell::IconVariant(icon, 'B');
    Invalidate();
}

BOOL CUIControlButtonSpellbookIcon::Draw(const RECT& rClip)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.m_pCurrentMode : nullptr;
    if (pMode == nullptr || m_cResIcon.IsEmpty())
        return TRUE;
    RECT rControl;
    GetScreenRect(rControl);
    CUIControlButtonSpellbookSpell::DrawCentredIcon(*pMode, rControl, rClip, m_nWidth, m_nHeight, m_cResIcon,
                                                    m_bReportedIcon);
    return TRUE;
}
