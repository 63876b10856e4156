// CCreatureUpgradeTables.h — the tables by which older creature data ("CRE V2.0") is rebuilt
// as "CRE V2.1": where each header field of the new image comes from, how an old class and
// its three levels become class levels and a class mask, the experience thresholds of the
// level byte and the move of the 40 item slots into 52. Data only; COrvGame_CreatureUpgrade.cpp
// applies them.
#pragma once
#include "platform/WinTypes.h"

constexpr DWORD CCREATUREUPGRADE_V20_HEADER = 828;
constexpr DWORD CCREATUREUPGRADE_V21_HEADER = 1006;
constexpr DWORD CCREATUREUPGRADE_V22_HEADER = 1582;
constexpr DWORD CCREATUREUPGRADE_V20_GROWTH = 202; // 178 of header, 24 of item slots
constexpr DWORD CCREATUREUPGRADE_V20_SHIFT = 178;  // the header's growth: the offsets move by it
constexpr DWORD CCREATUREUPGRADE_V22_GROWTH = 576; // header growth from V2.1 to V2.2
constexpr int CCREATUREUPGRADE_V20_SLOTS = 40;
constexpr int CCREATUREUPGRADE_V21_SLOTS = 52;

// One field of the V2.1 header and its source in the V2.0 header.
struct CCreatureUpgradeField {
    enum Kind : BYTE {
        COPY,         // nBytes bytes unchanged
        DIVIDE5,      // one byte, unsigned, divided by 5
        SIGNED_DIV5,  // one signed byte divided by 5, rounded toward zero
        OFFSET,       // a 32-bit section offset, moved by the header's growth
    };
    WORD nTo;
    WORD nFrom;
    WORD nBytes;
    Kind nKind;
};

inline constexpr CCreatureUpgradeField CCREATUREUPGRADE_HEADER_MAP[] = {
    {8, 8, 12, CCreatureUpgradeField::COPY},       {20, 20, 16, CCreatureUpgradeField::COPY},
    {36, 36, 2, CCreatureUpgradeField::COPY},      {38, 38, 2, CCreatureUpgradeField::COPY},
    {40, 40, 4, CCreatureUpgradeField::COPY},      {44, 44, 7, CCreatureUpgradeField::COPY},
    {51, 51, 1, CCreatureUpgradeField::COPY},      {52, 52, 16, CCreatureUpgradeField::COPY},
    {68, 68, 1, CCreatureUpgradeField::COPY},      {70, 72, 10, CCreatureUpgradeField::COPY},
    {80, 82, 5, CCreatureUpgradeField::COPY},      {85, 89, 4, CCreatureUpgradeField::COPY},
    {89, 93, 1, CCreatureUpgradeField::SIGNED_DIV5}, {90, 94, 6, CCreatureUpgradeField::COPY},
    {101, 107, 3, CCreatureUpgradeField::COPY},    {104, 130, 1, CCreatureUpgradeField::COPY},
    {106, 132, 32, CCreatureUpgradeField::COPY},   {172, 164, 256, CCreatureUpgradeField::COPY},
    {428, 420, 20, CCreatureUpgradeField::COPY},   {542, 69, 1, CCreatureUpgradeField::DIVIDE5},
    {544, 102, 1, CCreatureUpgradeField::COPY},    {545, 104, 1, CCreatureUpgradeField::DIVIDE5},
    {546, 103, 1, CCreatureUpgradeField::DIVIDE5}, {547, 106, 1, CCreatureUpgradeField::DIVIDE5},
    {548, 105, 1, CCreatureUpgradeField::DIVIDE5}, {550, 561, 1, CCreatureUpgradeField::DIVIDE5},
    {551, 131, 1, CCreatureUpgradeField::DIVIDE5}, {600, 544, 2, CCreatureUpgradeField::COPY},
    {603, 548, 8, CCreatureUpgradeField::COPY},    {611, 560, 1, CCreatureUpgradeField::COPY},
    {613, 567, 2, CCreatureUpgradeField::COPY},    {615, 570, 7, CCreatureUpgradeField::COPY},
    {622, 578, 2, CCreatureUpgradeField::COPY},    {628, 584, 40, CCreatureUpgradeField::COPY},
    {668, 624, 3, CCreatureUpgradeField::COPY},    {672, 628, 8, CCreatureUpgradeField::COPY},
    {680, 636, 2, CCreatureUpgradeField::COPY},    {682, 638, 64, CCreatureUpgradeField::COPY},
    {746, 702, 1, CCreatureUpgradeField::COPY},    {748, 704, 2, CCreatureUpgradeField::COPY},
    {750, 706, 2, CCreatureUpgradeField::COPY},    {752, 708, 2, CCreatureUpgradeField::COPY},
    {754, 710, 12, CCreatureUpgradeField::COPY},   {766, 722, 6, CCreatureUpgradeField::COPY},
    {900, 728, 3, CCreatureUpgradeField::COPY},    {904, 732, 2, CCreatureUpgradeField::COPY},
    {906, 734, 4, CCreatureUpgradeField::COPY},    {910, 738, 2, CCreatureUpgradeField::COPY},
    {912, 740, 4, CCreatureUpgradeField::COPY},    {916, 744, 32, CCreatureUpgradeField::COPY},
    {954, 776, 4, CCreatureUpgradeField::OFFSET},  {958, 780, 4, CCreatureUpgradeField::COPY},
    {962, 784, 4, CCreatureUpgradeField::OFFSET},  {966, 788, 4, CCreatureUpgradeField::COPY},
    {970, 792, 4, CCreatureUpgradeField::OFFSET},  {974, 796, 4, CCreatureUpgradeField::COPY},
    {978, 800, 4, CCreatureUpgradeField::OFFSET},  {982, 804, 4, CCreatureUpgradeField::OFFSET},
    {986, 808, 4, CCreatureUpgradeField::COPY},    {990, 812, 4, CCreatureUpgradeField::OFFSET},
    {994, 816, 4, CCreatureUpgradeField::COPY},    {998, 820, 8, CCreatureUpgradeField::COPY},
};

// One row of the class conversion: the old classes it takes (0 ends the list), the new mask,
// class byte and value at 624, and up to three levels: the new class and how it is made from
// the old level it names (1 to 3).
struct CCreatureUpgradeClass {
    enum Share : BYTE {
        NONE,
        WHOLE, // the old level as it is
        HALF,  // halved, at least 1
        THIRD, // a third, at least 1
    };
    struct Level {
        BYTE nClass;
        BYTE nOldLevel; // 1..3: L1, L2, L3
        Share nShare;
    };
    BYTE aOldClasses[2];
    DWORD dwMask;
    BYTE nClass;
    DWORD nValue624;
    Level aLevels[3];
};

// A class the table lacks converts by the last row.
inline constexpr CCreatureUpgradeClass CCREATUREUPGRADE_CLASSES[] = {
    {{1, 202}, 1024, 11, 16384, {{11, 1, CCreatureUpgradeClass::WHOLE}}},
    {{2, 203}, 16, 5, 0, {{5, 1, CCreatureUpgradeClass::WHOLE}}},
    {{3, 204}, 4, 3, 0, {{3, 1, CCreatureUpgradeClass::WHOLE}}},
    {{4, 205}, 256, 9, 0, {{9, 1, CCreatureUpgradeClass::WHOLE}}},
    {{5, 206}, 2, 2, 0, {{2, 1, CCreatureUpgradeClass::WHOLE}}},
    {{6, 207}, 64, 7, 1, {{7, 1, CCreatureUpgradeClass::WHOLE}}},
    {{7, 0}, 1040, 5, 0, {{5, 1, CCreatureUpgradeClass::HALF}, {11, 2, CCreatureUpgradeClass::HALF}}},
    {{8, 0}, 20, 5, 0, {{5, 1, CCreatureUpgradeClass::HALF}, {3, 2, CCreatureUpgradeClass::HALF}}},
    {{9, 0}, 272, 5, 0, {{5, 1, CCreatureUpgradeClass::HALF}, {9, 2, CCreatureUpgradeClass::HALF}}},
    {{10, 0}, 1296, 5, 0,
     {{5, 1, CCreatureUpgradeClass::THIRD}, {11, 2, CCreatureUpgradeClass::THIRD}, {9, 3, CCreatureUpgradeClass::THIRD}}},
    {{11, 208}, 8, 4, 0, {{4, 1, CCreatureUpgradeClass::HALF}}},
    {{12, 209}, 128, 8, 0, {{8, 1, CCreatureUpgradeClass::WHOLE}}},
    {{13, 0}, 1280, 11, 0, {{11, 1, CCreatureUpgradeClass::HALF}, {9, 2, CCreatureUpgradeClass::HALF}}},
    {{14, 0}, 1028, 3, 0, {{3, 1, CCreatureUpgradeClass::HALF}, {11, 2, CCreatureUpgradeClass::HALF}}},
    {{15, 0}, 260, 3, 0, {{3, 1, CCreatureUpgradeClass::HALF}, {9, 2, CCreatureUpgradeClass::HALF}}},
    {{16, 0}, 24, 5, 0, {{5, 1, CCreatureUpgradeClass::HALF}, {4, 2, CCreatureUpgradeClass::HALF}}},
    {{17, 0}, 1044, 5, 0,
     {{5, 1, CCreatureUpgradeClass::THIRD}, {11, 2, CCreatureUpgradeClass::THIRD}, {3, 3, CCreatureUpgradeClass::THIRD}}},
    {{18, 0}, 132, 3, 0, {{3, 1, CCreatureUpgradeClass::HALF}, {8, 2, CCreatureUpgradeClass::HALF}}},
    {{19, 0}, 512, 10, 0, {{10, 1, CCreatureUpgradeClass::WHOLE}}},
    {{20, 0}, 32, 6, 8, {{6, 1, CCreatureUpgradeClass::WHOLE}}},
    {{0, 0}, 16, 5, 0, {{5, 1, CCreatureUpgradeClass::WHOLE}}},
};

// Old class 2 with bit 30 of its 32-bit value at 580 becomes class 1 instead.
constexpr DWORD CCREATUREUPGRADE_CLASS2_FLAGS_AT = 580;
constexpr DWORD CCREATUREUPGRADE_CLASS2_ALTERNATE_BIT = 1u << 30;

// The level byte (602) from the experience at V2.0 offset 20: the first threshold the value
// is above gives its level; none gives 0.
struct CCreatureUpgradeThreshold {
    DWORD nAbove;
    BYTE nLevel;
};
inline constexpr CCreatureUpgradeThreshold CCREATUREUPGRADE_THRESHOLDS[] = {
    {50000, 17}, {30000, 16}, {20000, 15}, {15000, 14}, {12000, 13}, {10000, 12}, {8000, 11}, {6000, 10}, {4000, 9},
    {2000, 8},   {1400, 7},   {420, 6},    {175, 5},    {120, 4},    {90, 3},     {60, 2},    {0, 1},
};

// The 40 old item slots in runs: nCount slots from nFrom go to nTo on. The rest of the 52
// stay empty (0xFFFF).
struct CCreatureUpgradeSlotRun {
    BYTE nFrom;
    BYTE nTo;
    BYTE nCount;
};
inline constexpr CCreatureUpgradeSlotRun CCREATUREUPGRADE_SLOT_RUNS[] = {{0, 0, 13}, {13, 17, 25}, {38, 50, 2}};
