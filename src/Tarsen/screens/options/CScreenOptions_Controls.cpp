// The control factory's rows for "GUIOPT", the panel file of the options screen.
#include "Tarsen/screens/options/CScreenOptions.h"

#include <iterator>

#include "Tarsen/screens/options/CUIControlButtonOptionsCancel.h"
#include "Tarsen/screens/options/CUIControlButtonOptionsCheck.h"
#include "Tarsen/screens/options/CUIControlButtonOptionsDone.h"
#include "Tarsen/screens/options/CUIControlButtonOptionsError.h"
#include "Tarsen/screens/options/CUIControlButtonOptionsHelp.h"
#include "Tarsen/screens/options/CUIControlButtonOptionsMain.h"
#include "Tarsen/screens/options/CUIControlButtonOptionsRadio.h"
#include "Tarsen/screens/options/CUIControlSliderOptions.h"
#include "Tarsen/ui/CUIControlButtonClock.h"
#include "Tarsen/ui/CUIControlButtonPartyAI.h"
#include "Tarsen/ui/CUIControlButtonPortraitHitPoints.h"
#include "Tarsen/ui/CUIControlButtonRest.h"
#include "Tarsen/ui/CUIControlButtonScreenPortrait.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchCharacter.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchInventory.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchJournal.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchMap.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchParty.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchReturn.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchSpellbook.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

const CGameControlRow s_aOptionsRows[] = {
    {"GUIOPT", 0, 0, 4, 4, BuildGameControl<CUIControlButtonScreenSwitchSpellbook>},
    {"GUIOPT", 0, 0, 5, 5, BuildGameControl<CUIControlButtonScreenSwitchInventory>},
    {"GUIOPT", 0, 0, 6, 6, BuildGameControl<CUIControlButtonScreenSwitchJournal>},
    {"GUIOPT", 0, 0, 7, 7, BuildGameControl<CUIControlButtonScreenSwitchMap>},
    {"GUIOPT", 0, 0, 8, 8, BuildGameControl<CUIControlButtonScreenSwitchCharacter>},
    {"GUIOPT", 0, 0, 9, 9, BuildGameControl<CUIControlButtonScreenSwitchReturn>},
    {"GUIOPT", 0, 0, 10, 10, BuildGameControl<CUIControlButtonClock>},
    {"GUIOPT", 0, 0, 12, 12, BuildGameControl<CUIControlButtonRest>},
    {"GUIOPT", 0, 0, 13, 13, BuildGameControl<CUIControlButtonScreenSwitchParty>},
    {"GUIOPT", 0, 0, 14, 14, BuildGameControl<CUIControlButtonPartyAI>},
    {"GUIOPT", 1, 1, 0, 5, BuildGameControl<CUIControlButtonScreenPortrait>},
    {"GUIOPT", 1, 1, 12, 12, BuildGameControl<CUIControlButtonRest>},
    {"GUIOPT", 1, 1, 50, 55, BuildGameControl<CUIControlButtonPortraitHitPoints>},
    {"GUIOPT", 2, 2, 5, 11, BuildGameControl<CUIControlButtonOptionsMain>},
    {"GUIOPT", 2, 2, 13, 14, BuildGameControl<CUIControlButtonOptionsMain>},
    {"GUIOPT", 3, 5, 0, 2, BuildGameControl<CUIControlButtonOptionsError>},
    {"GUIOPT", 3, 5, 3, 3, BuildGameControl<CUIControlTextDisplay>},
    {"GUIOPT", 6, 6, 3, 3, BuildGameControl<CUIControlSliderOptions>},
    {"GUIOPT", 6, 6, 5, 7, BuildGameControl<CUIControlButtonOptionsRadio>},
    {"GUIOPT", 6, 6, 9, 9, BuildGameControl<CUIControlButtonOptionsCheck>},
    {"GUIOPT", 6, 6, 21, 21, BuildGameControl<CUIControlButtonOptionsDone>},
    {"GUIOPT", 6, 6, 22, 22, BuildGameControl<CUIControlSliderOptions>},
    {"GUIOPT", 6, 6, 32, 32, BuildGameControl<CUIControlButtonOptionsCancel>},
    {"GUIOPT", 6, 6, 33, 33, BuildGameControl<CUIControlTextDisplay>},
    {"GUIOPT", 6, 6, 34, 34, BuildGameControl<CUIControlScrollBar>},
    {"GUIOPT", 6, 6, 35, 38, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 6, 6, 40, 42, BuildGameControl<CUIControlButtonOptionsCheck>},
    {"GUIOPT", 6, 6, 44, 44, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 6, 6, 46, 46, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 6, 6, 48, 48, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 6, 6, 50, 50, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 6, 6, 51, 51, BuildGameControl<CUIControlButtonOptionsCheck>},
    {"GUIOPT", 6, 6, 52, 52, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 6, 6, 54, 54, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 6, 6, 56, 57, BuildGameControl<CUIControlButtonOptionsCheck>},
    {"GUIOPT", 7, 7, 1, 4, BuildGameControl<CUIControlSliderOptions>},
    {"GUIOPT", 7, 7, 13, 13, BuildGameControl<CUIControlButtonOptionsMain>},
    {"GUIOPT", 7, 7, 14, 14, BuildGameControl<CUIControlTextDisplay>},
    {"GUIOPT", 7, 7, 15, 15, BuildGameControl<CUIControlScrollBar>},
    {"GUIOPT", 7, 7, 16, 20, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 7, 7, 22, 22, BuildGameControl<CUIControlSliderOptions>},
    {"GUIOPT", 7, 7, 24, 24, BuildGameControl<CUIControlButtonOptionsDone>},
    {"GUIOPT", 7, 7, 25, 25, BuildGameControl<CUIControlButtonOptionsCancel>},
    {"GUIOPT", 7, 7, 26, 26, BuildGameControl<CUIControlButtonOptionsCheck>},
    {"GUIOPT", 7, 7, 28, 28, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 8, 8, 1, 3, BuildGameControl<CUIControlSliderOptions>},
    {"GUIOPT", 8, 8, 5, 6, BuildGameControl<CUIControlButtonOptionsMain>},
    {"GUIOPT", 8, 8, 7, 7, BuildGameControl<CUIControlButtonOptionsDone>},
    {"GUIOPT", 8, 8, 12, 12, BuildGameControl<CUIControlSliderOptions>},
    {"GUIOPT", 8, 8, 14, 14, BuildGameControl<CUIControlButtonOptionsCheck>},
    {"GUIOPT", 8, 8, 19, 19, BuildGameControl<CUIControlButtonOptionsCheck>},
    {"GUIOPT", 8, 8, 20, 20, BuildGameControl<CUIControlButtonOptionsCancel>},
    {"GUIOPT", 8, 8, 21, 25, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 8, 8, 27, 27, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 8, 8, 40, 40, BuildGameControl<CUIControlTextDisplay>},
    {"GUIOPT", 8, 8, 41, 41, BuildGameControl<CUIControlScrollBar>},
    {"GUIOPT", 8, 8, 42, 42, BuildGameControl<CUIControlButtonOptionsCheck>},
    {"GUIOPT", 8, 8, 44, 44, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 8, 8, 46, 46, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 8, 8, 47, 47, BuildGameControl<CUIControlButtonOptionsCheck>},
    {"GUIOPT", 8, 8, 49, 49, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 8, 8, 50, 50, BuildGameControl<CUIControlButtonOptionsCheck>},
    {"GUIOPT", 9, 9, 8, 9, BuildGameControl<CUIControlSliderOptions>},
    {"GUIOPT", 9, 9, 10, 15, BuildGameControl<CUIControlButtonOptionsCheck>},
    {"GUIOPT", 9, 9, 26, 26, BuildGameControl<CUIControlButtonOptionsDone>},
    {"GUIOPT", 9, 9, 27, 27, BuildGameControl<CUIControlButtonOptionsCancel>},
    {"GUIOPT", 9, 9, 28, 28, BuildGameControl<CUIControlTextDisplay>},
    {"GUIOPT", 9, 9, 29, 29, BuildGameControl<CUIControlScrollBar>},
    {"GUIOPT", 9, 9, 30, 37, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 10, 10, 1, 5, BuildGameControl<CUIControlButtonOptionsCheck>},
    {"GUIOPT", 10, 10, 11, 11, BuildGameControl<CUIControlButtonOptionsDone>},
    {"GUIOPT", 10, 10, 13, 13, BuildGameControl<CUIControlButtonOptionsCheck>},
    {"GUIOPT", 10, 10, 14, 14, BuildGameControl<CUIControlButtonOptionsCancel>},
    {"GUIOPT", 10, 10, 15, 15, BuildGameControl<CUIControlTextDisplay>},
    {"GUIOPT", 10, 10, 16, 16, BuildGameControl<CUIControlScrollBar>},
    {"GUIOPT", 10, 10, 17, 22, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 10, 10, 24, 24, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 10, 10, 25, 26, BuildGameControl<CUIControlButtonOptionsCheck>},
    {"GUIOPT", 10, 10, 28, 28, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 10, 10, 30, 30, BuildGameControl<CUIControlButtonOptionsCheck>},
    {"GUIOPT", 10, 10, 31, 31, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 10, 10, 33, 33, BuildGameControl<CUIControlButtonOptionsCheck>},
    {"GUIOPT", 10, 10, 34, 34, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 10, 10, 36, 36, BuildGameControl<CUIControlButtonOptionsCheck>},
    {"GUIOPT", 10, 10, 37, 37, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 12, 12, 5, 7, BuildGameControl<CUIControlButtonOptionsCheck>},
    {"GUIOPT", 12, 12, 8, 10, BuildGameControl<CUIControlButtonOptionsRadio>},
    {"GUIOPT", 12, 12, 16, 16, BuildGameControl<CUIControlTextDisplay>},
    {"GUIOPT", 12, 12, 17, 17, BuildGameControl<CUIControlScrollBar>},
    {"GUIOPT", 12, 12, 18, 21, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 12, 12, 24, 24, BuildGameControl<CUIControlButtonOptionsDone>},
    {"GUIOPT", 12, 12, 25, 25, BuildGameControl<CUIControlButtonOptionsCancel>},
    {"GUIOPT", 12, 12, 57, 57, BuildGameControl<CUIControlButtonOptionsHelp>},
    {"GUIOPT", 12, 12, 58, 60, BuildGameControl<CUIControlButtonOptionsRadio>},
    {"GUIOPT", 13, 13, 7, 9, BuildGameControl<CUIControlButtonOptionsMain>},
    {"GUIOPT", 13, 13, 11, 11, BuildGameControl<CUIControlButtonOptionsMain>},
    {"GUIOPT", 13, 13, 13, 14, BuildGameControl<CUIControlButtonOptionsMain>},
    {"GUIOPT", 50, 50, 0, 2, BuildGameControl<CUIControlButtonOptionsError>},
    {"GUIOPT", 50, 50, 3, 3, BuildGameControl<CUIControlTextDisplay>},
};

} // namespace

// Gives access to the rows, which are otherwise private to this file through the unnamed
// namespace. It is static and reads no screen state, so it can be called before a CScreenOptions
// exists. The array has static storage duration and is const, so what is returned refers to rows
// that stay in place and unchanged while the program runs.
CGameControlTable CScreenOptions::ControlTable()
{
    // The length is taken from the array itself, so adding or removing a row needs no second edit.
    // std::size yields an unsigned size_t, and the cast is needed because brace initialisation
    // would refuse to narrow it to a signed int. std::size works here because the array's full
    // type is visible; on a plain pointer to the rows it would not compile.
    return {s_aOptionsRows, (int)std::size(s_aOptionsRows)};
}
