#include "platform/Sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

int SocketOpen(BOOL bUdp)
{
    const int nSocket = socket(AF_INET, (bUdp ? SOCK_DGRAM : SOCK_STREAM) | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    return nSocket >= 0 ? nSocket : -1;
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
    if (nReady < 0)
        return errno == EINTR ? SOCKETS_CONNECT_PENDING : SOCKETS_CONNECT_FAILED;
    if (nReady == 0)
        return SOCKETS_CONNECT_PENDING;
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
