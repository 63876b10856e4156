/*
 * Stores a signed 16-bit countdown as a creature's idle delay. The value travels behind the target
 * pair, and Run writes it under the exclusive hold, leaving objects that are not creatures alone.
 */
#include "Tarsen/messages/CMessageSetIdleDelay.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetIdleDelay::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 2;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    // Sent as its bit pattern and read back with ReadS16, so a negative value survives: -1 travels
    // as 65535 and returns as -1.
    writer.WriteU16((WORD)m_nCountdown); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetIdleDelay::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nCountdown = reader.ReadS16();
    return EndUnmarshal(reader);
}

void CMessageSetIdleDelay::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->m_idleDelay = m_nCountdown;
    ReleaseTarget();
}
