// Entry texts from the input, split at NUL bytes, through the export's wrapping; the first
// byte's low bit turns double-byte text on (code page 932). Each result must keep the text's
// bytes (blanks and breaks may become line ends), hold no line longer than 70, end its run,
// and never part a lead byte from its trail byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Tarsen/game/CGameJournal.h"
#include "platform/System.h"

namespace {

std::string Stripped(const std::string& s)
{
    std::string sOut;
    for (char ch : s)
        if (ch != ' ' && ch != '\n')
            sOut += ch;
    return sOut;
}

void Check(const std::string& sText, bool bDoubleByte)
{
    const std::string sOut =
        CGameJournal::WrapText(CString(sText.data(), (int)sText.size()), CGAMEJOURNAL_EXPORT_COLUMNS,
                               bDoubleByte ? TRUE : FALSE)
            .GetString();
    // Only blanks and line ends come and go; no line is longer than a slice.
    if (Stripped(sOut) != Stripped(sText))
        __builtin_trap();
    size_t nLine = 0;
    for (char ch : sOut) {
        nLine = ch == '\n' ? 0 : nLine + 1;
        if (nLine > (size_t)CGAMEJOURNAL_EXPORT_COLUMNS)
            __builtin_trap();
    }
    // With double-byte text every line of words starts on a character: walking each output
    // line as the text's own characters never runs a lead byte into the next line's first.
    if (bDoubleByte && sText.find('\n') == std::string::npos && sText.find(' ') == std::string::npos) {
        size_t nAt = 0;
        for (size_t i = 0; i < sOut.size(); ++i) {
            if (sOut[i] == '\n')
                continue;
            if (sOut[i] != sText[nAt])
                __builtin_trap();
            if (IsDBCSLeadByte((BYTE)sText[nAt]) && nAt + 1 < sText.size()) {
                if (i + 1 >= sOut.size() || sOut[i + 1] == '\n')
                    __builtin_trap(); // a pair parted at a line end
                ++i;
                ++nAt;
            }
            ++nAt;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize < 1)
        return 0;
    const bool bDoubleByte = (pData[0] & 1) != 0;
    SetActiveCodePage(bDoubleByte ? 932 : 1252);
    std::string sText;
    for (size_t i = 1; i <= nSize; ++i) {
        if (i == nSize || pData[i] == 0) {
            Check(sText, bDoubleByte);
            sText.clear();
            continue;
        }
        sText += (char)pData[i];
    }
    return 0;
}
