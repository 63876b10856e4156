// The party's experience from scripts: an amount shared among the living members.
#include "Tarsen/game/COrvGame.h"

#include <algorithm>
#include <cstdint>

#include "Tarsen/creatures/CGameSprite.h"

void COrvGame::GiveExperienceToParty(LONG nAmount, BOOL bFlag, BOOL bScale)
{
    auto living = [](const CGameSprite& sprite) { return (sprite.m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) == 0; };
    int64_t nLiving = 0;
    ForEachPartyMember([&](CGameSprite& sprite) { nLiving += living(sprite) ? 1 : 0; });
    if (nLiving == 0)
        return;
    if (bScale)
        nAmount /= 2;
    const int64_t nShare = (int64_t)nAmount / nLiving;
    const int64_t nMax = m_cRuleTables.GetMaxExperience();
    ForEachPartyMember([&](CGameSprite& sprite) {
        if (living(sprite))
            sprite.m_derivedStats.m_nXP =
                (DWORD)std::clamp<int64_t>((int64_t)sprite.m_derivedStats.m_nXP + nShare, 0, nMax);
    });
}
