/*
 * Empties a fetched text and resets its sound, variances included.
 */
#include "sarnic/sound/CTlkString.h"

void CTlkString::Clear()
{
    m_sText.Empty();
    m_cSound.SetResRef(CResRef());
    m_cSound.m_nPitchVariance = 0;
    m_cSound.m_nVolumeVariance = 0;
}
