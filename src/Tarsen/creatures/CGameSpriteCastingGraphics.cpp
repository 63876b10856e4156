/*
 * Gives the sounds and glow of a casting-graphics code from a constant table indexed by the code.
 * The three digit getters go through Find and put a fallback in place of a missing row, so a
 * caller can pass a code straight from a spell.
 */
#include "Tarsen/creatures/CGameSpriteCastingGraphics.h"

namespace {

// Opcode 235 shows a school's glow by its second parameter; 41 a coloured sparkle.
const CGameSpriteCastingGraphicsRow s_aCastingGraphicsRows[] = {
    {9, "13", "07", "07", 235, 0, 7},
    {10, "15", "08", "08", 235, 0, 8},
    {11, "09", "05", "05", 235, 0, 4},
    {12, "03", "02", "02", 235, 0, 1},
    {13, "01", "01", "01", 235, 0, 5},
    {14, "05", "03", "03", 235, 0, 2},
    {15, "11", "06", "06", 235, 0, 6},
    {16, "07", "04", "04", 235, 0, 3},
    {17, nullptr, "01", nullptr, 41, 2, 3},
    {18, nullptr, "01", nullptr, 41, 1, 3},
    {19, nullptr, "01", nullptr, 41, 2, 3},
    {20, nullptr, "01", nullptr, 41, 4, 3},
    {21, nullptr, "01", nullptr, 41, 5, 3},
    {22, nullptr, "01", nullptr, 41, 11, 3},
    {23, nullptr, "01", nullptr, 41, 6, 3},
    {24, nullptr, "01", nullptr, 41, 7, 3},
    {25, nullptr, "01", nullptr, 41, 8, 3},
    {26, nullptr, "01", nullptr, 41, 2, 3},
    {27, nullptr, "01", nullptr, 41, 1, 3},
    {28, nullptr, "01", nullptr, 41, 2, 3},
    {29, nullptr, "01", nullptr, 41, 4, 3},
    {30, nullptr, "01", nullptr, 41, 5, 3},
    {31, nullptr, "01", nullptr, 41, 11, 3},
    {32, nullptr, "01", nullptr, 41, 6, 3},
    {33, nullptr, "01", nullptr, 41, 7, 3},
    {34, nullptr, "01", nullptr, 41, 8, 3},
};

// Find picks a row by position and does not compare m_nCode, so the rows must stay in code order
// without gaps. This checks their number, not their order.
static_assert(sizeof(s_aCastingGraphicsRows) / sizeof(s_aCastingGraphicsRows[0]) ==
                  CGAMESPRITECASTINGGRAPHICS_LAST - CGAMESPRITECASTINGGRAPHICS_FIRST + 1,
              "one row per code");

} // namespace

const CGameSpriteCastingGraphicsRow* CGameSpriteCastingGraphics::Find(WORD nCode)
{
    if (nCode < CGAMESPRITECASTINGGRAPHICS_FIRST || nCode > CGAMESPRITECASTINGGRAPHICS_LAST)
        return nullptr;
    // Code 9 gives index 0 and code 34 index 25.
    return &s_aCastingGraphicsRows[nCode - CGAMESPRITECASTINGGRAPHICS_FIRST];
}

const char* CGameSpriteCastingGraphics::GetChantDigits(WORD nCode)
{
    const CGameSpriteCastingGraphicsRow* pRow = Find(nCode);
    // A null chant and an unknown code both end as an empty string, so the result is never null.
    return pRow != nullptr && pRow->m_pszChant != nullptr ? pRow->m_pszChant : "";
}

const char* CGameSpriteCastingGraphics::GetPrepareDigits(WORD nCode)
{
    const CGameSpriteCastingGraphicsRow* pRow = Find(nCode);
    // Only the row is tested, because every row has preparation digits; a new row needs them too.
    return pRow != nullptr ? pRow->m_pszPrepare : "01";
}

const char* CGameSpriteCastingGraphics::GetReleaseDigits(WORD nCode)
{
    const CGameSpriteCastingGraphicsRow* pRow = Find(nCode);
    return pRow != nullptr && pRow->m_pszRelease != nullptr ? pRow->m_pszRelease : "";
}
