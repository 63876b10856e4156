// Acm.h — the compressed-audio decoder that compressed waves and music sections are read
// through. The stream is a 14-byte header and a bit stream of blocks; acm_read turns it
// into signed 16-bit samples. The three Acm* calls go through a table of functions so that
// a decoder can be put in place (tests put one of their own); the built-in one is acm_*.
#pragma once
#include "platform/WinTypes.h"

constexpr DWORD ACM_SIGNATURE = 0x01032897;   // bytes 97 28 03 01
constexpr int ACM_INPUT_BYTES = 512;          // asked of the read function at a time
constexpr DWORD ACM_MAX_BLOCK = 1u << 20;     // samples a block may hold; larger ones are refused

// Copies at most nBytes of the compressed stream into pDest, advances the stream and
// returns the bytes copied; 0 at the end of the stream.
using AcmReadCallback = int (*)(void* pContext, void* pDest, int nBytes);

// One stream's decoder state; each decoder owns all it changes, so decoders on different
// threads never share anything but the constant code tables.
struct AcmStream;

// A decoder over the stream pfnRead delivers, with the header's channels, rate and total
// samples (of all channels together) in the outputs (any may be null). Null, and zeros in
// the outputs, when the signature is wrong, the header has no rows or a block larger than
// ACM_MAX_BLOCK, or memory runs out. A stream cut short reads as zero bits.
AcmStream* acm_open(AcmReadCallback pfnRead, void* pContext, int* pnChannels, int* pnRate, int* pnSamples);
// Writes up to nBytes / 2 whole samples (little-endian 16-bit) and returns the bytes written:
// fewer only at the end of the stream (0 from then on) or when a block holds a code that
// cannot be decoded (the next call tries the block after it).
int acm_read(AcmStream* pStream, BYTE* pDest, int nBytes);
void acm_close(AcmStream* pStream);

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
