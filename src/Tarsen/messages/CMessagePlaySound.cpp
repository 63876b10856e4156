/*
 * Carries a sound name and a channel to peers, which play it at the target object. Marshal sets
 * the payload size first and then writes the fields in the order Unmarshal reads them, so a change
 * to one must be made to the other. Unmarshal tests the name and the channel before Run uses them.
 * Run shares the target just while it starts the sound, and turns to the visible area when it
 * cannot have the share.
 */
#include "Tarsen/messages/CMessagePlaySound.h"

#include <cstdint>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/sound/CSound.h"

void CMessagePlaySound::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + CMessageRecords::ResRef8Size(m_sound) + 2;
    // The size above is the payload without the header: a 3-letter name gives 8 + 4 + 2 = 14
    // bytes.
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    MarshalTarget(ppData, pSize, writer, FALSE);
    CMessageRecords::WriteResRef8(writer, m_sound); // 11
    writer.WriteU8(m_nChannel);                      // 12 + L
    writer.WriteU8(m_nSecond);
    EndMarshal(writer, *pSize);
}

BOOL CMessagePlaySound::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    if (!CMessageRecords::ReadResRef8(reader, m_sound))
        return Refuse("a sound name that is too long, runs past the end or holds other characters");
    m_nChannel = reader.ReadU8();
    m_nSecond = reader.ReadU8();
    // A frame that ended too soon is left to EndUnmarshal. The highest channel itself passes;
    // without the global no channel can be checked, so the frame is refused.
    if (!reader.Failed() && (g_pTarsenSarnic == nullptr || m_nChannel > g_pTarsenSarnic->GetMaxSoundChannel()))
        return Refuse("a sound channel the mixer does not have");
    return EndUnmarshal(reader);
}

void CMessagePlaySound::Run()
{
    if (m_sound.IsEmpty())
        return;
    CSound sound(m_sound);
    // The CSound is a local; fire-and-forget lets the playback outlast this call.
    if (!sound.m_bLooping)
        sound.SetFireForget(TRUE);
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    CGameObject* pObject = nullptr;
    if (m_targetId != -1 && pGame->GetObjectArray().GetShareWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH,
                                                                    &pObject) == CGameObjectArray::SUCCESS) {
        POINT pos;
        pObject->GetPos(pos);
        sound.SetChannel(m_nChannel, (intptr_t)pObject->GetArea());
        sound.PlayAtPosition(pos.x, pos.y, 0, FALSE);
        // Gives back the share taken above; it must come before the return.
        pGame->GetObjectArray().FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
        return;
    }
    sound.SetChannel(CMESSAGEPLAYSOUND_CHANNEL, (intptr_t)pGame->GetVisibleArea());
    sound.Play(FALSE);
}

CString CMessagePlaySound::Describe() const
{
    CString sFields;
    sFields.Format("sound %s channel %u second %u", m_sound.GetResRefBuffer().szName, m_nChannel, m_nSecond);
    return DescribeAs("CMessagePlaySound", sFields);
}
