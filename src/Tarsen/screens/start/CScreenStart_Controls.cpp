// The control factory's rows for "START", the panel file of the title screen: the menu
// buttons, a text area with two buttons on each message pop-up, and the version report's text
// area and scroll bar (panel 4, which no operation opens).
#include "Tarsen/screens/start/CScreenStart.h"

#include <iterator>

#include "Tarsen/screens/start/CUIControlButtonStartMenu.h"
#include "Tarsen/screens/start/CUIControlButtonStartPopup.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

const CGameControlRow s_aStartRows[] = {
    {"START", 0, 0, 0, 3, BuildGameControl<CUIControlButtonStartMenu>},
    {"START", 1, 3, 0, 0, BuildGameControl<CUIControlTextDisplay>},
    {"START", 1, 3, 1, 2, BuildGameControl<CUIControlButtonStartPopup>},
    {"START", 4, 4, 0, 0, BuildGameControl<CUIControlTextDisplay>},
    {"START", 4, 4, 1, 1, BuildGameControl<CUIControlScrollBar>},
};

} // namespace

CGameControlTable CScreenStart::ControlTable()
{
    return {s_aStartRows, (int)std::size(s_aStartRows)};
}
