// ReferenceImage.h — a drawn picture in words, compared with a reference description in
// tests/Tarsen/screens/reference/: the picture's size, the hash of its pixels and a map of one
// character a block, so that a difference shows where it lies. The references are written by
// the tests themselves with VKR2_WRITE_REFERENCES=1.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/ByteAppend.h"
#include "platform/DirectDraw.h"
#include "platform/DirectDrawTest.h"
#include "support/ReferenceDrawing.h"
#include "support/TestPaths.h"

// The pixels of r on the surface, 0x00RRGGBB each, row by row.
inline std::vector<uint32_t> ReadSurfaceRGB(IDirectDrawSurface* pSurface, const RECT& r)
{
    DDPIXELFORMAT format{};
    pSurface->GetPixelFormat(&format);
    const int nBytes = (int)format.dwRGBBitCount / 8;
    auto channel = [](DWORD v, DWORD dwMask) -> uint32_t {
        int nShift = 0;
        while (dwMask != 0 && !((dwMask >> nShift) & 1))
            ++nShift;
        const DWORD nMax = dwMask >> nShift;
        return nMax == 0 ? 0 : (uint32_t)((((v & dwMask) >> nShift) * 255 + nMax / 2) / nMax);
    };
    const BYTE* pMemory = DDGetMemoryForTest(pSurface);
    const LONG nPitch = DDGetPitchForTest(pSurface);
    std::vector<uint32_t> aPixels;
    aPixels.reserve((size_t)(r.right - r.left) * (size_t)(r.bottom - r.top));
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) {
            const BYTE* q = pMemory + (size_t)y * (size_t)nPitch + (size_t)x * (size_t)nBytes;
            DWORD v = 0;
            for (int i = 0; i < nBytes; ++i)
                v |= (DWORD)q[i] << (8 * i);
            aPixels.push_back((channel(v, format.dwRBitMask) << 16) | (channel(v, format.dwGBitMask) << 8) |
                              channel(v, format.dwBBitMask));
        }
    return aPixels;
}

// A colour that a block of the map may be made of alone, with its mark and what draws it.
struct CReferenceColour {
    char cMark;
    uint32_t rgb;
    const char* pszWhat;
};

// The picture in words: its size, the FNV-1a hash of its pixels (red, green, blue each), and
// a map of one character for each nBlock x nBlock block: a colour's mark where the block is
// all that colour, "+" where it mixes only the colours named, and 1 to 9 for the share of any
// other colour in it (glyphs, blended edges), rounded up.
inline std::string DescribePicture(const std::vector<uint32_t>& aPixels, int nWidth, int nHeight, int nBlock,
                                   const std::vector<CReferenceColour>& aColours)
{
    uint32_t nHash = 2166136261u;
    for (uint32_t rgb : aPixels)
        for (int nShift : {16, 8, 0}) {
            nHash ^= (rgb >> nShift) & 0xFF;
            nHash *= 16777619u;
        }
    std::ostringstream out;
    out << "size " << nWidth << " " << nHeight << "\nblock " << nBlock << "\n";
    for (const CReferenceColour& colour : aColours) {
        char szColour[7];
        snprintf(szColour, sizeof(szColour), "%06x", (unsigned)colour.rgb);
        out << "colour " << colour.cMark << " " << szColour << " " << colour.pszWhat << "\n";
    }
    char szHash[9];
    snprintf(szHash, sizeof(szHash), "%08x", (unsigned)nHash);
    out << "pixels fnv1a32 " << szHash << "\nmap\n";
    for (int nTop = 0; nTop < nHeight; nTop += nBlock) {
        std::string sRow;
        for (int nLeft = 0; nLeft < nWidth; nLeft += nBlock) {
            int nOther = 0, nPixels = 0;
            char cOnly = 0;
            bool bMixed = false;
            for (int y = nTop; y < std::min(nTop + nBlock, nHeight); ++y)
                for (int x = nLeft; x < std::min(nLeft + nBlock, nWidth); ++x) {
                    ++nPixels;
                    const uint32_t rgb = aPixels[(size_t)y * (size_t)nWidth + (size_t)x];
                    char cMark = 0;
                    for (const CReferenceColour& colour : aColours)
                        if (colour.rgb == rgb)
                            cMark = colour.cMark;
                    if (cMark == 0)
                        ++nOther;
                    else if (cOnly == 0)
                        cOnly = cMark;
                    else if (cOnly != cMark)
                        bMixed = true;
                }
            if (nOther > 0)
                sRow += (char)('0' + (nOther * 9 + nPixels - 1) / nPixels);
            else
                sRow += bMixed ? '+' : cOnly;
        }
        out << sRow << "\n";
    }
    return out.str();
}

// The description against tests/Tarsen/screens/reference/<sName>.txt, whose comment lines
// ("#") do not count. With VKR2_WRITE_REFERENCES=1 the file is written instead, after
// sComment, and the test is skipped: look at the file before committing it.
inline void ExpectMatchesReference(const std::string& sDescription, const std::string& sName,
                                   const std::string& sComment)
{
    const std::string sPath = VKR2_SOURCE_DIR + "/tests/Tarsen/screens/reference/" + sName + ".txt";
    ExpectDrawingMatchesReference(sDescription, sPath, sComment, sName);
}
