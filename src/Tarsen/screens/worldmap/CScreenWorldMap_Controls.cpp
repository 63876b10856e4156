// The control factory's rows for "GUIWMAP", the panel file of the world map screen.
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"

#include <iterator>

#include "Tarsen/screens/worldmap/CUIControlButtonWorldMap.h"
#include "Tarsen/screens/worldmap/CUIControlButtonWorldMapDone.h"
#include "Tarsen/screens/worldmap/CUIControlButtonWorldMapScroll.h"
#include "Tarsen/ui/CUIControlButtonClock.h"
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
#include "Tarsen/ui/CUIControlEditMultiPlayerChat.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

// Binds control numbers of the world map panels to the classes that are built for them. In a row
// the first pair of numbers picks the panel and the second the controls, both ends included: 4, 4
// is one control, while 0, 5 covers the six portraits of panel 1 and 50, 55 their six hit point
// buttons. No two rows cover the same control of the same panel, so their order has no effect;
// keep it so when adding one. Panels 2 and 3 use the same classes for controls 0 and 4, so a
// change to either class shows in both.
const CGameControlRow s_aWorldMapRows[] = {
    {"GUIWMAP", 0, 0, 4, 4, BuildGameControl<CUIControlButtonScreenSwitchSpellbook>},
    {"GUIWMAP", 0, 0, 5, 5, BuildGameControl<CUIControlButtonScreenSwitchInventory>},
    {"GUIWMAP", 0, 0, 6, 6, BuildGameControl<CUIControlButtonScreenSwitchJournal>},
    {"GUIWMAP", 0, 0, 7, 7, BuildGameControl<CUIControlButtonScreenSwitchReturn>},
    {"GUIWMAP", 0, 0, 8, 8, BuildGameControl<CUIControlButtonScreenSwitchCharacter>},
    {"GUIWMAP", 0, 0, 9, 9, BuildGameControl<CUIControlButtonScreenSwitchOptions>},
    {"GUIWMAP", 0, 0, 10, 10, BuildGameControl<CUIControlButtonClock>},
    {"GUIWMAP", 0, 0, 12, 12, BuildGameControl<CUIControlButtonRest>},
    {"GUIWMAP", 0, 0, 13, 13, BuildGameControl<CUIControlButtonScreenSwitchParty>},
    {"GUIWMAP", 0, 0, 14, 14, BuildGameControl<CUIControlButtonPartyAI>},
    {"GUIWMAP", 1, 1, 0, 5, BuildGameControl<CUIControlButtonScreenPortrait>},
    {"GUIWMAP", 1, 1, 12, 12, BuildGameControl<CUIControlButtonRest>},
    {"GUIWMAP", 1, 1, 50, 55, BuildGameControl<CUIControlButtonPortraitHitPoints>},
    {"GUIWMAP", 2, 2, 0, 0, BuildGameControl<CUIControlButtonWorldMapDone>},
    {"GUIWMAP", 2, 2, 4, 4, BuildGameControl<CUIControlButtonWorldMap>},
    {"GUIWMAP", 3, 3, 0, 0, BuildGameControl<CUIControlButtonWorldMapDone>},
    {"GUIWMAP", 3, 3, 1, 2, BuildGameControl<CUIControlButtonWorldMapScroll>},
    {"GUIWMAP", 3, 3, 4, 4, BuildGameControl<CUIControlButtonWorldMap>},
    {"GUIWMAP", 3, 3, 5, 5, BuildGameControl<CUIControlTextDisplay>},
    {"GUIWMAP", 3, 3, 6, 6, BuildGameControl<CUIControlScrollBar>},
    {"GUIWMAP", 3, 3, 7, 7, BuildGameControl<CUIControlEditMultiPlayerChat>},
};

} // namespace

// Hands out a view of the rows, not a copy. The array has static storage, so the pointer stays
// good for the whole run and the caller has nothing to free.
CGameControlTable CScreenWorldMap::ControlTable()
{
    // The count comes from the array itself, 21 rows as it stands, so adding or removing a row
    // needs no second edit here.
    return {s_aWorldMapRows, (int)std::size(s_aWorldMapRows)};
}
