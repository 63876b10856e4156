// CParticle.h — a short-lived cloud of single-pixel particles, an area object of its own: a
// projectile's trail, a sparkle that keeps emitting for a number of updates, or an explosion
// spray thrown away from a point. Its five shades come from the "SPRKLCLR" row of its colour
// number; a particle darkens through them as it falls and flickers by its height. The cloud
// removes and deletes itself when its last particle reaches the ground. The area updates it
// under its exclusive hold and draws it under a shared one, so the frame never sees its list
// change and never draws it after it is gone.
#pragma once
#include <vector>

#include "Tarsen/objects/CGameObject.h"

class C2daTable;
class CVidMode;
class CVidParticle;

constexpr int CPARTICLE_SHADES = 5;
constexpr int CPARTICLE_EMISSION = 14; // particles a cloud makes at once

class CParticle : public CGameObject {
public:
    static constexpr WORD TYPE_TRAIL = 1;
    static constexpr WORD TYPE_SPARKLE = 2;
    static constexpr WORD TYPE_EXPLOSION = 4;

    // Colour number 1-12 names a "SPRKLCLR" row; another is reported and keeps the white
    // shades, as does a malformed cell. nEmissions is read by sparkles only.
    CParticle(WORD nColor, WORD nType, WORD nEmissions);
    ~CParticle() override;

    // Enters the object table (on failure it deletes itself) and the area at the point and
    // height, and makes its first particles. The object must not be touched after a failure.
    void AddToArea(CGameArea* pArea, const POINT& pos, LONG nHeight, BYTE nListType) override;
    // Convenience for the callers that hold a point.
    void AddToArea(CGameArea* pArea, POINT* pPos, LONG nHeight, BYTE nListType)
    {
        AddToArea(pArea, *pPos, nHeight, nListType);
    }
    // Moves every particle; a grounded one is deleted, and the cloud with the last one. A
    // sparkle adds its next emission. Update thread, the area's exclusive hold.
    void AIUpdate() override;
    // Main thread, under the area's shared hold.
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;

    int GetParticleCount() const { return (int)m_particleList.size(); }
    const CVidParticle* GetParticle(int n) const { return m_particleList[(size_t)n]; }
    COLORREF GetShade(int nShade) const { return m_aShades[nShade - 1]; }
    const RECT& GetDirtyRect() const { return m_rDirty; }

    // The five shades of the colour number from the table's row, "RGB(r,g,b)" cells; white
    // for a colour outside 1-12, a missing or malformed cell and a channel above 255 (each
    // reported once a run).
    static void ReadShades(const C2daTable& table, WORD nColor, COLORREF* pShades);

    POINT m_ptSprayOrigin{0, 0}; // an explosion sprays away from it; set by its creator

private:
    // 14 particles from the point at the height, in the first two shades or the first alone.
    void Emit(LONG ex, LONG ey, LONG nHeight, BOOL bFirstShadeOnly);
    void EmitExplosion(LONG nHeight);
    COLORREF Adjust(COLORREF rgb) const;
    // Out of the area and the table, and deleted: nothing of it may be touched afterwards.
    void RemoveSelf();

    CVidMode* m_pVidMode = nullptr;
    std::vector<CVidParticle*> m_particleList; // owned
    COLORREF m_aShades[CPARTICLE_SHADES];
    BYTE m_aBands[4] = {};  // 99 %, 85 %, 75 % and 55 % of the start height
    RECT m_rDirty{0, 0, 0, 0};
    WORD m_wType;
    DWORD m_nEmissionsDone = 0;
    WORD m_nEmissions;
    LONG m_nHeight = 0;
    LONG m_nStartGravity = 50;
};
