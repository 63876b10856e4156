// Hands arbitrary bytes to the wave parser as a free-standing resource and reads the
// samples, decoding compressed waves through the built-in decoder.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sarnic/sound/CResWave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CResWave wave;
    wave.m_pData = new BYTE[nSize + 1];
    std::memcpy(wave.m_pData, pData, nSize);
    wave.m_nResSize = (DWORD)nSize;
    wave.m_nResSizeActual = (DWORD)nSize;
    wave.m_dwFlags = CRES_LOADED;
    if (wave.Demand() != nullptr && wave.GetDataLength() <= (1u << 22)) {
        std::vector<BYTE> out(wave.GetDataLength());
        wave.ReadData(out.data());
    }
    wave.Release();
    return 0;
}
