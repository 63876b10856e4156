// The trail's shared spot table: appends, the reference count and the roaming pick.
#include "Tarsen/projectiles/VelkaraCFireballSpotTable.h"

#include "platform/Random.h"

LONG VelkaraCFireballSpotTable::Append(LONG x, LONG y, BYTE nOccupied)
{
    itsSpots.push_back(Spot{x, y, nOccupied});
    return (LONG)itsSpots.size() - 1;
}

void VelkaraCFireballSpotTable::Release()
{
    if (--itsRefCount <= 0)
        delete this;
}

LONG VelkaraCFireballSpotTable::PickFree()
{
    const LONG n = (LONG)itsSpots.size();
    if (n == 0)
        return -1;
    // The biased pick alone could loop for ever on a full table: a few tries, then a scan.
    for (int nTry = 0; nTry < VELKARACFIREBALLSPOTTABLE_PICK_TRIES; ++nTry) {
        const LONG a = CrtRand() % n;
        const LONG b = a == 0 ? 0 : CrtRand() % a;
        const LONG nIndex = n - 1 - b;
        if (itsSpots[(size_t)nIndex].occupied == 0)
            return nIndex;
    }
    for (LONG nIndex = n - 1; nIndex >= 0; --nIndex)
        if (itsSpots[(size_t)nIndex].occupied == 0)
            return nIndex;
    return -1;
}
