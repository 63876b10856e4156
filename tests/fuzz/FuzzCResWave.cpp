// Hands arbitrary bytes to the wave parser as a free-standing resource, and reads the
// samples through a decoder that copies the stream, so the stream bounds are exercised too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sarnic/sound/Acm.h"
#include "sarnic/sound/CResWave.h"

namespace {

struct CCopyDecoder {
    AcmReadCallback pfnRead;
    void* pContext;
};

void* CopyOpen(AcmReadCallback pfnRead, void* pContext, int*, int*, int*)
{
    return new CCopyDecoder{pfnRead, pContext};
}

int CopyRead(void* pDecoder, BYTE* pDest, int nBytes)
{
    auto* p = (CCopyDecoder*)pDecoder;
    return p->pfnRead(p->pContext, pDest, nBytes < 4096 ? nBytes : 4096);
}

void CopyClose(void* pDecoder)
{
    delete (CCopyDecoder*)pDecoder;
}

const AcmDecoderCalls s_copyDecoder = {CopyOpen, CopyRead, CopyClose};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    AcmSetDecoder(&s_copyDecoder);
    CResWave wave;
    wave.m_pData = new BYTE[nSize + 1];
    std::memcpy(wave.m_pData, pData, nSize);
    wave.m_nResSize = (DWORD)nSize;
    wave.m_nResSizeActual = (DWORD)nSize;
    wave.m_dwFlags = CRES_LOADED;
    if (wave.Demand() != nullptr && wave.GetDataLength() <= (1u << 24)) {
        std::vector<BYTE> out(wave.GetDataLength());
        wave.ReadData(out.data());
    }
    wave.Release();
    return 0;
}
