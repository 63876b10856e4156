// PixelBuffer.h — a 16-, 24- or 32-bit buffer of w x h pixels in plain memory, cleared to 0,
// for the drawing routines that take a pointer and a pitch rather than a surface; a pixel
// reads and writes as the low bytes first.
#pragma once
#include <set>
#include <utility>
#include <vector>

#include "platform/WinTypes.h"

typedef std::set<std::pair<int, int>> PixelSet; // (x, y)

struct CPixelBuffer {
    CPixelBuffer(int nBits, int w, int h) : nBytes(nBits / 8), nWidth(w), nHeight(h), aPixels((size_t)w * h * nBytes)
    {
    }
    BYTE* Data() { return aPixels.data(); }
    LONG Pitch() const { return nWidth * nBytes; }
    DWORD Get(int x, int y) const
    {
        DWORD v = 0;
        for (int i = 0; i < nBytes; i++)
            v |= (DWORD)aPixels[((size_t)y * nWidth + x) * nBytes + i] << (8 * i);
        return v;
    }
    void Set(int x, int y, DWORD v)
    {
        for (int i = 0; i < nBytes; i++)
            aPixels[((size_t)y * nWidth + x) * nBytes + i] = (BYTE)(v >> (8 * i));
    }
    // The pixels that are not 0.
    PixelSet Written() const
    {
        PixelSet pixels;
        for (int y = 0; y < nHeight; y++)
            for (int x = 0; x < nWidth; x++)
                if (Get(x, y) != 0)
                    pixels.insert({x, y});
        return pixels;
    }
    int nBytes, nWidth, nHeight;
    std::vector<BYTE> aPixels;
};
