// The control factory's rows for "GUIKEYS", the panel file of the key map screen.
#include "Tarsen/screens/keymaps/CScreenKeymaps.h"

#include <iterator>

#include "Tarsen/screens/keymaps/CUIControlButtonKeymaps.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

// Ids 2 and 6 up to CGAMECONTROL_LAST_ID on panel 0 are refused by name, so new main panel buttons
// must fall in 0 to 1 or 3 to 5 or get a row of their own.
const CGameControlRow s_aKeymapsRows[] = {
    {"GUIKEYS", 0, 0, 0, 1, BuildGameControl<CUIControlButtonKeymaps>},
    {"GUIKEYS", 0, 0, 3, 5, BuildGameControl<CUIControlButtonKeymaps>},
    {"GUIKEYS", 0, 0, 2, 2, RefuseGameControl},
    {"GUIKEYS", 0, 0, 6, CGAMECONTROL_LAST_ID, RefuseGameControl},
    {"GUIKEYS", 1, 1, 0, 0, BuildGameControl<CUIControlTextDisplay>},
    {"GUIKEYS", 1, 1, 1, 2, BuildGameControl<CUIControlButtonKeymaps>},
};

} // namespace

CGameControlTable CScreenKeymaps::ControlTable()
{
    // The row count comes from the array itself, so rows can be added without touching this.
    return {s_aKeymapsRows, (int)std::size(s_aKeymapsRows)};
}
