// The member table drives one rule. A row gives the base field (creature-file offset and
// width), the derived statistic, the range, the rule family and its flags; ApplyEffect reads
// the row of its opcode and runs the family's branch of the mode and timing. Arithmetic is in
// 64 bits and limited where the row says, so a penalty never wraps a field to its maximum;
// only the non-permanent increments keep their 16-bit sums without limit, as the bonus
// statistics then add into the derived ones under the record's own bounds.
#include "Tarsen/effects/CGameEffectModifier.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>

#include "Tarsen/creatures/CGameSprite.h"
#include "platform/CString.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The kind picks the branch in CModifierRule::Apply. Morale, armor class, attacks, casting
// failure, duration and damage have methods of their own; the other kinds share Permanent,
// Increment, Set and Percent.
enum ModifierKind : BYTE {
    KIND_MORALE,       // every timing writes the base once
    KIND_RESIST,       // signed-byte base, 0..100; the temporary set only raises
    KIND_MAGIC_RESIST, // no base: every timing is temporary, read against the snapshot
    KIND_SAVE,         // signed-byte base, -40..40
    KIND_ABILITY,      // unsigned-byte base, 1..40; the temporary increment stacks
    KIND_THAC0,        // signed-byte base, 1..40; the temporary increment goes straight in
    KIND_PERCENT_BYTE, // unsigned-byte base, 0..100 (fatigue, intoxication)
    KIND_WORD32,       // 32-bit base (experience, gold)
    KIND_BYTE_PLAIN,   // unsigned-byte base, no range of its own (morale break, reputation)
    KIND_SKILL,        // a skill byte
    KIND_SKILL_RULE,   // a skill byte held to 0..100 (lore, skill 0)
    KIND_LUCK,         // signed-byte base, -20..20
    KIND_AC,
    KIND_ATTACKS,
    KIND_CASTING_FAILURE,
    KIND_DURATION_MOD,
    KIND_DAMAGE_MOD,
};

enum BaseWidth : BYTE { BASE_NONE, BASE_U8, BASE_S8, BASE_U32 };

constexpr BYTE FLAG_REFRESH = 0x01;         // the character record is sent again
constexpr BYTE FLAG_SET_NO_REPASS = 0x02;   // a permanent set asks for no other pass
constexpr BYTE FLAG_NO_PERMANENT = 0x04;    // timing 1 behaves as any other timing
constexpr BYTE FLAG_GOLD = 0x10;            // increment and percentage take param1's low 16 bits

constexpr LONG NO_LOW = INT32_MIN;
constexpr LONG NO_HIGH = INT32_MAX;
// Must never reach Stack, which uses the field as an index. Only KIND_ABILITY rows go there, and
// each of them has an index from 0 to 5.
constexpr BYTE NO_STRONGEST = 0xFF;
// Not the timing that makes Apply write the base: increments with this one still go to the bonus
// statistics.
constexpr DWORD TIMING_SAVED_PERMANENT = 9;

// One opcode's rule as plain data. The range binds only where Limit is called; the shared
// temporary increments pass it by, and so do the armor class and attacks methods.
struct ModifierRow {
    WORD nOpcode;
    BYTE nKind;
    WORD nBase;   // creature-file offset
    BYTE nWidth;
    BYTE nStat;   // derived statistic id
    LONG nLow;
    LONG nHigh;
    BYTE nFlags;
    BYTE nRoutedStat; // timing 9 sends the increment to this 32-bit statistic; 0 none
    BYTE nStrongest;  // the ability's strongest-bonus field
};

// clang-format off
constexpr ModifierRow MODIFIER_ROWS[] = {
    // opcode kind               base   width    stat low     high     flags                             routed strongest
    {0,   KIND_AC,              0,     BASE_NONE, 0,  NO_LOW, NO_HIGH, 0,                                0,  NO_STRONGEST},
    {1,   KIND_ATTACKS,         0x051, BASE_U8,  8,   NO_LOW, 5,       0,                                0,  NO_STRONGEST},
    {6,   KIND_ABILITY,         0x26b, BASE_U8,  42,  1,      40,      0,                                0,  5},
    {10,  KIND_ABILITY,         0x26a, BASE_U8,  41,  1,      40,      0,                                0,  4},
    {15,  KIND_ABILITY,         0x269, BASE_U8,  40,  1,      40,      0,                                0,  3},
    {19,  KIND_ABILITY,         0x267, BASE_U8,  38,  1,      40,      0,                                0,  1},
    {21,  KIND_SKILL_RULE,      0x220, BASE_S8,  12,  0,      100,     FLAG_REFRESH,                     0,  NO_STRONGEST},
    {22,  KIND_LUCK,            0x067, BASE_S8,  32,  -20,    20,      0,                                0,  NO_STRONGEST},
    {23,  KIND_MORALE,          0x26c, BASE_U8,  0,   0,      20,      0,                                0,  NO_STRONGEST},
    {27,  KIND_RESIST,          0x058, BASE_S8,  17,  0,      100,     0,                                0,  NO_STRONGEST},
    {28,  KIND_RESIST,          0x056, BASE_S8,  15,  0,      100,     0,                                0,  NO_STRONGEST},
    {29,  KIND_RESIST,          0x057, BASE_S8,  16,  0,      100,     0,                                0,  NO_STRONGEST},
    {30,  KIND_RESIST,          0x055, BASE_S8,  14,  0,      100,     0,                                0,  NO_STRONGEST},
    {31,  KIND_MAGIC_RESIST,    0,     BASE_NONE, 73, NO_LOW, NO_HIGH, FLAG_NO_PERMANENT,                0,  NO_STRONGEST},
    {33,  KIND_SAVE,            0x052, BASE_S8,  9,   -40,    40,      0,                                0,  NO_STRONGEST},
    {34,  KIND_SAVE,            0x053, BASE_S8,  10,  -40,    40,      0,                                0,  NO_STRONGEST},
    {35,  KIND_SAVE,            0x054, BASE_S8,  11,  -40,    40,      FLAG_SET_NO_REPASS,               0,  NO_STRONGEST},
    {44,  KIND_ABILITY,         0x266, BASE_U8,  36,  1,      40,      0,                                0,  0},
    {49,  KIND_ABILITY,         0x268, BASE_U8,  39,  1,      40,      0,                                0,  2},
    {54,  KIND_THAC0,           0x050, BASE_S8,  7,   1,      40,      0,                                0,  NO_STRONGEST},
    {59,  KIND_SKILL,           0x221, BASE_S8,  27,  NO_LOW, NO_HIGH, FLAG_REFRESH,                     91, NO_STRONGEST},
    {60,  KIND_CASTING_FAILURE, 0,     BASE_NONE, 51, NO_LOW, NO_HIGH, 0,                                0,  NO_STRONGEST},
    {61,  KIND_SKILL_RULE,      0x218, BASE_S8,  25,  0,      100,     FLAG_REFRESH,                     0,  NO_STRONGEST},
    {73,  KIND_DAMAGE_MOD,      0,     BASE_NONE, 50, -20,    20,      0,                                0,  NO_STRONGEST},
    {86,  KIND_RESIST,          0x05c, BASE_S8,  21,  0,      100,     0,                                0,  NO_STRONGEST},
    {87,  KIND_RESIST,          0x05d, BASE_S8,  22,  0,      100,     0,                                0,  NO_STRONGEST},
    {88,  KIND_RESIST,          0x05e, BASE_S8,  23,  0,      100,     0,                                0,  NO_STRONGEST},
    {89,  KIND_RESIST,          0x05f, BASE_S8,  24,  0,      100,     0,                                0,  NO_STRONGEST},
    {90,  KIND_SKILL,           0x222, BASE_S8,  26,  0,      NO_HIGH, FLAG_REFRESH,                    0,  NO_STRONGEST},
    {91,  KIND_SKILL,           0x224, BASE_S8,  28,  0,      NO_HIGH, FLAG_REFRESH,                    0,  NO_STRONGEST},
    {92,  KIND_SKILL,           0x223, BASE_S8,  29,  0,      NO_HIGH, FLAG_REFRESH,                    0,  NO_STRONGEST},
    {93,  KIND_PERCENT_BYTE,    0x065, BASE_U8,  30,  0,      100,     0,                                0,  NO_STRONGEST},
    {94,  KIND_PERCENT_BYTE,    0x066, BASE_U8,  31,  0,      100,     0,                                0,  NO_STRONGEST},
    {95,  KIND_SKILL,           0x227, BASE_S8,  33,  0,      NO_HIGH, FLAG_REFRESH,                    0,  NO_STRONGEST},
    {99,  KIND_DURATION_MOD,    0,     BASE_NONE, 53, NO_LOW, NO_HIGH, 0,                                0,  NO_STRONGEST},
    {104, KIND_WORD32,          0x018, BASE_U32, 44,  0,      NO_HIGH, 0,                                0,  NO_STRONGEST},
    {105, KIND_WORD32,          0x01c, BASE_U32, 45,  0,      NO_HIGH, FLAG_GOLD,                        0,  NO_STRONGEST},
    {106, KIND_BYTE_PLAIN,      0x26d, BASE_U8,  46,  0,      255,     0,                                0,  NO_STRONGEST},
    {108, KIND_BYTE_PLAIN,      0x044, BASE_U8,  48,  0,      255,     0,                                0,  NO_STRONGEST},
    {297, KIND_SKILL,           0x21e, BASE_S8,  90,  NO_LOW, NO_HIGH, FLAG_REFRESH | FLAG_NO_PERMANENT, 92, NO_STRONGEST},
    {298, KIND_SKILL,           0x226, BASE_S8,  94,  0,      NO_HIGH, FLAG_REFRESH,                    0,  NO_STRONGEST},
};
// clang-format on

constexpr DWORD MODE_INCREMENT = 0;
constexpr DWORD MODE_SET = 1;
constexpr DWORD MODE_PERCENT = 2;
// Among the kinds that share Apply's common path, only opcode 15 accepts this mode; the others
// refuse whatever is above MODE_PERCENT.
constexpr DWORD MODE_RANDOM_DEXTERITY = 3;

constexpr DWORD DEXTERITY_RANDOM_STRREF = 3798;
constexpr DWORD DEXTERITY_RANDOM_ICON = 75;
constexpr DWORD DEXTERITY_RANDOM_STATE = 45;
constexpr LONG DEXTERITY_RANDOM_CEILING = 20;
constexpr DWORD CASTING_FAILURE_STAT = 51;
constexpr DWORD DURATION_MOD_STAT = 53;
constexpr BYTE MORALE_BREAK_STAT = 46; // its bonus and derived value are 32-bit

// Every modifier effect finds its row on every pass: by opcode, in one look-up.
const ModifierRow* FindRow(DWORD nOpcode)
{
    // Filled on the first call; the language runs a local static's initialiser once even when
    // threads race for it. The pointers stay valid because MODIFIER_ROWS lasts as long as the
    // program. If two rows named one opcode, the first would win.
    static const std::array<const ModifierRow*, CGAMEEFFECT_OPCODE_COUNT> s_aByOpcode = [] {
        std::array<const ModifierRow*, CGAMEEFFECT_OPCODE_COUNT> aByOpcode{};
        for (const ModifierRow& row : MODIFIER_ROWS)
            if (row.nOpcode < aByOpcode.size() && aByOpcode[row.nOpcode] == nullptr)
                aByOpcode[row.nOpcode] = &row;
        return aByOpcode;
    }();
    return nOpcode < s_aByOpcode.size() ? s_aByOpcode[nOpcode] : nullptr;
}

// Reported once per opcode and run: an item that carries such an effect applies it every pass.
std::atomic<DWORD> s_aReportedModes[CGAMEEFFECT_OPCODE_COUNT / 32 + 1];

// nOpcode indexes the array unchecked, so it must be below CGAMEEFFECT_OPCODE_COUNT. ApplyRow
// calls this only after FindRow has found a row, which guarantees that.
void ReportMode(DWORD nOpcode, DWORD dwParam2)
{
    // One bit per opcode in 32-bit words: opcode 73 is bit 9 of word 2.
    const DWORD dwBit = 1u << (nOpcode % 32);
    // fetch_or answers the bits as they were before, so only the first caller sees the bit clear
    // and goes on to report.
    if ((s_aReportedModes[nOpcode / 32].fetch_or(dwBit) & dwBit) != 0)
        return;
    CString sText;
    sText.Format("effect %u: param2 %u names no mode of its own; it changes nothing", (unsigned)nOpcode,
                 (unsigned)dwParam2);
    SnReport(__LINE__, __FILE__, sText);
}

LONG Limit(const ModifierRow& row, int64_t nValue)
{
    // Clamping in 64 bits before narrowing makes a large sum end at the row's bound instead of
    // wrapping. For opcode 44, with its range of 1 to 40, a result of 45 becomes 40.
    return (LONG)std::clamp<int64_t>(nValue, row.nLow, row.nHigh);
}

int64_t ReadBase(const ModifierRow& row, const CGameSprite& sprite)
{
    switch (row.nWidth) {
    case BASE_U8: return sprite.m_baseStats.U8(row.nBase);
    // Both byte widths read the same stored byte; the cast restores the sign, so 0xFB is -5 here
    // and 251 above.
    case BASE_S8: return (signed char)sprite.m_baseStats.U8(row.nBase);
    case BASE_U32: return sprite.m_baseStats.U32(row.nBase);
    default: return 0;
    }
}

// Clamps once more, to the width of the field, for rows whose own range is open. For opcode 59 a
// base of 120 plus 20 is stored as 127; a bare cast would give -116.
void WriteBase(const ModifierRow& row, CGameSprite& sprite, int64_t nValue)
{
    switch (row.nWidth) {
    case BASE_U8: sprite.m_baseStats.SetU8(row.nBase, (BYTE)std::clamp<int64_t>(nValue, 0, 255)); break;
    case BASE_S8: sprite.m_baseStats.SetU8(row.nBase, (BYTE)(signed char)std::clamp<int64_t>(nValue, -128, 127)); break;
    case BASE_U32: sprite.m_baseStats.SetU32(row.nBase, (DWORD)std::clamp<int64_t>(nValue, 0, UINT32_MAX)); break;
    default: break;
    }
}

// Adds into a statistic in 16 bits without limit, as the bonus statistics sum.
void AddShort(CDerivedStats& stats, int nStat, LONG nAmount)
{
    // The amount and the sum are both cut to 16 bits, so 32767 plus 1 becomes -32768.
    stats.SetStat(nStat, (SHORT)(stats.GetStat(nStat) + (SHORT)nAmount));
}

// Applies one row to one creature within a single ApplyRow call. It keeps references to the
// effect, the row and the creature's statistics, so it must not outlive them.
class CModifierRule {
public:
    CModifierRule(CGameEffect& effect, const ModifierRow& row, CGameSprite& sprite)
        : m_effect(effect), m_row(row), m_sprite(sprite), m_derived(sprite.m_derivedStats),
          m_bonus(sprite.m_effectBonusStats), m_dwMode(effect.m_param2), m_nParam1(effect.m_param1)
    {
    }

    // FALSE when the mode is none of the row's.
    BOOL Apply()
    {
        // These kinds judge mode and timing themselves, so they leave before the shared mode
        // check: armor class knows modes up to 7 and damage up to 10.
        switch (m_row.nKind) {
        case KIND_AC: return ApplyArmorClass();
        case KIND_ATTACKS: return ApplyAttacks();
        case KIND_CASTING_FAILURE: return ApplyCastingFailure();
        case KIND_DURATION_MOD: return ApplyDurationMod();
        case KIND_DAMAGE_MOD: return ApplyDamageMod();
        case KIND_MORALE: return ApplyMorale();
        default: break;
        }
        // Has to come before the check below, which would refuse mode 3.
        if (m_dwMode == MODE_RANDOM_DEXTERITY && m_row.nOpcode == 15)
            return ApplyRandomDexterity();
        if (m_dwMode > MODE_PERCENT)
            return FALSE;
        // A row with FLAG_NO_PERMANENT takes the temporary path even with the permanent timing, so
        // its base field is not written.
        const BOOL bPermanent = m_effect.GetTimingMode() == CGAMEEFFECT_TIMING_PERMANENT &&
                                (m_row.nFlags & FLAG_NO_PERMANENT) == 0;
        if (bPermanent) {
            WriteBase(m_row, m_sprite, Limit(m_row, Permanent()));
            m_effect.m_done = TRUE;
            // Only a set on a row with FLAG_SET_NO_REPASS leaves this FALSE; opcode 35 is the one
            // row that carries the flag.
            m_effect.m_statsChanged = !(m_dwMode == MODE_SET && (m_row.nFlags & FLAG_SET_NO_REPASS) != 0);
            return TRUE;
        }
        switch (m_dwMode) {
        case MODE_INCREMENT: Increment(); break;
        case MODE_SET: Set(); break;
        default: Percent(); break;
        }
        // The effect does not finish itself here, so it can be applied again on a later pass.
        m_effect.m_done = FALSE;
        return TRUE;
    }

private:
    // The part of param1 each family reads.
    LONG Param() const
    {
        switch (m_row.nKind) {
        case KIND_RESIST:
        case KIND_SAVE:
        case KIND_SKILL:
        case KIND_SKILL_RULE:
            // The width changes the value: outside the percentage mode a param1 of 200 reads as
            // -56 here, while a percentage of 200 stays 200.
            return m_dwMode == MODE_PERCENT ? (SHORT)m_nParam1 : (signed char)m_nParam1;
        case KIND_LUCK:
            return m_dwMode == MODE_INCREMENT || m_dwMode == MODE_SET ? (signed char)m_nParam1 : (SHORT)m_nParam1;
        case KIND_WORD32:
            // Gold is narrowed except in a set: a param1 of 70000 is added as 4464 but set as
            // 70000. Experience, without the flag, keeps all 32 bits.
            return (m_row.nFlags & FLAG_GOLD) != 0 && m_dwMode != MODE_SET ? (SHORT)m_nParam1 : m_nParam1;
        case KIND_BYTE_PLAIN:
            if (m_dwMode == MODE_SET)
                return (BYTE)m_nParam1;
            // Statistic 46 keeps the whole param1 to match its 32-bit sum in Increment; the other
            // plain byte row reads 16 bits.
            return m_row.nStat == MORALE_BREAK_STAT ? m_nParam1 : (SHORT)m_nParam1;
        default:
            return (SHORT)m_nParam1;
        }
    }

    // Only computes the new base; Apply limits and writes it.
    int64_t Permanent() const
    {
        const int64_t nBase = ReadBase(m_row, m_sprite);
        const int64_t nParam = Param();
        switch (m_dwMode) {
        case MODE_INCREMENT: return nBase + nParam;
        case MODE_SET: return nParam;
        // Multiplying first keeps the fraction until the end, and 64 bits hold the product: 150
        // percent of 15 is 2250 / 100, which gives 22.
        default: return nParam * nBase / 100;
        }
    }

    // Sums go to m_bonus, apart from THAC0, which is added straight to m_derived, and opcode 15,
    // which is handed to SetDexterityModifier. The row's range is not applied to any of these
    // sums.
    void Increment()
    {
        const LONG nParam = Param();
        switch (m_row.nKind) {
        case KIND_ABILITY:
            if (m_row.nOpcode == 15)
                CGameEffect::SetDexterityModifier(&m_sprite, nParam);
            else
                Stack(nParam);
            return;
        case KIND_THAC0:
            AddShort(m_derived, m_row.nStat, nParam);
            return;
        case KIND_MAGIC_RESIST:
            // A penalty is dropped when the snapshot stands at exactly 100; a bonus is still added
            // then.
            if (nParam < 0 && m_sprite.m_derivedStatsSnapshot.GetStat(m_row.nStat) == 100)
                return;
            AddShort(m_bonus, m_row.nStat, nParam);
            return;
        case KIND_WORD32:
        case KIND_BYTE_PLAIN:
            // These sums need all 32 bits: AddShort would turn an experience bonus of 40000 into
            // -25536.
            if (m_row.nStat == MORALE_BREAK_STAT || m_row.nKind == KIND_WORD32) {
                m_bonus.SetStat(m_row.nStat, m_bonus.GetStat(m_row.nStat) + nParam);
                return;
            }
            AddShort(m_bonus, m_row.nStat, nParam);
            return;
        case KIND_SKILL:
            // With timing 9, opcode 59 adds to statistic 91 and opcode 297 to statistic 92,
            // without the cut to a signed byte that follows for other timings.
            if (m_row.nRoutedStat != 0 && m_effect.GetTimingMode() == TIMING_SAVED_PERMANENT) {
                m_bonus.SetStat(m_row.nRoutedStat, m_bonus.GetStat(m_row.nRoutedStat) + nParam);
                return;
            }
            // The sum is kept as a signed byte, so the stored bonus stays within -128 to 127.
            m_bonus.SetStat(m_row.nStat, (signed char)(m_bonus.GetStat(m_row.nStat) + nParam));
            return;
        case KIND_SKILL_RULE:
            m_bonus.SetStat(m_row.nStat, (signed char)(m_bonus.GetStat(m_row.nStat) + nParam));
            return;
        default:
            AddShort(m_bonus, m_row.nStat, nParam);
            return;
        }
    }

    // Only the largest bonus and the most negative penalty count; the group applied last wins.
    void Stack(LONG nParam)
    {
        // A reference, so the value written at the end is what the next effect on the same ability
        // compares with.
        LONG& nStrongest = m_derived.m_aStrongestAbilityBonus[m_row.nStrongest];
        // One field serves both signs. While it holds 3, a bonus of 2 is ignored, but a penalty of
        // -1 passes because it is below 3.
        if (nParam == 0 || (nParam > 0 && nParam <= nStrongest) || (nParam < 0 && nParam >= nStrongest))
            return;
        // Adding only the difference replaces the earlier contribution. After +3, a +5 adds 2 for
        // a total of 5; a -2 after that adds -7 for a total of -2.
        AddShort(m_bonus, m_row.nStat, nParam - nStrongest);
        nStrongest = nParam;
    }

    void Set()
    {
        const LONG nParam = Param();
        switch (m_row.nKind) {
        case KIND_RESIST:
        case KIND_MAGIC_RESIST:
            // The set only raises a resistance.
            if ((SHORT)m_derived.GetStat(m_row.nStat) < m_nParam1)
                m_derived.SetStat(m_row.nStat, (BYTE)m_nParam1);
            return;
        case KIND_SAVE:
            // The whole param1 within the range: a set of -5 is -5, never a byte read unsigned.
            m_derived.SetStat(m_row.nStat, Limit(m_row, m_nParam1));
            return;
        case KIND_PERCENT_BYTE:
            // param1 is read as an unsigned byte, so both 200 and -1, which reads as 255, end at
            // 100.
            m_derived.SetStat(m_row.nStat, std::min<LONG>((BYTE)m_nParam1, m_row.nHigh));
            return;
        default:
            // The row's range holds for a temporary set: an ability set to 0 ends at 1.
            m_derived.SetStat(m_row.nStat, Limit(m_row, nParam));
            return;
        }
    }

    // Takes the percentage of a source value, not of the derived value reached so far, so the
    // result replaces what earlier effects put into the statistic.
    void Percent()
    {
        const int64_t nParam = Param();
        // Magic resistance has no base field and ReadBase would give 0, so the snapshot is scaled
        // instead: 50 percent of 40 gives 20.
        if (m_row.nKind == KIND_MAGIC_RESIST) {
            m_derived.SetStat(m_row.nStat, (LONG)(m_sprite.m_derivedStatsSnapshot.GetStat(m_row.nStat) * nParam / 100));
            return;
        }
        const int64_t nValue = ReadBase(m_row, m_sprite) * nParam / 100;
        if (m_row.nKind == KIND_RESIST) {
            // Stored without the row's limit: 150 percent of a base of 80 gives 120.
            m_derived.SetStat(m_row.nStat, (LONG)nValue);
            return;
        }
        m_derived.SetStat(m_row.nStat, Limit(m_row, nValue));
    }

    // Every timing writes the base once, and asks for no other pass.
    BOOL ApplyMorale()
    {
        if (m_dwMode > MODE_PERCENT)
            return FALSE;
        const int64_t nBase = ReadBase(m_row, m_sprite);
        // param1 is used whole here, not through Param, and widened so that neither the sum nor
        // the product can overflow.
        const int64_t nValue = m_dwMode == MODE_INCREMENT ? nBase + m_nParam1
                               : m_dwMode == MODE_SET     ? (int64_t)m_nParam1
                                                          : (int64_t)m_nParam1 * nBase / 100;
        // From a base of 15, an increment of 10 gives 25 and is written as 20, the top of the
        // row's range.
        WriteBase(m_row, m_sprite, Limit(m_row, nValue));
        // Finishing whatever the timing keeps a later pass from adding the increment to the base
        // again.
        m_effect.m_done = TRUE;
        return TRUE;
    }

    BOOL ApplyRandomDexterity()
    {
        m_effect.m_done = FALSE;
        // At 20 or more this pass does nothing at all: no draw, no message, no icon and no spell
        // state, but the effect stays.
        if (m_derived.m_nDEX >= DEXTERITY_RANDOM_CEILING)
            return TRUE;
        // The bonus is drawn once and kept in the effect, so every pass adds the same.
        if (m_effect.m_param1 == 0)
            m_effect.m_param1 = 1 + CrtRand() % 4;
        // Reads the effect's field because m_nParam1 was copied before the draw. A dexterity of 18
        // with a draw of 4 ends at 20.
        m_derived.m_nDEX = (SHORT)std::min<LONG>(m_derived.m_nDEX + m_effect.m_param1, DEXTERITY_RANDOM_CEILING);
        if (m_effect.m_firstApplication)
            m_effect.DisplayStringFeedback(&m_sprite, DEXTERITY_RANDOM_STRREF);
        CGameEffect::AddPortraitIcon(&m_sprite, DEXTERITY_RANDOM_ICON);
        CGameEffect::SetSpellState(&m_sprite, DEXTERITY_RANDOM_STATE);
        return TRUE;
    }

    // Every pass whatever the timing: kinds 1-3 keep the best, the others add up.
    BOOL ApplyArmorClass()
    {
        m_effect.m_done = FALSE;
        const SHORT nAmount = (SHORT)m_nParam1;
        // Indexed by the mode. The first entry is null because mode 0 adds up and does not use the
        // array.
        SHORT* apBest[4] = {nullptr, &m_derived.m_aArmorClassParts[1], &m_derived.m_aArmorClassParts[2],
                            &m_derived.m_nArmorClass};
        switch (m_dwMode) {
        case 0: m_derived.m_aArmorClassParts[0] = (SHORT)(m_derived.m_aArmorClassParts[0] + nAmount); return TRUE;
        case 1:
        case 2:
        // A weaker amount changes nothing: 3 after 5 leaves 5.
        case 3: *apBest[m_dwMode] = std::max(*apBest[m_dwMode], nAmount); return TRUE;
        // Modes 4, 5, 6 and 7 add to statistics 3, 5, 6 and 4, so the statistic cannot be had from
        // the mode by a fixed offset.
        case 4: AddShort(m_derived, 3, nAmount); return TRUE;
        case 5: AddShort(m_derived, 5, nAmount); return TRUE;
        case 6: AddShort(m_derived, 6, nAmount); return TRUE;
        case 7: AddShort(m_derived, 4, nAmount); return TRUE;
        default: return FALSE;
        }
    }

    // In each mode a permanent effect writes the base byte and any other timing the derived count;
    // both values are capped before the method returns TRUE.
    BOOL ApplyAttacks()
    {
        const BOOL bPermanent = m_effect.GetTimingMode() == CGAMEEFFECT_TIMING_PERMANENT;
        const int64_t nBase = m_sprite.m_baseStats.U8(m_row.nBase);
        const int64_t nDerived = m_derived.m_nNumberOfAttacks;
        const int64_t nPercent = (SHORT)m_nParam1;
        // The argument only chooses the formula; the percentage is of the base either way. Past
        // the maximum only the part of the base above it is scaled and the maximum is added back.
        // The floor of 1 keeps a small percentage from leaving no attacks.
        auto scaled = [&](int64_t nBranch) -> int64_t {
            if (nBranch <= CDERIVEDSTATS_ATTACKS_MAX)
                return std::clamp<int64_t>(nPercent * nBase / 100, 1, CDERIVEDSTATS_ATTACKS_MAX);
            return std::max<int64_t>(nPercent * (nBase - CDERIVEDSTATS_ATTACKS_MAX) / 100 + CDERIVEDSTATS_ATTACKS_MAX,
                                     1);
        };
        switch (m_dwMode) {
        // A permanent increment is held to 0-5 as it is written, so 4 plus 3 is stored as 5; the
        // temporary sum meets only the cap at the end.
        case MODE_INCREMENT:
            if (bPermanent)
                m_sprite.m_baseStats.SetU8(m_row.nBase, (BYTE)std::clamp<int64_t>(nBase + m_nParam1, 0, 5));
            else
                AddShort(m_derived, m_row.nStat, m_nParam1);
            break;
        case MODE_SET:
            if (bPermanent)
                m_sprite.m_baseStats.SetU8(m_row.nBase, (BYTE)m_nParam1);
            else
                m_derived.m_nNumberOfAttacks = (BYTE)m_nParam1;
            break;
        case MODE_PERCENT:
            if (bPermanent)
                m_sprite.m_baseStats.SetU8(m_row.nBase, (BYTE)std::clamp<int64_t>(scaled(nBase), 0, 255));
            else
                m_derived.m_nNumberOfAttacks = (SHORT)std::clamp<int64_t>(scaled(nDerived), -32768, 32767);
            break;
        default:
            return FALSE;
        }
        if (bPermanent) {
            m_effect.m_done = TRUE;
            m_effect.m_statsChanged = TRUE;
        }
        // Also runs for temporary effects, so a base above the maximum is brought down even when
        // this effect wrote only the derived count.
        m_sprite.m_baseStats.SetU8(m_row.nBase,
                                   std::min<BYTE>(m_sprite.m_baseStats.U8(m_row.nBase), CDERIVEDSTATS_ATTACKS_MAX));
        m_derived.m_nNumberOfAttacks = std::min<SHORT>(m_derived.m_nNumberOfAttacks, CDERIVEDSTATS_ATTACKS_MAX);
        return TRUE;
    }

    BOOL ApplyCastingFailure()
    {
        // Set before the mode is judged, so an unknown mode does not finish the effect either.
        m_effect.m_done = FALSE;
        if (m_dwMode > 2)
            return FALSE;
        // Mode 0 adds to statistic 51, mode 1 to 52 and mode 2 to both.
        if (m_dwMode != 1)
            AddShort(m_derived, CASTING_FAILURE_STAT, m_nParam1);
        if (m_dwMode != 0)
            AddShort(m_derived, CASTING_FAILURE_STAT + 1, m_nParam1);
        return TRUE;
    }

    BOOL ApplyDurationMod()
    {
        m_effect.m_done = FALSE;
        if (m_dwMode > 1)
            return FALSE;
        // Mode 0 writes statistic 53 and mode 1 statistic 54. This is a set and not a sum, so the
        // effect applied last decides.
        m_derived.SetStat((int)(DURATION_MOD_STAT + m_dwMode), (BYTE)m_nParam1);
        return TRUE;
    }

    BOOL ApplyDamageMod()
    {
        m_effect.m_done = FALSE;
        if (m_dwMode == 0) {
            // Limited after each addition, so order counts: from 15, +10 then -10 gives 20 and
            // then 10, while -10 then +10 gives 5 and then 15.
            m_derived.SetStat(m_row.nStat, Limit(m_row, (SHORT)(m_derived.GetStat(m_row.nStat) + (SHORT)m_nParam1)));
            return TRUE;
        }
        // Modes 1-10 map to entries 0-9, and this check keeps a larger mode from indexing the
        // array. The entries are summed without the row's range of -20 to 20.
        if (m_dwMode > 10)
            return FALSE;
        SHORT& nEntry = m_derived.m_aDamageModifiers[m_dwMode - 1];
        nEntry = (SHORT)(nEntry + m_nParam1);
        return TRUE;
    }

    CGameEffect& m_effect;
    const ModifierRow& m_row;
    CGameSprite& m_sprite;
    // Both refer to the creature's own statistics, so a write is seen at once by the effects
    // applied after this one.
    CDerivedStats& m_derived;
    CDerivedStats& m_bonus;
    // Copies from construction: a param1 changed in the effect during Apply does not show in
    // m_nParam1.
    const DWORD m_dwMode;
    const LONG m_nParam1;
};

} // namespace

BOOL CGameEffectModifier::HasRow(DWORD nOpcode)
{
    return FindRow(nOpcode) != nullptr;
}

LONG CGameEffectModifier::ApplyEffect(CGameSprite* pSprite)
{
    // The answer is ignored, so 1 is returned even when the opcode has no row.
    ApplyRow(*this, m_opcode, pSprite);
    return 1;
}

// The opcode is passed apart from the effect, so a row can be applied for an effect that carries
// another opcode. FALSE means there was no creature or no row; a mode the row refuses is reported
// and still answers TRUE.
BOOL CGameEffectModifier::ApplyRow(CGameEffect& effect, DWORD nOpcode, CGameSprite* pSprite)
{
    const ModifierRow* pRow = FindRow(nOpcode);
    if (pSprite == nullptr || pRow == nullptr)
        return FALSE;
    CModifierRule rule(effect, *pRow, *pSprite);
    if (!rule.Apply()) {
        ReportMode(nOpcode, effect.m_param2);
        return TRUE;
    }
    // Reached only when the mode was accepted, so a refused one never asks for the record to be
    // sent.
    if ((pRow->nFlags & FLAG_REFRESH) != 0 && pSprite->IsLocallyControlled())
        pSprite->m_bRecordRefresh = TRUE;
    return TRUE;
}
