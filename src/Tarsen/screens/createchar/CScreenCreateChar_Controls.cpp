// The control factory's rows for "GUICG", the panel file of the character creation screen: the
// main panel's classes and, on every pop-up, its done and cancel buttons, text areas, scroll
// bars and choice controls.
#include "Tarsen/screens/createchar/CScreenCreateChar.h"

#include <iterator>

#include "Tarsen/screens/createchar/CUIControlButtonCharGenAbilityLabel.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenAbilityPlusMinus.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenAbilityRecall.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenAbilityReroll.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenAbilityReset.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenAbilityStore.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenAccept.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenAlignment.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenBack.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenBiography.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenBiographyClear.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenBiographyRevert.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenCancel.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenColor.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenColorPart.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenCustomPortrait.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenFeatLabel.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenFeatPlusMinus.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenFeatRank.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenGender.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenHatedRace.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenImport.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenKit.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenLearnSpell.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenMemorizePriestSpell.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenMemorizeSpell.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenOrder.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenPlaySound.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenPopupCancel.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenPopupDone.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenPortraitNext.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenPortraitPrevious.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenPreview.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenRace.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenSkillLabel.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenSkillPlusMinus.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenSpellAutoPick.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenStep.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenSubrace.h"
#include "Tarsen/screens/createchar/CUIControlEditCharGenName.h"
#include "Tarsen/screens/createchar/CUIControlScrollBarCharGenFeats.h"
#include "Tarsen/screens/createchar/CUIControlScrollBarCharGenHatedRaces.h"
#include "Tarsen/screens/createchar/CUIControlScrollBarCharGenSkills.h"
#include "Tarsen/screens/createchar/CUIControlTextDisplayCharGenExport.h"
#include "Tarsen/screens/createchar/CUIControlTextDisplayCharGenImport.h"
#include "Tarsen/screens/createchar/CUIControlTextDisplayCharGenPortraits.h"
#include "Tarsen/screens/createchar/CUIControlTextDisplayCharGenSounds.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenClass.h"
#include "Tarsen/ui/CUIControlButtonCharGenPortrait.h"
#include "Tarsen/ui/CUIControlButtonPortraitPreview.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlEditMultiLineScrolled.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlScrollBarEditMultiLine.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

// Each row ties a control class to a panel, given twice as first and last, and to an inclusive
// range of control ids: {2, 2, 2, 12} covers the eleven class buttons on controls 2 to 12 of panel
// 2. The rows run by panel and then by control, and no two ranges overlap, so a control matches at
// most one row. Keep that when adding one. The done button isn't always control 0: it is 11 on
// panel 15, 6 on panel 18 and 1 on panel 51. Gaps in the ids split a class over several rows, as
// with controls 2 to 9 and 13 on panel 12.
const CGameControlRow s_aCreateCharRows[] = {
    {"GUICG", 0, 0, 0, 7, BuildGameControl<CUIControlButtonCharGenStep>},
    {"GUICG", 0, 0, 8, 8, BuildGameControl<CUIControlButtonCharGenAccept>},
    {"GUICG", 0, 0, 9, 9, BuildGameControl<CUIControlTextDisplay>},
    {"GUICG", 0, 0, 10, 10, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 0, 0, 11, 11, BuildGameControl<CUIControlButtonCharGenBack>},
    {"GUICG", 0, 0, 12, 12, BuildGameControl<CUIControlButtonCharGenPortrait>},
    {"GUICG", 0, 0, 13, 13, BuildGameControl<CUIControlButtonCharGenImport>},
    {"GUICG", 0, 0, 15, 15, BuildGameControl<CUIControlButtonCharGenCancel>},
    {"GUICG", 0, 0, 16, 16, BuildGameControl<CUIControlButtonCharGenBiography>},
    {"GUICG", 1, 1, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 1, 1, 2, 3, BuildGameControl<CUIControlButtonCharGenGender>},
    {"GUICG", 1, 1, 4, 4, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 1, 1, 5, 5, BuildGameControl<CUIControlTextDisplay>},
    {"GUICG", 1, 1, 6, 6, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 1, 1, 7, 8, BuildGameControl<CUIControlButtonCharGenGender>},
    {"GUICG", 2, 2, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 2, 2, 2, 12, BuildGameControl<CUIControlButtonCharGenClass>},
    {"GUICG", 2, 2, 15, 15, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 2, 2, 16, 16, BuildGameControl<CUIControlTextDisplay>},
    {"GUICG", 2, 2, 17, 17, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 3, 3, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 3, 3, 2, 10, BuildGameControl<CUIControlButtonCharGenAlignment>},
    {"GUICG", 3, 3, 11, 11, BuildGameControl<CUIControlTextDisplay>},
    {"GUICG", 3, 3, 12, 12, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 3, 3, 13, 13, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 4, 4, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 4, 4, 2, 2, BuildGameControl<CUIControlButtonCharGenAbilityReroll>},
    {"GUICG", 4, 4, 16, 27, BuildGameControl<CUIControlButtonCharGenAbilityPlusMinus>},
    {"GUICG", 4, 4, 28, 28, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 4, 4, 29, 29, BuildGameControl<CUIControlTextDisplay>},
    {"GUICG", 4, 4, 30, 35, BuildGameControl<CUIControlButtonCharGenAbilityLabel>},
    {"GUICG", 4, 4, 36, 36, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 4, 4, 37, 37, BuildGameControl<CUIControlButtonCharGenAbilityStore>},
    {"GUICG", 4, 4, 38, 38, BuildGameControl<CUIControlButtonCharGenAbilityRecall>},
    {"GUICG", 4, 4, 43, 43, BuildGameControl<CUIControlButtonCharGenAbilityReset>},
    {"GUICG", 5, 5, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 5, 5, 2, 2, BuildGameControl<CUIControlEditCharGenName>},
    {"GUICG", 5, 5, 3, 3, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 6, 6, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 6, 6, 14, 35, BuildGameControl<CUIControlButtonCharGenSkillPlusMinus>},
    {"GUICG", 6, 6, 91, 91, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 6, 6, 92, 92, BuildGameControl<CUIControlTextDisplay>},
    {"GUICG", 6, 6, 93, 103, BuildGameControl<CUIControlButtonCharGenSkillLabel>},
    {"GUICG", 6, 6, 104, 104, BuildGameControl<CUIControlScrollBarCharGenSkills>},
    {"GUICG", 6, 6, 105, 105, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 7, 7, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 7, 7, 2, 25, BuildGameControl<CUIControlButtonCharGenLearnSpell>},
    {"GUICG", 7, 7, 26, 26, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 7, 7, 27, 27, BuildGameControl<CUIControlTextDisplay>},
    {"GUICG", 7, 7, 29, 29, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 7, 7, 30, 30, BuildGameControl<CUIControlButtonCharGenSpellAutoPick>},
    {"GUICG", 8, 8, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 8, 8, 2, 8, BuildGameControl<CUIControlButtonCharGenRace>},
    {"GUICG", 8, 8, 9, 9, BuildGameControl<CUIControlTextDisplay>},
    {"GUICG", 8, 8, 10, 10, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 8, 8, 11, 11, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 11, 11, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 11, 11, 1, 1, BuildGameControl<CUIControlButtonPortraitPreview>},
    {"GUICG", 11, 11, 2, 2, BuildGameControl<CUIControlButtonCharGenPortraitPrevious>},
    {"GUICG", 11, 11, 3, 3, BuildGameControl<CUIControlButtonCharGenPortraitNext>},
    {"GUICG", 11, 11, 5, 5, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 11, 11, 6, 6, BuildGameControl<CUIControlButtonCharGenCustomPortrait>},
    {"GUICG", 12, 12, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 12, 12, 2, 9, BuildGameControl<CUIControlButtonCharGenKit>},
    {"GUICG", 12, 12, 10, 10, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 12, 12, 11, 11, BuildGameControl<CUIControlTextDisplay>},
    {"GUICG", 12, 12, 12, 12, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 12, 12, 13, 13, BuildGameControl<CUIControlButtonCharGenKit>},
    {"GUICG", 13, 13, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 13, 13, 1, 1, BuildGameControl<CUIControlButtonCharGenPreview>},
    {"GUICG", 13, 13, 2, 5, BuildGameControl<CUIControlButtonCharGenColorPart>},
    {"GUICG", 13, 13, 13, 13, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 14, 14, 0, 33, BuildGameControl<CUIControlButtonCharGenColor>},
    {"GUICG", 14, 14, 35, 35, BuildGameControl<CUIControlButtonCharGenColor>},
    {"GUICG", 15, 15, 1, 1, BuildGameControl<CUIControlScrollBarCharGenHatedRaces>},
    {"GUICG", 15, 15, 8, 8, BuildGameControl<CUIControlTextDisplay>},
    {"GUICG", 15, 15, 9, 9, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 15, 15, 10, 10, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 15, 15, 11, 11, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 15, 15, 22, 32, BuildGameControl<CUIControlButtonCharGenHatedRace>},
    {"GUICG", 16, 16, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 16, 16, 2, 13, BuildGameControl<CUIControlButtonCharGenMemorizeSpell>},
    {"GUICG", 16, 16, 26, 26, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 16, 16, 27, 27, BuildGameControl<CUIControlTextDisplay>},
    {"GUICG", 16, 16, 29, 29, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 17, 17, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 17, 17, 2, 13, BuildGameControl<CUIControlButtonCharGenMemorizePriestSpell>},
    {"GUICG", 17, 17, 26, 26, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 17, 17, 27, 27, BuildGameControl<CUIControlTextDisplay>},
    {"GUICG", 17, 17, 29, 29, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 18, 18, 0, 1, BuildGameControl<CUIControlButtonCharGenPortrait>},
    {"GUICG", 18, 18, 2, 2, BuildGameControl<CUIControlTextDisplayCharGenPortraits>},
    {"GUICG", 18, 18, 3, 3, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 18, 18, 4, 4, BuildGameControl<CUIControlTextDisplayCharGenPortraits>},
    {"GUICG", 18, 18, 5, 5, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 18, 18, 6, 6, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 18, 18, 7, 7, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 19, 19, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 19, 19, 10, 10, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 19, 19, 45, 45, BuildGameControl<CUIControlTextDisplayCharGenSounds>},
    {"GUICG", 19, 19, 46, 46, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 19, 19, 47, 47, BuildGameControl<CUIControlButtonCharGenPlaySound>},
    {"GUICG", 19, 19, 50, 50, BuildGameControl<CUIControlTextDisplay>},
    {"GUICG", 19, 19, 51, 51, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 20, 20, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 20, 20, 1, 1, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 20, 20, 2, 2, BuildGameControl<CUIControlTextDisplayCharGenImport>},
    {"GUICG", 20, 20, 3, 3, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 20, 20, 4, 4, BuildGameControl<CUIControlTextDisplay>},
    {"GUICG", 20, 20, 5, 5, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 21, 21, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 21, 21, 1, 1, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 21, 21, 2, 2, BuildGameControl<CUIControlTextDisplayCharGenExport>},
    {"GUICG", 21, 21, 3, 3, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 21, 21, 4, 4, BuildGameControl<CUIControlTextDisplay>},
    {"GUICG", 21, 21, 5, 5, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 21, 21, 7, 7, BuildGameControl<CUIControlEditCharGenName>},
    {"GUICG", 51, 51, 1, 1, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 51, 51, 2, 2, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 51, 51, 3, 3, BuildGameControl<CUIControlScrollBarEditMultiLine>},
    {"GUICG", 51, 51, 4, 4, BuildGameControl<CUIControlEditMultiLineScrolled>},
    {"GUICG", 51, 51, 5, 5, BuildGameControl<CUIControlButtonCharGenBiographyClear>},
    {"GUICG", 51, 51, 6, 6, BuildGameControl<CUIControlButtonCharGenBiographyRevert>},
    {"GUICG", 52, 52, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 52, 52, 1, 10, BuildGameControl<CUIControlButtonCharGenOrder>},
    {"GUICG", 52, 52, 12, 12, BuildGameControl<CUIControlTextDisplay>},
    {"GUICG", 52, 52, 13, 13, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 52, 52, 14, 14, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 53, 53, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 53, 53, 1, 1, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 53, 53, 2, 2, BuildGameControl<CUIControlTextDisplay>},
    {"GUICG", 54, 54, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 54, 54, 1, 4, BuildGameControl<CUIControlButtonCharGenSubrace>},
    {"GUICG", 54, 54, 6, 6, BuildGameControl<CUIControlTextDisplay>},
    {"GUICG", 54, 54, 7, 7, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 54, 54, 8, 8, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
    {"GUICG", 55, 55, 0, 0, BuildGameControl<CUIControlButtonCharGenPopupDone>},
    {"GUICG", 55, 55, 14, 35, BuildGameControl<CUIControlButtonCharGenFeatPlusMinus>},
    {"GUICG", 55, 55, 36, 90, BuildGameControl<CUIControlButtonCharGenFeatRank>},
    {"GUICG", 55, 55, 91, 91, BuildGameControl<CUIControlScrollBar>},
    {"GUICG", 55, 55, 92, 92, BuildGameControl<CUIControlTextDisplay>},
    {"GUICG", 55, 55, 93, 103, BuildGameControl<CUIControlButtonCharGenFeatLabel>},
    {"GUICG", 55, 55, 104, 104, BuildGameControl<CUIControlScrollBarCharGenFeats>},
    {"GUICG", 55, 55, 105, 105, BuildGameControl<CUIControlButtonCharGenPopupCancel>},
};

} // namespace

// Hands the rows to the caller without giving up ownership. The array has static storage, so its
// address stays valid after the call, and the rows are constant and can't be changed through the
// table.
CGameControlTable CScreenCreateChar::ControlTable()
{
    // The count is taken from the array itself, so a row can be added or removed above without a
    // number to adjust here.
    return {s_aCreateCharRows, (int)std::size(s_aCreateCharRows)};
}
