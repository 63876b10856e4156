// The control factory's rows for "GUILOAD", added while the load screen exists.
#include "Tarsen/screens/load/CScreenLoad.h"

#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/screens/load/CUIControlButtonLoadCancel.h"
#include "Tarsen/screens/load/CUIControlButtonLoadDelete.h"
#include "Tarsen/screens/load/CUIControlButtonLoadLoad.h"
#include "Tarsen/screens/load/CUIControlButtonLoadPopup.h"
#include "Tarsen/screens/load/CUIControlButtonLoadPortrait.h"
#include "Tarsen/screens/load/CUIControlButtonLoadScreenshot.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/screens/load/CUIControlScrollBarLoadGames.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

// Panel 2, a message panel the screen never opens, gets the plain controls of its kinds.
const CGameControlRow s_aLoadScreenRows[] = {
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
    {"GUILOAD", 2, 2, 0, CREATEGAMECONTROL_FIRST_LABEL_ID - 1, BuildGameControl<CUIControlScrollBar>},
};

} // namespace

void CScreenLoad::AddControlRows()
{
    AddGameControlRows(s_aLoadScreenRows, (int)(sizeof(s_aLoadScreenRows) / sizeof(s_aLoadScreenRows[0])));
}

void CScreenLoad::RemoveControlRows()
{
    RemoveGameControlRows(s_aLoadScreenRows);
}
