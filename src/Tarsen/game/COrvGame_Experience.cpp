// The party's experience from scripts, kills and quests: an amount shared among
// the living members in party order, the first members taking what does not divide evenly.
#include "Tarsen/game/COrvGame.h"

#include <algorithm>
#include <cstdint>

#include "Tarsen/creatures/CGameSprite.h"

namespace {

constexpr int EXPERIENCE_FEEDBACK = 2;

BOOL IsLiving(const CGameSprite& sprite)
{
    return (sprite.m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) == 0;
}

} // namespace

LONG COrvGame::GiveExperienceToParty(LONG nAmount, BOOL bFlag, BOOL bScale)
{
    int64_t nLiving = 0;
    int64_t nLevels = 0;
    ForEachPartyMember([&](CGameSprite& sprite) {
        if (!IsLiving(sprite))
            return;
        ++nLiving;
        nLevels += sprite.m_derivedStats.GetCharacterLevel();
    });
    // Scaled, the amount is a challenge rating: the award for it at the living
    // members' average level, halved. The table's cell comes from data: a cell of 0 gives 0.
    if (bScale)
        nAmount =
            m_cRuleTables.GetMoncRateExperience((DWORD)nAmount, (DWORD)(nLevels / std::max<int64_t>(nLiving, 1))) / 2;
    const int64_t nCount = std::max<int64_t>(nLiving, 1);
    const int64_t nShare = (int64_t)nAmount / nCount;
    int64_t nLeft = (int64_t)nAmount % nCount; // the sign of the amount: a loss is shared the same way
    const int64_t nMax = m_cRuleTables.GetMaxExperience();
    int64_t nTotal = 0;
    ForEachPartyMember([&](CGameSprite& sprite) {
        if (!IsLiving(sprite))
            return;
        int64_t nPortion = nShare;
        if (nLeft > 0) {
            ++nPortion;
            --nLeft;
        } else if (nLeft < 0) {
            --nPortion;
            ++nLeft;
        }
        // The penalty is the rules' own, but a percentage past 100 would turn a gain into a loss.
        const int64_t nPenalty = std::clamp<int64_t>(sprite.GetMulticlassPenalty(), 0, 100);
        if (nPenalty > 0)
            nPortion = (100 - nPenalty) * nPortion / 100;
        sprite.m_derivedStats.m_nXP =
            (DWORD)std::clamp<int64_t>((int64_t)sprite.m_derivedStats.m_nXP + nPortion, 0, nMax);
        nTotal += nPortion;
    });
    const LONG nGiven = (LONG)std::clamp<int64_t>(nTotal, INT32_MIN, INT32_MAX);
    ShowFeedback(EXPERIENCE_FEEDBACK, nGiven, (BYTE)(bFlag ? 1 : 0));
    return nGiven;
}
