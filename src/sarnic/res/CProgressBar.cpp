/*
 * Keeps the counters of a loading bar and a set of values per player slot. The constructor relies
 * on Reset for every starting value, as the members have no initialisers, so a new member must be
 * set there too. The player accessors check the slot before they touch an array.
 */
#include "sarnic/res/CProgressBar.h"

#include <cstring>

#include "sarnic/core/SnUtil.h"

void CProgressBar::Reset()
{
    // The idle state is 255, not 0 like the other members.
    m_nProgressState = CPROGRESSBAR_STATE_RESET;
    m_nTitleStrRef = 0;
    m_nAreaTitleStrRef = 0;
    m_nActionDone = 0;
    m_nActionTarget = 0;
    m_bScreenShown = 0;
    m_nMode = 0;
    m_bAreaMode = 0;
    m_bNetworkTitle = 0;
    m_bStillWaiting = 0;
    m_nStatusStrRef = 0;
    memset(m_aPlayerFlag, 0, sizeof(m_aPlayerFlag));
    memset(m_aPlayerDone, 0, sizeof(m_aPlayerDone));
    memset(m_aPlayerTarget, 0, sizeof(m_aPlayerTarget));
    memset(m_aPlayerValue, 0, sizeof(m_aPlayerValue));
}

void CProgressBar::AddActionTarget(DWORD nUnits)
{
    DWORD nTarget = m_nActionTarget;
    DWORD nDone = m_nActionDone;
    if (nTarget == 0)
        SnAssert(__LINE__, "CProgressBar", "oldActionTarget > 0", nullptr);
    if (nDone < nTarget && (uint64_t)nDone < (uint64_t)nTarget + nUnits) {
        DWORD nRemaining = nTarget - nDone;
        // Both counters grow by the factor that makes the remaining work rise by exactly nUnits,
        // before rounding down. With 50 of 100 done and 100 added, 50 remain, the factor is 150 /
        // 50 = 3 and the result is 150 of 300.
        float fRatio = (float)((double)nUnits + nRemaining) / (float)nRemaining;
        m_nActionTarget = (DWORD)((float)nTarget * fRatio);
        m_nActionDone = (DWORD)((float)nDone * fRatio);
    } else {
        // A full bar, or one past its target, ends exactly full: 80 of 80 plus 20 becomes 100 of
        // 100.
        m_nActionTarget = nTarget + nUnits;
        m_nActionDone = nTarget + nUnits;
    }
    if (m_nActionTarget == 0)
        SnAssert(__LINE__, "CProgressBar", "m_nActionTarget > 0", nullptr);
}

LONG CProgressBar::GetPlayerDone(int nPlayer) const
{
    return IsSlot(nPlayer) ? m_aPlayerDone[nPlayer] : 0;
}

void CProgressBar::SetPlayerDone(int nPlayer, LONG nValue)
{
    if (IsSlot(nPlayer))
        m_aPlayerDone[nPlayer] = nValue;
}

LONG CProgressBar::GetPlayerTarget(int nPlayer) const
{
    return IsSlot(nPlayer) ? m_aPlayerTarget[nPlayer] : 0;
}

void CProgressBar::SetPlayerTarget(int nPlayer, LONG nValue)
{
    if (IsSlot(nPlayer))
        m_aPlayerTarget[nPlayer] = nValue;
}

BYTE CProgressBar::GetPlayerFlag(int nPlayer) const
{
    return IsSlot(nPlayer) ? m_aPlayerFlag[nPlayer] : 0;
}

void CProgressBar::SetPlayerFlag(int nPlayer, BYTE nValue)
{
    if (IsSlot(nPlayer))
        m_aPlayerFlag[nPlayer] = nValue;
}

LONG CProgressBar::GetPlayerValue(int nPlayer) const
{
    return IsSlot(nPlayer) ? m_aPlayerValue[nPlayer] : 0;
}

void CProgressBar::SetPlayerValue(int nPlayer, LONG nValue)
{
    if (IsSlot(nPlayer))
        m_aPlayerValue[nPlayer] = nValue;
}
