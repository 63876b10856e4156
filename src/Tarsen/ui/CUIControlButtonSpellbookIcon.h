// CUIControlButtonSpellbookIcon.h — the large icon of the spell description pop-up (the
// spell's icon with its last character replaced by "B"); no mouse, no tooltip. The store's
// spell description uses it too.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CVidMode;

class CUIControlButtonSpellbookIcon : public CUIControlButton {
public:
    CUIControlButtonSpellbookIcon(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

    // A spell that cannot be read leaves the icon empty.
    void SetSpell(const CResRef& spell);
    // The icon's resource name with the last character replaced; empty for an empty name.
    static CResRef IconVariant(const CResRef& icon, char chLast);
    // The icon's cell drawn in the middle of the control's rectangle (nWidth x nHeight); one that
    // cannot be drawn is logged once, bReported then set.
    static void DrawCentredIcon(CVidMode& mode, const RECT& rControl, const RECT& rClip, LONG nWidth, LONG nHeight,
                                const CResRef& iconRef, BOOL& bReported);

    CResRef m_cResSpell;
    CResRef m_cResIcon;

protected:
    // Nothing without an icon; an icon that cannot be drawn is reported once and skipped.
    BOOL Draw(const RECT& rClip) override;

private:
    BOOL m_bReportedIcon = FALSE;
};
