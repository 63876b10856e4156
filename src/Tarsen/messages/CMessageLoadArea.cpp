#include "Tarsen/messages/CMessageLoadArea.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenWorld.h"

namespace {

// The pseudo-player of an area that a message loads.
constexpr LONG LOADED_AREA_PLAYER = 255;

// The area becomes the one the player sees; the old one forgets its press and drag.
// FIXME: the areas' activation and deactivation (sounds, music, the world screen's panels)
// come with the world screen.
void MakeVisible(COrvGame* pGame, CGameArea* pArea)
{
    if (CGameArea* pOld = pGame->GetVisibleArea()) {
        pOld->m_nPressedObjectId = -1;
        pOld->m_nPressedObjectTimer = 0;
        pOld->m_bRightDragPending = FALSE;
    }
    pGame->m_pVisibleArea = pArea;
    pGame->m_bAreaVisible = TRUE;
    // A storm goes on over the area entered, or ends where the area has no weather.
    if (g_pTarsenSarnic->m_pScreenWorld != nullptr)
        g_pTarsenSarnic->m_pScreenWorld->m_cWeather.RestartInArea(pArea);
}

} // namespace

void CMessageLoadArea::Run()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    if (!m_area.IsEmpty()) {
        CGameArea* pArea = pGame->LoadArea(m_area, LOADED_AREA_PLAYER);
        if (pArea != nullptr) {
            if (pArea != pGame->GetVisibleArea())
                MakeVisible(pGame, pArea);
            pArea->m_cViewport.SetViewPosition(m_nViewX, m_nViewY, TRUE);
        }
    }
    // FIXME: the world screen's own scroll (its cursor and its keys' state) comes with it;
    // until then the visible viewport takes the target.
    if (CGameArea* pVisible = pGame->GetVisibleArea())
        pVisible->m_cViewport.SetScrollTarget(m_nScrollX, m_nScrollY, (WORD)m_nScrollSpeed);
}

CString CMessageLoadArea::Describe() const
{
    CString sFields;
    sFields.Format("area %s view %d,%d scroll %d,%d speed %u", m_area.FormatResRef().GetString(), (int)m_nViewX,
                   (int)m_nViewY, (int)m_nScrollX, (int)m_nScrollY, (unsigned)m_nScrollSpeed);
    return DescribeAs("CMessageLoadArea", sFields);
}
