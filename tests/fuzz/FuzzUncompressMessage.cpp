// A received compressed message, specific or plain, expanded: a length that does not match
// the stream is refused, never trusted.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sarnic/network/CNetwork.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    std::vector<BYTE> aExact(pData, pData + nSize); // exactly the bytes: a read past them is caught
    DWORD nLength = (DWORD)aExact.size();
    delete[] CNetwork::UncompressMessage(aExact.empty() ? nullptr : aExact.data(), nLength);
    return 0;
}
