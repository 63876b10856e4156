// GreedyWrap.h — the anchor of the text displays' benchmarks: texts broken at blanks into lines
// of at most nWidth pixels, from glyph widths measured once, the way a display that knew its
// font's widths in advance would.
#pragma once
#include <string>
#include <vector>

#include "Tarsen/ui/CUIControlTextDisplay.h"

// The widths of the display's font, one per byte value (0 stays 0).
inline void MeasureGlyphWidths(CUIControlTextDisplay& display, int aWidths[256])
{
    aWidths[0] = 0;
    for (int b = 1; b < 256; ++b)
        aWidths[b] = display.m_cTextFont.GetStringLength(CString(std::string(1, (char)b).c_str()), FALSE);
}

// Appends the lines of every text to aLines.
inline void GreedyWrap(const std::vector<std::string>& aTexts, const int aWidths[256], int nWidth,
                       std::vector<CString>& aLines)
{
    for (const std::string& s : aTexts) {
        size_t nStart = 0;
        while (nStart < s.size()) {
            int nPixels = 0;
            size_t nBlank = std::string::npos, p = nStart;
            for (; p < s.size(); ++p) {
                nPixels += aWidths[(unsigned char)s[p]];
                if (nPixels > nWidth)
                    break;
                if (s[p] == ' ')
                    nBlank = p;
            }
            size_t nEnd = p == s.size() ? p : (nBlank != std::string::npos && nBlank > nStart ? nBlank : p);
            if (nEnd == nStart)
                nEnd = nStart + 1;
            aLines.emplace_back(s.substr(nStart, nEnd - nStart).c_str());
            nStart = nEnd < s.size() && s[nEnd] == ' ' ? nEnd + 1 : nEnd;
        }
    }
}
