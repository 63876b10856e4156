/*
 * Sets the button's caption as it is built and hands a left click to CScreenMovies::Leave, which
 * frees the list and picks the screen to return to.
 */
#include "Tarsen/screens/movies/CUIControlButtonMoviesDone.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/movies/CScreenMovies.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonMoviesDone::CUIControlButtonMoviesDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(CSCREENMOVIES_STRREF_DONE));
}

void CUIControlButtonMoviesDone::OnLButtonClick(LONG x, LONG y)
{
    CScreenMovies* pMovies = ScreenOf<CScreenMovies>();
    SN_ASSERT(pMovies != nullptr, "pMovies != NULL");
    pMovies->Leave();
}
