#include "Tarsen/ui/CUIControlButtonSpellbookIcon.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/ui/CUIControlButtonSpellbookSpell.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "platform/Log.h"
#include "sarnic/video/CVidMode.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonSpellbookIcon);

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
    const BOOL bDouble = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1;
    CVidCell icon(m_cResIcon, bDouble);
    BOOL bDrawn = FALSE;
    if (icon.m_cResCell.GetRes() != nullptr && pMode->LockBackSurface(rClip)) {
        icon.SequenceSet(0);
        icon.FrameSet(0);
        if (icon.m_cResCell.Demand() != nullptr) {
            POINT ptCenter{};
            SIZE size{};
            icon.GetCurrentCenterPoint(ptCenter, TRUE);
            icon.GetCurrentFrameSize(size, TRUE);
            icon.RealizePalette(CVIDPALETTE_KEEP_KEY);
            const RECT rLock{0, 0, rClip.right - rClip.left, rClip.bottom - rClip.top};
            bDrawn = pMode->RenderCell(&icon, rControl.left - rClip.left + (m_nWidth - size.cx) / 2 + ptCenter.x,
                                       rControl.top - rClip.top + (m_nHeight - size.cy) / 2 + ptCenter.y, rLock, TRUE,
                                       0);
            icon.m_cResCell.Release();
        }
        pMode->UnlockBackSurface();
    }
    if (!bDrawn && !m_bReportedIcon) {
        m_bReportedIcon = TRUE;
        CString sName = m_cResIcon.FormatResRef();
        LogPrintf("Spellbook: icon %s (type 1000) cannot be drawn\n", sName.GetString());
    }
    return TRUE;
}
