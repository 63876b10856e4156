/*
 * Copies the creature's active state into the game's familiar flag on each application, and ends
 * once the creature is inactive and the flag cleared.
 */
#include "Tarsen/effects/CGameEffectFamiliarPresent.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"

LONG CGameEffectFamiliarPresent::ApplyEffect(CGameSprite* pSprite)
{
    const BOOL bActive = pSprite->IsActive();
    if (COrvGame* pGame = Game())
        pGame->m_bFamiliarPresent = bActive;
    m_done = !bActive;
    return 1;
}

void CGameEffectFamiliarPresent::OnLoad(CGameSprite* pSprite)
{
    ApplyEffect(pSprite);
}
