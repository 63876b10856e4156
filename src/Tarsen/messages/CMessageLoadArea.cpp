#include "Tarsen/messages/CMessageLoadArea.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"

namespace {

// The pseudo-player of an area that a message loads.
constexpr LONG LOADED_AREA_PLAYER = 255;

} // namespace

void CMessageLoadArea::Run()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    if (!m_area.IsEmpty()) {
        CGameArea* pArea = pGame->LoadArea(m_area, LOADED_AREA_PLAYER);
        if (pArea != nullptr) {
            pArea->BecomeVisible();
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
