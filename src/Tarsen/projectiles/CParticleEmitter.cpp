// The blood emitter. Drops wait for their wave's start tick, then move as video particles;
// one that lands with a bounce left splashes, one bounce an update, until it has none. The
// direction picks one of eight groups that give the line of drops and the side nozzles in
// terms of the kind's speed e, and the dirty rectangle about the emitter.
#include "Tarsen/projectiles/CParticleEmitter.h"

#include <algorithm>
#include <atomic>

#include "Tarsen/areas/CGameArea.h"
#include "platform/Random.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidParticle.h"

namespace {

// A value c + k * e of the direction tables.
struct CSpeedTerm {
    LONG c;
    LONG k;
    // With e at 1500, the term {-1000, 1} gives 500 and {0, -1} gives -1500.
    LONG Of(LONG e) const { return c + k * e; }
};

// s and d are the first drop's speed and the step from one drop to the next along the line; n1 and
// n2 are the speeds of the two side nozzles.
struct CDirectionGroup {
    CSpeedTerm sx, sy, dx, dy, n1x, n1y, n2x, n2y;
};

const CDirectionGroup s_aDirectionGroups[8] = {
    {{-1000, 0}, {0, 1}, {100, 0}, {0, 0}, {0, 1}, {0, 1}, {0, -1}, {0, 1}},
    {{-1000, -1}, {-1000, 1}, {100, 0}, {100, 0}, {0, 0}, {0, 1}, {0, -1}, {0, 0}},
    {{0, -1}, {-1000, 0}, {0, 0}, {100, 0}, {0, -1}, {0, 1}, {0, -1}, {0, -1}},
    {{1000, -1}, {-1000, -1}, {-100, 0}, {100, 0}, {0, -1}, {0, 0}, {0, 0}, {0, -1}},
    {{-1000, 0}, {0, -1}, {100, 0}, {0, 0}, {0, -1}, {0, -1}, {0, 1}, {0, -1}},
    {{-1000, 1}, {-1000, -1}, {100, 0}, {100, 0}, {0, 0}, {0, -1}, {0, 1}, {0, 0}},
    {{0, 1}, {-1000, 0}, {0, 0}, {100, 0}, {0, 1}, {0, -1}, {0, 1}, {0, 1}},
    {{1000, 1}, {-1000, 1}, {-100, 0}, {100, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 1}},
};

// (T, L, B, R) of the dirty rectangle by group: kinds 0-5, then the fountain.
const LONG s_aDirty[2][8][4] = {
    {{10, 45, 80, 45}, {10, 65, 80, 10}, {15, 65, 70, 15}, {30, 65, 60, 20},
     {30, 45, 50, 45}, {30, 10, 50, 60}, {10, 10, 70, 70}, {10, 10, 75, 65}},
    {{40, 20, 40, 20}, {40, 65, 40, 10}, {40, 65, 40, 15}, {50, 65, 40, 20},
     {50, 20, 20, 20}, {50, 10, 40, 60}, {40, 10, 40, 70}, {40, 10, 45, 65}},
};

struct CKindRow {
    int nWaves;
    int nDrops;
    LONG nUpward;
    LONG e;
    SHORT nBounces;
    LONG nLifeTime; // 0 unlimited
    WORD nSizeMode;
};

// Indexed by kind 0 to 6. Kind 7, the scatter, has no row, so the constructor must branch away
// before it looks here.
const CKindRow s_aKinds[7] = {
    {5, 20, 8000, 1500, 1, 15, 1}, {5, 10, 8000, 1500, 1, 15, 1}, {5, 5, 8000, 1500, 1, 15, 1},
    {5, 20, 4000, 3000, 5, 0, 0},  {5, 10, 4000, 3000, 5, 0, 0},  {5, 5, 4000, 1500, 5, 0, 0},
    {6, 6, 4000, 750, 4, 0, 0},
};

constexpr WORD EMITTER_FOUNTAIN = 6;
constexpr WORD EMITTER_SCATTER = 7;
constexpr LONG EMITTER_FOUNTAIN_BASE_DROP = 500;
constexpr LONG EMITTER_FOUNTAIN_WAVE_GAP = 10;
constexpr LONG EMITTER_SCATTER_SPREAD = 12000;
constexpr LONG EMITTER_SCATTER_CENTRE = 6000;
constexpr LONG EMITTER_SCATTER_TOTAL = 30;
constexpr int EMITTER_SCATTER_MAX_GROUP = 20;
constexpr LONG EMITTER_SCATTER_LIFT = 8000;
constexpr int EMITTER_RENDER_SIZE = 5;

std::atomic<BOOL> s_bKindReported{FALSE};
std::atomic<BOOL> s_bAnswerReported{FALSE};

int GroupOf(WORD nDirection)
{
    // Directions 0, 4, 8 and 12 give the even groups 0, 2, 4 and 6; the three directions between
    // two of them share the odd group, so 5, 6 and 7 all give 3.
    const WORD d = nDirection & 15;
    if (d % 4 == 0)
        return d / 2;
    return (d / 4) * 2 + 1;
}

LONG UpwardRoll(LONG nUpward)
{
    // The test keeps a limit of zero from becoming a remainder by zero.
    return nUpward > 0 ? CrtRand() % nUpward : 0;
}

LONG ScaleY(LONG y)
{
    // Takes three quarters of a y speed, rounded down: 1500 becomes 1125.
    return (3 * y) >> 2;
}

} // namespace

// Raised by both constructors and lowered by the destructor, so an emitter with an unknown kind,
// which makes no drops, is counted too.
int CParticleEmitter::s_nLiving = 0;

// The direction is wrapped to 0-15, so 17 acts as 1. All drops of all waves are created here;
// Update and Render then hold back those whose start tick has not come.
CParticleEmitter::CParticleEmitter(CGameArea* pArea, LONG x, LONG y, LONG z, WORD nDirection, WORD nKind,
                                   LONG nStrength)
    : m_pArea(pArea), m_x(x), m_y(y), m_z(z), m_nDirection((WORD)(nDirection & 15)), m_nKind(nKind),
      m_nStrength(nStrength)
{
    ++s_nLiving;
    // Returns before the direction and kind tables are used, because such a kind would index past
    // the end of s_aKinds.
    if (nKind >= CPARTICLEEMITTER_KINDS) {
        if (!s_bKindReported.exchange(TRUE))
            SnReport(__LINE__, __FILE__, "blood emitter: a kind outside 0-7 makes no drops");
        return;
    }
    SetDirtyRect();
    if (nKind == EMITTER_SCATTER) {
        GenerateScatter();
        return;
    }
    const CKindRow& row = s_aKinds[nKind];
    m_nSizeMode = row.nSizeMode;
    if (nKind == EMITTER_FOUNTAIN)
        GenerateFountain(row.e, row.nBounces);
    else
        GenerateLines(row.e, row.nWaves, row.nDrops, row.nUpward, row.nBounces, row.nLifeTime);
}

// Makes an emitter with no area and no drops; Render returns at once for it because m_pArea is
// null.
CParticleEmitter::CParticleEmitter(WORD nDirection)
    : m_pArea(nullptr), m_x(0), m_y(0), m_z(0), m_nDirection((WORD)(nDirection & 15)), m_nKind(0), m_nStrength(0)
{
    ++s_nLiving;
}

CParticleEmitter::~CParticleEmitter()
{
    --s_nLiving;
    for (CVidParticle* p : m_drops)
        delete p;
    for (CVidParticle* p : m_splashes)
        delete p;
}

// Makes a drop at the emitter's ground point in one of its two colours and leaves the speeds to
// the caller. Drops are appended, so callers must create them in rising order of start tick:
// Update and Render stop at the first one still waiting.
CVidParticle* CParticleEmitter::NewDrop(LONG z, SHORT nBounces, WORD nStartTick)
{
    CVidParticle* p = new CVidParticle;
    p->m_rgbColor = m_aColors[CrtRand() % 2];
    p->m_nX = m_x * CVIDPARTICLE_ONE;
    // Scales by 4/3 and 1024 in one step, keeping the part below a pixel: row 10 becomes 13653.
    p->m_nY = (m_y * 4096) / 3;
    p->m_nZ = z;
    p->m_nRest = nBounces;
    p->m_nStartTick = nStartTick;
    m_drops.push_back(p);
    return p;
}

void CParticleEmitter::GenerateLines(LONG e, int nWaves, int nDrops, LONG nUpward, SHORT nBounces, LONG nLifeTime)
{
    const CDirectionGroup& g = s_aDirectionGroups[GroupOf(m_nDirection)];
    // The first wave's values. Each later wave loses one nWaves-th of them, so the spray weakens:
    // kind 0 makes 20, 16, 12, 8 and 4 line drops while its upward limit falls from 8000 to 1600.
    const LONG aFirst[6] = {nUpward, nDrops, g.sx.Of(e), g.sy.Of(e), g.dx.Of(e), g.dy.Of(e)};
    LONG aNow[6] = {aFirst[0], aFirst[1], aFirst[2], aFirst[3], aFirst[4], aFirst[5]};
    const BOOL bNozzles = m_nKind == 0;
    // Reads aNow by reference, so a nozzle drop's upward roll shrinks with the waves, while its
    // sideways speed comes straight from e and stays the same in each wave.
    auto nozzle = [&](const CSpeedTerm& vx, const CSpeedTerm& vy, WORD nStart) {
        CVidParticle* p = NewDrop(m_z * CVIDPARTICLE_ONE, nBounces, nStart);
        p->m_nVX = vx.Of(e);
        p->m_nVY = ScaleY(vy.Of(e));
        p->m_nVZ = UpwardRoll(aNow[0]);
        if (nLifeTime != 0)
            p->m_nLifeTime = nLifeTime;
    };
    for (int k = 0; k < nWaves; ++k) {
        // The gap between waves equals the bounce count: counted from tick 0, kind 3 with five
        // bounces starts its waves at 0, 5, 10, 15 and 20.
        const WORD nStart = (WORD)(nBounces * (m_nTicks + k));
        if (bNozzles)
            nozzle(g.n1x, g.n1y, nStart);
        for (LONG j = 0; j < aNow[1]; ++j) {
            CVidParticle* p = NewDrop(m_z * CVIDPARTICLE_ONE, nBounces, nStart);
            // Spreads the drops evenly along a line of speeds. In group 0 with e at 1500, the
            // first wave's x speeds run from -1000 to 900 in steps of 100, with the y speed fixed
            // at 1125.
            p->m_nVX = aNow[2] + j * aNow[4];
            p->m_nVY = ScaleY(aNow[3] + j * aNow[5]);
            p->m_nVZ = UpwardRoll(aNow[0]);
            // A row value of 0 leaves the lifetime that CVidParticle set itself.
            if (nLifeTime != 0)
                p->m_nLifeTime = nLifeTime;
        }
        if (bNozzles)
            nozzle(g.n2x, g.n2y, nStart);
        for (int i = 0; i < 6; ++i)
            aNow[i] -= aFirst[i] / nWaves;
    }
}

void CParticleEmitter::GenerateFountain(LONG e, SHORT nBounces)
{
    const CKindRow& row = s_aKinds[EMITTER_FOUNTAIN];
    const CDirectionGroup& g = s_aDirectionGroups[GroupOf(m_nDirection)];
    const LONG aFirst[5] = {row.nDrops, g.sx.Of(e), g.sy.Of(e), g.dx.Of(e), g.dy.Of(e)};
    LONG aNow[5] = {aFirst[0], aFirst[1], aFirst[2], aFirst[3], aFirst[4]};
    // The base upward speed starts at 3500 and loses 4000 / 6 = 666 a wave, ending at 170, so the
    // random 0 to 499 added to it always gives an upward start.
    LONG nUp = row.nUpward - EMITTER_FOUNTAIN_BASE_DROP;
    for (int k = 0; k < row.nWaves; ++k) {
        // With four bounces and a gap of 10, waves start 40 ticks apart.
        const WORD nStart = (WORD)(nBounces * (m_nTicks + EMITTER_FOUNTAIN_WAVE_GAP * k));
        for (LONG j = 0; j < aNow[0]; ++j) {
            // Every drop starts on the ground, whatever the emitter's height.
            CVidParticle* p = NewDrop(0, nBounces, nStart);
            const LONG r1 = CrtRand() % EMITTER_FOUNTAIN_BASE_DROP;
            const LONG r2 = CrtRand() % EMITTER_FOUNTAIN_BASE_DROP;
            const LONG r3 = CrtRand() % EMITTER_FOUNTAIN_BASE_DROP;
            // The random part lies between -500 and -1, so it shifts each speed downwards as well
            // as scattering it.
            p->m_nVX = aNow[1] + j * aNow[3] + r3 - EMITTER_FOUNTAIN_BASE_DROP;
            p->m_nVY = ScaleY(aNow[2] + j * aNow[4] + r2 - EMITTER_FOUNTAIN_BASE_DROP);
            p->m_nVZ = nUp + r1;
        }
        nUp -= row.nUpward / row.nWaves;
        for (int i = 0; i < 5; ++i)
            aNow[i] -= aFirst[i] / row.nWaves;
    }
}

void CParticleEmitter::GenerateScatter()
{
    m_nSizeMode = 2;
    // Drops start between two and eight tenths of m_nStrength pixels up: a strength of 10 gives
    // 2048 to 8191 in fixed point.
    const LONG nLow = (2 * m_nStrength * CVIDPARTICLE_ONE) / 10;
    const LONG nHigh = (8 * m_nStrength * CVIDPARTICLE_ONE) / 10;
    LONG nTotal = 0;
    LONG aLast[3] = {0, 0, 0};
    // The total counts random steps of 0 to 4, not drops, so there are at least eight rounds. Each
    // round makes between 1 and 20 drops.
    while (nTotal < EMITTER_SCATTER_TOTAL) {
        const LONG r1 = CrtRand() % EMITTER_SCATTER_SPREAD;
        const LONG r2 = CrtRand() % EMITTER_SCATTER_SPREAD;
        // A strength of 0 makes both limits equal; the test then avoids a remainder by zero and
        // uses the lower one.
        const LONG nHeight = nLow + (nHigh > nLow ? CrtRand() % (nHigh - nLow) : 0);
        const int n = CrtRand() % EMITTER_SCATTER_MAX_GROUP;
        CVidParticle* pFirst = NewDrop(nHeight, 1, (WORD)m_nTicks);
        // The round's first drop repeats the speed of the last drop made inside the loop below in
        // an earlier round, or stands still if there has been none.
        pFirst->m_nVX = aLast[0];
        pFirst->m_nVY = aLast[1];
        pFirst->m_nVZ = aLast[2];
        for (int k = 0; k < n; ++k) {
            CVidParticle* p = NewDrop(nHeight, 1, (WORD)m_nTicks);
            p->m_nVZ = CrtRand() % EMITTER_SCATTER_LIFT;
            // Successive drops of a group fan out from one random speed: with r1 and r2 both 6000,
            // the drop at k = 2 gets an x speed of 100 and a y speed of 75.
            p->m_nVX = r1 - EMITTER_SCATTER_CENTRE + 50 * k;
            p->m_nVY = (3 * (r2 - EMITTER_SCATTER_CENTRE) + 150 * k) >> 2;
            aLast[0] = p->m_nVX;
            aLast[1] = p->m_nVY;
            aLast[2] = p->m_nVZ;
        }
        nTotal += CrtRand() % 5;
    }
}

void CParticleEmitter::SetDirtyRect()
{
    LONG t, l, b, r;
    if (m_nKind == EMITTER_SCATTER) {
        // The size used when there is no video mode; 512 gives a reach of 255 pixels on each side.
        SIZE size{512, 512};
        CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
        if (pMode != nullptr)
            pMode->GetFXSize(size);
        t = b = (size.cy - 1) >> 1;
        l = r = (size.cx - 1) >> 1;
    } else {
        const LONG* pRow = s_aDirty[m_nKind == EMITTER_FOUNTAIN ? 1 : 0][GroupOf(m_nDirection)];
        t = pRow[0], l = pRow[1], b = pRow[2], r = pRow[3];
    }
    // The origin is kept unclamped while the rectangle stops at 0: x = 20 with a left reach of 45
    // gives an origin of -25 and a left edge of 0.
    m_nOriginX = m_x - l;
    m_nOriginY = m_y - m_z - t;
    m_rDirty = RECT{std::max<LONG>(0, m_x - l), std::max<LONG>(0, m_y - m_z - t), m_x + r, m_y - m_z + b};
}

BOOL CParticleEmitter::Update()
{
    ++m_nTicks;
    size_t nKept = 0;
    // Splashes move before the drops, so one created further down makes its first move in the next
    // update.
    for (CVidParticle* p : m_splashes) {
        if (p->Update() == CVIDPARTICLE_FINISHED) {
            delete p;
            continue;
        }
        m_splashes[nKept++] = p;
    }
    m_splashes.resize(nKept);
    nKept = 0;
    size_t i = 0;
    for (; i < m_drops.size(); ++i) {
        CVidParticle* p = m_drops[i];
        // Start ticks rise through the list, so the first waiting drop means the rest are waiting
        // too.
        if ((SHORT)p->m_nStartTick > m_nTicks)
            break;
        const int nAnswer = p->Update();
        if (nAnswer == CVIDPARTICLE_RESTING) {
            // The splash is a copy of the drop, put on the ground, thrown up at 1 to 4 pixels an
            // update and given two rests. The drop itself stays in the list and goes on.
            CVidParticle* pSplash = new CVidParticle(*p);
            pSplash->m_nZ = 0;
            pSplash->m_nVY = ScaleY(p->m_nVY);
            pSplash->m_nVZ = (1 + CrtRand() % 4) * CVIDPARTICLE_ONE;
            pSplash->m_nRest = 2;
            m_splashes.push_back(pSplash);
            ++m_nSplashesMade;
        } else if (nAnswer == CVIDPARTICLE_FINISHED) {
            delete p;
            continue;
        } else if (nAnswer != CVIDPARTICLE_MOVING && !s_bAnswerReported.exchange(TRUE)) {
            // Reported once a run; the drop is kept like a moving one.
            SnReport(__LINE__, __FILE__, "blood emitter: a drop gave an answer no rule knows");
        }
        m_drops[nKept++] = p;
    }
    // Closes the gap left by finished drops without changing the order of the waiting ones, which
    // the early stop depends on.
    for (; i < m_drops.size(); ++i)
        m_drops[nKept++] = m_drops[i];
    m_drops.resize(nKept);
    return IsActive();
}

void CParticleEmitter::Render(CVidMode* pVidMode, int nSurface)
{
    if (!IsActive() || m_pArea == nullptr || pVidMode == nullptr)
        return;
    COrvanith& viewport = m_pArea->m_cViewport;
    const RECT rView = viewport.GetViewArea();
    if (m_rDirty.right <= rView.left || m_rDirty.left >= rView.right || m_rDirty.bottom <= rView.top ||
        m_rDirty.top >= rView.bottom)
        return;
    const RECT rWorld{m_nOriginX, m_nOriginY, m_nOriginX + (m_rDirty.right - m_rDirty.left),
                      m_nOriginY + (m_rDirty.bottom - m_rDirty.top)};
    const RECT rFx{0, 0, rWorld.right - rWorld.left, rWorld.bottom - rWorld.top};
    const POINT ptWorld{rWorld.left, rWorld.top};
    const POINT ptZero{0, 0};
    const DWORD dwFlags = CVIDCELL_FXPREP_COPYFROMBACK;
    if (!viewport.FXPrep(rFx, dwFlags, nSurface, ptWorld, ptZero) || !viewport.FXLock(rFx, dwFlags))
        return;
    const COLORREF rgbLight = viewport.GetLightColor();
    auto draw = [&](CVidParticle* p, int nKind, int nSize) {
        const COLORREF rgbStored = p->m_rgbColor;
        // Multiplies the colour by the area's light, channel by channel: 200 under a light of 128
        // gives 100. The stored colour is put back after the draw, so the light does not build up
        // over frames.
        auto lit = [&](int nShift) { return ((rgbStored >> nShift) & 0xFF) * ((rgbLight >> nShift) & 0xFF) / 256; };
        p->m_rgbColor = (COLORREF)(lit(0) | (lit(8) << 8) | (lit(16) << 16));
        pVidMode->FXRenderParticle(p, rWorld, nKind, nSize);
        p->m_rgbColor = rgbStored;
    };
    for (CVidParticle* p : m_splashes)
        draw(p, CVIDPARTICLE_RENDER_DOTS, EMITTER_RENDER_SIZE);
    for (CVidParticle* p : m_drops) {
        if ((SHORT)p->m_nStartTick > m_nTicks)
            break;
        // In size mode 2 each drop gets a new random size from 1 to 5 on each frame, so it
        // flickers; other modes use a fixed 5.
        draw(p, m_nSizeMode, m_nSizeMode == 2 ? CrtRand() % 5 + 1 : EMITTER_RENDER_SIZE);
    }
    // m_nOriginY was raised by the emitter's height, so m_z is added back to give the clipping a
    // ground position.
    viewport.FXRenderClippingPolys(ptWorld.x, ptWorld.y + m_z, 0, ptZero, rFx, FALSE, dwFlags);
    viewport.FXUnlock(dwFlags, nullptr, ptZero);
    viewport.BltToBack((DWORD)nSurface, rFx, ptWorld.x, ptWorld.y, 0, 0, dwFlags);
}
