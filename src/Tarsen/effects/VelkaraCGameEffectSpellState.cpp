#include "Tarsen/effects/VelkaraCGameEffectSpellState.h"

#include <algorithm>
#include <atomic>

#include "Tarsen/creatures/CGameSprite.h"
#include "platform/CString.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr int STATE_NONE = -1;
constexpr int STATE_FROM_PARAM2 = -2; // opcode 288: the state param2 names
constexpr DWORD STATE_NO_ICON = 0xFFFF;
constexpr DWORD STATE_NO_LINE = 0;
constexpr int STATE_STAT_DELTAS = 8;
constexpr int STATE_BONUS_FATIGUE = 30;

enum class EndSound : BYTE { None, E01, E01Fatigue, E03, E04 };
constexpr int STATE_IMMUNITIES = 6;
constexpr int STATE_NO_VISUAL_BIT = -1;

struct StatDelta {
    BYTE nStat;  // CDerivedStats::GetStat id; 0 ends the list
    SHORT nDelta;
};

struct SpellStateRow {
    WORD nOpcode;
    SHORT nParam2;     // -1: any
    int nState;        // STATE_NONE, STATE_FROM_PARAM2 or the bit
    DWORD nLine;       // shown on the first application, before the state test
    DWORD nIcon;
    BOOL bGlow;
    BYTE aGlow[3];
    BYTE nGlowPeriod;
    StatDelta aStats[STATE_STAT_DELTAS];  // the derived statistics
    StatDelta aBonus[STATE_STAT_DELTAS];  // the bonus statistics
    SHORT nArmorClass;                    // added to armour-class kind 0
    SHORT nBaseHitPoints;                 // added once, on the first application
    EndSound nEnd;
    WORD aImmune[STATE_IMMUNITIES] = {};  // opcodes the creature ignores meanwhile; 0 ends the list
    int nVisualBit = STATE_NO_VISUAL_BIT;
    SHORT nArmorFloor = 0;                // armour-class kind 2 raised to at least this
};

// clang-format off
const SpellStateRow s_aSpellStates[] = {
    {244, 0, 12, STATE_NO_LINE, 62, TRUE, {215, 182, 0}, 30, {{50, 1}, {7, 1}, {9, 1}, {10, 1}, {11, 1}}, {}, 0, 0, EndSound::E03},
    {244, 1, 13, STATE_NO_LINE, 35, TRUE, {128, 0, 192}, 30, {{50, -1}, {7, -1}, {9, -1}, {10, -1}, {11, -1}}, {}, 0, 0, EndSound::E03},
    {249, 0, 14, STATE_NO_LINE, 64, TRUE, {160, 128, 96}, 30, {{7, 2}, {9, 2}, {10, 2}, {11, 2}}, {}, 0, 0, EndSound::E03},
    {249, 1, 15, STATE_NO_LINE, 35, TRUE, {128, 0, 192}, 30, {{7, -2}, {9, -2}, {10, -2}, {11, -2}}, {}, 0, 0, EndSound::E03},
    {282, -1, 35, STATE_NO_LINE, STATE_NO_ICON, FALSE, {}, 0, {}, {}, 0, 0, EndSound::None},
    {287, -1, 40, STATE_NO_LINE, STATE_NO_ICON, FALSE, {}, 0, {}, {}, 0, 0, EndSound::None},
    {288, -1, STATE_FROM_PARAM2, STATE_NO_LINE, STATE_NO_ICON, FALSE, {}, 0, {}, {}, 0, 0, EndSound::None},
    {446, -1, 91, STATE_NO_LINE, STATE_NO_ICON, FALSE, {}, 0, {}, {}, 0, 0, EndSound::None},
    {403, -1, 2, 509, 84, FALSE, {}, 0, {{22, 1}, {23, 1}, {21, 1}, {14, 1}, {15, 1}, {17, 1}, {16, 1}, {18, 1}}, {}, 0, 0, EndSound::E03},
    {401, -1, 1, 14769, 9, FALSE, {}, 0, {{9, 2}, {10, 2}, {11, 2}}, {}, 0, 0, EndSound::None, {412}, STATE_NO_VISUAL_BIT, 2},
    {407, -1, 8, 1309, 87, FALSE, {}, 0, {}, {}, 0, 0, EndSound::E04, {420}},
    {408, -1, 9, 1315, 86, TRUE, {128, 128, 128}, 20, {}, {{50, 4}}, 0, 0, EndSound::E04},
    {409, 0, 16, STATE_NO_LINE, 67, TRUE, {215, 182, 0}, 30, {{7, 1}, {9, 1}, {10, 1}, {11, 1}, {1, 8}}, {}, 0, 8, EndSound::E01Fatigue},
    {409, 1, 17, STATE_NO_LINE, 67, TRUE, {215, 182, 0}, 30, {{50, 2}, {7, 2}, {9, 2}, {10, 2}, {11, 2}, {1, 8}}, {}, 0, 8, EndSound::E01Fatigue},
    {418, -1, 29, 14794, 19, TRUE, {128, 96, 96}, 30, {}, {}, 0, 0, EndSound::E03, {154, 158, 157, 109, 40, 176}},
    {422, -1, 31, 8830, 105, FALSE, {}, 0, {}, {{14, 15}, {15, 15}, {16, 15}}, 0, 0, EndSound::None, {}, 17},
    {433, 0, 59, STATE_NO_LINE, 130, FALSE, {}, 0, {}, {}, 0, 0, EndSound::None, {}, 25},
    {433, 1, 59, STATE_NO_LINE, 145, FALSE, {}, 0, {}, {}, 0, 0, EndSound::None, {}, 25},
    {433, -1, 59, STATE_NO_LINE, STATE_NO_ICON, FALSE, {}, 0, {}, {}, 0, 0, EndSound::None, {}, 25},
    {448, -1, 92, 21646, STATE_NO_ICON, TRUE, {185, 185, 185}, 1, {}, {}, -2, 0, EndSound::None},
};
// clang-format on

constexpr WORD STATE_OPCODE_VISUAL_BIT = 413;
// The weakness: a d6 plus half the caster level (at most 5) kept in param1, strength down by 15
// but never below 1.
constexpr WORD STATE_OPCODE_WEAKNESS = 405;
constexpr DWORD STATE_WEAKNESS_LINE = 7924;
constexpr DWORD STATE_WEAKNESS_STATE = 4;
constexpr DWORD STATE_WEAKNESS_ICON = 90;
constexpr int STATE_STAT_STRENGTH = 36;
constexpr LONG STATE_WEAKNESS_LOSS = 15;
// The states with steps of their own: 400 and 414 hold the creature still, 451 opens it to
// magic, 452 disheartens it.
constexpr WORD STATE_OPCODE_HELPLESS = 400;
constexpr WORD STATE_OPCODE_STILLED = 414;
constexpr WORD STATE_OPCODE_OPENED = 451;
constexpr WORD STATE_OPCODE_DISHEARTENED = 452;
constexpr DWORD STATE_HELD_BITS = 0x20;
constexpr WORD STATE_OPCODE_CHANT = 130;
constexpr int STATE_STAT_TO_HIT = 7;
constexpr DWORD STATE_SPELL_STATES = 256;
std::atomic<BOOL> s_bStateReported{FALSE};
std::atomic<BOOL> s_bVisualBitReported{FALSE};

const SpellStateRow* FindSpellStateRow(DWORD nOpcode, DWORD nParam2)
{
    for (const SpellStateRow& row : s_aSpellStates)
        if (row.nOpcode == nOpcode && (row.nParam2 < 0 || (DWORD)row.nParam2 == nParam2))
            return &row;
    return nullptr;
}

void AddToStat(CDerivedStats& stats, const StatDelta& delta)
{
    stats.SetStat(delta.nStat, stats.GetStat(delta.nStat) + delta.nDelta);
}

} // namespace

BOOL VelkaraCGameEffectSpellState::HasRow(DWORD nOpcode)
{
    if (nOpcode == STATE_OPCODE_VISUAL_BIT || nOpcode == STATE_OPCODE_WEAKNESS || nOpcode == STATE_OPCODE_HELPLESS ||
        nOpcode == STATE_OPCODE_STILLED || nOpcode == STATE_OPCODE_OPENED || nOpcode == STATE_OPCODE_DISHEARTENED)
        return TRUE;
    for (const SpellStateRow& row : s_aSpellStates)
        if (row.nOpcode == nOpcode)
            return TRUE;
    return FALSE;
}

LONG VelkaraCGameEffectSpellState::ApplyEffect(CGameSprite* pSprite)
{
    m_done = FALSE;
    if (m_opcode == STATE_OPCODE_VISUAL_BIT) {
        // Bits 18, 20 and 22 come with the bit above them.
        if (m_param2 > 31) {
            ReportOnce(s_bVisualBitReported, "SETSTATEFLAG: a visual bit past 31 sets nothing");
            return 1;
        }
        SetVisualBit(pSprite, m_param2);
        if (m_param2 == 18 || m_param2 == 20 || m_param2 == 22)
            SetVisualBit(pSprite, m_param2 + 1);
        return 1;
    }
    switch (m_opcode) {
    case STATE_OPCODE_WEAKNESS:
        ApplyWeakness(pSprite);
        return 1;
    case STATE_OPCODE_HELPLESS:
    case STATE_OPCODE_STILLED:
    case STATE_OPCODE_OPENED:
    case STATE_OPCODE_DISHEARTENED:
        ApplyHeldState(pSprite);
        return 1;
    default:
        break;
    }
    const SpellStateRow* pRow = FindSpellStateRow(m_opcode, m_param2);
    if (pRow == nullptr)
        return 1;
    if (pRow->nLine != STATE_NO_LINE)
        Feedback(pSprite, pRow->nLine);
    int nState = pRow->nState;
    if (nState == STATE_FROM_PARAM2) {
        if (m_param2 >= STATE_SPELL_STATES) {
            ReportOnce(s_bStateReported, "SETSTATE: a spell state past 255 sets nothing");
            return 1;
        }
        nState = (int)m_param2;
    }
    if (nState != STATE_NONE) {
        // Non-cumulative: a second copy finds the state and adds nothing.
        if (HasSpellState(pSprite, (DWORD)nState))
            return 1;
        SetSpellState(pSprite, (DWORD)nState);
    }
    if (pRow->nIcon != STATE_NO_ICON)
        AddPortraitIcon(pSprite, pRow->nIcon);
    if (pRow->bGlow)
        Glow(pSprite, pRow->aGlow[0], pRow->aGlow[1], pRow->aGlow[2], pRow->nGlowPeriod);
    for (const StatDelta& delta : pRow->aStats)
        if (delta.nStat != 0)
            AddToStat(pSprite->m_derivedStats, delta);
    for (const StatDelta& delta : pRow->aBonus)
        if (delta.nStat != 0)
            AddToStat(pSprite->m_effectBonusStats, delta);
    if (pRow->nArmorClass != 0)
        pSprite->m_derivedStats.m_aArmorClassParts[0] =
            (SHORT)(pSprite->m_derivedStats.m_aArmorClassParts[0] + pRow->nArmorClass);
    for (WORD nOpcode : pRow->aImmune)
        if (nOpcode != 0)
            pSprite->m_derivedStats.m_effectImmunities.insert(nOpcode);
    if (pRow->nVisualBit != STATE_NO_VISUAL_BIT)
        SetVisualBit(pSprite, (DWORD)pRow->nVisualBit);
    if (pRow->nArmorFloor != 0)
        pSprite->m_derivedStats.m_aArmorClassParts[2] =
            std::max<SHORT>(pSprite->m_derivedStats.m_aArmorClassParts[2], pRow->nArmorFloor);
    if (pRow->nBaseHitPoints != 0 && m_firstApplication)
        pSprite->m_nHitPoints = (SHORT)std::clamp<int>(pSprite->m_nHitPoints + pRow->nBaseHitPoints, -32768, 32767);
    return 1;
}

void VelkaraCGameEffectSpellState::ApplyWeakness(CGameSprite* pSprite)
{
    if (m_firstApplication) {
        Feedback(pSprite, STATE_WEAKNESS_LINE);
        const DWORD nLevel = m_casterLevel & 0xFF;
        const LONG nBonus = (nLevel & ~1u) <= 10 ? (LONG)(nLevel / 2) : 5;
        m_param1 = (LONG)(CrtRand() % 6) + 1 + nBonus;
    }
    if (HasSpellState(pSprite, STATE_WEAKNESS_STATE))
        return;
    SetSpellState(pSprite, STATE_WEAKNESS_STATE);
    AddPortraitIcon(pSprite, STATE_WEAKNESS_ICON);
    CDerivedStats& stats = pSprite->m_derivedStats;
    stats.SetStat(STATE_STAT_STRENGTH, std::max<LONG>(stats.GetStat(STATE_STAT_STRENGTH) - STATE_WEAKNESS_LOSS, 1));
}

void VelkaraCGameEffectSpellState::ApplyHeldState(CGameSprite* pSprite)
{
    switch (m_opcode) {
    case STATE_OPCODE_HELPLESS:
        Feedback(pSprite, 1280);
        if (HasSpellState(pSprite, 0))
            return;
        SetSpellState(pSprite, 0);
        SetState(pSprite, STATE_HELD_BITS);
        Interrupt(pSprite);
        AddPortraitIcon(pSprite, 47);
        return;
    case STATE_OPCODE_STILLED:
        // No state test: each copy holds the creature, the states count once anyway.
        Feedback(pSprite, 4732);
        Interrupt(pSprite);
        AddPortraitIcon(pSprite, 100);
        SetSpellState(pSprite, 7);
        SetState(pSprite, STATE_HELD_BITS);
        SetVisualBit(pSprite, 10);
        SetSpellState(pSprite, 21);
        return;
    case STATE_OPCODE_OPENED:
        Feedback(pSprite, 16967);
        if (HasSpellState(pSprite, 140))
            return;
        SetSpellState(pSprite, 140);
        AdjustSpellResistance(pSprite, -2 * (LONG)(m_casterLevel & 0xFF));
        return;
    default:
        if (m_firstApplication) {
            Feedback(pSprite, 14406);
            Remove(pSprite, STATE_OPCODE_CHANT);
        }
        if (HasSpellState(pSprite, 99))
            return;
        AddPortraitIcon(pSprite, 35);
        Glow(pSprite, 0, 0, 128, 30);
        SetSpellState(pSprite, 99);
        pSprite->m_derivedStats.SetStat(STATE_STAT_TO_HIT, pSprite->m_derivedStats.GetStat(STATE_STAT_TO_HIT) - 1);
        // FIXME: the loss of one morale waits for a derived morale value: the creature file's
        // byte would outlive the effect.
        return;
    }
}

void VelkaraCGameEffectSpellState::OnRemove(CGameSprite* pSprite)
{
    switch (m_opcode) {
    case STATE_OPCODE_WEAKNESS:
    case STATE_OPCODE_STILLED:
    case STATE_OPCODE_DISHEARTENED:
        PlaySound(CResRef("EFF_E04"), pSprite);
        return;
    case STATE_OPCODE_OPENED:
        PlaySound(CResRef("EFF_E01"), pSprite);
        return;
    default:
        break;
    }
    const SpellStateRow* pRow = FindSpellStateRow(m_opcode, m_param2);
    if (pRow == nullptr)
        return;
    switch (pRow->nEnd) {
    case EndSound::E01Fatigue:
        pSprite->m_effectBonusStats.SetStat(STATE_BONUS_FATIGUE,
                                            pSprite->m_effectBonusStats.GetStat(STATE_BONUS_FATIGUE) + 8);
        PlaySound(CResRef("EFF_E01"), pSprite);
        break;
    case EndSound::E01:
        PlaySound(CResRef("EFF_E01"), pSprite);
        break;
    case EndSound::E03:
        PlaySound(CResRef("EFF_E03"), pSprite);
        break;
    case EndSound::E04:
        PlaySound(CResRef("EFF_E04"), pSprite);
        break;
    default:
        break;
    }
}
