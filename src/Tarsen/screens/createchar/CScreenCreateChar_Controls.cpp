// The control factory's rows for "GUICG", added while the creation screen exists: the main
// panel's classes and, on every pop-up, its done and cancel buttons, text areas and scroll
// bars. The pop-ups' own choice controls join these rows with their pop-ups.
#include "Tarsen/screens/createchar/CScreenCreateChar.h"

#include "Tarsen/screens/createchar/CUIControlButtonCharGenAccept.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenBack.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenBiography.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenBiographyClear.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenBiographyRevert.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenCancel.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenColor.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenColorPart.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenCustomPortrait.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenImport.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenPlaySound.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenPopupCancel.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenPopupDone.h"
#include "Tarsen/ui/CUIControlButtonCharGenPortrait.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenPortraitNext.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenPortraitPrevious.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenPreview.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenStep.h"
#include "Tarsen/ui/CUIControlButtonPortraitPreview.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/screens/createchar/CUIControlEditCharGenName.h"
#include "Tarsen/ui/CUIControlEditMultiLineScrolled.h"
#include "Tarsen/ui/CUIControlScrollBarEditMultiLine.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/screens/createchar/CUIControlTextDisplayCharGenExport.h"
#include "Tarsen/screens/createchar/CUIControlTextDisplayCharGenImport.h"
#include "Tarsen/screens/createchar/CUIControlTextDisplayCharGenPortraits.h"
#include "Tarsen/screens/createchar/CUIControlTextDisplayCharGenSounds.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

#define CG_ROW(PANEL, FIRST, LAST, CLASS) {"GUICG", PANEL, PANEL, FIRST, LAST, BuildGameControl<CLASS>}
#define CG_DONE(PANEL, ID) CG_ROW(PANEL, ID, ID, CUIControlButtonCharGenPopupDone)
#define CG_CANCEL(PANEL, ID) CG_ROW(PANEL, ID, ID, CUIControlButtonCharGenPopupCancel)
#define CG_TEXT(PANEL, ID) CG_ROW(PANEL, ID, ID, CUIControlTextDisplay)
#define CG_SCROLL(PANEL, ID) CG_ROW(PANEL, ID, ID, CUIControlScrollBar)

const CGameControlRow s_aCreateCharRows[] = {
    CG_ROW(0, 0, 7, CUIControlButtonCharGenStep),
    CG_ROW(0, 8, 8, CUIControlButtonCharGenAccept),
    CG_TEXT(0, 9),
    CG_SCROLL(0, 10),
    CG_ROW(0, 11, 11, CUIControlButtonCharGenBack),
    CG_ROW(0, 12, 12, CUIControlButtonCharGenPortrait),
    CG_ROW(0, 13, 13, CUIControlButtonCharGenImport),
    CG_ROW(0, 15, 15, CUIControlButtonCharGenCancel),
    CG_ROW(0, 16, 16, CUIControlButtonCharGenBiography),
    CG_DONE(1, 0), CG_SCROLL(1, 4), CG_TEXT(1, 5), CG_CANCEL(1, 6),
    CG_DONE(8, 0), CG_TEXT(8, 9), CG_SCROLL(8, 10), CG_CANCEL(8, 11),
    CG_DONE(54, 0), CG_TEXT(54, 6), CG_SCROLL(54, 7), CG_CANCEL(54, 8),
    CG_DONE(2, 0), CG_SCROLL(2, 15), CG_TEXT(2, 16), CG_CANCEL(2, 17),
    CG_DONE(52, 0), CG_TEXT(52, 12), CG_SCROLL(52, 13), CG_CANCEL(52, 14),
    CG_DONE(12, 0), CG_SCROLL(12, 10), CG_TEXT(12, 11), CG_CANCEL(12, 12),
    CG_DONE(3, 0), CG_TEXT(3, 11), CG_SCROLL(3, 12), CG_CANCEL(3, 13),
    CG_DONE(4, 0), CG_SCROLL(4, 28), CG_TEXT(4, 29), CG_CANCEL(4, 36),
    CG_DONE(53, 0), CG_CANCEL(53, 1), CG_TEXT(53, 2),
    CG_DONE(6, 0), CG_SCROLL(6, 91), CG_TEXT(6, 92), CG_CANCEL(6, 105),
    CG_DONE(55, 0), CG_SCROLL(55, 91), CG_TEXT(55, 92), CG_CANCEL(55, 105),
    CG_SCROLL(15, 9), CG_TEXT(15, 8), CG_CANCEL(15, 10), CG_DONE(15, 11),
    CG_DONE(7, 0), CG_SCROLL(7, 26), CG_TEXT(7, 27), CG_CANCEL(7, 29),
    CG_DONE(16, 0), CG_SCROLL(16, 26), CG_TEXT(16, 27), CG_CANCEL(16, 29),
    CG_DONE(17, 0), CG_SCROLL(17, 26), CG_TEXT(17, 27), CG_CANCEL(17, 29),
    CG_DONE(11, 0), CG_ROW(11, 1, 1, CUIControlButtonPortraitPreview), CG_CANCEL(11, 5),
    CG_ROW(11, 2, 2, CUIControlButtonCharGenPortraitPrevious), CG_ROW(11, 3, 3, CUIControlButtonCharGenPortraitNext),
    CG_ROW(11, 6, 6, CUIControlButtonCharGenCustomPortrait),
    CG_ROW(18, 0, 1, CUIControlButtonCharGenPortrait), CG_SCROLL(18, 3), CG_SCROLL(18, 5), CG_DONE(18, 6),
    CG_CANCEL(18, 7), CG_ROW(18, 2, 2, CUIControlTextDisplayCharGenPortraits),
    CG_ROW(18, 4, 4, CUIControlTextDisplayCharGenPortraits),
    CG_DONE(13, 0), CG_CANCEL(13, 13), CG_ROW(13, 1, 1, CUIControlButtonCharGenPreview),
    CG_ROW(13, 2, 5, CUIControlButtonCharGenColorPart),
    CG_ROW(14, 0, 33, CUIControlButtonCharGenColor), CG_ROW(14, 35, 35, CUIControlButtonCharGenColor),
    CG_DONE(19, 0), CG_CANCEL(19, 10), CG_SCROLL(19, 46), CG_TEXT(19, 50), CG_SCROLL(19, 51),
    CG_ROW(19, 45, 45, CUIControlTextDisplayCharGenSounds), CG_ROW(19, 47, 47, CUIControlButtonCharGenPlaySound),
    CG_DONE(5, 0), CG_ROW(5, 2, 2, CUIControlEditCharGenName), CG_CANCEL(5, 3),
    CG_DONE(51, 1), CG_CANCEL(51, 2), CG_ROW(51, 3, 3, CUIControlScrollBarEditMultiLine),
    CG_ROW(51, 4, 4, CUIControlEditMultiLineScrolled),
    CG_ROW(51, 5, 5, CUIControlButtonCharGenBiographyClear), CG_ROW(51, 6, 6, CUIControlButtonCharGenBiographyRevert),
    CG_DONE(20, 0), CG_CANCEL(20, 1), CG_SCROLL(20, 3), CG_TEXT(20, 4), CG_SCROLL(20, 5),
    CG_ROW(20, 2, 2, CUIControlTextDisplayCharGenImport),
    CG_DONE(21, 0), CG_CANCEL(21, 1), CG_SCROLL(21, 3), CG_TEXT(21, 4), CG_SCROLL(21, 5),
    CG_ROW(21, 2, 2, CUIControlTextDisplayCharGenExport), CG_ROW(21, 7, 7, CUIControlEditCharGenName),
};

#undef CG_SCROLL
#undef CG_TEXT
#undef CG_CANCEL
#undef CG_DONE
#undef CG_ROW

} // namespace

void CScreenCreateChar::AddControlRows()
{
    AddGameControlRows(s_aCreateCharRows, (int)(sizeof(s_aCreateCharRows) / sizeof(s_aCreateCharRows[0])));
}

void CScreenCreateChar::RemoveControlRows()
{
    RemoveGameControlRows(s_aCreateCharRows);
}
