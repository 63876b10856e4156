// A creature's ground marker. The update thread writes the colour, countdowns and grow flag
// once per creature update; the main thread reads them while it draws under a shared hold of
// the creature. Pulses and the reticle phase follow the application's frame counter, which
// runs while the game is paused.
#include "Tarsen/creatures/CMarker.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/COrvanith.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr COLORREF CMARKER_WHITE = 0xFFFFFF;
constexpr COLORREF CMARKER_YELLOW = 0x00FFFF;
constexpr COLORREF CMARKER_GREEN = 0x00FA00;
constexpr COLORREF CMARKER_RED = 0x2000FF;
constexpr COLORREF CMARKER_CYAN = 0xFFFF40;
constexpr COLORREF CMARKER_OTHER_PLAYER = 0xC66473;
constexpr BYTE CMARKER_PARTY_MAX = 30;
constexpr BYTE CMARKER_PARTY_LIKE = 253;
constexpr BYTE CMARKER_ENEMY_MIN = 200;
constexpr DWORD CMARKER_ENEMY_SHOWN_YELLOW = 0x8000;
constexpr DWORD CMARKER_STATE_HELPLESS = 0x4;
constexpr DWORD CMARKER_STATE_TIMED = 0x2;

DWORD MarkerFrameCounter()
{
    return g_pSarnic != nullptr ? g_pSarnic->m_nUpdateCount.load() : 0;
}

BYTE MarkerPulseChannel(DWORD v, DWORD e)
{
    if (e < 5)
        return (BYTE)(v * e / 5);
    if (e < 10)
        return (BYTE)(v + (255 - v) * (e - 5) / 5);
    if (e < 15)
        return (BYTE)(255 - (255 - v) * (e - 10) / 5);
    return (BYTE)(v - v * (e - 15) / 5);
}

} // namespace

CMarker::CMarker() = default;

BYTE CMarker::SetShape(BYTE nShape)
{
    switch (nShape) {
    case CMARKER_SHAPE_RETICLE:
        ++m_nReticleRequests;
        m_nShape = CMARKER_SHAPE_RETICLE;
        break;
    case CMARKER_SHAPE_ELLIPSE:
        if (m_nReticleRequests > 0 && --m_nReticleRequests == 0)
            m_nShape = CMARKER_SHAPE_ELLIPSE;
        break;
    default: SN_ASSERT(FALSE, "FALSE"); break;
    }
    return m_nShape;
}

COLORREF CMarker::PulseColor(COLORREF rgb, DWORD nFrame)
{
    const DWORD e = nFrame % CMARKER_PULSE_FRAMES;
    return RGB(MarkerPulseChannel(GetRValue(rgb), e), MarkerPulseChannel(GetGValue(rgb), e),
               MarkerPulseChannel(GetBValue(rgb), e));
}

SHORT CMarker::GetPhase(DWORD nFrame)
{
    const SHORT nPhase = (SHORT)((nFrame >> 1) % 8);
    return nPhase > 4 ? (SHORT)(8 - nPhase) : nPhase;
}

COLORREF CMarker::ColorFor(CGameSprite* pSprite)
{
    const DWORD dwState = pSprite->m_derivedStateFlags;
    // The states in which it refuses orders. The rules also count bit 0x80000 of one derived
    // flag word and bit 0x80 of one derived flag byte without naming either, and no effect
    // here sets such bits, so only these are tested.
    const BOOL bDisabled = pSprite->m_controlState != 0 || (dwState & CMARKER_STATE_HELPLESS) != 0 ||
                           ((dwState & CMARKER_STATE_TIMED) != 0 && pSprite->m_nStateTimer != 0);
    if (bDisabled)
        return CMARKER_YELLOW;
    const BYTE a = pSprite->m_baseTypeAI.m_nEnemyAlly;
    if (a <= CMARKER_PARTY_MAX || a == CMARKER_PARTY_LIKE) {
        if (pSprite->m_bSelected)
            return CMARKER_GREEN;
        if (pSprite->IsControlledElsewhere() || pSprite->m_nControlLockTicks != 0)
            return CMARKER_OTHER_PLAYER;
        // The rules dim the green by the video mode's dim value without defining one; no mode
        // setting here has such a value, so the plain green shows.
        const DWORD nDim = 0;
        return RGB(0, 0x80 - 7 * nDim, 0);
    }
    if (a >= CMARKER_ENEMY_MIN)
        return (pSprite->m_baseStats.GetFlags() & CMARKER_ENEMY_SHOWN_YELLOW) != 0 ? CMARKER_YELLOW : CMARKER_RED;
    return CMARKER_CYAN;
}

void CMarker::Update(CGameSprite* pSprite)
{
    if (m_nCountdownA > 0)
        --m_nCountdownA;
    if (m_nCountdownB > 0)
        --m_nCountdownB;
    m_bGrow = 0;
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    const BOOL bSpeaking = pSprite->m_nSpeakingTicks > 0;
    if (bSpeaking || pSprite->IsDialogueHighlighted()) {
        m_rgbColor = CMARKER_WHITE;
        m_bGrow = 1;
        if (pSprite->IsControllable() && pGame != nullptr) {
            pGame->RefreshPortrait(pGame->GetPartySlot(pSprite->GetId()), TRUE);
            pSprite->m_nPortraitRefreshCount = 2;
        }
    } else {
        m_rgbColor = ColorFor(pSprite);
    }
    if (!bSpeaking && pSprite->m_nPortraitRefreshCount > 0) {
        --pSprite->m_nPortraitRefreshCount;
        if (pGame != nullptr)
            pGame->RefreshPortrait(pGame->GetPartySlot(pSprite->GetId()), TRUE);
    }
    if (pSprite->IsPicked() || pSprite->IsPickedTarget())
        m_rgbColor = PulseColor(m_rgbColor, MarkerFrameCounter());
}

void CMarker::Render(CVidMode* pVidMode, int nSurface, COrvanith* pViewport, const POINT& pt, SHORT nXAxis,
                     SHORT nYAxis)
{
    if (pVidMode == nullptr || pViewport == nullptr)
        return;
    const COLORREF rgb = pVidMode->ApplyBrightnessContrast(pVidMode->ApplyFadeAmount(m_rgbColor));
    LONG nViewX = 0, nViewY = 0;
    pViewport->GetViewPosition(nViewX, nViewY);
    const RECT& rViewport = pViewport->GetViewportRect();
    const POINT ptCentre{pt.x - nViewX + rViewport.left, pt.y - nViewY + rViewport.top};
    const SHORT nPhase = GetPhase(MarkerFrameCounter());
    switch (m_nShape) {
    case CMARKER_SHAPE_RETICLE:
        m_reticle = CVidRecticleDesc{ptCentre.x, ptCentre.y, nXAxis, nYAxis, (SHORT)(nXAxis - 2),
                                     (SHORT)((nXAxis - 2) * 3 / 4), nPhase, (SHORT)(nPhase * 3 / 4), 4, 2};
        pVidMode->DrawRecticle(m_reticle, rViewport, rgb);
        break;
    case CMARKER_SHAPE_ELLIPSE:
        if (m_bGrow) {
            nXAxis = (SHORT)(nXAxis + nPhase);
            nYAxis = (SHORT)(nYAxis + nPhase * 3 / 4);
        }
        pVidMode->DrawEllipse(ptCentre, SIZE{nXAxis, nYAxis}, rViewport, rgb);
        break;
    default: SN_ASSERT(FALSE, "FALSE"); break;
    }
    (void)nSurface;
}

void CMarker::RenderAt(CVidMode* pVidMode, int nSurface, CGameSprite* pSprite)
{
    if (pSprite->m_animation == nullptr || pSprite->m_pArea == nullptr)
        return;
    const RECT* pBox = pSprite->m_animation->GetBoundingBox();
    const SHORT nXAxis = (SHORT)pBox->right, nYAxis = (SHORT)pBox->bottom;
    if (nXAxis == 0 || nYAxis == 0)
        return;
    // A target of the picked object shows the reticle for this one draw.
    const BOOL bTargeted = pSprite->IsPickedTarget();
    if (bTargeted)
        SetShape(CMARKER_SHAPE_RETICLE);
    Render(pVidMode, nSurface, &pSprite->m_pArea->m_cViewport, pSprite->m_pos, nXAxis, nYAxis);
    if (bTargeted)
        SetShape(CMARKER_SHAPE_ELLIPSE);
}
