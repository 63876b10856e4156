/*
 * Switches a creature, a static animation or an ambient sound on or off with a single 32-bit
 * value. Marshal and Unmarshal carry the value behind the target pair, and Run holds the target,
 * reads the value in the way its type calls for, and releases it. Other object types are left as
 * they are.
 */
#include "Tarsen/messages/CMessageAmbientSound.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/areas/CGameSound.h"
#include "Tarsen/areas/CGameStatic.h"
#include "Tarsen/objects/CGameObject.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageAmbientSound::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 4;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteS32(m_nValue); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageAmbientSound::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nValue = reader.ReadS32();
    return EndUnmarshal(reader);
}

void CMessageAmbientSound::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    switch (pObject->GetObjectType()) {
    case CGameObject::TYPE_SPRITE:
        // The value is stored whole, not reduced to 0 or 1.
        static_cast<CGameSprite*>(pObject)->m_bActive = m_nValue;
        break;
    case CGameObject::TYPE_STATIC: {
        CGameStatic* pStatic = static_cast<CGameStatic*>(pObject);
        // Only the low half counts here: 0x10000 turns a static animation off, while the same
        // value turns a sound on, and 0x0001 turns both on.
        if ((m_nValue & 0xFFFF) != 0)
            pStatic->m_dwFlags |= CGameStatic::FLAG_ON;
        else
            pStatic->m_dwFlags &= ~CGameStatic::FLAG_ON;
        break;
    }
    case CGameObject::TYPE_SOUND:
        static_cast<CGameSound*>(pObject)->SetActive(m_nValue != 0);
        break;
    default:
        break;
    }
    // Each case leaves by break rather than return, so that the hold is given back on every path.
    ReleaseTarget();
}

CString CMessageAmbientSound::Describe() const
{
    CString sFields;
    sFields.Format("value %d", (int)m_nValue);
    return DescribeAs("CMessageAmbientSound", sFields);
}
