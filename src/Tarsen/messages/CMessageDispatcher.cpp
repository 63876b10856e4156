#include "Tarsen/messages/CMessageDispatcher.h"

#include "sarnic/app/CSarnic.h"

namespace {

constexpr BYTE CMESSAGEDISPATCHER_MARK = 0xFF;
constexpr BYTE CMESSAGEDISPATCHER_GAME = 'C';
const BYTE CMESSAGEDISPATCHER_KINDS[] = {0, 1, 5, 8, 12, 18, 27, 28, 39, 40, 44, 45, 52, 57, 58};

} // namespace

CMessageDispatcher::~CMessageDispatcher()
{
    m_lMessages.RemoveAll();
}

void CMessageDispatcher::ProcessIncomingMessages()
{
    // FIXME: received messages are run here once message kinds exist; none is queued yet.
    m_lMessages.RemoveAll();
}

BOOL CMessageDispatcher::UpdateSession()
{
    if (g_pSarnic != nullptr && g_pSarnic->m_bQuitting)
        return FALSE;
    // FIXME: a hosting machine steps the matchmaking reporter and the session transitions here.
    return TRUE;
}

BOOL CMessageDispatcher::IsGameMessage(const BYTE* pData, DWORD nSize)
{
    // A buffer from a peer: nothing is read past the bytes it holds.
    if (pData == nullptr || nSize < 3 || pData[0] != CMESSAGEDISPATCHER_MARK || pData[1] != CMESSAGEDISPATCHER_GAME)
        return FALSE;
    for (BYTE nKind : CMESSAGEDISPATCHER_KINDS)
        if (pData[2] == nKind)
            return TRUE;
    return FALSE;
}
