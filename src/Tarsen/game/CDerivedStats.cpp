// The numeric record is described once, by the field table below: its offset and width, the
// statistic numbers it carries, where Reload takes it from, how a bonus adds into it and its
// bounds. Every operation over the record walks that table, so the byte form, the statistic
// numbers and the rules cannot drift apart. The table checks itself on first use: its rows
// must tile the 392 bytes without gap.
#include "Tarsen/game/CDerivedStats.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

namespace {

// W_U16 occurs in the table as the width of a file value, not of a record element: GetElement and
// SetElement have no case for it.
enum Width : BYTE { W_U32, W_S16, W_U8, W_S8, W_U16 };
enum DerivedAdd : BYTE { ADD_NO, ADD_SUM, ADD_OR };
// B_MIN ignores nHigh and sets no upper limit; B_MAX_UNSIGNED ignores nLow and compares the value
// as unsigned; B_STATE uses neither and strips flags instead.
enum Bound : BYTE { B_NONE, B_RANGE, B_MIN, B_MAX_UNSIGNED, B_STATE };

constexpr WORD FILE_NONE = 0xFFFF;
constexpr DWORD FILE_DAMAGE_REDUCTION_GRADE = 0x1bc;
constexpr DWORD DERIVED_STATE_DEAD = 0x800;
// The state bits that survive death, bits 6 to 11. DERIVED_STATE_DEAD is bit 11 and so among them,
// which keeps a dead state dead however often Clamp runs.
constexpr DWORD STATE_DEAD_KEEPS = 0xFC0;
constexpr int DERIVED_CLASS_MONK = 6;
constexpr BYTE SLOT_NO_OFF_HAND_RULE = 42;

int WidthBytes(BYTE nWidth)
{
    switch (nWidth) {
    case W_U32: return 4;
    case W_S16:
    case W_U16: return 2;
    default: return 1;
    }
}

int64_t GetElement(const void* pField, BYTE nWidth, int nIndex)
{
    switch (nWidth) {
    case W_U32: return static_cast<const DWORD*>(pField)[nIndex];
    case W_S16: return static_cast<const SHORT*>(pField)[nIndex];
    case W_U8: return static_cast<const BYTE*>(pField)[nIndex];
    default: return static_cast<const signed char*>(pField)[nIndex];
    }
}

// The cast cuts the value to the element's width without saturating, so 300 stored into a W_U8
// element becomes 44. Callers that need limits apply them before the store or run Clamp after it.
void SetElement(void* pField, BYTE nWidth, int nIndex, int64_t nValue)
{
    switch (nWidth) {
    case W_U32: static_cast<DWORD*>(pField)[nIndex] = (DWORD)nValue; break;
    case W_S16: static_cast<SHORT*>(pField)[nIndex] = (SHORT)nValue; break;
    case W_U8: static_cast<BYTE*>(pField)[nIndex] = (BYTE)nValue; break;
    default: static_cast<signed char*>(pField)[nIndex] = (signed char)nValue; break;
    }
}

int64_t DerivedReadBase(const BYTE* pData, DWORD nSize, DWORD nOffset, BYTE nWidth)
{
    CByteReader reader(pData, nSize);
    reader.Seek(nOffset);
    switch (nWidth) {
    case W_U32: return reader.ReadU32();
    case W_S16: return reader.ReadS16();
    case W_U16: return reader.ReadU16();
    case W_U8: return reader.ReadU8();
    default: return (signed char)reader.ReadU8();
    }
}

// Skills with a statistic number; the others are read by skill number only.
struct SkillStat {
    int nStat;
    int nSkill;
};
// Each pair is a statistic number, then an index into m_aSkills: statistic 90 takes the place of
// m_aSkills[6]. The numbers are scattered, so the skills row of the field table cannot carry them
// as one run.
constexpr SkillStat SKILL_STATS[] = {{25, 0}, {90, 6}, {12, 8}, {27, 9}, {26, 10}, {29, 11}, {28, 12}, {94, 14}, {33, 15}};

// These numbers are refused outright, with a report when read. A number that passes but has no
// place, such as 13, quietly reads as 0 and ignores writes. The range test also guards the index
// into aPlaces.
BOOL IsUnavailableStat(int nStat)
{
    return nStat == 2 || nStat == 34 || nStat == 37 || nStat == 68 || nStat == 69 || nStat > CDERIVEDSTATS_MAX_STAT ||
           nStat < 0;
}

} // namespace

// The order of the rows and nOffset describe the byte form, while pfnField finds the member in the
// object, whose own layout may differ. A new row goes in offset order, with the rows after it
// still contiguous.
struct CDerivedStatsField {
    WORD nOffset;
    BYTE nWidth;
    BYTE nCount;
    BYTE nStat;      // of the first element; 0 none
    BYTE nStatCount; // elements that carry numbers (nStat, nStat + 1, ...)
    WORD nFileOffset; // FILE_NONE: Reload sets nReloadValue
    BYTE nFileWidth;
    SHORT nReloadValue;
    BYTE nAdd;
    BYTE nBound;
    LONG nLow;
    LONG nHigh;
    void* (*pfnField)(CDerivedStats&);

    void* Field(CDerivedStats& stats) const { return pfnField(stats); }
    const void* Field(const CDerivedStats& stats) const { return pfnField(const_cast<CDerivedStats&>(stats)); }
};

#define FIELD(member) [](CDerivedStats& s) -> void* { return &s.member; }

const CDerivedStatsField* CDerivedStats::GetFields(int* pnCount)
{
    // clang-format off
    static const CDerivedStatsField s_aFields[] = {
        // offset width count stat n  file        fileWidth value add      bound           low     high
        {0x000, W_U32, 1,  0,   0, 0x020,     W_U32, 0,   ADD_NO,  B_STATE,        0,      0,     FIELD(m_generalState)},
        {0x004, W_S16, 1,  1,   1, 0x026,     W_S16, 0,   ADD_SUM, B_MIN,          1,      0,     FIELD(m_nMaxHitPoints)},
        {0x006, W_S16, 3,  0,   0, FILE_NONE, W_S16, 0,   ADD_SUM, B_NONE,         0,      0,     FIELD(m_aArmorClassParts)},
        {0x00c, W_S16, 1,  0,   0, 0x046,     W_S16, 0,   ADD_SUM, B_NONE,         0,      0,     FIELD(m_nArmorClass)},
        {0x00e, W_S16, 4,  3,   4, 0x048,     W_S16, 0,   ADD_SUM, B_RANGE,        -20,    20,    FIELD(m_aArmorClassModifiers)},
        {0x016, W_S16, 1,  0,   0, FILE_NONE, W_S16, 0,   ADD_SUM, B_NONE,         0,      0,     FIELD(m_nUnused016)},
        {0x018, W_S16, 1,  7,   1, FILE_NONE, W_S16, 0,   ADD_SUM, B_RANGE,        -255,   255,   FIELD(m_nBaseAttackBonus)},
        {0x01a, W_S16, 1,  8,   1, 0x051,     W_U8,  0,   ADD_SUM, B_RANGE,        0,      CDERIVEDSTATS_ATTACKS_MAX, FIELD(m_nNumberOfAttacks)},
        {0x01c, W_S16, 3,  9,   3, 0x052,     W_S8,  0,   ADD_SUM, B_RANGE,        -40,    40,    FIELD(m_aSavingThrows)},
        {0x022, W_S16, 11, 14,  11, 0x055,    W_S8,  0,   ADD_SUM, B_NONE,         0,      0,     FIELD(m_aResistances)},
        {0x038, W_S16, 1,  30,  1, 0x065,     W_U8,  0,   ADD_SUM, B_RANGE,        0,      100,   FIELD(m_nStat30)},
        {0x03a, W_S16, 1,  31,  1, 0x066,     W_U8,  0,   ADD_SUM, B_RANGE,        0,      100,   FIELD(m_nStat31)},
        {0x03c, W_S16, 1,  32,  1, 0x067,     W_S8,  0,   ADD_SUM, B_RANGE,        -20,    20,    FIELD(m_nLuck)},
        {0x03e, W_U32, 1,  93,  1, 0x263,     W_U8,  0,   ADD_NO,  B_NONE,         0,      0,     FIELD(m_nSubrace)},
        {0x042, W_U32, 1,  0,   0, FILE_NONE, W_U32, 0,   ADD_NO,  B_NONE,         0,      0,     FIELD(m_classMask)},
        {0x046, W_U8,  1,  95,  1, 0x08a,     W_U8,  0,   ADD_SUM, B_NONE,         0,      0,     FIELD(m_nLevel)},
        {0x047, W_U8,  11, 96,  11, 0x08b,    W_U8,  0,   ADD_NO,  B_NONE,         0,      0,     FIELD(m_aClassLevels)},
        {0x052, W_S16, 1,  35,  1, 0x265,     W_U8,  0,   ADD_NO,  B_NONE,         0,      0,     FIELD(m_nStat35)},
        {0x054, W_S16, 1,  36,  1, 0x266,     W_U8,  0,   ADD_SUM, B_RANGE,        1,      40,    FIELD(m_nSTR)},
        {0x056, W_S16, 1,  38,  1, 0x267,     W_U8,  0,   ADD_SUM, B_RANGE,        1,      40,    FIELD(m_nINT)},
        {0x058, W_S16, 1,  39,  1, 0x268,     W_U8,  0,   ADD_SUM, B_RANGE,        1,      40,    FIELD(m_nWIS)},
        {0x05a, W_S16, 1,  40,  1, 0x269,     W_U8,  0,   ADD_SUM, B_RANGE,        1,      40,    FIELD(m_nDEX)},
        {0x05c, W_S16, 1,  41,  1, 0x26a,     W_U8,  0,   ADD_SUM, B_RANGE,        1,      40,    FIELD(m_nCON)},
        {0x05e, W_S16, 1,  42,  1, 0x26b,     W_U8,  0,   ADD_SUM, B_RANGE,        1,      40,    FIELD(m_nCHR)},
        {0x060, W_U32, 1,  43,  1, 0x014,     W_U32, 0,   ADD_SUM, B_NONE,         0,      0,     FIELD(m_nStat43)},
        {0x064, W_U32, 1,  44,  1, 0x018,     W_U32, 0,   ADD_SUM, B_NONE,         0,      0,     FIELD(m_nXP)},
        {0x068, W_U32, 1,  45,  1, 0x01c,     W_U32, 0,   ADD_SUM, B_NONE,         0,      0,     FIELD(m_nStat45)},
        {0x06c, W_U32, 1,  46,  1, 0x26d,     W_U8,  0,   ADD_SUM, B_MAX_UNSIGNED, 0,      20,    FIELD(m_nMoraleBreak)},
        {0x070, W_U32, 1,  47,  1, 0x26e,     W_U16, 0,   ADD_SUM, B_NONE,         0,      0,     FIELD(m_nMoraleRecoveryTime)},
        {0x074, W_S16, 1,  48,  1, 0x044,     W_U8,  0,   ADD_SUM, B_RANGE,        10,     200,   FIELD(m_nReputation)},
        {0x076, W_S16, 8,  49,  1, 0x25b,     W_U8,  0,   ADD_NO,  B_NONE,         0,      0,     FIELD(m_aHatedRaces)},
        {0x086, W_S16, 1,  50,  1, FILE_NONE, W_S16, 0,   ADD_SUM, B_RANGE,        -128,   127,   FIELD(m_nDamageModifier)},
        {0x088, W_S16, 2,  51,  2, FILE_NONE, W_S16, 0,   ADD_SUM, B_RANGE,        0,      100,   FIELD(m_aSpellFailure)},
        {0x08c, W_S16, 2,  53,  2, FILE_NONE, W_S16, 100, ADD_SUM, B_RANGE,        0,      255,   FIELD(m_aStats53)},
        {0x090, W_S16, 3,  55,  3, FILE_NONE, W_S16, 0,   ADD_SUM, B_RANGE,        0,      32767, FIELD(m_aStats55)},
        {0x096, W_U32, 2,  58,  2, FILE_NONE, W_U32, 0,   ADD_OR,  B_NONE,         0,      0,     FIELD(m_aStats58)},
        {0x09e, W_U32, 1,  61,  1, FILE_NONE, W_U32, 0,   ADD_OR,  B_NONE,         0,      0,     FIELD(m_nStat61)},
        {0x0a2, W_U32, 1,  89,  1, 0x270,     W_U32, 0,   ADD_NO,  B_NONE,         0,      0,     FIELD(m_nKit)},
        {0x0a6, W_U32, 2,  91,  2, FILE_NONE, W_U32, 0,   ADD_SUM, B_NONE,         0,      0,     FIELD(m_aStats91)},
        {0x0ae, W_U32, 1,  70,  1, FILE_NONE, W_U32, 0,   ADD_OR,  B_NONE,         0,      0,     FIELD(m_nStat70)},
        {0x0b2, W_S16, 1,  60,  1, FILE_NONE, W_S16, 0,   ADD_SUM, B_MAX_UNSIGNED, 0,      255,   FIELD(m_nTranslucency)},
        {0x0b4, W_S16, 2,  71,  2, FILE_NONE, W_S16, 0,   ADD_NO,  B_NONE,         0,      0,     FIELD(m_aStats71)},
        {0x0b8, W_S16, 1,  73,  1, 0x060,     W_U8,  0,   ADD_SUM, B_NONE,         0,      0,     FIELD(m_nMagicResistance)},
        {0x0ba, W_S16, 1,  74,  1, FILE_NONE, W_S16, 0,   ADD_NO,  B_NONE,         0,      0,     FIELD(m_nStat74)},
        {0x0bc, W_U32, 2,  75,  2, FILE_NONE, W_U32, 0,   ADD_NO,  B_NONE,         0,      0,     FIELD(m_aStats75)},
        {0x0c4, W_S16, 4,  77,  4, FILE_NONE, W_S16, 0,   ADD_NO,  B_NONE,         0,      0,     FIELD(m_aStats77)},
        {0x0cc, W_U32, 7,  81,  7, FILE_NONE, W_U32, 0,   ADD_NO,  B_NONE,         0,      0,     FIELD(m_aStats81)},
        {0x0e8, W_U32, 1,  88,  1, FILE_NONE, W_U32, 0,   ADD_SUM, B_NONE,         0,      0,     FIELD(m_nStat88)},
        {0x0ec, W_U32, 8,  0,   0, FILE_NONE, W_U32, 0,   ADD_OR,  B_NONE,         0,      0,     FIELD(m_spellStates)},
        {0x10c, W_U32, 1,  0,   0, FILE_NONE, W_U32, 0,   ADD_OR,  B_NONE,         0,      0,     FIELD(m_dwStateBits)},
        {0x110, W_S16, 10, 0,   0, FILE_NONE, W_S16, 0,   ADD_SUM, B_NONE,         0,      0,     FIELD(m_aDamageModifiers)},
        {0x124, W_U32, 8,  0,   0, FILE_NONE, W_U32, 0,   ADD_SUM, B_NONE,         0,      0,     FIELD(m_aValues)},
        {0x144, W_S8,  64, 0,   0, 0x218,     W_S8,  0,   ADD_SUM, B_NONE,         0,      0,     FIELD(m_aSkills)},
        {0x184, W_U32, 1,  107, 1, FILE_NONE, W_U32, 0,   ADD_OR,  B_NONE,         0,      0,     FIELD(m_nStat107)},
    };
    // clang-format on
    static const bool s_bChecked = [] {
        // Follows the offset at which each row should start. The row at 0x006 holds 3 elements of
        // 2 bytes, so the next must start at 0x00c; a wrong count, width or offset fails at the
        // first row that disagrees.
        DWORD nOffset = 0;
        for (const CDerivedStatsField& field : s_aFields) {
            SN_ASSERT(field.nOffset == nOffset, "derived statistics fields tile the record");
            nOffset += (DWORD)field.nCount * WidthBytes(field.nWidth);
        }
        SN_ASSERT(nOffset == CDERIVEDSTATS_RECORD_BYTES, "nOffset == CDERIVEDSTATS_RECORD_BYTES");
        return true;
    }();
    (void)s_bChecked;
    *pnCount = (int)(sizeof(s_aFields) / sizeof(s_aFields[0]));
    return s_aFields;
}

#undef FIELD

namespace {

// The field table unrolled to one row per element, with each element's place in the object:
// Clear, Reload, operator+=, Clamp and the statistic numbers run every effect pass, and a
// straight walk over these rows costs a fraction of the table's per-element calls and readers.
struct CDerivedElement {
    WORD nObject;     // byte offset of the element within CDerivedStats
    WORD nFileOffset; // FILE_NONE: Reload sets nReloadValue
    SHORT nReloadValue;
    BYTE nWidth;
    BYTE nFileWidth;
    BYTE nAdd;
};

// Where a statistic number lives in the object; nWidth 0xFF for a number that holds nothing.
struct CDerivedPlace {
    WORD nObject = 0;
    BYTE nWidth = 0xFF;
};

// Adjacent elements of one width that a bonus adds into the same way, walked as one array.
struct CDerivedRun {
    WORD nObject;
    WORD nCount;
    BYTE nWidth;
    BYTE nAdd;
};

// An element with bounds, in the order of the table.
struct CDerivedBound {
    WORD nObject;
    BYTE nWidth;
    BYTE nBound;
    LONG nLow;
    LONG nHigh;
};

// A 16-bit element held to a range, the most common bound.
struct CDerivedRange16 {
    WORD nObject;
    SHORT nLow;
    SHORT nHigh;
};

struct CDerivedLayout {
    std::vector<CDerivedElement> aElements;
    // The elements whose nAdd is not ADD_NO, one list per width and kind of add, so that every
    // pass walks each list without choosing again for each run.
    std::vector<CDerivedRun> aSumRuns32;
    std::vector<CDerivedRun> aOrRuns32;
    std::vector<CDerivedRun> aSumRuns16;
    std::vector<CDerivedRun> aSumRunsU8;
    std::vector<CDerivedRun> aSumRunsS8;
    std::vector<CDerivedRange16> aRanges16; // the 16-bit range bounds
    std::vector<CDerivedBound> aBounds;     // the other bounds
    std::array<CDerivedPlace, CDERIVEDSTATS_MAX_STAT + 1> aPlaces{};
    // Clear and Reload copy over this whole span with memcpy, including anything that lies between
    // the record's members. A member placed inside it in the class must therefore be plain data,
    // and its bytes are overwritten even if it has no row.
    WORD nSpanBegin = 0xFFFF;            // the bytes of the object the record's members cover
    WORD nSpanEnd = 0;
    std::vector<BYTE> aCleared;          // that span as Clear leaves it
    DWORD nBaseBytes = 0;                // the bytes of a creature file Reload reads
};

// The last rebuilds of this thread by the creature file they read: the record's span as the
// element walk left it, and the bytes it read, compared whole on every use, so a file changed
// in place is read again. A creature's file seldom changes between effect passes.
struct CReloadKept {
    // Kept for comparison and never read through, so the file it pointed to may be gone. If
    // another file takes the same address, nSize and the bytes in aBase decide whether the image
    // still holds.
    const BYTE* pBase = nullptr;
    DWORD nSize = 0;
    std::vector<BYTE> aBase;
    std::vector<BYTE> aImage;
};
constexpr size_t DERIVED_KEPT_RELOADS = 256; // a power of two
thread_local std::unique_ptr<CReloadKept[]> t_pKeptReloads;

CReloadKept& KeptReloadFor(const BYTE* pBase)
{
    if (t_pKeptReloads == nullptr)
        t_pKeptReloads = std::make_unique<CReloadKept[]>(DERIVED_KEPT_RELOADS);
    // The product's top 8 bits pick the slot, 0 to 255, so a table larger than 256 needs a smaller
    // shift as well. Two files that share a slot evict each other, which costs a fresh element
    // walk but gives no wrong values.
    const uint64_t nHash = (uint64_t)(uintptr_t)pBase * 0x9E3779B97F4A7C15ull;
    return t_pKeptReloads[(size_t)(nHash >> 56) & (DERIVED_KEPT_RELOADS - 1)];
}

} // namespace

struct CDerivedStatsLayoutAccess {
    static const CDerivedStatsField* Fields(int* pnCount) { return CDerivedStats::GetFields(pnCount); }
};

namespace {

const CDerivedLayout& DerivedLayout()
{
    // The lambda runs on the first call, and the language makes concurrent first callers wait for
    // it. Later calls share the same constant layout.
    static const CDerivedLayout s_layout = [] {
        CDerivedLayout layout;
        int nFields = 0;
        const CDerivedStatsField* pFields = CDerivedStatsLayoutAccess::Fields(&nFields);
        // Only member addresses are taken of this storage, never a value.
        alignas(CDerivedStats) static BYTE s_aProbe[sizeof(CDerivedStats)];
        CDerivedStats& probe = *reinterpret_cast<CDerivedStats*>(s_aProbe);
        for (int nField = 0; nField < nFields; ++nField) {
            const CDerivedStatsField& field = pFields[nField];
            const WORD nBase = (WORD)(static_cast<BYTE*>(field.Field(probe)) - s_aProbe);
            const int nBytes = WidthBytes(field.nWidth);
            for (int n = 0; n < field.nCount; ++n) {
                const CDerivedElement element = {
                    (WORD)(nBase + n * nBytes),
                    field.nFileOffset == FILE_NONE ? FILE_NONE
                                                   : (WORD)(field.nFileOffset + n * WidthBytes(field.nFileWidth)),
                    field.nReloadValue, field.nWidth, field.nFileWidth, field.nAdd};
                layout.aElements.push_back(element);
                // Finds how far into a creature file the table reaches. The furthest value is
                // m_nKit, 4 bytes at 0x270, so this ends at 0x274, or 628 bytes.
                if (element.nFileOffset != FILE_NONE)
                    layout.nBaseBytes = std::max<DWORD>(layout.nBaseBytes,
                                                        (DWORD)element.nFileOffset + WidthBytes(field.nFileWidth));
                if (field.nAdd != ADD_NO) {
                    SN_ASSERT(field.nAdd != ADD_OR || field.nWidth == W_U32, "only 32-bit flag words are ored");
                    SN_ASSERT(field.nWidth != W_U16, "no 16-bit unsigned element adds");
                    std::vector<CDerivedRun>& aRuns = field.nAdd == ADD_OR    ? layout.aOrRuns32
                                                      : field.nWidth == W_U32 ? layout.aSumRuns32
                                                      : field.nWidth == W_S16 ? layout.aSumRuns16
                                                      : field.nWidth == W_U8  ? layout.aSumRunsU8
                                                                              : layout.aSumRunsS8;
                    CDerivedRun* pLast = aRuns.empty() ? nullptr : &aRuns.back();
                    // An element joins the previous run when it starts where that run ends: a run
                    // of 3 SHORTs at offset 100 ends at 106, so an element at 106 makes it 4.
                    // After a gap a new run starts, so the bytes between are not added.
                    if (pLast != nullptr && pLast->nObject + pLast->nCount * nBytes == element.nObject)
                        ++pLast->nCount;
                    else
                        aRuns.push_back({element.nObject, 1, field.nWidth, field.nAdd});
                }
                // The clamp for 16-bit ranges compares SHORTs, so both limits must fit one. A
                // range on another width, or with wider limits, goes to aBounds, where Clamp works
                // in 64 bits.
                if (field.nBound == B_RANGE && field.nWidth == W_S16 && field.nLow >= -32768 && field.nHigh <= 32767)
                    layout.aRanges16.push_back({element.nObject, (SHORT)field.nLow, (SHORT)field.nHigh});
                else if (field.nBound != B_NONE)
                    layout.aBounds.push_back({element.nObject, field.nWidth, field.nBound, field.nLow, field.nHigh});
            }
            // Statistic numbers run on from nStat for nStatCount elements: the resistances take 14
            // to 24. The hated races hold 8 elements but one number, so 49 reads the first race
            // alone.
            if (field.nStat != 0)
                for (int n = 0; n < field.nStatCount; ++n)
                    layout.aPlaces[(size_t)(field.nStat + n)] = {(WORD)(nBase + n * nBytes), field.nWidth};
            // The skills row, known by its record offset. If the row ever moves, this test has to
            // move with it, or the numbers in SKILL_STATS lose their places.
            if (field.nOffset == 0x144)
                for (const SkillStat& skill : SKILL_STATS)
                    layout.aPlaces[(size_t)skill.nStat] = {(WORD)(nBase + skill.nSkill * nBytes), field.nWidth};
            layout.nSpanBegin = std::min<WORD>(layout.nSpanBegin, nBase);
            layout.nSpanEnd = std::max<WORD>(layout.nSpanEnd, (WORD)(nBase + field.nCount * nBytes));
        }
        // Every value 0 but the hated races.
        layout.aCleared.assign((size_t)(layout.nSpanEnd - layout.nSpanBegin), 0);
        const size_t nHated = (size_t)(reinterpret_cast<BYTE*>(probe.m_aHatedRaces) - s_aProbe) - layout.nSpanBegin;
        for (size_t n = 0; n < std::size(probe.m_aHatedRaces); ++n) {
            const SHORT nNone = 255;
            std::memcpy(&layout.aCleared[nHated + n * sizeof(SHORT)], &nNone, sizeof(SHORT));
        }
        return layout;
    }();
    return s_layout;
}

// Assembles little-endian values byte by byte, so the file data needs no alignment. The byte 0xFF
// gives 255 as W_U8 and -1 as W_S8.
int64_t ReadBaseElement(const BYTE* pData, DWORD nSize, DWORD nOffset, BYTE nWidth)
{
    const DWORD nBytes = nWidth == W_U32 ? 4 : (nWidth == W_S16 || nWidth == W_U16 ? 2 : 1);
    // An element that does not fit entirely in the data reads as 0. For a null file Reload passes
    // size 0, so this returns before pData is touched.
    if (nOffset + nBytes > nSize)
        return 0;
    const BYTE* p = pData + nOffset;
    switch (nWidth) {
    case W_U32: return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24);
    case W_S16: return (int16_t)(WORD)(p[0] | (p[1] << 8));
    case W_U16: return (WORD)(p[0] | (p[1] << 8));
    case W_U8: return p[0];
    default: return (signed char)p[0];
    }
}

// One run of elements combined with a bonus run; byte copies, as the record's members need
// not sit at their natural alignment.
template <class T, class Combine> void CombineRun(BYTE* pMine, const BYTE* pTheirs, int nCount, Combine combine)
{
    for (int n = 0; n < nCount; ++n) {
        T nMine;
        T nTheirs;
        std::memcpy(&nMine, pMine + n * sizeof(T), sizeof(T));
        std::memcpy(&nTheirs, pTheirs + n * sizeof(T), sizeof(T));
        nMine = combine(nMine, nTheirs);
        std::memcpy(pMine + n * sizeof(T), &nMine, sizeof(T));
    }
}

} // namespace

CDerivedStats::CDerivedStats()
{
    Clear();
}

// The spell lists are left alone: Reload calls this too, and it keeps the present spells when its
// caller passes none. A new collection has to be added here, or its entries pile up from one
// rebuild to the next.
void CDerivedStats::ClearCollections()
{
    m_valueList1.clear();
    m_cImmunitiesEffect.RemoveAll();
    m_cImmunitiesProjectile.RemoveAll();
    m_cImmunitiesSpellLevel.Clear();
    m_cImmunitiesWeapon.RemoveAll();
    m_cItemResRefRestrictions.RemoveAll();
    m_cItemTypeRestrictions.RemoveAll();
    m_cAITypeValues.RemoveAll();
    m_cValuePairs.RemoveAll();
    m_cEffectList10.RemoveAll();
    m_cEffectList11.RemoveAll();
    m_valueList12.clear();
    m_cProtectionList.RemoveAll();
    m_cSpellLevelFlags14.Clear();
    m_cSpellLevelPairs15.Clear();
    m_cSpellLevelPairs16.Clear();
    for (std::vector<LONG>& list : m_aValueLists17)
        list.clear();
    m_cEffectList21.RemoveAll();
    m_cEffectList22.RemoveAll();
    m_integerSet23.clear();
    m_effectImmunities.clear();
    m_resRefRecords.clear();
    m_damageReduction.clear();
    m_cEffectList27.RemoveAll();
    m_cEffectList28.RemoveAll();
    for (CValuePairList& list : m_aPairLists29)
        list.RemoveAll();
    m_cImmunitiesSpell.RemoveAll();
    m_cAttackBonusVsType.RemoveAll();
    m_cDamageBonusVsType.RemoveAll();
    m_cItemResRefRestrictions2.RemoveAll();
    m_cItemTypeRestrictions2.RemoveAll();
    m_cItemEffects.RemoveAll();
    m_cItemTypeEffects.RemoveAll();
    m_appliedColorRanges.RemoveAll();
    m_appliedColorEffects.RemoveAll();
    m_aBlock39.fill(0);
    for (DWORD& nValue : m_aBlock39Values)
        nValue = 0;
    for (DWORD& nSwitch : m_aStateSwitches)
        nSwitch = 0;
    m_nState58Value = 0;
}

void CDerivedStats::Clear()
{
    ClearValues();
    ClearCollections();
    for (CSpellList& list : m_spells)
        list.Clear();
    m_domainSpells.Clear();
}

void CDerivedStats::ClearValues()
{
    const CDerivedLayout& layout = DerivedLayout();
    std::memcpy(reinterpret_cast<BYTE*>(this) + layout.nSpanBegin, layout.aCleared.data(), layout.aCleared.size());
    m_dwVisualState = 0;
    m_nTriggerByte = 0;
    m_nCriticalRangeBonus = 0;
    for (LONG& nBonus : m_aStrongestAbilityBonus)
        nBonus = 0;
    std::fill(std::begin(m_aDisabledButtons), std::end(m_aDisabledButtons), 0);
    std::fill(std::begin(m_aDisabledSpellTypes), std::end(m_aDisabledSpellTypes), 0);
    m_bDisableItems = 0;
}

// Works in a fixed order: base values, values derived from them, empty collections, entries the
// base itself grants, spells, then the rules that need the sprite. It overwrites earlier bonuses,
// so those have to be added again afterwards. A null file counts as one of size 0, and a null
// sprite skips the creature rules.
void CDerivedStats::Reload(CGameSprite* pSprite, const BYTE* pBaseStats, DWORD nSize, const CSpellList* pClassSpells,
                           const CSpellList* pDomainSpells)
{
    if (pBaseStats == nullptr)
        nSize = 0;
    BYTE* pThis = reinterpret_cast<BYTE*>(this);
    const CDerivedLayout& layout = DerivedLayout();
    BYTE* pSpan = pThis + layout.nSpanBegin;
    const size_t nSpan = (size_t)(layout.nSpanEnd - layout.nSpanBegin);
    const DWORD nRead = std::min(nSize, layout.nBaseBytes);
    CReloadKept& kept = KeptReloadFor(pBaseStats);
    // An empty aImage marks a slot not used yet, which matters for a null file, since its address
    // equals the slot's initial null. The nRead test keeps memcmp from being handed a null
    // pointer.
    if (!kept.aImage.empty() && kept.pBase == pBaseStats && kept.nSize == nSize &&
        (nRead == 0 || std::memcmp(kept.aBase.data(), pBaseStats, nRead) == 0)) {
        std::memcpy(pSpan, kept.aImage.data(), nSpan);
    } else {
        // A row with FILE_NONE takes its fixed value, which is 0 except for m_aStats53 at 100. The
        // others are read in their file width and stored in the record's: the attacks are 1 byte
        // there and 2 here.
        for (const CDerivedElement& element : layout.aElements) {
            const int64_t nValue = element.nFileOffset == FILE_NONE
                                       ? element.nReloadValue
                                       : ReadBaseElement(pBaseStats, nSize, element.nFileOffset, element.nFileWidth);
            SetElement(pThis + element.nObject, element.nWidth, 0, nValue);
        }
        kept.pBase = pBaseStats;
        kept.nSize = nSize;
        kept.aBase.assign(pBaseStats, pBaseStats + nRead);
        // The image is taken before the adjustments below, so it holds the plain file values and
        // both paths run those steps once. Saved later, it would lose another 10 of armor class on
        // each reuse.
        kept.aImage.assign(pSpan, pSpan + nSpan);
    }
    // The record counts armor class from 0 where the file counts from 10: 18 in the file becomes 8
    // here.
    m_nArmorClass = (SHORT)(m_nArmorClass - 10);
    // The mask is not read from the file but rebuilt from the levels: bit n stands for class n +
    // 1, so levels in classes 1 and 4 give 0x9.
    m_classMask = 0;
    for (int n = 0; n < CDERIVEDSTATS_CLASSES; ++n)
        if (m_aClassLevels[n] != 0)
            m_classMask |= 1u << n;

    // This has to come before the entries and immunities added below, which would otherwise be
    // wiped.
    ClearCollections();
    m_dwVisualState = 0;
    for (LONG& nBonus : m_aStrongestAbilityBonus)
        nBonus = 0;
    const DWORD nGrade = (DWORD)DerivedReadBase(pBaseStats, nSize, FILE_DAMAGE_REDUCTION_GRADE, W_U32);
    // Grades 1 to 5 absorb 5 times the grade and are bypassed by an enchantment equal to it: grade
    // 3 gives 15, bypassed by +3. Grade 6 gives 15, bypassed by +1. Grade 0 and anything above 6
    // add no entry.
    if (nGrade >= 1 && nGrade <= 6) {
        CDamageReductionEntry entry(nGrade == 6 ? 15 : (LONG)(5 * nGrade), nGrade == 6 ? 1 : (LONG)nGrade);
        for (LONG nType : CDAMAGEREDUCTIONENTRY_PHYSICAL_TYPES)
            entry.AddDamageType(nType);
        m_damageReduction.push_back(entry);
    }
    // A null pointer keeps the spells already held. Otherwise pClassSpells must point to
    // CSPELLLIST_NUM_CLASSES lists, all of which are copied.
    if (pClassSpells != nullptr)
        for (int n = 0; n < CSPELLLIST_NUM_CLASSES; ++n)
            m_spells[n] = pClassSpells[n];
    if (pDomainSpells != nullptr)
        m_domainSpells = *pDomainSpells;
    if (pSprite != nullptr)
        ReloadCreatureRules(pSprite);
}

// Adds what race, class levels, equipment and feats give. It reads m_aClassLevels and changes
// values Reload has just stored, so it must come after them; a second run over the same record
// would count attacks and armor class twice.
void CDerivedStats::ReloadCreatureRules(CGameSprite* pSprite)
{
    const CAIObjectType& type = pSprite->GetAIType();
    if (type.m_nRace == 2 || type.m_nRace == 3) {
        m_effectImmunities.insert(39);
        m_effectImmunities.insert(217);
    }
    const BYTE nPaladin = m_aClassLevels[7 - 1];
    if (nPaladin >= 1)
        m_effectImmunities.insert(78);
    if (nPaladin >= 2)
        m_effectImmunities.insert(24);
    const BYTE nDruid = m_aClassLevels[4 - 1];
    if (nDruid >= 9)
        m_effectImmunities.insert(25);
    if (nDruid >= 15)
        m_effectImmunities.insert(93);
    if (type.m_nRace == 4 && type.m_nSubRace == 2)
        m_effectImmunities.insert(109);
    const BYTE nMonk = m_aClassLevels[DERIVED_CLASS_MONK - 1];
    if (nMonk >= 5)
        m_effectImmunities.insert(78);
    if (nMonk >= 11)
        m_effectImmunities.insert(25);
    // An entry of 20 that a +1 weapon bypasses. It joins any entry the file's grade gave instead
    // of replacing it; ApplyDamageReduction later picks the better one that applies.
    if (nMonk >= 20) {
        CDamageReductionEntry entry(20, 1);
        for (LONG nType : CDAMAGEREDUCTIONENTRY_PHYSICAL_TYPES)
            entry.AddDamageType(nType);
        m_damageReduction.push_back(entry);
    }

    // A second weapon (not a shield) in the off hand is one more attack.
    const CGameSpriteEquipment& equipment = pSprite->m_equipment;
    const int nOffHand = pSprite->GetOffHandSlot();
    if (equipment.m_selectedWeapon != SLOT_NO_OFF_HAND_RULE && nOffHand >= 0 && nOffHand < CGAMESPRITEEQUIPMENT_SLOTS &&
        equipment.m_items[nOffHand] != nullptr) {
        const WORD nType = equipment.m_items[nOffHand]->GetItemType();
        // Reload does not run Clamp, so the limit is tested before each extra attack in this
        // method. A creature already at the maximum gains nothing.
        if (nType != 41 && nType != 47 && nType != 49 && nType != 53 && m_nNumberOfAttacks < CDERIVEDSTATS_ATTACKS_MAX)
            ++m_nNumberOfAttacks;
    }
    // The selected weapon's selected ability: type 1 is melee, 2 ranged, 4 launched.
    BYTE nAbilityType = 0;
    if (equipment.m_selectedWeapon < CGAMESPRITEEQUIPMENT_SLOTS) {
        CItem* pWeapon = equipment.m_items[equipment.m_selectedWeapon];
        // Release pairs with a successful Demand, and the ability's first byte is copied out
        // before it. Without a weapon or an ability the type stays 0, which matches none of the
        // feat tests below.
        if (pWeapon != nullptr && pWeapon->Demand()) {
            if (const BYTE* pAbility = pWeapon->GetAbility(equipment.m_selectedWeaponAbility))
                nAbilityType = pAbility[0];
            pWeapon->Release();
        }
    }
    const int nDefensiveLevel = pSprite->GetFeatUseLevel(19);
    if (nDefensiveLevel > 0 && nAbilityType == 1)
        m_nArmorClass = (SHORT)(m_nArmorClass + nDefensiveLevel);
    if (pSprite->GetFeatUseLevel(49) > 0 && (nAbilityType == 2 || nAbilityType == 4) &&
        m_nNumberOfAttacks < CDERIVEDSTATS_ATTACKS_MAX)
        ++m_nNumberOfAttacks;
    if (pSprite->HasFeat(16))
        ++m_nArmorClass;
    if (pSprite->HasFeat(13) && pSprite->HasFreeHand())
        m_aArmorClassModifiers[1] = (SHORT)(m_aArmorClassModifiers[1] + 1);
    // Both penalties are 0 or negative; skill ranks are bytes.
    const int nPenalty = pSprite->GetArmorProficiencyPenalty() + pSprite->GetOffHandPenalty();
    // One sum covers both penalties and goes to skills 6, 9 and 11, read as statistics 90, 27 and
    // 29. With -2 for armor and -1 for the off hand, a rank of 5 becomes 2.
    for (int nSkill : {6, 9, 11})
        m_aSkills[nSkill] = (signed char)(m_aSkills[nSkill] + nPenalty);
}

// Collections, spells and members outside the field table are not merged. Bounds apply on every
// call, so the order of bonuses can matter: strength 38 plus 5 is held at 40, and a following -5
// gives 35 instead of 38.
CDerivedStats& CDerivedStats::operator+=(const CDerivedStats& bonus)
{
    BYTE* pThis = reinterpret_cast<BYTE*>(this);
    const BYTE* pBonus = reinterpret_cast<const BYTE*>(&bonus);
    const CDerivedLayout& layout = DerivedLayout();
    // 32-bit words wrap (a negative bonus to an unsigned value is a wrapped word, which the
    // bounds then catch); narrower values hold at their limits.
    for (const CDerivedRun& run : layout.aSumRuns32)
        CombineRun<DWORD>(pThis + run.nObject, pBonus + run.nObject, run.nCount, [](DWORD a, DWORD b) { return a + b; });
    for (const CDerivedRun& run : layout.aOrRuns32)
        CombineRun<DWORD>(pThis + run.nObject, pBonus + run.nObject, run.nCount, [](DWORD a, DWORD b) { return a | b; });
    // The sum is formed as int before it is held: 32000 + 1000 gives 33000 and is stored as 32767,
    // where a plain cast to SHORT would turn negative.
    for (const CDerivedRun& run : layout.aSumRuns16)
        CombineRun<SHORT>(pThis + run.nObject, pBonus + run.nObject, run.nCount,
                          [](SHORT a, SHORT b) { return (SHORT)std::clamp(a + b, -32768, 32767); });
    for (const CDerivedRun& run : layout.aSumRunsU8)
        CombineRun<BYTE>(pThis + run.nObject, pBonus + run.nObject, run.nCount,
                         [](BYTE a, BYTE b) { return (BYTE)std::min(a + b, 255); });
    for (const CDerivedRun& run : layout.aSumRunsS8)
        CombineRun<signed char>(pThis + run.nObject, pBonus + run.nObject, run.nCount,
                                [](signed char a, signed char b) { return (signed char)std::clamp(a + b, -128, 127); });
    Clamp();
    return *this;
}

// Each bound touches its own element alone, so the order of the two loops does not matter, and a
// second run changes nothing.
void CDerivedStats::Clamp()
{
    BYTE* pThis = reinterpret_cast<BYTE*>(this);
    const CDerivedLayout& layout = DerivedLayout();
    for (const CDerivedRange16& range : layout.aRanges16) {
        SHORT nValue;
        std::memcpy(&nValue, pThis + range.nObject, sizeof(nValue));
        nValue = std::clamp(nValue, range.nLow, range.nHigh);
        std::memcpy(pThis + range.nObject, &nValue, sizeof(nValue));
    }
    for (const CDerivedBound& bound : layout.aBounds) {
        void* pElement = pThis + bound.nObject;
        int64_t nValue = GetElement(pElement, bound.nWidth, 0);
        switch (bound.nBound) {
        case B_STATE:
            // A dead creature keeps just the masked bits: 0x811 becomes 0x800. Without the dead
            // flag the state is left whole.
            if (nValue & DERIVED_STATE_DEAD)
                nValue &= STATE_DEAD_KEEPS;
            break;
        case B_MIN: nValue = std::max<int64_t>(nValue, bound.nLow); break;
        case B_RANGE: nValue = std::clamp<int64_t>(nValue, bound.nLow, bound.nHigh); break;
        case B_MAX_UNSIGNED: {
            // Cast to the element's own width, a negative value becomes a large one: -1 in
            // m_nTranslucency reads as 65535 and is held at 255.
            const uint64_t nUnsigned = bound.nWidth == W_S16 ? (WORD)nValue : (DWORD)nValue;
            if (nUnsigned > (uint64_t)bound.nHigh)
                nValue = bound.nHigh;
            break;
        }
        default: break;
        }
        SetElement(pElement, bound.nWidth, 0, nValue);
    }
}

// Looks the number up in aPlaces instead of walking the field table. The result is signed, so a
// 32-bit value of 0x80000000 or more comes back negative; 0xFFFFFFFF reads as -1.
LONG CDerivedStats::GetStat(int nStat) const
{
    if (IsUnavailableStat(nStat)) {
        CString sMessage;
        sMessage.Format("statistic %d is not available: read as 0", nStat);
        SnReport(__LINE__, __FILE__, sMessage);
        return 0;
    }
    const CDerivedPlace& place = DerivedLayout().aPlaces[(size_t)nStat];
    if (place.nWidth == 0xFF)
        return 0;
    return (LONG)GetElement(reinterpret_cast<const BYTE*>(this) + place.nObject, place.nWidth, 0);
}

// Ignores a bad number without a report and applies no bounds: 60 written to strength, number 36,
// stays 60 until Clamp next runs and makes it 40.
void CDerivedStats::SetStat(int nStat, LONG nValue)
{
    if (IsUnavailableStat(nStat))
        return;
    const CDerivedPlace& place = DerivedLayout().aPlaces[(size_t)nStat];
    if (place.nWidth == 0xFF)
        return;
    SetElement(reinterpret_cast<BYTE*>(this) + place.nObject, place.nWidth, 0, nValue);
}

// Writes the record in table order, each element in its own width, negative values as their two's
// complement bits. The buffer comes from new[] and passes to the caller, who frees it with
// delete[].
void CDerivedStats::MarshalStats(BYTE** ppData, DWORD* pnSize) const
{
    *pnSize = CDERIVEDSTATS_RECORD_BYTES;
    *ppData = new BYTE[CDERIVEDSTATS_RECORD_BYTES];
    CByteWriter writer(*ppData, CDERIVEDSTATS_RECORD_BYTES);
    int nFields = 0;
    const CDerivedStatsField* pFields = GetFields(&nFields);
    for (int nField = 0; nField < nFields; ++nField) {
        const CDerivedStatsField& field = pFields[nField];
        for (int n = 0; n < field.nCount; ++n) {
            const int64_t nValue = GetElement(field.Field(*this), field.nWidth, n);
            switch (WidthBytes(field.nWidth)) {
            case 4: writer.WriteU32((DWORD)nValue); break;
            case 2: writer.WriteU16((WORD)nValue); break;
            default: writer.WriteU8((BYTE)nValue); break;
            }
        }
    }
    SN_ASSERT(!writer.Failed(), "the statistics record is 392 bytes");
}

// Takes back what MarshalStats wrote. Any other size is refused before a value is changed, so
// FALSE leaves the record as it was. Collections and spells are not part of the byte form and stay
// as they are.
BOOL CDerivedStats::UnmarshalStats(const BYTE* pData, DWORD nSize)
{
    if (pData == nullptr || nSize != CDERIVEDSTATS_RECORD_BYTES)
        return FALSE;
    CByteReader reader(pData, nSize);
    int nFields = 0;
    const CDerivedStatsField* pFields = GetFields(&nFields);
    for (int nField = 0; nField < nFields; ++nField) {
        const CDerivedStatsField& field = pFields[nField];
        // The class data stay ours: they are kept by SetClassLevel, never taken from a peer.
        const BOOL bKeep = field.nOffset == 0x042 || field.nOffset == 0x046 || field.nOffset == 0x047;
        // Kept fields are still read, because skipping them would leave the reader short and shift
        // every field after them.
        for (int n = 0; n < field.nCount; ++n) {
            int64_t nValue = 0;
            switch (field.nWidth) {
            case W_U32: nValue = reader.ReadU32(); break;
            case W_S16: nValue = reader.ReadS16(); break;
            case W_U8: nValue = reader.ReadU8(); break;
            default: nValue = (signed char)reader.ReadU8(); break;
            }
            if (!bKeep)
                SetElement(field.Field(*this), field.nWidth, n, nValue);
        }
    }
    Clamp();
    return TRUE;
}

BYTE CDerivedStats::GetClassLevel(BYTE nClass) const
{
    if (nClass < 1 || nClass > CDERIVEDSTATS_CLASSES) {
        SnReport(__LINE__, __FILE__, "GetClassLevel: not a class 1-11, read as 0");
        return 0;
    }
    return m_aClassLevels[nClass - 1];
}

void CDerivedStats::SetClassLevel(BYTE nClass, BYTE nLevel)
{
    if (nClass < 1 || nClass > CDERIVEDSTATS_CLASSES) {
        SnReport(__LINE__, __FILE__, "SetClassLevel: not a class 1-11, nothing set");
        return;
    }
    // The total moves by the change in this class: total 12, class from 5 to 7, gives 14. It has
    // to be computed before the old class level is overwritten on the next line.
    m_nLevel = (BYTE)std::clamp(m_nLevel + nLevel - m_aClassLevels[nClass - 1], 0, 255);
    m_aClassLevels[nClass - 1] = nLevel;
    // Keeps the mask as Reload derives it, with the bit set exactly when the level is above 0.
    // GetClassMaskLevel relies on it.
    if (nLevel != 0)
        m_classMask |= 1u << (nClass - 1);
    else
        m_classMask &= ~(1u << (nClass - 1));
}

// The comparison is strict, so a tie goes to the lower class number: 5 in class 2 and 5 in class 8
// give 2. With no levels at all the answer is 1, not 0.
BYTE CDerivedStats::GetBestClass() const
{
    BYTE nBest = 1;
    for (int n = 1; n < CDERIVEDSTATS_CLASSES; ++n)
        if (m_aClassLevels[n] > m_aClassLevels[nBest - 1])
            nBest = (BYTE)(n + 1);
    return nBest;
}

// Bit n of dwMask selects class n + 1, so 0x41 sums classes 1 and 7. Classes missing from
// m_classMask add nothing, even when dwMask names them.
int CDerivedStats::GetClassMaskLevel(DWORD dwMask) const
{
    int nSum = 0;
    for (int n = 0; n < CDERIVEDSTATS_CLASSES; ++n)
        if ((dwMask & m_classMask & (1u << n)) != 0)
            nSum += m_aClassLevels[n];
    return nSum;
}

int CDerivedStats::GetArcaneCasterLevel() const
{
    return std::max(GetArcaneLevel(), 1);
}

CSpellList* CDerivedStats::GetClassSpellList(BYTE nClass)
{
    // A class whose index falls outside the spell lists gets null, so callers must test the
    // result. Otherwise the pointer goes into this object and lasts no longer than it does.
    const int nIndex = COrvGame::GetSpellCasterIndex(nClass);
    if (nIndex < 0 || nIndex >= CSPELLLIST_NUM_CLASSES)
        return nullptr;
    return &m_spells[nIndex];
}

// Finds the live effect behind an entry and calls fnVisit on it. The callback runs while the
// creature is shared, so its references must not be kept past the call. FALSE also covers an
// effect still listed but marked done.
BOOL CDerivedStats::VisitReductionSource(const CDamageReductionEntry& entry,
                                         const std::function<void(CGameSprite&, CGameEffect&)>& fnVisit)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr || entry.m_nSourceEffect == 0)
        return FALSE;
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pObject = nullptr;
    // This return skips FreeShare because the share was not obtained. Past this point the
    // FreeShare below has to be reached, even when the object is no creature.
    if (objects.GetShareWaiting(entry.m_nSourceCreatureId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
        CGameObjectArray::SUCCESS)
        return FALSE;
    BOOL bFound = FALSE;
    if (CGameSprite* pCreature = dynamic_cast<CGameSprite*>(pObject)) {
        for (CGameEffectList* pList : {&pCreature->m_equippedEffects, &pCreature->m_aEffects}) {
            for (POSITION pos = pList->GetHeadPosition(); pos != nullptr && !bFound;) {
                CGameEffect* pEffect = pList->GetEffect(pos);
                // The position moves on before the callback runs, because the callback may remove
                // this effect from the list, as ApplyDamageReduction's does for a spent one.
                pList->GetNext(pos);
                if (pEffect->m_nHandle == entry.m_nSourceEffect && !pEffect->m_done) {
                    bFound = TRUE;
                    fnVisit(*pCreature, *pEffect);
                }
            }
            if (bFound)
                break;
        }
    }
    objects.FreeShare(entry.m_nSourceCreatureId, CGameObjectArray::THREAD_ASYNCH, -1);
    return bFound;
}

// Returns an index, as ApplyDamageReduction has to erase the entry by position, or -1 when none
// applies. Equal amounts go to the entry that comes first.
int CDerivedStats::FindBestReduction(LONG nWeaponEnchantment, LONG nDamageType, BOOL bSpecificOnly) const
{
    int nBest = -1;
    for (size_t n = 0; n < m_damageReduction.size(); ++n) {
        const CDamageReductionEntry& entry = m_damageReduction[n];
        if (!entry.Applies(nWeaponEnchantment, nDamageType))
            continue;
        // With bSpecificOnly an entry must name the damage type itself and at least one physical
        // type; entries with an empty type list drop out here although Applies accepts them.
        if (bSpecificOnly && (entry.IsGeneral() || !entry.CoversType(nDamageType)))
            continue;
        // The effective amount is compared, so a counted entry of 20 with 3 left loses to a plain
        // one of 5.
        if (nBest < 0 || entry.GetEffectiveAmount() > m_damageReduction[(size_t)nBest].GetEffectiveAmount())
            nBest = (int)n;
    }
    return nBest;
}

// The single best entry absorbs; entries do not add up. With entries of 10 and 5 that both apply,
// 12 damage leaves 2. Entries may be erased here, so pointers from GetBestDamageReduction do not
// outlive this call.
LONG CDerivedStats::ApplyDamageReduction(LONG nDamage, LONG nWeaponEnchantment, LONG nDamageType)
{
    // A counted entry whose effect is gone is purged first: nothing of it may count again.
    for (size_t n = 0; n < m_damageReduction.size();) {
        const CDamageReductionEntry& entry = m_damageReduction[n];
        // Erasing moves the next entry to index n, so n advances just when nothing was erased. A
        // counted entry without a source handle is kept.
        if (entry.IsCounted() && entry.m_nSourceEffect != 0 &&
            !VisitReductionSource(entry, [](CGameSprite&, CGameEffect&) {}))
            m_damageReduction.erase(m_damageReduction.begin() + (LONG)n);
        else
            ++n;
    }
    const int nBest = FindBestReduction(nWeaponEnchantment, nDamageType, FALSE);
    if (nBest < 0)
        return nDamage;
    CDamageReductionEntry& entry = m_damageReduction[(size_t)nBest];
    BOOL bExhausted = FALSE;
    const LONG nLeft = entry.Absorb(nDamage, &bExhausted);
    if (entry.IsCounted()) {
        // These copies are taken before the erase, which destroys the entry or moves another into
        // its place and leaves the reference unusable.
        const LONG nRemaining = entry.m_nRemaining;
        const CDamageReductionEntry source = entry;
        if (bExhausted)
            m_damageReduction.erase(m_damageReduction.begin() + nBest);
        // The effect keeps the counter for the next rebuild; a spent one goes with its entry.
        VisitReductionSource(source, [&](CGameSprite& creature, CGameEffect& effect) {
            // With 10 left and 4 absorbed, 6 is stored here, so entry and effect agree after each
            // hit.
            effect.m_param1 = nRemaining;
            if (bExhausted)
                creature.RemoveEffect(&effect);
        });
    }
    return std::max<LONG>(nLeft, 0);
}

// Asks for specific entries and changes nothing. The pointer goes into m_damageReduction and must
// not be used once Reload, Clear or ApplyDamageReduction has changed that vector.
const CDamageReductionEntry* CDerivedStats::GetBestDamageReduction(LONG nWeaponEnchantment, LONG nDamageType) const
{
    const int nBest = FindBestReduction(nWeaponEnchantment, nDamageType, TRUE);
    return nBest < 0 ? nullptr : &m_damageReduction[(size_t)nBest];
}

// Looks at neither enchantment nor damage type, so the entry returned may still fail Applies for a
// given hit. Null means there is no general entry.
const CDamageReductionEntry* CDerivedStats::GetBestGeneralDamageReduction() const
{
    const CDamageReductionEntry* pBest = nullptr;
    for (const CDamageReductionEntry& entry : m_damageReduction)
        if (entry.IsGeneral() && (pBest == nullptr || entry.GetEffectiveAmount() > pBest->GetEffectiveAmount()))
            pBest = &entry;
    return pBest;
}

// Gives the index into m_aDisabledSpellTypes; -1 marks a type no flag governs, which
// IsSpellTypeDisabled reports as not disabled.
int CDerivedStats::GetSpellTypeFlag(WORD nSpellType)
{
    // The effects that stop a caster (rage, polymorph) set flags 0 and 1 and leave the
    // creature its innate abilities, so flag 2 is theirs.
    switch (nSpellType) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    default: return -1;
    }
}

BOOL CDerivedStats::IsSpellTypeDisabled(WORD nSpellType) const
{
    const int nFlag = GetSpellTypeFlag(nSpellType);
    return nFlag >= 0 && m_aDisabledSpellTypes[nFlag] != 0;
}

BOOL CDerivedStats::HasSpellState(int nState) const
{
    if (nState < 0 || nState >= CDERIVEDSTATS_SPELL_STATES)
        return FALSE;
    // The states are packed 32 to a word: state 70 is bit 6 of word 2.
    return (m_spellStates[nState / 32] >> (nState % 32)) & 1;
}

// operator+= ors these words, so a state cleared here comes back if a bonus holding it is added
// later. A number out of range changes nothing.
void CDerivedStats::SetSpellState(int nState, BOOL bOn)
{
    if (nState < 0 || nState >= CDERIVEDSTATS_SPELL_STATES)
        return;
    if (bOn)
        m_spellStates[nState / 32] |= 1u << (nState % 32);
    else
        m_spellStates[nState / 32] &= ~(1u << (nState % 32));
}
