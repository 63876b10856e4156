// The control factory's rows for "GUIMP", the panel file of the multiplayer screen. Panel 9,
// a second layout of the main panel that is never shown, gets the main panel's controls.
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"

#include <iterator>

#include "Tarsen/screens/multiplayer/CUIControlButtonHotArea.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerArbitration.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerCharacter.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerCharacterCancel.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerCreateCharacter.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerDeleteCharacter.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerDone.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerError.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerImport.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerKick.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerLeave.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerListen.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerModifyPlayer.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerModifyPlayerCancel.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerOptionLabel.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerOptions.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerOptionsCancel.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerOptionsDone.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerPermission.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerPermissions.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerPermissionsDone.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerPlayer.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerReady.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerRestrictStores.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerSummaryDone.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlButtonMultiPlayerPortrait.h"
#include "Tarsen/ui/CUIControlEditMultiPlayerChat.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

// A row gives the panel file, the first and last panel, the first and last control number, and the
// function that builds the control; both ranges include their ends. Control numbers count only
// within a panel: 0 is a ready mark on panel 0, a kick button on 1 and a text display on 5-7.
// Ranges on one panel do not overlap, so no control fits two rows and their order is free.
// Permission toggles take 13-42 and 49-60, 30 + 12 = 42, or 7 columns of 6 player slots; 43-48
// between them have no row on that panel.
const CGameControlRow s_aMultiPlayerRows[] = {
    {"GUIMP", 0, 0, 0, 5, BuildGameControl<CUIControlButtonMultiPlayerReady>},
    {"GUIMP", 0, 0, 6, 11, BuildGameControl<CUIControlButtonMultiPlayerPortrait>},
    {"GUIMP", 0, 0, 12, 17, BuildGameControl<CUIControlButtonMultiPlayerPlayer>},
    {"GUIMP", 0, 0, 18, 23, BuildGameControl<CUIControlButtonMultiPlayerCharacter>},
    {"GUIMP", 0, 0, 25, 25, BuildGameControl<CUIControlTextDisplay>},
    {"GUIMP", 0, 0, 26, 26, BuildGameControl<CUIControlScrollBar>},
    {"GUIMP", 0, 0, 27, 27, BuildGameControl<CUIControlEditMultiPlayerChat>},
    {"GUIMP", 0, 0, 28, 28, BuildGameControl<CUIControlButtonMultiPlayerDone>},
    {"GUIMP", 0, 0, 29, 29, BuildGameControl<CUIControlButtonMultiPlayerPermissions>},
    {"GUIMP", 0, 0, 30, 30, BuildGameControl<CUIControlButtonMultiPlayerLeave>},
    {"GUIMP", 0, 0, 43, 43, BuildGameControl<CUIControlButtonMultiPlayerArbitration>},
    {"GUIMP", 1, 1, 0, 5, BuildGameControl<CUIControlButtonMultiPlayerKick>},
    {"GUIMP", 1, 1, 13, 42, BuildGameControl<CUIControlButtonMultiPlayerPermission>},
    {"GUIMP", 1, 1, 49, 60, BuildGameControl<CUIControlButtonMultiPlayerPermission>},
    {"GUIMP", 1, 1, 61, 61, BuildGameControl<CUIControlButtonMultiPlayerListen>},
    {"GUIMP", 1, 1, 62, 62, BuildGameControl<CUIControlButtonMultiPlayerOptions>},
    {"GUIMP", 1, 1, 63, 63, BuildGameControl<CUIControlButtonMultiPlayerPermissionsDone>},
    {"GUIMP", 1, 1, 64, 70, BuildGameControl<CUIControlButtonHotArea>},
    {"GUIMP", 1, 1, 72, 72, BuildGameControl<CUIControlTextDisplay>},
    {"GUIMP", 1, 1, 73, 73, BuildGameControl<CUIControlScrollBar>},
    {"GUIMP", 1, 1, 74, 74, BuildGameControl<CUIControlEditMultiPlayerChat>},
    {"GUIMP", 2, 2, 2, 4, BuildGameControl<CUIControlButtonMultiPlayerImport>},
    {"GUIMP", 2, 2, 7, 7, BuildGameControl<CUIControlButtonMultiPlayerOptionsCancel>},
    {"GUIMP", 2, 2, 8, 8, BuildGameControl<CUIControlButtonMultiPlayerOptionsDone>},
    {"GUIMP", 2, 2, 11, 13, BuildGameControl<CUIControlButtonMultiPlayerOptionLabel>},
    {"GUIMP", 2, 2, 14, 14, BuildGameControl<CUIControlTextDisplay>},
    {"GUIMP", 2, 2, 15, 15, BuildGameControl<CUIControlScrollBar>},
    {"GUIMP", 2, 2, 17, 17, BuildGameControl<CUIControlButtonMultiPlayerOptionLabel>},
    {"GUIMP", 2, 2, 18, 18, BuildGameControl<CUIControlButtonMultiPlayerRestrictStores>},
    {"GUIMP", 3, 3, 0, 0, BuildGameControl<CUIControlButtonMultiPlayerCreateCharacter>},
    {"GUIMP", 3, 3, 3, 3, BuildGameControl<CUIControlButtonMultiPlayerDeleteCharacter>},
    {"GUIMP", 3, 3, 4, 4, BuildGameControl<CUIControlButtonMultiPlayerCharacterCancel>},
    {"GUIMP", 4, 4, 0, 5, BuildGameControl<CUIControlButtonMultiPlayerModifyPlayer>},
    {"GUIMP", 4, 4, 6, 6, BuildGameControl<CUIControlButtonMultiPlayerModifyPlayerCancel>},
    {"GUIMP", 5, 7, 0, 0, BuildGameControl<CUIControlTextDisplay>},
    {"GUIMP", 5, 7, 1, 2, BuildGameControl<CUIControlButtonMultiPlayerError>},
    {"GUIMP", 8, 8, 1, 1, BuildGameControl<CUIControlButtonMultiPlayerSummaryDone>},
    {"GUIMP", 8, 8, 2, 3, BuildGameControl<CUIControlTextDisplay>},
    {"GUIMP", 8, 8, 4, 4, BuildGameControl<CUIControlScrollBar>},
    {"GUIMP", 9, 9, 0, 5, BuildGameControl<CUIControlButtonMultiPlayerReady>},
    {"GUIMP", 9, 9, 6, 11, BuildGameControl<CUIControlButtonMultiPlayerPortrait>},
    {"GUIMP", 9, 9, 12, 17, BuildGameControl<CUIControlButtonMultiPlayerPlayer>},
    {"GUIMP", 9, 9, 18, 23, BuildGameControl<CUIControlButtonMultiPlayerCharacter>},
    {"GUIMP", 9, 9, 25, 25, BuildGameControl<CUIControlTextDisplay>},
    {"GUIMP", 9, 9, 26, 26, BuildGameControl<CUIControlScrollBar>},
    {"GUIMP", 9, 9, 27, 27, BuildGameControl<CUIControlEditMultiPlayerChat>},
    {"GUIMP", 9, 9, 28, 28, BuildGameControl<CUIControlButtonMultiPlayerDone>},
    {"GUIMP", 9, 9, 29, 29, BuildGameControl<CUIControlButtonMultiPlayerPermissions>},
    {"GUIMP", 9, 9, 30, 30, BuildGameControl<CUIControlButtonMultiPlayerLeave>},
    {"GUIMP", 9, 9, 43, 43, BuildGameControl<CUIControlButtonMultiPlayerArbitration>},
};

} // namespace

// The rows have internal linkage, so other source files reach them through this function. It is
// static and reads no screen state, so it can be called before a screen exists. The rows are
// constant and live as long as the program, so nothing in the result dangles after the return and
// nobody has to free them. The class header only forward-declares the table type, so a caller
// needs its full definition to take the result by value. Rows for panels 0 and 9 are written out
// twice because one range from 0 to 9 would also claim the pop-ups 1-8; change both blocks
// together.
CGameControlTable CScreenMultiPlayer::ControlTable()
{
    // The count comes from the array itself, 50 rows at present, so a row added or removed above
    // needs no second edit here. std::size accepts a real array but does not compile on a bare
    // pointer, so moving the rows behind a pointer breaks the build instead of giving a wrong
    // count. The cast turns its unsigned size type into int.
    return {s_aMultiPlayerRows, (int)std::size(s_aMultiPlayerRows)};
}
