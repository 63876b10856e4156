// The control factory's rows for "GUISAVE", added while the save screen exists.
#include "Tarsen/screens/CScreenSave.h"

#include "Tarsen/ui/CUIControlButtonSaveCancel.h"
#include "Tarsen/ui/CUIControlButtonSaveDelete.h"
#include "Tarsen/ui/CUIControlButtonSaveError.h"
#include "Tarsen/ui/CUIControlButtonSavePopupCancel.h"
#include "Tarsen/ui/CUIControlButtonSavePopupDone.h"
#include "Tarsen/ui/CUIControlButtonSavePortrait.h"
#include "Tarsen/ui/CUIControlButtonSaveScreenshot.h"
#include "Tarsen/ui/CUIControlButtonSaveSlot.h"
#include "Tarsen/ui/CUIControlEditSaveName.h"
#include "Tarsen/ui/CUIControlScrollBarSaveGames.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

// Each row names the panel file, a first and last panel, a first and last control, and the builder
// for that range. Control 27 on panel 0 falls within 25 to 54 and so becomes a
// CUIControlButtonSavePortrait. Panel 0 has five each of screenshots, slots and delete buttons,
// and its thirty portraits make six per slot, matching the six on panel 1.
const CGameControlRow s_aSaveScreenRows[] = {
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

void CScreenSave::AddControlRows()
{
    // The count is taken from the array itself, so adding a row to the table needs no change here.
    AddGameControlRows(s_aSaveScreenRows, (int)(sizeof(s_aSaveScreenRows) / sizeof(s_aSaveScreenRows[0])));
}

// Passes the same array that AddControlRows registered, so the two must keep naming one table.
void CScreenSave::RemoveControlRows()
{
    RemoveGameControlRows(s_aSaveScreenRows);
}
