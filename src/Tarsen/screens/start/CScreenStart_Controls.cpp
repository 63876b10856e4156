// The control factory's rows for "START", added while the title screen exists: the menu
// buttons, and a text area with two buttons on each message pop-up.
#include "Tarsen/screens/start/CScreenStart.h"

#include "Tarsen/screens/start/CUIControlButtonStartMenu.h"
#include "Tarsen/screens/start/CUIControlButtonStartPopup.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

const CGameControlRow s_aStartScreenRows[] = {
    {"START", 0, 0, 0, 3, BuildGameControl<CUIControlButtonStartMenu>},
    {"START", 1, 3, 0, 0, BuildGameControl<CUIControlTextDisplay>},
    {"START", 1, 3, 1, 2, BuildGameControl<CUIControlButtonStartPopup>},
};

} // namespace

void CScreenStart::AddControlRows()
{
    AddGameControlRows(s_aStartScreenRows, (int)(sizeof(s_aStartScreenRows) / sizeof(s_aStartScreenRows[0])));
}

void CScreenStart::RemoveControlRows()
{
    RemoveGameControlRows(s_aStartScreenRows);
}
