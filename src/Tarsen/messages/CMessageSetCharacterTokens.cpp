/*
 * Names a creature by the target pair and has the game make its text tokens from it. The 32-bit
 * value travels and shows in Describe, but Run works from the target alone.
 */
#include "Tarsen/messages/CMessageSetCharacterTokens.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetCharacterTokens::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 4;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteS32(m_nObjectId); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetCharacterTokens::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    // Run hands m_targetId to the game, so a pair that cannot be mapped must end the frame here.
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    // Read although Run ignores it, because it is part of the fixed frame.
    m_nObjectId = reader.ReadS32();
    return EndUnmarshal(reader);
}

void CMessageSetCharacterTokens::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        if (COrvGame* pGame = Game())
            pGame->SetCharacterTokens(m_targetId);
    ReleaseTarget();
}

CString CMessageSetCharacterTokens::Describe() const
{
    CString sFields;
    sFields.Format("object %d", (int)m_nObjectId);
    return DescribeAs("CMessageSetCharacterTokens", sFields);
}
