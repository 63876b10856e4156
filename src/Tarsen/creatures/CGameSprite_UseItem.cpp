// Using an item's ability (action 34 at an object, 97 at a point): the item counterpart of a
// cast. The user walks into reach and turns, waits out the use delay, which shares the casting
// counter with spells, passes the restriction check, then fires the ability's projectile with
// its effects and spends one charge. The item stays in its slot and is never owned here; it is
// looked for again whenever the slot may have changed, and demanded for each step that reads it.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageFacePoint.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/screens/CScreenBase.h"

namespace {

// Fields of a 56-byte item ability.
constexpr DWORD USE_ABILITY_RANGE = 0x0E;        // cells
constexpr DWORD USE_ABILITY_EFFECT_COUNT = 0x1E;
constexpr DWORD USE_ABILITY_CHARGES = 0x22;
constexpr DWORD USE_ABILITY_DEPLETION = 0x24;
constexpr DWORD USE_ABILITY_PROJECTILE = 0x2A;

constexpr WORD DEPLETION_VANISHES = 1;
constexpr WORD DEPLETION_STAYS_EMPTY = 3;
constexpr SHORT TRIGGER_ITEM_EXHAUSTED = 9;
constexpr DWORD BASE_STATE_DEAD = 0x800;
constexpr int USE_DELAY_STEPS = 20;
constexpr WORD ITEM_TYPE_QUICK_9 = 9;   // used at once on an object
constexpr WORD ITEM_TYPE_QUICK_71 = 71;
constexpr BYTE RESTRICTED_UNLESS_SCROLL_CHECK = 2;
constexpr int FEEDBACK_SCROLL_USED = 66;
constexpr int FEEDBACK_SCROLL_FAILED = 65;
constexpr WORD OPCODE_DAMAGE = 12;
constexpr DWORD DAMAGE_TYPE_MAGIC = 0x400000;
constexpr WORD OPCODE_FORCE_VISIBLE = 136;
constexpr WORD OPCODE_CASTING_STATE = 160;
constexpr int STATE_CANNOT_TARGET = 20;
constexpr DWORD EFFECT_FLAG_ON_USER = 0x2;
constexpr DWORD AUTOPAUSE_SPELL_CAST = 0x40;

WORD UseWord(const BYTE* pAbility, DWORD nOffset)
{
    return (WORD)(pAbility[nOffset] | (pAbility[nOffset + 1] << 8));
}

POINT UseCell(const POINT& pt)
{
    return POINT{pt.x / 16, pt.y / 12};
}

// The item's demand for one step; a new item replaces the held one.
class CUseDemand {
public:
    ~CUseDemand() { Drop(); }
    BOOL Take(CItem* pItem)
    {
        Drop();
        if (pItem == nullptr || !pItem->Demand())
            return FALSE;
        m_pItem = pItem;
        return TRUE;
    }
    void Drop()
    {
        if (m_pItem != nullptr)
            m_pItem->Release();
        m_pItem = nullptr;
    }

private:
    CItem* m_pItem = nullptr;
};

// The magic damage of a refused scroll (opcode 12, magic, timing 1), made for the user.
CGameEffect* MakeScrollDamage(CGameSprite& user, int nPower)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, OPCODE_DAMAGE);
    record.targetType = 2;
    record.spellLevel = (BYTE)std::clamp(nPower, 0, 255);
    record.dwFlags = DAMAGE_TYPE_MAGIC;
    record.durationType = 1;
    record.numDice = std::max(nPower, 1);
    record.diceSize = 6;
    record.savingThrow = 0;
    return CGameEffect::CreateFromItemEffect(&record, user.m_pos, user.GetId(), user.m_pos);
}

} // namespace

SHORT CGameSprite::UseItemOnObject(CGameObject* pTarget)
{
    return UseItem(pTarget, FALSE);
}

SHORT CGameSprite::UseItemAtPoint(CGameObject*)
{
    return UseItem(nullptr, TRUE);
}

CItem* CGameSprite::FindUsedItem(SHORT& nSlot)
{
    if (!m_curAction.m_sParam1.IsEmpty()) {
        const CResRef name(m_curAction.m_sParam1);
        for (int n = 0; n < CGAMESPRITEEQUIPMENT_SLOTS; ++n) {
            CItem* pItem = m_equipment.m_items[n];
            if (pItem != nullptr && pItem->GetResRef() == name) {
                nSlot = (SHORT)n;
                return pItem;
            }
        }
        return nullptr;
    }
    const LONG nWanted = m_curAction.m_nParam1;
    if (nWanted < 0 || nWanted >= CGAMESPRITEEQUIPMENT_SLOTS || m_equipment.m_items[nWanted] == nullptr)
        return nullptr;
    nSlot = (SHORT)nWanted;
    return m_equipment.m_items[nWanted];
}

SHORT CGameSprite::UseItem(CGameObject* pTarget, BOOL bAtPoint)
{
    COrvGame* pGame = Game();
    m_nUsedItemAbility = 0;
    CGameSprite* pCreature = !bAtPoint && pTarget != nullptr && pTarget->GetObjectType() == TYPE_SPRITE
                                 ? static_cast<CGameSprite*>(pTarget)
                                 : nullptr;
    if (!bAtPoint && (pTarget == nullptr || (pCreature != nullptr && !pCreature->IsPresent())))
        return ACTION_STATUS_FAILED;
    // A swing left over from another action would skip the turn.
    if (m_actionTicks == 0) {
        m_pUsedItem = nullptr;
        m_bSwinging = FALSE;
    }
    // The item held from an earlier step is trusted only while its slot still holds it.
    if (m_pUsedItem != nullptr && (m_nUsedItemSlot < 0 || m_nUsedItemSlot >= CGAMESPRITEEQUIPMENT_SLOTS ||
                                   m_equipment.m_items[m_nUsedItemSlot] != m_pUsedItem))
        m_pUsedItem = nullptr;
    if (m_pUsedItem == nullptr) {
        SHORT nSlot = 0;
        m_pUsedItem = FindUsedItem(nSlot);
        if (m_pUsedItem == nullptr)
            return ACTION_STATUS_FAILED;
        m_nUsedItemSlot = nSlot;
    }
    CUseDemand demand;
    CItem* pItem = m_pUsedItem;
    const int nAbility = (int)m_curAction.m_nParam2;
    const BYTE* pAbility = demand.Take(pItem) ? pItem->GetAbility(nAbility) : nullptr;
    if (pAbility == nullptr)
        return ACTION_STATUS_FAILED;
    m_nUsedItemAbility = (SHORT)nAbility;
    const WORD nCharges = UseWord(pAbility, USE_ABILITY_CHARGES);
    const WORD nDepletion = UseWord(pAbility, USE_ABILITY_DEPLETION);
    if (nDepletion == DEPLETION_STAYS_EMPTY && pItem->GetUsageCount(nAbility) == 0 && nCharges != 0) {
        QueueMessageOrDrop(new CMessageAddTrigger(CScriptTrigger(TRIGGER_ITEM_EXHAUSTED, 0), m_id, m_id));
        return ACTION_STATUS_FAILED;
    }

    // Reach.
    const POINT ptTarget = bAtPoint ? m_curAction.m_ptTarget : pTarget->m_pos;
    if (pCreature != nullptr && (pCreature->m_baseStats.GetStateFlags() & BASE_STATE_DEAD) != 0) {
        if (m_pPath != nullptr)
            QueueMessageOrDrop(new CMessageSetSequence(m_id, m_id));
    } else {
        const POINT me = UseCell(m_pos), them = UseCell(ptTarget);
        const int64_t d2 = (int64_t)(me.x - them.x) * (me.x - them.x) + (int64_t)(me.y - them.y) * (me.y - them.y);
        const int64_t nReach = (int64_t)UseWord(pAbility, USE_ABILITY_RANGE) + 1;
        int64_t nSpace = (GetPersonalSpace() - 1) / 2;
        if (pCreature != nullptr)
            nSpace += (pCreature->GetPersonalSpace() - 1) / 2 - 1;
        const BOOL bTooFar = (d2 > (nSpace + nReach) * (nSpace + nReach) && !m_bSwinging) ||
                             d2 > (nSpace + nReach + 1) * (nSpace + nReach + 1);
        BOOL bInSight = TRUE;
        if (bAtPoint)
            bInSight = m_pArea != nullptr && m_pArea->CheckLineOfSight(ptTarget, m_pos, GetVisibleTerrainTable(), FALSE);
        else if (pCreature != nullptr)
            bInSight = m_pArea != nullptr && m_pArea->CheckLineOfSight(ptTarget, m_pos, GetVisibleTerrainTable(),
                                                                       pCreature->IsControllable(FALSE));
        if (bTooFar || !bInSight) {
            const SHORT nWalk = bAtPoint ? MoveToPointForAction(ptTarget, 0) : MoveToObjectForAction(pTarget);
            return nWalk == ACTION_STATUS_COMPLETED ? ACTION_STATUS_PREEMPTIBLE : nWalk;
        }
    }

    // Turning.
    if (bAtPoint) {
        if (m_pPath != nullptr)
            QueueMessageOrDrop(new CMessageSetSequence(m_id, m_id));
        m_bSwinging = TRUE;
        if (m_nDirection != GetDirectionToPoint(ptTarget)) {
            QueueMessageOrDrop(new CMessageFacePoint(ptTarget.x, ptTarget.y, m_id, m_id));
            return ACTION_STATUS_RUNNING;
        }
        if (m_pPath != nullptr)
            QueueMessageOrDrop(new CMessageSetSequence(m_id, m_id));
    } else {
        if (!m_bSwinging && m_nDirection != GetDirectionToPoint(ptTarget)) {
            QueueMessageOrDrop(new CMessageFacePoint(ptTarget.x, ptTarget.y, m_id, m_id));
            return ACTION_STATUS_RUNNING;
        }
        QueueMessageOrDrop(new CMessageFacePoint(ptTarget.x, ptTarget.y, m_id, m_id));
        m_bSwinging = TRUE;
    }

    // The use delay, on the casting counter spells share.
    if (m_actionTicks == 0 && m_nCastingCounter != -1)
        m_bCastingStarted = FALSE;
    if (m_nCastingCounter == -1) {
        m_nCastingCounter = 0;
        m_bCastingStarted = TRUE;
    }
    const WORD nItemType = pItem->GetItemType();
    const int nDelay = !bAtPoint && (nItemType == ITEM_TYPE_QUICK_9 || nItemType == ITEM_TYPE_QUICK_71) ? 0 : USE_DELAY_STEPS;
    if (m_actionTicks < nDelay || !m_bCastingStarted)
        return ACTION_STATUS_PREEMPTIBLE;

    // The restriction check: a refused scroll hurts its reader, and its charge is spent.
    BOOL bRefused = FALSE;
    if (pGame != nullptr && pGame->CheckItemRestrictions(this, pItem) == RESTRICTED_UNLESS_SCROLL_CHECK) {
        if (pGame->m_cRuleTables.RollItemUseCheck(this, pItem)) {
            DisplayRollFeedback(FEEDBACK_SCROLL_USED, 0, 0, 0, (DWORD)-1, 0, 0);
        } else {
            DisplayRollFeedback(FEEDBACK_SCROLL_FAILED, 0, 0, 0, (DWORD)-1, 0, 0);
            CGameEffect* pDamage = MakeScrollDamage(*this, pItem->GetMaxEffectPower());
            if (pDamage != nullptr) {
                AdjustReleasedEffect(pDamage);
                pDamage->m_flags |= EFFECT_FLAG_ON_USER;
                QueueMessageOrDrop(new CMessageAddEffect(pDamage, m_id, m_id));
            }
            bRefused = TRUE;
        }
    }
    if (!bRefused) {
        if (!IsTargetable(FALSE) && pTarget != this)
            SendEffectToSelf(OPCODE_FORCE_VISIBLE);
        if (m_derivedStats.HasSpellState(STATE_CANNOT_TARGET))
            SendEffectToSelf(OPCODE_CASTING_STATE);
        // The item may have moved since the use began: a named item is found again.
        SHORT nSlot = m_nUsedItemSlot;
        CItem* pNow = FindUsedItem(nSlot);
        if (pNow == nullptr)
            return ACTION_STATUS_FAILED;
        if (pNow != pItem) {
            pItem = pNow;
            pAbility = demand.Take(pItem) ? pItem->GetAbility(nAbility) : nullptr;
            if (pAbility == nullptr)
                return ACTION_STATUS_FAILED;
        }
        m_pUsedItem = pItem;
        m_nUsedItemSlot = nSlot;
        delete m_pRoundProjectile;
        m_pRoundProjectile = CProjectile::CreateProjectile(UseWord(pAbility, USE_ABILITY_PROJECTILE), this, 0);
        m_pRoundProjectile->m_spellResRef = pItem->GetResRef();
        m_pRoundProjectile->m_nSpellLevel = 0;
        const int nEffects = UseWord(pAbility, USE_ABILITY_EFFECT_COUNT);
        for (int n = 0; n < nEffects; ++n) {
            CGameEffect* pEffect = pItem->CreateAbilityEffect(nAbility, n);
            if (pEffect == nullptr)
                continue;
            StampReleasedEffect(pEffect, ptTarget);
            AdjustReleasedEffect(pEffect);
            DeliverReleasedEffect(pEffect, m_pRoundProjectile, pTarget, bAtPoint);
        }
        LaunchRoundProjectile(bAtPoint ? -1 : pTarget->GetId(), ptTarget);
    }

    // The charge. An ability without charges keeps its count, and a count never wraps.
    const WORD nCharges2 = UseWord(pAbility, USE_ABILITY_CHARGES);
    const WORD nDepletion2 = UseWord(pAbility, USE_ABILITY_DEPLETION);
    const WORD nCount = pItem->GetUsageCount(nAbility);
    if (nCharges2 != 0 && nCount > 0)
        pItem->SetUsageCount(nAbility, (WORD)(nCount - 1));
    demand.Drop();
    const SHORT nSlot = m_nUsedItemSlot;
    m_pUsedItem = nullptr; // the depletion check may take the item away
    const BOOL bDepleted = CheckWeaponDepleted(nSlot, nAbility);
    if (nCharges2 != 0) {
        CQuickSlotRef ref;
        ref.m_nKind = CQuickSlotRef::KIND_ITEM;
        ref.m_nItemSlot = nSlot;
        ref.m_nItemAbility = (SHORT)nAbility;
        UpdateQuickSpell(ref, -1, nDepletion2 == DEPLETION_VANISHES && bDepleted, FALSE);
        // The inventory screen shows the count spent, or the slot the item left.
        CScreenBase::TellInventoryChanged(m_id);
        // A used-up item may have left its quick slot: the selection's bar is built again.
        COrvGame* pBarGame = Game();
        if (pBarGame != nullptr && pBarGame->GetGroup()->InGroup(m_id))
            pBarGame->UpdateActionBar();
    }
    SignalAutoPause(AUTOPAUSE_SPELL_CAST);
    return ACTION_STATUS_COMPLETED;
}
