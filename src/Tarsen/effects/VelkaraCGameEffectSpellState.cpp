#include "Tarsen/effects/VelkaraCGameEffectSpellState.h"

#include <algorithm>
#include <atomic>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CPeriodicAuraEvent.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/messages/CMessageAddCasterRecord.h"
#include "platform/CString.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr int STATE_NONE = -1;
constexpr int STATE_FROM_PARAM2 = -2; // opcode 288: the state param2 names
constexpr DWORD STATE_NO_ICON = 0xFFFF;
constexpr DWORD STATE_NO_LINE = 0;
constexpr int STATE_STAT_DELTAS = 12;
constexpr int STATE_BONUS_FATIGUE = 30;

enum class EndSound : BYTE { None, E01, E01Fatigue, E03, E04 };
// What a row does after its common steps.
enum class StateExtra : BYTE {
    None,
    Shielded,       // 415: armour by caster level, every colour range 2
    ProjectileWard, // 421: the projectile types it turns away
    ThreeGlows,     // 423: two more glows of their own periods
    Skin,           // 426: the skin counter, its colour and three switches
    Fury,           // 427: every colour range 8, the second to-hit value up by 4
};
constexpr int STATE_IMMUNITIES = 8;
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
    StateExtra nExtra = StateExtra::None;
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
    {415, -1, 24, 14785, 20, FALSE, {}, 0, {}, {}, 0, 0, EndSound::E03, {}, STATE_NO_VISUAL_BIT, 0, StateExtra::Shielded},
    {421, -1, 30, 8104, 103, TRUE, {64, 192, 64}, 30, {}, {{14, 10}, {15, 10}, {16, 10}, {17, 10}, {9, 2}, {10, 2}, {11, 2}}, 0, 0, EndSound::None, {}, 13, 6, StateExtra::ProjectileWard},
    {423, -1, 32, 8842, 93, TRUE, {192, 0, 0}, 61, {}, {{14, 15}, {15, 15}, {16, 15}, {17, 15}}, 0, 0, EndSound::None, {}, STATE_NO_VISUAL_BIT, 0, StateExtra::ThreeGlows},
    {426, -1, 55, STATE_NO_LINE, 119, TRUE, {128, 96, 96}, 30, {{14, 15}, {15, 15}, {16, 15}, {17, 15}, {18, 3}, {9, 2}, {10, 2}, {11, 2}, {22, 10}, {23, 10}, {21, 10}}, {}, 0, 0, EndSound::E01, {218, 154, 158, 157, 109, 40, 176}, 6, 5, StateExtra::Skin},
    {427, -1, 56, STATE_NO_LINE, 120, FALSE, {}, 0, {{7, 4}}, {}, 0, 0, EndSound::E01, {}, STATE_NO_VISUAL_BIT, 0, StateExtra::Fury},
};

// The projectile types the ward of 421 turns away: a constant list appended to the rebuilt
// immunity list on each pass, never built anew.
const WORD s_aWardedProjectiles[] = {
    1, 3, 4, 5, 6, 8, 9, 10, 11, 13, 14, 15, 16, 18, 19, 20, 23, 26, 28, 29, 30, 31, 33, 34, 35, 36, 55, 57, 58, 59,
    79, 101, 102, 105, 107, 187, 191, 192, 193, 217, 226, 227, 228, 229, 230, 231, 232, 233, 250, 267, 268, 270, 284,
    297, 302, 312, 313, 315, 345, 350,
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
// The members with steps of their own, beside the table.
constexpr WORD STATE_OPCODE_AURA = 278;
constexpr WORD STATE_OPCODE_ASLEEP = 404;
constexpr WORD STATE_OPCODE_MARKED = 406;
constexpr WORD STATE_OPCODE_ASLEEP_ICON = 419;
constexpr WORD STATE_OPCODE_WASTING = 431;
constexpr WORD STATE_OPCODE_STATE58 = 432;
constexpr WORD STATE_OPCODE_TRANSFORMED = 444;
constexpr WORD STATE_OPCODE_SWITCHES = 450;
constexpr WORD s_aOwnStepOpcodes[] = {
    STATE_OPCODE_VISUAL_BIT, STATE_OPCODE_WEAKNESS, STATE_OPCODE_HELPLESS, STATE_OPCODE_STILLED,
    STATE_OPCODE_OPENED, STATE_OPCODE_DISHEARTENED, STATE_OPCODE_AURA, STATE_OPCODE_ASLEEP,
    STATE_OPCODE_MARKED, STATE_OPCODE_ASLEEP_ICON, STATE_OPCODE_WASTING, STATE_OPCODE_STATE58,
    STATE_OPCODE_TRANSFORMED, STATE_OPCODE_SWITCHES,
};
constexpr DWORD STATE_ASLEEP_BITS = 0x21;
constexpr WORD STATE_SEQUENCE_LYING = 17;
constexpr int STATE_STAT_MAX_HIT_POINTS = 1;
constexpr int STATE_STAT_DAMAGE = 50;
constexpr int STATE_STAT_SKIN = 88;
constexpr int STATE_STAT_DEXTERITY = 40;
constexpr LONG STATE_AURA_RADIUS = 100;
constexpr LONG STATE_AURA_PERIOD = 105; // ticks
constexpr WORD STATE_OPCODE_DEATH = 13;
constexpr DWORD STATE_DEATH_KIND = 4;
constexpr BYTE STATE_MORALE_BREAK_MOST = 20;
std::atomic<BOOL> s_bStateReported{FALSE};
std::atomic<BOOL> s_bVisualBitReported{FALSE};
std::atomic<BOOL> s_bSwitchModeReported{FALSE};

SHORT ClampShort(int64_t nValue)
{
    return (SHORT)std::clamp<int64_t>(nValue, -32768, 32767);
}

// A 16-bit statistic moved by a delta that may come from data, held to the field.
void AddToShortStat(CDerivedStats& stats, int nStat, int64_t nDelta)
{
    stats.SetStat(nStat, ClampShort((int64_t)stats.GetStat(nStat) + nDelta));
}

// The creature's current hit points moved the same way.
void AddToHitPoints(CGameSprite* pSprite, int64_t nDelta)
{
    pSprite->m_nHitPoints = ClampShort((int64_t)pSprite->m_nHitPoints + nDelta);
}

void SetAllColorRanges(CGameSprite* pSprite, BYTE nColor)
{
    if (pSprite->m_animation != nullptr)
        pSprite->SetColorRangeAll(nColor);
}

// A sum of nDice throws of 1..nSides.
LONG RollStateDice(DWORD nDice, DWORD nSides)
{
    LONG nSum = 0;
    for (DWORD n = 0; n < nDice; ++n)
        nSum += (LONG)(CrtRand() % nSides) + 1;
    return nSum;
}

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
    for (WORD nOwn : s_aOwnStepOpcodes)
        if (nOwn == nOpcode)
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
    case STATE_OPCODE_AURA:
        ApplyAura(pSprite);
        return 1;
    case STATE_OPCODE_ASLEEP:
    case STATE_OPCODE_ASLEEP_ICON:
        ApplyAsleep(pSprite);
        return 1;
    case STATE_OPCODE_MARKED:
        ApplyMarked(pSprite);
        return 1;
    case STATE_OPCODE_WASTING:
        ApplyWasting(pSprite);
        return 1;
    case STATE_OPCODE_STATE58:
        ApplyState58(pSprite);
        return 1;
    case STATE_OPCODE_TRANSFORMED:
        ApplyTransformed(pSprite);
        return 1;
    case STATE_OPCODE_SWITCHES:
        ApplySwitches(pSprite);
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
    ApplyExtra(pSprite, (BYTE)pRow->nExtra);
    return 1;
}

void VelkaraCGameEffectSpellState::ApplyExtra(CGameSprite* pSprite, BYTE nExtra)
{
    CDerivedStats& stats = pSprite->m_derivedStats;
    switch ((StateExtra)nExtra) {
    case StateExtra::Shielded: {
        const DWORD nLevel = m_casterLevel & 0xFF;
        const SHORT nArmor = nLevel <= 5 ? 3 : nLevel <= 11 ? 4 : 5;
        stats.m_aArmorClassParts[0] = ClampShort((int64_t)stats.m_aArmorClassParts[0] + nArmor);
        SetAllColorRanges(pSprite, 2);
        return;
    }
    case StateExtra::ProjectileWard:
        for (WORD nProjectile : s_aWardedProjectiles)
            stats.m_cImmunitiesProjectile.AddTail(nProjectile);
        return;
    case StateExtra::ThreeGlows:
        Glow(pSprite, 0, 192, 0, 43);
        Glow(pSprite, 0, 0, 192, 79);
        return;
    case StateExtra::Skin:
        if (m_firstApplication)
            m_param1 = 8;
        stats.SetStat(STATE_STAT_SKIN, std::max<LONG>(stats.GetStat(STATE_STAT_SKIN), m_param1));
        if (stats.GetStat(STATE_STAT_SKIN) > 0)
            SetAllColorRanges(pSprite, 14);
        for (int n = 0; n < 3; ++n)
            stats.m_aStateSwitches[n] = 1;
        return;
    case StateExtra::Fury:
        SetAllColorRanges(pSprite, 8);
        // The 16-bit word before the to-hit bonus is the second to-hit value.
        stats.m_nUnused016 = ClampShort((int64_t)stats.m_nUnused016 + 4);
        return;
    default:
        return;
    }
}

// The aura of 278: each period the source's "EffSoF1" on the creature and a burst of "EffSoF2"
// around it, from the time of its first application to its end.
void VelkaraCGameEffectSpellState::ApplyAura(CGameSprite* pSprite)
{
    if (IsDeadState(pSprite) || HasSpellState(pSprite, 47)) {
        m_done = TRUE;
        return;
    }
    if (m_firstApplication) {
        m_special = (LONG)Now();
        Feedback(pSprite, 7879);
    }
    SetSpellState(pSprite, 47);
    SetVisualBit(pSprite, 8);
    AddPortraitIcon(pSprite, 98);
    Glow(pSprite, 160, 0, 0, 1);
    CPeriodicAuraEvent* pEvent = new CPeriodicAuraEvent(STATE_AURA_RADIUS, STATE_AURA_PERIOD, (DWORD)m_special,
                                                        IsPermanent() ? 0 : m_duration);
    pEvent->m_nSourceId = m_sourceId;
    pEvent->m_sName = m_parentResource;
    pSprite->m_periodicEvents.Add(pEvent);
}

// 404 param2 0 and 419 param2 1 put the creature to sleep where it stands; 404 param2 1 only
// weakens it.
void VelkaraCGameEffectSpellState::ApplyAsleep(CGameSprite* pSprite)
{
    CDerivedStats& stats = pSprite->m_derivedStats;
    if (m_opcode == STATE_OPCODE_ASLEEP_ICON) {
        SetState(pSprite, STATE_ASLEEP_BITS);
        if (m_param2 != 1)
            return;
        SetSpellState(pSprite, 36);
        AddPortraitIcon(pSprite, 88);
        Feedback(pSprite, 20438);
        LieHelpless(pSprite);
        return;
    }
    switch (m_param2) {
    case 0:
        SetState(pSprite, STATE_ASLEEP_BITS);
        SetSpellState(pSprite, 36);
        AddPortraitIcon(pSprite, 43);
        Feedback(pSprite, 4390);
        LieHelpless(pSprite);
        return;
    case 1:
        AddPortraitIcon(pSprite, 43);
        Feedback(pSprite, 4390);
        for (int nStat : {STATE_STAT_DAMAGE, STATE_STAT_TO_HIT, 9, 10, 11})
            AddToShortStat(stats, nStat, -2);
        return;
    default:
        return;
    }
}

// Stood up again when the effect runs out; lying down meanwhile unless already down or dead.
void VelkaraCGameEffectSpellState::LieHelpless(CGameSprite* pSprite)
{
    if (m_firstApplication)
        GiveWakeUp(pSprite);
    if (pSprite->m_nSequence != 5 && pSprite->m_nSequence != 9 && pSprite->m_nSequence != STATE_SEQUENCE_LYING)
        pSprite->SetSequence(STATE_SEQUENCE_LYING);
    Interrupt(pSprite);
}

void VelkaraCGameEffectSpellState::ApplyMarked(CGameSprite* pSprite)
{
    Feedback(pSprite, 736);
    if (m_param2 > 1)
        return;
    const DWORD nState = m_param2 == 0 ? 5 : 6;
    if (HasSpellState(pSprite, nState))
        return;
    AddPortraitIcon(pSprite, m_param2 == 0 ? 121 : 122);
    SetSpellState(pSprite, nState);
    SetVisualBit(pSprite, m_param2 == 0 ? 26 : 27);
    SetVisualBit(pSprite, m_param2 == 0 ? 28 : 29);
    const CGameSpriteCasterRecord record{m_parentResource, m_resource, m_casterLevel, POINT{m_targetX, m_targetY}};
    pSprite->m_casterRecords.push_back(record);
    CMessageAddCasterRecord::SendForPeers(record, pSprite->GetId());
}

// 431 takes param1 from the to-hit bonus and the saves and five times param1 from the maximum
// and, once, the current hit points; a creature brought to 0 dies of it. The arithmetic is in
// 64 bits held to the 16-bit fields, as param1 comes from data. No test of the creature's local
// variables holds it back: the table's only 32-bit members, its size and its records, are never
// 0, so such a test would keep it from ever acting.
void VelkaraCGameEffectSpellState::ApplyWasting(CGameSprite* pSprite)
{
    CDerivedStats& stats = pSprite->m_derivedStats;
    Feedback(pSprite, 16286);
    SetSpellState(pSprite, 57);
    AddPortraitIcon(pSprite, 123);
    for (int nStat : {STATE_STAT_TO_HIT, 9, 10, 11})
        AddToShortStat(stats, nStat, -(int64_t)m_param1);
    const int64_t nLoss = 5 * (int64_t)m_param1;
    AddToShortStat(stats, STATE_STAT_MAX_HIT_POINTS, -nLoss);
    if (m_firstApplication)
        AddToHitPoints(pSprite, -nLoss);
    if (pSprite->m_nHitPoints > 0 && stats.GetStat(STATE_STAT_MAX_HIT_POINTS) > 0)
        return;
    ITEM_EFFECT record;
    ClearItemEffect(&record, STATE_OPCODE_DEATH);
    record.targetType = 2;
    record.dwFlags = STATE_DEATH_KIND;
    record.durationType = (BYTE)CGAMEEFFECT_TIMING_PERMANENT;
    Give(pSprite, Build(record, POINT{m_sourceX, m_sourceY}, m_sourceId, pSprite->m_pos));
    stats.SetStat(STATE_STAT_MAX_HIT_POINTS, 1);
    // The row's own rule: the hit points end at 0, whatever the loss took them to.
    pSprite->m_nHitPoints = 0;
    m_done = TRUE;
}

void VelkaraCGameEffectSpellState::ApplyState58(CGameSprite* pSprite)
{
    if (HasSpellState(pSprite, 58)) {
        m_done = TRUE;
        return;
    }
    Feedback(pSprite, 17063);
    SetSpellState(pSprite, 58);
    SetVisualBit(pSprite, 30);
    AddPortraitIcon(pSprite, 125);
    Interrupt(pSprite);
    SetSpellState(pSprite, 7);
    SetState(pSprite, STATE_HELD_BITS);
    pSprite->m_derivedStats.m_nState58Value = m_param1;
}

// 444 rolls its hit points, strength and dexterity once, (caster level)d6, 2d4 and 2d4, and
// keeps them in param3 to param5; a saved effect brings them back from data, so they are added
// held to the fields.
void VelkaraCGameEffectSpellState::ApplyTransformed(CGameSprite* pSprite)
{
    if (HasSpellState(pSprite, 90))
        return;
    CDerivedStats& stats = pSprite->m_derivedStats;
    const DWORD nLevel = m_casterLevel & 0xFF;
    SetSpellState(pSprite, 90);
    AddPortraitIcon(pSprite, 55);
    SetAllColorRanges(pSprite, 62);
    if (m_firstApplication) {
        m_param3 = RollStateDice(nLevel, 6);
        m_param4 = RollStateDice(2, 4);
        m_param5 = RollStateDice(2, 4);
    }
    AddToShortStat(stats, STATE_STAT_MAX_HIT_POINTS, m_param3);
    if (m_firstApplication)
        AddToHitPoints(pSprite, m_param3);
    AddToShortStat(stats, STATE_STAT_STRENGTH, m_param4);
    AddToShortStat(stats, STATE_STAT_DEXTERITY, m_param5);
    AddToShortStat(stats, STATE_STAT_TO_HIT, nLevel / 2);
    AddToShortStat(stats, 9, 5);
    stats.m_aArmorClassParts[0] = ClampShort((int64_t)stats.m_aArmorClassParts[0] + 4);
    stats.m_aDisabledSpellTypes[0] = 1;
    stats.m_aDisabledSpellTypes[1] = 1;
}

void VelkaraCGameEffectSpellState::ApplySwitches(CGameSprite* pSprite)
{
    if (m_param2 > 1) {
        ReportOnce(s_bSwitchModeReported, "STATE60: a mode other than 0 and 1 sets nothing");
        return;
    }
    Feedback(pSprite, 14771);
    SetSpellState(pSprite, m_param2 == 0 ? 60 : 73);
    AddPortraitIcon(pSprite, m_param2 == 0 ? 96 : 97);
    SetVisualBit(pSprite, m_param2 == 0 ? 6 : 7);
    const int nSwitches = m_param2 == 0 ? 3 : 4;
    for (int n = 0; n < nSwitches; ++n)
        pSprite->m_derivedStats.m_aStateSwitches[n] = 1;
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
        // One point of morale less is one point nearer the break, in the derived set: the
        // creature file's morale byte would keep the loss after the effect ends, and lose a
        // point on every pass.
        if (pSprite->m_derivedStats.m_nMoraleBreak < STATE_MORALE_BREAK_MOST)
            ++pSprite->m_derivedStats.m_nMoraleBreak;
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
    case STATE_OPCODE_TRANSFORMED:
    case STATE_OPCODE_SWITCHES:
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
