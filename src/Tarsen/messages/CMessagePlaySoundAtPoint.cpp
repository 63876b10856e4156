/*
 * Has peers play a sound at a fixed point. The target supplies just the area; the position comes
 * from m_x and m_y. Marshal and Unmarshal must keep the same field order, since nothing in the
 * frame marks the fields. Run demands the wave first and gives up if it is missing; after that,
 * both ways of playing lead to the one Release at the end.
 */
#include "Tarsen/messages/CMessagePlaySoundAtPoint.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/sound/CSound.h"

void CMessagePlaySoundAtPoint::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + CMessageRecords::ResRef8Size(m_resRef) + 9;
    // Nine bytes follow the name: the channel 1, x 4 and y 4. A 5-letter name makes 8 + 6 + 9 = 23
    // payload bytes.
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    MarshalTarget(ppData, pSize, writer, FALSE);
    CMessageRecords::WriteResRef8(writer, m_resRef); // 11
    writer.WriteU8(m_nChannel);                      // 12 + L
    writer.WriteS32(m_x);                            // 13 + L
    writer.WriteS32(m_y);                            // 17 + L
    EndMarshal(writer, *pSize);
}

BOOL CMessagePlaySoundAtPoint::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    if (!CMessageRecords::ReadResRef8(reader, m_resRef))
        return Refuse("a resource name that is too long, runs past the end or holds other characters");
    m_nChannel = reader.ReadU8();
    m_x = reader.ReadS32();
    m_y = reader.ReadS32();
    return EndUnmarshal(reader);
}

void CMessagePlaySoundAtPoint::Run()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_resRef.IsEmpty())
        return;
    CSound sound(m_resRef);
    // A Demand that succeeds is paired with the Release at the end, so a return added between them
    // would leave the wave held.
    if (sound.m_cResHelper.Demand() == nullptr)
        return;
    // A sound made here never loops: it plays on after the message goes.
    sound.SetFireForget(TRUE);
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pObject = nullptr;
    // A result other than SUCCESS takes the else branch. No share is held there, so FreeShare
    // stands in this branch alone.
    if (objects.GetShareWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH, &pObject) == CGameObjectArray::SUCCESS) {
        sound.SetChannel(m_nChannel, (intptr_t)pObject->GetArea());
        sound.PlayAtPosition(m_x, m_y, 0, FALSE);
        objects.FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
    } else {
        sound.SetChannel(CMESSAGEPLAYSOUNDATPOINT_CHANNEL, (intptr_t)pGame->GetVisibleArea());
        sound.Play(FALSE);
    }
    sound.m_cResHelper.Release();
}

CString CMessagePlaySoundAtPoint::Describe() const
{
    CString sFields;
    sFields.Format("sound %s point %d,%d", m_resRef.FormatResRef().GetString(), (int)m_x, (int)m_y);
    return DescribeAs("CMessagePlaySoundAtPoint", sFields);
}
