/*
 * Opens a dialogue between two objects and makes each the other's last talker. The owner travels
 * as the message's target and the partner as a second pair after the dialogue name, turned into a
 * remote pair by Marshal and back into a local id by Unmarshal. Run needs both objects at once,
 * and holds the owner until the dialogue has been loaded or ended.
 */
#include "Tarsen/messages/CMessageStartDialog.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/messages/CMessageSetLastTriggerObject.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {
constexpr SHORT TRIGGER_TALKED_TO = 7; // its remembered object is the last talker
}

// A name of 8 characters gives 8 for the target pair, 2 + 8 for the name and 8 for the partner's
// pair: 26 without the header.
void CMessageStartDialog::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + CMessageRecords::ResRef16Size(m_dialog) + 8;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    CMessageRecords::WriteResRef16(writer, m_dialog); // 11
    // Only the target is strict: the result of GetRemotePair is not tested, so a partner without a
    // pair does not stop the frame.
    LONG nPlayerId = 0;
    LONG nRemoteId = -1;
    GetRemotePair(m_nOtherId, nPlayerId, nRemoteId);
    writer.WriteS32(nPlayerId); // 13 + L
    writer.WriteS32(nRemoteId);
    EndMarshal(writer, *pSize);
}

BOOL CMessageStartDialog::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    if (!CMessageRecords::ReadResRef16(reader, m_dialog))
        return Refuse("a dialogue name that runs past the end of the frame or is no resource name");
    // Kept in locals until the whole frame is accepted; only then is the pair mapped to an id.
    const LONG nPlayerId = reader.ReadS32();
    const LONG nRemoteId = reader.ReadS32();
    if (!EndUnmarshal(reader))
        return FALSE;
    if (!MapRemotePair(nPlayerId, nRemoteId, m_nOtherId))
        return Refuse("a dialogue partner that is not here");
    return TRUE;
}

void CMessageStartDialog::Run()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    // Unmarshal lets both ids through as -1, so they are tested here.
    if (pGame == nullptr || pWorld == nullptr || m_targetId == -1 || m_nOtherId == -1)
        return;
    CGameObject* pOwner = HoldTarget();
    if (pOwner == nullptr)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pOther = nullptr;
    if (m_nOtherId == m_targetId) {
        pOther = pOwner; // one hold covers both: a second exclusive hold would wait on the first
    } else if (objects.GetDenyWaiting(m_nOtherId, CGameObjectArray::THREAD_ASYNCH, &pOther) !=
               CGameObjectArray::SUCCESS) {
        // The owner is already held and must be given back before leaving.
        ReleaseTarget();
        return;
    }
    const int nSlot = CMessageSetLastTriggerObject::IndexOfKind(TRIGGER_TALKED_TO);
    // Tested as a bit, not for equality, so an object type that contains it passes.
    if ((pOwner->GetObjectType() & CGameObject::TYPE_AIBASE) != 0)
        static_cast<CGameAIBase*>(pOwner)->m_rememberedObjects[nSlot] = pOther->m_typeAI;
    if ((pOther->GetObjectType() & CGameObject::TYPE_AIBASE) != 0)
        static_cast<CGameAIBase*>(pOther)->m_rememberedObjects[nSlot] = pOwner->m_typeAI;
    // The partner is needed only for the exchange above. When both are one object, its single hold
    // is left to ReleaseTarget.
    if (pOther != pOwner)
        objects.FreeDeny(m_nOtherId, CGameObjectArray::THREAD_ASYNCH, -1);
    pWorld->m_cDialog.Load(m_dialog, m_nOtherId, m_targetId);
    // Load has already taken the empty name and both ids when the conversation is ended.
    if (m_dialog.IsEmpty())
        pWorld->EndDialog(0, 1);
    ReleaseTarget();
}

CString CMessageStartDialog::Describe() const
{
    CString sFields;
    sFields.Format("dialog %s other %d", m_dialog.FormatResRef().GetString(), m_nOtherId);
    return DescribeAs("CMessageStartDialog", sFields);
}
