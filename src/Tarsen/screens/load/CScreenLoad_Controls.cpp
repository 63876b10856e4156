// The control factory's rows for "GUILOAD", the panel file of the load screen. Panel 2, a
// message panel the screen never opens, gets the plain controls of its kinds.
#include "Tarsen/screens/load/CScreenLoad.h"

#include <iterator>

#include "Tarsen/screens/load/CUIControlButtonLoadCancel.h"
#include "Tarsen/screens/load/CUIControlButtonLoadDelete.h"
#include "Tarsen/screens/load/CUIControlButtonLoadLoad.h"
#include "Tarsen/screens/load/CUIControlButtonLoadPopup.h"
#include "Tarsen/screens/load/CUIControlButtonLoadPortrait.h"
#include "Tarsen/screens/load/CUIControlButtonLoadScreenshot.h"
#include "Tarsen/screens/load/CUIControlScrollBarLoadGames.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

// Each row names the panel file, a first and last panel, a first and last control id, and the
// builder for ids in that span. The ids must match the constants in CScreenLoad.h, because the
// buttons subtract those bases to find their row: portraits 25 to 54 are 30 ids, six for each of
// five rows. The last row spans the ids of panel 2, including 1 and 10, which have their own rows
// above it; keep it last.
const CGameControlRow s_aLoadRows[] = {
    {"GUILOAD", 0, 0, 1, 5, BuildGameControl<CUIControlButtonLoadScreenshot>},
    {"GUILOAD", 0, 0, 22, 22, BuildGameControl<CUIControlButtonLoadCancel>},
    {"GUILOAD", 0, 0, 23, 23, BuildGameControl<CUIControlScrollBarLoadGames>},
    {"GUILOAD", 0, 0, 25, 54, BuildGameControl<CUIControlButtonLoadPortrait>},
    {"GUILOAD", 0, 0, 55, 59, BuildGameControl<CUIControlButtonLoadLoad>},
    {"GUILOAD", 0, 0, 60, 64, BuildGameControl<CUIControlButtonLoadDelete>},
    {"GUILOAD", 1, 1, 0, 0, BuildGameControl<CUIControlTextDisplay>},
    {"GUILOAD", 1, 1, 1, 2, BuildGameControl<CUIControlButtonLoadPopup>},
    {"GUILOAD", 2, 2, 1, 1, BuildGameControl<CUIControlTextDisplay>},
    {"GUILOAD", 2, 2, 10, 10, BuildGameControl<CUIControlButton>},
    {"GUILOAD", 2, 2, 0, CGAMECONTROL_LAST_ID, BuildGameControl<CUIControlScrollBar>},
};

} // namespace

CGameControlTable CScreenLoad::ControlTable()
{
    // The array has static storage, so the returned table can go on referring to it.
    return {s_aLoadRows, (int)std::size(s_aLoadRows)};
}
