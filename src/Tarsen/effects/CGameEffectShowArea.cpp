/*
 * Marks the area's tiles explored; a creature without an area ends the effect just the same.
 */
#include "Tarsen/effects/CGameEffectShowArea.h"

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectShowArea::ApplyEffect(CGameSprite* pSprite)
{
    if (CGameArea* pArea = pSprite->GetArea())
        pArea->m_visibility.SetAllTilesExplored();
    m_done = TRUE;
    return 1;
}
