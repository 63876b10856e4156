/*
 * Parses the text values of a spawn INI into lists, numbers, hour masks and points. The functions
 * keep no state and report no errors: text without usable content gives an empty list, 0 or a
 * skipped point. ReadPoints relies on ReadInteger for coordinates and facing; the others work
 * alone.
 */
#include "Tarsen/areas/CSpawnIni.h"

#include <cstdint>

namespace {

constexpr int SPAWNINI_HOUR_BITS = 32;

BOOL IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

BOOL IsListSeparator(char ch)
{
    // A dot splits too, so a name in a list cannot contain one: "a.b" is two pieces.
    return ch == ',' || ch == '.';
}

} // namespace

std::vector<CString> CSpawnIni::SplitList(const CString& sValue, BOOL bAsTheyStand)
{
    CString sText = sValue;
    sText.Trim();
    std::vector<CString> asPieces;
    int nStart = 0;
    // Goes one step past the last character so that the end of the text closes the final piece.
    // Empty pieces are dropped: "a,,b" gives two.
    for (int i = 0; i <= sText.GetLength(); ++i) {
        const BOOL bEnd = i == sText.GetLength();
        if (!bEnd && !IsListSeparator(sText[i]))
            continue;
        CString sPiece = sText.Mid(nStart, i - nStart);
        if (!bAsTheyStand && !bEnd)
            sPiece.TrimLeft();
        if (!sPiece.IsEmpty())
            asPieces.push_back(sPiece);
        nStart = i + 1;
    }
    return asPieces;
}

// Reading stops at the first character that is no digit: " -12abc" gives -12 and "abc" gives 0.
LONG CSpawnIni::ReadInteger(const CString& sValue)
{
    int i = 0;
    const int nLength = sValue.GetLength();
    while (i < nLength && IsBlank(sValue[i]))
        ++i;
    BOOL bNegative = FALSE;
    if (i < nLength && (sValue[i] == '-' || sValue[i] == '+')) {
        bNegative = sValue[i] == '-';
        ++i;
    }
    int64_t nValue = 0;
    for (; i < nLength && sValue[i] >= '0' && sValue[i] <= '9'; ++i) {
        // Past the range the number stays at its limit: the data may hold any digits.
        if (nValue <= INT32_MAX)
            nValue = nValue * 10 + (sValue[i] - '0');
    }
    if (bNegative)
        nValue = -nValue;
    if (nValue > INT32_MAX)
        return INT32_MAX;
    if (nValue < INT32_MIN)
        return INT32_MIN;
    return (LONG)nValue;
}

DWORD CSpawnIni::ReadHourMask(const CString& sValue)
{
    CString sText = sValue;
    sText.Trim();
    sText.MakeLower();
    const int nLength = sText.GetLength() < SPAWNINI_HOUR_BITS ? sText.GetLength() : SPAWNINI_HOUR_BITS;
    DWORD dwMask = 0;
    for (int nBit = 0; nBit < nLength; ++nBit) {
        // The rightmost character stands for hour 0: "0110" sets bits 1 and 2, giving 6.
        const char ch = sText[nLength - 1 - nBit];
        if (ch != '0' && ch != 'o')
            dwMask |= 1u << nBit;
    }
    return dwMask;
}

CSpawnPointArray CSpawnIni::ReadPoints(const CString& sValue)
{
    CSpawnPointArray aPoints;
    CString sRest = sValue;
    for (;;) {
        const int nOpen = sRest.Find('[');
        const int nClose = sRest.Find(']');
        if (nOpen < 0 || nClose < 0)
            break;
        // The text between the first '[' and the first ']'; a ']' before the '[' gives none.
        const CString sInside = nClose > nOpen ? sRest.Mid(nOpen + 1, nClose - nOpen - 1) : CString();
        // Cutting past the first ']' shortens the text on each pass, so the loop ends even when
        // brackets are out of order.
        sRest = sRest.Mid(nClose + 1);
        CString sPlace = sInside;
        LONG nFacing = 0;
        const int nColon = sInside.ReverseFind(':');
        if (nColon >= 0) {
            nFacing = ReadInteger(sInside.Mid(nColon + 1));
            sPlace = sInside.Left(nColon);
        }
        // Each coordinate needs at least one character, else the point is skipped. "[100.200:4]"
        // gives x 100, y 200 and facing 4; without a colon the facing is 0.
        const int nSeparator = sPlace.FindOneOf(",.");
        if (nSeparator <= 0 || nSeparator >= sPlace.GetLength() - 1)
            continue;
        CSpawnPoint point;
        point.x = ReadInteger(sPlace.Left(nSeparator));
        point.y = ReadInteger(sPlace.Mid(nSeparator + 1));
        point.nFacing = nFacing;
        aPoints.push_back(point);
    }
    return aPoints;
}

int CSpawnIni::FindScopeSeparator(const CString& sValue)
{
    return sValue.Find("::");
}
