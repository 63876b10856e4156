// MovieDecoder_Local.h — the movie decoder's own helpers, shared by its source files only:
// stream cursors that carry their end, the change-mask bit reader and the buffer checks.
#pragma once
#include <cstdint>

#include "sarnic/sound/MovieDecoder.h"

namespace moviedecoder {

// Records a fault: the first reason stays, so a log line names what went wrong first.
inline void NoteFault(MovieDecodeReport& report, const char* pszReason, BOOL bStop)
{
    if (report.pszReason == nullptr)
        report.pszReason = pszReason;
    if (bStop)
        report.bStopped = TRUE;
    else
        ++report.nRefused;
}

// TRUE when nLines lines of nWidth bytes, nStep bytes apart from nOffset, lie inside nBytes.
inline bool FitsIn(int64_t nOffset, uint64_t nWidth, uint64_t nLines, uint64_t nStep, uint64_t nBytes)
{
    if (nLines == 0)
        return true;
    if (nOffset < 0)
        return false;
    return (uint64_t)nOffset + (nLines - 1) * nStep + nWidth <= nBytes;
}

// A read position in one stream that never passes its end.
class MovieCursor {
public:
    MovieCursor() = default;
    explicit MovieCursor(MovieStream stream) : m_pData(stream.pData), m_nSize(stream.pData ? stream.nSize : 0) {}
    // The next nCount bytes, or null (and nothing taken) when fewer remain.
    const BYTE* Take(DWORD nCount)
    {
        if (nCount > m_nSize - m_nPosition)
            return nullptr;
        const BYTE* p = m_pData + m_nPosition;
        m_nPosition += nCount;
        return p;
    }
    DWORD Left() const { return m_nSize - m_nPosition; }

private:
    const BYTE* m_pData = nullptr;
    DWORD m_nSize = 0;
    DWORD m_nPosition = 0;
};

// Change-mask bits: 16-bit words read most significant bit first, the lowest 1 of each word
// ending it. A word with no 1 left ends at once too, so a zero word holds no bits.
class MovieMaskBits {
public:
    explicit MovieMaskBits(MovieStream mask) : m_words(mask) {}
    // FALSE when the mask has run out.
    bool Next(bool& bBit)
    {
        for (;;) {
            if (m_nWord == 0) {
                const BYTE* p = m_words.Take(2);
                if (p == nullptr)
                    return false;
                m_nWord = (WORD)(p[0] | (p[1] << 8));
            }
            const bool bTop = (m_nWord & 0x8000) != 0;
            m_nWord = (WORD)(m_nWord << 1);
            // Nothing left after the shift: the bit was the end marker, not data.
            if (m_nWord == 0)
                continue;
            bBit = bTop;
            return true;
        }
    }

private:
    MovieCursor m_words;
    WORD m_nWord = 0;
};

} // namespace moviedecoder
