// The control factory's rows for "GUIW", the panel file of the world screen; "GUIW08", "GUIW10",
// "GUIW12", "GUIW16" and "GUIW20", its layouts for other resolutions, share them.
#include "Tarsen/screens/world/CScreenWorld.h"

#include <iterator>

#include "Tarsen/screens/world/CUIControlButtonActionBar.h"
#include "Tarsen/screens/world/CUIControlButtonChatCollapse.h"
#include "Tarsen/screens/world/CUIControlButtonChatExpand.h"
#include "Tarsen/screens/world/CUIControlButtonMessageScrollDown.h"
#include "Tarsen/screens/world/CUIControlButtonMessageScrollUp.h"
#include "Tarsen/screens/world/CUIControlButtonSelectAll.h"
#include "Tarsen/screens/world/CUIControlButtonWorldContainerDone.h"
#include "Tarsen/screens/world/CUIControlButtonWorldContainerPicture.h"
#include "Tarsen/screens/world/CUIControlButtonWorldContainerSlot.h"
#include "Tarsen/screens/world/CUIControlButtonWorldDialogContinue.h"
#include "Tarsen/screens/world/CUIControlButtonWorldDialogInert.h"
#include "Tarsen/screens/world/CUIControlButtonWorldEndLoad.h"
#include "Tarsen/screens/world/CUIControlButtonWorldEndQuit.h"
#include "Tarsen/screens/world/CUIControlButtonWorldMessageInert.h"
#include "Tarsen/screens/world/CUIControlButtonWorldPortrait.h"
#include "Tarsen/screens/world/CUIControlEditChat.h"
#include "Tarsen/screens/world/CUIControlScrollBarWorldContainer.h"
#include "Tarsen/screens/world/CUIControlTextDisplayWorldMessages.h"
#include "Tarsen/ui/CUIControlButtonClock.h"
#include "Tarsen/ui/CUIControlButtonMultiPlayerPortrait.h"
#include "Tarsen/ui/CUIControlButtonPartyAI.h"
#include "Tarsen/ui/CUIControlButtonPortraitHitPoints.h"
#include "Tarsen/ui/CUIControlButtonRest.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchCharacter.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchInventory.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchJournal.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchMap.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchOptions.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchParty.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchSpellbook.h"
#include "Tarsen/ui/CUIControlEditMultiPlayerChat.h"
#include "Tarsen/ui/CUIControlNumberPair.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

// The large chat panel's display takes over the string list of the display it replaces.
CUIControlBase* BuildTextDisplayOfReplacedList(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
{
    // Passed to CheckRecord and then on to the report, so a refusal is logged with the reason the
    // check gave.
    CString sReason;
    // The record is checked before anything is constructed, so a refused one never reaches the
    // constructor. pControlInfo is dereferenced here without a test and must not be null.
    if (!CUIControlTextDisplay::CheckRecord(*pControlInfo, sReason)) {
        ReportRefusedControl(pPanel, *pControlInfo, sReason);
        // A refused record yields null, the same result as a failed allocation below; the caller
        // cannot tell the two apart from the pointer, only the refusal is reported.
        return nullptr;
    }
    // The nothrow form makes a failed allocation return null instead of throwing std::bad_alloc.
    // It covers only the memory for the object itself: an exception thrown inside the constructor
    // would still pass through. The FALSE argument is what sets this display apart, and the reason
    // panel 19 needs its own builder for control 3 while panel 21 uses the common template.
    return new (std::nothrow) CUIControlTextDisplay(pPanel, pControlInfo, FALSE);
}

// After the file name come the first and last panel, then the first and last control id, both ends
// included, then the builder. The row 8, 8, 0, 13 thus makes all fourteen slots of the container
// panel: ten for items and four for the opener. Ranges within a panel do not overlap, so no
// control matches two rows; keep that when adding one. The classes matter to the container code,
// which finds controls 50, 52, 53 and 54 by dynamic_cast and quietly skips a control whose class
// does not fit.
const CGameControlRow s_aWorldRows[] = {
    {"GUIW", 0, 0, 1, 1, BuildGameControl<CUIControlTextDisplay>},
    {"GUIW", 0, 0, 2, 2, BuildGameControl<CUIControlScrollBar>},
    {"GUIW", 0, 0, 4, 4, BuildGameControl<CUIControlButtonScreenSwitchSpellbook>},
    {"GUIW", 0, 0, 5, 5, BuildGameControl<CUIControlButtonScreenSwitchInventory>},
    {"GUIW", 0, 0, 6, 6, BuildGameControl<CUIControlButtonScreenSwitchJournal>},
    {"GUIW", 0, 0, 7, 7, BuildGameControl<CUIControlButtonScreenSwitchMap>},
    {"GUIW", 0, 0, 8, 8, BuildGameControl<CUIControlButtonScreenSwitchCharacter>},
    {"GUIW", 0, 0, 9, 9, BuildGameControl<CUIControlButtonScreenSwitchOptions>},
    {"GUIW", 0, 0, 10, 10, BuildGameControl<CUIControlButtonClock>},
    {"GUIW", 0, 0, 11, 11, BuildGameControl<CUIControlButtonSelectAll>},
    {"GUIW", 0, 0, 12, 12, BuildGameControl<CUIControlButtonRest>},
    {"GUIW", 0, 0, 13, 13, BuildGameControl<CUIControlButtonScreenSwitchParty>},
    {"GUIW", 0, 0, 14, 14, BuildGameControl<CUIControlButtonPartyAI>},
    {"GUIW", 1, 1, 0, 5, BuildGameControl<CUIControlButtonWorldPortrait>},
    {"GUIW", 1, 1, 6, 17, BuildGameControl<CUIControlButtonActionBar>},
    {"GUIW", 1, 1, 50, 55, BuildGameControl<CUIControlButtonPortraitHitPoints>},
    {"GUIW", 3, 3, 6, 17, BuildGameControl<CUIControlButtonActionBar>},
    {"GUIW", 4, 4, 0, 0, BuildGameControl<CUIControlButtonMessageScrollUp>},
    {"GUIW", 4, 4, 1, 1, BuildGameControl<CUIControlButtonMessageScrollDown>},
    {"GUIW", 4, 4, 2, 2, BuildGameControl<CUIControlButtonWorldMessageInert>},
    {"GUIW", 4, 4, 3, 3, BuildGameControl<CUIControlTextDisplay>},
    {"GUIW", 6, 6, 0, 0, BuildGameControl<CUIControlEditChat>},
    {"GUIW", 7, 7, 0, 0, BuildGameControl<CUIControlButtonWorldDialogInert>},
    {"GUIW", 7, 7, 1, 1, BuildGameControl<CUIControlTextDisplayWorldMessages>},
    {"GUIW", 7, 7, 2, 2, BuildGameControl<CUIControlScrollBar>},
    {"GUIW", 7, 7, 11, 11, BuildGameControl<CUIControlButtonMultiPlayerPortrait>},
    {"GUIW", 8, 8, 0, 13, BuildGameControl<CUIControlButtonWorldContainerSlot>},
    {"GUIW", 8, 8, 50, 50, BuildGameControl<CUIControlButtonWorldContainerPicture>},
    {"GUIW", 8, 8, 51, 51, BuildGameControl<CUIControlButtonWorldContainerDone>},
    {"GUIW", 8, 8, 52, 53, BuildGameControl<CUIControlScrollBarWorldContainer>},
    {"GUIW", 8, 8, 54, 54, BuildGameControl<CUIControlNumberPair>},
    {"GUIW", 9, 9, 0, 0, BuildGameControl<CUIControlButtonWorldDialogContinue>},
    {"GUIW", 17, 17, 1, 1, BuildGameControl<CUIControlButtonWorldEndLoad>},
    {"GUIW", 17, 17, 2, 2, BuildGameControl<CUIControlButtonWorldEndQuit>},
    {"GUIW", 19, 19, 0, 0, BuildGameControl<CUIControlButtonChatExpand>},
    {"GUIW", 19, 19, 1, 1, BuildGameControl<CUIControlTextDisplayWorldMessages>},
    {"GUIW", 19, 19, 2, 2, BuildGameControl<CUIControlScrollBar>},
    {"GUIW", 19, 19, 3, 3, BuildTextDisplayOfReplacedList},
    {"GUIW", 19, 19, 4, 4, BuildGameControl<CUIControlScrollBar>},
    {"GUIW", 19, 19, 5, 5, BuildGameControl<CUIControlEditMultiPlayerChat>},
    {"GUIW", 19, 19, 11, 11, BuildGameControl<CUIControlButtonMultiPlayerPortrait>},
    {"GUIW", 21, 21, 0, 0, BuildGameControl<CUIControlButtonChatCollapse>},
    {"GUIW", 21, 21, 1, 1, BuildGameControl<CUIControlTextDisplayWorldMessages>},
    {"GUIW", 21, 21, 2, 2, BuildGameControl<CUIControlScrollBar>},
    {"GUIW", 21, 21, 3, 3, BuildGameControl<CUIControlTextDisplay>},
    {"GUIW", 21, 21, 5, 5, BuildGameControl<CUIControlEditMultiPlayerChat>},
    {"GUIW", 21, 21, 6, 6, BuildGameControl<CUIControlButtonMessageScrollUp>},
    {"GUIW", 21, 21, 7, 7, BuildGameControl<CUIControlButtonMessageScrollDown>},
    {"GUIW", 21, 21, 11, 11, BuildGameControl<CUIControlButtonMultiPlayerPortrait>},
    {"GUIW", 22, 22, 1, 1, BuildGameControl<CUIControlTextDisplay>},
    {"GUIW", 22, 22, 2, 2, BuildGameControl<CUIControlScrollBar>},
    {"GUIW", 22, 22, 3, 3, BuildGameControl<CUIControlEditMultiPlayerChat>},
    {"GUIW", 22, 22, 4, 4, BuildGameControl<CUIControlButtonScreenSwitchSpellbook>},
    {"GUIW", 22, 22, 5, 5, BuildGameControl<CUIControlButtonScreenSwitchInventory>},
    {"GUIW", 22, 22, 6, 6, BuildGameControl<CUIControlButtonScreenSwitchJournal>},
    {"GUIW", 22, 22, 7, 7, BuildGameControl<CUIControlButtonScreenSwitchMap>},
    {"GUIW", 22, 22, 8, 8, BuildGameControl<CUIControlButtonScreenSwitchCharacter>},
    {"GUIW", 22, 22, 9, 9, BuildGameControl<CUIControlButtonScreenSwitchOptions>},
    {"GUIW", 22, 22, 10, 10, BuildGameControl<CUIControlButtonClock>},
    {"GUIW", 22, 22, 11, 11, BuildGameControl<CUIControlButtonSelectAll>},
    {"GUIW", 22, 22, 12, 12, BuildGameControl<CUIControlButtonRest>},
    {"GUIW", 22, 22, 13, 13, BuildGameControl<CUIControlButtonScreenSwitchParty>},
    {"GUIW", 22, 22, 14, 14, BuildGameControl<CUIControlButtonPartyAI>},
};

} // namespace

// Gives the factory the rows together with their number. The array has static storage, so it
// outlives any screen object and nobody has to free it. It is private to this source file, which
// makes this method the way for other code to reach it.
CGameControlTable CScreenWorld::ControlTable()
{
    // The count is taken from the array itself, so a row added or removed above needs no change
    // here.
    return {s_aWorldRows, (int)std::size(s_aWorldRows)};
}
