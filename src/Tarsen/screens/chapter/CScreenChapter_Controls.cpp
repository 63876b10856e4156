// The control factory's rows for "GUICHAP", the panel file of the chapter screen.
#include "Tarsen/screens/chapter/CScreenChapter.h"

#include <iterator>

#include "Tarsen/screens/chapter/CUIControlButtonChapterDone.h"
#include "Tarsen/screens/chapter/CUIControlButtonChapterReplay.h"
#include "Tarsen/screens/chapter/CUIControlTextDisplayChapter.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

// The panel range 0 to 8 ends at CSCREENCHAPTER_LAST_PANEL, and control ids 0, 2 and 3 are the
// values of CSCREENCHAPTER_DONE, _TEXT and _REPLAY, so a renumbered control must change here and
// in the header.
const CGameControlRow s_aChapterRows[] = {
    {"GUICHAP", 0, 8, 0, 0, BuildGameControl<CUIControlButtonChapterDone>},
    {"GUICHAP", 0, 8, 2, 2, BuildGameControl<CUIControlTextDisplayChapter>},
    {"GUICHAP", 0, 8, 3, 3, BuildGameControl<CUIControlButtonChapterReplay>},
};

} // namespace

CGameControlTable CScreenChapter::ControlTable()
{
    // The count is taken from the array, so an added row needs no second edit.
    return {s_aChapterRows, (int)std::size(s_aChapterRows)};
}
