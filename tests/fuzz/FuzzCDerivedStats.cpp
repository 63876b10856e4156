// Hands peer bytes to the statistics record and the four list forms messages carry; the first
// byte picks which: 0 the 392-byte record, 1 colour ranges, 2 colour effects, 3 weapon
// immunities, 4 projectile immunities. What arrives is then used as the game uses it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CDerivedStats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize < 1 || nSize > 4096)
        return 0;
    const BYTE* pBody = pData + 1;
    const DWORD nBody = (DWORD)(nSize - 1);
    static CGameSprite* s_pSprite = [] {
        CGameSprite* pSprite = new CGameSprite;
        pSprite->m_animation.reset(new CGameAnimationType);
        return pSprite;
    }();
    BYTE* pOut = nullptr;
    DWORD nOut = 0;
    switch (pData[0] % 5) {
    case 0: {
        CDerivedStats stats;
        if (stats.UnmarshalStats(pBody, nBody)) {
            for (int nStat = 0; nStat <= 110; ++nStat)
                (void)stats.GetStat(nStat);
            CDerivedStats live;
            live += stats;
            stats.MarshalStats(&pOut, &nOut);
        }
        break;
    }
    case 1: {
        CColorRanges ranges;
        ranges.Unmarshal(pBody, nBody);
        ranges.Apply(s_pSprite);
        ranges.Marshal(&pOut, &nOut);
        break;
    }
    case 2: {
        CColorEffects effects;
        effects.Unmarshal(pBody, nBody);
        effects.Apply(s_pSprite);
        effects.Marshal(&pOut, &nOut);
        break;
    }
    case 3: {
        CImmunitiesWeapon weapons;
        weapons.Unmarshal(pBody, nBody);
        (void)weapons.OnList(CWeaponIdentification());
        weapons.Marshal(&pOut, &nOut);
        break;
    }
    default: {
        CImmunitiesProjectile projectiles;
        projectiles.Unmarshal(pBody, nBody);
        (void)projectiles.OnList(1);
        projectiles.Marshal(&pOut, &nOut);
        break;
    }
    }
    delete[] pOut;
    return 0;
}
