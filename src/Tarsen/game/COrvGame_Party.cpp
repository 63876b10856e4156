// Building the party from saved characters: members are kept densely in slot order.
#include "Tarsen/game/COrvGame.h"

BOOL COrvGame::AddToParty(LONG nObjectId, SHORT nSlot)
{
    if (nSlot < 0 || nSlot >= CORVGAME_MAXCHARACTERS)
        return FALSE;
    if (GetPartySlot(nObjectId) >= 0)
        return TRUE;
    if (m_nCharacters >= CORVGAME_MAXCHARACTERS)
        return FALSE;
    m_aCharacterIds[m_nCharacters++] = nObjectId;
    return TRUE;
}
