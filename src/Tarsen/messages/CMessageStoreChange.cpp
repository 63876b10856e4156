/*
 * Accepts every sender and keeps its id for the derived Run.
 */
#include "Tarsen/messages/CMessageStoreChange.h"

BOOL CMessageStoreChange::MayRunFrom(DWORD nSenderId) const
{
    m_nSenderId = nSenderId;
    return TRUE;
}
