// The control factory's rows for "GUISPL", the panel file of the spellbook screen; "GUISPL08",
// its layout for 800x600, shares them.
#include "Tarsen/screens/spellbook/CScreenSpellbook.h"

#include <iterator>

#include "Tarsen/screens/spellbook/CUIControlButtonSpellbookClass.h"
#include "Tarsen/screens/spellbook/CUIControlButtonSpellbookDone.h"
#include "Tarsen/screens/spellbook/CUIControlButtonSpellbookError.h"
#include "Tarsen/screens/spellbook/CUIControlButtonSpellbookLevel.h"
#include "Tarsen/screens/spellbook/CUIControlScrollBarSpellbook.h"
#include "Tarsen/ui/CUIControlButtonClock.h"
#include "Tarsen/ui/CUIControlButtonPartyAI.h"
#include "Tarsen/ui/CUIControlButtonPortraitBitmap.h"
#include "Tarsen/ui/CUIControlButtonPortraitHitPoints.h"
#include "Tarsen/ui/CUIControlButtonRest.h"
#include "Tarsen/ui/CUIControlButtonScreenPortrait.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchCharacter.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchInventory.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchJournal.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchMap.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchOptions.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchParty.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchReturn.h"
#include "Tarsen/ui/CUIControlButtonSpellbookIcon.h"
#include "Tarsen/screens/spellbook/CUIControlButtonSpellbookSpell.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

// Maps the spellbook panel's control ids to the classes that handle them, one row per id range. A
// row gives the panel file, the first and last panel, the first and last control, and the builder
// for that range. The ids must agree with the constants in CScreenSpellbook.h, because the model
// finds its buttons by those numbers and by their class. ControlTable hands the rows to the
// control factory as one table.
const CGameControlRow s_aSpellbookRows[] = {
    {"GUISPL", 0, 0, 4, 4, BuildGameControl<CUIControlButtonScreenSwitchReturn>},
    {"GUISPL", 0, 0, 5, 5, BuildGameControl<CUIControlButtonScreenSwitchInventory>},
    {"GUISPL", 0, 0, 6, 6, BuildGameControl<CUIControlButtonScreenSwitchJournal>},
    {"GUISPL", 0, 0, 7, 7, BuildGameControl<CUIControlButtonScreenSwitchMap>},
    {"GUISPL", 0, 0, 8, 8, BuildGameControl<CUIControlButtonScreenSwitchCharacter>},
    {"GUISPL", 0, 0, 9, 9, BuildGameControl<CUIControlButtonScreenSwitchOptions>},
    {"GUISPL", 0, 0, 10, 10, BuildGameControl<CUIControlButtonClock>},
    {"GUISPL", 0, 0, 12, 12, BuildGameControl<CUIControlButtonRest>},
    {"GUISPL", 0, 0, 13, 13, BuildGameControl<CUIControlButtonScreenSwitchParty>},
    {"GUISPL", 0, 0, 14, 14, BuildGameControl<CUIControlButtonPartyAI>},
    {"GUISPL", 1, 1, 0, 5, BuildGameControl<CUIControlButtonScreenPortrait>},
    {"GUISPL", 1, 1, 50, 55, BuildGameControl<CUIControlButtonPortraitHitPoints>},
    {"GUISPL", 2, 2, 1, 1, BuildGameControl<CUIControlButtonPortraitBitmap>},
    {"GUISPL", 2, 2, 6, 37, BuildGameControl<CUIControlButtonSpellbookSpell>},
    {"GUISPL", 2, 2, 46, 53, BuildGameControl<CUIControlButtonSpellbookSpell>},
    {"GUISPL", 2, 2, 54, 54, BuildGameControl<CUIControlScrollBarSpellbook>},
    {"GUISPL", 2, 2, 55, 63, BuildGameControl<CUIControlButtonSpellbookLevel>},
    {"GUISPL", 2, 2, 88, 93, BuildGameControl<CUIControlButtonSpellbookClass>},
    {"GUISPL", 3, 3, 2, 2, BuildGameControl<CUIControlButtonSpellbookIcon>},
    {"GUISPL", 3, 3, 3, 3, BuildGameControl<CUIControlTextDisplay>},
    {"GUISPL", 3, 3, 4, 4, BuildGameControl<CUIControlScrollBar>},
    {"GUISPL", 3, 3, 5, 5, BuildGameControl<CUIControlButtonSpellbookDone>},
    {"GUISPL", 4, 5, 0, 1, BuildGameControl<CUIControlButtonSpellbookError>},
    {"GUISPL", 4, 5, 3, 3, BuildGameControl<CUIControlTextDisplay>},
    {"GUISPL", 50, 50, 0, 2, BuildGameControl<CUIControlButtonSpellbookError>},
    {"GUISPL", 50, 50, 3, 3, BuildGameControl<CUIControlTextDisplay>},
};

} // namespace

// The row for panel 2, controls 6 to 37, covers two groups: the 24 memorised slots (6-29) and the
// eight known-spell icons (30-37). The known names are a row of their own at 46-53. All three
// groups share one button class, so CScreenSpellbook::OnSpellClick tells them apart by id.
// Controls 88-93 likewise put the four tabs and the two paging buttons under one class.
CGameControlTable CScreenSpellbook::ControlTable()
{
    // The count is taken from the array, so a row added above is included without another edit.
    // The rows have static storage, so they outlive the returned table.
    return {s_aSpellbookRows, (int)std::size(s_aSpellbookRows)};
}
