// What a client asks of the host when the party travels: the world map, a move through a
// travel region, a creature's move into another area. The host alone moves creatures in a
// session, so a client's request waits for its answer.
#include "Tarsen/messages/CTarsenMessage.h"

#include "Tarsen/CTarsenSarnic.h"

namespace {

// A client of an open session: it asks; anyone else acts itself.
BOOL TravelAsksHost()
{
    if (g_pTarsenSarnic == nullptr)
        return FALSE;
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    return network.GetSessionOpen() && !network.GetSessionHosting();
}

} // namespace

BOOL CTarsenMessage::SendTravelRequest(SHORT nPartySlot)
{
    if (!TravelAsksHost())
        return FALSE;
    CString sCall;
    sCall.Format("TravelRequest %d", nPartySlot);
    Record(sCall);
    return TRUE;
}

BOOL CTarsenMessage::SendTravelStatus(BYTE nState, DWORD nPlayerId, SHORT nPartySlot)
{
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen() ||
        !g_pTarsenSarnic->cNetwork.GetSessionHosting())
        return FALSE;
    CString sCall;
    sCall.Format("TravelStatus %d %u %d", nState, nPlayerId, nPartySlot);
    Record(sCall);
    return TRUE;
}

BYTE CTarsenMessage::RequestAreaMove(LONG nCreatureId, LONG nRegionId, const CString& sArea)
{
    if (!TravelAsksHost())
        return REQUEST_LOCAL;
    if (!m_bAreaMoveRequested) {
        CString sCall;
        sCall.Format("AreaMoveRequest %d %d %s", nCreatureId, nRegionId, sArea.GetString());
        Record(sCall);
        m_bAreaMoveRequested = 1;
    }
    if (m_nAreaMoveAnswer != REQUEST_WAIT)
        m_bAreaMoveRequested = 0;
    return m_nAreaMoveAnswer;
}

BYTE CTarsenMessage::RequestAreaTransition(LONG nCreatureId, LONG x, LONG y, SHORT nFacing, const CString& sArea,
                                           const CString& sEntrance)
{
    if (!TravelAsksHost())
        return REQUEST_LOCAL;
    if (!m_bAreaTransitionRequested) {
        CString sCall;
        sCall.Format("AreaTransitionRequest %d %d %d %d %s %s", nCreatureId, x, y, nFacing, sArea.GetString(),
                     sEntrance.GetString());
        Record(sCall);
        m_bAreaTransitionRequested = 1;
    }
    if (m_nAreaTransitionAnswer != REQUEST_WAIT && m_nAreaTransitionAnswer != REQUEST_DIALOG)
        m_bAreaTransitionRequested = 0;
    return m_nAreaTransitionAnswer;
}
