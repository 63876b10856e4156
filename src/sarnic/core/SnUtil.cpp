// The assertion routine freezes the other registered threads and then only formats, shows
// and aborts: a frozen thread may hold any lock, so nothing here waits on one.
#include "sarnic/core/SnUtil.h"

#include <libdeflate.h>
#include <zlib.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidFont.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/System.h"
#include "platform/Timing.h"

CCriticalSection g_csCompress;

namespace {

std::atomic<bool> s_bAsserting{false};
thread_local bool t_bAsserting = false;

LPCSTR FileNameOf(LPCSTR pszPath)
{
    if (pszPath == nullptr)
        return "";
    LPCSTR pszName = pszPath;
    for (LPCSTR p = pszPath; *p; ++p)
        if (*p == '\\' || *p == '/')
            pszName = p + 1;
    return pszName;
}

bool DoubleByteOn()
{
    return g_pSarnic != nullptr && g_pSarnic->m_bDoubleByte != 0;
}

bool IsLead(const CString& s, int nIndex)
{
    return DoubleByteOn() && IsDBCSLeadByte((BYTE)s.GetAt(nIndex));
}

bool IsTrimBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n';
}

} // namespace

void SnAssert(int nLine, LPCSTR pszPath, LPCSTR pszExpression, LPCSTR pszMessage)
{
    // One assertion is shown. A second one raised while showing it (same thread) ends at
    // once; one on another thread waits for the first to end the process.
    if (s_bAsserting.exchange(true)) {
        if (t_bAsserting)
            abort();
        for (;;)
            Sleep(1000);
    }
    t_bAsserting = true;
    LPCSTR pszFile = FileNameOf(pszPath);
    if (g_pSarnic != nullptr) {
        g_pSarnic->SuspendOtherThreads();
        g_pSarnic->m_bQuitting = 1;
        g_pSarnic->m_bSuspended = 1;
    }
    CString sText = SnFormatAssertion(pszFile, nLine, pszMessage);
    // The text itself goes to the box (which prints it when headless), so it appears once.
    LogPrintf("Assertion: %s\n", pszExpression ? pszExpression : "");
    LPCSTR pszCaption = g_sProductName.IsEmpty() ? "Assertion" : g_sProductName.GetString();
    MessageBoxA(nullptr, sText, pszCaption, MB_SYSTEMMODAL | MB_ICONERROR | MB_OK);
    abort();
}

CString SnFormatAssertion(LPCSTR pszPath, int nLine, LPCSTR pszMessage)
{
    CString sText;
    if (pszMessage != nullptr)
        sText.Format("An Assertion failed in %s at line number %d \n Programmer says: %s", FileNameOf(pszPath), nLine,
                     pszMessage);
    else
        sText.Format("An Assertion failed in %s at line number %d", FileNameOf(pszPath), nLine);
    return sText;
}

void SnReport(int nLine, LPCSTR pszPath, LPCSTR pszMessage)
{
    LogPrintf("%s(%d): %s\n", FileNameOf(pszPath), nLine, pszMessage ? pszMessage : "");
}

DWORD SnCompressBound(DWORD nSourceLength)
{
    return (DWORD)compressBound(nSourceLength);
}

namespace {

// One compressor per thread, kept at the level it was last asked for: setting one up costs
// more than packing a small file, and a reset one writes the very bytes a new one would.
struct CDeflater {
    z_stream stream{};
    int nLevel = 0;
    bool bOpen = false;
    ~CDeflater()
    {
        if (bOpen)
            deflateEnd(&stream);
    }
    int Prepare(int nWanted)
    {
        if (bOpen && nLevel == nWanted)
            return deflateReset(&stream);
        if (bOpen)
            deflateEnd(&stream);
        stream = z_stream{};
        bOpen = false;
        const int nResult = deflateInit(&stream, nWanted);
        if (nResult == Z_OK) {
            bOpen = true;
            nLevel = nWanted;
        }
        return nResult;
    }
};

} // namespace

int SnCompress(BYTE* pDest, DWORD* pDestLength, const BYTE* pSource, DWORD nSourceLength, int nLevel)
{
    g_csCompress.Lock();
    thread_local CDeflater t_deflater;
    int nResult = t_deflater.Prepare(nLevel);
    if (nResult == Z_OK) {
        // One call, as the lengths fit zlib's counts: a stream that does not end had no room.
        z_stream& stream = t_deflater.stream;
        stream.next_in = const_cast<BYTE*>(pSource);
        stream.avail_in = nSourceLength;
        stream.next_out = pDest;
        stream.avail_out = *pDestLength;
        nResult = deflate(&stream, Z_FINISH);
        *pDestLength = (DWORD)stream.total_out;
        nResult = nResult == Z_STREAM_END ? Z_OK : nResult == Z_OK ? Z_BUF_ERROR : nResult;
    } else {
        *pDestLength = 0;
    }
    g_csCompress.Unlock();
    return nResult;
}

namespace {

// One decompressor per thread, made on its first inflation.
struct CInflater {
    libdeflate_decompressor* pDecompressor = libdeflate_alloc_decompressor();
    ~CInflater() { libdeflate_free_decompressor(pDecompressor); }
};

} // namespace

int SnUncompress(BYTE* pDest, DWORD* pDestLength, const BYTE* pSource, DWORD nSourceLength)
{
    g_csCompress.Lock();
    DWORD nCapacity = *pDestLength;
    int nResult = Z_DATA_ERROR;
    // The stream inflates in one call into the whole buffer; only a failing one goes
    // through zlib, so that the caller sees zlib's own code and partial output.
    thread_local CInflater t_inflater;
    size_t nIn = 0, nOut = 0;
    if (t_inflater.pDecompressor != nullptr &&
        libdeflate_zlib_decompress_ex(t_inflater.pDecompressor, pSource, nSourceLength, pDest, nCapacity, &nIn,
                                      &nOut) == LIBDEFLATE_SUCCESS) {
        *pDestLength = (DWORD)nOut;
        nResult = Z_OK;
    }
    for (int nAttempt = 0; nResult != Z_OK && nAttempt < 3; ++nAttempt) {
        uLongf nDest = nCapacity;
        nResult = uncompress(pDest, &nDest, pSource, nSourceLength);
        *pDestLength = (DWORD)nDest;
    }
    g_csCompress.Unlock();
    return nResult;
}

int SnRandom(int nRange, int nOffset)
{
    // 64-bit product: range times a 15-bit draw overflows 32 bits above 65536.
    int64_t nResult = (int64_t)nOffset + (((int64_t)nRange * CrtRand()) >> 15);
    if (nResult >= nRange)
        nResult = nRange - 1;
    if (nResult < 0)
        nResult = 0;
    return (int)nResult;
}

int SnGetScreenColorDepth()
{
    return GetScreenBitsPerPixel();
}

// The first position from nStart whose byte passes the test, stepping over two-byte
// characters whole; -1 when none does.
template <typename Test>
static int FindFrom(const CString& sText, int nStart, Test test)
{
    int nLength = sText.GetLength();
    for (int p = nStart < 0 ? 0 : nStart; p < nLength;) {
        if (IsLead(sText, p)) {
            p += 2;
            continue;
        }
        if (test(sText.GetAt(p)))
            return p;
        ++p;
    }
    return -1;
}

int SnFindChar(const CString& sText, char ch, int nStart)
{
    if (DoubleByteOn() && IsDBCSLeadByte((BYTE)ch))
        return -1;
    return FindFrom(sText, nStart, [ch](char c) { return c == ch; });
}

int SnFindOneOf(const CString& sText, const CString& sSet, int nStart)
{
    CString sCopy;
    for (int i = 0; i < sSet.GetLength();) {
        if (IsLead(sSet, i)) {
            i += 2;
            continue;
        }
        sCopy += sSet.GetAt(i++);
    }
    if (sCopy.IsEmpty())
        return -1;
    return FindFrom(sText, nStart, [&sCopy](char c) { return sCopy.Find(c) >= 0; });
}

void SnReverseString(CString& sText)
{
    CString sOut;
    int nLength = sText.GetLength();
    for (int i = 0; i < nLength;) {
        int nChar = (IsLead(sText, i) && i + 1 < nLength) ? 2 : 1;
        sOut.Insert(0, sText.Mid(i, nChar));
        i += nChar;
    }
    sText = sOut;
}

void SnTrimLeadingSpace(CString& sText)
{
    int n = 0;
    while (n < sText.GetLength() && !IsLead(sText, n) && IsTrimBlank(sText.GetAt(n)))
        ++n;
    sText.Delete(0, n);
}

void SnTrimTrailingSpace(CString& sText)
{
    int n = sText.GetLength();
    while (n > 0 && IsTrimBlank(sText.GetAt(n - 1)) && !(DoubleByteOn() && SnIsTrailByte(sText, n - 1)))
        --n;
    sText = sText.Left(n);
}

BOOL SnIsTrailByte(const CString& sText, int nPosition)
{
    if (nPosition < 0 || nPosition >= sText.GetLength())
        return FALSE;
    for (int i = 0; i < nPosition;) {
        if (IsDBCSLeadByte((BYTE)sText.GetAt(i))) {
            if (i + 1 == nPosition)
                return TRUE;
            i += 2;
        } else {
            ++i;
        }
    }
    return FALSE;
}

DWORD SnRotateBits(DWORD dwValue, int nBits, int nShift)
{
    if (dwValue == 0 || nBits <= 0 || nShift <= 0 || nShift >= nBits)
        return dwValue;
    if (nBits > 32)
        SnAssert(__LINE__, "SnUtil", "nBits <= 32", nullptr);
    DWORD dwLow = (dwValue >> (nBits - nShift)) & ((1u << nShift) - 1u);
    DWORD dwHigh = dwValue << nShift;
    if (nBits < 4)
        dwHigh &= (1u << nBits) - 1u;
    return dwHigh | dwLow;
}

BYTE SnWrapText(CVidFont* pFont, const CString& sText, int nWidth, int nLines, CString* aLines, BOOL bBreakAnywhere,
                BOOL bDemanded, BOOL bCutLast, int nBlankWidth)
{
    if (sText.IsEmpty() || aLines == nullptr || nLines <= 0 || nWidth == 0 || pFont == nullptr)
        return 0;
    if (!bDemanded && pFont->m_cResCell.Demand() == nullptr)
        return 0;
    BOOL bDouble = DoubleByteOn();
    int nLimit = nWidth - (bDouble ? 10 : 0);
    for (int i = 0; i < nLines; ++i)
        aLines[i].Empty();
    // Every line is a piece of the text: the walk keeps where the current one starts and copies
    // each line once, when it is cut. Copying the rest at every break made long texts quadratic.
    const char* const pszText = sText.GetString();
    const int nLength = sText.GetLength();
    int nStart = 0;
    int nLine = 0;
    for (; nLine < nLines && nStart < nLength; ++nLine) {
        const BOOL bLast = nLine + 1 == nLines;
        if (bLast && !bCutLast) {
            // The rest stays whole in the last line, whatever its width: nothing to measure.
            aLines[nLine] = sText.Mid(nStart);
            nLine = nLines;
            break;
        }
        int nLastBlank = -1;
        int nNext = nLength; // where the next line starts
        BOOL bStop = FALSE;
        // A prefix is as wide as its glyphs together, so each glyph is measured once as the line
        // grows: measuring every prefix made long texts quadratic.
        int nMeasured = 0;
        int nEnd = nLength; // where this line ends
        for (int p = nStart; p < nLength;) {
            char ch = pszText[p];
            BOOL bPair = bDouble && IsDBCSLeadByte((BYTE)ch);
            int nChar = bPair && p + 1 < nLength ? 2 : 1;
            if (!bPair && (ch == '\r' || ch == '\n')) {
                nEnd = p;
                nNext = p + 1;
                break;
            }
            if (!bPair && ch == ' ')
                nLastBlank = p;
            // The font keeps each single-byte glyph's width once measured.
            nMeasured += nChar == 1 ? (int)pFont->GetCharWidth(ch, TRUE)
                                    : (int)pFont->GetStringLength(sText.Mid(p, nChar), TRUE);
            if (nMeasured > nLimit || (nMeasured >= nBlankWidth && !bPair && ch == ' ' && nLastBlank == p)) {
                if (bLast) {
                    bStop = TRUE; // the rest stays in the last line
                    break;
                }
                if (!bBreakAnywhere && nLastBlank != -1) {
                    nEnd = nLastBlank;
                    nNext = nLastBlank + 1;
                } else {
                    nEnd = p;
                    nNext = p;
                }
                break;
            }
            p += nChar;
        }
        if (bStop) {
            aLines[nLine] = sText.Mid(nStart);
            nLine = nLines;
            break;
        }
        aLines[nLine] = sText.Mid(nStart, nEnd - nStart);
        nStart = nNext;
    }
    if (!bDemanded)
        pFont->m_cResCell.Release();
    return (BYTE)nLine;
}
