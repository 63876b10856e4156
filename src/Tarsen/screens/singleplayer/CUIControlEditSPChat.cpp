/*
 * Sends a line that is not empty as chat, then clears the edit whether or not anything was sent.
 */
#include "Tarsen/screens/singleplayer/CUIControlEditSPChat.h"

#include "Tarsen/CTarsenSarnic.h"

void CUIControlEditSPChat::OnEditReturn(const CString& sText)
{
    if (g_pTarsenSarnic != nullptr && !sText.IsEmpty())
        g_pTarsenSarnic->m_cTarsenMessage.SendChatMessage(sText);
    SetText(CString());
    Invalidate();
}
