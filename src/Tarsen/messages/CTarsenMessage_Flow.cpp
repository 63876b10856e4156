// What the scripts' game-flow actions hand to the session: lines for the message log and
// the requests passed between host and clients.
#include "Tarsen/messages/CTarsenMessage.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenWorld.h"
#include "sarnic/sound/CTlkString.h"

void CTarsenMessage::DisplayTextRef(DWORD nNameRef, DWORD nStrref, COLORREF rgbName, COLORREF rgbText, LONG nValue,
                                    LONG nSpeakerId, LONG nTargetId)
{
    if (g_pTarsenSarnic == nullptr || g_pTarsenSarnic->m_pScreenWorld == nullptr)
        return;
    CTlkString text;
    g_pTarsenSarnic->m_tlkTable.Fetch(nStrref, text);
    if (text.m_sText.IsEmpty())
        return;
    CTlkString name;
    if (nNameRef != (DWORD)-1)
        g_pTarsenSarnic->m_tlkTable.Fetch(nNameRef, name);
    g_pTarsenSarnic->m_pScreenWorld->DisplayText(name.m_sText, text.m_sText, rgbName, rgbText, nValue, FALSE);
}

void CTarsenMessage::SendClientRequest(const CString& s1, const CString& s2, const POINT& pt, SHORT nValue)
{
    m_sLastClientRequest.Format("%s %s %d %d %d", s1.GetString(), s2.GetString(), pt.x, pt.y, nValue);
}
