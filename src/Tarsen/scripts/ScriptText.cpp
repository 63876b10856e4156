/*
 * Cuts script text into sections, numbers and quoted strings, and measures the distance between
 * points. The scanning functions share one convention: they take a view by reference and move its
 * start past what they consumed, so calls made in sequence read the text from front to back. The
 * CString versions do the same work on owned strings and must copy a result out before they change
 * the source it came from.
 */
#include "Tarsen/scripts/ScriptText.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "platform/Chars.h"

namespace {

BOOL IsScanSpace(char ch)
{
    // Compared directly, since isspace depends on the locale and must not be given a negative
    // char.
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

void SkipSpace(std::string_view& text)
{
    size_t n = 0;
    while (n < text.size() && IsScanSpace(text[n]))
        ++n;
    text.remove_prefix(n);
}

BOOL IsStripKept(char ch)
{
    switch (ch) {
    case '!': case '"': case '#': case '(': case ')': case '*': case ',': case '-': case '.':
    case '[': case ']': case '_':
        return TRUE;
    default:
        return IsCharAlphaNumericA(ch);
    }
}

std::string_view ScriptTextView(const CString& s)
{
    // The view borrows the string's buffer and is good only until that string changes.
    return std::string_view(s.GetString(), (size_t)s.GetLength());
}

} // namespace

BOOL ScriptTextNextSection(std::string_view& source, std::string_view marker, std::string_view& section)
{
    section = std::string_view();
    // An empty marker would be found at every position, so the view would never move.
    if (marker.empty() || source.size() < marker.size())
        return FALSE;
    const size_t nFirst = source.find(marker);
    if (nFirst == std::string_view::npos)
        return FALSE;
    const size_t nStart = nFirst + marker.size();
    const size_t nSecond = source.find(marker, nStart);
    if (nSecond == std::string_view::npos) {
        section = source.substr(nStart);
        return FALSE;
    }
    // The closing marker is consumed and does not open the next section: "TR\naTR\nTR\nbTR\n"
    // gives "a" and leaves "TR\nbTR\n".
    section = source.substr(nStart, nSecond - nStart);
    source.remove_prefix(nSecond + marker.size());
    return TRUE;
}

std::string_view ScriptTextViewBefore(std::string_view source, std::string_view separator)
{
    // With the separator "AC\n", "50" comes back whole, while "5000" is long enough to hold the
    // separator, lacks it and gives nothing.
    if (source.size() < separator.size())
        return source;
    const size_t n = source.find(separator);
    return n == std::string_view::npos ? std::string_view() : source.substr(0, n);
}

CString ScriptTextSection(CString& sSource, const CString& sMarker)
{
    std::string_view source = ScriptTextView(sSource);
    std::string_view section;
    const BOOL bTaken = ScriptTextNextSection(source, ScriptTextView(sMarker), section);
    // Copied before sSource is assigned, because the section still points into its buffer.
    CString sSection(section.data(), (int)section.size());
    if (bTaken)
        sSource = sSource.Mid(sSource.GetLength() - (int)source.size());
    return sSection;
}

CString ScriptTextBefore(CString& sSource, const CString& sSeparator, BOOL bConsume)
{
    const std::string_view source = ScriptTextView(sSource);
    if (source.size() < (size_t)sSeparator.GetLength())
        return sSource;
    const size_t n = source.find(ScriptTextView(sSeparator));
    if (n == std::string_view::npos)
        return CString();
    CString sBefore(sSource.GetString(), (int)n);
    if (bConsume)
        sSource = sSource.Mid((int)n + sSeparator.GetLength());
    return sBefore;
}

CString ScriptTextStrip(const CString& sLine)
{
    std::string sKept;
    const char* p = sLine.GetString();
    const int nLength = sLine.GetLength();
    for (int i = 0; i < nLength; ++i) {
        // Looked for in the raw line, before filtering. A single slash is merely dropped, so "a/b"
        // becomes "ab".
        if (p[i] == '/' && i + 1 < nLength && p[i + 1] == '/')
            break;
        if (IsStripKept(p[i]))
            sKept += p[i];
    }
    return CString(sKept);
}

LONG ChebyshevDistance(const POINT& a, const POINT& b)
{
    // Widened before subtracting: 2147483647 minus -1 does not fit 32 bits, and the result is then
    // held at 2147483647.
    const int64_t dx = std::llabs((int64_t)a.x - b.x);
    const int64_t dy = std::llabs((int64_t)a.y - b.y);
    const int64_t d = dx > dy ? dx : dy;
    return d > INT32_MAX ? INT32_MAX : (LONG)d;
}

BOOL ScriptTextScanNumber(std::string_view& text, LONG& nValue)
{
    SkipSpace(text);
    size_t n = 0;
    BOOL bNegative = FALSE;
    if (n < text.size() && (text[n] == '+' || text[n] == '-')) {
        bNegative = text[n] == '-';
        ++n;
    }
    // The sign is counted only in n, so a lone "-" stays in the view for the next scan.
    if (n >= text.size() || text[n] < '0' || text[n] > '9')
        return FALSE;
    // Saturates as a 32-bit conversion does: the fields are 32 bits wide.
    int64_t nMagnitude = 0;
    // Digits past the limit are still consumed, though no longer added, so the next scan does not
    // start inside this number. The magnitude may reach 2147483648, which lets -2147483648 come
    // through exactly.
    for (; n < text.size() && text[n] >= '0' && text[n] <= '9'; ++n)
        if (nMagnitude <= (int64_t)INT32_MAX + 1)
            nMagnitude = nMagnitude * 10 + (text[n] - '0');
    const int64_t nSigned = bNegative ? -nMagnitude : nMagnitude;
    nValue = nSigned > INT32_MAX ? INT32_MAX : nSigned < INT32_MIN ? INT32_MIN : (LONG)nSigned;
    text.remove_prefix(n);
    return TRUE;
}

BOOL ScriptTextScanChar(std::string_view& text, char ch, BOOL bSkipSpace)
{
    if (bSkipSpace)
        SkipSpace(text);
    // White space skipped above stays skipped even when the character does not match.
    if (text.empty() || text[0] != ch)
        return FALSE;
    text.remove_prefix(1);
    return TRUE;
}

LONG ScriptTextNumber(std::string_view text)
{
    LONG nValue = 0;
    // The result can be ignored because a failed scan leaves the 0 in place. Text after the digits
    // does not matter: "12x" gives 12.
    ScriptTextScanNumber(text, nValue);
    return nValue;
}

BOOL ScriptTextScanQuoted(std::string_view& text, std::string_view& quoted)
{
    const size_t nOpen = text.find('"');
    if (nOpen == std::string_view::npos)
        return FALSE;
    const size_t nClose = text.find('"', nOpen + 1);
    if (nClose == std::string_view::npos)
        return FALSE;
    // Two quotes side by side count as a string, an empty one, and return TRUE. There is no escape
    // for a quote inside.
    quoted = text.substr(nOpen + 1, nClose - nOpen - 1);
    text.remove_prefix(nClose + 1);
    return TRUE;
}
