// Spells cast by any scripted object: the script actions (113, 114, 181 and 160) and the
// immediate casts of the targeting code and the creatures. A cast picks the ability of the
// caster's level, builds its effects and hands each on by its target kind, and fires the
// ability's projectile, which carries the effects meant for what it hits. A creature casting
// by script first runs its casting time in m_actionTicks, building and dropping the
// projectile each tick, so an interruption leaves nothing behind.
#include "Tarsen/objects/CGameAIBase.h"

#include <memory>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageFireProjectile.h"
#include "Tarsen/messages/CMessageSetAttackSequence.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/rules/CSpell.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Fields of a 40-byte spell ability.
constexpr DWORD ABILITY_MIN_LEVEL = 0x10;
constexpr DWORD ABILITY_CASTING_SPEED = 0x12;
constexpr DWORD ABILITY_EFFECT_COUNT = 0x1E;
constexpr DWORD ABILITY_PROJECTILE = 0x26;

constexpr WORD PROJECTILE_SHARED_RANDOM = 304; // every machine draws its flight from one number
constexpr LONG PROJECTILE_RANDOM_RANGE = 1000000;
constexpr LONG FIRE_HEIGHT = 30;
constexpr BYTE GENERAL_NEVER_CASTS = 3;
constexpr int FEEDBACK_SPELL_CAST = 5;
constexpr SHORT SEQUENCE_CONJURE = 3;
constexpr SHORT SEQUENCE_CAST = 2;
constexpr int CASTING_TICKS_PER_SPEED = 10;
constexpr int CASTING_RELEASE_TICKS = 4; // the cast sequence and sound start this long before
constexpr DWORD OPCODE_CASTING_VISIBLE = 136;
constexpr DWORD OPCODE_CASTING_HASTE = 160;
constexpr DWORD STATE_CASTING_HASTE = 0x100000;
constexpr DWORD FLAG_LEVEL_GIVEN = 0x20000000; // 160: p3 is the caster level
constexpr DWORD EFFECT_FLAG_ON_CASTER = 0x2;

WORD AbilityWord(const BYTE* pAbility, DWORD nOffset)
{
    return (WORD)(pAbility[nOffset] | (pAbility[nOffset + 1] << 8));
}

// Where the effects of a cast go: at an object, at a point, or applied to a target.
enum class CastKind { AtObject, AtPoint, Apply };

} // namespace

// The last ability passed while the minimum levels stay within the caster level; -1 when the
// first is already out of reach. The caller holds the spell's demand.
static int ChooseAbility(CSpell& spell, int nCasterLevel)
{
    int nChosen = -1;
    const int nAbilities = spell.GetAbilityCount();
    for (int n = 0; n < nAbilities; ++n) {
        const BYTE* pAbility = spell.GetAbility(n);
        if (pAbility == nullptr || (int)AbilityWord(pAbility, ABILITY_MIN_LEVEL) > nCasterLevel)
            break;
        nChosen = n;
    }
    return nChosen;
}

// Builds every effect of the ability and hands each on by its target kind; what nobody
// takes is deleted.
static void DistributeEffects(CGameAIBase* pCaster, CSpell& spell, int nAbility, BYTE nCasterLevel,
                              CProjectile* pProjectile, CGameObject* pTarget, const POINT& ptTarget, CastKind kind)
{
    const BYTE* pAbility = spell.GetAbility(nAbility);
    const int nEffects = pAbility != nullptr ? AbilityWord(pAbility, ABILITY_EFFECT_COUNT) : 0;
    CGameArea* pArea = pCaster->GetArea();
    for (int n = 0; n < nEffects; ++n) {
        CSpellEffectRequest request;
        request.nAbility = nAbility;
        request.nEffect = n;
        request.pCaster = pCaster;
        request.nCasterLevel = nCasterLevel;
        std::unique_ptr<CGameEffect> pEffect(spell.CreateAbilityEffect(request));
        if (pEffect == nullptr)
            continue;
        pEffect->m_sourceX = pCaster->m_pos.x;
        pEffect->m_sourceY = pCaster->m_pos.y;
        pEffect->m_sourceId = pCaster->GetId();
        pEffect->m_targetX = ptTarget.x;
        pEffect->m_targetY = ptTarget.y;
        if (nCasterLevel != 0)
            pEffect->m_casterLevel = (pEffect->m_casterLevel & ~0xFFu) | nCasterLevel;
        CMessageDispatcher& dispatcher = g_pTarsenSarnic->m_cMessageDispatcher;
        switch (pEffect->m_targetType) {
        case 1:
            pEffect->m_flags |= EFFECT_FLAG_ON_CASTER;
            dispatcher.QueueMessage(new CMessageAddEffect(pEffect.release(), pCaster->GetId(), pCaster->GetId()), FALSE);
            break;
        case 2:
            if (kind == CastKind::Apply)
                dispatcher.QueueMessage(new CMessageAddEffect(pEffect.release(), pTarget->GetId(), pCaster->GetId()),
                                        FALSE);
            else if (pProjectile != nullptr)
                pProjectile->AddEffect(pEffect.release());
            break;
        case 3:
            pCaster->AddEffectToParty(pEffect.get());
            break;
        case 4:
        case 5:
        case 6:
        case 7:
        case 8: {
            if (pArea == nullptr || (pEffect->m_targetType == 7 && kind == CastKind::AtPoint))
                break;
            const DWORD nKind = pEffect->m_targetType;
            const BYTE nAllegiance = nKind == 7 ? pTarget->GetAIType().m_nEnemyAlly : pCaster->GetAIType().m_nEnemyAlly;
            pArea->AddEffectToCreatures(pEffect.get(), nKind == 5, nKind == 6 || nKind == 7, nAllegiance,
                                        nKind == 8 ? pCaster : nullptr);
            break;
        }
        default: {
            // The kind comes from the spell file: a bad one is the file's fault.
            CString sLine;
            sLine.Format("Spell %s: effect %d of ability %d has target kind %u; skipped",
                         spell.GetResRef().FormatResRef().GetString(), n, nAbility, pEffect->m_targetType);
            SnReport(__LINE__, __FILE__, sLine.GetString());
            break;
        }
        }
    }
}

// The projectile of the ability, made for the caster; a creature's memorised spell gives it
// the spell's level, and it keeps the spell's name.
static CProjectile* MakeProjectile(CGameAIBase* pCaster, CSpell& spell, int nAbility)
{
    const BYTE* pAbility = spell.GetAbility(nAbility);
    CProjectile* pProjectile =
        CProjectile::CreateProjectile(pAbility != nullptr ? AbilityWord(pAbility, ABILITY_PROJECTILE) : 0, pCaster, 0);
    if (pCaster->GetObjectType() == CGameObject::TYPE_SPRITE) {
        BYTE nClass = 0;
        DWORD dwDomain = 0;
        DWORD nLevel = 0;
        if (static_cast<CGameSprite*>(pCaster)->CheckSpellMemorized(spell.GetResRef(), nClass, dwDomain, nLevel))
            pProjectile->m_nSpellLevel = (BYTE)nLevel;
        pProjectile->m_spellResRef = spell.GetResRef();
    }
    return pProjectile;
}

// The end of every cast: the effects, the feedback, the peers told and the projectile fired.
static void ReleaseCast(CGameAIBase* pCaster, CSpell& spell, int nAbility, BYTE nCasterLevel, CGameObject* pTarget,
                        const POINT& ptTarget, CastKind kind)
{
    CProjectile* pProjectile = MakeProjectile(pCaster, spell, nAbility);
    DistributeEffects(pCaster, spell, nAbility, nCasterLevel, pProjectile, pTarget, ptTarget, kind);
    if (pCaster->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pCaster)->DisplayRollFeedback(FEEDBACK_SPELL_CAST, 0, 0, 0, spell.GetNameRef(), 0,
                                                                0);
    const LONG nTargetId = kind == CastKind::AtPoint || pTarget == nullptr ? -1 : pTarget->GetId();
    LONG nRandom = 0;
    if (pProjectile->m_projectileType == PROJECTILE_SHARED_RANDOM) {
        nRandom = CrtRand() % PROJECTILE_RANDOM_RANGE;
        pProjectile->m_nRandom = nRandom;
    }
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
        new CMessageFireProjectile(pProjectile->m_projectileType, nTargetId, ptTarget,
                                   pProjectile->GetSourceHeight(pCaster), pCaster->GetId(), nRandom),
        FALSE);
    if (pCaster->GetArea() == nullptr) {
        delete pProjectile;
        return;
    }
    pProjectile->Fire(pCaster->GetArea(), pCaster->GetId(), nTargetId, ptTarget.x, ptTarget.y, FIRE_HEIGHT, 0);
}

SHORT CGameAIBase::CastSpellNow(const CResRef& spellName, CGameObject* pTarget)
{
    if (pTarget == nullptr)
        return ACTION_STATUS_FAILED;
    return CastSpellNowAt(spellName, pTarget, pTarget->m_pos);
}

SHORT CGameAIBase::CastSpellNowAtPoint(const CResRef& spellName, const POINT& pt)
{
    return CastSpellNowAt(spellName, nullptr, pt);
}

SHORT CGameAIBase::CastSpellNowAt(const CResRef& spellName, CGameObject* pTarget, const POINT& ptTarget)
{
    if (g_pTarsenSarnic == nullptr || spellName.IsEmpty())
        return ACTION_STATUS_FAILED;
    CSpell spell(spellName);
    if (!spell.Demand())
        return ACTION_STATUS_FAILED;
    int nCasterLevel = 1;
    if (GetObjectType() == TYPE_SPRITE)
        nCasterLevel = std::max(1, static_cast<CGameSprite*>(this)->GetCasterLevel(spellName, 0, 0));
    const int nAbility = ChooseAbility(spell, nCasterLevel);
    if (nAbility >= 0)
        ReleaseCast(this, spell, nAbility, (BYTE)std::min(nCasterLevel, 255), pTarget, ptTarget,
                    pTarget != nullptr ? CastKind::AtObject : CastKind::AtPoint);
    spell.Release();
    return nAbility >= 0 ? ACTION_STATUS_COMPLETED : ACTION_STATUS_FAILED;
}

// The spell the current action names: s1, else the number p1 turned into a name.
CResRef CGameAIBase::ActionSpellName()
{
    CResRef spellName;
    if (!m_curAction.m_sParam1.IsEmpty())
        spellName = m_curAction.m_sParam1;
    else
        SpellIdToResRef(m_curAction.m_nParam1, spellName);
    return spellName;
}

// The caster level of 113, 114 and 181: p1 with a named spell, a creature's level with a
// spell number; at least 1.
int CGameAIBase::ActionCasterLevel()
{
    LONG nLevel = 1;
    if (!m_curAction.m_sParam1.IsEmpty())
        nLevel = m_curAction.m_nParam1;
    else if (GetObjectType() == TYPE_SPRITE)
        nLevel = static_cast<CGameSprite*>(this)->m_derivedStats.m_nLevel;
    return (int)std::clamp<LONG>(nLevel, 1, 255);
}

// One tick of a creature's casting time: RUNNING while it lasts, COMPLETED on the tick the
// spell goes.
SHORT CGameAIBase::CastingTimeStep(CSpell& spell, int nAbility, CGameObject* pTarget, const POINT& ptTarget)
{
    CGameSprite* pSprite = static_cast<CGameSprite*>(this);
    CMessageDispatcher& dispatcher = g_pTarsenSarnic->m_cMessageDispatcher;
    const int nTicks = m_actionTicks;
    const int nSpeed = AbilityWord(spell.GetAbility(nAbility), ABILITY_CASTING_SPEED);
    if (nTicks == 0) {
        pSprite->StartCastingPresentation(&spell, spell.GetAbility(nAbility), ptTarget);
        const BOOL bVisible = m_curAction.m_nActionId == ACTION_CAST_SPELL_AT_POINT
                                  ? !pSprite->IsTargetable(FALSE)
                                  : !pSprite->IsTargetable(FALSE) && pTarget != this;
        auto sendToSelf = [&](DWORD nOpcode) {
            ITEM_EFFECT record;
            CGameEffect::ClearItemEffect(&record, (WORD)nOpcode);
            record.durationType = 1;
            CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, m_pos, m_id, ptTarget);
            if (pEffect != nullptr)
                dispatcher.QueueMessage(new CMessageAddEffect(pEffect, m_id, m_id), FALSE);
        };
        if (bVisible)
            sendToSelf(OPCODE_CASTING_VISIBLE);
        if ((pSprite->m_derivedStateFlags & STATE_CASTING_HASTE) != 0)
            sendToSelf(OPCODE_CASTING_HASTE);
    }
    const int nCastTick = CASTING_TICKS_PER_SPEED * nSpeed;
    if (nTicks < nCastTick - CASTING_RELEASE_TICKS) {
        if (pSprite->m_nAttackSequence != SEQUENCE_CONJURE)
            dispatcher.QueueMessage(new CMessageSetAttackSequence(SEQUENCE_CONJURE, m_id, m_id), FALSE);
        return ACTION_STATUS_RUNNING;
    }
    if (pSprite->m_nAttackSequence != SEQUENCE_CAST) {
        dispatcher.QueueMessage(new CMessageSetAttackSequence(SEQUENCE_CAST, m_id, m_id), FALSE);
        pSprite->PlayCastingRelease(&spell, spell.GetAbility(nAbility));
    }
    return nTicks < nCastTick ? ACTION_STATUS_RUNNING : ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::CastSpellByAction(CGameObject* pTarget, const POINT& ptTarget, CastMode mode)
{
    if (GetAIType().m_nGeneral == GENERAL_NEVER_CASTS)
        return ACTION_STATUS_COMPLETED;
    if (mode != CastMode::AtPoint && pTarget == nullptr)
        return ACTION_STATUS_FAILED;
    const CResRef spellName = ActionSpellName();
    if (spellName.IsEmpty() || g_pTarsenSarnic == nullptr)
        return ACTION_STATUS_FAILED;
    CSpell spell(spellName);
    if (!spell.Demand())
        return ACTION_STATUS_FAILED;
    SHORT nStatus = ACTION_STATUS_FAILED;
    const int nCasterLevel = ActionCasterLevel();
    const int nAbility = ChooseAbility(spell, nCasterLevel);
    if (nAbility >= 0 && (mode != CastMode::AtObject || CanTargetWithSpell(&spell, pTarget))) {
        nStatus = ACTION_STATUS_COMPLETED;
        if (GetObjectType() == TYPE_SPRITE && mode != CastMode::AtObjectAtOnce)
            nStatus = CastingTimeStep(spell, nAbility, pTarget, ptTarget);
        if (nStatus == ACTION_STATUS_COMPLETED)
            ReleaseCast(this, spell, nAbility, (BYTE)nCasterLevel, pTarget, ptTarget,
                        mode == CastMode::AtPoint ? CastKind::AtPoint : CastKind::AtObject);
    }
    spell.Release();
    return nStatus;
}

SHORT CGameAIBase::CastSpellAtObjectAction(CGameObject* pTarget)
{
    const CastMode mode =
        m_curAction.m_nActionId == ACTION_CAST_SPELL_AT_OBJECT_AT_ONCE ? CastMode::AtObjectAtOnce : CastMode::AtObject;
    return CastSpellByAction(pTarget, pTarget != nullptr ? pTarget->m_pos : POINT{-1, -1}, mode);
}

SHORT CGameAIBase::CastSpellAtPointAction()
{
    return CastSpellByAction(nullptr, m_curAction.m_ptTarget, CastMode::AtPoint);
}

SHORT CGameAIBase::ApplySpellToTargetAction(CGameObject* pTarget)
{
    const CResRef spellName = ActionSpellName();
    if (spellName.IsEmpty() || pTarget == nullptr || g_pTarsenSarnic == nullptr)
        return ACTION_STATUS_FAILED;
    CSpell spell(spellName);
    if (!spell.Demand())
        return ACTION_STATUS_FAILED;
    SHORT nStatus = ACTION_STATUS_FAILED;
    if (CanTargetWithSpell(&spell, pTarget) && spell.GetAbility(0) != nullptr) {
        const BYTE nCasterLevel =
            (m_curAction.m_dwFlags & FLAG_LEVEL_GIVEN) != 0 ? (BYTE)m_curAction.m_nParam3 : (BYTE)0;
        DistributeEffects(this, spell, 0, nCasterLevel, nullptr, pTarget, pTarget->m_pos, CastKind::Apply);
        nStatus = ACTION_STATUS_COMPLETED;
    }
    spell.Release();
    return nStatus;
}
