// Spell casting by a creature (actions 31, 191 at an object; 95, 192 at a point). One handler
// runs both forms a step at a time: the approach until the target is in range and in sight,
// the taking of the spell from the memorised lists when the shared casting counter starts,
// the opening step with its presentation, the casting time with its concentration checks,
// and the release, which builds the projectile and the effects and tells the peers. The spell
// being cast is the creature's own (m_pCastingSpell), demanded for each step that reads it and
// released on every way out of the step.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageFacePoint.h"
#include "Tarsen/messages/CMessageFireProjectile.h"
#include "Tarsen/messages/CMessageFloatingText.h"
#include "Tarsen/messages/CMessageSetAttackSequence.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/rules/CSpell.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Fields of a 40-byte spell ability.
constexpr DWORD CASTING_ABILITY_MIN_LEVEL = 0x10;
constexpr DWORD CASTING_ABILITY_TIME = 0x12;         // in rounds of 10 ticks
constexpr DWORD CASTING_ABILITY_EFFECT_COUNT = 0x1E;
constexpr DWORD CASTING_ABILITY_PROJECTILE = 0x26;

constexpr SHORT ACTION_CAST_AT_OBJECT = 31;
constexpr SHORT ACTION_CAST_AT_POINT = 95;
constexpr BYTE GENERAL_NEVER_CASTS = 3;
constexpr BYTE GOOD_SIDE = 30;
constexpr int STAT_RESET_COUNTER = 76;
constexpr int STAT_CASTING_SPEED = 77;
constexpr int STAT_ARCANE_DURATION = 53;
constexpr int STAT_DIVINE_DURATION = 54;
constexpr int STATE_CANNOT_TARGET = 20;      // of m_stateBits
constexpr int STATE_SPEAKS_FREELY = 157;
constexpr int STATE_SHAKEN = 27;
constexpr DWORD GENERAL_SILENCED = 0x1000;
constexpr DWORD GENERAL_UNAWARE = 0x821;     // asleep, dead, stunned: no spell is recognised
constexpr DWORD FEAT_SILENT_SPELL = 68;
constexpr DWORD FEAT_COMBAT_CASTING = 9;
constexpr int SKILL_CONCENTRATION = 3;
constexpr int SKILL_SPELLCRAFT = 13;
constexpr WORD OPCODE_FORCE_VISIBLE = 136;
constexpr WORD OPCODE_CASTING_STATE = 160;
constexpr DWORD EFFECT_FLAG_ON_CASTER = 0x2;
constexpr SHORT SEQUENCE_CONJURE = 3;
constexpr SHORT SEQUENCE_CAST = 2;
constexpr int CASTING_TICKS_PER_ROUND = 10;
constexpr int CASTING_RELEASE_TICKS = 4;     // the cast sequence and sound start this long before
constexpr LONG THREAT_RANGE = 24;
constexpr WORD PROJECTILE_SHARED_RANDOM = 304; // every machine draws its flight from one number
constexpr LONG PROJECTILE_RANDOM_RANGE = 1000000;
constexpr DWORD AREA_ALLOWS_RESTRICTED_SPELLS = 0x01;
constexpr DWORD SPELL_NEEDS_NO_SIGHT = 0x800;
constexpr DWORD SPELL_AREA_RESTRICTED = 0x2000;
constexpr DWORD AUTOPAUSE_TARGET_GONE = 0x20;
constexpr DWORD AUTOPAUSE_SPELL_CAST = 0x40;
constexpr DWORD AUTOPAUSE_END_OF_CAST = 0x400;
constexpr SHORT TRIGGER_TARGET_UNREACHABLE = 38;

// Feedback kinds of a cast.
constexpr int FEEDBACK_CAST = 5;
constexpr int FEEDBACK_AREA_RESTRICTED = 22;
constexpr int FEEDBACK_COUNTER_RESET = 41;
constexpr int FEEDBACK_CONCENTRATION_LOST = 55;
constexpr int FEEDBACK_SPELL_FAILED = 61;
constexpr int FEEDBACK_ROLL = 83;
constexpr int FEEDBACK_THREATENED = 84;
constexpr DWORD STRREF_CONCENTRATION = 39842;
constexpr DWORD STRREF_SPELLCRAFT = 39306;

// Spells any caster may aim at the dead, without range or sight.
bool IsRaiseSpell(DWORD nNameRef)
{
    // Matching goes by the spell's name reference and not its resource, so a spell that shares one
    // of these names gets the same exemption. CastSpell consults this for the object form alone.
    return nNameRef == 12117 || nNameRef == 25765 || nNameRef == 32393;
}

// Innate abilities that a cast never spends.
bool IsNeverSpent(const CResRef& spell)
{
    for (const char* pszName : {"SPIN275", "SPIN276", "SPIN277", "SPIN278", "SPIN279"})
        if (spell == pszName)
            return true;
    return false;
}

// Joins two bytes, low byte first, so the record needs no alignment: 0x2C then 0x01 gives 0x012C,
// or 300. The caller must keep nOffset + 1 inside the 40-byte ability; the last field used here,
// at 0x26, ends exactly on byte 39.
WORD AbilityWord(const BYTE* pAbility, DWORD nOffset)
{
    return (WORD)(pAbility[nOffset] | (pAbility[nOffset + 1] << 8));
}

// Picks between the divine and the arcane failure check and duration stat at release. Any class
// not listed, zero included, counts as arcane.
BOOL IsDivineClass(BYTE nClass)
{
    return nClass == 3 || nClass == 4 || nClass == 7 || nClass == 8;
}

// The spell's demand for one step, given back on every way out of it.
class CCastingDemand {
public:
    // A null spell or a refused demand leaves the guard not held, and the destructor then releases
    // nothing. Callers must ask IsHeld before they read the spell's data.
    explicit CCastingDemand(CSpell* pSpell) : m_pSpell(pSpell), m_bHeld(pSpell != nullptr && pSpell->Demand()) {}
    ~CCastingDemand()
    {
        if (m_bHeld)
            m_pSpell->Release();
    }
    BOOL IsHeld() const { return m_bHeld; }

private:
    // Not owned. The spell must outlive the guard, because the destructor calls Release on it.
    CSpell* m_pSpell;
    BOOL m_bHeld;
};

} // namespace

// A released damage effect goes out adjusted by the caster's damage modifiers, as a blow's do.
void CGameSprite::StampReleasedEffect(CGameEffect* pEffect, const POINT& ptTarget) const
{
    // The source is where the caster stands at release, while the target point was fixed at the
    // start of the same step; for an object target it is a copy of that object's position.
    pEffect->m_sourceX = m_pos.x;
    pEffect->m_sourceY = m_pos.y;
    pEffect->m_sourceId = m_id;
    pEffect->m_targetX = ptTarget.x;
    pEffect->m_targetY = ptTarget.y;
}

void CGameSprite::AdjustReleasedEffect(CGameEffect* pEffect)
{
    AdjustDamageForResistance(pEffect);
}

SHORT CGameSprite::CastSpellAtObject(CGameObject* pTarget)
{
    return CastSpell(pTarget, FALSE);
}

// The object argument is ignored, since the point form reads its target from the current action.
SHORT CGameSprite::CastSpellAtPoint(CGameObject*)
{
    return CastSpell(nullptr, TRUE);
}

// Answers from the snapshot while m_bEffectPassIdle is clear, and from the live stats otherwise.
// CastSpell asks this after the use has been spent.
BOOL CGameSprite::IsCastingBlocked(WORD nSpellType) const
{
    const CDerivedStats& stats = m_bEffectPassIdle ? m_derivedStats : m_derivedStatsSnapshot;
    return stats.IsSpellTypeDisabled(nSpellType);
}

// Builds an effect from a cleared record that carries just the opcode, with the caster as both
// source and receiver and (-1, -1) for the target point. If the factory returns null, nothing is
// queued.
void CGameSprite::SendEffectToSelf(WORD nOpcode)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.durationType = 1;
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, m_pos, m_id, POINT{-1, -1});
    if (pEffect != nullptr)
        QueueMessageOrDrop(new CMessageAddEffect(pEffect, m_id, m_id));
}

// Returns TRUE when concentration is lost. The first call rolls and stores the result; until
// m_bConcentrationRolled is cleared, later calls return that result whatever difficulty they pass.
// With a bonus of 5 against difficulty 13, a roll of 8 holds and a 7 fails.
BOOL CGameSprite::RollConcentration(int nDifficulty, int nSpellLevel)
{
    if (m_bConcentrationRolled)
        return m_bConcentrationFailed;
    m_bConcentrationRolled = 1;
    const int nRoll = SnRandom(20, m_derivedStats.m_nLuck) + 1;
    int nBonus = m_derivedStats.m_aSkills[SKILL_CONCENTRATION];
    if ((m_baseStats.GetFlags() & 0x1) != 0)
        nBonus += 10;
    const int nFeatBonus = GetFeatValue(FEAT_COMBAT_CASTING) != 0 ? 4 : 0;
    // The callers pass 10 + spell level + damage as the difficulty, so taking 10 and the level
    // away leaves the damage share to show: 19 for a level 3 spell displays 6.
    DisplayRollFeedback(FEEDBACK_ROLL, nRoll, nBonus - nFeatBonus, nFeatBonus, STRREF_CONCENTRATION,
                        nDifficulty - 10 - nSpellLevel, nSpellLevel);
    m_bConcentrationFailed = nBonus + nRoll < nDifficulty ? 1 : 0;
    return m_bConcentrationFailed;
}

// Returns FALSE with nothing spent when the game is absent or the list, spell type or level is
// invalid. Otherwise returns TRUE, even where the caster turns out to have no matching use to
// expend, so TRUE means the cast may go on and not that a use was found.
BOOL CGameSprite::SpendCastSpell(const CResRef& spell, CSpell& data, BYTE nClass, BYTE nKitIndex, BYTE nLevel)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return FALSE;
    const WORD nType = data.GetSpellType();
    const int nList = pGame->GetSpellListType(spell);
    // Doubles as the error flag: the first check that fails fills it, and a line that stays empty
    // means the request is valid.
    CString sLine;
    if (nList < 1 || nList > 4)
        sLine.Format("%s casts %s: Unknown spell", (LPCSTR)GetName(), (LPCSTR)spell.FormatResRef());
    else if (nType != 1 && nType != 2 && nType != 4)
        sLine.Format("%s casts %s: Invalid spell type %u", (LPCSTR)GetName(), (LPCSTR)spell.FormatResRef(),
                     (unsigned)nType);
    else if (nList == 1 && (nLevel < 1 || nLevel > CSPELLLIST_MAX_LEVELS))
        sLine.Format("%s casts %s at level %u: no such level", (LPCSTR)GetName(), (LPCSTR)spell.FormatResRef(),
                     (unsigned)nLevel);
    if (!sLine.IsEmpty()) {
        // Script and spell data name them; the cast fails and nothing is spent.
        SnReport(__LINE__, __FILE__, sLine);
        return FALSE;
    }
    // Class levels count from 1 and the lists from 0, so level 3 becomes index 2. The range check
    // above keeps the subtraction from wrapping at level 0.
    const DWORD nLevelIndex = nList == 1 ? (DWORD)nLevel - 1 : 0;
    // Set by the branches that refresh the quick slots themselves or have nothing to refresh, so
    // that the common refresh at the end is skipped.
    BOOL bRefreshed = FALSE;
    switch (nList) {
    case 1:
        // A kit index other than zero takes the domain list whatever the class is, so this test
        // has to come before the class tests.
        if (nKitIndex != 0) {
            ExpendDomainSpell(nLevelIndex, spell, 1, FALSE);
        } else if (nClass == 10 || nClass == 2) {
            // These two classes spend from a pool shared by the whole level. One cast therefore
            // changes what is left for each spell of that level, and all their quick slots are
            // refreshed instead of just the one cast.
            if (CSpellList* pList = GetSpellList(nClass)) {
                pList->ExpendPool(nLevelIndex, 1, FALSE);
                for (const CSpellListEntry& entry : pList->GetLevel(nLevelIndex).m_List)
                    if (entry.m_nId < pGame->m_spells.GetCount())
                        UpdateQuickSpell(CQuickSlotRef::KIND_SPELL, pGame->m_spells.GetResRef(entry.m_nId), nClass,
                                         nLevel, 0, -1, FALSE, FALSE);
            }
            bRefreshed = TRUE;
        } else {
            ExpendSpell(nClass, nLevelIndex, spell, 1, FALSE);
        }
        break;
    case 2:
        if (IsNeverSpent(spell))
            bRefreshed = TRUE;
        else if (HasInnateSpell(spell, FALSE))
            ExpendInnateSpell(spell, 1, FALSE);
        break;
    case 4: {
        DWORD nId = 0;
        // A spell missing from the shapeshift table, or a shape the creature does not have, spends
        // nothing. The cast still proceeds, and the common refresh below handles the quick slot.
        if (!pGame->m_shapeshifts.Find(spell, &nId))
            break;
        DWORD nIndex = 0;
        if (!m_shapes.Find(nId, &nIndex))
            break;
        // This shape is expended on its own and then removed from the list. The other shapes draw
        // on one common pool, which is why the loop below refreshes each shape's slots.
        if (spell == "SPIN122") {
            m_shapes.ExpendUses(nId, 1, FALSE);
            m_shapes.Remove(nId, FALSE, 1, 0);
        } else {
            m_shapes.ExpendPool(1, FALSE);
        }
        for (const CSpellListEntry& entry : m_shapes.m_List)
            if (entry.m_nId < pGame->m_shapeshifts.GetCount())
                UpdateQuickSpell(CQuickSlotRef::KIND_SPELL, pGame->m_shapeshifts.GetResRef(entry.m_nId), 0, 0, 0, -1,
                                 FALSE, FALSE);
        bRefreshed = TRUE;
        break;
    }
    default: // songs are never spent
        break;
    }
    // Class, level and kit matter for list 1 alone; the other lists are refreshed with zeros in
    // their place.
    if (!bRefreshed) {
        if (nList == 1)
            UpdateQuickSpell(CQuickSlotRef::KIND_SPELL, spell, nClass, nLevel, nKitIndex, -1, FALSE, FALSE);
        else
            UpdateQuickSpell(CQuickSlotRef::KIND_SPELL, spell, 0, 0, 0, nList == 3 ? 0 : -1, FALSE, FALSE);
    }
    return TRUE;
}

// Takes over pEffect in every case: it goes to a message, to the projectile, or is deleted here.
// The caller must not touch it after this call.
void CGameSprite::DeliverReleasedEffect(CGameEffect* pEffect, CProjectile* pProjectile, CGameObject* pTarget,
                                        BOOL bAtPoint)
{
    CGameArea* pArea = m_pArea;
    const DWORD nKind = pEffect->m_targetType;
    switch (nKind) {
    case 1:
        // The message takes the effect from here on, hence the return that bypasses the delete at
        // the end.
        pEffect->m_flags |= EFFECT_FLAG_ON_CASTER;
        QueueMessageOrDrop(new CMessageAddEffect(pEffect, m_id, m_id));
        return;
    case 2:
        // Once added, the effect belongs to the projectile and travels with it. Without a
        // projectile it falls through to the delete.
        if (pProjectile != nullptr) {
            pProjectile->AddEffect(pEffect);
            return;
        }
        break;
    case 3:
        AddEffectToParty(pEffect);
        break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        // Kind 7 reads the target's m_nSpecific below, so it needs a target object and does
        // nothing in the point form. The other area kinds use the caster's own value and need just
        // an area.
        if (pArea == nullptr || (nKind == 7 && (bAtPoint || pTarget == nullptr)))
            break;
        pArea->AddEffectToCreatures(pEffect, nKind == 5, nKind == 6 || nKind == 7,
                                    nKind == 7 ? pTarget->GetAIType().m_nSpecific : GetAIType().m_nSpecific,
                                    nKind == 8 ? this : nullptr);
        break;
    default:
        break;
    }
    // Reached by the party and area kinds after their delivery, and by effects that could not be
    // delivered. Those two calls must therefore not keep this pointer.
    delete pEffect;
}

// Needs m_pRoundProjectile to be set, and ends this creature's ownership of it. ReleaseSpell calls
// it last, after the effects have been added.
void CGameSprite::LaunchRoundProjectile(LONG nTargetId, const POINT& ptTarget)
{
    CProjectile* pProjectile = m_pRoundProjectile;
    // Cleared before firing, because the first step of a later action deletes whatever this member
    // holds and would otherwise destroy a projectile already in flight.
    m_pRoundProjectile = nullptr;
    LONG nRandom = 0;
    if (pProjectile->m_projectileType == PROJECTILE_SHARED_RANDOM) {
        // Drawn once and given both to the local projectile and to the message, so that both sides
        // work from the same number. Other projectile types send 0.
        nRandom = CrtRand() % PROJECTILE_RANDOM_RANGE;
        pProjectile->m_nRandom = nRandom;
    }
    const LONG nHeight = pProjectile->GetSourceHeight(this);
    QueueMessageOrDrop(new CMessageFireProjectile(pProjectile->m_projectileType, nTargetId, ptTarget, nHeight, m_id,
                                                  nRandom));
    // The message is already queued at this point, so the peers are told even when the caster has
    // no area here and the local projectile is dropped.
    if (m_pArea == nullptr) {
        delete pProjectile;
        return;
    }
    pProjectile->Fire(m_pArea, m_id, nTargetId, ptTarget.x, ptTarget.y, nHeight, 0);
}

SHORT CGameSprite::CastSpell(CGameObject* pTarget, BOOL bAtPoint)
{
    COrvGame* pGame = Game();
    const SHORT nAction = m_curAction.m_nActionId;
    // Actions 191 and 192 run the same steps but spend no use. They also skip the check for names
    // beginning with two asterisks and the locked spell type check.
    const BOOL bSpends = nAction == ACTION_CAST_AT_OBJECT || nAction == ACTION_CAST_AT_POINT;
    const WORD nSequence = m_nSequence; // as the step began
    if (GetAIType().m_nGeneral == GENERAL_NEVER_CASTS)
        return ACTION_STATUS_COMPLETED;
    // First step of the action: drop a projectile left from an earlier one. With the reset stat
    // set, a counter still running goes back to -1, the idle value, so this cast can start at once
    // instead of waiting for it to lapse.
    if (m_actionTicks == 0) {
        delete m_pRoundProjectile;
        m_pRoundProjectile = nullptr;
        if (m_derivedStats.GetStat(STAT_RESET_COUNTER) != 0 && m_nCastingCounter != -1) {
            DisplayRollFeedback(FEEDBACK_COUNTER_RESET, 0, 0, 0, (DWORD)-1, 0, 0);
            m_nCastingCounter = -1;
        }
    }
    // Repeated at each step, so a target that vanishes from sight or becomes untargetable halfway
    // through ends the cast. The caster may target itself regardless.
    if (!bAtPoint) {
        if (pTarget == nullptr)
            return ACTION_STATUS_FAILED;
        if (pTarget != this && pTarget->GetObjectType() == TYPE_SPRITE) {
            CGameSprite* pCreature = static_cast<CGameSprite*>(pTarget);
            if (!pCreature->IsTargetable(CanSeeInvisible()) ||
                pCreature->m_derivedStats.HasSpellState(STATE_CANNOT_TARGET)) {
                SignalAutoPause(AUTOPAUSE_TARGET_GONE);
                QueueMessageOrDrop(new CMessageAddTrigger(CScriptTrigger(TRIGGER_TARGET_UNREACHABLE,
                                                                         m_curAction.m_object2, 0),
                                                          m_id, m_id));
                return ACTION_STATUS_FAILED;
            }
        }
    }
    const POINT ptTarget = bAtPoint ? m_curAction.m_ptTarget : pTarget->m_pos;
    // Turning takes the whole step, and nothing below runs until the creature faces the target. A
    // caster targeting itself is exempt, as there is no direction to turn to.
    if ((bAtPoint || pTarget != this) && m_nDirection != GetDirectionToPoint(ptTarget)) {
        QueueMessageOrDrop(new CMessageFacePoint(ptTarget.x, ptTarget.y, m_id, m_id));
        return ACTION_STATUS_RUNNING;
    }
    // Silence: only what needs no words, and the one spell made for it.
    if (!m_derivedStats.HasSpellState(STATE_SPEAKS_FREELY) && (m_derivedStateFlags & GENERAL_SILENCED) != 0 &&
        !HasFeat(FEAT_SILENT_SPELL)) {
        const CResRef spell = ActionSpellName();
        if (spell.IsEmpty())
            return ACTION_STATUS_FAILED;
        // Lists 1 and 3 are the ones stopped. As this test runs on each step, silence that lands
        // during the casting time also ends the cast, after the use has been spent.
        const int nList = pGame != nullptr ? pGame->GetSpellListType(spell) : 0;
        if ((nList == 1 || nList == 3) && spell != "SPWI219")
            return ACTION_STATUS_FAILED;
    }
    // Param2 packs the class in its low byte and the kit index in the next: 0x0203 is class 3 with
    // kit index 2.
    const BYTE nClass = (BYTE)(m_curAction.m_nParam2 & 0xFF);
    const BYTE nKitIndex = (BYTE)((m_curAction.m_nParam2 >> 8) & 0xFF);
    const DWORD dwKit = pGame != nullptr ? pGame->m_cRuleTables.GetKitMask(nClass, nKitIndex) : 0;
    const int nSpellLevel = m_curAction.m_nParam3 & 0xFF;

    // The approach.
    if (!m_bCastingStarted) {
        // Before the taking step the spell is loaded only to read its flags and range. It must not
        // be stored in m_pCastingSpell, because a null there is how the code below knows that the
        // spell is not yet taken and the creature has to wait.
        std::unique_ptr<CSpell> pTemporary;
        CSpell* pSpell = m_pCastingSpell;
        if (pSpell == nullptr) {
            const CResRef spell = ActionSpellName();
            if (spell.IsEmpty())
                return ACTION_STATUS_FAILED;
            pTemporary.reset(new CSpell(spell));
            pSpell = pTemporary.get();
        }
        if (!bAtPoint && !CanTargetWithSpell(pSpell, pTarget))
            return ACTION_STATUS_FAILED;
        if (bAtPoint || !IsRaiseSpell(pSpell->GetNameRef())) {
            const BOOL bInSight = (m_pArea != nullptr && m_pArea->CheckLineOfSight(m_pos, ptTarget,
                                                                                   GetVisibleTerrainTable(), FALSE)) ||
                                  (pSpell->GetFlags() & SPELL_NEEDS_NO_SIGHT) != 0;
            // In range and in sight, the creature goes straight on. Otherwise it walks, and any
            // status but COMPLETED ends the step; a completed walk continues to the counter
            // without testing range again.
            if (IsInSpellRange(pSpell, ptTarget, nClass, dwKit) && bInSight) {
                QueueMessageOrDrop(new CMessageSetSequence(m_id, m_id));
            } else {
                const SHORT nWalk = bAtPoint ? MoveToPointForAction(ptTarget, 0) : MoveToObjectForAction(pTarget);
                if (nWalk != ACTION_STATUS_COMPLETED)
                    return nWalk;
            }
        }
        // Starts the counter only from idle. A value left running by an earlier cast is kept, so
        // the taking below, which needs 0, does not happen yet.
        if (m_nCastingCounter == -1) {
            m_nCastingCounter = 0;
            m_bHoldCastingCounter = TRUE;
        }
    }

    // Taking the spell, as the counter starts.
    if (m_nCastingCounter == 0 && !m_bCastingStarted) {
        // Casting gives away a hidden caster: one that others could not target without seeing the
        // invisible is made visible.
        if (!IsTargetable(FALSE))
            SendEffectToSelf(OPCODE_FORCE_VISIBLE);
        const CResRef spell = ActionSpellName();
        if (m_derivedStats.HasSpellState(STATE_CANNOT_TARGET))
            SendEffectToSelf(OPCODE_CASTING_STATE);
        // Cleared ahead of the checks that can fail, so that a failure leaves a null member and
        // not the spell of an earlier cast.
        delete m_pCastingSpell;
        m_pCastingSpell = nullptr;
        if (spell.IsEmpty())
            return ACTION_STATUS_FAILED;
        // Refused before the spell is created, so no use is counted or spent.
        if (bSpends && std::strncmp(spell.GetResRefBuffer().szName, "**", 2) == 0) {
            CString sLine;
            sLine.Format("*** %s is trying to cast an OBSOLETE SPELL: %s.\n", (LPCSTR)GetName(),
                         (LPCSTR)spell.FormatResRef());
            SnReport(__LINE__, __FILE__, sLine);
            return ACTION_STATUS_FAILED;
        }
        m_pCastingSpell = new CSpell(spell);
        // Counted before the spending, so a cast that then fails for a locked type still appears
        // in the statistics.
        m_cStats.AddSpellUse(spell);
        if (bSpends) {
            BOOL bCasts = FALSE;
            {
                // The inner scope matters: the guard must release its demand before the failure
                // path below deletes the spell. The order of the three tests matters too, since
                // spending reads the spell's data and the lock is tested last.
                CCastingDemand demand(m_pCastingSpell);
                // A locked spell type costs the use and casts nothing.
                bCasts = demand.IsHeld() &&
                         SpendCastSpell(spell, *m_pCastingSpell, nClass, nKitIndex, (BYTE)nSpellLevel) &&
                         !IsCastingBlocked(m_pCastingSpell->GetSpellType());
            }
            if (!bCasts) {
                delete m_pCastingSpell;
                m_pCastingSpell = nullptr;
                return ACTION_STATUS_FAILED;
            }
        }
    }
    // An earlier cast's counter still runs: wait for its lapse.
    if (m_pCastingSpell == nullptr)
        return GetAIType().m_nEnemyAlly <= GOOD_SIDE ? ACTION_STATUS_PREEMPTIBLE : ACTION_STATUS_RUNNING;

    CSpell& spell = *m_pCastingSpell;
    // Held until the function returns, ReleaseSpell included, so the ability pointers stay usable
    // for the whole step. m_pCastingSpell must not be deleted below this line.
    CCastingDemand demand(&spell);
    const int nCasterLevel = GetCasterLevel(&spell, nClass, dwKit);
    int nAbility = -1;
    const int nAbilities = demand.IsHeld() ? spell.GetAbilityCount() : 0;
    // Picks the last ability the caster's level reaches and stops at the first it does not, so the
    // abilities must be in ascending order of minimum level. With minimums 1, 5 and 10, a level 7
    // caster gets index 1. A refused demand or too low a level leaves -1, and the cast fails.
    for (int n = 0; n < nAbilities; ++n) {
        const BYTE* p = spell.GetAbility(n);
        if (p == nullptr || (int)AbilityWord(p, CASTING_ABILITY_MIN_LEVEL) > nCasterLevel)
            break;
        nAbility = n;
    }
    if (nAbility < 0)
        return ACTION_STATUS_FAILED;
    const BYTE* pAbility = spell.GetAbility(nAbility);
    const WORD nType = spell.GetSpellType();

    // The opening step.
    if (!m_bCastingStarted && (!bAtPoint || m_nCastingCounter == 0)) {
        StartCastingPresentation(&spell, pAbility, ptTarget);
        // From the next step on, this flag skips the approach, the taking and this opening block,
        // so each happens once per cast and a target that walks away is no longer followed.
        m_bCastingStarted = TRUE;
        if (!bAtPoint && pGame != nullptr && m_pArea != nullptr) {
            // In the object form, an opponent close by forces a concentration roll against 10 +
            // spell level, 14 for a level 4 spell. Losing it ends the action with the use already
            // spent.
            const LONG nThreat = m_pArea->GetNearestObject(m_id, GetAIType().GetOpponentType(), THREAT_RANGE,
                                                           GetTerrainTable(), TRUE, CanSeeInvisible());
            if (nThreat != -1 && RollConcentration(10 + nSpellLevel, nSpellLevel)) {
                DisplayRollFeedback(FEEDBACK_THREATENED, 0, 0, 0, (DWORD)-1, 0, 0);
                return ACTION_STATUS_COMPLETED;
            }
            // Casters outside the party alone are examined, since it is the party members who try
            // to recognise the spell.
            if (pGame->GetPartySlot(m_id) == -1)
                CheckSpellRecognised(spell, nSpellLevel);
        }
    }

    // The casting time.
    const int nSpeed = m_derivedStats.GetStat(STAT_CASTING_SPEED);
    m_nAttackSpeedOffset = (SHORT)std::max(m_nAttackSpeedOffset - nSpeed, 0);
    // A time of 3 with a casting speed of 1 gives 20 ticks: the conjuring sequence up to counter
    // 15, the cast sequence from 16, the release at 20. A time reduced to 0 skips the waiting
    // block and releases within the opening step.
    const int nCastingTicks = CASTING_TICKS_PER_ROUND * std::max((int)AbilityWord(pAbility, CASTING_ABILITY_TIME) - nSpeed, 0);
    // Damage does not disturb spells of type 4.
    const BOOL bHurt = m_nDamageThisTick != 0 && nType != 4;
    if (m_nCastingCounter < nCastingTicks) {
        // After a stored failure the call below just returns it and ends the cast. For fresh
        // damage it rolls with the damage added, so 6 points against a level 3 spell make the
        // difficulty 19. A roll that holds uses up the step without changing the sequence.
        if ((m_bConcentrationRolled && m_bConcentrationFailed) || bHurt) {
            if (RollConcentration(10 + nSpellLevel + m_nDamageThisTick, nSpellLevel)) {
                DisplayRollFeedback(FEEDBACK_CONCENTRATION_LOST, 0, 0, 0, (DWORD)-1, 0, 0);
                return ACTION_STATUS_COMPLETED;
            }
            return ACTION_STATUS_RUNNING;
        }
        // The sequence is compared so that each change is requested when needed and not on every
        // tick. The release sound goes with the change to the cast sequence for the same reason.
        if (nSequence != SEQUENCE_CONJURE && m_nCastingCounter < nCastingTicks - CASTING_RELEASE_TICKS) {
            QueueMessageOrDrop(new CMessageSetAttackSequence(SEQUENCE_CONJURE, m_id, m_id));
        } else if (nSequence != SEQUENCE_CAST && m_nCastingCounter >= nCastingTicks - CASTING_RELEASE_TICKS) {
            QueueMessageOrDrop(new CMessageSetAttackSequence(SEQUENCE_CAST, m_id, m_id));
            PlayCastingRelease(&spell, pAbility);
        }
        return ACTION_STATUS_RUNNING;
    }
    return ReleaseSpell(spell, nAbility, pTarget, ptTarget, bAtPoint, nClass, dwKit, nSpellLevel, nSequence);
}

// Lets up to six party members try in slot order and stops at the first success, which shows the
// spell's name over the caster. The caller has already made sure that the game exists.
void CGameSprite::CheckSpellRecognised(CSpell& spell, int nSpellLevel)
{
    COrvGame* pGame = Game();
    CGameObjectArray& objects = pGame->GetObjectArray();
    const LONG nRange = GetVisualRange();
    for (int nSlot = 0; nSlot < pGame->m_nCharacters && nSlot < 6; ++nSlot) {
        const LONG nId = pGame->m_aCharacterIds[nSlot];
        CGameObject* pObject = nullptr;
        // No share was granted on this path, so continuing without FreeShare is correct.
        if (nId == -1 || nId == m_id ||
            objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        BOOL bRecognised = FALSE;
        if (pObject->GetObjectType() == TYPE_SPRITE) {
            CGameSprite* pMember = static_cast<CGameSprite*>(pObject);
            const int nSkill = pMember->m_derivedStats.m_aSkills[SKILL_SPELLCRAFT];
            // Widened to 64 bits so that the squared distance cannot overflow. The range compared
            // is the caster's visual range, not the member's.
            const int64_t dx = pMember->m_pos.x - m_pos.x;
            const int64_t dy = pMember->m_pos.y - m_pos.y;
            if ((pMember->m_derivedStateFlags & GENERAL_UNAWARE) == 0 && nSkill > 0 &&
                dx * dx + dy * dy <= (int64_t)nRange * nRange) {
                // One to twenty plus the skill, against 15 + spell level: with skill 5 and a level
                // 3 spell the die must show at least 13.
                const int nTotal = CrtRand() % 20 + 1 + nSkill;
                pMember->DisplayRollFeedback(FEEDBACK_ROLL, nTotal, 15 + nSpellLevel,
                                             pMember->GetSkillBonus(SKILL_SPELLCRAFT), STRREF_SPELLCRAFT, 0, 0);
                bRecognised = nTotal >= 15 + nSpellLevel;
            }
        }
        // The share goes back before the success is acted on, so the early return below does not
        // leave it held.
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (bRecognised) {
            const DWORD nName = spell.GetNameRef();
            DisplayRollFeedback(FEEDBACK_CAST, 0, spell.GetSpellType() == 4 ? 0 : 1, 0, nName, 0, 0);
            QueueMessageOrDrop(new CMessageFloatingText((LONG)nName, 1, m_id, m_id));
            return;
        }
    }
}

// Runs the last checks and then sends the spell off. The use was spent at the taking step, so any
// loss here still costs it; a lost cast ends as FAILED at a point and COMPLETED at an object. The
// caller must hold the spell's demand.
SHORT CGameSprite::ReleaseSpell(CSpell& spell, int nAbility, CGameObject* pTarget, const POINT& ptTarget,
                                BOOL bAtPoint, BYTE nClass, DWORD dwKit, int nSpellLevel, WORD nSequence)
{
    const WORD nType = spell.GetSpellType();
    const SHORT nLost = bAtPoint ? ACTION_STATUS_FAILED : ACTION_STATUS_COMPLETED;
    const BOOL bDivine = IsDivineClass(nClass);
    BOOL bFailed = FALSE;
    // Spells of type 4 skip this roll, which runs from 0 to 99. The result is kept in bFailed and
    // acted on after the concentration check, so both kinds of feedback can appear.
    if (nType != 4) {
        const WORD nRoll = (WORD)(CrtRand() % 100);
        bFailed = bDivine ? CheckDivineSpellFailure(nRoll) : CheckArcaneSpellFailure(nRoll);
        if (bFailed)
            DisplayRollFeedback(FEEDBACK_SPELL_FAILED, 0, 0, 0, (DWORD)-1, 0, 0);
    }
    if ((spell.GetFlags() & SPELL_AREA_RESTRICTED) != 0 &&
        (m_pArea == nullptr || (m_pArea->GetAreaType() & AREA_ALLOWS_RESTRICTED_SPELLS) == 0)) {
        DisplayRollFeedback(FEEDBACK_AREA_RESTRICTED, 0, 0, 0, (DWORD)-1, 0, 0);
        bFailed = TRUE;
    }
    // The same rule as during the casting time, needed again because damage may arrive on the very
    // tick of the release.
    if (((m_bConcentrationRolled && m_bConcentrationFailed) || (m_nDamageThisTick != 0 && nType != 4)) &&
        RollConcentration(10 + nSpellLevel + m_nDamageThisTick, nSpellLevel)) {
        DisplayRollFeedback(FEEDBACK_CONCENTRATION_LOST, 0, 0, 0, (DWORD)-1, 0, 0);
        return nLost;
    }
    if (bFailed)
        return nLost;
    if (m_derivedStats.HasSpellState(STATE_SHAKEN) && nType != 4) {
        // A fresh roll: what this tick already rolled does not answer it.
        const BYTE bRolled = m_bConcentrationRolled;
        const BYTE bFailedBefore = m_bConcentrationFailed;
        // Without clearing the flag, RollConcentration would return its stored result. The saved
        // pair is put back afterwards, so this extra roll leaves no trace for later readers.
        m_bConcentrationRolled = 0;
        const BOOL bLost = RollConcentration(10 + nSpellLevel + m_nDamageThisTick, nSpellLevel);
        m_bConcentrationRolled = bRolled;
        m_bConcentrationFailed = bFailedBefore;
        if (bLost) {
            DisplayRollFeedback(FEEDBACK_CONCENTRATION_LOST, 0, 0, 0, (DWORD)-1, 0, 0);
            return nLost;
        }
    }
    DisplayRollFeedback(FEEDBACK_CAST, 0, nType == 4 ? 0 : 1, 0, spell.GetNameRef(), 0, 0);
    // Covers spells without a casting time, which get here before the waiting block could request
    // this sequence.
    if (nSequence != SEQUENCE_CAST)
        QueueMessageOrDrop(new CMessageSetAttackSequence(SEQUENCE_CAST, m_id, m_id));

    const BYTE* pAbility = spell.GetAbility(nAbility);
    delete m_pRoundProjectile;
    m_pRoundProjectile = CProjectile::CreateProjectile(AbilityWord(pAbility, CASTING_ABILITY_PROJECTILE), this, 0);
    m_pRoundProjectile->m_spellResRef = spell.GetResRef();
    m_pRoundProjectile->m_nSpellLevel = (BYTE)nSpellLevel;
    const int nDurationPercent = m_derivedStats.GetStat(bDivine ? STAT_DIVINE_DURATION : STAT_ARCANE_DURATION);
    const int nEffects = AbilityWord(pAbility, CASTING_ABILITY_EFFECT_COUNT);
    for (int n = 0; n < nEffects; ++n) {
        CSpellEffectRequest request;
        request.nAbility = nAbility;
        request.nEffect = n;
        request.pCaster = this;
        request.nCastingClass = nClass;
        request.dwKit = dwKit;
        CGameEffect* pEffect = spell.CreateAbilityEffect(request);
        if (pEffect == nullptr)
            continue;
        StampReleasedEffect(pEffect, ptTarget);
        // A power of zero is kept as it is; any other value gives way to the level the spell was
        // cast at.
        if (pEffect->m_power != 0)
            pEffect->m_power = (DWORD)nSpellLevel;
        AdjustReleasedEffect(pEffect);
        // Timing mode 0 is the one that scales with the duration stat: 40 at 150 percent becomes
        // 60, with fractions cut off. The product is taken in 64 bits so that a long duration does
        // not overflow before the division.
        if (pEffect->GetTimingMode() == 0)
            pEffect->m_duration = (DWORD)((int64_t)pEffect->m_duration * nDurationPercent / 100);
        DeliverReleasedEffect(pEffect, m_pRoundProjectile, pTarget, bAtPoint);
    }
    // Must follow the loop, because launching hands the projectile over and clears the member that
    // the effects were added through. A cast at a point passes -1 as the target id.
    LaunchRoundProjectile(bAtPoint || pTarget == nullptr ? -1 : pTarget->GetId(), ptTarget);
    SignalAutoPause(AUTOPAUSE_SPELL_CAST);
    SignalAutoPause(AUTOPAUSE_END_OF_CAST);
    return ACTION_STATUS_COMPLETED;
}
