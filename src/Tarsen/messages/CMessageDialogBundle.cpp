/*
 * Packs a whole conversation step into one frame, unpacks it on the receiving machine and splits
 * it into three messages there. Marshal and Unmarshal must walk the same fields in the same order.
 * Object ids cross the wire as a player and remote id pair and are mapped back to local ids on
 * receipt, so Run works with ids of its own machine.
 */
#include "Tarsen/messages/CMessageDialogBundle.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/messages/CMessageSetDialogState.h"
#include "Tarsen/messages/CMessageShowDialogReply.h"
#include "Tarsen/messages/CMessageStartDialog.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageDialogBundle::Marshal(BYTE** ppData, DWORD* pSize)
{
    // The name is fitted before it is measured, so the size counts the very text that is written.
    // The size leaves out the header: 12 is the reply state, reply and colour, each 8 a pair, 4
    // the state and 1 the flag. With a 5-character name and an 8-character dialogue the whole
    // frame is 56 + 5 + 8 = 69 bytes, the flag last at offset 68.
    const CString sName = CMessageRecords::FitText16(m_sName);
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + CMessageRecords::Text16Size(sName) + 12 + 8 +
             CMessageRecords::ResRef16Size(m_dialog) + 8 + 8 + 4 + 1;
    // A size of 0 makes the dispatcher's SendFrame give up without sending.
    if (*pSize > CMESSAGE_STATICBUFFERSIZE) {
        *pSize = 0;
        return;
    }
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    // A pair starts as player 0, object -1, and goes out so if GetRemotePair sets neither.
    const auto writePair = [&writer](LONG nObjectId) {
        LONG nPlayerId = 0;
        LONG nRemoteId = -1;
        GetRemotePair(nObjectId, nPlayerId, nRemoteId);
        writer.WriteS32(nPlayerId);
        writer.WriteS32(nRemoteId);
    };
    CMessageRecords::WriteText16(writer, sName); // 11
    writer.WriteS32(m_nReplyState);              // 13 + L1
    writer.WriteS32(m_nReply);
    writer.WriteS32((LONG)m_rgbName);
    writePair(m_nReplyObjectId);                      // 25 + L1
    CMessageRecords::WriteResRef16(writer, m_dialog); // 33 + L1
    writePair(m_nPartnerId);                          // 35 + L1 + L2
    writePair(m_nOwnerId);                            // 43 + L1 + L2
    writer.WriteS32(m_nState);                        // 51 + L1 + L2
    writer.WriteU8(m_nFlag);                          // 55 + L1 + L2
    EndMarshal(writer, *pSize);
}

BOOL CMessageDialogBundle::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    if (!CMessageRecords::ReadText16(reader, m_sName))
        return Refuse("a name length that runs past the end of the frame");
    m_nReplyState = reader.ReadS32();
    m_nReply = reader.ReadS32();
    m_rgbName = (COLORREF)reader.ReadS32();
    const LONG nReplyPlayer = reader.ReadS32();
    const LONG nReplyObject = reader.ReadS32();
    if (!CMessageRecords::ReadResRef16(reader, m_dialog))
        return Refuse("a dialogue name that runs past the end of the frame or is no resource name");
    const LONG nPartnerPlayer = reader.ReadS32();
    const LONG nPartnerObject = reader.ReadS32();
    const LONG nOwnerPlayer = reader.ReadS32();
    const LONG nOwnerObject = reader.ReadS32();
    m_nState = reader.ReadS32();
    m_nFlag = reader.ReadU8();
    // Pairs are mapped only once EndUnmarshal accepts the frame. A refusal here or later leaves
    // fields already overwritten, but the dispatcher deletes a refused message without running it.
    if (!EndUnmarshal(reader))
        return FALSE;
    if (!MapRemotePair(nPartnerPlayer, nPartnerObject, m_nPartnerId))
        return Refuse("a dialogue partner that is not here");
    // An owner or reply object not here reads as none: a stale id would name another object.
    if (!MapRemotePair(nOwnerPlayer, nOwnerObject, m_nOwnerId))
        m_nOwnerId = -1;
    if (!MapRemotePair(nReplyPlayer, nReplyObject, m_nReplyObjectId))
        m_nReplyObjectId = -1;
    return TRUE;
}

void CMessageDialogBundle::Run()
{
    if (g_pTarsenSarnic == nullptr)
        return;
    CMessageDispatcher& dispatcher = g_pTarsenSarnic->m_cMessageDispatcher;
    // The bundle runs on one machine, so FALSE is needed for the parts to travel by their own
    // kinds; with TRUE a broadcast part would stay here.
    dispatcher.QueueMessage(new CMessageShowDialogReply(m_nReplyState, m_nReply, m_rgbName, m_sName,
                                                        m_nReplyObjectId, m_nReplyObjectId),
                            FALSE);
    dispatcher.QueueMessage(new CMessageStartDialog(m_dialog, m_nPartnerId, m_nOwnerId, m_nOwnerId), FALSE);
    // Queued last, so that the state is entered after its dialogue has been opened.
    dispatcher.QueueMessage(new CMessageSetDialogState(m_nState, m_nFlag, m_targetId, m_targetId), FALSE);
}

CString CMessageDialogBundle::Describe() const
{
    CString sFields;
    sFields.Format("state %d reply %d colour 0x%06X name \"%s\" reply object %d dialog %s partner %d owner %d "
                   "next %d flag %d",
                   m_nReplyState, m_nReply, (unsigned)m_rgbName, m_sName.GetString(), m_nReplyObjectId,
                   m_dialog.FormatResRef().GetString(), m_nPartnerId, m_nOwnerId, m_nState, m_nFlag);
    return DescribeAs("CMessageDialogBundle", sFields);
}
