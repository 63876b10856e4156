// VelkaraCFireballSpotTable.h — the ground spots a burst's trail images may stand on, shared by
// the burst's fireball object and every trail image it makes. The fireball appends a spot for
// each trail chance it tests; a roaming image jumps between the free ones. Reference counted
// by the images: the one that drops the count to 0 frees the table. Update thread only, so the
// occupied flags need no lock.
#pragma once
#include <vector>

#include "platform/WinTypes.h"

constexpr int VELKARACFIREBALLSPOTTABLE_ROOM = 512;
// Biased picks a roaming image tries before it scans for any free spot.
constexpr int VELKARACFIREBALLSPOTTABLE_PICK_TRIES = 16;

class VelkaraCFireballSpotTable {
public:
    struct Spot {
        LONG x = 0; // world pixels in 10-bit fixed point
        LONG y = 0;
        BYTE occupied = 0;
    };

    VelkaraCFireballSpotTable() { itsSpots.reserve(VELKARACFIREBALLSPOTTABLE_ROOM); }

    // Appends a spot and returns its index.
    LONG Append(LONG x, LONG y, BYTE nOccupied);
    void AddRef() { ++itsRefCount; }
    // Drops one reference; the table deletes itself at 0 and must not be touched afterwards.
    void Release();
    // A free spot for a roaming image: n - 1 - (rand() % (rand() % n)) favours the last spots,
    // tried a bounded number of times, then the first free spot from the end; -1 when every
    // spot is taken or there is none.
    LONG PickFree();

    std::vector<Spot> itsSpots;
    LONG itsRefCount = 0;
};
