// The control factory's rows for "GUISP", the panel file of the party screen.
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"

#include <iterator>

#include "Tarsen/screens/singleplayer/CUIControlButtonSPCharacterName.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPCreate.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPDelete.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPDone.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPFormation.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPPartyCancel.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPPartyDone.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPPartyModify.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPPartyRow.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPPopup.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPPortrait.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPQuit.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPReady.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPSlotCancel.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPSummaryDone.h"
#include "Tarsen/screens/singleplayer/CUIControlEditSPChat.h"
#include "Tarsen/screens/singleplayer/CUIControlScrollBarSPParty.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

// Each row maps a range of panels and a range of control ids, both ends included, to the function
// that builds the control: {5, 7, 1, 2} gives buttons 1 and 2 of panels 5, 6 and 7 the same class.
// Ids count per panel, so id 0 is a ready mark on panel 0, the create button on panel 3 and a
// party row on panel 10. The refusing row of panel 0 spans all its ids and overlaps the rows above
// it, so it must stay below them; a new control of panel 0 goes before it. The other panels'
// refusing rows fill only the gaps.
const CGameControlRow s_aSinglePlayerRows[] = {
    {"GUISP", 0, 0, 0, 5, BuildGameControl<CUIControlButtonSPReady>},
    {"GUISP", 0, 0, 6, 11, BuildGameControl<CUIControlButtonSPPortrait>},
    {"GUISP", 0, 0, 18, 23, BuildGameControl<CUIControlButtonSPCharacterName>},
    {"GUISP", 0, 0, 25, 25, BuildGameControl<CUIControlTextDisplay>},
    {"GUISP", 0, 0, 26, 26, BuildGameControl<CUIControlScrollBar>},
    {"GUISP", 0, 0, 27, 27, BuildGameControl<CUIControlEditSPChat>},
    {"GUISP", 0, 0, 28, 28, BuildGameControl<CUIControlButtonSPDone>},
    {"GUISP", 0, 0, 30, 30, BuildGameControl<CUIControlButtonSPQuit>},
    {"GUISP", 0, 0, 43, 43, BuildGameControl<CUIControlButtonSPFormation>},
    {"GUISP", 0, 0, 0, CGAMECONTROL_LAST_ID, RefuseGameControl},
    {"GUISP", 3, 3, 0, 0, BuildGameControl<CUIControlButtonSPCreate>},
    {"GUISP", 3, 3, 3, 3, BuildGameControl<CUIControlButtonSPDelete>},
    {"GUISP", 3, 3, 4, 4, BuildGameControl<CUIControlButtonSPSlotCancel>},
    {"GUISP", 3, 3, 1, 2, RefuseGameControl},
    {"GUISP", 3, 3, 5, CGAMECONTROL_LAST_ID, RefuseGameControl},
    {"GUISP", 5, 7, 0, 0, BuildGameControl<CUIControlTextDisplay>},
    {"GUISP", 5, 7, 1, 2, BuildGameControl<CUIControlButtonSPPopup>},
    {"GUISP", 5, 7, 3, CGAMECONTROL_LAST_ID, RefuseGameControl},
    {"GUISP", 8, 8, 1, 1, BuildGameControl<CUIControlButtonSPSummaryDone>},
    {"GUISP", 8, 8, 2, 3, BuildGameControl<CUIControlTextDisplay>},
    {"GUISP", 8, 8, 4, 4, BuildGameControl<CUIControlScrollBar>},
    {"GUISP", 8, 8, 0, 0, RefuseGameControl},
    {"GUISP", 8, 8, 5, CGAMECONTROL_LAST_ID, RefuseGameControl},
    {"GUISP", 10, 10, 0, 5, BuildGameControl<CUIControlButtonSPPartyRow>},
    {"GUISP", 10, 10, 6, 6, BuildGameControl<CUIControlTextDisplay>},
    {"GUISP", 10, 10, 7, 7, BuildGameControl<CUIControlScrollBar>},
    {"GUISP", 10, 10, 8, 8, BuildGameControl<CUIControlScrollBarSPParty>},
    {"GUISP", 10, 10, 10, 10, BuildGameControl<CUIControlButtonSPPartyDone>},
    {"GUISP", 10, 10, 11, 11, BuildGameControl<CUIControlButtonSPPartyCancel>},
    {"GUISP", 10, 10, 12, 12, BuildGameControl<CUIControlButtonSPPartyModify>},
    {"GUISP", 10, 10, 9, 9, RefuseGameControl},
    {"GUISP", 10, 10, 13, CGAMECONTROL_LAST_ID, RefuseGameControl},
};

} // namespace

// Static, so the rows can be had before a screen object exists. The ids in the rows are plain
// numbers that must agree with the panel and control constants of the header:
// CSCREENSINGLEPLAYER_PARTY_MODIFY is 12, and the row for 12 on panel 10 builds the modify button.
// Changing one side alone would put the wrong class behind an id the screen uses.
CGameControlTable CScreenSinglePlayer::ControlTable()
{
    // The count comes from the array itself, so a row added or removed needs no change here. The
    // array has static storage, so its address stays good after the return.
    return {s_aSinglePlayerRows, (int)std::size(s_aSinglePlayerRows)};
}
