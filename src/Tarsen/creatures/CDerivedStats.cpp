/*
 * Keeps class levels in a private array indexed by class number minus one, and derives the level
 * sum and the class mask from it on each change.
 */
#include "Tarsen/creatures/CDerivedStats.h"

#include "sarnic/core/SnUtil.h"

BYTE CDerivedStats::GetClassLevel(BYTE nClass) const
{
    SN_ASSERT(nClass > 0, "iClassType > 0");
    SN_ASSERT(nClass <= CDERIVEDSTATS_CLASSES, "iClassType <= CAIOBJECT_CLASS_MAX");
    return m_aClassLevels[nClass - 1];
}

void CDerivedStats::SetClassLevel(BYTE nClass, BYTE nLevel)
{
    SN_ASSERT(nClass > 0 && nClass <= CDERIVEDSTATS_CLASSES, "iClassType <= CAIOBJECT_CLASS_MAX");
    m_aClassLevels[nClass - 1] = nLevel;
    // Summing afresh means that setting a class twice does not count it twice.
    int nSum = 0;
    for (int i = 0; i < CDERIVEDSTATS_CLASSES; ++i)
        nSum += m_aClassLevels[i];
    m_nLevel = (BYTE)nSum;
    if (nLevel > 0)
        m_classMask |= 1u << (nClass - 1);
    else
        m_classMask &= ~(1u << (nClass - 1));
}

BYTE CDerivedStats::GetBestClass() const
{
    BYTE nBest = 0;
    // nBest is a class number, not an index, so 0 can mean none; that test comes first and keeps
    // nBest - 1 from being -1.
    for (int i = 0; i < CDERIVEDSTATS_CLASSES; ++i)
        if (m_aClassLevels[i] > 0 && (nBest == 0 || m_aClassLevels[i] > m_aClassLevels[nBest - 1]))
            nBest = (BYTE)(i + 1);
    return nBest;
}
