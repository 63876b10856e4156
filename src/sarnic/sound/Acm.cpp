// The decoder reads the stream's bits least significant first through a 64-bit buffer fed
// from a 512-byte input buffer; a block is one column code per column, filling the
// column's rows with amplitudes of the block's table, then (above level 0) an inverse
// transform whose state carries from block to block. Every value is integer, every sum
// wraps in 32 bits like the format's own arithmetic.
#include "sarnic/sound/Acm.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr int ACM_AMPLITUDES = 65536; // indices -32768 .. 32767

// The grouped codes' digit tables: a base-3, base-5 or base-11 group number to digits of
// 2, 3 or 4 bits. Numbers past the last group stay 0, the lowest digit.
struct CAcmGroupTables {
    BYTE aBase3[32] = {};
    WORD aBase5[128] = {};
    BYTE aBase11[128] = {};

    CAcmGroupTables()
    {
        for (int d2 = 0; d2 < 3; ++d2)
            for (int d1 = 0; d1 < 3; ++d1)
                for (int d0 = 0; d0 < 3; ++d0)
                    aBase3[d0 + 3 * d1 + 9 * d2] = (BYTE)(d0 + 4 * d1 + 16 * d2);
        for (int d2 = 0; d2 < 5; ++d2)
            for (int d1 = 0; d1 < 5; ++d1)
                for (int d0 = 0; d0 < 5; ++d0)
                    aBase5[d0 + 5 * d1 + 25 * d2] = (WORD)(d0 + 8 * d1 + 64 * d2);
        for (int d1 = 0; d1 < 11; ++d1)
            for (int d0 = 0; d0 < 11; ++d0)
                aBase11[d0 + 11 * d1] = (BYTE)(d0 + 16 * d1);
    }
};

// Built on first use; the language makes that once and thread-safe.
const CAcmGroupTables& GroupTables()
{
    static const CAcmGroupTables s_tables;
    return s_tables;
}

constexpr int ACM_FOUR[4] = {-3, -2, 2, 3};
constexpr int ACM_EIGHT[8] = {-4, -3, -2, -1, 1, 2, 3, 4};

} // namespace

struct AcmStream {
    AcmReadCallback pfnRead = nullptr;
    void* pContext = nullptr;
    BYTE aInput[ACM_INPUT_BYTES] = {};
    int nInputPosition = 0;
    int nInputLeft = 0;
    uint64_t nBits = 0;
    int nBitCount = 0;

    int nLevel = 0;
    int nColumns = 0;
    int nRows = 0;
    DWORD nBlockSize = 0;
    int nStep = 0; // rows a transform pass covers
    std::vector<int16_t> aState16; // the first stage's pairs, C values
    std::vector<int32_t> aState32; // the later stages' pairs, C - 2 values
    std::vector<int32_t> aScratch; // one stage's pairs at full width while a pass runs
    std::vector<int32_t> aBlock;
    std::vector<int16_t> aAmplitudes;
    int16_t* pAmplitude = nullptr; // index 0 of aAmplitudes' middle
    int nTablePower = -1;          // the power and scale the table was last filled for
    int nTableScale = 0;

    int nChannels = 0;
    int nRate = 0;
    DWORD nTotal = 0;
    DWORD nRemaining = 0;
    DWORD nOutPosition = 0;
    DWORD nBlockLeft = 0;
};

namespace {

BYTE NextByte(AcmStream& s)
{
    if (s.nInputLeft == 0) {
        int nGot = s.pfnRead(s.pContext, s.aInput, ACM_INPUT_BYTES);
        // The end of the input (or a read error) reads as zero bytes, so a stream cut
        // short decodes as silence-coded blocks instead of failing.
        if (nGot <= 0) {
            std::memset(s.aInput, 0, sizeof(s.aInput));
            nGot = ACM_INPUT_BYTES;
        } else if (nGot > ACM_INPUT_BYTES) {
            nGot = ACM_INPUT_BYTES;
        }
        s.nInputPosition = 0;
        s.nInputLeft = nGot;
    }
    --s.nInputLeft;
    return s.aInput[s.nInputPosition++];
}

// nCount is at most 24.
DWORD PeekBits(AcmStream& s, int nCount)
{
    while (s.nBitCount < nCount) {
        s.nBits |= (uint64_t)NextByte(s) << s.nBitCount;
        s.nBitCount += 8;
    }
    return (DWORD)(s.nBits & ((1u << nCount) - 1));
}

void SkipBits(AcmStream& s, int nCount)
{
    s.nBits >>= nCount;
    s.nBitCount -= nCount;
}

DWORD TakeBits(AcmStream& s, int nCount)
{
    DWORD nValue = PeekBits(s, nCount);
    SkipBits(s, nCount);
    return nValue;
}

// One column of the block being filled; rows past the last are dropped, so a code that
// fills a group of rows stops at the column's end with the group's bits taken.
struct CAcmColumn {
    int32_t* pFirst;
    int nStride;
    int nRows;
    int nRow = 0;

    void Put(int32_t nValue)
    {
        if (nRow < nRows)
            pFirst[(size_t)nRow * nStride] = nValue;
        ++nRow;
    }
    BOOL More() const { return nRow < nRows; }
};

// The zero prefixes the packed codes share: a clear bit 0 is two zeros (one without bPair),
// then, with bPair, bits "10" are one zero. TRUE when v begins with one; its bits are taken.
inline bool TakeZeros(AcmStream& s, CAcmColumn& col, DWORD v, bool bPair)
{
    if (!(v & 1)) {
        SkipBits(s, 1);
        col.Put(0);
        if (bPair)
            col.Put(0);
        return true;
    }
    if (bPair && !(v & 2)) {
        SkipBits(s, 2);
        col.Put(0);
        return true;
    }
    return false;
}

BOOL FillColumn(AcmStream& s, int nCode, CAcmColumn& col)
{
    const int16_t* A = s.pAmplitude;
    const CAcmGroupTables& tables = GroupTables();
    if (nCode == 0) {
        while (col.More())
            col.Put(0);
        return TRUE;
    }
    if (nCode >= 3 && nCode <= 16) {
        int nBias = 1 << (nCode - 1);
        while (col.More())
            col.Put(A[(int)TakeBits(s, nCode) - nBias]);
        return TRUE;
    }
    while (col.More()) {
        DWORD v;
        switch (nCode) {
        case 17:
            v = PeekBits(s, 3);
            if (TakeZeros(s, col, v, true))
                break;
            SkipBits(s, 3);
            col.Put((v & 4) ? A[1] : A[-1]);
            break;
        case 18:
            v = PeekBits(s, 2);
            if (TakeZeros(s, col, v, false))
                break;
            SkipBits(s, 2);
            col.Put((v & 2) ? A[1] : A[-1]);
            break;
        case 19:
            v = tables.aBase3[TakeBits(s, 5)];
            col.Put(A[(int)(v & 3) - 1]);
            col.Put(A[(int)((v >> 2) & 3) - 1]);
            col.Put(A[(int)((v >> 4) & 3) - 1]);
            break;
        case 20:
            v = PeekBits(s, 4);
            if (TakeZeros(s, col, v, true))
                break;
            SkipBits(s, 4);
            if (v & 8)
                col.Put((v & 4) ? A[2] : A[1]);
            else
                col.Put((v & 4) ? A[-1] : A[-2]);
            break;
        case 21:
            v = PeekBits(s, 3);
            if (TakeZeros(s, col, v, false))
                break;
            SkipBits(s, 3);
            if (v & 4)
                col.Put((v & 2) ? A[2] : A[1]);
            else
                col.Put((v & 2) ? A[-1] : A[-2]);
            break;
        case 22:
            v = tables.aBase5[TakeBits(s, 7)];
            col.Put(A[(int)(v & 7) - 2]);
            col.Put(A[(int)((v >> 3) & 7) - 2]);
            col.Put(A[(int)((v >> 6) & 7) - 2]);
            break;
        case 23:
            v = PeekBits(s, 5);
            if (TakeZeros(s, col, v, true))
                break;
            if (!(v & 4)) {
                SkipBits(s, 4);
                col.Put((v & 8) ? A[1] : A[-1]);
            } else {
                SkipBits(s, 5);
                col.Put(A[ACM_FOUR[(v >> 3) & 3]]);
            }
            break;
        case 24:
            v = PeekBits(s, 4);
            if (TakeZeros(s, col, v, false))
                break;
            if (!(v & 2)) {
                SkipBits(s, 3);
                col.Put((v & 4) ? A[1] : A[-1]);
            } else {
                SkipBits(s, 4);
                col.Put(A[ACM_FOUR[(v >> 2) & 3]]);
            }
            break;
        case 26:
            v = PeekBits(s, 5);
            if (TakeZeros(s, col, v, true))
                break;
            SkipBits(s, 5);
            col.Put(A[ACM_EIGHT[(v >> 2) & 7]]);
            break;
        case 27:
            v = PeekBits(s, 4);
            if (TakeZeros(s, col, v, false))
                break;
            SkipBits(s, 4);
            col.Put(A[ACM_EIGHT[(v >> 1) & 7]]);
            break;
        case 29:
            v = tables.aBase11[TakeBits(s, 7)];
            col.Put(A[(int)(v & 15) - 5]);
            col.Put(A[(int)((v >> 4) & 15) - 5]);
            break;
        default: // 1, 2, 25, 28, 30, 31
            return FALSE;
        }
    }
    return TRUE;
}

// One step of the inverse transform over nRows rows of nWidth columns. pState holds a pair
// per column at full width; the walk goes row pair by row pair so it reads memory in order.
void TransformStep(int32_t* pState, int32_t* pData, int nWidth, int nRows)
{
    for (int r = 0; r < nRows; r += 2) {
        uint32_t* pRow0 = (uint32_t*)pData + (size_t)r * nWidth;
        uint32_t* pRow1 = pRow0 + nWidth;
        for (int c = 0; c < nWidth; ++c) {
            uint32_t s0 = (uint32_t)pState[2 * c], s1 = (uint32_t)pState[2 * c + 1];
            uint32_t x0 = pRow0[c], x1 = pRow1[c];
            pRow0[c] = s0 + 2 * s1 + x0;
            pRow1[c] = 2 * x0 - s1 - x1;
            pState[2 * c] = (int32_t)x0;
            pState[2 * c + 1] = (int32_t)x1;
        }
    }
}

void InverseTransform(AcmStream& s)
{
    int32_t* pScratch = s.aScratch.data();
    int32_t* pPass = s.aBlock.data();
    for (int nRowsLeft = s.nRows; nRowsLeft > 0; nRowsLeft -= s.nStep) {
        int nRows = nRowsLeft < s.nStep ? nRowsLeft : s.nStep;
        int nWidth = s.nColumns / 2;
        int nHeight = 2 * nRows;
        // The first stage keeps its pairs in 16 bits between passes.
        for (int i = 0; i < 2 * nWidth; ++i)
            pScratch[i] = s.aState16[i];
        TransformStep(pScratch, pPass, nWidth, nHeight);
        for (int i = 0; i < 2 * nWidth; ++i)
            s.aState16[i] = (int16_t)pScratch[i];
        for (int k = 0; k < nHeight; ++k)
            pPass[(size_t)k * nWidth] = (int32_t)((uint32_t)pPass[(size_t)k * nWidth] + 1);
        int32_t* pState = s.aState32.data();
        while (nWidth / 2 >= 1) {
            nWidth /= 2;
            nHeight *= 2;
            TransformStep(pState, pPass, nWidth, nHeight);
            pState += 2 * nWidth;
        }
        pPass += (size_t)s.nStep * s.nColumns;
    }
}

BOOL DecodeBlock(AcmStream& s)
{
    int nPower = (int)TakeBits(s, 4);
    int nScale = (int16_t)TakeBits(s, 16);
    // The table depends on the power and the scale alone. Blocks that share them (every block
    // of a lossless stream, whose power is 15) fill it once: filled anew for each block of a few
    // hundred samples, its 65536 entries cost a hundred times the block's own decoding.
    if (nPower != s.nTablePower || nScale != s.nTableScale) {
        int16_t* A = s.pAmplitude;
        for (int i = 0; i < (1 << nPower); ++i)
            A[i] = (int16_t)(i * nScale);
        for (int i = 1; i <= (1 << nPower); ++i)
            A[-i] = (int16_t)(-i * nScale);
        s.nTablePower = nPower;
        s.nTableScale = nScale;
    }
    for (int c = 0; c < s.nColumns; ++c) {
        CAcmColumn col{s.aBlock.data() + c, s.nColumns, s.nRows};
        if (!FillColumn(s, (int)TakeBits(s, 5), col))
            return FALSE;
    }
    if (s.nLevel > 0)
        InverseTransform(s);
    s.nBlockLeft = s.nRemaining < s.nBlockSize ? s.nRemaining : s.nBlockSize;
    s.nRemaining -= s.nBlockLeft;
    s.nOutPosition = 0;
    return TRUE;
}

void ClearOutputs(int* pnChannels, int* pnRate, int* pnSamples)
{
    if (pnChannels != nullptr)
        *pnChannels = 0;
    if (pnRate != nullptr)
        *pnRate = 0;
    if (pnSamples != nullptr)
        *pnSamples = 0;
}

} // namespace

AcmStream* acm_open(AcmReadCallback pfnRead, void* pContext, int* pnChannels, int* pnRate, int* pnSamples)
{
    ClearOutputs(pnChannels, pnRate, pnSamples);
    if (pfnRead == nullptr)
        return nullptr;
    GroupTables();
    AcmStream* pStream = new (std::nothrow) AcmStream;
    if (pStream == nullptr)
        return nullptr;
    AcmStream& s = *pStream;
    s.pfnRead = pfnRead;
    s.pContext = pContext;
    DWORD nLow = TakeBits(s, 24);
    DWORD nHigh = TakeBits(s, 8);
    if (nLow != (ACM_SIGNATURE & 0xFFFFFF) || nHigh != (ACM_SIGNATURE >> 24)) {
        delete pStream;
        return nullptr;
    }
    s.nTotal = TakeBits(s, 16);
    s.nTotal |= TakeBits(s, 16) << 16;
    s.nChannels = (int)TakeBits(s, 16);
    s.nRate = (int)TakeBits(s, 16);
    s.nLevel = (int)TakeBits(s, 4);
    s.nRows = (int)TakeBits(s, 12);
    s.nColumns = 1 << s.nLevel;
    s.nBlockSize = (DWORD)s.nColumns * (DWORD)s.nRows;
    // No rows would make every block empty and the stream endless; a block past a million
    // samples is no stream of the game's and would cost half a gigabyte from 14 bytes.
    if (s.nRows == 0 || s.nBlockSize > ACM_MAX_BLOCK) {
        delete pStream;
        return nullptr;
    }
    s.nStep = 2048 / s.nColumns < 3 ? 1 : 2048 / s.nColumns - 2;
    try {
        if (s.nLevel > 0) {
            s.aState16.assign((size_t)s.nColumns, 0);
            s.aState32.assign((size_t)s.nColumns - 2, 0);
            s.aScratch.assign((size_t)s.nColumns, 0);
        }
        s.aBlock.assign(s.nBlockSize, 0);
        // Zeroed once: a code wider than the block's table reads 0 rather than noise.
        s.aAmplitudes.assign(ACM_AMPLITUDES, 0);
    } catch (const std::bad_alloc&) {
        delete pStream;
        return nullptr;
    }
    s.pAmplitude = s.aAmplitudes.data() + ACM_AMPLITUDES / 2;
    s.nRemaining = s.nTotal;
    if (pnChannels != nullptr)
        *pnChannels = s.nChannels;
    if (pnRate != nullptr)
        *pnRate = s.nRate;
    if (pnSamples != nullptr)
        *pnSamples = (int)s.nTotal;
    return pStream;
}

int acm_read(AcmStream* pStream, BYTE* pDest, int nBytes)
{
    if (pStream == nullptr || pDest == nullptr || nBytes < 2)
        return 0;
    AcmStream& s = *pStream;
    int nWant = nBytes / 2;
    int nDone = 0;
    while (nDone < nWant) {
        if (s.nBlockLeft == 0) {
            if (s.nRemaining == 0 || !DecodeBlock(s))
                break;
        }
        DWORD nTake = (DWORD)(nWant - nDone);
        if (nTake > s.nBlockLeft)
            nTake = s.nBlockLeft;
        const int32_t* pValue = s.aBlock.data() + s.nOutPosition;
        BYTE* pOut = pDest + 2 * (size_t)nDone;
        for (DWORD i = 0; i < nTake; ++i) {
            uint16_t nSample = (uint16_t)(pValue[i] >> s.nLevel);
            pOut[2 * i] = (BYTE)nSample;
            pOut[2 * i + 1] = (BYTE)(nSample >> 8);
        }
        s.nOutPosition += nTake;
        s.nBlockLeft -= nTake;
        nDone += (int)nTake;
    }
    return 2 * nDone;
}

void acm_close(AcmStream* pStream)
{
    delete pStream;
}

namespace {

void* BuiltInOpenStream(AcmReadCallback pfnRead, void* pContext, int* pnChannels, int* pnRate, int* pnSamples)
{
    return acm_open(pfnRead, pContext, pnChannels, pnRate, pnSamples);
}

int BuiltInReadSamples(void* pDecoder, BYTE* pDest, int nBytes)
{
    return acm_read((AcmStream*)pDecoder, pDest, nBytes);
}

void BuiltInCloseStream(void* pDecoder)
{
    acm_close((AcmStream*)pDecoder);
}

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
