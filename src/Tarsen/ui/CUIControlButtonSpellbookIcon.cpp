/*
 * Shows one spell's large icon centred in the control. SetSpell resolves the spell to an icon name
 * ending in B and asks for a redraw; Draw then hands that name to the static DrawCentredIcon,
 * which loads, places and paints the cell. The report flag passes between them, so a failing icon
 * is logged once per SetSpell call and not on every redraw.
 */
#include "Tarsen/ui/CUIControlButtonSpellbookIcon.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/rules/CSpell.h"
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
    // Clearing the flag lets the newly set icon be reported if it fails too.
    m_bReportedIcon = FALSE;
    CResRef icon;
    CSpell data(spell);
    if (!spell.IsEmpty() && data.GetIcon(&icon))
        m_cResIcon = IconVariant(icon, 'B');
    Invalidate();
}

BOOL CUIControlButtonSpellbookIcon::Draw(const RECT& rClip)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    // An empty icon name is a normal state here and counts as drawn.
    if (pMode == nullptr || m_cResIcon.IsEmpty())
        return TRUE;
    RECT rControl;
    GetScreenRect(rControl);
    DrawCentredIcon(*pMode, rControl, rClip, m_nWidth, m_nHeight, m_cResIcon, m_bReportedIcon);
    return TRUE;
}

CResRef CUIControlButtonSpellbookIcon::IconVariant(const CResRef& icon, char chLast)
{
    CString sName;
    icon.GetResRefStr(sName);
    // Without this test an empty name would make the index below -1.
    if (sName.IsEmpty())
        return CResRef();
    sName.SetAt(sName.GetLength() - 1, chLast);
    return CResRef(sName.GetString());
}

void CUIControlButtonSpellbookIcon::DrawCentredIcon(CVidMode& mode, const RECT& rControl, const RECT& rClip, LONG nWidth,
                                                    LONG nHeight, const CResRef& iconRef, BOOL& bReported)
{
    const BOOL bDouble = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1;
    CVidCell icon(iconRef, bDouble);
    BOOL bDrawn = FALSE;
    // The back surface is locked only when the cell has a resource, and a failed lock skips
    // straight to the report.
    if (icon.m_cResCell.GetRes() != nullptr && mode.LockBackSurface(rClip)) {
        icon.SequenceSet(0);
        icon.FrameSet(0);
        if (icon.m_cResCell.Demand() != nullptr) {
            POINT ptCenter{};
            SIZE size{};
            // The geometry comes from the cell's companion when it has one, which the
            // demand above does not hold: the queries demand it themselves.
            icon.GetCurrentCenterPoint(ptCenter, FALSE);
            icon.GetCurrentFrameSize(size, FALSE);
            icon.RealizePalette(CVIDPALETTE_KEEP_KEY);
            // The lock covers the clip, so coordinates from here on start at the clip's corner,
            // not the screen's.
            const RECT rLock{0, 0, rClip.right - rClip.left, rClip.bottom - rClip.top};
            // With the control at x 100, the clip at 90, a width of 64, a frame 40 wide and a
            // centre at 20, x is 10 + 12 + 20 = 42.
            bDrawn = mode.RenderCell(&icon, rControl.left - rClip.left + (nWidth - size.cx) / 2 + ptCenter.x,
                                     rControl.top - rClip.top + (nHeight - size.cy) / 2 + ptCenter.y, rLock, TRUE, 0);
            // Undone in reverse order: the cell's data is released first, then the surface is
            // unlocked, and each only if it was obtained.
            icon.m_cResCell.Release();
        }
        mode.UnlockBackSurface();
    }
    // An icon the data lacks costs the picture, not the screen.
    if (!bDrawn && !bReported) {
        bReported = TRUE;
        CString sName = iconRef.FormatResRef();
        LogPrintf("Spellbook: icon %s (type 1000) cannot be drawn\n", sName.GetString());
    }
}
