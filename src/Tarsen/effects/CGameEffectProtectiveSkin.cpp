/*
 * Renews one of two protective skins on each pass, chosen by param2. Stone skin registers a
 * damage-reduction entry that draws on a pool held in this effect, so what is left carries over
 * between passes. Barkskin raises resistances and a layer count in the derived statistics and
 * sends that count as a message. Whatever the kind, the skin colour and the immunity to this
 * opcode follow.
 */
#include "Tarsen/effects/CGameEffectProtectiveSkin.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CDamageReductionEntry.h"
#include "Tarsen/messages/CMessageSetEffectCount.h"

namespace {

constexpr WORD OPCODE_PROTECTIVE_SKIN = 218;
constexpr LONG STONE_SKIN_POOL_PER_LEVEL = 10;
constexpr LONG STONE_SKIN_POOL_MAX = 150;
constexpr LONG STONE_SKIN_REDUCTION = 10;
constexpr LONG STONE_SKIN_ENCHANTMENT = 5;
constexpr int STAT_SKIN_LAYERS = 88;
constexpr BYTE SKIN_COUNT_KIND = 23;
constexpr BYTE SKIN_COLOR = 14;

} // namespace

LONG CGameEffectProtectiveSkin::ApplyEffect(CGameSprite* pSprite)
{
    CDerivedStats& stats = pSprite->m_derivedStats;
    switch (m_param2) {
    case 0: {
        Feedback(pSprite, 803);
        SetSpellState(pSprite, 18);
        AddPortraitIcon(pSprite, 46);
        // The pool lives in param3; the damage-reduction entry writes what is left of it back
        // into param1, which a stone skin does not use otherwise.
        if (m_firstApplication) {
            // Ten points a level up to the limit: level 12 gives 120, level 15 and above give 150.
            // Only the low byte of the caster level counts.
            m_param3 = std::min<LONG>((LONG)(m_casterLevel & 0xFF) * STONE_SKIN_POOL_PER_LEVEL, STONE_SKIN_POOL_MAX);
            m_param1 = m_param3;
        } else {
            // Takes up what the last pass left: if 30 of 120 points were absorbed, param1 holds 90
            // and the pool goes on from 90. Computing it from the level again would refill the
            // skin.
            m_param3 = m_param1;
        }
        CDamageReductionEntry entry(STONE_SKIN_REDUCTION, STONE_SKIN_ENCHANTMENT);
        for (LONG nType : CDAMAGEREDUCTIONENTRY_PHYSICAL_TYPES)
            entry.AddDamageType(nType);
        // The entry is handed the address of this effect's own pool, so the effect has to outlive
        // the entry's use.
        entry.SetSource(&m_param3, pSprite->GetId(), this);
        stats.AddDamageReduction(entry);
        break;
    }
    case 1:
        Feedback(pSprite, 804);
        SetSpellState(pSprite, 19);
        AddPortraitIcon(pSprite, 89);
        for (int nStat : {22, 23, 21})
            stats.SetStat(nStat, stats.GetStat(nStat) + 10);
        // The higher count wins and they are not added: 3 layers already there and a param1 of 5
        // give 5.
        stats.SetStat(STAT_SKIN_LAYERS, std::max<LONG>(stats.GetStat(STAT_SKIN_LAYERS), m_param1));
        if (g_pTarsenSarnic != nullptr)
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                new CMessageSetEffectCount(SKIN_COUNT_KIND, (BYTE)stats.GetStat(STAT_SKIN_LAYERS), pSprite->GetId(),
                                           pSprite->GetId()),
                FALSE);
        break;
    default:
        break;
    }
    if (pSprite->m_animation != nullptr)
        pSprite->SetColorRangeAll(SKIN_COLOR);
    // A set, so inserting the same opcode on every pass does not pile up.
    stats.m_effectImmunities.insert(OPCODE_PROTECTIVE_SKIN);
    m_done = FALSE;
    return 1;
}
