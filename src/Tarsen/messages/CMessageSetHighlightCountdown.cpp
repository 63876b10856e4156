/*
 * Sets the outline countdown of a trigger, a door or a container from a signed 16-bit value.
 * Marshal and Unmarshal carry the value behind the target pair; Run marks the dispatcher as
 * applying a received message, passes the value on by object type, then puts the mark back before
 * it gives up its hold.
 */
#include "Tarsen/messages/CMessageSetHighlightCountdown.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/objects/CGameContainer.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetHighlightCountdown::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 2;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU16((WORD)m_nCountdown); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetHighlightCountdown::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nCountdown = reader.ReadS16();
    return EndUnmarshal(reader);
}

void CMessageSetHighlightCountdown::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    CMessageDispatcher& dispatcher = g_pTarsenSarnic->m_cMessageDispatcher;
    // The old state is kept and restored, not simply cleared, so a caller that had already set the
    // mark still finds it set afterwards. The mark is what keeps the setters from sending the
    // change out again.
    const BOOL bWasApplying = dispatcher.IsApplyingReceived();
    dispatcher.SetApplyingReceived(TRUE);
    switch (pObject->GetObjectType()) {
    case CGameObject::TYPE_TRIGGER:
        // The value goes in as an unsigned WORD, so a negative countdown is raised to 0 first; -1
        // cast directly would become 65535.
        if (CGameTrigger* pTrigger = dynamic_cast<CGameTrigger*>(pObject))
            pTrigger->SetHighlightCountdown((WORD)std::max<SHORT>(0, m_nCountdown));
        break;
    case CGameObject::TYPE_DOOR:
        if (CGameDoor* pDoor = dynamic_cast<CGameDoor*>(pObject))
            pDoor->SetHighlightCountdown(m_nCountdown);
        break;
    case CGameObject::TYPE_CONTAINER:
        if (CGameContainer* pContainer = dynamic_cast<CGameContainer*>(pObject))
            pContainer->m_nHighlightCountdown = m_nCountdown;
        break;
    default: break;
    }
    dispatcher.SetApplyingReceived(bWasApplying);
    ReleaseTarget();
}

CString CMessageSetHighlightCountdown::Describe() const
{
    CString sFields;
    sFields.Format("countdown %d", (int)m_nCountdown);
    return DescribeAs("CMessageSetHighlightCountdown", sFields);
}
