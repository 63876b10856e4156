// Sending and fetching messages. A message of 128 bytes and more (specific: header included)
// is compressed at level 7 into a buffer sized by the compression bound; a form that does not
// shrink goes as it is, flag clear. Messages are built in the static buffer when they fit
// (under its own lock, so senders of several threads may share it) and in a buffer of their
// own otherwise. Received compressed forms expand only to exactly the length they declare.
#include "sarnic/network/CNetwork.h"

#include <cstring>
#include <memory>

#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Sync.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD CNETWORK_SPECIFIC_COMPRESSED_HEAD = 7; // 0xFF, type, subtype, 32-bit length
constexpr DWORD CNETWORK_PLAIN_COMPRESSED_HEAD = 4;    // 32-bit length
constexpr int CNETWORK_Z_OK = 0;

// The room a message is built in: the shared buffer, whose lock the caller holds, when it fits
// (counted), else one of its own in pOwn.
BYTE* MessageRoom(DWORD nRoom, std::vector<BYTE>& aStatic, DWORD& nStaticUses, std::unique_ptr<BYTE[]>& pOwn)
{
    // The resize allocates only on first use and then keeps the same storage, so the returned
    // pointer holds as long as the caller keeps the lock. A pointer into pOwn lives as long as the
    // caller's unique_ptr.
    if (nRoom <= CNetwork::STATIC_MESSAGE_SIZE) {
        aStatic.resize(CNetwork::STATIC_MESSAGE_SIZE);
        ++nStaticUses;
        return aStatic.data();
    }
    pOwn.reset(new BYTE[nRoom]);
    return pOwn.get();
}

} // namespace

// Builds 0xFF, type and subtype in front of the payload, compressed when that pays, and hands the
// result to QueueForRecipients. A caller that sets SEND_COMPRESSED skips the compression here, so
// its pData must already begin with the 32-bit length that UncompressMessage reads.
BOOL CNetwork::SendSpecificMessage(const CString& sPlayerName, DWORD dwFlags, BYTE nType, BYTE nSubType,
                                   const BYTE* pData, DWORD nSize)
{
    if (nSize != 0 && pData == nullptr)
        return FALSE;
    if (m_fnSendWatcher) {
        const DWORD nLocal = m_nLocalPlayerId.load();
        // The watcher is called before the provider test below, so it also sees messages of
        // sessions without a network. Only a message to the local player by name, under a real
        // provider, is kept from it.
        const BOOL bToSelf = m_nServiceProvider > 0 && (dwFlags & SEND_ALL_PLAYERS) == 0 && nLocal != 0 &&
                             FindPlayerIDByName(sPlayerName, TRUE) == nLocal;
        if (!bToSelf) {
            std::vector<BYTE> aMessage{0xFF, nType, nSubType};
            aMessage.insert(aMessage.end(), pData, pData + nSize);
            m_fnSendWatcher(sPlayerName, dwFlags, aMessage);
        }
    }
    // With the null provider a send counts as done although nothing is queued.
    if (m_nServiceProvider == 0)
        return TRUE;
    if (nSize > MAX_MESSAGE_BYTES)
        return FALSE;
    const DWORD nPlain = SPEC_MSG_HEADER_LENGTH + nSize;
    // The header counts towards the threshold: 125 payload bytes make 128 and are tried, 124 are
    // not.
    const BOOL bTryCompress = (dwFlags & SEND_COMPRESSED) == 0 && nPlain >= COMPRESS_FROM;
    const DWORD nRoom = bTryCompress ? CNETWORK_SPECIFIC_COMPRESSED_HEAD + SnCompressBound(nSize) : nPlain;
    // Held until the return, because pMessage may point into the shared buffer while
    // QueueForRecipients reads it. The frames copy the bytes, so the buffer is free again
    // afterwards. The window lock is taken inside this one.
    CCriticalSectionGuard guard(m_csStaticBuffer);
    std::unique_ptr<BYTE[]> pOwn;
    BYTE* pMessage = MessageRoom(nRoom, m_aStaticBuffer, m_nStaticBufferUses, pOwn);
    pMessage[0] = 0xFF;
    pMessage[1] = nType;
    pMessage[2] = nSubType;
    if (bTryCompress) {
        WriteBigEndian32(pMessage + 3, nSize);
        DWORD nCompressed = nRoom - CNETWORK_SPECIFIC_COMPRESSED_HEAD;
        // nCompressed goes in as the room available and comes out as the length used. The longer
        // head is counted in the comparison: 200 payload bytes are 203 plain, so the compressed
        // data may take at most 195.
        if (SnCompress(pMessage + CNETWORK_SPECIFIC_COMPRESSED_HEAD, &nCompressed, pData, nSize, COMPRESS_LEVEL) ==
                CNETWORK_Z_OK &&
            CNETWORK_SPECIFIC_COMPRESSED_HEAD + nCompressed < nPlain)
            return QueueForRecipients(sPlayerName, dwFlags | SEND_SPECIFIC_MESSAGE | SEND_COMPRESSED, pMessage,
                                      CNETWORK_SPECIFIC_COMPRESSED_HEAD + nCompressed);
        // Incompressible: the plain form, in the same room, which is larger.
    }
    // The payload starts at offset 3 and so overwrites the length and whatever the compression
    // attempt left there.
    if (nSize != 0)
        std::memcpy(pMessage + SPEC_MSG_HEADER_LENGTH, pData, nSize);
    return QueueForRecipients(sPlayerName, dwFlags | SEND_SPECIFIC_MESSAGE, pMessage, nPlain);
}

// The same scheme without the three header bytes: only a 32-bit length precedes compressed data,
// and the threshold applies to the payload alone. The send watcher is not called.
BOOL CNetwork::SendMessage(const CString& sPlayerName, DWORD dwFlags, const BYTE* pData, DWORD nSize)
{
    if (m_nServiceProvider == 0)
        return TRUE;
    if ((nSize != 0 && pData == nullptr) || nSize > MAX_MESSAGE_BYTES)
        return FALSE;
    if ((dwFlags & SEND_COMPRESSED) != 0 || nSize < COMPRESS_FROM)
        return QueueForRecipients(sPlayerName, dwFlags, pData, nSize);
    const DWORD nRoom = CNETWORK_PLAIN_COMPRESSED_HEAD + SnCompressBound(nSize);
    CCriticalSectionGuard guard(m_csStaticBuffer);
    std::unique_ptr<BYTE[]> pOwn;
    BYTE* pMessage = MessageRoom(nRoom, m_aStaticBuffer, m_nStaticBufferUses, pOwn);
    WriteBigEndian32(pMessage, nSize);
    DWORD nCompressed = nRoom - CNETWORK_PLAIN_COMPRESSED_HEAD;
    if (SnCompress(pMessage + CNETWORK_PLAIN_COMPRESSED_HEAD, &nCompressed, pData, nSize, COMPRESS_LEVEL) ==
            CNETWORK_Z_OK &&
        CNETWORK_PLAIN_COMPRESSED_HEAD + nCompressed < nSize)
        return QueueForRecipients(sPlayerName, dwFlags | SEND_COMPRESSED, pMessage,
                                  CNETWORK_PLAIN_COMPRESSED_HEAD + nCompressed);
    // The caller's own data is queued directly, since the plain form needs nothing in front of it.
    return QueueForRecipients(sPlayerName, dwFlags, pData, nSize);
}

// For a named player, TRUE means the message was queued in that player's window. For all players
// it means only that a session and a local player exist: a window that takes nothing does not
// change the result.
BOOL CNetwork::QueueForRecipients(const CString& sPlayerName, DWORD dwFlags, const BYTE* pData, DWORD nSize)
{
    const BOOL bInvisible = (dwFlags & SEND_INVISIBLE_PLAYERS) != 0;
    const DWORD nLocal = m_nLocalPlayerId.load();
    {
        // The lock covers just this test and is released before AddMessageToWindow takes the
        // window lock. Holding it longer would reverse the order in which sends take the two and
        // could deadlock.
        CCriticalSectionGuard guard(m_csDatagram);
        if (m_pDatagramSession == nullptr)
            return FALSE;
    }
    if ((dwFlags & SEND_ALL_PLAYERS) == 0) {
        const DWORD nRecipient = FindPlayerIDByName(sPlayerName, bInvisible);
        if (nRecipient == 0 || nRecipient == nLocal)
            return FALSE;
        // A recipient that left since the lookup has no window to take it.
        return AddMessageToWindow(nRecipient, dwFlags, pData, nSize) > 0;
    }
    if (nLocal == 0)
        return FALSE;
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot) {
        const DWORD nId = GetRawPlayerID(nSlot);
        if (nId != 0 && nId != nLocal && (bInvisible || GetPlayerVisible(nSlot)))
            AddMessageToWindow(nId, dwFlags, pData, nSize);
    }
    return TRUE;
}

// Cuts a message into fragments and queues them in the recipient's window. Returns the number of
// frames queued, or 0 when the id has no slot, the message is too long or the window is not
// initialised.
int CNetwork::AddMessageToWindow(DWORD nPlayerId, DWORD dwFlags, const BYTE* pData, DWORD nSize)
{
    int nSlot = -1;
    for (int i = 0; i < CNETWORK_MAX_PLAYERS; ++i)
        if (nPlayerId != 0 && GetRawPlayerID(i) == nPlayerId)
            nSlot = i;
    if (nSlot < 0 || nSize > MAX_MESSAGE_BYTES)
        return 0;
    const BOOL bCompressed = (dwFlags & SEND_COMPRESSED) != 0;
    DWORD nFragments = 1;
    if (nSize + CNETWORKWINDOW_FIRST_BYTES >= CNETWORKWINDOW_FRAGMENT_BYTES) {
        // Traced: 1100 bytes give 2, but the tail of 76 is too short, so one fragment carries all
        // 1100. 1152 bytes stay at 2, as 1024 and 128. 2048 bytes give 3 with an empty tail, hence
        // 2 full ones.
        nFragments = nSize / CNETWORKWINDOW_FRAGMENT_BYTES + 1;
        // No tail shorter than 128 bytes: it joins the fragment before it.
        while (nFragments >= 2 && nSize - (nFragments - 1) * CNETWORKWINDOW_FRAGMENT_BYTES < COMPRESS_FROM)
            nFragments -= 1;
    }
    const DWORD nLocal = m_nLocalPlayerId.load();
    // Held over the whole loop so that another sender's frames cannot land between the fragments
    // of this message; the receiver needs them in sequence.
    CCriticalSectionGuard guard(m_csWindows);
    CNetworkWindow& window = m_aWindows[nSlot];
    if (!window.IsInitialized())
        return 0;
    for (DWORD j = 0; j < nFragments; ++j) {
        const DWORD nOffset = j * CNETWORKWINDOW_FRAGMENT_BYTES;
        // The last fragment takes everything left, which may be up to 1151 bytes. An empty message
        // still makes one frame, with no payload.
        const DWORD nPiece = j + 1 < nFragments ? CNETWORKWINDOW_FRAGMENT_BYTES : nSize - nOffset;
        window.AddToOutgoingList(CNetworkFrame{
            nLocal, nPlayerId,
            CreateCopyMessage(pData + nOffset, nPiece, bCompressed, TRUE, j == 0 ? (WORD)nFragments : (WORD)0)});
    }
    // Set after the last fragment is queued, so the network thread finds the whole message.
    SetEvent(m_hWake);
    return (int)nFragments;
}

// Lays out one frame around a copy of the data. A windowed frame with a nonzero nFragments is the
// "JM" that opens a message; zero makes a "JB" continuation. Without a window the frame is "MG"
// and nFragments is ignored. Head bytes not set here stay zero.
std::vector<BYTE> CNetwork::CreateCopyMessage(const BYTE* pData, DWORD nSize, BOOL bCompressed, BOOL bWindowed,
                                              WORD nFragments)
{
    const bool bFirst = bWindowed && nFragments != 0;
    const DWORD nHead = bFirst ? CNETWORKWINDOW_FIRST_BYTES : CNETWORKWINDOW_TAGGED_BYTES;
    std::vector<BYTE> aFrame(nHead + nSize, 0);
    if (!bWindowed) {
        aFrame[0] = aFrame[1] = aFrame[2] = CNetworkWindow::FRAME_DIRECT;
        aFrame[10] = 'M';
        aFrame[11] = 'G';
    } else {
        aFrame[10] = 'J';
        aFrame[11] = bFirst ? 'M' : 'B';
    }
    aFrame[5] = bCompressed ? 1 : 0;
    if (bFirst) {
        WriteBigEndian16(&aFrame[12], nFragments);
        // The length of this fragment, not of the message. It fits 16 bits because
        // AddMessageToWindow makes no piece longer than 1151 bytes.
        WriteBigEndian16(&aFrame[14], (WORD)nSize);
    }
    if (nSize != 0)
        std::memcpy(aFrame.data() + nHead, pData, nSize);
    return aFrame;
}

// Tests only the head of each list. TRUE promises a whole message, not one that expands, so
// FetchMessage may still return null afterwards.
BOOL CNetwork::PeekMessage()
{
    if (!m_bSessionOpen)
        return FALSE;
    if (m_systemWindow.IsMessageComplete())
        return TRUE;
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
        if (GetRawPlayerID(nSlot) != 0 && m_aWindows[nSlot].IsMessageComplete())
            return TRUE;
    return FALSE;
}

// Takes over pMessage: it is either returned as it is or freed here. nSize changes only when the
// expansion succeeds.
BYTE* CNetwork::ExpandFetched(BYTE* pMessage, DWORD& nSize, BOOL bCompressed, int nSenderSlot)
{
    if (pMessage == nullptr || !bCompressed)
        return pMessage;
    BYTE* pExpanded = UncompressMessage(pMessage, nSize);
    delete[] pMessage;
    if (pExpanded == nullptr)
        ReportViolation(nSenderSlot, "a compressed message that does not expand to its length");
    return pExpanded;
}

// Asks the system window first, then the slots from 0 upwards, starting over on each call. The
// caller frees the result with delete[]. The retry loop ends because every message tried has
// already left its list.
BYTE* CNetwork::FetchMessage(int& nSenderSlot, int& nAddresseeSlot, DWORD& nSize)
{
    DWORD nSender = 0;
    DWORD nAddressee = 0;
    BOOL bCompressed = FALSE;
    // A message that does not expand is dropped: the next one is tried.
    for (;;) {
        BYTE* pMessage = nullptr;
        int nSlot = -1;
        if (m_systemWindow.IsInitialized())
            pMessage = m_systemWindow.FetchMessage(nSender, nAddressee, nSize, bCompressed);
        // Does not run when the system window gave a message, which leaves nSlot at -1 as the
        // sender.
        for (int i = 0; pMessage == nullptr && i < CNETWORK_MAX_PLAYERS; ++i) {
            if (GetRawPlayerID(i) == 0)
                continue;
            pMessage = m_aWindows[i].FetchMessage(nSender, nAddressee, nSize, bCompressed);
            nSlot = i;
        }
        if (pMessage == nullptr)
            return nullptr;
        nSenderSlot = nSlot;
        nAddresseeSlot = FindPlayerLocationByID(m_nLocalPlayerId.load(), TRUE);
        if (BYTE* pExpanded = ExpandFetched(pMessage, nSize, bCompressed, nSlot))
            return pExpanded;
    }
}

BOOL CNetwork::PeekSpecificMessage(const CString& sPlayerName, BYTE nType, BYTE nSubType)
{
    const int nSlot = FindPlayerLocationByName(sPlayerName, FALSE);
    return nSlot >= 0 && m_aWindows[nSlot].PeekSpecificMessage(nType, nSubType);
}

// Null means no such player, no such message, or one that did not expand. Unlike FetchMessage, it
// does not go on to the next.
BYTE* CNetwork::FetchSpecificMessage(const CString& sPlayerName, BYTE nType, BYTE nSubType, DWORD& nSize)
{
    const int nSlot = FindPlayerLocationByName(sPlayerName, FALSE);
    if (nSlot < 0)
        return nullptr;
    DWORD nSender = 0;
    DWORD nAddressee = 0;
    BOOL bCompressed = FALSE;
    BYTE* pMessage = m_aWindows[nSlot].FetchSpecificMessage(nType, nSubType, nSender, nAddressee, nSize, bCompressed);
    return ExpandFetched(pMessage, nSize, bCompressed, nSlot);
}

BYTE* CNetwork::UncompressMessage(const BYTE* pData, DWORD& nSize)
{
    // The first byte tells the forms apart: a plain one begins with the top byte of its length,
    // and 0xFF there would mean more than four billion bytes.
    const bool bSpecific = nSize >= 1 && pData[0] == 0xFF;
    const DWORD nHead = bSpecific ? CNETWORK_SPECIFIC_COMPRESSED_HEAD : CNETWORK_PLAIN_COMPRESSED_HEAD;
    if (pData == nullptr || nSize < nHead)
        return nullptr;
    const DWORD nKept = bSpecific ? SPEC_MSG_HEADER_LENGTH : 0;
    const DWORD nLength = ReadBigEndian32(pData + nKept);
    // The length comes from the peer: bounded before anything is sized by it.
    if (nLength > MAX_MESSAGE_BYTES)
        return nullptr;
    std::unique_ptr<BYTE[]> pExpanded(new BYTE[nKept + nLength + 1]);
    std::memcpy(pExpanded.get(), pData, nKept);
    DWORD nOut = nLength;
    // nOut limits the output to the declared length, and a shorter result is refused too. A
    // specific message declaring 200 is read from offset 7 and comes out as 3 + 200 = 203 bytes.
    if (SnUncompress(pExpanded.get() + nKept, &nOut, pData + nHead, nSize - nHead) != CNETWORK_Z_OK ||
        nOut != nLength)
        return nullptr;
    nSize = nKept + nLength;
    return pExpanded.release();
}
