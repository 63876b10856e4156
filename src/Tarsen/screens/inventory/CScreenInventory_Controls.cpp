// The control factory's rows for "GUIINV", the panel file of the inventory screen.
#include "Tarsen/screens/inventory/CScreenInventory.h"

#include <iterator>

#include "Tarsen/screens/inventory/CUIControlButtonInventoryAbility.h"
#include "Tarsen/screens/inventory/CUIControlButtonInventoryCancel.h"
#include "Tarsen/screens/inventory/CUIControlButtonInventoryColorChoice.h"
#include "Tarsen/screens/inventory/CUIControlButtonInventoryDone.h"
#include "Tarsen/screens/inventory/CUIControlButtonInventoryError.h"
#include "Tarsen/screens/inventory/CUIControlButtonInventoryItemLeft.h"
#include "Tarsen/screens/inventory/CUIControlButtonInventoryItemRight.h"
#include "Tarsen/screens/inventory/CUIControlButtonInventoryPaperdoll.h"
#include "Tarsen/screens/inventory/CUIControlButtonInventoryPopupCancel.h"
#include "Tarsen/screens/inventory/CUIControlButtonInventoryPopupDone.h"
#include "Tarsen/screens/inventory/CUIControlButtonInventoryPortrait.h"
#include "Tarsen/screens/inventory/CUIControlButtonInventorySplitIcon.h"
#include "Tarsen/screens/inventory/CUIControlButtonInventorySplitStep.h"
#include "Tarsen/screens/inventory/CUIControlButtonInventoryWeaponSet.h"
#include "Tarsen/screens/inventory/CUIControlEditInventorySplit.h"
#include "Tarsen/screens/inventory/CUIControlScrollBarInventoryGround.h"
#include "Tarsen/ui/CUIControlButtonClock.h"
#include "Tarsen/screens/inventory/CUIControlButtonInventoryColor.h"
#include "Tarsen/screens/inventory/CUIControlButtonInventorySlot.h"
#include "Tarsen/ui/CUIControlButtonItemDisplay.h"
#include "Tarsen/ui/CUIControlButtonItemPicture.h"
#include "Tarsen/ui/CUIControlButtonPartyAI.h"
#include "Tarsen/ui/CUIControlButtonPortraitBitmap.h"
#include "Tarsen/ui/CUIControlButtonPortraitHitPoints.h"
#include "Tarsen/ui/CUIControlButtonRest.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchCharacter.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchJournal.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchMap.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchOptions.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchParty.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchReturn.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchSpellbook.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

// Each row gives the panel file, a first and last panel, a first and last control id, and the
// builder for that range. A single id is a range of one, as in 4, 4. A row can serve several
// panels: 7, 9, 0, 2 gives the error button to controls 0 to 2 of panels 7, 8 and 9. Within a
// panel the ranges do not overlap, so no id depends on the order of the rows; an added range
// should keep it so. Ids may be left out: panel 3 has rows for 0 to 33 and for 35, none for 34.
const CGameControlRow s_aInventoryRows[] = {
    {"GUIINV", 0, 0, 4, 4, BuildGameControl<CUIControlButtonScreenSwitchSpellbook>},
    {"GUIINV", 0, 0, 5, 5, BuildGameControl<CUIControlButtonScreenSwitchReturn>},
    {"GUIINV", 0, 0, 6, 6, BuildGameControl<CUIControlButtonScreenSwitchJournal>},
    {"GUIINV", 0, 0, 7, 7, BuildGameControl<CUIControlButtonScreenSwitchMap>},
    {"GUIINV", 0, 0, 8, 8, BuildGameControl<CUIControlButtonScreenSwitchCharacter>},
    {"GUIINV", 0, 0, 9, 9, BuildGameControl<CUIControlButtonScreenSwitchOptions>},
    {"GUIINV", 0, 0, 10, 10, BuildGameControl<CUIControlButtonClock>},
    {"GUIINV", 0, 0, 12, 12, BuildGameControl<CUIControlButtonRest>},
    {"GUIINV", 0, 0, 13, 13, BuildGameControl<CUIControlButtonScreenSwitchParty>},
    {"GUIINV", 0, 0, 14, 14, BuildGameControl<CUIControlButtonPartyAI>},
    {"GUIINV", 1, 1, 0, 5, BuildGameControl<CUIControlButtonInventoryPortrait>},
    {"GUIINV", 1, 1, 50, 55, BuildGameControl<CUIControlButtonPortraitHitPoints>},
    {"GUIINV", 2, 2, 5, 7, BuildGameControl<CUIControlButtonInventorySlot>},
    {"GUIINV", 2, 2, 11, 17, BuildGameControl<CUIControlButtonInventorySlot>},
    {"GUIINV", 2, 2, 21, 25, BuildGameControl<CUIControlButtonInventorySlot>},
    {"GUIINV", 2, 2, 30, 45, BuildGameControl<CUIControlButtonInventorySlot>},
    {"GUIINV", 2, 2, 50, 50, BuildGameControl<CUIControlButtonInventoryPaperdoll>},
    {"GUIINV", 2, 2, 62, 63, BuildGameControl<CUIControlButtonInventoryColor>},
    {"GUIINV", 2, 2, 66, 66, BuildGameControl<CUIControlScrollBarInventoryGround>},
    {"GUIINV", 2, 2, 68, 81, BuildGameControl<CUIControlButtonInventorySlot>},
    {"GUIINV", 2, 2, 82, 83, BuildGameControl<CUIControlButtonInventoryColor>},
    {"GUIINV", 2, 2, 84, 84, BuildGameControl<CUIControlButtonPortraitBitmap>},
    {"GUIINV", 2, 2, 85, 85, BuildGameControl<CUIControlTextDisplay>},
    {"GUIINV", 2, 2, 86, 86, BuildGameControl<CUIControlScrollBar>},
    {"GUIINV", 2, 2, 101, 108, BuildGameControl<CUIControlButtonInventorySlot>},
    {"GUIINV", 2, 2, 109, 112, BuildGameControl<CUIControlButtonInventoryWeaponSet>},
    {"GUIINV", 3, 3, 0, 33, BuildGameControl<CUIControlButtonInventoryColorChoice>},
    {"GUIINV", 3, 3, 35, 35, BuildGameControl<CUIControlButtonInventoryColorChoice>},
    {"GUIINV", 4, 4, 0, 0, BuildGameControl<CUIControlButtonInventorySplitIcon>},
    {"GUIINV", 4, 4, 1, 1, BuildGameControl<CUIControlButtonInventoryPopupCancel>},
    {"GUIINV", 4, 4, 2, 2, BuildGameControl<CUIControlButtonInventoryPopupDone>},
    {"GUIINV", 4, 4, 3, 4, BuildGameControl<CUIControlButtonInventorySplitStep>},
    {"GUIINV", 4, 4, 6, 6, BuildGameControl<CUIControlEditInventorySplit>},
    {"GUIINV", 5, 5, 2, 2, BuildGameControl<CUIControlButtonItemDisplay>},
    {"GUIINV", 5, 5, 4, 4, BuildGameControl<CUIControlButtonInventoryDone>},
    {"GUIINV", 5, 5, 5, 5, BuildGameControl<CUIControlTextDisplay>},
    {"GUIINV", 5, 5, 6, 6, BuildGameControl<CUIControlScrollBar>},
    {"GUIINV", 5, 5, 7, 7, BuildGameControl<CUIControlButtonItemPicture>},
    {"GUIINV", 5, 5, 8, 8, BuildGameControl<CUIControlButtonInventoryItemLeft>},
    {"GUIINV", 5, 5, 9, 9, BuildGameControl<CUIControlButtonInventoryItemRight>},
    {"GUIINV", 6, 6, 1, 3, BuildGameControl<CUIControlButtonInventoryAbility>},
    {"GUIINV", 6, 6, 7, 7, BuildGameControl<CUIControlButtonInventoryDone>},
    {"GUIINV", 6, 6, 8, 8, BuildGameControl<CUIControlTextDisplay>},
    {"GUIINV", 6, 6, 9, 9, BuildGameControl<CUIControlScrollBar>},
    {"GUIINV", 6, 6, 10, 10, BuildGameControl<CUIControlButtonInventoryCancel>},
    {"GUIINV", 7, 9, 0, 2, BuildGameControl<CUIControlButtonInventoryError>},
    {"GUIINV", 7, 9, 3, 3, BuildGameControl<CUIControlTextDisplay>},
    {"GUIINV", 50, 50, 0, 2, BuildGameControl<CUIControlButtonInventoryError>},
    {"GUIINV", 50, 50, 3, 3, BuildGameControl<CUIControlTextDisplay>},
};

} // namespace

// The classes named in the rows have to agree with the casts in the screen's other methods.
// UpdateAbilityPanel, for example, casts controls 1 to 3 to CUIControlButtonInventoryAbility, as
// row 6, 6, 1, 3 builds them, and ResetAbilityPanel writes its text into control 8. Those casts
// are dynamic and their results are tested, so a changed class here raises no error there: the
// control simply stops being filled. The ids count as well: slots 5 to 7 of panel 2 are the ones
// the item information code turns into quick item buttons 0 to 2.
CGameControlTable CScreenInventory::ControlTable()
{
    // The table is the address of the array and its number of rows. std::size takes the number
    // from the array's type, so adding or removing a row needs no second edit; the 49 rows give
    // 49. The cast narrows size_t to int, far from overflow at this length. The array has static
    // storage, so the address holds for the whole run, and the caller must not free it.
    return {s_aInventoryRows, (int)std::size(s_aInventoryRows)};
}
