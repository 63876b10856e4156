// The control factory's rows for "GUIMAP", the panel file of the area map screen.
#include "Tarsen/screens/map/CScreenMap.h"

#include <iterator>

#include "Tarsen/screens/map/CUIControlButtonMapError.h"
#include "Tarsen/screens/map/CUIControlButtonMapNoteCancel.h"
#include "Tarsen/screens/map/CUIControlButtonMapNoteColor.h"
#include "Tarsen/screens/map/CUIControlButtonMapNoteDelete.h"
#include "Tarsen/screens/map/CUIControlButtonMapNoteDone.h"
#include "Tarsen/screens/map/CUIControlButtonMapNoteToggle.h"
#include "Tarsen/screens/map/CUIControlButtonMapWorld.h"
#include "Tarsen/screens/map/CUIControlEditMultiLineMapNote.h"
#include "Tarsen/screens/map/CUIControlButtonAreaMap.h"
#include "Tarsen/ui/CUIControlButtonClock.h"
#include "Tarsen/screens/map/CUIControlButtonMapNote.h"
#include "Tarsen/ui/CUIControlButtonPartyAI.h"
#include "Tarsen/ui/CUIControlButtonPortraitHitPoints.h"
#include "Tarsen/ui/CUIControlButtonRest.h"
#include "Tarsen/ui/CUIControlButtonScreenPortrait.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchCharacter.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchInventory.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchJournal.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchOptions.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchParty.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchReturn.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchSpellbook.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

// Ties control ids of the "GUIMAP" panels to the classes that are built for them. A row holds the
// panel file, the first and last panel id, the first and last control id, and the builder; both
// ends count, so {3, 4, 0, 1} covers buttons 0 and 1 of panels 3 and 4. The ranges do not overlap,
// so an id fits one row at most; keep it so when adding one. The ids must agree with the constants
// in CScreenMap.h: colour buttons 4 to 11 there are the 4-11 row of panel 5. Flags on panel 2
// start at id 10, clear of controls 1 to 3.
const CGameControlRow s_aMapRows[] = {
    {"GUIMAP", 0, 0, 4, 4, BuildGameControl<CUIControlButtonScreenSwitchSpellbook>},
    {"GUIMAP", 0, 0, 5, 5, BuildGameControl<CUIControlButtonScreenSwitchInventory>},
    {"GUIMAP", 0, 0, 6, 6, BuildGameControl<CUIControlButtonScreenSwitchJournal>},
    {"GUIMAP", 0, 0, 7, 7, BuildGameControl<CUIControlButtonScreenSwitchReturn>},
    {"GUIMAP", 0, 0, 8, 8, BuildGameControl<CUIControlButtonScreenSwitchCharacter>},
    {"GUIMAP", 0, 0, 9, 9, BuildGameControl<CUIControlButtonScreenSwitchOptions>},
    {"GUIMAP", 0, 0, 10, 10, BuildGameControl<CUIControlButtonClock>},
    {"GUIMAP", 0, 0, 12, 12, BuildGameControl<CUIControlButtonRest>},
    {"GUIMAP", 0, 0, 13, 13, BuildGameControl<CUIControlButtonScreenSwitchParty>},
    {"GUIMAP", 0, 0, 14, 14, BuildGameControl<CUIControlButtonPartyAI>},
    {"GUIMAP", 1, 1, 0, 5, BuildGameControl<CUIControlButtonScreenPortrait>},
    {"GUIMAP", 1, 1, 12, 12, BuildGameControl<CUIControlButtonRest>},
    {"GUIMAP", 1, 1, 50, 55, BuildGameControl<CUIControlButtonPortraitHitPoints>},
    {"GUIMAP", 2, 2, 1, 1, BuildGameControl<CUIControlButtonMapWorld>},
    {"GUIMAP", 2, 2, 2, 2, BuildGameControl<CUIControlButtonAreaMap>},
    {"GUIMAP", 2, 2, 3, 3, BuildGameControl<CUIControlButtonMapNoteToggle>},
    {"GUIMAP", 2, 2, 10, CGAMECONTROL_LAST_ID, BuildGameControl<CUIControlButtonMapNote>},
    {"GUIMAP", 3, 4, 0, 1, BuildGameControl<CUIControlButtonMapError>},
    {"GUIMAP", 3, 4, 3, 3, BuildGameControl<CUIControlTextDisplay>},
    {"GUIMAP", 5, 5, 0, 0, BuildGameControl<CUIControlButtonMapNoteDone>},
    {"GUIMAP", 5, 5, 1, 1, BuildGameControl<CUIControlEditMultiLineMapNote>},
    {"GUIMAP", 5, 5, 2, 2, BuildGameControl<CUIControlButtonMapNoteCancel>},
    {"GUIMAP", 5, 5, 3, 3, BuildGameControl<CUIControlButtonMapNoteDelete>},
    {"GUIMAP", 5, 5, 4, 11, BuildGameControl<CUIControlButtonMapNoteColor>},
    {"GUIMAP", 5, 5, 12, CGAMECONTROL_LAST_ID, RefuseGameControl},
    {"GUIMAP", 50, 50, 0, 2, BuildGameControl<CUIControlButtonMapError>},
    {"GUIMAP", 50, 50, 3, 3, BuildGameControl<CUIControlTextDisplay>},
};

} // namespace

// Hands out a view of the rows, not a copy: the pointer leads to the constant array above, which
// has static storage and so stays valid for the whole run of the program.
CGameControlTable CScreenMap::ControlTable()
{
    // The count is taken from the array itself, so a row added or removed above needs no change
    // here. The cast is needed because std::size gives an unsigned size, which braces would not
    // narrow to int silently.
    return {s_aMapRows, (int)std::size(s_aMapRows)};
}
