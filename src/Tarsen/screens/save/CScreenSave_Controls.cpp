// The control factory's rows for "GUISAVE", the panel file of the save screen.
#include "Tarsen/screens/save/CScreenSave.h"

#include <iterator>

#include "Tarsen/screens/save/CUIControlButtonSaveCancel.h"
#include "Tarsen/screens/save/CUIControlButtonSaveDelete.h"
#include "Tarsen/screens/save/CUIControlButtonSaveError.h"
#include "Tarsen/screens/save/CUIControlButtonSavePopupCancel.h"
#include "Tarsen/screens/save/CUIControlButtonSavePopupDone.h"
#include "Tarsen/screens/save/CUIControlButtonSavePortrait.h"
#include "Tarsen/screens/save/CUIControlButtonSaveScreenshot.h"
#include "Tarsen/screens/save/CUIControlButtonSaveSlot.h"
#include "Tarsen/screens/save/CUIControlEditSaveName.h"
#include "Tarsen/screens/save/CUIControlScrollBarSaveGames.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

// A row gives the panel file, the first and last panel, the first and last control, and the
// builder of the control. The ids must agree with the constants of CScreenSave.h: controls 25 to
// 54 of panel 0 are five rows of six portraits, and 60 to 64 the five delete buttons. Panels 2 and
// 3 share their rows, as FillMessagePopup fills both. The classes matter too, since that method
// asserts that control 0 is a CUIControlTextDisplay. The labels have no row here.
const CGameControlRow s_aSaveRows[] = {
    {"GUISAVE", 0, 0, 1, 5, BuildGameControl<CUIControlButtonSaveScreenshot>},
    {"GUISAVE", 0, 0, 22, 22, BuildGameControl<CUIControlButtonSaveCancel>},
    {"GUISAVE", 0, 0, 23, 23, BuildGameControl<CUIControlScrollBarSaveGames>},
    {"GUISAVE", 0, 0, 25, 54, BuildGameControl<CUIControlButtonSavePortrait>},
    {"GUISAVE", 0, 0, 55, 59, BuildGameControl<CUIControlButtonSaveSlot>},
    {"GUISAVE", 0, 0, 60, 64, BuildGameControl<CUIControlButtonSaveDelete>},
    {"GUISAVE", 1, 1, 0, 0, BuildGameControl<CUIControlButtonSaveScreenshot>},
    {"GUISAVE", 1, 1, 3, 3, BuildGameControl<CUIControlEditSaveName>},
    {"GUISAVE", 1, 1, 7, 7, BuildGameControl<CUIControlButtonSavePopupDone>},
    {"GUISAVE", 1, 1, 8, 8, BuildGameControl<CUIControlButtonSavePopupCancel>},
    {"GUISAVE", 1, 1, 40, 45, BuildGameControl<CUIControlButtonSavePortrait>},
    {"GUISAVE", 2, 3, 0, 0, BuildGameControl<CUIControlTextDisplay>},
    {"GUISAVE", 2, 3, 1, 2, BuildGameControl<CUIControlButtonSaveError>},
};

} // namespace

// The array lives as long as the program, so the returned table can refer to it. The count follows
// the array when rows are added.
CGameControlTable CScreenSave::ControlTable()
{
    return {s_aSaveRows, (int)std::size(s_aSaveRows)};
}
