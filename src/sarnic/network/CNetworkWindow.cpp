// One peer's window. The receive list is kept well formed as frames arrive: a "JM" opens a
// message of k records, exactly k - 1 "JB" records follow it, and nothing else may come
// between. A frame that breaks that rule, or any other rule of the frame layout, is dropped
// and its peer reported; so a fetch never meets a broken run and no peer's bytes can stop
// the program, read past a frame or keep a loop going.
#include "sarnic/network/CNetworkWindow.h"

#include <cstring>

#include "platform/CCriticalSectionGuard.h"
#include "platform/CString.h"
#include "platform/Log.h"
#include "platform/Timing.h"
#include "sarnic/network/CNetwork.h"

namespace {

// The size test comes first, so an empty vector, whose data pointer may be null, is never read.
// The tag sits at bytes 10 and 11, right behind the frame head.
bool NetworkWindowTagIs(const BYTE* pFrame, DWORD nSize, char c1, char c2)
{
    return nSize >= CNETWORKWINDOW_TAGGED_BYTES && pFrame[10] == (BYTE)c1 && pFrame[11] == (BYTE)c2;
}

bool NetworkWindowIsFirst(const std::vector<BYTE>& a)
{
    return a.size() >= CNETWORKWINDOW_FIRST_BYTES && NetworkWindowTagIs(a.data(), (DWORD)a.size(), 'J', 'M');
}

bool NetworkWindowIsWhole(const std::vector<BYTE>& a)
{
    return NetworkWindowTagIs(a.data(), (DWORD)a.size(), 'M', 'G');
}

bool NetworkWindowIsFurther(const std::vector<BYTE>& a)
{
    return NetworkWindowTagIs(a.data(), (DWORD)a.size(), 'J', 'B');
}

// The fragment count of a "JM" record; 1 for "MG".
DWORD NetworkWindowCount(const std::vector<BYTE>& a)
{
    return NetworkWindowIsFirst(a) ? CNetwork::ReadBigEndian16(a.data() + 12) : 1;
}

// Where a record's payload starts.
DWORD NetworkWindowPayloadStart(const std::vector<BYTE>& a)
{
    return NetworkWindowIsFirst(a) ? CNETWORKWINDOW_FIRST_BYTES : CNETWORKWINDOW_TAGGED_BYTES;
}

// TRUE when the frame is a "JM" whose own length is less than the frame: members follow.
bool NetworkWindowIsPacked(const BYTE* pFrame, DWORD nSize)
{
    return nSize >= CNETWORKWINDOW_FIRST_BYTES && NetworkWindowTagIs(pFrame, nSize, 'J', 'M') &&
           (DWORD)CNetwork::ReadBigEndian16(pFrame + 14) + CNETWORKWINDOW_FIRST_BYTES < nSize;
}

} // namespace

// Tells whether b lies in the half-open range from a up to but not including c on a 16-bit circle,
// which keeps sequence numbers working when they wrap. With a = 65535, b = 65535 and c = 0 the
// second clause holds; with a equal to c the range is empty and the result is FALSE for every b.
BOOL CNetworkWindow::Between(WORD a, WORD b, WORD c)
{
    return (a <= b && b < c) || (c < a && a <= b) || (b < c && c < a);
}

// The sum is taken in 64 bits so it can't wrap. A sum above 0xFFFFFBFF becomes 0, a deadline that
// counts as passed at the next check: 0xFFFFFB00 + 0x200 gives 0xFFFFFD00 and so 0. The timer then
// fires early.
DWORD CNetworkWindow::TimerDeadline(DWORD dwNow, DWORD dwInterval)
{
    const uint64_t nSum = (uint64_t)dwNow + dwInterval;
    return nSum > 0xFFFFFBFFu ? 0 : (DWORD)nSum;
}

// Unlike TimerDeadline this one saturates: a sum too large for 32 bits stays at the highest tick
// and never turns into an early expiry.
DWORD CNetworkWindow::LinkDeadline(DWORD dwNow, DWORD dwInterval)
{
    const uint64_t nSum = (uint64_t)dwNow + dwInterval;
    return nSum > 0xFFFFFFFFu ? 0xFFFFFFFFu : (DWORD)nSum;
}

// Returns nullptr for a well formed frame, otherwise a fixed text that names the broken rule. The
// tests run from short to long, so each byte is read only after the size that covers it has been
// checked. This looks at one frame alone; whether its records fit the ones before it is decided in
// AppendChecked.
LPCSTR CNetworkWindow::CheckFrame(const BYTE* pFrame, DWORD nSize)
{
    if (pFrame == nullptr || nSize < CNETWORKWINDOW_HEAD_BYTES)
        return "shorter than a frame head";
    if (nSize > CNETWORKWINDOW_MAX_FRAME_BYTES)
        return "longer than any frame";
    switch (pFrame[0]) {
    case FRAME_ACK:
    case FRAME_NAK:
        return nSize == CNETWORKWINDOW_HEAD_BYTES ? nullptr : "an acknowledgement that is not 10 bytes";
    // FRAME_DIRECT is a known kind, but a frame that comes in through FrameReceive may not carry
    // it.
    case FRAME_DIRECT:
        return "a direct frame from the wire";
    case FRAME_DATA:
        break;
    default:
        return "an unknown frame kind";
    }
    if (nSize < CNETWORKWINDOW_TAGGED_BYTES)
        return "a data frame without a tag";
    if (NetworkWindowTagIs(pFrame, nSize, 'M', 'G') || NetworkWindowTagIs(pFrame, nSize, 'J', 'B'))
        return nullptr;
    if (!NetworkWindowTagIs(pFrame, nSize, 'J', 'M'))
        return "an unknown tag";
    if (nSize < CNETWORKWINDOW_FIRST_BYTES)
        return "a first fragment without its count and length";
    // A "JM" record holds its fragment count at bytes 12 and 13 and its own payload length at
    // bytes 14 and 15, both big endian.
    const DWORD nCount = CNetwork::ReadBigEndian16(pFrame + 12);
    if (nCount == 0 || nCount > CNETWORKWINDOW_MAX_FRAGMENTS)
        return "a fragment count out of range";
    const DWORD nLength = CNetwork::ReadBigEndian16(pFrame + 14);
    if (nLength + CNETWORKWINDOW_FIRST_BYTES == nSize)
        return nullptr;
    // A length that reaches past the frame is always wrong. A shorter one means that more messages
    // follow in the same frame, which is allowed only when the first is a message of a single
    // fragment.
    if (nLength + CNETWORKWINDOW_FIRST_BYTES > nSize || nCount != 1)
        return "a fragment length that does not match the frame";
    // Packed: whole one-fragment messages, each with its own head, filling the frame exactly.
    for (DWORD nOffset = 0; nOffset < nSize;) {
        const BYTE* pMember = pFrame + nOffset;
        const DWORD nLeft = nSize - nOffset;
        if (nLeft < CNETWORKWINDOW_FIRST_BYTES || !NetworkWindowTagIs(pMember, nLeft, 'J', 'M') ||
            CNetwork::ReadBigEndian16(pMember + 12) != 1)
            return "a packed member that is not a whole message";
        // The size of a member includes its head, so it is never 0 and each round moves forward.
        // With payloads of 20 and 30 bytes the offset advances by 20 and then 30 bytes plus one
        // head each, and ends exactly at nSize.
        const DWORD nMember = CNetwork::ReadBigEndian16(pMember + 14) + CNETWORKWINDOW_FIRST_BYTES;
        if (nMember > nLeft)
            return "a packed member past the frame";
        nOffset += nMember;
    }
    return nullptr;
}

DWORD CNetworkWindow::PlayerId() const
{
    return m_nPlayerNumber >= 0 ? m_pNetwork->GetPlayerID(m_nPlayerNumber) : 0;
}

// The slot's id as FrameSend needs it for addressing. PlayerId is the one to compare with the
// local player, and it may be 0 where this one is not.
DWORD CNetworkWindow::RawPlayerId() const
{
    return m_nPlayerNumber >= 0 ? m_pNetwork->GetRawPlayerID(m_nPlayerNumber) : 0;
}

void CNetworkWindow::Violation(LPCSTR pszReason, const CString& sDetail)
{
    m_pNetwork->ReportViolation(m_nPlayerNumber, pszReason, sDetail);
}

// Starts the link from sequence number 0 on both sides. Clear runs only when the window was in
// use, so frames queued on an idle window before this call are kept and go out later. Clear takes
// the same lock again, so that lock has to be re-entrant.
void CNetworkWindow::Initialize(int nPlayerNumber)
{
    CCriticalSectionGuard guard(m_pNetwork->GetWindowLock());
    if (m_bInitialized)
        Clear();
    const DWORD dwNow = GetTickCount();
    m_nPlayerNumber = nPlayerNumber;
    m_nFrameToSend = 0;
    // The receive window reaches from m_nFrameExpected up to but not including m_nTooFar.
    // FrameReceive raises both together, so it stays one frame wide.
    m_nTooFar = 1;
    m_nAckExpected = 0;
    m_nBuffered = 0;
    m_nFrameExpected = 0;
    m_bNoNak = TRUE;
    m_dwTimeout = CNETWORKWINDOW_TIMEOUT;
    m_bAckRunning = FALSE;
    m_dwLinkDeadline = LinkDeadline(dwNow, CNETWORKWINDOW_LINK_TIMEOUT);
    m_dwKeepAliveDeadline = LinkDeadline(dwNow, CNETWORKWINDOW_KEEPALIVE);
    m_bRetransmitRunning = FALSE;
    m_dwRetransmitDeadline = 0;
    m_dwNextWakeUp = 0xFFFFFFFF;
    m_bActivity = FALSE;
    m_bInitialized = TRUE;
}

// Drops all queued and in-flight data and puts the window out of use: SendCall, FrameReceive and
// the fetches do nothing until Initialize runs. The sequence numbers are left alone here;
// Initialize resets them.
void CNetworkWindow::Clear()
{
    CCriticalSectionGuard guard(m_pNetwork->GetWindowLock());
    m_outgoingFrame = CNetworkFrame();
    m_lReceive.clear();
    m_lOutgoing.clear();
    m_nBuffered = 0;
    m_nFragmentsOwed = 0;
    m_nTailStart = 0;
    m_nQueuedBytes = 0;
    m_bRetransmitRunning = FALSE;
    m_bAckRunning = FALSE;
    m_bInitialized = FALSE;
}

BOOL CNetworkWindow::IsInitialized() const
{
    CCriticalSectionGuard guard(m_pNetwork->GetWindowLock());
    return m_bInitialized;
}

DWORD CNetworkWindow::GetNextWakeUp() const
{
    CCriticalSectionGuard guard(m_pNetwork->GetWindowLock());
    return m_dwNextWakeUp;
}

DWORD CNetworkWindow::GetLinkDeadline() const
{
    CCriticalSectionGuard guard(m_pNetwork->GetWindowLock());
    return m_dwLinkDeadline;
}

// Counts the frame in flight as well as the queue, so the result is 0 only when everything sent
// has been acknowledged.
size_t CNetworkWindow::GetPendingFrames()
{
    CCriticalSectionGuard guard(m_pNetwork->GetWindowLock());
    return m_lOutgoing.size() + m_nBuffered;
}

void CNetworkWindow::AddToOutgoingList(CNetworkFrame&& frame)
{
    CCriticalSectionGuard guard(m_pNetwork->GetWindowLock());
    m_lOutgoing.push_back(std::move(frame));
}

// Tells whether the next queued frame may be appended to the one about to leave. It must be a
// one-fragment "JM" with a payload and be strictly smaller than the room left, so the joined frame
// stays below the pack limit: with 200 bytes of room, 199 fit and 200 do not.
BOOL CNetworkWindow::CanCoalesce(DWORD nRoom) const
{
    if (m_lOutgoing.empty())
        return FALSE;
    const std::vector<BYTE>& aHead = m_lOutgoing.front().aData;
    return NetworkWindowIsFirst(aHead) && CNetwork::ReadBigEndian16(aHead.data() + 12) == 1 &&
           aHead.size() > CNETWORKWINDOW_FIRST_BYTES && aHead.size() < nRoom;
}

// Stop and wait: one data frame is in flight at a time, and the next leaves only after
// FrameReceive has seen the acknowledgement. The activity flag is cleared even when nothing can be
// sent; while it is set, CheckTimeouts asks to be woken at once.
void CNetworkWindow::SendCall()
{
    CCriticalSectionGuard guard(m_pNetwork->GetWindowLock());
    m_bActivity = FALSE;
    if (!m_bInitialized || m_nBuffered >= 1)
        return;
    while (!m_lOutgoing.empty() && m_nBuffered < 1) {
        CNetworkFrame frame = std::move(m_lOutgoing.front());
        m_lOutgoing.pop_front();
        // Messages to oneself never touch the wire.
        const DWORD nPlayer = PlayerId();
        // Such a message uses no sequence number and leaves m_nBuffered at 0, so the loop goes on
        // and delivers a whole run of them in one call. It has not been through CheckFrame, which
        // is why the receive list does its own tests.
        if (nPlayer != 0 && nPlayer == m_pNetwork->m_nLocalPlayerId.load()) {
            AddToReceiveList(frame.nSender, frame.nAddressee, std::move(frame.aData));
            continue;
        }
        m_nBuffered += 1;
        m_bActivity = TRUE;
        // The frame is kept here until it is acknowledged, because a resend is made from this
        // copy.
        m_outgoingFrame = std::move(frame);
        std::vector<BYTE>& aFrame = m_outgoingFrame.aData;
        if (aFrame.size() > CNETWORKWINDOW_FIRST_BYTES && aFrame.size() < CNETWORKWINDOW_PACK_LIMIT &&
            NetworkWindowIsFirst(aFrame) && CNetwork::ReadBigEndian16(aFrame.data() + 12) == 1) {
            while (CNETWORKWINDOW_PACK_LIMIT > aFrame.size() &&
                   CanCoalesce(CNETWORKWINDOW_PACK_LIMIT - (DWORD)aFrame.size())) {
                // Each member keeps its own head, since the receiver cuts the frame apart by tag,
                // count and length and reads the compression flag of each message from its own
                // byte 5. The bytes are copied before pop_front, which ends the life of aNext.
                const std::vector<BYTE>& aNext = m_lOutgoing.front().aData;
                aFrame.insert(aFrame.end(), aNext.begin(), aNext.end());
                m_lOutgoing.pop_front();
            }
        }
        FrameSend(FRAME_DATA, m_nFrameToSend);
        m_nFrameToSend += 1;
    }
}

// Sends the stored data frame or a bare head for the other kinds. Kind, sequence number,
// acknowledgement and checksum are written afresh each time, so a resent data frame carries the
// current acknowledgement and not the one from its first sending.
void CNetworkWindow::FrameSend(BYTE nKind, WORD nSequence)
{
    CCriticalSectionGuard guard(m_pNetwork->GetWindowLock());
    std::vector<BYTE> aControl;
    std::vector<BYTE>& aFrame = nKind == FRAME_DATA ? m_outgoingFrame.aData : aControl;
    if (nKind != FRAME_DATA)
        aFrame.assign(CNETWORKWINDOW_HEAD_BYTES, 0);
    if (aFrame.size() < CNETWORKWINDOW_HEAD_BYTES)
        return; // no frame in flight to resend
    aFrame[0] = nKind;
    CNetwork::WriteBigEndian16(&aFrame[1], nSequence);
    // The acknowledgement names the last frame accepted: 4 when 5 is expected. Before the first
    // frame it is 65535, which lies outside the peer's range and so acknowledges nothing.
    CNetwork::WriteBigEndian16(&aFrame[3], (WORD)(m_nFrameExpected - 1));
    // The checksum is taken after the fields above are in place; setting any of them later would
    // make it wrong.
    CNetwork::WriteBigEndian32(&aFrame[6], m_pNetwork->FrameCrc(aFrame.data(), (DWORD)aFrame.size()));
    // One refusal per gap: no further NAK leaves until FrameReceive accepts the expected frame and
    // sets the flag again.
    if (nKind == FRAME_NAK)
        m_bNoNak = FALSE;
    // The slot's own id whether visible or not: a frame for id 0 would go nowhere.
    m_pNetwork->SendDatagram(RawPlayerId(), aFrame.data(), (DWORD)aFrame.size());
    const DWORD dwNow = GetTickCount();
    if (nKind == FRAME_DATA) {
        m_bRetransmitRunning = TRUE;
        m_dwRetransmitDeadline = TimerDeadline(dwNow, m_dwTimeout);
    }
    // Every frame carries the acknowledgement, so any frame sent settles a pending one and also
    // puts off the next keep-alive.
    m_bAckRunning = FALSE;
    m_dwKeepAliveDeadline = LinkDeadline(dwNow, CNETWORKWINDOW_KEEPALIVE);
}

void CNetworkWindow::FrameReceive(std::vector<BYTE>&& aFrame)
{
    CCriticalSectionGuard guard(m_pNetwork->GetWindowLock());
    if (!m_bInitialized)
        return;
    // A refused frame changes no sequence state and doesn't extend the link deadline, so malformed
    // traffic can't keep a link alive.
    if (LPCSTR pszReason = CheckFrame(aFrame.data(), (DWORD)aFrame.size())) {
        Violation(pszReason);
        return;
    }
    m_bActivity = TRUE;
    // Kind, sequence number and acknowledgement are copied out now because aFrame is moved away
    // below, while the acknowledgement is still needed after that.
    const BYTE nKind = aFrame[0];
    const WORD nSequence = CNetwork::ReadBigEndian16(&aFrame[1]);
    const WORD nAck = CNetwork::ReadBigEndian16(&aFrame[3]);
    if (nKind == FRAME_DATA) {
        // A duplicate also gets here. The NAK answers it usefully, as its acknowledgement tells
        // the peer that the frame did arrive.
        if (nSequence != m_nFrameExpected && m_bNoNak)
            FrameSend(FRAME_NAK, 0);
        // The window is one frame wide: only the expected frame is taken; duplicates and
        // early frames are dropped.
        if (Between(m_nFrameExpected, nSequence, m_nTooFar)) {
            // The frame counts as received even if AppendChecked then refuses its records. It is
            // acknowledged all the same, so the peer doesn't send the refused content again.
            AddToReceiveList(PlayerId(), m_pNetwork->m_nLocalPlayerId.load(), std::move(aFrame));
            m_bNoNak = TRUE;
            m_nFrameExpected += 1;
            m_nTooFar += 1;
            m_bAckRunning = TRUE;
            m_dwAckDeadline = TimerDeadline(GetTickCount(), m_dwTimeout);
        }
    } else if (nKind == FRAME_NAK) {
        // A NAK asks for the frame after the last one accepted. With frame 7 in flight, an
        // acknowledgement of 6 gives 7, which is in range and is sent again. An acknowledgement of
        // 7 gives 8, which was never sent, so nothing is resent and the loop below releases frame
        // 7.
        const WORD nResend = (WORD)(nAck + 1);
        if (m_nBuffered != 0 && Between(m_nAckExpected, nResend, m_nFrameToSend))
            FrameSend(FRAME_DATA, nResend);
    }
    // Runs for every kind of frame, since data frames and NAKs carry an acknowledgement too. With
    // at most one frame buffered it releases at most one, and that lets SendCall send the next.
    while (m_nBuffered != 0 && Between(m_nAckExpected, nAck, m_nFrameToSend)) {
        m_nBuffered -= 1;
        m_bRetransmitRunning = FALSE;
        m_dwRetransmitDeadline = 0;
        m_outgoingFrame = CNetworkFrame();
        m_nAckExpected += 1;
    }
    m_dwLinkDeadline = LinkDeadline(GetTickCount(), CNETWORKWINDOW_LINK_TIMEOUT);
}

void CNetworkWindow::CheckTimeouts()
{
    CheckTimeouts(GetTickCount());
}

// Resends, acknowledges and keeps the link alive as the timers fall due, then works out when the
// window next needs attention. dwNow must come from the same tick count as the deadlines.
void CNetworkWindow::CheckTimeouts(DWORD dwNow)
{
    CCriticalSectionGuard guard(m_pNetwork->GetWindowLock());
    if (m_bRetransmitRunning && dwNow > m_dwRetransmitDeadline && m_nBuffered != 0) {
        // The number is read back from the stored frame, because m_nFrameToSend has already moved
        // on to the next one. FrameSend starts the timer again.
        FrameSend(FRAME_DATA, CNetwork::ReadBigEndian16(&m_outgoingFrame.aData[1]));
        m_bActivity = TRUE;
    }
    // An accepted frame is acknowledged at once unless a data frame is about to carry the
    // acknowledgement; the delayed timer only covers that frame not leaving.
    const BOOL bCarrier = m_nBuffered == 0 && !m_lOutgoing.empty();
    if (m_bAckRunning && (dwNow >= m_dwAckDeadline || !bCarrier)) {
        FrameSend(FRAME_ACK, 0);
        m_bActivity = TRUE;
    }
    // A plain acknowledgement serves as the keep-alive. The local player's own window sends none,
    // but its deadline still moves on, or this branch would be taken on every call.
    if (dwNow > m_dwKeepAliveDeadline) {
        const DWORD nPlayer = PlayerId();
        if (nPlayer == 0 || nPlayer != m_pNetwork->m_nLocalPlayerId.load()) {
            FrameSend(FRAME_ACK, 0);
            m_bActivity = TRUE;
        }
        m_dwKeepAliveDeadline = LinkDeadline(dwNow, CNETWORKWINDOW_KEEPALIVE);
    }
    // After any activity the caller is asked to come back at once. Otherwise the wake-up is the
    // earlier of the acknowledgement and resend timers that are running, and 0xFFFFFFFF stands for
    // neither.
    if (m_bActivity) {
        m_dwNextWakeUp = dwNow;
    } else {
        m_dwNextWakeUp = 0xFFFFFFFF;
        if (m_bAckRunning && m_dwAckDeadline < m_dwNextWakeUp)
            m_dwNextWakeUp = m_dwAckDeadline;
        if (m_bRetransmitRunning && m_dwRetransmitDeadline < m_dwNextWakeUp)
            m_dwNextWakeUp = m_dwRetransmitDeadline;
    }
}

// Cuts a packed frame into its messages and passes each on as a record of its own; anything else
// goes through whole. The lengths are tested again here because frames to oneself come straight
// from SendCall.
void CNetworkWindow::AddToReceiveList(DWORD nSender, DWORD nAddressee, std::vector<BYTE>&& aFrame)
{
    CCriticalSectionGuard guard(m_pNetwork->GetWindowLock());
    const DWORD nSize = (DWORD)aFrame.size();
    if (!NetworkWindowIsPacked(aFrame.data(), nSize)) {
        AppendChecked(nSender, nAddressee, std::move(aFrame));
        return;
    }
    for (DWORD nOffset = 0; nSize - nOffset >= CNETWORKWINDOW_FIRST_BYTES;) {
        const DWORD nPiece = CNetwork::ReadBigEndian16(&aFrame[nOffset + 14]) + CNETWORKWINDOW_FIRST_BYTES;
        if (nPiece > nSize - nOffset)
            break; // a member longer than what is left ends the frame
        AppendChecked(nSender, nAddressee,
                      std::vector<BYTE>(aFrame.begin() + nOffset, aFrame.begin() + nOffset + nPiece));
        nOffset += nPiece;
    }
}

// The one place where records enter the receive list, and so where its order is kept. A "JM" with
// count 3 sets m_nFragmentsOwed to 2, and the two "JB" records bring it down to 0. A refused
// record is reported and not stored.
void CNetworkWindow::AppendChecked(DWORD nSender, DWORD nAddressee, std::vector<BYTE>&& aPiece)
{
    LPCSTR pszFault = nullptr;
    if (NetworkWindowIsFurther(aPiece)) {
        if (m_nFragmentsOwed == 0)
            pszFault = "a further fragment where a message must start";
    } else if (NetworkWindowIsFirst(aPiece) || NetworkWindowIsWhole(aPiece)) {
        // Both messages are lost: the unfinished one is removed and the newcomer is refused.
        // Nothing is owed after that, so late fragments of the removed message are refused one by
        // one as they arrive.
        if (m_nFragmentsOwed != 0) {
            pszFault = "a message inside another's fragments";
            DropTailMessage();
        } else if (NetworkWindowCount(aPiece) == 0 || NetworkWindowCount(aPiece) > CNETWORKWINDOW_MAX_FRAGMENTS) {
            pszFault = "a fragment count out of range";
        }
    } else {
        pszFault = "an unknown tag";
    }
    // The limit counts whole records, heads included. TakeMessage and DropTailMessage subtract the
    // same sizes, so the total returns to 0 when the list is empty.
    if (pszFault == nullptr && m_nQueuedBytes + aPiece.size() > CNETWORKWINDOW_MAX_QUEUED_BYTES)
        pszFault = "more waiting bytes than a peer may queue";
    if (pszFault != nullptr) {
        Violation(pszFault, MisorderingReport(aPiece));
        return;
    }
    if (NetworkWindowIsFurther(aPiece)) {
        m_nFragmentsOwed -= 1;
    } else if (NetworkWindowCount(aPiece) > 1) {
        m_nFragmentsOwed = NetworkWindowCount(aPiece) - 1;
        // The index the head is about to take, so it has to be read before the push below.
        m_nTailStart = m_lReceive.size();
    }
    m_nQueuedBytes += aPiece.size();
    m_lReceive.push_back(CNetworkFrame{nSender, nAddressee, std::move(aPiece)});
}

// Call only while fragments are owed, since m_nTailStart means something only then. With five
// records and a start of 3, records 4 and 3 are removed, the head among them.
void CNetworkWindow::DropTailMessage()
{
    while (m_lReceive.size() > m_nTailStart) {
        m_nQueuedBytes -= m_lReceive.back().aData.size();
        m_lReceive.pop_back();
    }
    m_nFragmentsOwed = 0;
}

// Built for every record that AppendChecked refuses, whatever the reason. A record shorter than 8
// bytes is shown padded with zeros.
CString CNetworkWindow::MisorderingReport(const std::vector<BYTE>& aFrame) const
{
    BYTE abPrefix[8] = {};
    std::memcpy(abPrefix, aFrame.data(), aFrame.size() < 8 ? aFrame.size() : 8);
    CString sReport;
    sReport.Format("Messages have been misordered.\nCommunication Parameters: PN:%d FTS:%d TF:%d AE:%d NB:%d FE:%d\n"
                   "Message Prefix: %x %x %x %x %x %x %x %x\n",
                   m_nPlayerNumber, m_nFrameToSend, m_nTooFar, m_nAckExpected, m_nBuffered, m_nFrameExpected,
                   abPrefix[0], abPrefix[1], abPrefix[2], abPrefix[3], abPrefix[4], abPrefix[5], abPrefix[6],
                   abPrefix[7]);
    return sReport;
}

BOOL CNetworkWindow::IsMessageComplete()
{
    CCriticalSectionGuard guard(m_pNetwork->GetWindowLock());
    if (!m_bInitialized || m_lReceive.empty())
        return FALSE;
    const std::vector<BYTE>& aHead = m_lReceive.front().aData;
    if (NetworkWindowIsWhole(aHead))
        return TRUE;
    if (NetworkWindowIsFirst(aHead)) {
        // The list is well formed, so the records after a head are its own fragments.
        const DWORD nCount = NetworkWindowCount(aHead);
        // A head with count 3 and only one fragment behind it makes two records, so the message is
        // not ready yet.
        return m_lReceive.size() >= nCount;
    }
    return FALSE;
}

// Joins the payloads of one message into a new buffer and removes its records. The caller must
// hold the lock and must have made sure that all fragments are present. The buffer comes from
// new[] and belongs to whoever receives it.
BYTE* CNetworkWindow::TakeMessage(size_t nIndex, DWORD& nSender, DWORD& nAddressee, DWORD& nSize, BOOL& bCompressed)
{
    const CNetworkFrame& head = m_lReceive[nIndex];
    const DWORD nCount = NetworkWindowCount(head.aData);
    uint64_t nTotal = 0;
    for (DWORD i = 0; i < nCount; ++i) {
        const std::vector<BYTE>& aPiece = m_lReceive[nIndex + i].aData;
        // Can't go below zero: AppendChecked stores only records at least as long as the head that
        // their tag calls for.
        nTotal += aPiece.size() - NetworkWindowPayloadStart(aPiece);
    }
    // A message without payload still yields a real pointer with nSize 0, so callers can tell it
    // from the nullptr that means no message.
    BYTE* pMessage = new BYTE[nTotal == 0 ? 1 : (size_t)nTotal];
    size_t nAt = 0;
    for (DWORD i = 0; i < nCount; ++i) {
        const std::vector<BYTE>& aPiece = m_lReceive[nIndex + i].aData;
        const DWORD nStart = NetworkWindowPayloadStart(aPiece);
        std::memcpy(pMessage + nAt, aPiece.data() + nStart, aPiece.size() - nStart);
        nAt += aPiece.size() - nStart;
        m_nQueuedBytes -= aPiece.size();
    }
    // These are read before the erase, which ends the life of the record that head refers to. The
    // flag in the first record speaks for the whole message.
    nSender = head.nSender;
    nAddressee = head.nAddressee;
    nSize = (DWORD)nTotal;
    bCompressed = head.aData[5] != 0;
    m_lReceive.erase(m_lReceive.begin() + (ptrdiff_t)nIndex, m_lReceive.begin() + (ptrdiff_t)(nIndex + nCount));
    // Only the last message can be unfinished, so the one taken lay before it and its start moves
    // down. With a complete pair at 0 and 1 and an unfinished head at 2, taking the pair moves the
    // start from 2 to 0.
    if (m_nFragmentsOwed != 0)
        m_nTailStart -= nCount;
    return pMessage;
}

BYTE* CNetworkWindow::FetchMessage(DWORD& nSender, DWORD& nAddressee, DWORD& nSize, BOOL& bCompressed)
{
    CCriticalSectionGuard guard(m_pNetwork->GetWindowLock());
    if (!IsMessageComplete())
        return nullptr;
    return TakeMessage(0, nSender, nAddressee, nSize, bCompressed);
}

// Looks for the first message whose payload starts with 0xFF, nType and nSubType, stepping from
// head to head by the fragment count so that fragment bytes are never taken for a message start.
// Without a match it returns the list size and bComplete stays FALSE. The caller holds the lock.
size_t CNetworkWindow::FindSpecificMessage(BYTE nType, BYTE nSubType, BOOL& bComplete)
{
    bComplete = FALSE;
    for (size_t i = 0; i < m_lReceive.size();) {
        const std::vector<BYTE>& aRecord = m_lReceive[i].aData;
        const DWORD nStart = NetworkWindowPayloadStart(aRecord);
        const DWORD nCount = NetworkWindowCount(aRecord);
        const bool bMatch = aRecord.size() >= nStart + 3 && aRecord[nStart] == 0xFF && aRecord[nStart + 1] == nType &&
                            aRecord[nStart + 2] == nSubType;
        if (bMatch) {
            // A match at index 4 with count 3 needs at least 7 records. Looking further is
            // pointless if it falls short, as an unfinished message is always the last.
            bComplete = i + nCount <= m_lReceive.size();
            return i;
        }
        i += nCount;
    }
    return m_lReceive.size();
}

BOOL CNetworkWindow::PeekSpecificMessage(BYTE nType, BYTE nSubType)
{
    CCriticalSectionGuard guard(m_pNetwork->GetWindowLock());
    BOOL bComplete = FALSE;
    FindSpecificMessage(nType, nSubType, bComplete);
    return m_bInitialized && bComplete;
}

// May take a message from the middle of the list; those before and after it stay in their order.
BYTE* CNetworkWindow::FetchSpecificMessage(BYTE nType, BYTE nSubType, DWORD& nSender, DWORD& nAddressee,
                                           DWORD& nSize, BOOL& bCompressed)
{
    CCriticalSectionGuard guard(m_pNetwork->GetWindowLock());
    BOOL bComplete = FALSE;
    const size_t nIndex = FindSpecificMessage(nType, nSubType, bComplete);
    if (!m_bInitialized || !bComplete)
        return nullptr;
    return TakeMessage(nIndex, nSender, nAddressee, nSize, bCompressed);
}

// Hands the unsent messages of this window to the host's window and then starts this one afresh.
// Without a usable host, or when this is the host's window, nothing is handed over, but the window
// is still reset and its queues are lost.
void CNetworkWindow::RedirectToHost()
{
    CCriticalSectionGuard guard(m_pNetwork->GetWindowLock());
    const DWORD nLocal = m_pNetwork->m_nLocalPlayerId.load();
    CNetworkWindow* pHost = m_pNetwork->GetHostWindow();
    const DWORD nHost = pHost != nullptr ? pHost->RawPlayerId() : 0;
    if (nLocal != 0 && nHost != 0 && pHost != this) {
        // Every frame still ours to send, in order, split into its records.
        std::vector<std::vector<BYTE>> aRecords;
        std::deque<CNetworkFrame> lFrames;
        // The frame in flight is older than anything queued, so it goes first to keep the order.
        if (m_nBuffered != 0)
            lFrames.push_back(std::move(m_outgoingFrame));
        for (CNetworkFrame& frame : m_lOutgoing)
            lFrames.push_back(std::move(frame));
        for (CNetworkFrame& frame : lFrames) {
            const std::vector<BYTE>& a = frame.aData;
            // A packed frame must be taken apart first, because each message in it is kept or
            // dropped on its own.
            if (!NetworkWindowIsPacked(a.data(), (DWORD)a.size())) {
                aRecords.push_back(a);
                continue;
            }
            for (size_t nOffset = 0; a.size() - nOffset >= CNETWORKWINDOW_FIRST_BYTES;) {
                const size_t nPiece = CNetwork::ReadBigEndian16(&a[nOffset + 14]) + CNETWORKWINDOW_FIRST_BYTES;
                if (nPiece > a.size() - nOffset)
                    break;
                aRecords.emplace_back(a.begin() + (ptrdiff_t)nOffset, a.begin() + (ptrdiff_t)(nOffset + nPiece));
                nOffset += nPiece;
            }
        }
        // Whole messages only: a message whose first fragment already left is dropped whole,
        // and so is one whose fragments are not all here.
        for (size_t i = 0; i < aRecords.size();) {
            const std::vector<BYTE>& aHead = aRecords[i];
            // A fragment met here has no head in front of it, so it can't be delivered and is
            // passed over.
            if (!NetworkWindowIsFirst(aHead) && !NetworkWindowIsWhole(aHead)) {
                ++i;
                continue;
            }
            const size_t nCount = NetworkWindowCount(aHead);
            bool bWhole = i + nCount <= aRecords.size();
            for (size_t j = 1; bWhole && j < nCount; ++j)
                bWhole = NetworkWindowIsFurther(aRecords[i + j]);
            // Only the head is stepped over; its remaining fragments are then skipped by the test
            // above, and the next head is found without trusting the count.
            if (!bWhole) {
                ++i;
                continue;
            }
            const DWORD nStart = NetworkWindowPayloadStart(aHead);
            // The callback judges a message by the payload of its first record alone. If none is
            // set, no message is kept.
            const BOOL bKeep = m_pNetwork->m_fnKeepMessageForHost &&
                               m_pNetwork->m_fnKeepMessageForHost(aHead.data() + nStart, (DWORD)aHead.size() - nStart);
            // Moving the records empties the head as well, which is why nCount was read
            // beforehand. The host's window writes its own sequence numbers when it sends them.
            for (size_t j = 0; bKeep && j < nCount; ++j)
                pHost->AddToOutgoingList(CNetworkFrame{nLocal, nHost, std::move(aRecords[i + j])});
            i += nCount;
        }
    }
    const int nPlayerNumber = m_nPlayerNumber;
    // Clear marks the window unused, so Initialize doesn't clear it a second time, and the
    // sequence numbers start again at 0.
    Clear();
    Initialize(nPlayerNumber);
}
