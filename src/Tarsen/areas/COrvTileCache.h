// COrvTileCache.h — the tile surfaces of the video mode, lent to the tile sets of the areas
// one tile at a time: a tile that holds a slot is converted (palette, tint, fog) once into
// its surface, or its texture in the OpenGL mode, and copied from there every frame. The
// game object owns the one cache. Main thread only.
#pragma once
#include <vector>

#include "platform/WinTypes.h"

class COrvTileSet;
class CVidMode;
class IDirectDrawSurface;

class COrvTileCache {
public:
    struct CSlot {
        LONG nTile = -1; // -1: free
        LONG nUses = 0;
        COrvTileSet* pSet = nullptr;
    };

    COrvTileCache() = default;
    ~COrvTileCache() { Free(); }
    COrvTileCache(const COrvTileCache&) = delete;
    COrvTileCache& operator=(const COrvTileCache&) = delete;

    // Takes the count and the surfaces of the mode's tile pool and frees every slot. FALSE
    // when the mode offers none (no count, or outside the OpenGL mode no surface array).
    BOOL Init(CVidMode* pMode);
    // The same from a count and a surface array (null in the OpenGL mode, where slot s is
    // texture s + 9).
    BOOL Init(DWORD nSlots, IDirectDrawSurface** ppSurfaces, BOOL b3d);
    // Every slot free; the tiles that held one forget it.
    void Reset();
    // Every tile that holds a slot is converted again when next drawn.
    void InvalidateAll();
    // Every slot free, and the slots gone.
    void Free();

    // The first free slot, -1 when every slot is taken.
    LONG FindFreeSlot() const;
    void FreeSlot(LONG nSlot);
    CSlot* GetSlot(LONG nSlot) { return nSlot >= 0 && nSlot < (LONG)m_aSlots.size() ? &m_aSlots[nSlot] : nullptr; }
    // The slot's surface, null in the OpenGL mode or for a bad slot.
    IDirectDrawSurface* GetSurface(LONG nSlot) const;
    LONG GetSlotCount() const { return (LONG)m_aSlots.size(); }

private:
    std::vector<CSlot> m_aSlots;
    IDirectDrawSurface** m_ppSurfaces = nullptr; // the mode's, not owned
};
