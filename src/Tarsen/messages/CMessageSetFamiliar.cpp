/*
 * Switches a global creature between the familiar and the neutral allegiance and keeps the game's
 * familiar list in step. The frame carries only the target and the flag; MayRunFrom ties the
 * sender to the target, and Run makes both changes under one hold.
 */
#include "Tarsen/messages/CMessageSetFamiliar.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetFamiliar::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 1;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    // Called with FALSE, and the flag follows whatever the result: a target that has no pair still
    // gives a full frame of 12 bytes, 3 of header, 8 of pair and 1 of flag.
    MarshalTarget(ppData, pSize, writer, FALSE);
    writer.WriteU8(m_nFlag); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetFamiliar::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    m_nFlag = reader.ReadU8();
    return EndUnmarshal(reader);
}

BOOL CMessageSetFamiliar::MayRunFrom(DWORD nSenderId) const
{
    LONG nController = 0;
    LONG nRemoteId = -1;
    // Without a pair for the target there is no controller to compare with, so the answer is no
    // for every sender.
    return GetRemotePair(m_targetId, nController, nRemoteId) && (DWORD)nController == nSenderId;
}

void CMessageSetFamiliar::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite& sprite = *static_cast<CGameSprite*>(pObject);
        if (sprite.m_bGlobal) {
            // Only the allegiance changes, as the scripted allegiance change does: the
            // creature keeps its race, class, gender and alignment.
            CAIObjectType type(sprite.GetAIType());
            // Any flag other than 0 counts as set: 1 and 7 both give 3, while 0 gives 128.
            type.m_nEnemyAlly =
                m_nFlag != 0 ? CMESSAGESETFAMILIAR_ALLEGIANCE_FAMILIAR : CMESSAGESETFAMILIAR_ALLEGIANCE_NEUTRAL;
            sprite.SetTypeAI(type, TRUE, FALSE);
            if (m_nFlag != 0)
                Game()->AddFamiliar(sprite.GetId());
            else
                Game()->RemoveFamiliar(sprite.GetId());
        }
    }
    ReleaseTarget();
}

CString CMessageSetFamiliar::Describe() const
{
    CString sFields;
    sFields.Format("flag %u", (unsigned)m_nFlag);
    return DescribeAs("CMessageSetFamiliar", sFields);
}
