/*
 * Turns a character set number into the code page that DecodeConfigText takes to convert a text's
 * bytes to UTF-8.
 */
#include "config/core/ConfigCodePage.h"

#include "platform/CodePages.h"

UINT GetConfigCodePage(int nCharSet)
{
    switch (nCharSet) {
    case 204: return 1251; // Russian
    case 238: return 1250; // Eastern European
    case 161: return 1253; // Greek
    case 162: return 1254; // Turkish
    case 177: return 1255; // Hebrew
    case 178: return 1256; // Arabic
    case 186: return 1257; // Baltic
    case 163: return 1258; // Vietnamese
    case 222: return 874;  // Thai
    case 128: return 932;  // Shift-JIS
    case 134: return 936;  // GB 2312
    case 129: return 949;  // Hangul
    case 136: return 950;  // Big5
    case 130: return CODEPAGES_JOHAB;
    case 255: return 437; // OEM
    case 77: return CODEPAGES_MACINTOSH;
    // Zero, negative and unlisted numbers end here too, so the function has no failure result and
    // callers cannot tell an unknown character set from a Western one.
    default: return 1252;
    }
}

std::string DecodeConfigText(UINT nCodePage, const std::string& sBytes)
{
    return MultiByteToUtf8(nCodePage, sBytes.data(), sBytes.size());
}
