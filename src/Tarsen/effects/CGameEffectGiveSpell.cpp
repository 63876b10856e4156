#include "Tarsen/effects/CGameEffectGiveSpell.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CSpell.h"

namespace {

// The song whose uses come back only when it has none left.
const char* const SONG_RESTORED_WHEN_SPENT = "SPIN122";

} // namespace

LONG CGameEffectGiveSpell::ApplyEffect(CGameSprite* pSprite)
{
    m_done = TRUE;
    COrvGame* pGame = Game();
    CSpell spell(m_resource);
    if (pGame == nullptr || !spell.Demand())
        return 1;
    spell.Release();
    DWORD nSong = 0;
    const BOOL bSong = pGame->m_songs.Find(m_resource, &nSong);
    // That song is asked before anything is given: a creature that knows it with uses left
    // keeps it as it is.
    if (bSong && m_resource == SONG_RESTORED_WHEN_SPENT) {
        DWORD nIndex = 0;
        if (!pSprite->m_songs.Find(nSong, &nIndex) || pSprite->m_songs.GetAt(nIndex).m_nRemaining != 0)
            return 1;
        pSprite->AddSong(m_resource, 1, 1, 0);
        pSprite->m_songs.RestoreUses(nSong, 1, TRUE);
        return 1;
    }
    pSprite->AddSpecialAbility(m_resource, FALSE);
    if (bSong)
        pSprite->m_songs.RestorePool(1, TRUE);
    return 1;
}
