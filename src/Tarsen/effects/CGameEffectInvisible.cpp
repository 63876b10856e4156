#include "Tarsen/effects/CGameEffectInvisible.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/VelkaraMisc.h"

LONG CGameEffectInvisible::ApplyEffect(CGameSprite* pSprite)
{
    if (m_firstApplication && m_param2 <= 1)
        DisplayStringFeedback(pSprite, m_param2 == 0 ? 14020 : 14783);
    SetVisualBit(pSprite, 25);
    // Another kind only marks the creature as drawn invisible.
    if (m_param2 > 2)
        return 1;
    const DWORD dwBits = m_param2 == 1 ? 0x400010 : 0x10;
    if (IsPermanent()) {
        SetState(pSprite, dwBits, TRUE);
        m_done = TRUE;
        m_statsChanged = TRUE;
        return 1;
    }
    AddPortraitIcon(pSprite, m_param2 == 1 ? 144 : 110);
    SetState(pSprite, dwBits);
    // Improved invisibility can be targeted again once no opponent is in sight.
    if (m_param2 == 1 && !IsOpponentNear(pSprite))
        pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::TARGETABLE,
                                   (BYTE)(pSprite->m_baseStats.U8(CCreatureFileBaseStats::TARGETABLE) & ~1));
    return 1;
}
