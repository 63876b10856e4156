#include "platform/CodePages.h"

#include <errno.h>
#include <iconv.h>

namespace {

const char s_szReplacement[] = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

struct CodePageName {
    UINT nCodePage;
    const char* pszIconv;
};

// The converters' own names; the C library knows each Windows page under these.
const CodePageName s_aNames[] = {
    {437, "CP437"},   {874, "CP874"},   {932, "CP932"},   {936, "CP936"},         {949, "CP949"},
    {950, "CP950"},   {1250, "CP1250"}, {1251, "CP1251"}, {1252, "CP1252"},       {1253, "CP1253"},
    {1254, "CP1254"}, {1255, "CP1255"}, {1256, "CP1256"}, {1257, "CP1257"},       {1258, "CP1258"},
    {CODEPAGES_JOHAB, "JOHAB"},         {CODEPAGES_MACINTOSH, "MACINTOSH"},       {CP_UTF8, "UTF-8"},
};

const char* IconvName(UINT nCodePage)
{
    for (const CodePageName& name : s_aNames)
        if (name.nCodePage == nCodePage)
            return name.pszIconv;
    return nullptr;
}

// Flushes what a stateful converter (1255, 1258 combine base letters with marks) still holds.
void Flush(iconv_t cd, std::string& sOut)
{
    char aBuffer[64];
    char* pOut = aBuffer;
    size_t nOutLeft = sizeof(aBuffer);
    iconv(cd, nullptr, nullptr, &pOut, &nOutLeft);
    sOut.append(aBuffer, (size_t)(pOut - aBuffer));
}

// The whole text through the converter into sOut; at each byte it cannot convert, what the
// converter holds is written out and fault (given the place, the bytes left and sOut) adds what
// stands for it and says how many bytes to skip.
template <class TFault>
void ConvertAll(iconv_t cd, const char* pch, size_t nLength, std::string& sOut, TFault fault)
{
    char* pIn = const_cast<char*>(pch);
    size_t nInLeft = nLength;
    char aBuffer[1024];
    while (nInLeft > 0) {
        char* pOut = aBuffer;
        size_t nOutLeft = sizeof(aBuffer);
        size_t nResult = iconv(cd, &pIn, &nInLeft, &pOut, &nOutLeft);
        sOut.append(aBuffer, (size_t)(pOut - aBuffer));
        if (nResult != (size_t)-1 || errno == E2BIG)
            continue;
        Flush(cd, sOut);
        const size_t nSkip = fault(pIn, nInLeft, sOut);
        pIn += nSkip;
        nInLeft -= nSkip;
    }
    Flush(cd, sOut);
}

} // namespace

BOOL IsValidCodePage(UINT nCodePage)
{
    return IconvName(nCodePage) != nullptr ? TRUE : FALSE;
}

std::string MultiByteToUtf8(UINT nCodePage, LPCSTR pch, size_t nLength)
{
    const char* pszName = IconvName(nCodePage);
    iconv_t cd = iconv_open("UTF-8", pszName != nullptr ? pszName : "CP1252");
    std::string sOut;
    if (cd == (iconv_t)-1) {
        // No converter at all (a C library without its converter modules): ASCII stays, the rest is unknown.
        for (size_t i = 0; i < nLength; ++i)
            sOut += ((unsigned char)pch[i] < 0x80) ? std::string(1, pch[i]) : std::string(s_szReplacement);
        return sOut;
    }
    // An undefined byte (EILSEQ) or a character cut off at the end (EINVAL): one replacement
    // for its first byte, then the rest is read anew.
    ConvertAll(cd, pch, nLength, sOut, [](char*&, size_t&, std::string& sText) {
        sText += s_szReplacement;
        return (size_t)1;
    });
    iconv_close(cd);
    return sOut;
}

std::string Utf8ToMultiByte(UINT nCodePage, LPCSTR pch, size_t nLength)
{
    const char* pszName = IconvName(nCodePage);
    iconv_t cd = iconv_open(pszName != nullptr ? pszName : "CP1252", "UTF-8");
    std::string sOut;
    if (cd == (iconv_t)-1) {
        for (size_t i = 0; i < nLength; ++i)
            if ((unsigned char)pch[i] < 0x80)
                sOut += pch[i];
        return sOut;
    }
    // A character the code page lacks becomes '?' and is skipped whole; an invalid or cut-off
    // sequence loses its first byte and the rest is read anew.
    ConvertAll(cd, pch, nLength, sOut, [](char*& pIn, size_t& nInLeft, std::string& sText) {
        const unsigned char c = (unsigned char)*pIn;
        size_t nSkip = 1;
        if (errno == EILSEQ && c >= 0xC2 && c <= 0xF4) {
            const size_t nWant = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            size_t n = 1;
            while (n < nWant && n < nInLeft && ((unsigned char)pIn[n] & 0xC0) == 0x80)
                ++n;
            if (n == nWant) {
                sText += '?';
                nSkip = n;
            }
        }
        return nSkip;
    });
    iconv_close(cd);
    return sOut;
}
