// The control factory's rows for "GUIMOVIE", the panel file of the movie screen.
#include "Tarsen/screens/movies/CScreenMovies.h"

#include <iterator>

#include "Tarsen/screens/movies/CUIControlButtonMoviesCredits.h"
#include "Tarsen/screens/movies/CUIControlButtonMoviesDone.h"
#include "Tarsen/screens/movies/CUIControlButtonMoviesPlay.h"
#include "Tarsen/screens/movies/CUIControlTextDisplayMovies.h"
#include "Tarsen/ui/CUIControlButtonPartyAI.h"
#include "Tarsen/ui/CUIControlButtonPortraitHitPoints.h"
#include "Tarsen/ui/CUIControlButtonStorePortrait.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

// Each row names the panel file, a first and last panel id, a first and last control id, and the
// builder: the row 1, 1, 50, 55 covers six controls of panel 1. The panel 2 rows must agree with
// CSCREENMOVIES_PANEL and with the ids CSCREENMOVIES_LIST to CSCREENMOVIES_DONE, 0 to 4.
const CGameControlRow s_aMoviesRows[] = {
    {"GUIMOVIE", 0, 0, 14, 14, BuildGameControl<CUIControlButtonPartyAI>},
    {"GUIMOVIE", 1, 1, 0, 5, BuildGameControl<CUIControlButtonStorePortrait>},
    {"GUIMOVIE", 1, 1, 50, 55, BuildGameControl<CUIControlButtonPortraitHitPoints>},
    {"GUIMOVIE", 2, 2, 0, 0, BuildGameControl<CUIControlTextDisplayMovies>},
    {"GUIMOVIE", 2, 2, 1, 1, BuildGameControl<CUIControlScrollBar>},
    {"GUIMOVIE", 2, 2, 2, 2, BuildGameControl<CUIControlButtonMoviesPlay>},
    {"GUIMOVIE", 2, 2, 3, 3, BuildGameControl<CUIControlButtonMoviesCredits>},
    {"GUIMOVIE", 2, 2, 4, 4, BuildGameControl<CUIControlButtonMoviesDone>},
};

} // namespace

CGameControlTable CScreenMovies::ControlTable()
{
    // The count is taken from the array itself, 8 rows as it stands, so an added row needs no
    // change here.
    return {s_aMoviesRows, (int)std::size(s_aMoviesRows)};
}
