// The control factory's rows for "GUIREC", the panel file of the character record screen: the
// screen's own classes, the side bar's, and the plain interface classes of the biography edit
// and its scroll bar.
#include "Tarsen/screens/character/CScreenCharacter.h"

#include <iterator>

#include "Tarsen/screens/character/CUIControlButtonCharacterAbilityLabel.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterAbilityPlusMinus.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterBiography.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterBiographyClear.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterBiographyRevert.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterClass.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterClassDescription.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterCustomPortrait.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterCustomize.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterCustomizeChoice.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterErrorButton.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterExport.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterFeatLabel.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterFeatPlusMinus.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterFeatRank.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterHatedRace.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterKit.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterLevelUp.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterPage.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterPlaySound.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterPopupCancel.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterPopupDone.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterPortraitNext.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterPortraitPrevious.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterRaceDescription.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterRulesHelp.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterRulesHelpTopic.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterSkillLabel.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterSkillPlusMinus.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterSpell.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterStatisticsDone.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterTextExport.h"
#include "Tarsen/screens/character/CUIControlEditCharacterFileName.h"
#include "Tarsen/screens/character/CUIControlScrollBarCharacterFeats.h"
#include "Tarsen/screens/character/CUIControlScrollBarCharacterHatedRaces.h"
#include "Tarsen/screens/character/CUIControlScrollBarCharacterRulesHelp.h"
#include "Tarsen/screens/character/CUIControlScrollBarCharacterSkills.h"
#include "Tarsen/screens/character/CUIControlTextDisplayCharacterFiles.h"
#include "Tarsen/screens/character/CUIControlTextDisplayCharacterPortraits.h"
#include "Tarsen/screens/character/CUIControlTextDisplayCharacterScripts.h"
#include "Tarsen/screens/character/CUIControlTextDisplayCharacterSounds.h"
#include "Tarsen/ui/CUIControlButtonClock.h"
#include "Tarsen/ui/CUIControlButtonPartyAI.h"
#include "Tarsen/ui/CUIControlButtonPortraitBitmap.h"
#include "Tarsen/ui/CUIControlButtonPortraitHitPoints.h"
#include "Tarsen/ui/CUIControlButtonPortraitPreview.h"
#include "Tarsen/ui/CUIControlButtonRest.h"
#include "Tarsen/ui/CUIControlButtonScreenPortrait.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchInventory.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchJournal.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchMap.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchOptions.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchParty.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchReturn.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchSpellbook.h"
#include "Tarsen/ui/CUIControlEditMultiLineScrolled.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlScrollBarEditMultiLine.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

// Maps a panel and control id of this screen to the function that builds the control. In each row
// the first pair of numbers is a range of panel ids and the second a range of control ids, both
// inclusive: {9, 10, 0, 1} covers buttons 0 and 1 of panels 9 and 10. No id pair falls in two
// rows, so the order of the rows decides nothing, and a new row must keep it so. RefuseGameControl
// rows close whole panels (3, 5, 14-15, 21-49, 58 and up) and the ids of panel 50 from 4 on.
// ControlTable hands the rows out.
const CGameControlRow s_aCharacterRows[] = {
    {"GUIREC", 0, 0, 4, 4, BuildGameControl<CUIControlButtonScreenSwitchSpellbook>},
    {"GUIREC", 0, 0, 5, 5, BuildGameControl<CUIControlButtonScreenSwitchInventory>},
    {"GUIREC", 0, 0, 6, 6, BuildGameControl<CUIControlButtonScreenSwitchJournal>},
    {"GUIREC", 0, 0, 7, 7, BuildGameControl<CUIControlButtonScreenSwitchMap>},
    {"GUIREC", 0, 0, 8, 8, BuildGameControl<CUIControlButtonScreenSwitchReturn>},
    {"GUIREC", 0, 0, 9, 9, BuildGameControl<CUIControlButtonScreenSwitchOptions>},
    {"GUIREC", 0, 0, 10, 10, BuildGameControl<CUIControlButtonClock>},
    {"GUIREC", 0, 0, 12, 12, BuildGameControl<CUIControlButtonRest>},
    {"GUIREC", 0, 0, 13, 13, BuildGameControl<CUIControlButtonScreenSwitchParty>},
    {"GUIREC", 0, 0, 14, 14, BuildGameControl<CUIControlButtonPartyAI>},
    {"GUIREC", 1, 1, 0, 5, BuildGameControl<CUIControlButtonScreenPortrait>},
    {"GUIREC", 1, 1, 50, 55, BuildGameControl<CUIControlButtonPortraitHitPoints>},
    {"GUIREC", 2, 2, 1, 1, BuildGameControl<CUIControlButtonCharacterRulesHelp>},
    {"GUIREC", 2, 2, 2, 2, BuildGameControl<CUIControlButtonPortraitBitmap>},
    {"GUIREC", 2, 2, 36, 36, BuildGameControl<CUIControlButtonCharacterExport>},
    {"GUIREC", 2, 2, 37, 37, BuildGameControl<CUIControlButtonCharacterLevelUp>},
    {"GUIREC", 2, 2, 45, 45, BuildGameControl<CUIControlTextDisplay>},
    {"GUIREC", 2, 2, 46, 46, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 2, 2, 50, 50, BuildGameControl<CUIControlButtonCharacterCustomize>},
    {"GUIREC", 2, 2, 51, 51, BuildGameControl<CUIControlButtonCharacterTextExport>},
    {"GUIREC", 2, 2, 52, 52, BuildGameControl<CUIControlButtonCharacterClassDescription>},
    {"GUIREC", 2, 2, 53, 53, BuildGameControl<CUIControlButtonCharacterRaceDescription>},
    {"GUIREC", 2, 2, 59, 59, BuildGameControl<CUIControlButtonCharacterBiography>},
    {"GUIREC", 2, 2, 60, 63, BuildGameControl<CUIControlButtonCharacterPage>},
    {"GUIREC", 3, 3, 0, CGAMECONTROL_LAST_ID, RefuseGameControl},
    {"GUIREC", 4, 4, 24, 24, BuildGameControl<CUIControlButtonCharacterStatisticsDone>},
    {"GUIREC", 4, 4, 26, 26, BuildGameControl<CUIControlButtonCharacterBiography>},
    {"GUIREC", 5, 5, 0, CGAMECONTROL_LAST_ID, RefuseGameControl},
    {"GUIREC", 6, 6, 0, 0, BuildGameControl<CUIControlButtonCharacterPopupDone>},
    {"GUIREC", 6, 6, 2, 10, BuildGameControl<CUIControlButtonCharacterKit>},
    {"GUIREC", 6, 6, 11, 11, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 6, 6, 12, 12, BuildGameControl<CUIControlButtonCharacterPopupCancel>},
    {"GUIREC", 6, 6, 13, 13, BuildGameControl<CUIControlTextDisplay>},
    {"GUIREC", 7, 7, 0, 0, BuildGameControl<CUIControlButtonCharacterPopupDone>},
    {"GUIREC", 7, 7, 16, 27, BuildGameControl<CUIControlButtonCharacterAbilityPlusMinus>},
    {"GUIREC", 7, 7, 28, 28, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 7, 7, 29, 29, BuildGameControl<CUIControlTextDisplay>},
    {"GUIREC", 7, 7, 30, 35, BuildGameControl<CUIControlButtonCharacterAbilityLabel>},
    {"GUIREC", 7, 7, 36, 36, BuildGameControl<CUIControlButtonCharacterPopupCancel>},
    {"GUIREC", 8, 8, 0, 29, BuildGameControl<CUIControlButtonCharacterSpell>},
    {"GUIREC", 8, 8, 30, 30, BuildGameControl<CUIControlTextDisplay>},
    {"GUIREC", 8, 8, 31, 31, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 8, 8, 32, 32, BuildGameControl<CUIControlButtonCharacterPopupCancel>},
    {"GUIREC", 8, 8, 33, 33, BuildGameControl<CUIControlButtonCharacterPopupDone>},
    {"GUIREC", 9, 10, 0, 1, BuildGameControl<CUIControlButtonCharacterErrorButton>},
    {"GUIREC", 9, 10, 3, 3, BuildGameControl<CUIControlTextDisplay>},
    {"GUIREC", 11, 11, 2, 2, BuildGameControl<CUIControlTextDisplayCharacterScripts>},
    {"GUIREC", 11, 11, 3, 3, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 11, 11, 4, 4, BuildGameControl<CUIControlTextDisplay>},
    {"GUIREC", 11, 11, 5, 5, BuildGameControl<CUIControlButtonCharacterPopupDone>},
    {"GUIREC", 11, 11, 6, 6, BuildGameControl<CUIControlButtonCharacterPopupCancel>},
    {"GUIREC", 11, 11, 7, 7, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 12, 12, 0, 0, BuildGameControl<CUIControlTextDisplay>},
    {"GUIREC", 12, 12, 1, 1, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 12, 12, 2, 2, BuildGameControl<CUIControlButtonCharacterPopupDone>},
    {"GUIREC", 13, 13, 0, 0, BuildGameControl<CUIControlTextDisplayCharacterFiles>},
    {"GUIREC", 13, 13, 1, 1, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 13, 13, 2, 2, BuildGameControl<CUIControlTextDisplay>},
    {"GUIREC", 13, 13, 3, 3, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 13, 13, 4, 4, BuildGameControl<CUIControlButtonCharacterPopupDone>},
    {"GUIREC", 13, 13, 5, 5, BuildGameControl<CUIControlButtonCharacterPopupCancel>},
    {"GUIREC", 13, 13, 6, 6, BuildGameControl<CUIControlEditCharacterFileName>},
    {"GUIREC", 14, 15, 0, CGAMECONTROL_LAST_ID, RefuseGameControl},
    {"GUIREC", 16, 16, 1, 1, BuildGameControl<CUIControlScrollBarCharacterHatedRaces>},
    {"GUIREC", 16, 16, 8, 8, BuildGameControl<CUIControlTextDisplay>},
    {"GUIREC", 16, 16, 9, 9, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 16, 16, 10, 10, BuildGameControl<CUIControlButtonCharacterPopupDone>},
    {"GUIREC", 16, 16, 11, 11, BuildGameControl<CUIControlButtonCharacterPopupCancel>},
    {"GUIREC", 16, 16, 22, 32, BuildGameControl<CUIControlButtonCharacterHatedRace>},
    {"GUIREC", 17, 17, 0, 1, BuildGameControl<CUIControlButtonCharacterCustomizeChoice>},
    {"GUIREC", 17, 17, 3, 3, BuildGameControl<CUIControlButtonCharacterCustomizeChoice>},
    {"GUIREC", 17, 17, 5, 5, BuildGameControl<CUIControlTextDisplay>},
    {"GUIREC", 17, 17, 6, 6, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 17, 17, 7, 7, BuildGameControl<CUIControlButtonCharacterPopupDone>},
    {"GUIREC", 17, 17, 8, 8, BuildGameControl<CUIControlButtonCharacterPopupCancel>},
    {"GUIREC", 17, 17, 9, 9, BuildGameControl<CUIControlButtonCharacterCustomizeChoice>},
    {"GUIREC", 18, 18, 0, 0, BuildGameControl<CUIControlButtonPortraitPreview>},
    {"GUIREC", 18, 18, 1, 1, BuildGameControl<CUIControlButtonCharacterPortraitPrevious>},
    {"GUIREC", 18, 18, 2, 2, BuildGameControl<CUIControlButtonCharacterPortraitNext>},
    {"GUIREC", 18, 18, 3, 3, BuildGameControl<CUIControlButtonCharacterPopupDone>},
    {"GUIREC", 18, 18, 4, 4, BuildGameControl<CUIControlButtonCharacterPopupCancel>},
    {"GUIREC", 18, 18, 5, 5, BuildGameControl<CUIControlButtonCharacterCustomPortrait>},
    {"GUIREC", 19, 19, 0, 1, BuildGameControl<CUIControlButtonPortraitBitmap>},
    {"GUIREC", 19, 19, 2, 3, BuildGameControl<CUIControlTextDisplayCharacterPortraits>},
    {"GUIREC", 19, 19, 4, 5, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 19, 19, 10, 10, BuildGameControl<CUIControlButtonCharacterPopupDone>},
    {"GUIREC", 19, 19, 11, 11, BuildGameControl<CUIControlButtonCharacterPopupCancel>},
    {"GUIREC", 20, 20, 5, 5, BuildGameControl<CUIControlTextDisplayCharacterSounds>},
    {"GUIREC", 20, 20, 6, 6, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 20, 20, 7, 7, BuildGameControl<CUIControlButtonCharacterPlaySound>},
    {"GUIREC", 20, 20, 8, 8, BuildGameControl<CUIControlTextDisplay>},
    {"GUIREC", 20, 20, 9, 9, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 20, 20, 10, 10, BuildGameControl<CUIControlButtonCharacterPopupDone>},
    {"GUIREC", 20, 20, 11, 11, BuildGameControl<CUIControlButtonCharacterPopupCancel>},
    {"GUIREC", 21, 49, 0, CGAMECONTROL_LAST_ID, RefuseGameControl},
    {"GUIREC", 50, 50, 0, 2, BuildGameControl<CUIControlButtonCharacterErrorButton>},
    {"GUIREC", 50, 50, 3, 3, BuildGameControl<CUIControlTextDisplay>},
    {"GUIREC", 50, 50, 4, CGAMECONTROL_LAST_ID, RefuseGameControl},
    {"GUIREC", 51, 51, 1, 1, BuildGameControl<CUIControlButtonCharacterPopupDone>},
    {"GUIREC", 51, 51, 2, 2, BuildGameControl<CUIControlButtonCharacterPopupCancel>},
    {"GUIREC", 51, 51, 3, 3, BuildGameControl<CUIControlScrollBarEditMultiLine>},
    {"GUIREC", 51, 51, 4, 4, BuildGameControl<CUIControlEditMultiLineScrolled>},
    {"GUIREC", 51, 51, 5, 5, BuildGameControl<CUIControlButtonCharacterBiographyClear>},
    {"GUIREC", 51, 51, 6, 6, BuildGameControl<CUIControlButtonCharacterBiographyRevert>},
    {"GUIREC", 52, 53, 0, 0, BuildGameControl<CUIControlTextDisplay>},
    {"GUIREC", 52, 53, 1, 1, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 52, 53, 2, 2, BuildGameControl<CUIControlButtonCharacterPopupDone>},
    {"GUIREC", 54, 54, 0, 0, BuildGameControl<CUIControlButtonCharacterPopupDone>},
    {"GUIREC", 54, 54, 2, 12, BuildGameControl<CUIControlButtonCharacterClass>},
    {"GUIREC", 54, 54, 13, 13, BuildGameControl<CUIControlTextDisplay>},
    {"GUIREC", 54, 54, 14, 14, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 54, 54, 27, 27, BuildGameControl<CUIControlButtonCharacterPopupCancel>},
    {"GUIREC", 55, 55, 0, 0, BuildGameControl<CUIControlButtonCharacterPopupDone>},
    {"GUIREC", 55, 55, 14, 31, BuildGameControl<CUIControlButtonCharacterSkillPlusMinus>},
    {"GUIREC", 55, 55, 91, 91, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 55, 55, 92, 92, BuildGameControl<CUIControlTextDisplay>},
    {"GUIREC", 55, 55, 93, 101, BuildGameControl<CUIControlButtonCharacterSkillLabel>},
    {"GUIREC", 55, 55, 104, 104, BuildGameControl<CUIControlScrollBarCharacterSkills>},
    {"GUIREC", 55, 55, 105, 105, BuildGameControl<CUIControlButtonCharacterPopupCancel>},
    {"GUIREC", 56, 56, 0, 0, BuildGameControl<CUIControlButtonCharacterPopupDone>},
    {"GUIREC", 56, 56, 14, 31, BuildGameControl<CUIControlButtonCharacterFeatPlusMinus>},
    {"GUIREC", 56, 56, 36, 80, BuildGameControl<CUIControlButtonCharacterFeatRank>},
    {"GUIREC", 56, 56, 91, 91, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 56, 56, 92, 92, BuildGameControl<CUIControlTextDisplay>},
    {"GUIREC", 56, 56, 93, 101, BuildGameControl<CUIControlButtonCharacterFeatLabel>},
    {"GUIREC", 56, 56, 104, 104, BuildGameControl<CUIControlScrollBarCharacterFeats>},
    {"GUIREC", 56, 56, 105, 105, BuildGameControl<CUIControlButtonCharacterPopupCancel>},
    {"GUIREC", 57, 57, 1, 1, BuildGameControl<CUIControlButtonCharacterPopupDone>},
    {"GUIREC", 57, 57, 2, 2, BuildGameControl<CUIControlTextDisplay>},
    {"GUIREC", 57, 57, 3, 3, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 57, 57, 4, 4, BuildGameControl<CUIControlScrollBarCharacterRulesHelp>},
    {"GUIREC", 57, 57, 27, 37, BuildGameControl<CUIControlButtonCharacterRulesHelpTopic>},
    {"GUIREC", 57, 57, 71, 81, BuildGameControl<CUIControlButtonCharacterRulesHelpTopic>},
    {"GUIREC", 58, 0xFFFFFFFF, 0, CGAMECONTROL_LAST_ID, RefuseGameControl},
};

} // namespace

// Gives the control factory a view of the rows above. The array has static storage, so the pointer
// stays valid for as long as the program runs, and nothing is built or copied per row here. The
// ids in the rows are a contract with the screen's other methods, which fetch controls by number
// and cast them: control 2 of panel 19 has to be a text display, because the portrait code looks
// it up as one. When a row's class no longer fits such a cast, the helpers that test the result
// skip the control without a message.
CGameControlTable CScreenCharacter::ControlTable()
{
    // The table has no end marker, so the count is what bounds it. Taking it from the array itself
    // keeps it right when rows are added or removed; a count written by hand would cut off the
    // last rows or run past the end.
    return {s_aCharacterRows, (int)std::size(s_aCharacterRows)};
}
