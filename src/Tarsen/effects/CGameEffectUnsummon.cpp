/*
 * Marks itself finished, then takes a creature outside the party off the summon table, queues the
 * unsummon message if g_pTarsenSarnic is set and flags the sprite for removal.
 */
#include "Tarsen/effects/CGameEffectUnsummon.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CSummonTable.h"
#include "Tarsen/messages/CMessageUnsummon.h"

LONG CGameEffectUnsummon::ApplyEffect(CGameSprite* pSprite)
{
    // Set before the party check, so a party member, who is left alone, also ends the effect.
    m_done = TRUE;
    COrvGame* pGame = Game();
    if (pGame != nullptr && pGame->GetPartySlot(pSprite->GetId()) != -1)
        return 1;
    CSummonTable::GetInstance().Unsummon(pSprite);
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageUnsummon(pSprite->GetId(), pSprite->GetId(), pSprite->GetId()), FALSE);
    pSprite->m_bRemoveOnNextUpdate = 1;
    return 1;
}

void CGameEffectUnsummon::DisplayFeedback(CGameSprite* pSprite)
{
    if (m_param1 == 1)
        CGameEffect::DisplayFeedback(pSprite);
}
