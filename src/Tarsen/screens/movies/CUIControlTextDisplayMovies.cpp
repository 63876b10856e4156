/*
 * Passes a clicked item's value to CScreenMovies::SelectMovie; StartMovies gave each item its
 * index in the list as that value.
 */
#include "Tarsen/screens/movies/CUIControlTextDisplayMovies.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/movies/CScreenMovies.h"
#include "sarnic/core/SnUtil.h"

void CUIControlTextDisplayMovies::OnItemSelected(LONG nValue)
{
    CScreenMovies* pMovies = ScreenOf<CScreenMovies>();
    SN_ASSERT(pMovies != nullptr, "pMovies != NULL");
    pMovies->SelectMovie(nValue);
}
