// Resting, taking one use of a named spell away, and whether a point is within a spell's
// range. Rest refreshes every list the creature casts from and the items that recharge.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSpriteConstants.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageChangeArea.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/scripts/CScriptAction.h"

namespace {

// Refills a resting creature's spell lists and item charges, takes single uses away on a script's
// order, and measures spell range in map cells. For most refills a count is read before and after,
// and the difference goes to UpdateQuickSpell so that the quick slots follow the lists. A null
// game object skips those spell updates but not the refills themselves. Item and spell data is
// read only between Demand and Release, since the ability pointers lead into it.
constexpr WORD OPCODE_REST = 292;
constexpr DWORD PORTRAIT_ICON_FATIGUE = 39;
constexpr DWORD ABILITY_RECHARGES = 0x800;
constexpr DWORD SPELL_ABILITY_RANGE = 0x0E;     // 16-bit, cells; 0xFFFF unlimited
constexpr DWORD SPELL_ABILITY_MIN_LEVEL = 0x10; // 16-bit
constexpr DWORD ITEM_ABILITY_CHARGES = 0x22;     // 16-bit
constexpr DWORD ITEM_ABILITY_FLAGS = 0x26;       // 32-bit
constexpr BYTE CLASS_CLERIC_ID = 3;

// Builds the value from single bytes, low byte first, so p needs no alignment: bytes 10 01 (hex)
// give 0x0110, or 272. There is no bounds check; the caller must know that n + 1 is inside the
// record.
WORD ReadU16(const BYTE* p, DWORD n)
{
    return (WORD)(p[n] | (p[n + 1] << 8));
}

DWORD ReadU32(const BYTE* p, DWORD n)
{
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return (DWORD)p[n] | ((DWORD)p[n + 1] << 8) | ((DWORD)p[n + 2] << 16) | ((DWORD)p[n + 3] << 24);
}

// Spontaneous casters: their level's pool is the use count of every spell of the level.
bool IsPoolList(int nIndex)
{
    return nIndex == 0 || nIndex == 5;
}

} // namespace

SHORT CGameSprite::Rest(CGameObject*)
{
    COrvGame* pGame = Game();
    ITEM_EFFECT rest;
    CGameEffect::ClearItemEffect(&rest, OPCODE_REST);
    rest.durationType = 1;
    // The effect exists before the dispatcher is tested, so the branch without a dispatcher has to
    // delete it.
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&rest, m_pos, GetId(), POINT{-1, -1});
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageAddEffect(pEffect, GetId(), GetId()), FALSE);
    else
        delete pEffect;

    auto icon = std::find(m_portraitIcons.begin(), m_portraitIcons.end(), PORTRAIT_ICON_FATIGUE);
    if (icon != m_portraitIcons.end())
        m_portraitIcons.erase(icon);
    if (pGame != nullptr)
        m_timeOfLastRest = pGame->m_worldTime.m_gameTime;

    RestoreClassSpells();
    RestoreDomainSpells();
    // Innate abilities name their spell by its row of the game's innate list.
    for (const CSpellListEntry& entry : std::vector<CSpellListEntry>(m_innateSpells.m_List)) {
        // The loop walks a copy of the list, so refilling the real one can't disturb the
        // iteration. The entry is looked up again afterwards because the copy still holds the old
        // count.
        const DWORD nBefore = entry.m_nRemaining;
        m_innateSpells.RestoreUses(entry.m_nId, 0, TRUE);
        DWORD nIndex = 0;
        if (pGame == nullptr || !m_innateSpells.Find(entry.m_nId, &nIndex) || entry.m_nId >= pGame->m_innateSpells.GetCount())
            continue;
        const DWORD nAfter = m_innateSpells.GetAt(nIndex).m_nRemaining;
        if (nAfter > nBefore)
            UpdateQuickSpell(CQuickSlotRef::KIND_SPELL, pGame->m_innateSpells.GetResRef(entry.m_nId), 0, 0, 0,
                             (int)(nAfter - nBefore), FALSE, FALSE);
    }
    m_shapes.RestorePool(0, TRUE);
    RechargeItems();

    // In an open network session only the machine controlling the creature queues this; without a
    // session it is queued regardless.
    if (pGame != nullptr && g_pTarsenSarnic != nullptr &&
        (!g_pTarsenSarnic->cNetwork.GetSessionOpen() || IsLocallyControlled()))
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageChangeArea(this, m_id, m_id), FALSE);
    return ACTION_STATUS_COMPLETED;
}

void CGameSprite::RestoreClassSpells()
{
    COrvGame* pGame = Game();
    for (int nList = 0; nList < CSPELLLIST_NUM_CLASSES; ++nList) {
        CSpellList& list = m_spells[nList];
        const BYTE nClass = COrvGame::GetSpellCasterClass(nList);
        // The second bound keeps GetLevel within the level table even if m_nHighestLevel is
        // larger. Levels count from 0 here but from 1 in the quick slots, hence the nLevel + 1
        // below.
        for (DWORD nLevel = 0; nLevel < list.m_nHighestLevel && nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel) {
            CSpellListLevel& level = list.GetLevel(nLevel);
            if (IsPoolList(nList)) {
                const DWORD nBefore = level.m_nPool;
                level.RestorePool(0, TRUE);
                // Signed arithmetic, so a pool that shrank gives a negative number and not a huge
                // one. The gain applies to every spell of the level: a pool going from 2 to 6 adds
                // 4 to each one's quick slots.
                const int nGained = (int)level.m_nPool - (int)nBefore;
                if (nGained > 0 && pGame != nullptr)
                    for (const CSpellListEntry& entry : level.m_List)
                        UpdateQuickSpell(1, pGame->m_spells.GetResRef(entry.m_nId), nClass, (BYTE)(nLevel + 1), 0,
                                         nGained, FALSE, FALSE);
                continue;
            }
            for (size_t n = 0; n < level.m_List.size(); ++n) {
                // A copy, not a reference: RestoreUses changes the stored entry, and the old count
                // is needed for the gain. With 1 use left before and 3 after, nGained is 2. Index
                // n must still name the same spell after the call.
                const CSpellListEntry entry = level.m_List[n];
                if (entry.m_nMax <= entry.m_nRemaining)
                    continue;
                level.RestoreUses(entry.m_nId, 0, TRUE);
                const int nGained = (int)level.m_List[n].m_nRemaining - (int)entry.m_nRemaining;
                if (nGained > 0 && pGame != nullptr)
                    UpdateQuickSpell(1, pGame->m_spells.GetResRef(entry.m_nId), nClass, (BYTE)(nLevel + 1), 0, nGained,
                                     FALSE, FALSE);
            }
        }
    }
}

void CGameSprite::RestoreDomainSpells()
{
    COrvGame* pGame = Game();
    // The 0 used without a game never reaches a quick slot, because the update below also requires
    // pGame.
    const DWORD nKitIndex = pGame != nullptr ? pGame->m_cRuleTables.GetKitIndex(CLASS_CLERIC_ID, GetKit()) : 0;
    for (DWORD nLevel = 0; nLevel < m_domainSpells.m_nHighestLevel && nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel) {
        CSpellListLevel& level = m_domainSpells.GetLevel(nLevel);
        for (size_t n = 0; n < level.m_List.size(); ++n) {
            const CSpellListEntry entry = level.m_List[n];
            level.RestoreUses(entry.m_nId, 0, TRUE);
            const int nGained = (int)level.m_List[n].m_nRemaining - (int)entry.m_nRemaining;
            if (nGained > 0 && pGame != nullptr)
                UpdateQuickSpell(1, pGame->m_spells.GetResRef(entry.m_nId), CLASS_CLERIC_ID, (BYTE)(nLevel + 1),
                                 nKitIndex, nGained, FALSE, FALSE);
        }
    }
}

void CGameSprite::RechargeItems()
{
    for (int nSlot = 0; nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot) {
        CItem* pItem = m_equipment.m_items[nSlot];
        // Demand is tested last, so an item skipped for an earlier reason holds no demand that
        // would need a Release.
        if (pItem == nullptr || nSlot == CGameSpriteEquipment::SLOT_FIST || !pItem->Demand())
            continue;
        const LONG nAbilities = std::min<LONG>(pItem->GetAbilityCount(), 3);
        for (int nAbility = 0; nAbility < nAbilities; ++nAbility) {
            const BYTE* pAbility = pItem->GetAbility(nAbility);
            if (pAbility == nullptr || (ReadU32(pAbility, ITEM_ABILITY_FLAGS) & ABILITY_RECHARGES) == 0)
                continue;
            const WORD nCharges = ReadU16(pAbility, ITEM_ABILITY_CHARGES);
            // Must be computed before SetUsageCount overwrites the old count. Unlike the spell
            // gains it is passed on even when zero or negative: 5 full charges with 2 left give 3.
            const int nGained = (int)nCharges - (int)pItem->GetUsageCount(nAbility);
            pItem->SetUsageCount(nAbility, nCharges);
            CQuickSlotRef ref;
            ref.m_nKind = CQuickSlotRef::KIND_ITEM;
            ref.m_nItemSlot = (SHORT)nSlot;
            ref.m_nItemAbility = (SHORT)nAbility;
            UpdateQuickSpell(ref, nGained, FALSE, FALSE);
        }
        pItem->Release();
    }
}

SHORT CGameSprite::RemoveSpellAction(CGameObject*)
{
    CResRef spell = m_curAction.m_sParam1;
    // The name in the action wins; the numeric id is tried only when the name is empty.
    if (spell.IsEmpty())
        SpellIdToResRef(m_curAction.m_nParam1, spell);
    if (spell.IsEmpty())
        return ACTION_STATUS_FAILED;
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return ACTION_STATUS_COMPLETED;
    switch (pGame->GetSpellListType(spell)) {
    case 1: {
        BYTE nClass = 0;
        DWORD dwDomain = 0;
        DWORD nLevel = 0;
        // nLevel counts from 1 here, while the removal calls take it from 0. The test for at least
        // 1 keeps the unsigned nLevel - 1 from wrapping around.
        if (CheckSpellMemorized(spell, nClass, dwDomain, nLevel) && nLevel >= 1) {
            if (dwDomain == 0)
                RemoveSpell(nClass, nLevel - 1, spell, FALSE, 0, 1);
            // A spell of both kinds loses a use of each.
            if (HasDomainSpell(spell, nLevel - 1, TRUE))
                RemoveDomainSpell(nLevel - 1, spell, FALSE, 0, 1);
        }
        break;
    }
    case 2:
        RemoveInnateSpell(spell, FALSE, 0, 1);
        break;
    case 3:
        RemoveSong(spell, FALSE, 0, 1);
        break;
    case 4:
        RemoveShape(spell);
        break;
    default:
        break;
    }
    return ACTION_STATUS_COMPLETED;
}

BOOL CGameSprite::IsInSpellRange(CSpell* pSpell, const POINT& pt, BYTE nClass, DWORD dwKit)
{
    if (pSpell == nullptr || !pSpell->Demand())
        return FALSE;
    const int nLevel = GetCasterLevel(pSpell, nClass, dwKit);
    const BYTE* pChosen = nullptr;
    const WORD nAbilities = pSpell->GetAbilityCount();
    // Relies on abilities being sorted by rising minimum level: the last one reached before the
    // first too high is chosen. With minimums 1, 5 and 9, a level 7 caster gets the second. If
    // even the first is too high, nothing is chosen and the answer is FALSE.
    for (int n = 0; n < nAbilities; ++n) {
        const BYTE* pAbility = pSpell->GetAbility(n);
        if (pAbility == nullptr || nLevel < ReadU16(pAbility, SPELL_ABILITY_MIN_LEVEL))
            break;
        pChosen = pAbility;
    }
    BOOL bInRange = FALSE;
    if (pChosen != nullptr) {
        const LONG nRange = ReadU16(pChosen, SPELL_ABILITY_RANGE);
        // Both points are turned into cells of 16 by 12 pixels before subtracting, so positions
        // within one cell count as equal.
        const LONG dx = m_pos.x / 16 - pt.x / 16;
        const LONG dy = m_pos.y / 12 - pt.y / 12;
        // Two cells of slack are added, and squares are compared to avoid a root. For range 5 the
        // limit is 49: offsets 5 and 4 give 41, in range; 5 and 5 give 50, out of range.
        bInRange = nRange == 0xFFFF || (nRange + 2) * (nRange + 2) >= dx * dx + dy * dy;
    }
    // Released only now because pChosen points into the spell's data.
    pSpell->Release();
    return bInRange;
}
