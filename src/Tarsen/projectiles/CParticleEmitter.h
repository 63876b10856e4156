// CParticleEmitter.h — a creature's blood spray: waves of drops thrown toward a facing (or a
// fountain, or a scatter about it) that fall, land and splash. Owned by the creature, which
// steps it every tick until Update answers FALSE and draws it with itself; the creature holds
// m_csDrawState around both, so the frame never sees the lists change.
#pragma once
#include <vector>

#include "platform/WinTypes.h"

class CGameArea;
class CVidMode;
class CVidParticle;

constexpr COLORREF CPARTICLEEMITTER_DARK_RED = 0x246D;
constexpr COLORREF CPARTICLEEMITTER_RED = 0x2A9F;
constexpr WORD CPARTICLEEMITTER_KINDS = 8; // 0-7

class CParticleEmitter {
public:
    // The drops are made at once: kinds 0-5 lines of waves toward the facing (0-15), 6 a
    // fountain, 7 a scatter of strength-high drops. Another kind is reported and makes none.
    CParticleEmitter(CGameArea* pArea, LONG x, LONG y, LONG z, WORD nDirection, WORD nKind, LONG nStrength);
    virtual ~CParticleEmitter();
    CParticleEmitter(const CParticleEmitter&) = delete;
    CParticleEmitter& operator=(const CParticleEmitter&) = delete;

    // One tick: splashes and started drops move; a landing drop splashes. TRUE while any
    // particle is left.
    virtual BOOL Update();
    // Into the area's view on the surface; nothing when it has no particles or lies outside.
    virtual void Render(CVidMode* pVidMode, int nSurface);
    // Whether any particle is left.
    virtual BOOL IsActive() const { return !m_drops.empty() || !m_splashes.empty(); }

    WORD GetDirection() const { return m_nDirection; }
    int GetDropCount() const { return (int)m_drops.size(); }
    int GetSplashCount() const { return (int)m_splashes.size(); }
    const CVidParticle* GetDrop(int n) const { return m_drops[(size_t)n]; }
    const RECT& GetDirtyRect() const { return m_rDirty; }
    WORD GetSizeMode() const { return m_nSizeMode; }
    // Splashes made since construction.
    int GetSplashesMade() const { return m_nSplashesMade; }

    // Emitters alive in the program.
    static int s_nLiving;

protected:
    // An emitter without drops, toward the facing: for emitters that make their own.
    explicit CParticleEmitter(WORD nDirection);

private:
    void GenerateLines(LONG e, int nWaves, int nDrops, LONG nUpward, SHORT nBounces, LONG nLifeTime);
    void GenerateFountain(LONG e, SHORT nBounces);
    void GenerateScatter();
    void SetDirtyRect();
    // A drop with the defaults, at the start point, in one of the two reds.
    CVidParticle* NewDrop(LONG z, SHORT nBounces, WORD nStartTick);

    CGameArea* m_pArea;
    std::vector<CVidParticle*> m_drops;    // owned, in wave order
    std::vector<CVidParticle*> m_splashes; // owned
    LONG m_nOriginX = 0;                   // the dirty rectangle's origin
    LONG m_nOriginY = 0;
    LONG m_x, m_y, m_z;                    // pixels
    SHORT m_nTicks = 0;
    COLORREF m_aColors[2] = {CPARTICLEEMITTER_DARK_RED, CPARTICLEEMITTER_RED};
    RECT m_rDirty{0, 0, 0, 0};
    WORD m_nDirection;
    WORD m_nSizeMode = 0;
    WORD m_nKind;
    LONG m_nStrength;
    int m_nSplashesMade = 0;
};
