// Both wave kinds are checked whole at demand time: every chunk and the compressed stream
// must lie inside the data held, so reading the samples later needs no further checks. A
// looping sound that waits for a voice demands its wave on every try, so the name is only
// formatted for a report.
#include "sarnic/sound/CResWave.h"

#include <cstring>

#include "sarnic/sound/Acm.h"
#include "sarnic/core/CByteReader.h"
#include "platform/Log.h"

namespace {

constexpr DWORD CRESWAVE_TAG_WAVC = 0x43564157; // "WAVC"
constexpr DWORD CRESWAVE_TAG_V10 = 0x302E3156;  // "V1.0"
constexpr DWORD CRESWAVE_TAG_RIFF = 0x46464952; // "RIFF"
constexpr DWORD CRESWAVE_TAG_WAVE = 0x45564157; // "WAVE"
constexpr DWORD CRESWAVE_TAG_FMT = 0x20746D66;  // "fmt "
constexpr DWORD CRESWAVE_TAG_DATA = 0x61746164; // "data"
constexpr DWORD CRESWAVE_CHUNK_HEADER = 8;
constexpr DWORD CRESWAVE_RIFF_HEADER = 12;

struct CWaveStream {
    const BYTE* pStart;
    DWORD nPosition;
    DWORD nLength;
};

int ReadWaveStream(void* pContext, void* pDest, int nBytes)
{
    auto* pStream = (CWaveStream*)pContext;
    if (nBytes <= 0)
        return 0;
    DWORD nCopy = pStream->nLength - pStream->nPosition;
    if ((DWORD)nBytes < nCopy)
        nCopy = (DWORD)nBytes;
    std::memcpy(pDest, pStream->pStart + pStream->nPosition, nCopy);
    pStream->nPosition += nCopy;
    return (int)nCopy;
}

// The report of a wave refused at demand; the name is formatted only here.
void Refuse(const CResWave& wave, LPCSTR pszWhy)
{
    LogPrintf("Resource %s (type %u): %s\n", wave.GetResRef().FormatResRef().GetString(), wave.GetType(), pszWhy);
}

} // namespace

CResWave::CResWave() = default;

CResWave::~CResWave() = default;

void CResWave::ClearParse()
{
    m_bParsed = FALSE;
    m_nLength = 0;
    m_nStoredLength = 0;
    m_pSamples = nullptr;
    m_waveFormat = WAVEFORMATEX();
}

void* CResWave::Demand()
{
    BYTE* pData = (BYTE*)CRes::Demand();
    if (pData == nullptr)
        return nullptr;
    if (m_bParsed)
        return pData;
    ClearParse();
    DWORD nSize = m_nResSizeActual;
    CByteReader rd(pData, nSize);
    DWORD dwSignature = rd.ReadU32();
    BOOL bOk = FALSE;
    if (!rd.Failed() && dwSignature == CRESWAVE_TAG_WAVC) {
        m_bCompressed = TRUE;
        bOk = ParseWavc(pData, nSize);
    } else if (!rd.Failed() && dwSignature == CRESWAVE_TAG_RIFF) {
        m_bCompressed = FALSE;
        bOk = ParseRiff(pData, nSize);
    } else {
        Refuse(*this, "not a wave");
    }
    if (!bOk) {
        ClearParse();
        return nullptr;
    }
    m_bParsed = TRUE;
    return pData;
}

BOOL CResWave::ParseWavc(const BYTE* pData, DWORD nSize)
{
    CByteReader rd(pData, nSize);
    rd.Skip(4);                         // 0x00 signature
    DWORD dwVersion = rd.ReadU32();     // 0x04
    DWORD nLength = rd.ReadU32();       // 0x08 PCM bytes after decoding
    DWORD nStoredLength = rd.ReadU32(); // 0x0C
    DWORD dwOffset = rd.ReadU32();      // 0x10 from the start of the resource
    WORD nChannels = rd.ReadU16();      // 0x14
    WORD nBits = rd.ReadU16();          // 0x16
    WORD nRate = rd.ReadU16();          // 0x18
    if (rd.Failed() || dwVersion != CRESWAVE_TAG_V10) {
        Refuse(*this, "compressed wave header refused");
        return FALSE;
    }
    // The decoder reads the whole stored stream: it must lie inside what we hold.
    if (!rd.Holds(dwOffset, nStoredLength)) {
        Refuse(*this, "compressed stream past the end");
        return FALSE;
    }
    m_nLength = nLength;
    m_nStoredLength = nStoredLength;
    m_pSamples = pData + dwOffset;
    m_waveFormat.wFormatTag = CRESWAVE_FORMAT_PCM;
    m_waveFormat.nChannels = nChannels;
    m_waveFormat.nSamplesPerSec = nRate;
    m_waveFormat.nBlockAlign = (WORD)((DWORD)nBits * nChannels / 8);
    m_waveFormat.nAvgBytesPerSec = (DWORD)m_waveFormat.nBlockAlign * nRate;
    m_waveFormat.wBitsPerSample = nBits;
    m_waveFormat.cbSize = 0;
    return TRUE;
}

BOOL CResWave::ParseRiff(const BYTE* pData, DWORD nSize)
{
    CByteReader rd(pData, nSize);
    rd.Skip(4);                      // 0x00 "RIFF"
    DWORD nRiffSize = rd.ReadU32();  // 0x04
    DWORD dwForm = rd.ReadU32();     // 0x08
    if (rd.Failed() || dwForm != CRESWAVE_TAG_WAVE) {
        Refuse(*this, "RIFF header refused");
        return FALSE;
    }
    // The scan ends where the header says the form ends, and never past the data we hold.
    uint64_t nEnd = (uint64_t)nRiffSize + CRESWAVE_CHUNK_HEADER;
    if (nEnd > nSize)
        nEnd = nSize;
    BOOL bFormat = FALSE, bSamples = FALSE;
    uint64_t nPosition = CRESWAVE_RIFF_HEADER;
    while (nPosition < nEnd && !(bFormat && bSamples)) {
        rd.Seek(nPosition);
        DWORD dwId = rd.ReadU32();
        DWORD nChunk = rd.ReadU32();
        uint64_t nBody = nPosition + CRESWAVE_CHUNK_HEADER;
        if (rd.Failed() || !rd.Holds(nBody, nChunk)) {
            Refuse(*this, "RIFF chunk past the end");
            return FALSE;
        }
        if (dwId == CRESWAVE_TAG_FMT && !bFormat) {
            if (nChunk < CRESWAVE_FMT_MINIMUM) {
                Refuse(*this, "short wave format chunk");
                return FALSE;
            }
            m_waveFormat.wFormatTag = rd.ReadU16();      // +0
            m_waveFormat.nChannels = rd.ReadU16();       // +2
            m_waveFormat.nSamplesPerSec = rd.ReadU32();  // +4
            m_waveFormat.nAvgBytesPerSec = rd.ReadU32(); // +8
            m_waveFormat.nBlockAlign = rd.ReadU16();     // +12
            // The sample width and the extra size are optional; absent ones read as 0.
            m_waveFormat.wBitsPerSample = nChunk >= 16 ? rd.ReadU16() : 0; // +14
            m_waveFormat.cbSize = nChunk >= 18 ? rd.ReadU16() : 0;         // +16
            bFormat = TRUE;
        } else if (dwId == CRESWAVE_TAG_DATA && !bSamples) {
            m_pSamples = pData + nBody;
            m_nLength = nChunk;
            m_nStoredLength = nChunk;
            bSamples = TRUE;
        }
        nPosition = nBody + nChunk + (nChunk & 1);
    }
    if (!bFormat || !bSamples) {
        Refuse(*this, bFormat ? "RIFF wave without data chunk" : "RIFF wave without format chunk");
        return FALSE;
    }
    return TRUE;
}

void CResWave::Release()
{
    CRes::Release();
    if (GetDemands() == 0)
        ClearParse();
}

DWORD CResWave::ReadData(BYTE* pDest)
{
    if (!m_bParsed || m_pSamples == nullptr || pDest == nullptr)
        return 0;
    if (!m_bCompressed) {
        std::memcpy(pDest, m_pSamples, m_nLength);
        return 0;
    }
    CWaveStream stream = {m_pSamples, 0, m_nStoredLength};
    int nChannels = 0, nRate = 0, nSamples = 0;
    void* pDecoder = AcmOpenStream(ReadWaveStream, &stream, &nChannels, &nRate, &nSamples);
    if (pDecoder == nullptr)
        return 0;
    DWORD nWritten = 0;
    while (nWritten < m_nLength) {
        DWORD nWant = m_nLength - nWritten;
        if (nWant > 0x40000000)
            nWant = 0x40000000;
        int nGot = AcmReadSamples(pDecoder, pDest + nWritten, (int)nWant);
        // A decoder that claims more than it was asked for is not trusted beyond the buffer.
        if (nGot <= 0 || (DWORD)nGot > nWant)
            break;
        nWritten += (DWORD)nGot;
    }
    AcmCloseStream(pDecoder);
    return nWritten;
}
