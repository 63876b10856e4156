// Hands a movie file to the movie library from memory: Open, then up to 30 frames decoded and
// copied into a 640 x 480 buffer of every surface format, at an offset that puts the picture
// across the buffer's edges. The demuxer and the decoders are the system's, which the fuzzer
// cannot see into: random bytes seldom get past them to the checks of ours after them. So an
// input that is not itself a Matroska file describes one, which the movie writer makes, and
// then changes bytes of it:
//   byte 0   bit 0 a sound stream, bit 1 no video, bit 2 an odd width, bit 3 an odd height,
//            bit 4 a zero width, bit 5 a width past the largest shown
//            (2 rows, at most a frame)
//   byte 1   the width, 2 to 64 (even); byte 2 the height, 2 to 64 (even)
//   byte 3   the frames, 0 to 15; byte 4 frames a second (1 to 255)
//   byte 5   the share of the file kept, in percent (100 and more: all of it)
//   then     pairs of a big-endian 16-bit offset and a byte each is XORed with (0 skipped)
// Sound goes to no device here (a movie from memory has no sound input of its own): the
// sound's ring is not reached.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fixtures/MovieFileWriter.h"
#include "platform/Movie.h"

namespace {

constexpr uint8_t EBML_MAGIC[] = {0x1A, 0x45, 0xDF, 0xA3};
constexpr size_t DESCRIPTION_BYTES = 6;

std::string DescriptionOf(const uint8_t* p)
{
    int nWidth = 2 + 2 * (p[1] % 32);
    int nHeight = 2 + 2 * (p[2] % 32);
    if (p[0] & 4)
        nWidth += 1;
    if (p[0] & 8)
        nHeight += 1;
    if (p[0] & 16)
        nWidth = 0;
    int nFrames = p[3] % 16;
    // A picture too wide to show is refused before it is decoded: one small row of it is enough.
    if (p[0] & 32) {
        nWidth = (int)CMOVIE_MAX_SIDE + 2;
        nHeight = 2;
        nFrames = nFrames % 2;
    }
    std::string s = "size " + std::to_string(nWidth) + " " + std::to_string(nHeight) + "\n";
    s += "frames " + std::to_string(nFrames) + "\n";
    s += "rate " + std::to_string(p[4] == 0 ? 1 : p[4]) + "\n";
    s += (p[0] & 1) ? "tone 440 8000\n" : "silent\n";
    if (p[0] & 2)
        s += "novideo\n";
    if (p[5] < 100)
        s += "truncate " + std::to_string(p[5]) + "\n";
    return s;
}

void Play(const BYTE* pData, size_t nSize)
{
    const CMovieLibrary& library = MovieLibrary();
    CMovieHandle* pMovie = MovieOpenMemory(pData, (DWORD)nSize, 0);
    if (pMovie == nullptr)
        return;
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
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize > 1u << 24)
        return 0;
    if (nSize < DESCRIPTION_BYTES || std::memcmp(pData, EBML_MAGIC, sizeof(EBML_MAGIC)) == 0) {
        std::vector<BYTE> aExact(pData, pData + nSize); // exactly the bytes: a read past them is caught
        Play(aExact.data(), aExact.size());
        return 0;
    }
    // Most inputs differ from the last in their changes only: the file is written once for them.
    static std::string s_sLast;
    static std::vector<uint8_t> s_aLastFile;
    static bool s_bLastWritten = false;
    const std::string sDescription = DescriptionOf(pData);
    if (sDescription != s_sLast) {
        s_sLast = sDescription;
        s_bLastWritten = fixtures::WriteMovieBytes(sDescription, s_aLastFile);
    }
    if (!s_bLastWritten)
        return 0;
    std::vector<BYTE> aFile(s_aLastFile);
    for (size_t i = DESCRIPTION_BYTES; i + 3 <= nSize && !aFile.empty(); i += 3) {
        const size_t nOffset = ((size_t)pData[i] << 8 | pData[i + 1]) % aFile.size();
        aFile[nOffset] ^= pData[i + 2];
    }
    Play(aFile.data(), aFile.size());
    return 0;
}
