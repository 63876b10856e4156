// The party's experience from scripts: an amount shared among the living members.
#include "Tarsen/game/COrvGame.h"

#include <algorithm>
#include <cstdint>

#include "Tarsen/creatures/CGameSprite.h"

void COrvGame::GiveExperienceToParty(LONG nAmount, BOOL bFlag, BOOL bScale)
{
    auto living = [](const CGameSprite& sprite) { return (sprite.m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) == 0; };
    int64_t nLiving = 0;
    int64_t nLevels = 0;
    ForEachPartyMember([&](CGameSprite& sprite) {
        if (!living(sprite))
            return;
        ++nLiving;
        nLevels += sprite.m_derivedStats.GetCharacterLevel();
    });
    if (nLiving == 0)
        return;
    // Scaled, the amount is a challenge rating: the award for it at the living members'
    // average level, halved.
    if (bScale)
        nAmount = m_cRuleTables.GetMoncRateExperience((DWORD)nAmount, (DWORD)(nLevels / nLiving)) / 2;
    const int64_t nShare = (int64_t)nAmount / nLiving;
    const int64_t nMax = m_cRuleTables.GetMaxExperience();
    ForEachPartyMember([&](CGameSprite& sprite) {
        if (living(sprite))
            sprite.m_derivedStats.m_nXP =
                (DWORD)std::clamp<int64_t>((int64_t)sprite.m_derivedStats.m_nXP + nShare, 0, nMax);
    });
}
