// Datagrams from one peer into a client's windows, then every fetch and peek. The input is a
// run of datagrams, each a big-endian 16-bit length and its bytes; each gets a correct CRC,
// so the frames reach the parser behind the CRC check.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/NetworkPair.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CHandClock clock;
    CNetworkPair pair;
    CNetwork& client = pair.Client();
    for (size_t nAt = 0; nAt + 2 <= nSize;) {
        const size_t nLength = ((size_t)pData[nAt] << 8) | pData[nAt + 1];
        nAt += 2;
        std::vector<BYTE> aFrame(pData + nAt, pData + nAt + (nLength < nSize - nAt ? nLength : nSize - nAt));
        nAt += aFrame.size();
        if (aFrame.size() >= 10)
            CNetwork::WriteBigEndian32(&aFrame[6], client.FrameCrc(aFrame.data(), (DWORD)aFrame.size()));
        pair.ClientLink().Inject(CNetworkPair::HOST, aFrame);
        client.SlidingWindowReceive();
        clock.Advance(50);
        client.CheckTimers();
    }
    volatile BOOL bPeek = client.PeekSpecificMessage("Host", 'C', 1);
    (void)bPeek;
    DWORD nLength = 0;
    delete[] client.FetchSpecificMessage("Host", 'C', 1, nLength);
    int nSender = 0, nAddressee = 0;
    while (client.PeekMessage())
        delete[] client.FetchMessage(nSender, nAddressee, nLength);
    return 0;
}
