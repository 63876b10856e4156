/*
 * Sets the button's caption as it is built and passes a left click on to
 * CScreenMovies::PlayCredits, with the screen looked up again at each click.
 */
#include "Tarsen/screens/movies/CUIControlButtonMoviesCredits.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/movies/CScreenMovies.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonMoviesCredits::CUIControlButtonMoviesCredits(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(CSCREENMOVIES_STRREF_CREDITS));
}

void CUIControlButtonMoviesCredits::OnLButtonClick(LONG x, LONG y)
{
    CScreenMovies* pMovies = ScreenOf<CScreenMovies>();
    SN_ASSERT(pMovies != nullptr, "pMovies != NULL");
    pMovies->PlayCredits();
}
