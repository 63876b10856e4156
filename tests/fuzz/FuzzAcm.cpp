// Decodes arbitrary bytes as a compressed-audio stream to its end. The output is capped so
// that a header claiming billions of samples still ends.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sarnic/sound/Acm.h"

namespace {

constexpr int FUZZACM_MAX_BYTES = 1 << 17;

struct CFuzzInput {
    const uint8_t* pData;
    size_t nSize;
    size_t nPosition;
};

int ReadInput(void* pContext, void* pDest, int nBytes)
{
    auto* p = (CFuzzInput*)pContext;
    size_t nCopy = p->nSize - p->nPosition;
    if ((size_t)nBytes < nCopy)
        nCopy = (size_t)nBytes;
    if (nCopy > 0)
        std::memcpy(pDest, p->pData + p->nPosition, nCopy);
    p->nPosition += nCopy;
    return (int)nCopy;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CFuzzInput input{pData, nSize, 0};
    AcmStream* pStream = acm_open(ReadInput, &input, nullptr, nullptr, nullptr);
    if (pStream == nullptr)
        return 0;
    static BYTE s_aOut[8192];
    // Odd counts too, so the whole-sample rule is exercised; a failed block gives a short
    // read and the next call goes on, so only the cap or the end stops the loop.
    int nTotal = 0, nEmpty = 0;
    for (int nAsk = 8191; nTotal < FUZZACM_MAX_BYTES && nEmpty < 4; nAsk = nAsk == 8191 ? 8192 : 8191) {
        int nGot = acm_read(pStream, s_aOut, nAsk);
        nEmpty = nGot == 0 ? nEmpty + 1 : 0;
        nTotal += nGot;
    }
    acm_close(pStream);
    return 0;
}
