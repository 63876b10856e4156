// CNetworkWindow.h — one peer's selective-repeat sliding window over 16-bit sequence numbers:
// at most one data frame in flight, acknowledgements in every frame, negative
// acknowledgements, a retransmission timer, keep-alives and a link deadline. The receive side
// puts frames in order, splits packed frames and rejoins fragments. Frames from a peer are
// checked whole before anything in them is used; a bad one is dropped and its peer reported
// to the network object (CNetwork::ReportViolation).
//
// Every operation takes the network object's window lock (recursive), so the network
// thread's sends and receives and the update thread's fetches may interleave. Sends take the
// datagram lock inside the window lock, never the reverse.
#pragma once
#include <deque>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CNetwork;

constexpr DWORD CNETWORKWINDOW_HEAD_BYTES = 10;        // kind to CRC; an acknowledgement is exactly this
constexpr DWORD CNETWORKWINDOW_TAGGED_BYTES = 12;      // the head and the tag: "MG" and "JB" payloads start here
constexpr DWORD CNETWORKWINDOW_FIRST_BYTES = 16;       // "JM": the fragment count and length, then the payload
constexpr DWORD CNETWORKWINDOW_PACK_LIMIT = 1024;      // packed frames stay below it
constexpr DWORD CNETWORKWINDOW_FRAGMENT_BYTES = 1024;  // payload of every fragment but the last
constexpr DWORD CNETWORKWINDOW_MAX_FRAGMENTS = 16384;  // 16 MB messages at most
constexpr DWORD CNETWORKWINDOW_MAX_FRAME_BYTES = 2048; // the largest frame is one last fragment: 1151 + 16
// Bytes a peer may leave waiting in its receive list: one largest message and some more.
constexpr DWORD CNETWORKWINDOW_MAX_QUEUED_BYTES = 20u * 1024 * 1024;
constexpr DWORD CNETWORKWINDOW_TIMEOUT = 3200;       // retransmission and delayed acknowledgement
constexpr DWORD CNETWORKWINDOW_LINK_TIMEOUT = 25000; // silence after which a peer is lost
constexpr DWORD CNETWORKWINDOW_KEEPALIVE = 200;      // a peer hears from us at least this often

// One frame in a list or a frame slot, with the DirectPlay ids of its sender and addressee.
struct CNetworkFrame {
    DWORD nSender = 0;
    DWORD nAddressee = 0;
    std::vector<BYTE> aData;
};

class CNetworkWindow {
public:
    enum : BYTE { FRAME_DATA = 0, FRAME_ACK = 1, FRAME_NAK = 2, FRAME_DIRECT = 3 };

    // The network object whose locks, ids and datagram service the window uses; set once.
    void SetNetwork(CNetwork* pNetwork) { m_pNetwork = pNetwork; }
    // Resets the window for a slot (0-5) or -1 for the system window; a window already in
    // use is cleared first.
    void Initialize(int nPlayerNumber);
    // Frees both frame slots and both lists; the window is then not initialised.
    void Clear();
    BOOL IsInitialized() const;
    int GetPlayerNumber() const { return m_nPlayerNumber; }

    // Moves the next waiting frame into flight (one at most), packing short messages behind it.
    void SendCall();
    // TRUE when the outgoing list's head is a one-fragment "JM" frame that fits nRoom.
    BOOL CanCoalesce(DWORD nRoom) const;
    // Builds and sends one frame: the frame in flight for FRAME_DATA, else a 10-byte one.
    void FrameSend(BYTE nKind, WORD nSequence);
    // A datagram from this window's peer, whose CRC has been checked.
    void FrameReceive(std::vector<BYTE>&& aFrame);
    // Resends, acknowledges and keeps the link alive as the timers say; sets the next wake-up.
    // The first reads the clock; the second takes the pass's one reading.
    void CheckTimeouts();
    void CheckTimeouts(DWORD dwNow);
    // Appends a received frame, one record per member of a packed frame. A frame that breaks
    // the order of fragments is dropped and its peer reported.
    void AddToReceiveList(DWORD nSender, DWORD nAddressee, std::vector<BYTE>&& aFrame);
    // Queues a frame built by the network object for sending.
    void AddToOutgoingList(CNetworkFrame&& frame);

    // TRUE when the receive list's head is a whole message.
    BOOL IsMessageComplete();
    // The head message's payload in a new buffer the caller frees with delete[]; null when
    // none is complete.
    BYTE* FetchMessage(DWORD& nSender, DWORD& nAddressee, DWORD& nSize, BOOL& bCompressed);
    // TRUE when a whole message beginning 0xFF, nType, nSubType waits anywhere in the list.
    BOOL PeekSpecificMessage(BYTE nType, BYTE nSubType);
    // That message, taken from where it stands; the messages before it stay in order.
    BYTE* FetchSpecificMessage(BYTE nType, BYTE nSubType, DWORD& nSender, DWORD& nAddressee, DWORD& nSize,
                               BOOL& bCompressed);
    // Hands the whole messages still to be sent that the application keeps for the host to
    // the host's window, drops the rest and resets the window for its slot.
    void RedirectToHost();

    // Read under the window lock, since any thread may reset the window.
    DWORD GetNextWakeUp() const;
    DWORD GetLinkDeadline() const;
    // Frames waiting to be sent and in flight.
    size_t GetPendingFrames();

    // Why a frame from the wire cannot be taken, or null when it is well formed: its length,
    // kind, tag, fragment count and packed members. The CRC is the caller's.
    static LPCSTR CheckFrame(const BYTE* pFrame, DWORD nSize);
    // a <= b < c in sequence numbers modulo 65536.
    static BOOL Between(WORD a, WORD b, WORD c);
    // Retransmission and acknowledgement deadlines: a sum past 0xFFFFFBFF becomes 0, due at once.
    static DWORD TimerDeadline(DWORD dwNow, DWORD dwInterval);
    // Link and keep-alive deadlines: a sum that wraps becomes 0xFFFFFFFF.
    static DWORD LinkDeadline(DWORD dwNow, DWORD dwInterval);

private:
    friend struct CNetworkWindowTestAccess;

    DWORD PlayerId() const;        // the slot's id when visible, else 0
    DWORD RawPlayerId() const;     // the slot's id whatever its visibility
    void Violation(LPCSTR pszReason, const CString& sDetail = CString());
    void AppendChecked(DWORD nSender, DWORD nAddressee, std::vector<BYTE>&& aPiece);
    void DropTailMessage();
    // The message whose head record is at nIndex, joined, and its records removed.
    BYTE* TakeMessage(size_t nIndex, DWORD& nSender, DWORD& nAddressee, DWORD& nSize, BOOL& bCompressed);
    // The index of the first whole specific message of that kind, or the list's size.
    size_t FindSpecificMessage(BYTE nType, BYTE nSubType, BOOL& bComplete);
    CString MisorderingReport(const std::vector<BYTE>& aFrame) const;

    CNetwork* m_pNetwork = nullptr;
    BOOL m_bInitialized = FALSE;
    int m_nPlayerNumber = -1;  // PN
    WORD m_nAckExpected = 0;   // AE: oldest unacknowledged
    WORD m_nFrameToSend = 0;   // FTS: next sequence to give
    WORD m_nFrameExpected = 0; // FE: next sequence to accept
    WORD m_nTooFar = 1;        // TF: FE + 1
    CNetworkFrame m_outgoingFrame; // in flight while m_nBuffered is 1
    std::deque<CNetworkFrame> m_lReceive;
    std::deque<CNetworkFrame> m_lOutgoing;
    BOOL m_bRetransmitRunning = FALSE;
    DWORD m_dwRetransmitDeadline = 0;
    WORD m_nBuffered = 0; // NB: data frames in flight
    BOOL m_bNoNak = TRUE;
    DWORD m_dwTimeout = CNETWORKWINDOW_TIMEOUT;
    DWORD m_dwAckDeadline = 0;
    BOOL m_bAckRunning = FALSE;
    BOOL m_bActivity = FALSE;
    DWORD m_dwNextWakeUp = 0xFFFFFFFF;
    DWORD m_dwLinkDeadline = 0;
    DWORD m_dwKeepAliveDeadline = 0;
    // Receive-list bookkeeping that keeps the list well formed.
    DWORD m_nFragmentsOwed = 0; // "JB" records the tail message still needs
    size_t m_nTailStart = 0;    // index of the tail message's "JM" while fragments are owed
    uint64_t m_nQueuedBytes = 0;
};
