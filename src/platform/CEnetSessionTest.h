// CEnetSessionTest.h — what tests, fuzzers and benchmarks see of the ENet session beyond the
// session service: its packet codec, the port a host bound, a shorter link time-out, a copy of
// what left the machine, and the hostile clients and hosts a test stands in for (a bare
// connection that speaks the packets by hand, half-open connection requests, a host that
// vanishes). The program never includes this header.
#pragma once
#include <vector>

#include "platform/CEnetSession.h"

class CEnetSessionTest {
public:
    CEnetSessionTest() = delete;

    // Bounded decoding of one packet; FALSE for a short, long, unknown or inconsistent one.
    static BOOL DecodePacket(const BYTE* pData, DWORD nSize, CEnetSessionPacket& packet);
    static std::vector<BYTE> EncodePacket(const CEnetSessionPacket& packet);

    // The port the host listens on (an ephemeral one when asked for port 0 after
    // SetEphemeralPort).
    static WORD GetBoundPort(const CEnetSession& session);
    // How long a silent connection lives before it counts as lost, shorter than the
    // CENETSESSION_LINK_TIMEOUT bounds. Takes effect for connections made after it.
    static void SetLinkTimeout(CEnetSession& session, DWORD dwMs);
    // A host port of 0 binds an ephemeral port instead of the default one.
    static void SetEphemeralPort(CEnetSession& session, BOOL bEphemeral);
    // Datagrams and service packets sent from now on are copied into pCapture (null: none).
    static void SetCapture(CEnetSession& session, std::vector<std::vector<BYTE>>* pCapture);

    // Sends the bytes over a client's connection to the host, sealed with its frame keys when
    // bSeal and it has them, else as they are: a hostile client. FALSE without a connection.
    static BOOL SendServicePacket(CEnetSession& session, const std::vector<BYTE>& aPacket, BOOL bReliable,
                                  BOOL bSeal = TRUE);
    // A connection to a host that sends nothing of itself: the packets it gets wait, as they
    // came, for ReceiveServicePacket. A hostile client, from sFrom when given (another
    // loopback address stands for another machine). FALSE when ENet cannot start.
    static BOOL ConnectBare(CEnetSession& session, const CString& sAddress, WORD nPort,
                            const CString& sFrom = CString());
    static BOOL ReceiveServicePacket(CEnetSession& session, std::vector<BYTE>& aPacket);
    // Whether the bare connection is up (FALSE before it connects and once the host drops it).
    static BOOL GetBareConnected(CEnetSession& session);
    // Sends nCount connection requests to the host from a new port and never acknowledges the
    // answers: half-open connections, as a machine that spoofs its address leaves them. The
    // requests' port stays open, unread, until Close. FALSE when ENet cannot start.
    static BOOL SendConnectRequests(CEnetSession& session, const CString& sAddress, WORD nPort, int nCount);
    // Ends the service and lets every connection go without a word, as a machine that dies
    // does: the peers learn of it only by their time-outs.
    static void Vanish(CEnetSession& session);

    // The host's connections that hold one of its places, finished or not.
    static int GetConnectionsHeld(CEnetSession& session);
    // How long the last join took from its connection request to the welcome, in ms; the
    // password's key is derived before and is not counted.
    static DWORD GetLastJoinMs(const CEnetSession& session);
    // Packets dropped because they failed their tag or came again, since the service began.
    static DWORD GetDroppedFrames(const CEnetSession& session);
};
