// The control factory's rows for "GUISTORE", the panel file of the store screen.
#include "Tarsen/screens/store/CScreenStore.h"

#include <iterator>

#include "Tarsen/screens/store/CUIControlButtonStoreBottomBar.h"
#include "Tarsen/screens/store/CUIControlButtonStoreBuy.h"
#include "Tarsen/screens/store/CUIControlButtonStoreBuySpell.h"
#include "Tarsen/screens/store/CUIControlButtonStoreCloseBag.h"
#include "Tarsen/screens/store/CUIControlButtonStoreDone.h"
#include "Tarsen/screens/store/CUIControlButtonStoreDrink.h"
#include "Tarsen/screens/store/CUIControlButtonStoreError.h"
#include "Tarsen/screens/store/CUIControlButtonStoreGroupItem.h"
#include "Tarsen/screens/store/CUIControlButtonStoreIdentify.h"
#include "Tarsen/screens/store/CUIControlButtonStoreOpenBag.h"
#include "Tarsen/screens/store/CUIControlButtonStorePopupDone.h"
#include "Tarsen/screens/store/CUIControlButtonStoreQuantityCancel.h"
#include "Tarsen/screens/store/CUIControlButtonStoreQuantityDone.h"
#include "Tarsen/screens/store/CUIControlButtonStoreQuantityIcon.h"
#include "Tarsen/screens/store/CUIControlButtonStoreQuantityStep.h"
#include "Tarsen/screens/store/CUIControlButtonStoreRent.h"
#include "Tarsen/screens/store/CUIControlButtonStoreRoomIcon.h"
#include "Tarsen/screens/store/CUIControlButtonStoreRoomType.h"
#include "Tarsen/screens/store/CUIControlButtonStoreSell.h"
#include "Tarsen/screens/store/CUIControlButtonStoreSpellItem.h"
#include "Tarsen/screens/store/CUIControlButtonStoreStoreItem.h"
#include "Tarsen/screens/store/CUIControlEditStoreQuantity.h"
#include "Tarsen/screens/store/CUIControlScrollBarStoreDrinkItems.h"
#include "Tarsen/screens/store/CUIControlScrollBarStoreGroupItems.h"
#include "Tarsen/screens/store/CUIControlScrollBarStoreIdentifyItems.h"
#include "Tarsen/screens/store/CUIControlScrollBarStoreSpellItems.h"
#include "Tarsen/screens/store/CUIControlScrollBarStoreStoreItems.h"
#include "Tarsen/ui/CUIControlButtonClock.h"
#include "Tarsen/ui/CUIControlButtonItemDisplay.h"
#include "Tarsen/ui/CUIControlButtonItemPicture.h"
#include "Tarsen/ui/CUIControlButtonPartyAI.h"
#include "Tarsen/ui/CUIControlButtonPortraitHitPoints.h"
#include "Tarsen/ui/CUIControlButtonRest.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchCharacter.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchInventory.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchJournal.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchMap.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchOptions.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchParty.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchReturn.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchSpellbook.h"
#include "Tarsen/ui/CUIControlButtonSpellbookIcon.h"
#include "Tarsen/ui/CUIControlButtonStorePortrait.h"
#include "Tarsen/ui/CUIControlEditMultiPlayerChat.h"
#include "Tarsen/ui/CUIControlNumberPair.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

// Ties the controls of "GUISTORE" to the classes that run them and hands the result out as one
// table. A row gives two ranges with both ends included, panels first and control numbers second,
// then the builder: 10, 11, 0, 1 covers controls 0 and 1 on panels 10 and 11. No pair of panel and
// control number falls into two rows, so the order of rows decides nothing; a new row has to keep
// that. One class may serve several panels, as the group item button does at 13 to 18 on panel 2
// and at 8 to 13 on panel 4.
const CGameControlRow s_aStoreRows[] = {
    {"GUISTORE", 0, 0, 0, 0, BuildGameControl<CUIControlButtonScreenSwitchReturn>},
    {"GUISTORE", 0, 0, 4, 4, BuildGameControl<CUIControlButtonScreenSwitchSpellbook>},
    {"GUISTORE", 0, 0, 5, 5, BuildGameControl<CUIControlButtonScreenSwitchInventory>},
    {"GUISTORE", 0, 0, 6, 6, BuildGameControl<CUIControlButtonScreenSwitchJournal>},
    {"GUISTORE", 0, 0, 7, 7, BuildGameControl<CUIControlButtonScreenSwitchMap>},
    {"GUISTORE", 0, 0, 8, 8, BuildGameControl<CUIControlButtonScreenSwitchCharacter>},
    {"GUISTORE", 0, 0, 9, 9, BuildGameControl<CUIControlButtonScreenSwitchOptions>},
    {"GUISTORE", 0, 0, 10, 10, BuildGameControl<CUIControlButtonClock>},
    {"GUISTORE", 0, 0, 12, 12, BuildGameControl<CUIControlButtonRest>},
    {"GUISTORE", 0, 0, 13, 13, BuildGameControl<CUIControlButtonScreenSwitchParty>},
    {"GUISTORE", 0, 0, 14, 14, BuildGameControl<CUIControlButtonPartyAI>},
    {"GUISTORE", 1, 1, 0, 5, BuildGameControl<CUIControlButtonStorePortrait>},
    {"GUISTORE", 1, 1, 50, 55, BuildGameControl<CUIControlButtonPortraitHitPoints>},
    {"GUISTORE", 2, 2, 2, 2, BuildGameControl<CUIControlButtonStoreBuy>},
    {"GUISTORE", 2, 2, 3, 3, BuildGameControl<CUIControlButtonStoreSell>},
    {"GUISTORE", 2, 2, 5, 10, BuildGameControl<CUIControlButtonStoreStoreItem>},
    {"GUISTORE", 2, 2, 11, 11, BuildGameControl<CUIControlScrollBarStoreStoreItems>},
    {"GUISTORE", 2, 2, 12, 12, BuildGameControl<CUIControlScrollBarStoreGroupItems>},
    {"GUISTORE", 2, 2, 13, 18, BuildGameControl<CUIControlButtonStoreGroupItem>},
    {"GUISTORE", 2, 2, 44, 44, BuildGameControl<CUIControlNumberPair>},
    {"GUISTORE", 2, 2, 50, 50, BuildGameControl<CUIControlButtonStoreCloseBag>},
    {"GUISTORE", 3, 3, 0, 0, BuildGameControl<CUIControlButtonStoreDone>},
    {"GUISTORE", 3, 3, 1, 4, BuildGameControl<CUIControlButtonStoreBottomBar>},
    {"GUISTORE", 4, 4, 5, 5, BuildGameControl<CUIControlButtonStoreIdentify>},
    {"GUISTORE", 4, 4, 7, 7, BuildGameControl<CUIControlScrollBarStoreIdentifyItems>},
    {"GUISTORE", 4, 4, 8, 13, BuildGameControl<CUIControlButtonStoreGroupItem>},
    {"GUISTORE", 4, 4, 23, 23, BuildGameControl<CUIControlTextDisplay>},
    {"GUISTORE", 4, 4, 24, 24, BuildGameControl<CUIControlScrollBar>},
    {"GUISTORE", 5, 5, 5, 5, BuildGameControl<CUIControlButtonStoreBuySpell>},
    {"GUISTORE", 5, 5, 7, 7, BuildGameControl<CUIControlScrollBarStoreSpellItems>},
    {"GUISTORE", 5, 5, 8, 13, BuildGameControl<CUIControlButtonStoreSpellItem>},
    {"GUISTORE", 5, 5, 23, 23, BuildGameControl<CUIControlTextDisplay>},
    {"GUISTORE", 5, 5, 24, 24, BuildGameControl<CUIControlScrollBar>},
    {"GUISTORE", 7, 7, 0, 3, BuildGameControl<CUIControlButtonStoreRoomIcon>},
    {"GUISTORE", 7, 7, 4, 7, BuildGameControl<CUIControlButtonStoreRoomType>},
    {"GUISTORE", 7, 7, 11, 11, BuildGameControl<CUIControlButtonStoreRent>},
    {"GUISTORE", 7, 7, 12, 12, BuildGameControl<CUIControlTextDisplay>},
    {"GUISTORE", 7, 7, 13, 13, BuildGameControl<CUIControlScrollBar>},
    {"GUISTORE", 8, 8, 5, 5, BuildGameControl<CUIControlScrollBarStoreDrinkItems>},
    {"GUISTORE", 8, 8, 13, 13, BuildGameControl<CUIControlTextDisplay>},
    {"GUISTORE", 8, 8, 14, 14, BuildGameControl<CUIControlScrollBar>},
    {"GUISTORE", 8, 8, 40, 47, BuildGameControl<CUIControlButtonStoreDrink>},
    {"GUISTORE", 10, 11, 0, 1, BuildGameControl<CUIControlButtonStoreError>},
    {"GUISTORE", 10, 11, 3, 3, BuildGameControl<CUIControlTextDisplay>},
    {"GUISTORE", 12, 12, 2, 2, BuildGameControl<CUIControlButtonItemDisplay>},
    {"GUISTORE", 12, 12, 4, 4, BuildGameControl<CUIControlButtonStorePopupDone>},
    {"GUISTORE", 12, 12, 5, 5, BuildGameControl<CUIControlTextDisplay>},
    {"GUISTORE", 12, 12, 6, 6, BuildGameControl<CUIControlScrollBar>},
    {"GUISTORE", 12, 12, 7, 7, BuildGameControl<CUIControlButtonItemPicture>},
    {"GUISTORE", 12, 12, 9, 9, BuildGameControl<CUIControlButtonStoreOpenBag>},
    {"GUISTORE", 14, 14, 2, 2, BuildGameControl<CUIControlButtonSpellbookIcon>},
    {"GUISTORE", 14, 14, 3, 3, BuildGameControl<CUIControlTextDisplay>},
    {"GUISTORE", 14, 14, 4, 4, BuildGameControl<CUIControlScrollBar>},
    {"GUISTORE", 14, 14, 5, 5, BuildGameControl<CUIControlButtonStorePopupDone>},
    {"GUISTORE", 15, 15, 0, 0, BuildGameControl<CUIControlButtonStoreDone>},
    {"GUISTORE", 15, 15, 1, 4, BuildGameControl<CUIControlButtonStoreBottomBar>},
    {"GUISTORE", 15, 15, 6, 6, BuildGameControl<CUIControlTextDisplay>},
    {"GUISTORE", 15, 15, 7, 7, BuildGameControl<CUIControlScrollBar>},
    {"GUISTORE", 15, 15, 8, 8, BuildGameControl<CUIControlEditMultiPlayerChat>},
    {"GUISTORE", 20, 20, 0, 0, BuildGameControl<CUIControlButtonStoreQuantityIcon>},
    {"GUISTORE", 20, 20, 1, 1, BuildGameControl<CUIControlButtonStoreQuantityCancel>},
    {"GUISTORE", 20, 20, 2, 2, BuildGameControl<CUIControlButtonStoreQuantityDone>},
    {"GUISTORE", 20, 20, 3, 4, BuildGameControl<CUIControlButtonStoreQuantityStep>},
    {"GUISTORE", 20, 20, 6, 6, BuildGameControl<CUIControlEditStoreQuantity>},
};

} // namespace

// The way out for the rows, which the unnamed namespace hides from other files. The call uses no
// member of the screen and runs no builder; it passes on where the rows start and how many there
// are. The array has static storage, so the pointer stays good for the whole run and the receiver
// has nothing to free. A control added to a panel needs a row in the array, while this method can
// stay as it is.
CGameControlTable CScreenStore::ControlTable()
{
    // std::size takes the length from the array's type at compile time, so a row added or removed
    // is counted without a second edit. That works because s_aStoreRows is a true array in this
    // scope; as a bare pointer it would not compile. The cast turns the unsigned result into an
    // int, and the number of rows is far too small to lose anything by it.
    return {s_aStoreRows, (int)std::size(s_aStoreRows)};
}
