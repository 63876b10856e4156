// The status triggers only creatures answer, and the creature's own reactions to the events
// queued on it (attacks, hits, deaths seen, kills). A trigger is answered on a private copy;
// an object it names is held shared for the answer and released on every path. Every other
// trigger id goes to the scripted object's answers.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "sarnic/core/CByteWriter.h"

namespace {

// Fields of an item's ability record.
constexpr DWORD CGAMESPRITETRIGGERS_ABILITY_RANGE = 0x0E;
constexpr DWORD CGAMESPRITETRIGGERS_ABILITY_CHARGES = 0x22;
constexpr DWORD CGAMESPRITETRIGGERS_ABILITY_DEPLETION = 0x24;
// Compared with the first byte of the ability record, which Type() returns; a missing ability
// gives 0 and so equals neither this value nor the next.
constexpr BYTE CGAMESPRITETRIGGERS_ABILITY_RANGED = 2;
constexpr BYTE CGAMESPRITETRIGGERS_ABILITY_LAUNCHER = 4;
constexpr DWORD CGAMESPRITETRIGGERS_ALL_CLASSES = 0xFFF;
constexpr DWORD CGAMESPRITETRIGGERS_ANY_LEVEL = 9;
// Counted in 32-bit words, so valid indices 0 to 23 cover the first 96 bytes of the record that
// GetStatsValue builds.
constexpr int CGAMESPRITETRIGGERS_STATS_VALUES = 24;
constexpr int CGAMESPRITETRIGGERS_LOCAL_COUNTERS = 5;
// Bits 6 to 14. The kit trigger masks only the creature's value, so a script value with a bit
// outside this range can never match.
constexpr DWORD CGAMESPRITETRIGGERS_KIT_BITS = 0x7FC0;
// The creature's own mark on a pending trigger it has reacted to; the base's is 0x4.
constexpr DWORD CGAMESPRITETRIGGERS_HANDLED = 0x2;
constexpr DWORD CGAMESPRITETRIGGERS_CHARMED = 0x2000;
constexpr WORD CGAMESPRITETRIGGERS_OPCODE_CHARM = 5;
constexpr BYTE CGAMESPRITETRIGGERS_GOOD_SIDE = 30;
constexpr BYTE CGAMESPRITETRIGGERS_ENEMY_SIDE = 200;
constexpr BYTE CGAMESPRITETRIGGERS_MORALE_MAX = 20;
constexpr SHORT CGAMESPRITETRIGGERS_DEATH_SEEN = 74;
constexpr SHORT CGAMESPRITETRIGGERS_KILL = 75;
constexpr BYTE CGAMESPRITETRIGGERS_CLASS_INNOCENT = 155;
constexpr BYTE CGAMESPRITETRIGGERS_CLASS_FLAMING_FIST = 156;
constexpr DWORD CGAMESPRITETRIGGERS_KILL_EXPERIENCE_AT = 0x014; // what killing it is worth

// The class groups a class-test trigger may name, by the mask bit of each class.
BOOL InClassGroup(LONG nGroup, DWORD dwMask)
{
    switch (nGroup) {
    case 202:
        return (dwMask & 0x2) != 0;
    case 203:
        return (dwMask & (0x4 | 0x8)) != 0;
    case 204:
        return (dwMask & 0x8) != 0;
    case 205:
        return (dwMask & (0x1 | 0x10 | 0x40 | 0x80)) != 0;
    case 206:
        return (dwMask & 0x40) != 0;
    case 207:
        return (dwMask & 0x80) != 0;
    case 208:
        return (dwMask & 0x100) != 0;
    case 209:
        return (dwMask & (0x200 | 0x400)) != 0;
    default:
        return nGroup >= 1 && nGroup <= 11 && (dwMask & (1u << (nGroup - 1))) != 0;
    }
}

// Mode 0 is equal, 1 is greater, anything else is less. Callers pass the trigger id minus the
// first id of its run of three, so those ids must stay consecutive and in that order: 0x403A -
// 0x4039 = 1 asks for greater.
LONG TriggerCompare(LONG nValue, LONG nWith, int nMode)
{
    return nMode == 0 ? nValue == nWith : nMode == 1 ? nValue > nWith : nValue < nWith;
}

// Assembles the word from two bytes, so the record needs no alignment. The pointer must not be
// null.
WORD TriggerAbilityWord(const BYTE* pAbility, DWORD nAt)
{
    return (WORD)(pAbility[nAt] | (pAbility[nAt + 1] << 8));
}

// The ability of the creature's selected weapon, its item demanded while it is looked at.
class CSelectedAbility {
public:
    explicit CSelectedAbility(CGameSprite& sprite)
    {
        CGameSpriteEquipment& equipment = sprite.m_equipment;
        // Checked before the array is indexed; both pointers stay null, so the destructor has
        // nothing to release.
        if (equipment.m_selectedWeapon >= CGAMESPRITEEQUIPMENT_SLOTS)
            return;
        m_pItem = equipment.m_items[equipment.m_selectedWeapon];
        m_nAbility = equipment.m_selectedWeaponAbility;
        if (m_pItem == nullptr || !m_pItem->Demand()) {
            // Cleared because the destructor releases whatever is set here, and a demand that
            // failed must not be paired with a release.
            m_pItem = nullptr;
            return;
        }
        // May yield null while the item stays demanded; the destructor looks at the item and not
        // at the ability, so the release still happens.
        m_pAbility = m_pItem->GetAbility(m_nAbility);
    }
    ~CSelectedAbility()
    {
        if (m_pItem != nullptr)
            m_pItem->Release();
    }
    // A copy would release the same item a second time.
    CSelectedAbility(const CSelectedAbility&) = delete;
    CSelectedAbility& operator=(const CSelectedAbility&) = delete;

    const BYTE* Get() const { return m_pAbility; }
    BYTE Type() const { return m_pAbility != nullptr ? m_pAbility[0] : 0; }
    // Reads through the ability pointer without a test, as OutOfCharges does. Callers first check
    // Get(), or compare Type() with a nonzero value, which a missing ability cannot pass.
    WORD Range() const { return TriggerAbilityWord(m_pAbility, CGAMESPRITETRIGGERS_ABILITY_RANGE); }
    // Charged, none left, and a depletion mode of the mask (bit m for mode m).
    BOOL OutOfCharges(DWORD dwModes) const
    {
        // The mode comes from item data, so it is tested against 32 before it is used as a shift
        // count. With the mask for modes 1 and 3 (0xA), mode 3 gives 1 << 3 = 8 and passes, while
        // mode 2 gives 4 and does not.
        const WORD nMode = TriggerAbilityWord(m_pAbility, CGAMESPRITETRIGGERS_ABILITY_DEPLETION);
        return TriggerAbilityWord(m_pAbility, CGAMESPRITETRIGGERS_ABILITY_CHARGES) > 0 &&
               m_pItem->GetUsageCount(m_nAbility) == 0 && nMode < 32 && (dwModes & (1u << nMode)) != 0;
    }

private:
    CItem* m_pItem = nullptr;
    int m_nAbility = 0;
    const BYTE* m_pAbility = nullptr;
};

constexpr DWORD CGAMESPRITETRIGGERS_DEPLETES_3 = 1u << 3;
constexpr DWORD CGAMESPRITETRIGGERS_DEPLETES_1_3 = (1u << 1) | (1u << 3);

} // namespace

// Serialises the statistics into a flat record and picks one 32-bit word from it, so an index is a
// position in the record and not a field number. An index out of range gives 0.
LONG CGameSprite::GetStatsValue(int nIndex) const
{
    if (nIndex < 0 || nIndex >= CGAMESPRITETRIGGERS_STATS_VALUES)
        return 0;
    // Written in full, the first 24 words read.
    BYTE aRecord[160] = {};
    CByteWriter writer(aRecord, sizeof(aRecord));
    // The order of these writes fixes what each index means. The nine values take indices 0 to 8
    // (bytes 0 to 35); index 9 starts at byte 36 and returns the first four characters of the
    // first favourite spell's name. Reordering them would change the answers scripts get.
    for (DWORD n : {m_cStats.m_strongestKillName, m_cStats.m_strongestKillXPValue, m_cStats.m_partyTime,
                    m_cStats.m_partyTimeStart, m_cStats.m_partyTimerRunning, m_cStats.m_chapterKillsXPValue,
                    m_cStats.m_chapterKillsNumber, m_cStats.m_gameKillsXPValue, m_cStats.m_gameKillsNumber})
        writer.WriteU32(n);
    for (const CGameStatsFavourite& favourite : m_cStats.m_favouriteSpells)
        writer.WriteBytes(favourite.m_resRef.GetResRefBuffer().szName, 8);
    for (const CGameStatsFavourite& favourite : m_cStats.m_favouriteSpells)
        writer.WriteU16(favourite.m_nUses);
    for (const CGameStatsFavourite& favourite : m_cStats.m_favouriteWeapons)
        writer.WriteBytes(favourite.m_resRef.GetResRefBuffer().szName, 8);
    // Words are read back low byte first; the cast to DWORD before the shift by 24 keeps a high
    // top byte from overflowing a signed int.
    const BYTE* p = aRecord + nIndex * 4;
    return (LONG)((DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24));
}

// Most ids only ask, but 0x40E2 and 0x40F1 write m_curSpellId, which 0x40E0 and a 0x4031 without a
// spell read later, so the order in which a script evaluates them matters. An id with a case here
// does not fall through to the base, even when its answer is FALSE.
LONG CGameSprite::EvaluateTrigger(const CScriptTrigger& original, SHORT nId, LONG nP1)
{
    // Only the handlers that resolve its selector take a copy, and only those that read more
    // than the id and first value read the trigger: most ids go to the base untouched.
    COrvGame* pGame = Game();
    // The triggers that ask about another creature: held shared for the answer.
    auto withCreature = [&](auto test) -> LONG {
        // Resolving changes the selector in place, so it works on the copy and the original can be
        // resolved afresh at its next evaluation. No matching creature answers FALSE, whatever the
        // test would have asked.
        CScriptTrigger trigger(original);
        trigger.m_object.Resolve(this);
        CGameObject* pObject = AcquireTarget(trigger.m_object, TYPE_SPRITE);
        if (pObject == nullptr)
            return FALSE;
        const LONG nObjectId = pObject->GetId();
        const LONG nResult = test(*static_cast<CGameSprite*>(pObject)) ? TRUE : FALSE;
        pGame->GetObjectArray().FreeShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
        return nResult;
    };
    // If the lookup leaves the reference at its default value, the answer is no without a search
    // for the spell.
    auto knowsSpell = [&](LONG nSpellId) {
        CResRef spell;
        SpellIdToResRef(nSpellId, spell);
        return spell != CResRef() && HasSpell(spell, CGAMESPRITETRIGGERS_ALL_CLASSES, CGAMESPRITETRIGGERS_ANY_LEVEL, TRUE);
    };
    switch (nId) {
    case 0x400A: {
        CScriptTrigger trigger(original);
        CAIObjectType& type = trigger.m_object;
        type.Resolve(this);
        // The low and high halves of the byte are two separate axes. A value of 1 to 3 tests the
        // low half, 0x10, 0x20 or 0x30 the high half, and anything else the whole byte. An
        // alignment of 0x21 therefore matches 1, 0x20 and 0x21, but not 0x11.
        const BYTE nAlignment = type.m_nAlignment;
        if (nP1 == 1 || nP1 == 2 || nP1 == 3)
            return (nAlignment & 0x0F) == nP1;
        if (nP1 == 0x10 || nP1 == 0x20 || nP1 == 0x30)
            return (nAlignment & 0xF0) == nP1;
        return nAlignment == nP1;
    }
    case 0x4031: {
        // No spell named and none chosen: nothing to look for.
        const LONG nSpell = nP1 != 0 ? nP1 : m_curSpellId;
        return nSpell != 0 && knowsSpell(nSpell);
    }
    case 0x4032: {
        auto holds = [](const CSpellListLevel& level) { return level.GetCount() > 0; };
        for (const CSpellList& list : m_spells)
            if (list.GetNumSpells() > 0)
                return TRUE;
        return m_domainSpells.GetNumSpells() > 0 || holds(m_songs) || holds(m_innateSpells);
    }
    case 0x4039:
    case 0x403A:
    case 0x403B:
        return TriggerCompare(m_talkCount, nP1, nId - 0x4039);
    case 0x4058: {
        CSelectedAbility ability(*this);
        return ability.Get() != nullptr && ability.Type() != CGAMESPRITETRIGGERS_ABILITY_LAUNCHER &&
               !ability.OutOfCharges(CGAMESPRITETRIGGERS_DEPLETES_3);
    }
    case 0x4059:
    case 0x405A:
    case 0x405B:
        // The index comes from script data.
        if (nP1 < 0 || nP1 >= CGAMESPRITETRIGGERS_STATS_VALUES)
            return FALSE;
        return TriggerCompare(GetStatsValue(nP1), original.m_nParam3, nId - 0x4059);
    case 0x4062: {
        // Resolved on a local copy, so m_dialogPartner keeps its stored form.
        CAIObjectType partner(m_dialogPartner);
        partner.Resolve(this);
        return partner.Matches(original.m_object, FALSE, FALSE);
    }
    case 0x4063: {
        CScriptTrigger trigger(original);
        return WithinReach(trigger);
    }
    case 0x406D:
    case 0x406E:
    case 0x406F:
        return TriggerCompare(m_uncontrollableTimer, nP1, nId - 0x406D);
    case 0x4097:
        for (POSITION pos = m_timers.GetHeadPosition(); pos != nullptr;)
            if (static_cast<CGameAIBaseTimer*>(m_timers.GetNext(pos))->m_nTimerId == nP1)
                return TRUE;
        return FALSE;
    case 0x4098: {
        CScriptTrigger trigger(original);
        CAIObjectType& type = trigger.m_object;
        type.Resolve(this);
        return InClassGroup(nP1, type.m_dwClassMask);
    }
    case 0x4099: {
        // A coordinate of zero counts as no saved start position, and the answer is then FALSE at
        // any distance.
        const LONG xSaved = m_baseStats.U16(CCreatureFileBaseStats::START_X);
        const LONG ySaved = m_baseStats.U16(CCreatureFileBaseStats::START_Y);
        if (xSaved <= 0 || ySaved <= 0)
            return FALSE;
        // Pixels become search cells of 16 by 12. The difference is divided here, while
        // WithinReach divides each position first, and the two can disagree: x = 15 and x = 16 are
        // 0 cells apart here but 1 cell apart there.
        const int64_t dx = (m_pos.x - xSaved) / 16;
        const int64_t dy = (m_pos.y - ySaved) / 12;
        // Compares squares, which avoids a root; 64 bits keep a large script value from
        // overflowing when squared.
        return dx * dx + dy * dy <= (int64_t)nP1 * nP1;
    }
    case 0x40A0:
    case 0x40A1:
    case 0x40A2:
        // Checked before a creature is acquired, since nP1 indexes its counter array inside the
        // test.
        if (nP1 < 0 || nP1 >= CGAMESPRITETRIGGERS_LOCAL_COUNTERS)
            return FALSE;
        return withCreature([&](CGameSprite& other) {
            return TriggerCompare(other.m_localCounters[nP1], original.m_nParam3, nId - 0x40A0);
        });
    case 0x40A3:
        return withCreature([&](CGameSprite& other) { return (other.GetKit() & CGAMESPRITETRIGGERS_KIT_BITS) == (DWORD)nP1; });
    case 0x40A4:
        return withCreature([&](CGameSprite& other) {
            // Examines the other creature's weapon, not this one's. It goes out of scope, and
            // releases the item, before withCreature gives up the share on that creature.
            CSelectedAbility ability(other);
            return ability.Type() == CGAMESPRITETRIGGERS_ABILITY_LAUNCHER ||
                   ability.Type() == CGAMESPRITETRIGGERS_ABILITY_RANGED;
        });
    case 0x40B1:
        return withCreature([&](CGameSprite& other) { return other.m_nModalState == nP1; });
    case 0x40E0:
        return m_curSpellId == nP1;
    case 0x40E2:
        // Zero clears the choice. Any other spell is taken only when none is chosen yet and the
        // creature has it, so in a run of these the first usable spell wins. The answer is TRUE
        // even when nothing was taken.
        if (nP1 == 0)
            m_curSpellId = 0;
        else if (m_curSpellId == 0 && knowsSpell(nP1))
            m_curSpellId = nP1;
        return TRUE;
    case 0x40F1:
        // Unlike 0x40E2, this replaces an earlier choice and does not check that the creature has
        // the spell.
        m_curSpellId = nP1;
        return TRUE;
    case 0x40F2:
        return withCreature([&](CGameSprite& other) {
            const LONG nP3 = original.m_nParam3;
            return CanCastOnTarget(&other, (int)nP3) && SpellWouldAffect(&other, (int)nP1, (int)nP3);
        });
    case 0x40F3:
        return withCreature([&](CGameSprite& other) { return GetDirectionToPoint(other.m_pos) == m_nDirection; });
    case 0x40F8: {
        CSelectedAbility ability(*this);
        // The type test must come first: it fails for a missing ability, which OutOfCharges could
        // not read.
        return ability.Type() == CGAMESPRITETRIGGERS_ABILITY_RANGED &&
               ability.OutOfCharges(CGAMESPRITETRIGGERS_DEPLETES_1_3);
    }
    default:
        return CGameAIBase::EvaluateTrigger(original, nId, nP1);
    }
}

// Resolves the selector of the trigger it is given, so the caller passes a copy. The weapon is
// judged before the target is acquired, so a creature with nothing usable in hand returns without
// taking a share.
LONG CGameSprite::WithinReach(CScriptTrigger& trigger)
{
    CSelectedAbility ability(*this);
    if (ability.Get() == nullptr || ability.Type() == CGAMESPRITETRIGGERS_ABILITY_LAUNCHER ||
        ability.OutOfCharges(CGAMESPRITETRIGGERS_DEPLETES_3))
        return FALSE;
    // The extra cell is taken back by the - 1 where personal space is added; between two creatures
    // of personal space 1 the reach is exactly the ability's range.
    int64_t nReach = (int64_t)ability.Range() + 1;
    if (ability.Type() == CGAMESPRITETRIGGERS_ABILITY_RANGED) {
        int nSlot = -1;
        CItem* pLauncher = GetLauncher(ability.Get(), nSlot);
        if (pLauncher != nullptr && pLauncher->Demand()) {
            // The launcher can only lengthen the reach: the larger of the two ranges counts.
            // Without a launcher, or when its demand fails, the ammunition's own range stands.
            if (const BYTE* pFirst = pLauncher->GetAbility(0))
                nReach = std::max<int64_t>(nReach, (int64_t)TriggerAbilityWord(pFirst, CGAMESPRITETRIGGERS_ABILITY_RANGE) + 1);
            pLauncher->Release();
        }
    }
    trigger.m_object.Resolve(this);
    CGameObject* pObject = AcquireTarget(trigger.m_object, TYPE_SPRITE);
    if (pObject == nullptr)
        return FALSE;
    CGameSprite& other = *static_cast<CGameSprite*>(pObject);
    const int64_t dx = other.m_pos.x / 16 - m_pos.x / 16;
    const int64_t dy = other.m_pos.y / 12 - m_pos.y / 12;
    // Ranged weapons measure a circle, others a square. With a reach of 3 and a target 3 cells off
    // on both axes, a melee weapon compares 9 with 9 and reaches, while a ranged one compares 18
    // with 9 and does not.
    const int64_t nDistance = ability.Type() == CGAMESPRITETRIGGERS_ABILITY_RANGED
                                  ? dx * dx + dy * dy
                                  : std::max(dx * dx, dy * dy);
    // Adds half of each creature's width beyond its centre cell. For a range of 1 and two
    // creatures of personal space 3: 2 + 1 + 1 - 1 = 3.
    nReach += ((GetPersonalSpace() - 1) >> 1) + ((other.GetPersonalSpace() - 1) >> 1) - 1;
    // Distance is tested first, so the line of sight is traced only for a target near enough, and
    // only when the creature is in an area.
    const BOOL bInReach = nDistance <= nReach * nReach && m_pArea != nullptr &&
                          m_pArea->CheckLineOfSight(other.m_pos, m_pos, GetVisibleTerrainTable(),
                                                    other.IsControllable(FALSE));
    // Must follow the sight test, which still reads the other creature; its id is read before the
    // share is given up.
    Game()->GetObjectArray().FreeShare(other.GetId(), CGameObjectArray::THREAD_ASYNCH, -1);
    return bInReach;
}

// Runs the base's reactions first, then the creature's own. Each trigger gets this reaction once,
// however many times the list is walked while it stays queued.
void CGameSprite::ProcessPendingTriggers()
{
    CGameAIBase::ProcessPendingTriggers();
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    // Writes the base statistics, held within 0 to 20; a change past either end is lost, not
    // carried over.
    auto changeMorale = [&](int nDelta) {
        const int nMorale = m_baseStats.U8(CCreatureFileBaseStats::MORALE);
        m_baseStats.SetU8(CCreatureFileBaseStats::MORALE,
                          (BYTE)std::clamp(nMorale + nDelta, 0, (int)CGAMESPRITETRIGGERS_MORALE_MAX));
    };
    for (POSITION pos = m_pendingTriggers.GetHeadPosition(); pos != nullptr;) {
        CScriptTrigger* pTrigger = static_cast<CScriptTrigger*>(m_pendingTriggers.GetNext(pos));
        if ((pTrigger->m_dwFlags & CGAMESPRITETRIGGERS_HANDLED) != 0)
            continue;
        pTrigger->m_dwFlags |= CGAMESPRITETRIGGERS_HANDLED;
        switch (pTrigger->m_nTriggerId) {
        case TRIGGER_ATTACKED_BY:
            m_faceCountdown = 0;
            m_faceTarget = -1;
            if ((m_derivedStateFlags & CGAMESPRITETRIGGERS_CHARMED) != 0)
                EndCharmOnAttack(*pTrigger);
            break;
        case TRIGGER_HIT_BY: {
            m_faceCountdown = 0;
            m_faceTarget = -1;
            const int64_t nMax = m_derivedStats.m_nMaxHitPoints;
            // Guards the two divisions below.
            if (nMax == 0)
                break;
            // Percentages of the maximum, worked in 64 bits so the multiplication by 100 cannot
            // overflow. Morale falls when a threshold of 50 or 25 is crossed, not on every hit.
            const int64_t nNow = (int64_t)m_nHitPoints * 100 / nMax;
            const int64_t nBefore = (int64_t)m_moraleHitPoints * 100 / nMax;
            // With a maximum of 40 and a mark of 40, a drop to 18 (45%) costs 2 and moves the mark
            // to 18; a later drop to 8 (20%) costs 2 more through the second branch. One blow from
            // 40 to 8 crosses both thresholds and costs 4 here. A drop to 30 crosses none and
            // leaves the mark at 40.
            if (nNow < 50 && nBefore >= 50) {
                changeMorale(-2);
                if (nNow < 25 && nBefore >= 25)
                    changeMorale(-2);
                m_moraleHitPoints = m_nHitPoints;
            } else if (nNow < 25 && nBefore >= 25) {
                changeMorale(-2);
                m_moraleHitPoints = m_nHitPoints;
            }
            break;
        }
        case CGAMESPRITETRIGGERS_DEATH_SEEN: {
            CAIObjectType dead(pTrigger->m_object);
            // Name and instance are blanked on a copy, so the comparison rests on what kind of
            // creature died and not on which individual it was.
            dead.m_sName = "";
            dead.m_nInstance = -1;
            const CAIObjectType& own = GetAIType();
            // This test comes before the opponent test, so a creature that matches its own kind
            // lowers morale by 1 even if it would also count as an opponent.
            if (own.Matches(dead, FALSE, FALSE) || (own.m_nEnemyAlly == 2 && dead.m_nEnemyAlly == 2))
                changeMorale(-1);
            else if (own.IsOpponent(dead))
                changeMorale(2);
            break;
        }
        case CGAMESPRITETRIGGERS_KILL:
            changeMorale(3);
            RewardKill(*pTrigger);
            break;
        default:
            break;
        }
    }
}

// The charm stays if the attacker can no longer be fetched, if it is not a creature, if either
// side's value is above 30, or if this creature is in the party.
void CGameSprite::EndCharmOnAttack(const CScriptTrigger& trigger)
{
    COrvGame* pGame = Game();
    CGameObjectArray& objects = pGame->GetObjectArray();
    const LONG nAttacker = trigger.m_object.m_nInstance;
    CGameObject* pObject = nullptr;
    if (objects.GetShareWaiting(nAttacker, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return;
    // Worked out while the share is held, because the attacker must not be read once it is freed.
    const BOOL bBothGood = pObject->GetObjectType() == TYPE_SPRITE &&
                           pObject->GetAIType().m_nEnemyAlly <= CGAMESPRITETRIGGERS_GOOD_SIDE &&
                           GetAIType().m_nEnemyAlly <= CGAMESPRITETRIGGERS_GOOD_SIDE;
    objects.FreeShare(nAttacker, CGameObjectArray::THREAD_ASYNCH, -1);
    if (!bBothGood || pGame->GetPartySlot(m_id) != -1)
        return;
    // A charmed ally struck by its own side turns on it, and the charm ends.
    MakeEnemy(nullptr);
    // Charm effects may sit in either list, so both are cleared; the flag then marks the effects
    // as changed.
    m_aEffects.RemoveAllOfType(this, CGAMESPRITETRIGGERS_OPCODE_CHARM, nullptr, -1);
    m_equippedEffects.RemoveAllOfType(this, CGAMESPRITETRIGGERS_OPCODE_CHARM, nullptr, -1);
    m_bEffectsChanged = TRUE;
}

// Applies reputation first, which needs only the trigger's description of the victim, then
// experience and kill statistics, which depend on whether the victim can still be fetched. Killers
// with a side value above 30 earn neither.
void CGameSprite::RewardKill(const CScriptTrigger& trigger)
{
    COrvGame* pGame = Game();
    const CAIObjectType& victim = trigger.m_object;
    if (GetAIType().m_nEnemyAlly > CGAMESPRITETRIGGERS_GOOD_SIDE)
        return;
    auto changeReputation = [&](int nColumn) {
        // Reputation is held in tenths: 100 gives row 9, and a table entry of -2 turns it into 80.
        // The clamp to 10 to 200 keeps the row within 0 to 19 for the next lookup.
        const int nRow = pGame->m_nReputation / 10 - 1;
        const int64_t nChange = pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_REPUTATI).GetInt(nColumn, nRow);
        pGame->ChangeReputation((LONG)std::clamp<int64_t>((int64_t)pGame->m_nReputation + nChange * 10, 10, 200), TRUE);
    };
    if (victim.m_nClass == CGAMESPRITETRIGGERS_CLASS_INNOCENT)
        changeReputation(0);
    else if (victim.m_nClass == CGAMESPRITETRIGGERS_CLASS_FLAMING_FIST)
        changeReputation(3);
    CGameObjectArray& objects = pGame->GetObjectArray();
    const LONG nVictim = victim.m_nInstance;
    // Looked up before the fetch because both outcomes need it: the death of a party member pays
    // no experience.
    const BOOL bMember = pGame->GetPartySlot(nVictim) != -1;
    CGameObject* pObject = nullptr;
    if (objects.GetShareWaiting(nVictim, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS) {
        // The victim is gone: the trigger's value stands for what it was worth.
        if (!bMember)
            pGame->GiveExperienceToParty(victim.m_nEnemyAlly >= CGAMESPRITETRIGGERS_ENEMY_SIDE ? trigger.m_nParam1 : 0,
                                         TRUE, FALSE);
        return;
    }
    // The id may belong to an object that is not a creature; it then gives no experience and no
    // statistics, but its share is still freed below.
    if (CGameSprite* pDead = dynamic_cast<CGameSprite*>(pObject)) {
        if (pDead->GetScriptNameText().CompareNoCase("Kill_Innocent") == 0)
            changeReputation(0);
        if (!bMember && pDead->GetAIType().m_nEnemyAlly > CGAMESPRITETRIGGERS_ENEMY_SIDE)
            pGame->GiveExperienceToParty(
                (LONG)pDead->m_baseStats.U32(CGAMESPRITETRIGGERS_KILL_EXPERIENCE_AT), TRUE, TRUE);
        // Recorded whether or not experience was paid, and before the share is freed, since it
        // reads the victim.
        m_cStats.AddKill(pDead);
    }
    objects.FreeShare(nVictim, CGameObjectArray::THREAD_ASYNCH, -1);
}
