// The journal between the machines of a session. It lives on the host: a client's story
// entry, note or change goes to the host as a request ("jE", "ju", "jc"), the host makes it
// and tells every player ("jA", "jU", "jC"), and clients apply the host's order alone. A
// request is outside input: the host takes it only within what its sender may do, and a
// position that names no entry is logged by the journal and changes nothing.
#include "Tarsen/messages/CTarsenMessage.h"

#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/CGameJournal.h"
#include "Tarsen/game/COrvGame.h"
#include "platform/Log.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/network/CNetwork.h"

namespace {

constexpr DWORD JOURNALFRAME_ADD_BYTES = 12;

// The fields of a note or change frame; the time is a note's alone.
struct CJournalFrame {
    CString sText;
    BYTE nMask = 0;
    LONG nChapter = 0;
    DWORD nTime = 0;
    LONG nPosition = 0;
};

BOOL ReadTextFrame(const BYTE* pMessage, DWORD nSize, BOOL bTime, CJournalFrame& frame)
{
    CByteReader reader(pMessage, nSize);
    const DWORD nLength = reader.ReadU32();
    if (reader.Failed() || nLength > CGAMEJOURNAL_NOTE_MAX || !reader.Holds(reader.GetPosition(), nLength))
        return FALSE;
    frame.sText = CString((const char*)pMessage + reader.GetPosition(), (int)nLength);
    reader.Seek(reader.GetPosition() + nLength);
    frame.nMask = reader.ReadU8();
    frame.nChapter = (LONG)reader.ReadU32();
    if (bTime)
        frame.nTime = reader.ReadU32();
    frame.nPosition = (LONG)reader.ReadU32();
    return !reader.Failed() && reader.GetPosition() == nSize;
}

std::vector<BYTE> WriteTextFrame(const CJournalFrame& frame, BOOL bTime)
{
    std::vector<BYTE> aPayload(4 + (size_t)frame.sText.GetLength() + 1 + 4 + (bTime ? 4 : 0) + 4);
    CByteWriter writer(aPayload.data(), aPayload.size());
    writer.WriteU32((DWORD)frame.sText.GetLength());
    writer.WriteBytes((const BYTE*)frame.sText.GetString(), (DWORD)frame.sText.GetLength());
    writer.WriteU8(frame.nMask);
    writer.WriteU32((DWORD)frame.nChapter);
    if (bTime)
        writer.WriteU32(frame.nTime);
    writer.WriteU32((DWORD)frame.nPosition);
    return aPayload;
}

// The sender's role as the frame's kind needs it: a request on the host, an order from the
// host's slot on a client.
BOOL FromRightPeer(int nSenderSlot, BOOL bRequest)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const DWORD nSender = network.GetPlayerID(nSenderSlot);
    if (!network.GetSessionOpen() || nSender == 0)
        return FALSE;
    return bRequest ? network.GetSessionHosting()
                    : !network.GetSessionHosting() && nSender == network.m_nHostPlayerId;
}

// A note or change of a request names party slots: only slots its sender controls.
BOOL MaskAllowed(int nSenderSlot, BYTE nMask)
{
    const BYTE nOwn = CGameJournal::GetPartyMaskOf(g_pTarsenSarnic->cNetwork.GetPlayerID(nSenderSlot));
    return nMask != 0 && (nMask & ~nOwn) == 0;
}

// The game, when the frame comes from the peer its kind needs.
COrvGame* JournalGame(int nSenderSlot, BOOL bRequest)
{
    COrvGame* pGame = Game();
    return pGame != nullptr && FromRightPeer(nSenderSlot, bRequest) ? pGame : nullptr;
}

// A request goes from a client to the host, an order from the host to every player; FALSE,
// sending nothing, from the other side or without a host to ask.
BOOL SendJournalFrame(BOOL bRequest, BYTE nSubtype, const BYTE* pPayload, DWORD nSize)
{
    if (g_pTarsenSarnic == nullptr)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen() || network.GetSessionHosting() == bRequest)
        return FALSE;
    CString sHost;
    if (bRequest && (!network.GetHostPlayerName(sHost) || sHost.IsEmpty()))
        return FALSE;
    return network.SendSpecificMessage(sHost, bRequest ? CTarsenMessage::TO_PLAYER : CTarsenMessage::TO_ALL,
                                       CTarsenMessage::TYPE_JOURNAL, nSubtype, pPayload, nSize);
}

} // namespace

BOOL CTarsenMessage::SendJournalAdd(DWORD nStrref, LONG nChapter, DWORD nTime, BOOL bRequest)
{
    BYTE aPayload[JOURNALFRAME_ADD_BYTES];
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteU32(nStrref);
    writer.WriteU32((DWORD)nChapter);
    writer.WriteU32(nTime);
    return SendJournalFrame(bRequest, bRequest ? SUBTYPE_JOURNAL_ADD_REQUEST : SUBTYPE_JOURNAL_ADD, aPayload,
                            sizeof(aPayload));
}

BOOL CTarsenMessage::SendJournalUpdate(const CString& sText, BYTE nMask, LONG nChapter, DWORD nTime, LONG nPosition,
                                       BOOL bRequest)
{
    if (sText.GetLength() > CGAMEJOURNAL_NOTE_MAX)
        return FALSE;
    const std::vector<BYTE> aPayload = WriteTextFrame({sText, nMask, nChapter, nTime, nPosition}, TRUE);
    return SendJournalFrame(bRequest, bRequest ? SUBTYPE_JOURNAL_UPDATE_REQUEST : SUBTYPE_JOURNAL_UPDATE,
                            aPayload.data(), (DWORD)aPayload.size());
}

BOOL CTarsenMessage::SendJournalChange(const CString& sText, BYTE nMask, LONG nChapter, LONG nPosition, BOOL bRequest)
{
    if (sText.GetLength() > CGAMEJOURNAL_NOTE_MAX)
        return FALSE;
    const std::vector<BYTE> aPayload = WriteTextFrame({sText, nMask, nChapter, 0, nPosition}, FALSE);
    return SendJournalFrame(bRequest, bRequest ? SUBTYPE_JOURNAL_CHANGE_REQUEST : SUBTYPE_JOURNAL_CHANGE,
                            aPayload.data(), (DWORD)aPayload.size());
}

BOOL CTarsenMessage::OnJournalAdd(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    COrvGame* pGame = JournalGame(nSenderSlot, FALSE);
    if (pGame == nullptr || nSize != JOURNALFRAME_ADD_BYTES)
        return FALSE;
    m_bApplyingJournalChange = 1;
    pGame->m_cJournal.AddEntry(CByteReader::U32At(pMessage), (LONG)CByteReader::U32At(pMessage + 4),
                               CByteReader::U32At(pMessage + 8), 0);
    m_bApplyingJournalChange = 0;
    return TRUE;
}

BOOL CTarsenMessage::OnJournalAddRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    COrvGame* pGame = JournalGame(nSenderSlot, TRUE);
    if (pGame == nullptr || nSize != JOURNALFRAME_ADD_BYTES)
        return FALSE;
    // Story entries come with dialogues: a player who may not talk adds none.
    if (pGame->m_cMultiplayerSettings.GetPermission(nSenderSlot, CMultiplayerSettings::PERMISSION_DIALOG) == 0) {
        LogPrintf("jE: entry of player slot %d refused: no dialogue permission\n", nSenderSlot);
        return FALSE;
    }
    pGame->m_cJournal.AddEntry(CByteReader::U32At(pMessage), (LONG)CByteReader::U32At(pMessage + 4),
                               CByteReader::U32At(pMessage + 8), 0);
    return TRUE;
}

BOOL CTarsenMessage::OnJournalUpdate(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    COrvGame* pGame = JournalGame(nSenderSlot, FALSE);
    CJournalFrame frame;
    if (pGame == nullptr)
        return FALSE;
    if (!ReadTextFrame(pMessage, nSize, TRUE, frame)) {
        LogPrintf("jU: a note that does not read whole dropped\n");
        return FALSE;
    }
    m_bApplyingJournalChange = 1;
    pGame->m_cJournal.InsertNote(frame.sText, frame.nPosition, frame.nChapter, frame.nTime, frame.nMask, 0);
    m_bApplyingJournalChange = 0;
    return TRUE;
}

BOOL CTarsenMessage::OnJournalUpdateRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    COrvGame* pGame = JournalGame(nSenderSlot, TRUE);
    CJournalFrame frame;
    if (pGame == nullptr)
        return FALSE;
    if (!ReadTextFrame(pMessage, nSize, TRUE, frame) || !MaskAllowed(nSenderSlot, frame.nMask)) {
        LogPrintf("ju: note of player slot %d refused: not whole, or for slots it does not control\n", nSenderSlot);
        return FALSE;
    }
    return pGame->m_cJournal.InsertNote(frame.sText, frame.nPosition, frame.nChapter, frame.nTime, frame.nMask, 0);
}

BOOL CTarsenMessage::OnJournalChange(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    COrvGame* pGame = JournalGame(nSenderSlot, FALSE);
    CJournalFrame frame;
    if (pGame == nullptr)
        return FALSE;
    if (!ReadTextFrame(pMessage, nSize, FALSE, frame)) {
        LogPrintf("jC: a change that does not read whole dropped\n");
        return FALSE;
    }
    m_bApplyingJournalChange = 1;
    const BOOL bChanged = pGame->m_cJournal.ChangeEntry(frame.nPosition, frame.sText, frame.nChapter, frame.nMask);
    m_bApplyingJournalChange = 0;
    return bChanged;
}

BOOL CTarsenMessage::OnJournalChangeRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    COrvGame* pGame = JournalGame(nSenderSlot, TRUE);
    CJournalFrame frame;
    if (pGame == nullptr)
        return FALSE;
    if (!ReadTextFrame(pMessage, nSize, FALSE, frame) || !MaskAllowed(nSenderSlot, frame.nMask)) {
        LogPrintf("jc: change of player slot %d refused: not whole, or for slots it does not control\n",
                  nSenderSlot);
        return FALSE;
    }
    return pGame->m_cJournal.ChangeEntry(frame.nPosition, frame.sText, frame.nChapter, frame.nMask);
}
