// Hands arbitrary bytes to the movie library as a movie file: Open, then up to 30 frames
// decoded and copied into a 640 x 480 buffer of every surface format, at an offset that
// puts the picture across the buffer's edges.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Movie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize > 1u << 24)
        return 0;
    const CMovieLibrary& library = MovieLibrary();
    CMovieHandle* pMovie = MovieOpenMemory(pData, (DWORD)nSize, 0);
    if (pMovie == nullptr)
        return 0;
    const DWORD aTypes[] = {CMOVIE_SURFACE_565, CMOVIE_SURFACE_555, CMOVIE_SURFACE_24,
                            CMOVIE_SURFACE_24R, CMOVIE_SURFACE_32,  CMOVIE_SURFACE_32R};
    const int aBytes[] = {2, 2, 3, 3, 4, 4};
    std::vector<BYTE> aBuffer(640 * 480 * 4);
    for (int nFrame = 0; nFrame < 30 && library.DoFrame(pMovie) == 0; ++nFrame) {
        const int t = nFrame % 6;
        const LONG x = 640 - (LONG)pMovie->nWidth / 2 - nFrame * 7;
        const LONG y = (LONG)nFrame * 5 - (LONG)pMovie->nHeight / 2;
        library.CopyToBuffer(pMovie, aBuffer.data(), 640 * aBytes[t], 480, x, y, aTypes[t] | CMOVIE_COPY_ALL);
        library.NextFrame(pMovie);
    }
    library.Close(pMovie);
    return 0;
}
