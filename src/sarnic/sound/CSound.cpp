#include "sarnic/sound/CSound.h"

void CSound::SetResRef(const CResRef& resRef)
{
    CResRef normalised = resRef;
    normalised.Normalize();
    if (normalised == m_resRef)
        return;
    m_resRef = normalised;
    // A missing sound is common in talk tables and not worth a report per fetch.
    m_cResHelper.SetResRef(normalised, FALSE, FALSE);
}

CSound::CSound(const CResRef& resRef)
{
    CResRef normalised = resRef;
    normalised.Normalize();
    m_resRef = normalised;
    m_cResHelper.SetResRef(normalised, TRUE, FALSE);
}

BOOL CSound::Play(BOOL bReplay)
{
    return m_cResHelper.GetRes() != nullptr;
}
