/*
 * Turns each thumb, arrow or page move into a wanted top party and passes it on to the screen's
 * ScrollPartyList. The handlers check no range themselves, since a top below 0 or past the end is
 * clamped there.
 */
#include "Tarsen/screens/singleplayer/CUIControlScrollBarSPParty.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr LONG PARTYSCROLL_PAGE = 5; // a page of six rows keeps one row in sight

void PartyScrollTo(LONG nTop)
{
    CScreenSinglePlayer* pScreen = OwnScreenOf<CScreenSinglePlayer>("pSinglePlayer != NULL");
    CCriticalSectionGuard guard(pScreen->m_cUIManager.m_csLock);
    pScreen->ScrollPartyList(nTop);
}

} // namespace

LONG CUIControlScrollBarSPParty::ThumbTop(LONG nPosition, LONG nCount, LONG nTrackLength)
{
    if (nTrackLength <= 0)
        return 0;
    // The product is taken in 64 bits so that it can't overflow. Position 50 of a 100-long track
    // with 20 parties gives top 10.
    const int64_t nTop = (int64_t)nPosition * nCount / nTrackLength;
    return nTop < 0 ? 0 : (LONG)nTop;
}

void CUIControlScrollBarSPParty::OnThumbDrag()
{
    PartyScrollTo(ThumbTop(GetThumbPosition(), OwnScreenOf<CScreenSinglePlayer>("pSinglePlayer != NULL")->m_nPartyCount,
                           m_nTrackLength));
}

void CUIControlScrollBarSPParty::OnScrollUp()
{
    PartyScrollTo(OwnScreenOf<CScreenSinglePlayer>("pSinglePlayer != NULL")->m_nPartyTop - 1);
}

void CUIControlScrollBarSPParty::OnScrollDown()
{
    PartyScrollTo(OwnScreenOf<CScreenSinglePlayer>("pSinglePlayer != NULL")->m_nPartyTop + 1);
}

void CUIControlScrollBarSPParty::OnPageUp(DWORD nLines)
{
    // A page moves by nLines up to 5, and by 5 for anything larger. The comparison is made
    // unsigned, before the cast, so a huge count can't turn negative.
    PartyScrollTo(OwnScreenOf<CScreenSinglePlayer>("pSinglePlayer != NULL")->m_nPartyTop -
                  (nLines < 6 ? (LONG)nLines : PARTYSCROLL_PAGE));
}

void CUIControlScrollBarSPParty::OnPageDown(DWORD nLines)
{
    PartyScrollTo(OwnScreenOf<CScreenSinglePlayer>("pSinglePlayer != NULL")->m_nPartyTop +
                  (nLines < 6 ? (LONG)nLines : PARTYSCROLL_PAGE));
}
