// Base statistics set by scripts, and the creature's upkeep: its footprint taken out of the
// search map and put back, its vote in the save check, the special items taken before it
// destroys itself, the loss of paladin or ranger standing, its area's sight radius and its
// saved location. Scripts and peers name ids and modes: anything outside the table changes
// nothing. Update thread, the creature held by the caller.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSpriteBaseStatTable.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr SHORT BASESTATS_FIRST_CLASS_LEVEL = 96;
constexpr SHORT BASESTATS_LAST_CLASS_LEVEL = 106;
constexpr SHORT BASESTATS_DEXTERITY = 40;
constexpr DWORD BASESTATS_STRREF_HUNTED = 16501;
constexpr DWORD BASESTATS_STRREF_BUSY = 16502;
constexpr BYTE BASESTATS_ENEMY = 200;
constexpr DWORD BASESTATS_FLAG_MAY_SAVE = 0x8000;
constexpr DWORD BASESTATS_FLAG_STANDING_RULES = 0x800;
constexpr DWORD BASESTATS_FLAG_FALLEN_PALADIN = 0x200;
constexpr DWORD BASESTATS_FLAG_FALLEN_RANGER = 0x400;
constexpr SHORT BASESTATS_REPUTATION_FLOOR = 70;
constexpr BYTE BASESTATS_CLASS_FIGHTER = 5;
constexpr BYTE BASESTATS_CLASS_PALADIN = 7;
constexpr BYTE BASESTATS_CLASS_RANGER = 8;
constexpr int BASESTATS_FEEDBACK_FALLEN = 16;
constexpr DWORD BASESTATS_STRREF_FALLEN_PALADIN = 19620;
constexpr DWORD BASESTATS_STRREF_FALLEN_RANGER = 19621;
constexpr SHORT BASESTATS_DEFAULT_SIGHT = 14;
constexpr DWORD BASESTATS_SAVES_OFFSET = 0x52; // fortitude, reflex, will: a byte each
constexpr WORD BASESTATS_FLYING_FIRST = 0x4400;
constexpr WORD BASESTATS_FLYING_END = 0x5000;

BOOL IsRefusedStat(SHORT nId)
{
    return nId == 2 || nId == 34 || nId == 37 || nId == 68 || nId == 69;
}

// A header field of 1, 2 or 4 bytes, set or added in its own width. The sum is taken in 64 bits
// (a peer's value may be anything) and only then cut to the field.
void WriteBaseField(CCreatureFileBaseStats& stats, const CGameSpriteBaseStatTable::Entry& entry, LONG nValue,
                    BOOL bAdd)
{
    auto sum = [&](uint64_t nOld) { return bAdd ? nOld + (uint64_t)(int64_t)nValue : (uint64_t)(int64_t)nValue; };
    switch (entry.nBaseBytes) {
    case 1:
        stats.SetU8(entry.nBaseAt, (BYTE)sum(stats.U8(entry.nBaseAt)));
        break;
    case 2:
        stats.SetU16(entry.nBaseAt, (WORD)sum(stats.U16(entry.nBaseAt)));
        break;
    case 4:
        stats.SetU32(entry.nBaseAt, (DWORD)sum(stats.U32(entry.nBaseAt)));
        break;
    default:
        break;
    }
}

// The items a creature gives up before it destroys itself: taken off where they are worn,
// and two more taken off through the equip action.
const char* const s_apszUnequippedItems[] = {"00CIMHP1", "00Troll1", "11Veira3", "40lycant"};
const char* const s_apszEquipActionItems[] = {"41CIMIRR", "41Oria"};

const char* const s_apszPaladinInnates[] = {"SPIN109", "SPIN120", "SPIN121", "SPIN125", "SPIN152"};
const char* const s_apszRangerInnates[] = {"SPIN108", "SPIN139"};

} // namespace

SHORT CGameSprite::SetBaseStat(SHORT nId, LONG nValue, BYTE nMode)
{
    const BOOL bAdd = nMode == 1;
    if (IsRefusedStat(nId)) {
        // The old class-level ids: class levels go through 96-106 now.
        if (nId != 2 && nId != 37)
            SnReport(__LINE__, __FILE__, "Scripts and dialogs may no longer set Class Levels");
        return 0;
    }
    if (nId == 12 || nId == 13)
        return 1;
    if (nId >= BASESTATS_FIRST_CLASS_LEVEL && nId <= BASESTATS_LAST_CLASS_LEVEL) {
        const BYTE nClass = (BYTE)(nId - BASESTATS_FIRST_CLASS_LEVEL + 1);
        // Levels come from scripts: each is held to the game's levels, the sum to its byte.
        const int64_t nDerived = (bAdd ? (int64_t)m_derivedStats.GetClassLevel(nClass) : 0) + nValue;
        m_derivedStats.SetClassLevel(nClass, (BYTE)std::clamp<int64_t>(nDerived, 0, CRULETABLES_MAX_LEVEL));
        const int nOld = m_baseStats.GetClassLevel(nClass);
        const int nNew = (int)std::clamp<int64_t>((bAdd ? (int64_t)nOld : 0) + nValue, 0, CRULETABLES_MAX_LEVEL);
        m_baseStats.SetClassLevel(nClass, (BYTE)nNew);
        const int nSum = m_baseStats.U8(CCreatureFileBaseStats::LEVEL_SUM) + nNew - nOld;
        m_baseStats.SetU8(CCreatureFileBaseStats::LEVEL_SUM, (BYTE)std::clamp(nSum, 0, 255));
        return 1;
    }
    const CGameSpriteBaseStatTable::Entry* pEntry = CGameSpriteBaseStatTable::Find(nId);
    if (pEntry == nullptr)
        return 0;
    WriteBaseField(m_baseStats, *pEntry, nValue, bAdd);
    m_derivedStats.SetStat(nId, bAdd ? (LONG)((DWORD)m_derivedStats.GetStat(nId) + (DWORD)nValue) : nValue);
    if (nId == BASESTATS_DEXTERITY) {
        m_bEffectsChanged = TRUE;
        RebuildAnimation();
    }
    return 1;
}

SHORT CGameSprite::MarkSearchMap(BYTE nMode)
{
    if (m_id == -1 || m_pArea == nullptr || nMode > 1)
        return ACTION_STATUS_FAILED;
    if (nMode == 1) {
        if (m_bFootprintRemoved)
            return ACTION_STATUS_COMPLETED;
        if (m_bFootprintMarked)
            MarkSearchMap(FALSE);
        m_bFootprintRemoved = 1;
        return ACTION_STATUS_COMPLETED;
    }
    if (!m_bFootprintRemoved)
        return ACTION_STATUS_COMPLETED;
    // Flyers pass over what walkers may not: the nearest open cell by their own terrain.
    const WORD nAnimation = m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID);
    const BYTE* pTerrain =
        nAnimation >= BASESTATS_FLYING_FIRST && nAnimation < BASESTATS_FLYING_END ? m_flightTerrainTable : m_terrainTable;
    const POINT cell = m_pArea->m_search.GetNearestOpenSquare(CellOfPoint(m_pos), pTerrain, GetPersonalSpace(), 0);
    if (m_bFootprintMarked)
        MarkSearchMap(FALSE);
    if (cell.x >= 0 && cell.y >= 0)
        JumpToPoint(POINT{cell.x * 16 + 8, cell.y * 12 + 6});
    MarkSearchMap(TRUE);
    m_bFootprintRemoved = 0;
    return ACTION_STATUS_COMPLETED;
}

BOOL CGameSprite::CanSaveGame(DWORD& nStrref)
{
    const BOOL bDead = ((m_derivedStateFlags | m_derivedStats.m_generalState) & CGAMESPRITE_STATE_DEAD) != 0;
    if (!m_bFootprintRemoved && m_typeAI.m_nEnemyAlly >= BASESTATS_ENEMY && m_nNoticeCountdown > 0 && !bDead &&
        (m_baseStats.GetFlags() & BASESTATS_FLAG_MAY_SAVE) == 0) {
        nStrref = BASESTATS_STRREF_HUNTED;
        return FALSE;
    }
    const SHORT nAction = m_curAction.m_nActionId;
    if (AllowsScripts() && nAction != 8 && nAction != 137) {
        nStrref = (DWORD)-1;
        return TRUE;
    }
    nStrref = BASESTATS_STRREF_BUSY;
    return FALSE;
}

void CGameSprite::CheckSpecialDialog()
{
    m_curAction.m_nParam1 = 0;
    // The control effects ask on every pass, and most creatures hold none of these items: one
    // walk over the slots says so, and then nothing else would change.
    static const std::array<CResRef, std::size(s_apszUnequippedItems) + std::size(s_apszEquipActionItems)> s_aSpecial =
        [] {
            std::array<CResRef, std::size(s_apszUnequippedItems) + std::size(s_apszEquipActionItems)> aNames;
            size_t n = 0;
            for (const char* pszItem : s_apszUnequippedItems)
                aNames[n++] = CResRef(pszItem);
            for (const char* pszItem : s_apszEquipActionItems)
                aNames[n++] = CResRef(pszItem);
            return aNames;
        }();
    const BOOL bHeld = std::any_of(std::begin(m_equipment.m_items), std::end(m_equipment.m_items), [](const CItem* pItem) {
        return pItem != nullptr &&
               std::find(s_aSpecial.begin(), s_aSpecial.end(), pItem->GetResRef()) != s_aSpecial.end();
    });
    if (!bHeld)
        return;
    const CString sSaved = m_curAction.m_sParam1;
    for (const char* pszItem : s_apszUnequippedItems) {
        m_curAction.m_sParam1 = pszItem;
        const SHORT nSlot = FindItemSlot(CResRef(pszItem), 0, FALSE);
        if (nSlot >= 0 && m_equipment.m_items[nSlot] != nullptr)
            m_equipment.m_items[nSlot]->Unequip(this, nSlot, TRUE, FALSE);
    }
    for (const char* pszItem : s_apszEquipActionItems) {
        m_curAction.m_sParam1 = pszItem;
        ActionEquipItem(nullptr);
    }
    m_curAction.m_sParam1 = sSaved;
}

void CGameSprite::CheckReputationClassLoss()
{
    if ((m_baseStats.GetFlags() & BASESTATS_FLAG_STANDING_RULES) == 0)
        return;
    COrvGame* pGame = Game();
    if (pGame == nullptr) {
        SnReport(__LINE__, __FILE__, "pGame != NULL");
        return;
    }
    // Every status update asks: a standing reputation costs no table look-up.
    if (m_derivedStats.m_nReputation >= BASESTATS_REPUTATION_FLOOR)
        return;
    // The saving throws before: a new class may give better ones, never worse.
    static const CString* const s_apSaves[3] = {&CRuleTables::FORTITUDE, &CRuleTables::REFLEX, &CRuleTables::WILL};
    int anSavesBefore[3];
    for (int i = 0; i < 3; ++i)
        anSavesBefore[i] = pGame->m_cRuleTables.GetSavingThrow(GetAIType(), m_derivedStats, 0, *s_apSaves[i]);
    BOOL bChanged = FALSE;
    auto becomeFighter = [&]() {
        const DWORD nXP = (DWORD)pGame->m_cRuleTables.GetExperienceForLevel((BYTE)std::clamp(GetEffectiveLevel(), 0, 255));
        m_derivedStats.m_nXP = nXP;
        m_baseStats.SetU32(0x018, nXP);
        // The copies take the mask too: a specifier restored from one with the old class bit
        // would fall again at the next status update, and ask for another pass of it.
        for (CAIObjectType* pType : {&m_typeAI, &m_baseTypeAI, &m_defaultTypeAI}) {
            pType->m_nClass = BASESTATS_CLASS_FIGHTER;
            pType->m_dwClassMask = m_derivedStats.m_classMask;
        }
        bChanged = TRUE;
    };
    if ((m_typeAI.m_dwClassMask & (1u << (BASESTATS_CLASS_PALADIN - 1))) != 0) {
        for (const char* psz : s_apszPaladinInnates)
            RemoveInnateSpell(CResRef(psz), TRUE, 0, 0);
        const int nLevels = m_derivedStats.GetClassLevel(BASESTATS_CLASS_FIGHTER) +
                            m_derivedStats.GetClassLevel(BASESTATS_CLASS_PALADIN);
        m_derivedStats.SetClassLevel(BASESTATS_CLASS_FIGHTER, (BYTE)std::min(nLevels, 255));
        m_derivedStats.SetClassLevel(BASESTATS_CLASS_PALADIN, 0);
        // The record's levels follow, as the ranger's do: the statistics are rebuilt from it
        // below, which would otherwise give the fallen paladin its paladin levels back.
        const int nBaseLevels = m_baseStats.GetClassLevel(BASESTATS_CLASS_FIGHTER) +
                                m_baseStats.GetClassLevel(BASESTATS_CLASS_PALADIN);
        m_baseStats.SetClassLevel(BASESTATS_CLASS_FIGHTER, (BYTE)std::min(nBaseLevels, 255));
        m_baseStats.SetClassLevel(BASESTATS_CLASS_PALADIN, 0);
        becomeFighter();
        DisplayRollFeedback(BASESTATS_FEEDBACK_FALLEN, 0, 0, 0, BASESTATS_STRREF_FALLEN_PALADIN, 0, 0);
        m_baseStats.SetFlags(m_baseStats.GetFlags() | BASESTATS_FLAG_FALLEN_PALADIN);
    }
    if ((m_derivedStats.m_classMask & (1u << (BASESTATS_CLASS_RANGER - 1))) != 0) {
        for (const char* psz : s_apszRangerInnates)
            RemoveInnateSpell(CResRef(psz), TRUE, 0, 0);
        const int nLevels = m_baseStats.GetClassLevel(BASESTATS_CLASS_FIGHTER) +
                            m_baseStats.GetClassLevel(BASESTATS_CLASS_RANGER);
        m_baseStats.SetClassLevel(BASESTATS_CLASS_FIGHTER, (BYTE)std::min(nLevels, 255));
        m_baseStats.SetClassLevel(BASESTATS_CLASS_RANGER, 0);
        becomeFighter();
        DisplayRollFeedback(BASESTATS_FEEDBACK_FALLEN, 0, 0, 0, BASESTATS_STRREF_FALLEN_RANGER, 0, 0);
        m_baseStats.SetFlags(m_baseStats.GetFlags() | BASESTATS_FLAG_FALLEN_RANGER);
    }
    if (!bChanged)
        return;
    for (int i = 0; i < 3; ++i) {
        const int nRise =
            pGame->m_cRuleTables.GetSavingThrow(GetAIType(), m_derivedStats, 0, *s_apSaves[i]) - anSavesBefore[i];
        const int nOffset = BASESTATS_SAVES_OFFSET + i;
        if (nRise > 0)
            m_baseStats.SetU8(nOffset, (BYTE)std::clamp(m_baseStats.U8(nOffset) + nRise, 0, 255));
    }
    m_bEffectsChanged = TRUE;
    RebuildAnimation();
    const LONG nSlot = pGame->GetPartySlot(m_id);
    if (nSlot == -1)
        return;
    pGame->RefreshPortrait((SHORT)nSlot, TRUE);
    // The other machines' portraits of it show its new class too.
    if (!g_pTarsenSarnic->cNetwork.GetSessionOpen())
        return;
    const SHORT nCharacterSlot = pGame->GetCharacterSlotByOrder(m_id);
    if (nCharacterSlot >= 0)
        g_pTarsenSarnic->m_cTarsenMessage.SendPortraitUpdates(FALSE, nCharacterSlot, FALSE);
}

SHORT CGameSprite::SetAreaVisualRange(SHORT nRange)
{
    if (m_pArea == nullptr)
        return ACTION_STATUS_COMPLETED;
    CVisibility& visibility = m_pArea->m_visibility;
    // Scripts name any range: the sight tables hold radii below their step count.
    nRange = std::clamp<SHORT>(nRange, 0, CVISIBILITY_MAX_STEPS - 1);
    if (nRange == 0) {
        visibility.SetAllVisible(0);
        nRange = BASESTATS_DEFAULT_SIGHT;
    }
    m_pArea->m_nSightRange = (WORD)nRange;
    visibility.m_nHorizontalRadius = nRange;
    visibility.m_nVerticalRadius = (SHORT)(nRange * 3 / 4);
    visibility.BuildSightTables();
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::SaveLocation()
{
    m_baseStats.SetU16(CCreatureFileBaseStats::START_X, (WORD)m_pos.x);
    m_baseStats.SetU16(CCreatureFileBaseStats::START_Y, (WORD)m_pos.y);
    m_baseStats.SetU8(CCreatureFileBaseStats::START_FACING, (BYTE)m_nDirection);
    return ACTION_STATUS_COMPLETED;
}
