#include "Tarsen/ui/CUIControlEditMultiPlayerChat.h"

#include "Tarsen/CTarsenSarnic.h"

// The chat lines of the world, store and world map panels are this class too.

void CUIControlEditMultiPlayerChat::OnEditReturn(const CString& sText)
{
    CString sLine;
    if (g_pTarsenSarnic != nullptr && PrepareChatLine(sText, sLine))
        g_pTarsenSarnic->m_cTarsenMessage.SendChatMessage(sLine);
    SetText(CString());
    Invalidate();
}

BOOL CUIControlEditMultiPlayerChat::PrepareChatLine(const CString& sTyped, CString& sLine)
{
    sLine = CleanInsertedText(sTyped, FALSE, CUICONTROLEDITMULTIPLAYERCHAT_BYTES);
    return !sLine.IsEmpty();
}
