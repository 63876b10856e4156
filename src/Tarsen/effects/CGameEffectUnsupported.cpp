#include "Tarsen/effects/CGameEffectUnsupported.h"

#include "platform/CString.h"
#include "sarnic/core/SnUtil.h"

DWORD CGameEffectUnsupported::s_nReports = 0;

CString CGameEffectUnsupported::GetReportText() const
{
    LPCSTR pszClass = GetClassName(m_opcode);
    CString sText;
    sText.Format("%s game effect not supported in Velkara II (-tkv)", pszClass != nullptr ? pszClass : "CGameEffect");
    return sText;
}

LONG CGameEffectUnsupported::ApplyEffect(CGameSprite*)
{
    // Once per effect: it is applied on every pass for as long as it lives.
    if (!m_bReported) {
        m_bReported = TRUE;
        ++s_nReports;
        SnReport(__LINE__, __FILE__, GetReportText());
    }
    return 1;
}
