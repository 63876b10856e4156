#include "Tarsen/effects/CGameEffectInvisible.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/VelkaraMisc.h"

namespace {

std::atomic<BOOL> s_bInvisibleKindReported{FALSE};

} // namespace

LONG CGameEffectInvisible::ApplyEffect(CGameSprite* pSprite)
{
    if (m_param2 > 2) {
        ReportOnce(s_bInvisibleKindReported, "invisibility: a kind past 2 changes nothing");
        return 1;
    }
    if (m_firstApplication && m_param2 != 2)
        DisplayStringFeedback(pSprite, m_param2 == 0 ? 14020 : 14783);
    SetVisualBit(pSprite, 25);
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
