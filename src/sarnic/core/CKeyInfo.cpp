/*
 * Sets a key's repeat timing, replacing a 0 with the application's value; while no application
 * object exists, the 0 stays.
 */
#include "sarnic/core/CKeyInfo.h"

#include "sarnic/app/CSarnic.h"

CKeyInfo::CKeyInfo(BYTE nKey, BYTE nDelay, BYTE nInterval) : key(nKey)
{
    SetRepeat(nDelay, nInterval);
}

void CKeyInfo::SetRepeat(BYTE nDelay, BYTE nInterval)
{
    delay = nDelay;
    interval = nInterval;
    if (g_pSarnic != nullptr) {
        if (delay == 0)
            delay = (BYTE)g_pSarnic->m_nKeyRepeatDelay;
        if (interval == 0)
            interval = (BYTE)g_pSarnic->m_nKeyRepeatInterval;
    }
    count = 0;
}
