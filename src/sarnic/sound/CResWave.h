// CResWave.h — a sound resource: a compressed "WAVC" wave or a RIFF WAVE, parsed on demand
// into a wave format and the place of its samples.
#pragma once
#include "sarnic/res/CRes.h"
#include "platform/DirectSound.h" // WAVEFORMATEX
#include "platform/WinTypes.h"

constexpr DWORD CRESWAVE_WAVC_HEADER = 26;  // through the samples-per-second field
constexpr DWORD CRESWAVE_FMT_MINIMUM = 14;  // a "fmt " chunk without its sample width
constexpr WORD CRESWAVE_FORMAT_PCM = 1;


class CResWave : public CRes {
public:
    CResWave();
    ~CResWave() override;

    // The data, or null when none can be had or they are not a wave we read (the demand is
    // still counted then: the caller releases it). Logs one line for a refused wave.
    void* Demand();
    // At the last release the parsed state goes.
    void Release();

    const WAVEFORMATEX* GetWaveFormat() const { return m_bParsed ? &m_waveFormat : nullptr; }
    DWORD GetDataLength() const { return m_bParsed ? m_nLength : 0; }
    BOOL IsCompressed() const { return m_bCompressed; }
    // Fills pDest (at least GetDataLength() bytes) with the PCM samples. Plain waves: copies
    // them and returns 0. Compressed waves: the bytes the decoder wrote, 0 when it refuses.
    DWORD ReadData(BYTE* pDest);

private:
    BOOL ParseWavc(const BYTE* pData, DWORD nSize);
    BOOL ParseRiff(const BYTE* pData, DWORD nSize);
    void ClearParse();

    BOOL m_bCompressed = FALSE;
    BOOL m_bParsed = FALSE;
    DWORD m_nLength = 0;       // bytes of PCM samples
    DWORD m_nStoredLength = 0; // bytes of the stored stream; m_nLength for RIFF
    const BYTE* m_pSamples = nullptr; // into the data, which CRes owns
    // Read field by field from the data, for both kinds, so nothing points at unaligned bytes.
    WAVEFORMATEX m_waveFormat;
};
