// The message-log lines game code prints for every machine.
#include "Tarsen/messages/CTarsenMessage.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/messages/CMessageDisplayText.h"

void CTarsenMessage::DisplayText(const CString& sLabel, const CString& sText, COLORREF rgbLabel, COLORREF rgbText,
                                 LONG nValue, LONG nSourceId, LONG nTargetId)
{
    if (g_pTarsenSarnic == nullptr)
        return;
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
        new CMessageDisplayText(sLabel, sText, rgbLabel, rgbText, nValue, 0, nSourceId, nTargetId), FALSE);
}
