// The control factory's rows for "GUIREC" that stand in front of the game's table while the
// record screen exists: the biography edit and its scroll bar take the plain interface classes
// until their own come with the customisation pop-ups.
#include "Tarsen/screens/CScreenCharacter.h"

#include "Tarsen/ui/CUIControlEditMultiLine.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

const CGameControlRow s_aRecordRows[] = {
    {"GUIREC", 51, 51, 3, 3, BuildGameControl<CUIControlScrollBar>},
    {"GUIREC", 51, 51, 4, 4, BuildGameControl<CUIControlEditMultiLine>},
};

} // namespace

void CScreenCharacter::AddControlRows()
{
    AddGameControlRows(s_aRecordRows, (int)(sizeof(s_aRecordRows) / sizeof(s_aRecordRows[0])));
}

void CScreenCharacter::RemoveControlRows()
{
    RemoveGameControlRows(s_aRecordRows);
}
