// The party list and its join queue: members are kept densely in slot order.
#include "Tarsen/game/COrvGame.h"

#include <algorithm>

BOOL COrvGame::AddToParty(LONG nObjectId, SHORT nSlot)
{
    if (nSlot < -1 || nSlot >= CORVGAME_MAXCHARACTERS)
        return FALSE;
    if (GetPartySlot(nObjectId) >= 0)
        return TRUE;
    if (m_nCharacters >= CORVGAME_MAXCHARACTERS)
        return FALSE;
    m_aCharacterIds[m_nCharacters++] = nObjectId;
    return TRUE;
}

BOOL COrvGame::RemoveFromParty(LONG nObjectId, BOOL* pbWaited)
{
    *pbWaited = FALSE;
    const int nMembers = std::min<int>(m_nCharacters, CORVGAME_MAXCHARACTERS);
    for (int nSlot = 0; nSlot < nMembers; ++nSlot) {
        if (m_aCharacterIds[nSlot] != nObjectId)
            continue;
        for (int n = nSlot; n + 1 < nMembers; ++n)
            m_aCharacterIds[n] = m_aCharacterIds[n + 1];
        m_aCharacterIds[nMembers - 1] = -1;
        m_nCharacters = (WORD)(nMembers - 1);
        return TRUE;
    }
    auto it = std::find(m_aJoinQueue.begin(), m_aJoinQueue.end(), nObjectId);
    if (it == m_aJoinQueue.end())
        return FALSE;
    m_aJoinQueue.erase(it);
    *pbWaited = TRUE;
    return TRUE;
}

