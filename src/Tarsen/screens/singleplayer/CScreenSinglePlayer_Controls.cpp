// The control factory's rows for "GUISP", added while the party screen exists.
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"

#include "Tarsen/screens/singleplayer/CUIControlButtonSPCharacterName.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPCreate.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPDelete.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPFormation.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPPopup.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPPortrait.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPQuit.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPReady.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPSlotCancel.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPSummaryDone.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPDone.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPPartyCancel.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPPartyDone.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPPartyModify.h"
#include "Tarsen/screens/singleplayer/CUIControlButtonSPPartyRow.h"
#include "Tarsen/screens/singleplayer/CUIControlScrollBarSPParty.h"
#include "Tarsen/screens/singleplayer/CUIControlEditSPChat.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

const CGameControlRow s_aPartyScreenRows[] = {
    {"GUISP", 0, 0, 0, 5, BuildGameControl<CUIControlButtonSPReady>},
    {"GUISP", 0, 0, 6, 11, BuildGameControl<CUIControlButtonSPPortrait>},
    {"GUISP", 0, 0, 18, 23, BuildGameControl<CUIControlButtonSPCharacterName>},
    {"GUISP", 0, 0, 25, 25, BuildGameControl<CUIControlTextDisplay>},
    {"GUISP", 0, 0, 26, 26, BuildGameControl<CUIControlScrollBar>},
    {"GUISP", 0, 0, 27, 27, BuildGameControl<CUIControlEditSPChat>},
    {"GUISP", 0, 0, 28, 28, BuildGameControl<CUIControlButtonSPDone>},
    {"GUISP", 0, 0, 30, 30, BuildGameControl<CUIControlButtonSPQuit>},
    {"GUISP", 0, 0, 43, 43, BuildGameControl<CUIControlButtonSPFormation>},
    {"GUISP", 3, 3, 0, 0, BuildGameControl<CUIControlButtonSPCreate>},
    {"GUISP", 3, 3, 3, 3, BuildGameControl<CUIControlButtonSPDelete>},
    {"GUISP", 3, 3, 4, 4, BuildGameControl<CUIControlButtonSPSlotCancel>},
    {"GUISP", 5, 7, 0, 0, BuildGameControl<CUIControlTextDisplay>},
    {"GUISP", 5, 7, 1, 2, BuildGameControl<CUIControlButtonSPPopup>},
    {"GUISP", 8, 8, 1, 1, BuildGameControl<CUIControlButtonSPSummaryDone>},
    {"GUISP", 8, 8, 2, 3, BuildGameControl<CUIControlTextDisplay>},
    {"GUISP", 8, 8, 4, 4, BuildGameControl<CUIControlScrollBar>},
    {"GUISP", 10, 10, 0, 5, BuildGameControl<CUIControlButtonSPPartyRow>},
    {"GUISP", 10, 10, 6, 6, BuildGameControl<CUIControlTextDisplay>},
    {"GUISP", 10, 10, 7, 7, BuildGameControl<CUIControlScrollBar>},
    {"GUISP", 10, 10, 8, 8, BuildGameControl<CUIControlScrollBarSPParty>},
    {"GUISP", 10, 10, 10, 10, BuildGameControl<CUIControlButtonSPPartyDone>},
    {"GUISP", 10, 10, 11, 11, BuildGameControl<CUIControlButtonSPPartyCancel>},
    {"GUISP", 10, 10, 12, 12, BuildGameControl<CUIControlButtonSPPartyModify>},
};

} // namespace

void CScreenSinglePlayer::AddControlRows()
{
    AddGameControlRows(s_aPartyScreenRows, (int)(sizeof(s_aPartyScreenRows) / sizeof(s_aPartyScreenRows[0])));
}

void CScreenSinglePlayer::RemoveControlRows()
{
    RemoveGameControlRows(s_aPartyScreenRows);
}
