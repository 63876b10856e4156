// The acceptance check every effect passes before it joins a creature's lists. The order is
// the rules': a protected creature refuses what is hostile, then chance, immunities by spell,
// the seven one-use protections, opcode immunity, the caster's bonuses, the saving throw,
// immunity to the effect itself, to its spell level and the record's level bounds. Refusals
// leave their traces here (triggers, lines, a short immunity to the rest of the same spell);
// the caller deletes a refused effect. Update thread; objects only by id through the table.
#include "Tarsen/effects/CGameEffect.h"

#include <algorithm>
#include <cstdint>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "Tarsen/scripts/CScriptTrigger.h"

namespace {

// A bonus summed from file and peer values, held to the field's range.
LONG SaturatedBonus(int64_t nValue)
{
    // The sums are made in 64 bits, so a result past the LONG range is held at its limit and does
    // not wrap.
    return (LONG)std::clamp<int64_t>(nValue, INT32_MIN, INT32_MAX);
}

constexpr DWORD CHECKADD_PROTECTED = 0x20000;          // the creature's flag word
constexpr DWORD CHECKADD_ATTACKED_BY_PARTY = 0x200000; // its team word
// An upper bound: every side value up to 30 passes the party-side tests below.
constexpr BYTE CHECKADD_PARTY_SIDE = 30;
constexpr SHORT CHECKADD_TRIGGER_HIT = 32, CHECKADD_TRIGGER_ATTACKED = 2;
constexpr WORD CHECKADD_OPCODE_PROTECTION_FROM_SPELL = 206;
constexpr WORD CHECKADD_OPCODE_PANIC = 24;
constexpr BYTE CHECKADD_CLASS_PALADIN = 7;
constexpr int CHECKADD_SPELL_LEVELS = 9; // levels 0-8 are tested
constexpr int CHECKADD_START_LINES = 8;

BOOL CheckAddIsListed(DWORD n, std::initializer_list<DWORD> list)
{
    return std::find(list.begin(), list.end(), n) != list.end();
}

// Hostile by the parent's flag, by the sign of param1 for four opcodes, or by the list. Opcode 18
// with param1 -5 is hostile; with 5 it is so only through the flag.
BOOL CheckAddIsHostile(const CGameEffect& effect)
{
    if ((effect.m_parentFlags & CGAMEEFFECT_PARENT_HOSTILE) != 0)
        return TRUE;
    const DWORD n = effect.m_opcode;
    if ((n == 18 || n == 23) && effect.m_param1 < 0)
        return TRUE;
    if ((n == 93 || n == 94) && effect.m_param1 > 0)
        return TRUE;
    return CheckAddIsListed(n, {3,   5,   12,  13,  24,  25,  38,  39,  40,  45,  55,  58,  60,  72,  74,  76,  78,
                                80,  82,  109, 110, 128, 134, 135, 136, 137, 154, 157, 158, 160, 165, 168, 172, 177,
                                241, 245, 247, 250, 255, 256, 257, 263, 264, 277, 278, 279, 280, 281, 282, 284, 285,
                                293, 294, 295, 400, 404, 405, 412, 414, 416, 419, 420, 424, 425, 428, 431, 435});
}

// The damage type is the high word of param2.
BOOL CheckAddIsDamageOf(const CGameEffect& effect, std::initializer_list<DWORD> types)
{
    // A param2 of 0x00200000 gives type 0x20, which the poison protection catches; the low word
    // plays no part.
    return effect.m_opcode == CGAMEEFFECT_OPCODE_DAMAGE && CheckAddIsListed(effect.m_param2 >> 16, types);
}

BOOL CheckAddCatchesPetrification(const CGameEffect& e) { return e.m_opcode == 134; }
BOOL CheckAddCatchesOpcode420(const CGameEffect& e) { return e.m_opcode == 420; }
BOOL CheckAddCatchesMind(const CGameEffect& e)
{
    if (CheckAddIsListed(e.m_opcode, {3, 5, 24, 76, 128}))
        return TRUE;
    // These spells are caught by name, so each of their effects counts, whatever its opcode.
    for (const char* psz : {"SPWI419", "SPIN247", "SPWI420", "SPWI421", "SPWI411", "SPPR102", "SPPR311", "SPPR715"})
        if (e.m_parentResource == CResRef(psz))
            return TRUE;
    return FALSE;
}
BOOL CheckAddCatchesSenses(const CGameEffect& e) { return CheckAddIsListed(e.m_opcode, {38, 45, 74, 80, 109, 175}); }
BOOL CheckAddCatchesPoison(const CGameEffect& e) { return CheckAddIsDamageOf(e, {0x20}) || e.m_opcode == 25; }
BOOL CheckAddCatchesElements(const CGameEffect& e) { return CheckAddIsDamageOf(e, {0x1, 0x2, 0x4, 0x8}); }
// Type 0 is listed, so damage whose high word is empty is caught here.
BOOL CheckAddCatchesBlows(const CGameEffect& e) { return CheckAddIsDamageOf(e, {0x0, 0x10, 0x100, 0x200, 0x400}); }

// The seven one-use protections, in the order they are tried.
struct CCheckAddProtection {
    // Tested against m_generalState; the protection counts as active while this bit is set.
    DWORD dwStateBit;
    BOOL (*pfnCatches)(const CGameEffect&);
    DWORD nRemovesOpcode;
    const char* pszAbility;
    DWORD nStrref;
};
// Order matters: the first protection that is active and matches is spent and ends the check, so
// one effect does not use up two.
const CCheckAddProtection s_aCheckAddProtections[] = {
    {0x400000, CheckAddCatchesPetrification, 274, "SpIn132", 21648},
    {0x100000, CheckAddCatchesOpcode420, 272, "SpIn130", 21650},
    {0x10000, CheckAddCatchesMind, 268, "SpIn126", 21654},
    {0x200000, CheckAddCatchesSenses, 273, "SpIn131", 21649},
    {0x80000, CheckAddCatchesPoison, 271, "SpIn129", 21651},
    {0x40000, CheckAddCatchesElements, 270, "SpIn128", 21652},
    {0x20000, CheckAddCatchesBlows, 269, "SpIn127", 21653},
};

// An immunity (opcode 206) to the spell, timing 0, target type 2.
CGameEffect* CheckAddSpellImmunity(const CResRef& spell, DWORD nSeconds, const POINT& ptSource, LONG nSourceId)
{
    // The record is cleared before its fields are filled, so that nothing in it is left
    // uninitialised.
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, CHECKADD_OPCODE_PROTECTION_FROM_SPELL);
    spell.CopyToResRef(record.res);
    record.targetType = 2;
    record.durationType = (BYTE)CGAMEEFFECT_TIMING_LIMITED;
    record.duration = nSeconds;
    return CGameEffect::CreateFromItemEffect(&record, ptSource, nSourceId, ptSource);
}

CMessageDispatcher* CheckAddDispatcher()
{
    return g_pTarsenSarnic != nullptr ? &g_pTarsenSarnic->m_cMessageDispatcher : nullptr;
}

} // namespace

// TRUE accepts the effect, FALSE refuses it. This is no mere query: refusals can add effects to
// the creature, remove an ability or queue triggers, and acceptance can run OnAdd. pPercent is the
// chance roll; the other four values go to CheckSave.
BOOL CGameEffect::CheckAdd(CGameSprite* pSprite, BYTE* pFortitude, BYTE* pReflex, BYTE* pWill,
                           BYTE* pSpellResistance, BYTE* pPercent)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return FALSE;
    CGameObjectArray& objects = pGame->GetObjectArray();
    const CDerivedStats& stats = pSprite->m_derivedStats;
    const LONG nSpriteId = pSprite->GetId();

    // Stands before the chance roll, so a hostile effect that would have missed its chance still
    // alerts the creature.
    if ((pSprite->m_baseStats.GetFlags() & CHECKADD_PROTECTED) != 0 && CheckAddIsHostile(*this)) {
        // Without a source there is nobody to name in the triggers, so the refusal is silent.
        if (m_sourceId == -1)
            return FALSE;
        CGameObject* pSource = nullptr;
        // A share taken here must be given back below; a failed request returns without one.
        if (objects.GetShareWaiting(m_sourceId, CGameObjectArray::THREAD_ASYNCH, &pSource) !=
            CGameObjectArray::SUCCESS)
            return FALSE;
        const CAIObjectType sourceType = pSource->GetAIType();
        // The bit is tested first, so the team variables are set only on the first such attack
        // while the bit stays on.
        if ((pSprite->m_dwTeamMask & CHECKADD_ATTACKED_BY_PARTY) == 0 && sourceType.m_nEnemyAlly <= CHECKADD_PARTY_SIDE) {
            pSprite->m_dwTeamMask |= CHECKADD_ATTACKED_BY_PARTY;
            pSprite->SetTeamEnemyVariables();
        }
        if (CMessageDispatcher* pDispatcher = CheckAddDispatcher()) {
            pDispatcher->QueueMessage(
                new CMessageAddTrigger(CScriptTrigger(CHECKADD_TRIGGER_HIT, sourceType, 0), nSpriteId, m_sourceId),
                FALSE);
            pDispatcher->QueueMessage(
                new CMessageAddTrigger(CScriptTrigger(CHECKADD_TRIGGER_ATTACKED, sourceType, 0), nSpriteId, m_sourceId),
                FALSE);
        }
        objects.FreeShare(m_sourceId, CGameObjectArray::THREAD_ASYNCH, -1);
        return FALSE;
    }

    // Both bounds belong to the range: with 49 and 0 the rolls 0 to 49 pass and 50 is refused.
    if (*pPercent > m_probability1 || *pPercent < m_probability2)
        return FALSE;
    if (stats.m_cImmunitiesSpell.OnList(m_parentResource))
        return FALSE;

    for (const CCheckAddProtection& protection : s_aCheckAddProtections) {
        if ((stats.m_generalState & protection.dwStateBit) == 0 || !protection.pfnCatches(*this))
            continue;
        // The protection is spent: its effects go at the next pass, and for a second the rest
        // of the same spell is refused by name.
        if (CGameEffect* pRemove = RemoveEffectsOfOpcode(pSprite->m_pos, nSpriteId, protection.nRemovesOpcode, 0))
            pSprite->AddEffect(pRemove, 1, TRUE, TRUE);
        pSprite->RemoveSpecialAbility(CResRef(protection.pszAbility));
        if ((pGame->m_cOptions.m_nEffectTextLevel & CHECKADD_START_LINES) != 0)
            DisplayStringFeedback(pSprite, protection.nStrref);
        if (CGameEffect* pImmunity = CheckAddSpellImmunity(m_parentResource, 1, pSprite->m_pos, nSpriteId))
            pSprite->AddEffect(pImmunity, 1, TRUE, TRUE);
        return FALSE;
    }

    const CAIObjectType& type = pSprite->GetAIType();
    // For a living party member with at least 2 levels in class 7, every effect of this spell is
    // refused.
    if (type.m_nEnemyAlly <= CHECKADD_PARTY_SIDE && m_parentResource == CResRef("SPWI420") &&
        pGame->GetPartySlot(nSpriteId) != -1 && (stats.m_generalState & CGAMESPRITE_STATE_DEAD) == 0 &&
        stats.GetClassLevel(CHECKADD_CLASS_PALADIN) >= 2) {
        // Only the spell's panic effect shows the line; its other effects are refused without one.
        if (m_opcode == CHECKADD_OPCODE_PANIC && m_parentResource != CResRef())
            DisplayImmunityFeedback(pSprite, m_parentResource);
        return FALSE;
    }

    if (stats.m_effectImmunities.count((LONG)m_opcode) != 0) {
        CGameObject* pSource = nullptr;
        // If the source cannot be shared the effect is still refused, but no line is shown and no
        // short immunity is added.
        if (objects.GetShare(m_sourceId, CGameObjectArray::THREAD_ASYNCH, &pSource, -1) != CGameObjectArray::SUCCESS)
            return FALSE;
        if (m_parentResource != CResRef()) {
            DisplayImmunityFeedback(pSprite, m_parentResource);
            // Duration 0: it lasts one pass, long enough for the rest of this spell's effects.
            if (CGameEffect* pImmunity = CheckAddSpellImmunity(m_parentResource, 0, pSource->m_pos, m_sourceId)) {
                // The immunity carries the caster level of the effect that caused it.
                pImmunity->m_casterLevel = m_casterLevel;
                pSprite->AddEffect(pImmunity, 1, TRUE, TRUE);
            }
        }
        objects.FreeShare(m_sourceId, CGameObjectArray::THREAD_ASYNCH, -1);
        return FALSE;
    }

    if (m_saveType != 0 && m_sourceId != -1) {
        CGameObject* pSource = nullptr;
        if (objects.GetShareWaiting(m_sourceId, CGameObjectArray::THREAD_ASYNCH, &pSource) !=
            CGameObjectArray::SUCCESS)
            return FALSE;
        // The packed level holds the level in the low byte, the class in the next and the kit
        // argument above. 0x020305 reads as level 5, class 3 and 2 for the kit lookup, which is
        // made for class 3 alone.
        const BYTE nClass = (BYTE)(m_casterLevel >> 8);
        if (nClass != 0 && pSource->GetObjectType() == CGameObject::TYPE_SPRITE) {
            const DWORD dwKit = nClass == 3 ? pGame->m_cRuleTables.GetKitMask(3, (BYTE)(m_casterLevel >> 16)) : 0;
            m_saveBonus = SaturatedBonus((int64_t)m_saveBonus + pGame->m_cRuleTables.GetCastingAbilityBonus(
                                                                   static_cast<CGameSprite*>(pSource), m_parentResource,
                                                                   m_saveType, nClass, dwKit, (BYTE)m_casterLevel));
        }
        if (m_parentResource == CResRef("SPIN108") && pSource->GetObjectType() == CGameObject::TYPE_SPRITE) {
            // The difficulty becomes the caster's own value for the ability plus 5.
            const LONG nValue = (signed char)static_cast<CGameSprite*>(pSource)->m_derivedStats.m_aStats53[0];
            // This replaces m_saveBonus, including any casting bonus just added. With an ability
            // value of 18 and power 4 it becomes 18 - 4 - 5 = 9.
            m_saveBonus = SaturatedBonus((int64_t)nValue - (LONG)m_power - 5);
        }
        objects.FreeShare(m_sourceId, CGameObjectArray::THREAD_ASYNCH, -1);
    }

    // Comes after the block above because that block changes m_saveBonus.
    if (!CheckSave(pSprite, pFortitude, pReflex, pWill, pSpellResistance))
        return FALSE;
    if (stats.m_cImmunitiesEffect.OnList(*this))
        return FALSE;

    // The bound is tested first because m_power then indexes the array; power 9 and above skips
    // this immunity.
    if (m_power < CHECKADD_SPELL_LEVELS && stats.m_cImmunitiesSpellLevel.m_aValues[m_power] != 0) {
        DWORD nIndex = 0;
        // Power 1 alone has an exception: a resource found among innate spells, songs or
        // shapeshifts gets past the immunity.
        const BOOL bListed = m_power == 1 && (pGame->m_innateSpells.Find(m_resource, &nIndex) ||
                                              pGame->m_songs.Find(m_resource, &nIndex) ||
                                              pGame->m_shapeshifts.Find(m_resource, &nIndex));
        if (!bListed)
            return FALSE;
    }

    // Level bounds are checked only for effects that do not use dice.
    if (!UsesDice()) {
        const LONG nLevel = stats.GetClassMaskLevel(0xFFF);
        // A minimum above 65535 is dropped to 0 and so sets no lower bound.
        if (m_minLevel > 65535)
            m_minLevel = 0;
        // A maximum of 0 or less means no upper bound; both limits are themselves allowed.
        if ((m_maxLevel > 0 && nLevel > m_maxLevel) || nLevel < m_minLevel)
            return FALSE;
    }

    // Other timings are accepted as well, but OnAdd and the feedback are not run for them here.
    switch (m_timing) {
    case CGAMEEFFECT_TIMING_LIMITED:
    case CGAMEEFFECT_TIMING_PERMANENT:
    case CGAMEEFFECT_TIMING_WHILE_EQUIPPED:
    case CGAMEEFFECT_TIMING_PERMANENT_SAVED:
    case CGAMEEFFECT_TIMING_RUNNING:
        OnAdd(pSprite);
        DisplayFeedback(pSprite);
        break;
    default:
        break;
    }
    return TRUE;
}
