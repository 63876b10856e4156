// FuzzDrawInput.h — the input the image-drawing fuzzers share: a depth selector, the place
// (x, y: 16 bits each), the clip (four 16-bit values), for some a source rectangle (four
// more), the flags (32 bits), then the image's bytes, loaded as a free-standing resource.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sarnic/core/CByteReader.h"
#include "sarnic/res/CRes.h"
#include "sarnic/video/CVidBitmap.h"
#include "support/HeadlessVideo.h"

struct CFuzzDrawInput {
    // Only the flags callers pass: the rest are our own callers' mistakes, not outside data.
    static constexpr DWORD DRAW_FLAGS = CVIDBITMAP_KEYED | CVIDIMG_TRANSLUCENT | CVIDIMG_SHADOW |
                                        CVIDPALETTE_GLOBAL_TINT | CVIDPALETTE_TINT | CVIDPALETTE_LIGHTEN |
                                        CVIDPALETTE_GREY | CVIDPALETTE_LIGHT | CVIDPALETTE_SEPIA;

    int x = 0;
    int y = 0;
    RECT rClip{};
    RECT rSource{};
    DWORD dwFlags = 0;
    const uint8_t* pImage = nullptr;
    size_t nImage = 0;

    // Reads the head, with the source rectangle when bSource, and opens the display at its
    // depth; false when the input is too short or the display cannot be opened.
    bool Read(CHeadlessVideo& video, const uint8_t* pData, size_t nSize, bool bSource)
    {
        const size_t nHead = 1 + 2 * (bSource ? 10 : 6) + 4;
        if (nSize < nHead)
            return false;
        CByteReader rd(pData, (DWORD)nHead);
        static const WORD aDepths[] = {16, 24, 32};
        if (!video.Open(aDepths[rd.ReadU8() % 3]))
            return false;
        x = (int16_t)rd.ReadU16();
        y = (int16_t)rd.ReadU16();
        ReadRect(rd, rClip);
        if (bSource)
            ReadRect(rd, rSource);
        dwFlags = rd.ReadU32() & DRAW_FLAGS;
        pImage = pData + nHead;
        nImage = nSize - nHead;
        return true;
    }

    // Gives a free-standing resource a copy of the image: it frees the copy itself.
    void Load(CRes& res) const
    {
        res.m_pData = new BYTE[nImage + 1];
        std::memcpy(res.m_pData, pImage, nImage);
        res.m_nResSize = (DWORD)nImage;
        res.m_dwFlags = CRES_LOADED;
    }

private:
    static void ReadRect(CByteReader& rd, RECT& r)
    {
        r.left = (int16_t)rd.ReadU16();
        r.top = (int16_t)rd.ReadU16();
        r.right = (int16_t)rd.ReadU16();
        r.bottom = (int16_t)rd.ReadU16();
    }
};
