// Particle clouds. Positions are fixed point (1024 a pixel) with y scaled by 4/3; a cloud
// works in integers only. Its colour rows are read once, when it is made, from the rule tables.
#include "Tarsen/projectiles/CParticle.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "Include/TarsenGlobals.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CRuleTables.h"
#include "platform/Random.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidParticle.h"

namespace {

constexpr int PARTICLE_COLORS = 12;
// Indexed by colour number minus one: colour 3 reads index 2 and so table row 6. Rows 0 to 11 each
// appear once, so no two colours share a row.
constexpr int PARTICLE_ROW_OF_COLOR[PARTICLE_COLORS] = {5, 0, 6, 1, 8, 2, 7, 9, 3, 4, 10, 11};
constexpr COLORREF PARTICLE_DEFAULT_SHADE = 0xFFFFFF;
constexpr LONG PARTICLE_SPARKLE_MARGIN = 13;
constexpr LONG PARTICLE_CLOUD_MARGIN = 5;
constexpr LONG PARTICLE_EXPLOSION_MARGIN = 50;
constexpr LONG PARTICLE_SPREAD = 10;   // rand() mod 10 about the emission point
constexpr LONG PARTICLE_DRIFT = 4;
constexpr LONG PARTICLE_GRAVITY_STEP = 10;
constexpr LONG PARTICLE_SPRAY_LIFT = 1000;
constexpr WORD PARTICLE_FLAGS = 1;
constexpr LONG PARTICLE_VISIBILITY_TILE = 32;
constexpr int PARTICLE_RENDER_SIZE = 5;

// The sparkle's emission points about the object, by emission number mod 8.
constexpr POINT PARTICLE_SPARKLE_OFFSETS[8] = {{3, -5},   {5, 5},    {-5, 3},  {-15, 5},
                                               {-13, -5}, {-15, -15}, {-5, -13}, {5, -15}};

// The explosion's vectors by direction 0, 2, .., 14.
constexpr POINT PARTICLE_SPRAY_VECTORS[8] = {{0, 1000},     {-700, 700}, {-1000, 0}, {-700, -700},
                                             {0, -1000},    {700, -700}, {1000, 0},  {700, 700}};

std::atomic<BOOL> s_bColorReported{FALSE};
std::atomic<BOOL> s_bCellReported{FALSE};

void ReportOnce(std::atomic<BOOL>& bReported, LPCSTR pszText)
{
    // The exchange sets the flag and fetches its old value in one step, so when two threads arrive
    // together only one of them sees FALSE and reports.
    if (!bReported.exchange(TRUE))
        SnReport(__LINE__, __FILE__, pszText);
}

// One "RGB(r,g,b)" cell; FALSE for a malformed one or a channel above 255.
BOOL ParseShade(const CString& sCell, COLORREF& rgb)
{
    unsigned nRed = 0, nGreen = 0, nBlue = 0;
    // A failed parse leaves rgb untouched; ReadShades relies on this to keep the white it filled
    // in beforehand.
    if (sscanf((LPCSTR)sCell, "RGB(%u,%u,%u)", &nRed, &nGreen, &nBlue) != 3 || nRed > 255 || nGreen > 255 ||
        nBlue > 255)
        return FALSE;
    // Red goes in the low byte, so RGB(255,128,0) becomes 0x0080FF.
    rgb = (COLORREF)nRed | ((COLORREF)nGreen << 8) | ((COLORREF)nBlue << 16);
    return TRUE;
}

// The facing 0, 2, .., 14 from the origin to the point, ground rows stretched by 4/3: a
// ratio past 38:7 is straight along the axis, else the diagonal of its quadrant.
WORD SprayDirection(const POINT& ptFrom, const POINT& ptTo)
{
    // The ratio test multiplies by 38 and 7 instead of dividing, so a zero distance on either axis
    // needs no special case. An offset of (10, 60) stretches to (10, 80): 380 <= 560, straight,
    // answer 0. An offset of (20, 60) gives 760 > 560 and is diagonal, answer 14. Equal points
    // pass the first test and give 0.
    const int64_t dx = ptTo.x - ptFrom.x;
    const int64_t dy = (int64_t)(ptTo.y - ptFrom.y) * 4 / 3;
    const int64_t ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
    if (ax * 38 <= ay * 7)
        return dy < 0 ? 8 : 0;
    if (ay * 38 <= ax * 7)
        return dx < 0 ? 4 : 12;
    // Neither dx nor dy can be zero here, since a zero on one axis has already been answered as
    // straight.
    if (dx < 0)
        return dy > 0 ? 2 : 6;
    return dy < 0 ? 10 : 14;
}

// Multiplies each channel by the factor and caps it at 255, so a channel cannot spill into its
// neighbour: 100 by 3 is stored as 255, not 300.
COLORREF ScaleShade(COLORREF rgb, int nFactor)
{
    auto channel = [&](int nShift) { return (COLORREF)std::min(255, (int)((rgb >> nShift) & 0xFF) * nFactor); };
    return channel(0) | (channel(8) << 8) | (channel(16) << 16);
}

} // namespace

CParticle::CParticle(WORD nColor, WORD nType, WORD nEmissions) : m_wType(nType), m_nEmissions(nEmissions)
{
    m_objectType = TYPE_NONE;
    if (g_pSarnic != nullptr)
        m_pVidMode = g_pSarnic->cVideo.GetCurrentVidMode();
    m_particleList.reserve(CPARTICLE_EMISSION);
    // ReadShades runs only when a game exists; without one this fill is what gives the shades a
    // defined value.
    std::fill(std::begin(m_aShades), std::end(m_aShades), PARTICLE_DEFAULT_SHADE);
    if (COrvGame* pGame = ::Game())
        ReadShades(pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_SPRKLCLR), nColor, m_aShades);
}

CParticle::~CParticle()
{
    // Frees the particles still in the list. AIUpdate drops the ones it has deleted from the list
    // first, so none is freed twice.
    for (CVidParticle* p : m_particleList)
        delete p;
}

void CParticle::ReadShades(const C2daTable& table, WORD nColor, COLORREF* pShades)
{
    std::fill(pShades, pShades + CPARTICLE_SHADES, PARTICLE_DEFAULT_SHADE);
    // This check must come before the lookup below, which would otherwise index outside the twelve
    // entries.
    if (nColor < 1 || nColor > PARTICLE_COLORS) {
        ReportOnce(s_bColorReported, "SPRKLCLR: a colour number outside 1-12 keeps the white shades");
        return;
    }
    const int nRow = PARTICLE_ROW_OF_COLOR[nColor - 1];
    for (int i = 0; i < CPARTICLE_SHADES; ++i)
        if (!ParseShade(table.GetAt(i, nRow), pShades[i]))
            ReportOnce(s_bCellReported, "SPRKLCLR: a missing or malformed cell keeps its white shade");
}

COLORREF CParticle::Adjust(COLORREF rgb) const
{
    // Without a video mode the shade passes unchanged; with one, the fade is applied before
    // brightness and contrast.
    if (m_pVidMode == nullptr)
        return rgb;
    return m_pVidMode->ApplyBrightnessContrast(m_pVidMode->ApplyFadeAmount(rgb));
}

// The cloud may delete itself here, so it must have been created with new. An explosion also needs
// m_ptSprayOrigin set before this call, because its particles are made at once.
void CParticle::AddToArea(CGameArea* pArea, const POINT& pos, LONG nHeight, BYTE nListType)
{
    const LONG h = std::max<LONG>(0, nHeight);
    m_nHeight = h;
    // Height limits that AIUpdate compares with a particle's height in whole pixels. A height of
    // 100 gives 99, 85, 75 and 55; a height of 300 gives 255, 255, 225 and 165, because each limit
    // is held to a byte.
    m_aBands[0] = (BYTE)std::min<LONG>(255, 99 * h / 100);
    m_aBands[1] = (BYTE)std::min<LONG>(255, 85 * h / 100);
    m_aBands[2] = (BYTE)std::min<LONG>(255, 75 * h / 100);
    m_aBands[3] = (BYTE)std::min<LONG>(255, 55 * h / 100);
    COrvGame* pGame = ::Game();
    if (pGame == nullptr || pArea == nullptr ||
        pGame->GetObjectArray().Add(&m_id, this, 0) != CGameObjectArray::SUCCESS) {
        delete this;
        return;
    }
    CGameObject::AddToArea(pArea, pos, h, nListType);
    const LONG x = pos.x, y = pos.y;
    if (m_wType == TYPE_EXPLOSION) {
        m_rDirty = RECT{std::max<LONG>(0, x - PARTICLE_EXPLOSION_MARGIN),
                        std::max<LONG>(0, y - h - PARTICLE_EXPLOSION_MARGIN), x + PARTICLE_EXPLOSION_MARGIN,
                        y + PARTICLE_EXPLOSION_MARGIN};
        EmitExplosion(h);
        return;
    }
    LONG ex = 0, ey = 0;
    if (m_wType == TYPE_SPARKLE) {
        m_rDirty = RECT{std::max<LONG>(0, x - PARTICLE_SPARKLE_MARGIN), std::max<LONG>(0, y - h - PARTICLE_SPARKLE_MARGIN),
                        x + PARTICLE_SPARKLE_MARGIN, y + PARTICLE_SPARKLE_MARGIN};
        m_nEmissionsDone = 0;
        ex = x + PARTICLE_SPARKLE_OFFSETS[0].x;
        ey = y + PARTICLE_SPARKLE_OFFSETS[0].y;
    } else {
        m_rDirty = RECT{std::max<LONG>(0, x - PARTICLE_CLOUD_MARGIN), std::max<LONG>(0, y - PARTICLE_CLOUD_MARGIN - h),
                        x + PARTICLE_CLOUD_MARGIN - 1, y + PARTICLE_CLOUD_MARGIN - 1};
        ex = x - PARTICLE_CLOUD_MARGIN;
        ey = y - PARTICLE_CLOUD_MARGIN;
    }
    // At height 0 these particles start on the ground with no upward speed, so the first AIUpdate
    // deletes them all and the cloud with them.
    Emit(ex, ey, h, FALSE);
}

void CParticle::Emit(LONG ex, LONG ey, LONG nHeight, BOOL bFirstShadeOnly)
{
    for (int i = 1; i <= CPARTICLE_EMISSION; ++i) {
        const LONG r1 = CrtRand() % PARTICLE_SPREAD;
        const LONG r2 = CrtRand() % PARTICLE_SPREAD;
        CVidParticle* p = new CVidParticle;
        // Odd and even particles drift opposite ways, and the gravity value rises by 10 for each,
        // from 50 to 180, so the batch comes down spread over time. The 4/3 scaling is done in
        // whole pixels: row 10 becomes 13, then 13 * 1024.
        p->Init((ex + r1) * CVIDPARTICLE_ONE, (4 * (ey + r2) / 3) * CVIDPARTICLE_ONE, nHeight * CVIDPARTICLE_ONE,
                i % 2 == 1 ? PARTICLE_DRIFT : -PARTICLE_DRIFT, 0, 0, Adjust(m_aShades[!bFirstShadeOnly && r1 % 2 == 1 ? 1 : 0]), 0,
                m_nStartGravity + PARTICLE_GRAVITY_STEP * (i - 1), PARTICLE_FLAGS);
        m_particleList.push_back(p);
    }
}

void CParticle::EmitExplosion(LONG nHeight)
{
    // Halving the even facing gives an index into the eight vectors. With the origin at (0, 0) and
    // the cloud at (100, 0) the facing is 12 and the index 6, the vector (1000, 0) pointing away
    // from the origin.
    const int d = SprayDirection(m_ptSprayOrigin, m_pos) / 2;
    // The chosen vector and its two neighbours get 14 particles each, 42 in all. Adding 7 instead
    // of subtracting 1 keeps the index from going negative when d is 0.
    for (int nVector : {(d + 7) % 8, d, (d + 1) % 8}) {
        const POINT& v = PARTICLE_SPRAY_VECTORS[nVector];
        for (int i = 1; i <= CPARTICLE_EMISSION; ++i) {
            const LONG r1 = CrtRand() % PARTICLE_SPREAD;
            const LONG r2 = CrtRand() % PARTICLE_SPREAD;
            CVidParticle* p = new CVidParticle;
            p->Init((m_pos.x - PARTICLE_SPREAD + 2 * r1) * CVIDPARTICLE_ONE,
                    (4 * (m_pos.y - PARTICLE_SPREAD + 2 * r2) / 3) * CVIDPARTICLE_ONE, nHeight * CVIDPARTICLE_ONE, v.x,
                    v.y, PARTICLE_SPRAY_LIFT, Adjust(m_aShades[0]), 0, m_nStartGravity + PARTICLE_GRAVITY_STEP * (i - 1),
                    PARTICLE_FLAGS);
            m_particleList.push_back(p);
        }
    }
}

void CParticle::AIUpdate()
{
    SN_ASSERT(!m_particleList.empty(), "!m_particleList.IsEmpty()");
    // Survivors are moved down in place. The write index never passes the read position, so no
    // unread entry is overwritten.
    size_t nKept = 0;
    for (CVidParticle* p : m_particleList) {
        // The colour follows the height before this update's move. In a cloud started at height
        // 100, a particle at 50 takes the fifth shade times 3 (50 mod 4, plus 1); one at 99 or
        // above keeps its present colour.
        const LONG nBand = p->m_nZ / CVIDPARTICLE_ONE;
        const int m = (int)(nBand % 4) + 1;
        if (nBand < m_aBands[3])
            p->m_rgbColor = ScaleShade(m_aShades[4], m);
        else if (nBand < m_aBands[2])
            p->m_rgbColor = ScaleShade(m_aShades[3], m);
        else if (nBand < m_aBands[1])
            p->m_rgbColor = ScaleShade(m_aShades[2], m);
        else if (nBand < m_aBands[0])
            p->m_rgbColor = ScaleShade(m_aShades[1], m);
        // Tests one random bit; when it is set the sideways drift turns round. Explosions skip
        // this and keep their thrown direction.
        if (m_wType != TYPE_EXPLOSION && (CrtRand() & 4) != 0) {
            p->m_nVX = -p->m_nVX;
            p->m_nVY = (3 * p->m_nVY) >> 2;
        }
        // Speed changes before height, so the fall gathers pace: from rest at 10 pixels, gravity
        // 50 lands on the 20th update and gravity 180 on the 11th.
        p->m_nVZ -= p->m_nGravity;
        p->m_nZ = std::max<LONG>(0, p->m_nZ + p->m_nVZ);
        if (p->m_nZ < 1) {
            delete p;
            continue;
        }
        p->m_nX += p->m_nVX;
        p->m_nY += p->m_nVY;
        m_particleList[nKept++] = p;
    }
    // Must come before RemoveSelf: the tail still holds pointers to deleted particles, which the
    // destructor would delete again.
    m_particleList.resize(nKept);
    if (m_particleList.empty()) {
        // The cloud may no longer exist after this call, hence the immediate return.
        RemoveSelf();
        return;
    }
    // Runs after the loop because Emit appends to the list, which could invalidate the loop's
    // iterators. AddToArea made one batch already, so an m_nEmissions of 3 gives up to four
    // batches, fewer if the list empties first.
    if (m_wType == TYPE_SPARKLE && m_nEmissionsDone < m_nEmissions) {
        const POINT& offset = PARTICLE_SPARKLE_OFFSETS[m_nEmissionsDone % 8];
        ++m_nEmissionsDone;
        Emit(m_pos.x + offset.x, m_pos.y + offset.y, m_nHeight, TRUE);
    }
}

void CParticle::RemoveSelf()
{
    CGameObject::RemoveFromArea();
    COrvGame* pGame = ::Game();
    // The cloud deletes itself only when DeferDelete has not taken the id and the object table
    // then reports the entry removed.
    const LONG nId = m_id;
    if (pGame == nullptr || nId == -1 || pGame->DeferDelete(nId))
        return;
    if (pGame->GetObjectArray().DeleteWaiting(nId, CGameObjectArray::THREAD_ASYNCH) == CGameObjectArray::SUCCESS)
        delete this;
}

void CParticle::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    if (pArea == nullptr || pVidMode == nullptr || m_particleList.empty())
        return;
    CVisibility& visibility = pArea->m_visibility;
    // The whole cloud is shown or hidden by the one tile under its position: (100, 70) in an area
    // 40 tiles wide is tile 3 + 2 * 40 = 83.
    const LONG nTile = m_pos.x / PARTICLE_VISIBILITY_TILE + m_pos.y / PARTICLE_VISIBILITY_TILE * visibility.m_nWidth;
    if (!visibility.IsTileVisible(nTile))
        return;
    COrvanith& viewport = pArea->m_cViewport;
    const RECT rView = viewport.GetViewArea();
    const RECT rWorld{std::max(m_rDirty.left, rView.left), std::max(m_rDirty.top, rView.top),
                      std::min(m_rDirty.right, rView.right), std::min(m_rDirty.bottom, rView.bottom)};
    if (rWorld.right <= rWorld.left || rWorld.bottom <= rWorld.top)
        return;
    const RECT rFx{0, 0, rWorld.right - rWorld.left, rWorld.bottom - rWorld.top};
    const POINT ptWorld{rWorld.left, rWorld.top};
    const POINT ptZero{0, 0};
    const DWORD dwFlags = CVIDCELL_FXPREP_COPYFROMBACK;
    if (!viewport.FXPrep(rFx, dwFlags, nSurface, ptWorld, ptZero) || !viewport.FXLock(rFx, dwFlags))
        return;
    for (CVidParticle* p : m_particleList) {
        // The adjusted colour is lent to the particle for one draw and then put back; otherwise
        // the fade would be applied again on top of itself each frame.
        const COLORREF rgbStored = p->m_rgbColor;
        p->m_rgbColor = pVidMode->ApplyBrightnessContrast(pVidMode->ApplyFadeAmount(rgbStored));
        pVidMode->FXRenderParticle(p, rWorld, CVIDPARTICLE_RENDER_DOTS, PARTICLE_RENDER_SIZE);
        p->m_rgbColor = rgbStored;
    }
    // Clipping needs the surface still locked, so it comes before the unlock, and the copy to the
    // back buffer comes last.
    viewport.FXRenderClippingPolys(ptWorld.x, ptWorld.y, 0, ptZero, rFx, FALSE, dwFlags);
    viewport.FXUnlock(dwFlags, nullptr, ptZero);
    viewport.BltToBack(nSurface, rFx, ptWorld.x, ptWorld.y, 0, 0, dwFlags);
}
