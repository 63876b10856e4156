// COrvanith_Weather.cpp — the view's side of the weather: the sky it is told, the flashes
// and thunder of a rain storm, the bolt, and the rain and snow drawn over the area.
#include "Tarsen/areas/COrvanith.h"

#include <algorithm>
#include <cstdlib>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CWeather.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Random.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/VidDraw3d.h"

namespace {

// Counted down in UpdateLightning, which skips updates while the game's clock is stopped, so a
// bolt stays up through a pause. The thirtieth counted update switches it off.
constexpr LONG BOLT_UPDATES = 30;
// The volume must be above this, so stages 0 and 4, with at most 49 and 59, don't reach it. Stage
// 8 gives 80 to 89 and passes with 86 to 89; stage 12 starts at 90 and passes on each roll.
constexpr BYTE THUNDER_STRIKE_VOLUME = 85;
const char* const s_apszThunder[] = {"Amb_E13a", "Amb_E13b", "Amb_E13f"};

CWeather* WorldWeather()
{
    return ScreenOf<CScreenWorld>() != nullptr
               ? &ScreenOf<CScreenWorld>()->m_cWeather
               : nullptr;
}

} // namespace

// Only records what the next UpdateLightning and RenderWeather act on; nothing is drawn or played
// here. A kind other than none or rain sets the snow stage and leaves the rain stage and lightning
// alone.
void COrvanith::SetWeatherState(COLORREF rgbSky, WORD nKind, WORD nStage, WORD nLightning)
{
    m_rgbBase = rgbSky;
    switch (nKind) {
    case CWeather::KIND_NONE:
        m_nLightningKind = 0;
        // With no lightning kind, -1 stays -1 in UpdateLightning, so no further flash is planned.
        // A flash already showing still runs out by its own countdown.
        m_nNextFlash = -1;
        m_nRainStage = nStage;
        break;
    case CWeather::KIND_RAIN:
        if (nLightning == 0) {
            m_nLightningKind = 0;
            // Ends a flash in progress at the next update and puts the rain's colour back.
            m_bFlashEnd = 1;
        } else {
            m_nLightningKind = nLightning;
            // Zero makes the next counted update flash at once instead of drawing a random wait
            // first.
            m_nNextFlash = 0;
        }
        m_nRainStage = nStage;
        break;
    default:
        m_nSnowStage = nStage;
        break;
    }
    m_nRequestedRainTiles = m_nRainStage != 0 ? 1 : 0;
}

void COrvanith::StartLightningBolt(LONG x, LONG y)
{
    // Sets the same trigger as a timed flash, so the bolt gets its flash and thunder from
    // UpdateLightning even when no lightning kind is set.
    m_bFlashTrigger = 1;
    m_ptBolt = {x, y};
    m_nBoltCountdown = BOLT_UPDATES;
    m_bBoltActive = 1;
}

void COrvanith::UpdateLightning()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || pGame->m_worldTime.m_active == 0)
        return;
    // Testing for more than zero before counting makes the end come once; a countdown resting at 0
    // does nothing.
    if (m_nFlashCountdown > 0 && --m_nFlashCountdown == 0) {
        m_bFlashEnd = 1;
        m_nNextFlash = -1;
    }
    if (m_nBoltCountdown >= 0 && --m_nBoltCountdown <= 0) {
        m_nBoltCountdown = -1;
        m_bBoltActive = 0;
    }
    // -1 means that no flash is planned. The wait is counted in updates: 150 to 1149 for 0x40, 100
    // to 799 for 0x80 and 45 to 244 for 0xC0.
    if (m_nNextFlash == -1) {
        switch (m_nLightningKind) {
        case 0x40:
            m_nNextFlash = 150 + CrtRand() % 1000;
            break;
        case 0x80:
            m_nNextFlash = 100 + CrtRand() % 700;
            break;
        case 0xC0:
            m_nNextFlash = 45 + CrtRand() % 200;
            break;
        default:
            break;
        }
    } else if (--m_nNextFlash <= 0) {
        m_nNextFlash = -1;
        m_bFlashTrigger = 1;
    }
    // Runs before the flash-end step below. If both are set in one update, the thunder still plays
    // but the flash colours are reset before a frame can show them.
    if (m_bFlashTrigger) {
        m_bFlashTrigger = 0;
        // The rain turns white for the length of the flash; the end step restores it from
        // m_rgbRainBase.
        m_rgbRain = 0xFFFFFF;
        const DWORD g = (DWORD)CrtRand() % 155;
        m_rgbFlash = RGB(g, g, g);
        const CResRef thunder(s_apszThunder[CrtRand() % 3]);
        if (m_sndThunder.GetResRef() != thunder)
            m_sndThunder.SetResRef(thunder);
        m_sndThunder.SetChannel(1, 0);
        // The sound's present volume is kept for a rain stage not listed below.
        int nVolume = m_sndThunder.GetVolume();
        switch (m_nRainStage) {
        case 0:
            nVolume = 40 + CrtRand() % 10;
            break;
        case 4:
            nVolume = 50 + CrtRand() % 10;
            break;
        case 8:
            nVolume = 80 + CrtRand() % 10;
            break;
        case 12:
            nVolume = 90 + CrtRand() % 10;
            break;
        default:
            break;
        }
        m_nThunderVolume = nVolume;
        m_sndThunder.SetVolume(nVolume);
        // In a network game only the host rolls for the strike; without an open session the local
        // game does.
        const BOOL bDecides = g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen() ||
                              g_pTarsenSarnic->cNetwork.GetSessionHosting();
        if (bDecides && pGame->m_cOptions.m_bWeather != 0 && nVolume > THUNDER_STRIKE_VOLUME &&
            CrtRand() % 100 <= m_nStrikeChance && m_pArea != nullptr)
            m_pArea->PlayRandomCreatureSound();
        m_sndThunder.Play(FALSE);
        // The flash lasts 1 to 15 counted updates.
        m_nFlashCountdown = 1 + CrtRand() % 15;
    }
    if (m_bFlashEnd) {
        m_bFlashEnd = 0;
        m_rgbFlash = 0;
        m_rgbRain = m_rgbRainBase;
        m_nNextFlash = -1;
    }
}

// The points run from the upper end to the lower one, whichever way round the ends were given.
// Both ends are exact, so lines built one after another join.
std::vector<POINT> COrvanith::BuildJaggedLine(POINT ptFrom, POINT ptTo)
{
    if (ptFrom.y > ptTo.y)
        std::swap(ptFrom, ptTo);
    const LONG dx = ptTo.x - ptFrom.x, dy = ptTo.y - ptFrom.y;
    const LONG nSteps = std::max(std::labs(dx), std::labs(dy));
    const BOOL bAlongX = std::labs(dx) >= std::labs(dy);
    std::vector<POINT> aPoints;
    // Room for both ends and a point every ten steps: 45 steps give 4 bends and 6 points.
    aPoints.reserve((size_t)(nSteps / 10 + 2));
    aPoints.push_back(ptFrom);
    // Bresenham along the longer axis: a bent point every ten steps, the last ten bent only
    // across the line, so the stroke lands on its end.
    for (LONG nStep = 10; nStep <= nSteps; nStep += 10) {
        const LONG x = ptFrom.x + (nSteps != 0 ? dx * nStep / nSteps : 0);
        const LONG y = ptFrom.y + (nSteps != 0 ? dy * nStep / nSteps : 0);
        const LONG nLeft = nSteps - nStep;
        POINT pt{x, y};
        // Far from the end a point may move up to 9 in both directions. Closer in, the offset
        // stays below the steps left: with 45 steps the point at 40 moves by 0 to 4. At no steps
        // left it isn't moved, which also keeps the modulo away from zero.
        if (nLeft > 10) {
            pt.x += CrtRand() % 10;
            pt.y += CrtRand() % 10;
        } else if (nLeft > 0 && bAlongX) {
            pt.y += CrtRand() % nLeft;
        } else if (nLeft > 0) {
            pt.x += CrtRand() % nLeft;
        }
        aPoints.push_back(pt);
    }
    aPoints.push_back(ptTo);
    return aPoints;
}

// Each call draws new random bends, so a bolt drawn frame after frame changes its shape while its
// two ends stay put.
void COrvanith::DrawLightningBolt(DWORD nSurface, const RECT& rClip, LONG x0, LONG y0, LONG x1, LONG y1,
                                  COLORREF rgbCore, COLORREF rgbMiddle, COLORREF rgbOuter)
{
    CVidMode* pMode = FrameMode();
    if (pMode == nullptr)
        return;
    const LONG qx = (x1 - x0) / 4, qy = (y1 - y0) / 4;
    // The bend grows with the bolt's length. From (100, 0) to (100, 400) the quarter is (0, 100),
    // so t is 100, g is 50 and a joint moves by -50 to 49 on each axis. A very short bolt has t of
    // 0 and stays unbent, since the modulo needs a divisor.
    const LONG t = std::labs(qx) + std::labs(qy), g = t / 2;
    auto bend = [t, g](POINT pt) {
        if (t != 0) {
            pt.x += CrtRand() % t - g;
            pt.y += CrtRand() % t - g;
        }
        return pt;
    };
    const POINT ptEnd{x1, y1};
    // Each joint lies a quarter of the way from the one before to the end, so the pieces shorten
    // downwards: for the bolt above at y 100, 175 and 231. All three are worked out before any is
    // bent, so one joint's bend doesn't shift the next.
    POINT p1{x0 + qx, y0 + qy};
    POINT p2{p1.x + (x1 - p1.x) / 4, p1.y + (y1 - p1.y) / 4};
    POINT p3{p2.x + (x1 - p2.x) / 4, p2.y + (y1 - p2.y) / 4};
    p1 = bend(p1);
    p2 = bend(p2);
    p3 = bend(p3);
    const std::vector<POINT> aLines[] = {BuildJaggedLine({x0, y0}, p1), BuildJaggedLine(p1, p2),
                                         BuildJaggedLine(p2, p3), BuildJaggedLine(p3, ptEnd)};
    // Widest first, and each width over all four pieces before the next, so the narrow bright core
    // ends up on top at the joints too. The three strokes share the same points and therefore lie
    // on each other.
    const std::pair<int, COLORREF> aStrokes[] = {{5, rgbOuter}, {3, rgbMiddle}, {1, rgbCore}};
    for (const auto& stroke : aStrokes)
        for (const std::vector<POINT>& aLine : aLines)
            pMode->DrawPolyline(nSurface, rClip, aLine.data(), (int)aLine.size(), stroke.second, stroke.first);
}

void COrvanith::RenderWeather(CVidMode* pMode, DWORD nSurface)
{
    CWeather* pWeather = WorldWeather();
    if (pMode == nullptr)
        return;
    const RECT rWorld{m_nRenderX, m_nRenderY, m_nRenderX + (m_rViewport.right - m_rViewport.left),
                      m_nRenderY + (m_rViewport.bottom - m_rViewport.top)};
    auto drawField = [&](CWeatherField& field, auto* pParticles, int nKind, COLORREF rgb) {
        // The field's lock is held until the last particle is drawn, so code that takes the same
        // lock can't change the field halfway through.
        CCriticalSectionGuard hold(field.m_cs);
        if (pParticles == nullptr || field.m_nDensity == 0)
            return;
        DDSURFACEDESC desc{};
        if (!pMode->LockSurface(nSurface, &desc, &m_rViewport))
            return;
        // The density is cut to the number of particles a field has, so the loop stays inside the
        // array.
        const int nDrawn = std::min<int>(field.m_nDensity, CWeatherField::PARTICLES);
        for (int i = 0; i < nDrawn; ++i) {
            pParticles[i].m_rgbColor = rgb;
            pMode->RenderParticle(&pParticles[i], rWorld, nKind, 5);
        }
        pMode->UnlockSurface(nSurface, desc.lpSurface);
    };
    if (pWeather != nullptr && m_nRainTiles != 0)
        drawField(pWeather->m_cRain, pWeather->m_cRain.m_pRainDrops.get(),
                  CVIDPARTICLE_RENDER_STREAK, pMode->ApplyBrightnessContrast(pMode->ApplyFadeAmount(m_rgbRain)));
    if (pWeather != nullptr && pWeather->m_cSnow.m_pSnowFlakes != nullptr) {
        const COLORREF rgbLight = pMode->ApplyBrightnessContrast(GetLightColor());
        // Snow takes the area's light at 230/256 of its strength: a channel of 255 becomes 229.
        const COLORREF rgbSnow = RGB(GetRValue(rgbLight) * 230 / 256, GetGValue(rgbLight) * 230 / 256,
                                     GetBValue(rgbLight) * 230 / 256);
        drawField(pWeather->m_cSnow, pWeather->m_cSnow.m_pSnowFlakes.get(),
                  CVIDPARTICLE_RENDER_DOTS, rgbSnow);
    }
    if (m_bBoltActive) {
        const LONG sx = m_rViewport.left + m_ptBolt.x - m_nViewX;
        const LONG sy = m_rViewport.top + m_ptBolt.y - m_nViewY;
        // The bolt is drawn only if the point it strikes is in view; it then falls straight down
        // from the viewport's top edge. The colours are COLORREFs with blue in the high byte: a
        // white core, light blue around it and a darker blue outside.
        if (sx >= m_rViewport.left && sx < m_rViewport.right && sy >= m_rViewport.top && sy < m_rViewport.bottom)
            DrawLightningBolt(nSurface, m_rViewport, sx, m_rViewport.top, sx, sy, 0xFFFFFF, 0xFFC800, 0xC83200);
    }
    // The 2D modes fade through the palette; only the OpenGL mode needs the black layer.
    if (pMode->m_nFade != CVidMode::FADE_MAX)
        FadeScreen3d();
}
