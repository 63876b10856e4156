// The creature's marker on the area map and the moved-marker bit the map reads in a session.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/map/CScreenMap.h"
#include "Tarsen/TarsenScreens.h"
#include "Tarsen/screens/map/CUIControlButtonAreaMap.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr DWORD MAPMARKER_PULSE_TICKS = 20;

// Raises each channel by 80 and caps it on its own; without the cap an overflow would spill into
// the next channel. Red 0, green 30, blue 200 becomes 80, 110, 255.
COLORREF Brighter(COLORREF rgb)
{
    const DWORD r = std::min<DWORD>(255, (rgb & 0xFF) + 80), g = std::min<DWORD>(255, ((rgb >> 8) & 0xFF) + 80),
                b = std::min<DWORD>(255, ((rgb >> 16) & 0xFF) + 80);
    return r | (g << 8) | (b << 16);
}

} // namespace

void CGameSprite::DrawMapMarker(const RECT& rClip, const POINT& ptImage, const POINT& ptArea, int nScale,
                                BOOL bHighlighted, BOOL bSelected)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pMode == nullptr || m_bHidden || !m_bActive)
        return;
    // Area coordinates shrink to an eighth in whole numbers before the scale is applied: x 100
    // gives 400 / 32 = 12, and 24 at scale 2. The marker therefore moves in steps of nScale
    // pixels.
    const POINT ptCentre{ptImage.x + ptArea.x * 4 / 32 * nScale, ptImage.y + ptArea.y * 4 / 32 * nScale};
    LONG nAxis = std::max<LONG>(2, GetPersonalSpace()) * nScale;
    if (bHighlighted && g_pSarnic != nullptr) {
        // The highlighted member's marker grows and shrinks by a pixel over the pulse.
        const DWORD nPhase = g_pSarnic->m_nUpdateCount.load() % MAPMARKER_PULSE_TICKS;
        // The phase runs up to 10 and back, and the division by 5 turns it into steps: 0 for
        // phases 0 to 4, 1 up to 9, 2 at phase 10, 1 again up to 15, then 0.
        nAxis += (LONG)(nPhase < MAPMARKER_PULSE_TICKS / 2 ? nPhase : MAPMARKER_PULSE_TICKS - nPhase) / 5 * nScale;
    }
    const COLORREF rgb = bSelected ? Brighter(m_selectionMarker.m_rgbColor) : m_selectionMarker.m_rgbColor;
    // The height is three quarters of the width, held to at least one pixel.
    pMode->DrawEllipse(ptCentre, SIZE{nAxis, std::max<LONG>(1, nAxis * 3 / 4)}, rClip,
                       pMode->ApplyBrightnessContrast(rgb));
}

void CGameSprite::NoteMapMarkerMoved()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CScreenMap* pScreenMap = ScreenOf<CScreenMap>();
    // The map screen is tested first, so pApp is only used once a screen has been found.
    if (pScreenMap == nullptr || !pApp->cNetwork.GetSessionOpen() || pApp->GetActiveEngine() != pScreenMap)
        return;
    COrvGame* pGame = Game();
    const SHORT nSlot = pGame != nullptr ? pGame->GetPartySlot(GetId()) : -1;
    // A creature outside the party has slot -1 and is dropped here, as is a slot beyond those the
    // map control keeps.
    if (nSlot < 0 || nSlot >= CUICONTROLBUTTONAREAMAP_SLOTS)
        return;
    if (CUIControlButtonAreaMap* pMap = pScreenMap->GetMapControl())
        pMap->SetMarkerMoved(nSlot);
}
