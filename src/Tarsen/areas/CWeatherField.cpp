/*
 * Scatters weather particles over a view and brings back those a moving view has left behind. Both
 * methods keep y in ground units, 4/3 of a screen row, so a particle's row is y * 3/4 minus its
 * height.
 */
#include "Tarsen/areas/CWeatherField.h"

#include "platform/Random.h"
#include "sarnic/video/CVidParticle.h"

void CWeatherField::PlaceAtRandom(CVidParticle& particle, const RECT& rect, LONG nHeight)
{
    // An empty rectangle puts the particle at its left or top edge, avoiding a remainder by zero.
    const LONG nWidth = rect.right - rect.left;
    const LONG nRows = (rect.bottom - rect.top) * 4 / 3;
    const LONG x = rect.left + (nWidth > 0 ? CrtRand() % nWidth : 0);
    const LONG y = rect.top * 4 / 3 + nHeight + (nRows > 0 ? CrtRand() % nRows : 0);
    particle.m_nX = x * CVIDPARTICLE_ONE;
    particle.m_nY = y * CVIDPARTICLE_ONE;
    particle.m_nZ = nHeight * CVIDPARTICLE_ONE;
}

void CWeatherField::FollowView(CVidParticle& particle, const RECT& rOld, const RECT& rNew)
{
    const LONG x = particle.m_nX / CVIDPARTICLE_ONE;
    // When the view moves from 0..640 to 10..650, a particle at 5 lands at 650 + 0 - 5 = 645.
    if (x < rNew.left || x >= rNew.right)
        particle.m_nX = (rNew.right + rOld.left - x) * CVIDPARTICLE_ONE;
    const LONG nHeight = particle.m_nZ / CVIDPARTICLE_ONE;
    const LONG nRow = particle.m_nY / CVIDPARTICLE_ONE * 3 / 4 - nHeight;
    // The doubled height cancels out, so the new row is rOld.top + rNew.bottom - nRow.
    if (nRow < rNew.top || nRow > rNew.bottom)
        particle.m_nY = (rOld.top + 2 * nHeight + rNew.bottom - particle.m_nY / CVIDPARTICLE_ONE * 3 / 4) * 4 / 3 *
                        CVIDPARTICLE_ONE;
}
