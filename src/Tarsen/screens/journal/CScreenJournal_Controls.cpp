// The control factory's rows for "GUIJRNL", the panel file of the journal screen.
#include "Tarsen/screens/journal/CScreenJournal.h"

#include <iterator>

#include "Tarsen/screens/journal/CUIControlButtonJournalError.h"
#include "Tarsen/screens/journal/CUIControlButtonJournalNotePopup.h"
#include "Tarsen/screens/journal/CUIControlButtonJournalPage.h"
#include "Tarsen/screens/journal/CUIControlEditMultiLineJournal.h"
#include "Tarsen/screens/journal/CUIControlTextDisplayJournal.h"
#include "Tarsen/ui/CUIControlButtonClock.h"
#include "Tarsen/ui/CUIControlButtonPartyAI.h"
#include "Tarsen/ui/CUIControlButtonPortraitHitPoints.h"
#include "Tarsen/ui/CUIControlButtonRest.h"
#include "Tarsen/ui/CUIControlButtonScreenPortrait.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchCharacter.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchInventory.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchMap.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchOptions.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchParty.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchReturn.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchSpellbook.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

// A row gives the panel file, the first and last panel id, the first and last control id, and the
// function for controls in that range: 7, 8, 0, 1 covers controls 0 and 1 on both panel 7 and
// panel 8. No two rows overlap here, so their order decides nothing; a new row should keep it that
// way. The message pop-ups share control 3 for their text, which lets one constant find it in all
// three. Panels 7 and 8 take buttons 0 and 1 and refuse control 2 and those from 4 up, while panel
// 50 takes a third button.
const CGameControlRow s_aJournalRows[] = {
    {"GUIJRNL", 0, 0, 4, 4, BuildGameControl<CUIControlButtonScreenSwitchSpellbook>},
    {"GUIJRNL", 0, 0, 5, 5, BuildGameControl<CUIControlButtonScreenSwitchInventory>},
    {"GUIJRNL", 0, 0, 6, 6, BuildGameControl<CUIControlButtonScreenSwitchReturn>},
    {"GUIJRNL", 0, 0, 7, 7, BuildGameControl<CUIControlButtonScreenSwitchMap>},
    {"GUIJRNL", 0, 0, 8, 8, BuildGameControl<CUIControlButtonScreenSwitchCharacter>},
    {"GUIJRNL", 0, 0, 9, 9, BuildGameControl<CUIControlButtonScreenSwitchOptions>},
    {"GUIJRNL", 0, 0, 10, 10, BuildGameControl<CUIControlButtonClock>},
    {"GUIJRNL", 0, 0, 12, 12, BuildGameControl<CUIControlButtonRest>},
    {"GUIJRNL", 0, 0, 13, 13, BuildGameControl<CUIControlButtonScreenSwitchParty>},
    {"GUIJRNL", 0, 0, 14, 14, BuildGameControl<CUIControlButtonPartyAI>},
    {"GUIJRNL", 1, 1, 0, 5, BuildGameControl<CUIControlButtonScreenPortrait>},
    {"GUIJRNL", 1, 1, 12, 12, BuildGameControl<CUIControlButtonRest>},
    {"GUIJRNL", 1, 1, 50, 55, BuildGameControl<CUIControlButtonPortraitHitPoints>},
    {"GUIJRNL", 2, 2, 1, 1, BuildGameControl<CUIControlTextDisplayJournal>},
    {"GUIJRNL", 2, 2, 2, 2, BuildGameControl<CUIControlScrollBar>},
    {"GUIJRNL", 2, 2, 3, 4, BuildGameControl<CUIControlButtonJournalPage>},
    {"GUIJRNL", 2, 2, 5, 5, BuildGameControl<CUIControlTextDisplay>},
    {"GUIJRNL", 2, 2, 6, 6, BuildGameControl<CUIControlEditMultiLineJournal>},
    {"GUIJRNL", 7, 8, 0, 1, BuildGameControl<CUIControlButtonJournalError>},
    {"GUIJRNL", 7, 8, 3, 3, BuildGameControl<CUIControlTextDisplay>},
    {"GUIJRNL", 7, 8, 2, 2, RefuseGameControl},
    {"GUIJRNL", 7, 8, 4, CGAMECONTROL_LAST_ID, RefuseGameControl},
    {"GUIJRNL", 9, 9, 0, 0, BuildGameControl<CUIControlEditMultiLineJournal>},
    {"GUIJRNL", 9, 9, 1, 4, BuildGameControl<CUIControlButtonJournalNotePopup>},
    {"GUIJRNL", 50, 50, 0, 2, BuildGameControl<CUIControlButtonJournalError>},
    {"GUIJRNL", 50, 50, 3, 3, BuildGameControl<CUIControlTextDisplay>},
};

} // namespace

// The result points into s_aJournalRows and copies nothing. The array has static storage, so the
// pointer stays good for the whole run.
CGameControlTable CScreenJournal::ControlTable()
{
    // The count comes from the array itself, so a row added or removed above needs no second
    // change here.
    return {s_aJournalRows, (int)std::size(s_aJournalRows)};
}
