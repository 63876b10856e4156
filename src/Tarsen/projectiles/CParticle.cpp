#include "Tarsen/projectiles/CParticle.h"

int CParticle::s_nLiving = 0;

BOOL CParticle::IsActive() const
{
    for (WORD nEmission : m_anEmission)
        if (nEmission != 0)
            return TRUE;
    return FALSE;
}

BOOL CParticle::AIUpdate()
{
    ++m_nUpdates;
    for (WORD& nEmission : m_anEmission)
        if (nEmission > 0)
            --nEmission;
    return !IsActive();
}

int CParticle::Render(CVidMode*, int nSurface, COrvanith*)
{
    ++m_nRenders;
    m_nRenderSurface = nSurface;
    return 0;
}
