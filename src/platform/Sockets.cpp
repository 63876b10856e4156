/*
 * Wraps the system's IPv4 socket calls so that a connect, a datagram exchange or a name lookup can
 * be driven by polling. A stream socket goes from SocketOpen through SocketConnectStart to
 * repeated SocketConnectPoll calls; a datagram socket is opened the same way, then bound and used
 * with addresses in host order. Lookups run the blocking resolver on a detached thread that shares
 * a reference-counted answer with the caller's handle. The lookup states reuse the connect
 * constants.
 */
#include "platform/Sockets.h"

#include "platform/SocketsTest.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

int SocketOpen(BOOL bUdp)
{
    const int nSocket = socket(AF_INET, (bUdp ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, 0);
    if (nSocket < 0)
        return -1;
    // A socket that stayed blocking would make connect stall the caller, so it is closed here and
    // not handed out.
    if (!SocketSetNonBlocking(nSocket)) {
        close(nSocket);
        return -1;
    }
    return nSocket;
}

int SocketConnectStart(int nSocket, const CString& sAddress, WORD nPort)
{
    if (nSocket < 0)
        return SOCKETS_CONNECT_FAILED;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(nPort);
    if (inet_pton(AF_INET, sAddress.GetString(), &address.sin_addr) != 1)
        return SOCKETS_CONNECT_FAILED;
    if (connect(nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
        return SOCKETS_CONNECT_DONE;
    // On a non-blocking socket EINPROGRESS means the handshake has begun, and SocketConnectPoll
    // reports how it ends.
    return errno == EINPROGRESS ? SOCKETS_CONNECT_PENDING : SOCKETS_CONNECT_FAILED;
}

int SocketConnectPoll(int nSocket, DWORD dwMs)
{
    if (nSocket < 0)
        return SOCKETS_CONNECT_FAILED;
    pollfd fd{};
    fd.fd = nSocket;
    fd.events = POLLOUT;
    const int nReady = poll(&fd, 1, (int)dwMs);
    // A signal can cut the wait short; that says nothing about the connect, so the caller is told
    // to poll again.
    if (nReady < 0)
        return errno == EINTR ? SOCKETS_CONNECT_PENDING : SOCKETS_CONNECT_FAILED;
    if (nReady == 0)
        return SOCKETS_CONNECT_PENDING;
    // A refused connect also wakes the poll, so readiness alone proves nothing; SO_ERROR tells
    // success from failure. Reading it clears the error, so the first FAILED answer is the one to
    // act on.
    int nError = 0;
    socklen_t nLength = sizeof(nError);
    if (getsockopt(nSocket, SOL_SOCKET, SO_ERROR, &nError, &nLength) != 0 || nError != 0)
        return SOCKETS_CONNECT_FAILED;
    return (fd.revents & POLLOUT) != 0 ? SOCKETS_CONNECT_DONE : SOCKETS_CONNECT_FAILED;
}

void SocketClose(int nSocket)
{
    if (nSocket >= 0)
        close(nSocket);
}

int WSAStartup(WORD /*wVersionRequested*/, WORD* pwVersion)
{
    if (pwVersion != nullptr)
        *pwVersion = 0x0202;
    return 0;
}

int WSACleanup()
{
    return 0;
}

BOOL SocketSetNonBlocking(int nSocket)
{
    // The existing flags are read first and kept, because F_SETFL replaces the whole set.
    const int nFlags = nSocket >= 0 ? fcntl(nSocket, F_GETFL, 0) : -1;
    return nFlags >= 0 && fcntl(nSocket, F_SETFL, nFlags | O_NONBLOCK) == 0;
}

namespace {

sockaddr_in MakeAddress(DWORD dwAddress, WORD nPort)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(nPort);
    address.sin_addr.s_addr = htonl(dwAddress);
    return address;
}

} // namespace

BOOL SocketBind(int nSocket, DWORD dwAddress, WORD nPort)
{
    if (nSocket < 0)
        return FALSE;
    const sockaddr_in address = MakeAddress(dwAddress, nPort);
    return bind(nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

WORD SocketBoundPort(int nSocket)
{
    sockaddr_in address{};
    socklen_t nLength = sizeof(address);
    // An unbound socket is no error to getsockname: it reports port 0, which matches the failure
    // value.
    if (nSocket < 0 || getsockname(nSocket, reinterpret_cast<sockaddr*>(&address), &nLength) != 0)
        return 0;
    return ntohs(address.sin_port);
}

int SocketSendTo(int nSocket, const BYTE* pData, DWORD nSize, DWORD dwAddress, WORD nPort)
{
    if (nSocket < 0 || pData == nullptr)
        return -1;
    const sockaddr_in address = MakeAddress(dwAddress, nPort);
    // MSG_NOSIGNAL turns a broken connection into an error return, where SIGPIPE would by default
    // end the program.
    const ssize_t nSent = sendto(nSocket, pData, nSize, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address),
                                 sizeof(address));
    return nSent < 0 ? -1 : (int)nSent;
}

int SocketReceiveFrom(int nSocket, BYTE* pBuffer, DWORD nSize, DWORD* pdwAddress, WORD* pnPort)
{
    if (nSocket < 0 || pBuffer == nullptr || nSize == 0)
        return -1;
    BYTE nPeek = 0;
    // The peek leaves the datagram queued for the read below. An empty datagram gives 0 and not a
    // negative value, so it passes this test and is returned as a count of 0.
    if (recvfrom(nSocket, &nPeek, 1, MSG_PEEK | MSG_DONTWAIT, nullptr, nullptr) < 0)
        return -1;
    sockaddr_in address{};
    socklen_t nLength = sizeof(address);
    // MSG_DONTWAIT is repeated because the datagram may be gone since the peek, taken by another
    // reader for instance.
    const ssize_t nRead =
        recvfrom(nSocket, pBuffer, nSize, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&address), &nLength);
    if (nRead < 0)
        return -1;
    if (pdwAddress != nullptr)
        *pdwAddress = ntohl(address.sin_addr.s_addr);
    if (pnPort != nullptr)
        *pnPort = ntohs(address.sin_port);
    return (int)nRead;
}

BOOL SocketParseAddress(const CString& sAddress, DWORD* pdwAddress)
{
    in_addr address{};
    if (inet_pton(AF_INET, sAddress.GetString(), &address) != 1)
        return FALSE;
    if (pdwAddress != nullptr)
        *pdwAddress = ntohl(address.s_addr);
    return TRUE;
}

namespace {

// The worker and the caller's handle share the answer; whichever lets go last frees it, so a
// worker that answers after the release writes into a record nobody reads.
struct CLookupAnswer {
    // Written last by the worker and read first by the poll: whoever sees DONE here also sees the
    // address stored before it.
    std::atomic<int> nState{SOCKETS_CONNECT_PENDING};
    std::atomic<DWORD> dwAddress{0};
};

// Guards s_bHoldLookups; held lookups sleep on s_cvHold until the flag is cleared.
std::mutex s_mtxHold;
std::condition_variable s_cvHold;
BOOL s_bHoldLookups = FALSE;

void ResolveInto(const std::shared_ptr<CLookupAnswer>& pLookup, const std::string& sHost, BOOL bHeld)
{
    // bHeld was sampled when the lookup started, so a hold set later does not stop this one. If
    // the hold was lifted meanwhile, the wait returns at once.
    if (bHeld) {
        std::unique_lock<std::mutex> lock(s_mtxHold);
        s_cvHold.wait(lock, [] { return !s_bHoldLookups; });
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* pResult = nullptr;
    int nState = SOCKETS_CONNECT_FAILED;
    // This call can block for as long as the resolver takes, which is why it runs off the caller's
    // thread.
    if (getaddrinfo(sHost.c_str(), nullptr, &hints, &pResult) == 0) {
        for (const addrinfo* p = pResult; p != nullptr; p = p->ai_next) {
            if (p->ai_family == AF_INET && p->ai_addr != nullptr) {
                pLookup->dwAddress = ntohl(reinterpret_cast<const sockaddr_in*>(p->ai_addr)->sin_addr.s_addr);
                nState = SOCKETS_CONNECT_DONE;
                break;
            }
        }
        // The list exists only after a successful call, so it is freed inside this branch, once
        // the address has been copied out.
        freeaddrinfo(pResult);
    }
    pLookup->nState = nState;
}

} // namespace

// The caller's share of the answer; the worker holds another, so neither has to outlive the other.
struct SOCKETLOOKUP {
    std::shared_ptr<CLookupAnswer> pAnswer;
};

void SocketsHoldLookups(BOOL bHold)
{
    {
        std::lock_guard<std::mutex> lock(s_mtxHold);
        s_bHoldLookups = bHold;
    }
    s_cvHold.notify_all();
}

SOCKETLOOKUP* SocketLookupStart(const CString& sHost)
{
    auto pShared = std::make_shared<CLookupAnswer>();
    BOOL bHeld = FALSE;
    {
        std::lock_guard<std::mutex> lock(s_mtxHold);
        bHeld = s_bHoldLookups;
    }
    try {
        // The lambda owns copies of the shared pointer and of the host name, so the caller's
        // string may change or go away while the worker runs. A thread that cannot be started
        // throws, and that becomes the null result.
        std::thread([pShared, sName = std::string(sHost.GetString()), bHeld] { ResolveInto(pShared, sName, bHeld); })
            .detach();
    } catch (...) {
        return nullptr;
    }
    return new SOCKETLOOKUP{pShared};
}

int SocketLookupPoll(SOCKETLOOKUP* pLookup, DWORD* pdwAddress)
{
    if (pLookup == nullptr)
        return SOCKETS_CONNECT_FAILED;
    const CLookupAnswer& lookup = *pLookup->pAnswer;
    const int nState = lookup.nState.load();
    // The address is written only on DONE; otherwise the caller's variable keeps its value.
    if (nState == SOCKETS_CONNECT_DONE && pdwAddress != nullptr)
        *pdwAddress = lookup.dwAddress.load();
    return nState;
}

void SocketLookupRelease(SOCKETLOOKUP* pLookup)
{
    // Drops only the handle's reference and never joins the worker, so it returns without waiting.
    // Null is accepted.
    delete pLookup;
}
