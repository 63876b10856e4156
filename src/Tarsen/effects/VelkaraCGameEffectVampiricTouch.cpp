/*
 * Moves hit points between the effect's source and the creature under it. ApplyEffect holds the
 * source, picks the loser and the gainer by m_param2, and turns one capped amount into a damage
 * effect for the first and a hit point effect for the second. The source stays held until both are
 * delivered, since it is always one of the two.
 */
#include "Tarsen/effects/VelkaraCGameEffectVampiricTouch.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObject.h"

namespace {

constexpr DWORD VAMPIRIC_DAMAGE_TYPE = 0x400000; // magic
constexpr DWORD VAMPIRIC_HEAL_SECONDS = 350;
constexpr LONG VAMPIRIC_DRAINED_LINE = 4392;
constexpr LONG VAMPIRIC_GAINED_LINE = 4391;
constexpr LONG VAMPIRIC_DICE_MAX = 255;
std::atomic<BOOL> s_bVampiricReported{FALSE};

} // namespace

LONG VelkaraCGameEffectVampiricTouch::ApplyEffect(CGameSprite* pSprite)
{
    m_done = TRUE;
    if (m_param2 > 1) {
        ReportOnce(s_bVampiricReported, "VAMPIRICTOUCH: a direction past 1 drains nothing");
        return 1;
    }
    CGameObject* pObject = nullptr;
    if (ShareSource(m_sourceId, &pObject) != SOURCE_HELD)
        return 1;
    CGameSprite* pSource =
        pObject->GetObjectType() == CGameObject::TYPE_SPRITE ? static_cast<CGameSprite*>(pObject) : nullptr;
    if (pSource == nullptr) {
        FreeSource(m_sourceId);
        return 1;
    }
    CGameSprite* pDrained = m_param2 == 0 ? pSprite : pSource;
    CGameSprite* pGainer = m_param2 == 0 ? pSource : pSprite;
    // The dice come from data: 0-255 of them; never more than the drained one has, nor less
    // than nothing.
    const LONG nDice = std::clamp<LONG>(m_diceCount, 0, VAMPIRIC_DICE_MAX);
    const LONG nSides = std::clamp<LONG>(m_diceSides, 0, VAMPIRIC_DICE_MAX);
    const int64_t nRolled = (int64_t)m_param1 + RollDice(nDice, nSides);
    // param1 2 and a roll of 9 against 6 hit points give 11, cut to 6. A loser with no hit points
    // left yields 0, and then neither effects nor lines follow. The 64-bit sum keeps a large
    // param1 from overflowing.
    const LONG nAmount = (LONG)std::max<int64_t>(0, std::min<int64_t>(nRolled, pDrained->m_nHitPoints));
    if (nAmount > 0) {
        if (CGameEffect* pDamage = MakeDamageEffect(pDrained, VAMPIRIC_DAMAGE_TYPE, 0, 0, nAmount, (BYTE)m_power, 0)) {
            pDamage->m_casterLevel = m_casterLevel;
            // The creature in the pass takes the damage directly; a drained source gets it through
            // Send.
            if (pDrained == pSprite)
                pSprite->AddEffect(pDamage, 1, FALSE, TRUE);
            else
                Send(pDrained, pDamage);
        }
        DisplayStrrefFeedback(pDrained, VAMPIRIC_DRAINED_LINE, 0);
        if (CGameEffect* pHeal = ApplyHitPointsEffectTo(pGainer, nAmount, VAMPIRIC_HEAL_SECONDS, (BYTE)m_power, 1))
            Send(pGainer, pHeal);
        DisplayStrrefFeedback(pGainer, VAMPIRIC_GAINED_LINE, nAmount);
    }
    FreeSource(m_sourceId);
    return 1;
}
