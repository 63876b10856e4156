#include "sarnic/network/CNetwork.h"

int CNetwork::FindPlayerLocationByID(DWORD nPlayerId, BOOL /*bInvisible*/) const
{
    // Id 0 marks an empty slot, so it is nobody's.
    if (nPlayerId == 0)
        return -1;
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
        if (m_aPlayerId[nSlot] == nPlayerId)
            return nSlot;
    return -1;
}
