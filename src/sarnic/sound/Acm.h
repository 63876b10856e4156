// Acm.h — the compressed-audio decoder that compressed waves are read through.
// The three calls go through a table of functions so that a decoder can be put in place
// (tests put a decoder of their own; the full decoder comes with the sound subsystem).
#pragma once
#include "platform/WinTypes.h"

// Copies at most nBytes of the compressed stream into pDest, advances the stream and
// returns the bytes copied; 0 at the end of the stream.
using AcmReadCallback = int (*)(void* pContext, void* pDest, int nBytes);

struct AcmDecoderCalls {
    void* (*pfnOpenStream)(AcmReadCallback pfnRead, void* pContext, int* pnChannels, int* pnRate, int* pnSamples);
    int (*pfnReadSamples)(void* pDecoder, BYTE* pDest, int nBytes);
    void (*pfnCloseStream)(void* pDecoder);
};

// A decoder that pulls its bytes through pfnRead, or null when memory runs out or the
// stream does not begin with a valid header. The three outputs may be null.
void* AcmOpenStream(AcmReadCallback pfnRead, void* pContext, int* pnChannels, int* pnRate, int* pnSamples);
// Up to nBytes of 16-bit PCM samples; the bytes written, 0 when the stream is exhausted.
int AcmReadSamples(void* pDecoder, BYTE* pDest, int nBytes);
// Frees the decoder.
void AcmCloseStream(void* pDecoder);

// Puts pCalls in place (null: the built-in decoder) and returns the table it replaces.
// Not for use while a decoder is open.
const AcmDecoderCalls* AcmSetDecoder(const AcmDecoderCalls* pCalls);
