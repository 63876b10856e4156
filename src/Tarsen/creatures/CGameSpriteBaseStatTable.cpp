/*
 * Maps a statistic id to its field in the creature header through one constant table, which Find
 * scans and GetEntries exposes whole. The ids have gaps, so the position of an entry says nothing
 * about its id.
 */
#include "Tarsen/creatures/CGameSpriteBaseStatTable.h"

namespace {

using Entry = CGameSpriteBaseStatTable::Entry;

// clang-format off
constexpr Entry s_aEntries[] = {
    {1, 0x026, 2},
    {3, 0x048, 2}, {4, 0x04a, 2}, {5, 0x04c, 2}, {6, 0x04e, 2},
    {7, 0x050, 1}, {8, 0x051, 1}, {9, 0x052, 1}, {10, 0x053, 1}, {11, 0x054, 1},
    {14, 0x055, 1}, {15, 0x056, 1}, {16, 0x057, 1}, {17, 0x058, 1}, {18, 0x059, 1}, {19, 0x05a, 1},
    {20, 0x05b, 1}, {21, 0x05c, 1}, {22, 0x05d, 1}, {23, 0x05e, 1}, {24, 0x05f, 1},
    {25, 0x218, 1}, {26, 0x222, 1}, {27, 0x221, 1}, {28, 0x224, 1}, {29, 0x223, 1},
    {30, 0x065, 1}, {31, 0x066, 1}, {32, 0x067, 1},
    {33, 0x227, 1},
    {35, 0x265, 1}, {36, 0x266, 1}, {38, 0x267, 1}, {39, 0x268, 1}, {40, 0x269, 1}, {41, 0x26a, 1}, {42, 0x26b, 1},
    {43, 0x014, 4}, {44, 0x018, 4}, {45, 0x01c, 4},
    {46, 0x26d, 1},
    {47, 0x26e, 2},
    {48, 0x02b, 1},
    {49, 0x25b, 1},
    {50, 0, 0}, {51, 0, 0}, {52, 0, 0}, {53, 0, 0}, {54, 0, 0},
    {55, 0x068, 1},
    {56, 0, 0}, {57, 0, 0}, {60, 0, 0},
    {71, 0, 0}, {72, 0, 0}, {73, 0, 0}, {74, 0, 0},
    {77, 0, 0}, {78, 0, 0}, {79, 0, 0}, {80, 0, 0},
    {81, 0, 0}, {82, 0, 0}, {83, 0, 0}, {84, 0, 0}, {85, 0, 0}, {86, 0, 0}, {87, 0, 0},
    {90, 0x21e, 1},
    {91, 0, 0}, {92, 0, 0},
    {93, 0x263, 1},
    {94, 0x226, 1},
    {107, 0, 0},
};
// clang-format on

} // namespace

const CGameSpriteBaseStatTable::Entry* CGameSpriteBaseStatTable::Find(SHORT nId)
{
    // Null and an entry of zero width are different answers: id 3 gives offset 0x048 and 2 bytes,
    // id 50 gives an entry with 0 bytes, and id 2 gives null.
    for (const Entry& entry : s_aEntries)
        if (entry.nId == nId)
            return &entry;
    return nullptr;
}

const CGameSpriteBaseStatTable::Entry* CGameSpriteBaseStatTable::GetEntries(int* pnCount)
{
    *pnCount = (int)(sizeof(s_aEntries) / sizeof(s_aEntries[0]));
    // The array is static, so the caller neither frees nor changes it; pnCount must not be null.
    return s_aEntries;
}
