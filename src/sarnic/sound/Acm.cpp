#include "sarnic/sound/Acm.h"

namespace {

// FIXME: the built-in decoder refuses every stream until the sound subsystem brings one,
// so compressed waves read as silence (no bytes) instead of noise.
void* BuiltInOpenStream(AcmReadCallback, void*, int*, int*, int*)
{
    return nullptr;
}

int BuiltInReadSamples(void*, BYTE*, int)
{
    return 0;
}

void BuiltInCloseStream(void*) {}

const AcmDecoderCalls s_builtIn = {BuiltInOpenStream, BuiltInReadSamples, BuiltInCloseStream};
const AcmDecoderCalls* s_pCalls = &s_builtIn;

} // namespace

void* AcmOpenStream(AcmReadCallback pfnRead, void* pContext, int* pnChannels, int* pnRate, int* pnSamples)
{
    return s_pCalls->pfnOpenStream(pfnRead, pContext, pnChannels, pnRate, pnSamples);
}

int AcmReadSamples(void* pDecoder, BYTE* pDest, int nBytes)
{
    return pDecoder != nullptr ? s_pCalls->pfnReadSamples(pDecoder, pDest, nBytes) : 0;
}

void AcmCloseStream(void* pDecoder)
{
    if (pDecoder != nullptr)
        s_pCalls->pfnCloseStream(pDecoder);
}

const AcmDecoderCalls* AcmSetDecoder(const AcmDecoderCalls* pCalls)
{
    const AcmDecoderCalls* pOld = s_pCalls;
    s_pCalls = pCalls != nullptr ? pCalls : &s_builtIn;
    return pOld;
}
