/*
 * Range-checked setters for one channel; the volume is stored already scaled, so SetVolume(50)
 * under a maximum of 80 keeps 40.
 */
#include "sarnic/sound/CSoundChannel.h"

void CSoundChannel::SetMode(int nMode)
{
    if (nMode >= CSOUNDCHANNEL_MODE_ANY && nMode <= CSOUNDCHANNEL_MODE_STOP)
        m_nMode = nMode;
}

void CSoundChannel::SetVolume(int nPercent)
{
    if (nPercent >= 0 && nPercent <= 100)
        m_nVolume = nPercent * m_nMaxVolume / 100;
}

void CSoundChannel::SetMaxVolume(int nPercent)
{
    if (nPercent >= 0 && nPercent <= 100)
        m_nMaxVolume = nPercent;
}
