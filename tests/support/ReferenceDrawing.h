// ReferenceDrawing.h — a drawn rectangle of a headless back surface as text, checked against
// a reference file beside the suite: the rectangle, the hash of its pixels, the colours it
// holds (each with its mark, in the order met) and a map of one character a block (the mark
// where the block is one colour, '+' where it mixes several). With VKR2_WRITE_REFERENCES=1
// the file is written instead and the test skipped: look at the map before committing it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "fixtures/ByteAppend.h"
#include "fixtures/GameFileWriter.h"
#include "platform/WinTypes.h"

// fnPixel gives 0x00RRGGBB of a point; dwGround is the colour marked '.'.
inline std::string DescribeDrawing(const std::function<DWORD(int, int)>& fnPixel, int nLeft, int nTop, int nWidth,
                                   int nHeight, int nBlock, DWORD dwGround)
{
    static const char s_szMarks[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::map<DWORD, char> marks{{dwGround, '.'}};
    char szGround[40];
    std::snprintf(szGround, sizeof(szGround), "colour . %06x the ground\n", (unsigned)dwGround);
    std::string sOrder = szGround;
    uint32_t nHash = 2166136261u;
    auto markOf = [&](DWORD dw) {
        auto it = marks.find(dw);
        if (it != marks.end())
            return it->second;
        const size_t nNext = marks.size() - 1;
        const char cMark = nNext < sizeof(s_szMarks) - 1 ? s_szMarks[nNext] : '?';
        marks.emplace(dw, cMark);
        char sz[32];
        std::snprintf(sz, sizeof(sz), "colour %c %06x\n", cMark, (unsigned)dw);
        sOrder += sz;
        return cMark;
    };
    std::string sMap;
    for (int by = 0; by < nHeight; by += nBlock) {
        std::string sRow;
        for (int bx = 0; bx < nWidth; bx += nBlock) {
            char cOnly = 0;
            bool bMixed = false;
            for (int y = by; y < by + nBlock && y < nHeight; ++y)
                for (int x = bx; x < bx + nBlock && x < nWidth; ++x) {
                    const char c = markOf(fnPixel(nLeft + x, nTop + y));
                    bMixed = bMixed || (cOnly != 0 && c != cOnly);
                    cOnly = cOnly == 0 ? c : cOnly;
                }
            sRow += bMixed ? '+' : cOnly;
        }
        sMap += sRow + "\n";
    }
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            const DWORD dw = fnPixel(nLeft + x, nTop + y);
            for (int i = 0; i < 3; ++i)
                nHash = (nHash ^ ((dw >> (8 * i)) & 0xFF)) * 16777619u;
        }
    std::ostringstream out;
    char szHash[16];
    std::snprintf(szHash, sizeof(szHash), "%08x", (unsigned)nHash);
    out << "rectangle " << nLeft << " " << nTop << " " << nWidth << " " << nHeight << "\nblock " << nBlock << "\n"
        << sOrder << "pixels fnv1a32 " << szHash << "\nmap\n"
        << sMap;
    return out.str();
}

// The description against sPath, whose comment lines ("#") do not count; sComment heads a
// file written with VKR2_WRITE_REFERENCES=1. A difference is reported under sLabel (the path
// when empty).
inline void ExpectDrawingMatchesReference(const std::string& sDescription, const std::string& sPath,
                                          const std::string& sComment, const std::string& sLabel = "")
{
    const char* pszWrite = std::getenv("VKR2_WRITE_REFERENCES");
    if (pszWrite != nullptr && std::string(pszWrite) == "1") {
        std::ofstream(sPath, std::ios::binary) << sComment << sDescription;
        GTEST_SKIP() << "wrote " << sPath;
    }
    std::string sText;
    ASSERT_TRUE(fixtures::ReadTextFile(sPath, sText)) << sPath;
    std::istringstream reference(sText), drawn(sDescription);
    std::string sWanted, sGot;
    for (int nLine = 1;; ++nLine) {
        bool bWanted = false;
        while ((bWanted = (bool)std::getline(reference, sWanted)) && !sWanted.empty() && sWanted[0] == '#') {
        }
        const bool bGot = (bool)std::getline(drawn, sGot);
        if (!bWanted && !bGot)
            return;
        ASSERT_TRUE(bWanted && bGot && sWanted == sGot)
            << (sLabel.empty() ? sPath : sLabel) << ": description line " << nLine
            << " differs\n  reference: " << (bWanted ? sWanted : "(end)")
            << "\n  drawn:     " << (bGot ? sGot : "(end)") << "\nthe whole drawing:\n"
            << sDescription;
    }
}
