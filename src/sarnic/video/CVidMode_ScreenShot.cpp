// Screenshots and screen grabs: a surface rectangle reduced by a whole factor into a 24-bit
// BMP image (rows bottom-up, padded to four bytes), written into ".\ScrnShot" under the
// first free number. The image is built in one block that the caller frees with delete[].
#include "sarnic/video/CVidMode.h"

#include <new>

#include "platform/CFile.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVideo.h"
#include "platform/Files.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr LPCSTR CVIDMODE_SCREENSHOT_FOLDER = ".\\ScrnShot";
constexpr LPCSTR CVIDMODE_SCREENSHOT_EXTENSION = "bmp";
constexpr DWORD CVIDMODE_BMP_HEADER_BYTES = 54;

// Stores the bytes low first, one at a time, so the BMP fields may sit at offsets that are not
// aligned, such as the 32-bit size at offset 2.
void PutU16(BYTE* p, WORD v)
{
    p[0] = (BYTE)v;
    p[1] = (BYTE)(v >> 8);
}

void PutU32(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = (BYTE)(v >> (8 * i));
}

} // namespace

BYTE CVidOrv::GrabScreenScaled(BYTE** ppImage, DWORD nSurface, const RECT& rGrab, DWORD* pnSize, WORD nFactor)
{
    if (ppImage == nullptr || pnSize == nullptr)
        return FALSE;
    *ppImage = nullptr;
    *pnSize = 0;
    // The OpenGL mode has its own grab and gets the call before the factor and rectangle are
    // tested, so the tests below cover the surface path alone.
    if (g_pSarnic != nullptr && g_pSarnic->cVideo.Is3dAccelerated())
        return GrabScreenScaled3d(ppImage, nSurface, rGrab, pnSize, nFactor);
    // A factor of 0 would divide by zero; a rectangle smaller than the factor gives no image.
    if (nFactor == 0)
        return FALSE;
    LONG nGrabWidth = rGrab.right - rGrab.left;
    LONG nGrabHeight = rGrab.bottom - rGrab.top;
    if (nGrabWidth <= 0 || nGrabHeight <= 0)
        return FALSE;
    // Whole division drops the remainder: 803 columns at factor 4 give 200 pixels. The three
    // columns left over go into the last pixel of each row, while leftover rows at the bottom are
    // not read.
    DWORD nWidth = (DWORD)nGrabWidth / nFactor;
    DWORD nHeight = (DWORD)nGrabHeight / nFactor;
    if (nWidth == 0 || nHeight == 0)
        return FALSE;
    // A width of 5 gives 15 bytes and 1 of padding. The outer remainder matters for a width of 4:
    // 12 bytes need no padding, but 4 - 0 alone would add four bytes.
    DWORD nPadding = (4 - (3 * nWidth) % 4) % 4;
    DWORD nRowBytes = 3 * nWidth + nPadding;
    DWORD nSize = CVIDMODE_BMP_HEADER_BYTES + nHeight * nRowBytes;

    // The nothrow form returns null on failure, which the test below relies on; plain new would
    // throw past it.
    BYTE* pImage = new (std::nothrow) BYTE[nSize];
    if (pImage == nullptr) {
        SnReport(__LINE__, __FILE__, "FALSE");
        return FALSE;
    }
    PutU16(pImage + 0, 0x4D42);
    PutU32(pImage + 2, nSize);
    PutU16(pImage + 6, 0);
    PutU16(pImage + 8, 0);
    PutU32(pImage + 10, CVIDMODE_BMP_HEADER_BYTES);
    PutU32(pImage + 14, 40);
    PutU32(pImage + 18, nWidth);
    // A positive height marks the rows as stored bottom-up, the order in which the loop below
    // writes them.
    PutU32(pImage + 22, nHeight);
    PutU16(pImage + 26, 1);
    PutU16(pImage + 28, 24);
    PutU32(pImage + 30, 0);
    PutU32(pImage + 34, 0);
    PutU32(pImage + 38, 0);
    PutU32(pImage + 42, 0);
    PutU32(pImage + 46, 0x1000000);
    PutU32(pImage + 50, 0);

    DDSURFACEDESC desc{};
    // Locking with rGrab makes lpSurface point at the rectangle's top-left pixel, so the rows and
    // columns below count from 0 inside the rectangle. Once the lock is held, an early return must
    // unlock the surface as well as free the image.
    if (!LockSurface(nSurface, &desc, &rGrab)) {
        delete[] pImage;
        return FALSE;
    }
    WORD nBpp = g_pSarnic->cVideo.GetBitsPerPixels();
    if (nBpp != 16 && nBpp != 24 && nBpp != 32) {
        UnlockSurface(nSurface, desc.lpSurface);
        delete[] pImage;
        return FALSE;
    }
    const BYTE* pSource = (const BYTE*)desc.lpSurface;
    int nBytes = nBpp / 8;
    // The three tables run blue, green, red because that is the byte order of a 24-bit BMP pixel;
    // index c is then also the offset within the output pixel.
    const DWORD aMasks[3] = {m_dwBlueMask, m_dwGreenMask, m_dwRedMask};
    const LONG aShifts[3] = {m_nBlueShift, m_nGreenShift, m_nRedShift};
    const LONG aBits[3] = {m_nBlueBits, m_nGreenBits, m_nRedBits};
    for (DWORD nRow = 0; nRow < nHeight; ++nRow) {
        // Output row 0 is the bottom row of the image.
        DWORD nFirstRow = nFactor * (nHeight - 1 - nRow);
        BYTE* pOut = pImage + CVIDMODE_BMP_HEADER_BYTES + nRow * nRowBytes;
        for (DWORD nColumn = 0; nColumn < nWidth; ++nColumn) {
            DWORD nFirstColumn = nFactor * nColumn;
            // The last pixel of a row takes every remaining column.
            DWORD nColumns = nColumn + 1 == nWidth ? (DWORD)nGrabWidth - nFirstColumn : nFactor;
            DWORD aSums[3] = {0, 0, 0};
            for (DWORD y = 0; y < nFactor; ++y) {
                const BYTE* pLine = pSource + (size_t)(nFirstRow + y) * desc.lPitch;
                for (DWORD x = 0; x < nColumns; ++x) {
                    const BYTE* p = pLine + (size_t)(nFirstColumn + x) * nBytes;
                    if (nBytes == 2) {
                        WORD v = (WORD)(p[0] | (p[1] << 8));
                        for (int c = 0; c < 3; ++c)
                            aSums[c] += (v & aMasks[c]) >> aShifts[c];
                    } else {
                        // At 24 and 32 bits a channel fills a whole byte, so its shift gives the
                        // byte's place in the pixel: shift 16 is byte 2.
                        for (int c = 0; c < 3; ++c)
                            aSums[c] += p[aShifts[c] / 8];
                    }
                }
            }
            // The divisor follows the columns really summed: a last pixel of 7 columns at factor 4
            // averages 28 samples, the others 16.
            DWORD nCount = nColumns * nFactor;
            for (int c = 0; c < 3; ++c) {
                DWORD nAverage = aSums[c] / nCount;
                // A 16-bit channel is widened to eight bits by its bit count: 31 in five bits
                // becomes 31 * 256 >> 5 = 248, so full white comes out slightly below 255.
                pOut[3 * nColumn + c] = (BYTE)(nBytes == 2 ? (nAverage * 256) >> aBits[c] : nAverage);
            }
        }
        // The block from new is not cleared, so the padding would otherwise carry leftover memory
        // into the image.
        for (DWORD i = 0; i < nPadding; ++i)
            pOut[3 * nWidth + i] = 0;
    }
    UnlockSurface(nSurface, desc.lpSurface);
    *ppImage = pImage;
    *pnSize = nSize;
    return TRUE;
}

// The counter is a member, so a later call resumes the search at the last number used instead of
// at the start. It is not raised after a save; the next call finds that file and steps past it.
BYTE CVidOrv::SaveScreenShot()
{
    DWORD dwAttributes = GetFileAttributesA(CVIDMODE_SCREENSHOT_FOLDER);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES) {
        if (!CreateDirectoryA(CVIDMODE_SCREENSHOT_FOLDER, nullptr))
            return FALSE;
    } else if (!(dwAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return FALSE;
    }
    CString sPrefix;
    g_pSarnic->GetScreenShotPrefix(sPrefix);
    CString sName;
    for (;;) {
        sName.Format("%s\\%s%03d.%s", CVIDMODE_SCREENSHOT_FOLDER, sPrefix.GetString(), (int)m_nScreenShotCount,
                     CVIDMODE_SCREENSHOT_EXTENSION);
        if (GetFileAttributesA(sName) == INVALID_FILE_ATTRIBUTES)
            break;
        ++m_nScreenShotCount;
    }
    BYTE* pImage = nullptr;
    DWORD nSize = 0;
    RECT rScreen{0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
    BYTE bGrabbed = GrabScreenScaled(&pImage, CVIDORV_SURFACE_BACK, rScreen, &nSize, 1);
    if (pImage == nullptr)
        return FALSE;
    CFile file;
    if (!bGrabbed || !file.Open(sName, CFile::modeCreate | CFile::modeWrite)) {
        delete[] pImage;
        return FALSE;
    }
    // A short write counts as failure. The image is freed on this path and on the failing one
    // above, since GrabScreenScaled hands its ownership over.
    BOOL bWritten = file.Write(pImage, nSize) == nSize;
    file.Close();
    delete[] pImage;
    return bWritten ? TRUE : FALSE;
}
