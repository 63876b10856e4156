// The control factory's rows for "GUICONN", the panel file of the connection screen.
#include "Tarsen/screens/connection/CScreenConnection.h"

#include <iterator>

#include "Tarsen/screens/connection/CUIControlButtonConnectionCancel.h"
#include "Tarsen/screens/connection/CUIControlButtonConnectionCreateCharacter.h"
#include "Tarsen/screens/connection/CUIControlButtonConnectionCreateSession.h"
#include "Tarsen/screens/connection/CUIControlButtonConnectionDone.h"
#include "Tarsen/screens/connection/CUIControlButtonConnectionExit.h"
#include "Tarsen/screens/connection/CUIControlButtonConnectionJoinGame.h"
#include "Tarsen/screens/connection/CUIControlButtonConnectionLoadGame.h"
#include "Tarsen/screens/connection/CUIControlButtonConnectionMessage.h"
#include "Tarsen/screens/connection/CUIControlButtonConnectionNewGame.h"
#include "Tarsen/screens/connection/CUIControlButtonConnectionOptions.h"
#include "Tarsen/screens/connection/CUIControlButtonConnectionProtocol.h"
#include "Tarsen/screens/connection/CUIControlButtonConnectionProtocolChoice.h"
#include "Tarsen/screens/connection/CUIControlButtonConnectionQuickLoad.h"
#include "Tarsen/screens/connection/CUIControlEditConnectionSetting.h"
#include "Tarsen/screens/connection/CUIControlTextDisplayConnectionSessions.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"

namespace {

// Ties the controls of this panel file to the classes that stand behind them on the connection
// screen. The four numbers of a row are two inclusive ranges, first the panels and then the
// control ids in them, and the last field is the function that builds the control. Control ids
// start again in each panel, so a control is known by the pair: id 2 is the new-game button in
// panel 0 but a cancel button in panel 5. The rows are constant data, and ControlTable hands them
// out together with their number.
const CGameControlRow s_aConnectionRows[] = {
    {"GUICONN", 0, 0, 0, 0, BuildGameControl<CUIControlButtonConnectionProtocol>},
    {"GUICONN", 0, 0, 1, 1, BuildGameControl<CUIControlButtonConnectionExit>},
    {"GUICONN", 0, 0, 2, 2, BuildGameControl<CUIControlButtonConnectionNewGame>},
    {"GUICONN", 0, 0, 3, 3, BuildGameControl<CUIControlButtonConnectionQuickLoad>},
    {"GUICONN", 0, 0, 7, 7, BuildGameControl<CUIControlButtonConnectionLoadGame>},
    {"GUICONN", 0, 0, 8, 8, BuildGameControl<CUIControlButtonConnectionOptions>},
    {"GUICONN", 0, 0, 11, 11, BuildGameControl<CUIControlButtonConnectionJoinGame>},
    {"GUICONN", 1, 1, 0, 1, BuildGameControl<CUIControlButtonConnectionProtocolChoice>},
    {"GUICONN", 1, 1, 5, 5, BuildGameControl<CUIControlButtonConnectionCancel>},
    {"GUICONN", 1, 1, 6, 6, BuildGameControl<CUIControlButtonConnectionDone>},
    {"GUICONN", 1, 1, 7, 7, BuildGameControl<CUIControlTextDisplay>},
    {"GUICONN", 1, 1, 8, 8, BuildGameControl<CUIControlScrollBar>},
    {"GUICONN", 1, 1, 10, 10, BuildGameControl<CUIControlButtonConnectionProtocolChoice>},
    {"GUICONN", 3, 3, 3, 3, BuildGameControl<CUIControlScrollBar>},
    {"GUICONN", 3, 3, 7, 7, BuildGameControl<CUIControlTextDisplay>},
    {"GUICONN", 3, 3, 8, 8, BuildGameControl<CUIControlScrollBar>},
    {"GUICONN", 5, 5, 1, 1, BuildGameControl<CUIControlEditConnectionSettingOf<3>>},
    {"GUICONN", 5, 5, 2, 2, BuildGameControl<CUIControlButtonConnectionCancel>},
    {"GUICONN", 5, 5, 3, 3, BuildGameControl<CUIControlButtonConnectionDone>},
    {"GUICONN", 5, 5, 6, 6, BuildGameControl<CUIControlTextDisplayConnectionAddressSessions>},
    {"GUICONN", 5, 5, 7, 7, BuildGameControl<CUIControlScrollBar>},
    {"GUICONN", 6, 6, 0, 0, BuildGameControl<CUIControlEditConnectionSettingOf<0>>},
    {"GUICONN", 6, 6, 1, 1, BuildGameControl<CUIControlEditConnectionSettingOf<2>>},
    {"GUICONN", 6, 6, 4, 4, BuildGameControl<CUIControlEditConnectionSettingOf<1>>},
    {"GUICONN", 6, 6, 6, 6, BuildGameControl<CUIControlButtonConnectionCancel>},
    {"GUICONN", 6, 6, 10, 10, BuildGameControl<CUIControlButtonConnectionCreateSession>},
    {"GUICONN", 6, 6, 13, 13, BuildGameControl<CUIControlTextDisplay>},
    {"GUICONN", 6, 6, 14, 14, BuildGameControl<CUIControlScrollBar>},
    {"GUICONN", 6, 6, 15, 15, BuildGameControl<CUIControlButtonConnectionCreateCharacter>},
    {"GUICONN", 7, 7, 0, 0, BuildGameControl<CUIControlButtonConnectionCancel>},
    {"GUICONN", 7, 7, 1, 1, BuildGameControl<CUIControlButtonConnectionDone>},
    {"GUICONN", 7, 7, 2, 2, BuildGameControl<CUIControlEditConnectionSettingOf<1>>},
    {"GUICONN", 8, 8, 3, 3, BuildGameControl<CUIControlTextDisplay>},
    {"GUICONN", 8, 8, 4, 4, BuildGameControl<CUIControlScrollBar>},
    {"GUICONN", 8, 8, 5, 5, BuildGameControl<CUIControlEditConnectionSettingOf<2>>},
    {"GUICONN", 8, 8, 6, 6, BuildGameControl<CUIControlButtonConnectionCancel>},
    {"GUICONN", 8, 8, 7, 7, BuildGameControl<CUIControlButtonConnectionDone>},
    {"GUICONN", 11, 11, 1, 1, BuildGameControl<CUIControlTextDisplayConnectionSessions>},
    {"GUICONN", 11, 11, 2, 2, BuildGameControl<CUIControlScrollBar>},
    {"GUICONN", 11, 11, 3, 3, BuildGameControl<CUIControlButtonConnectionCancel>},
    {"GUICONN", 11, 11, 4, 4, BuildGameControl<CUIControlButtonConnectionDone>},
    {"GUICONN", 11, 11, 5, 5, BuildGameControl<CUIControlTextDisplay>},
    {"GUICONN", 11, 11, 6, 6, BuildGameControl<CUIControlScrollBar>},
    {"GUICONN", 12, 12, 1, 1, BuildGameControl<CUIControlEditConnectionSettingOf<4>>},
    {"GUICONN", 12, 12, 2, 2, BuildGameControl<CUIControlButtonConnectionCancel>},
    {"GUICONN", 12, 12, 3, 3, BuildGameControl<CUIControlButtonConnectionDone>},
    {"GUICONN", 19, 20, 0, 0, BuildGameControl<CUIControlTextDisplay>},
    {"GUICONN", 19, 20, 1, 2, BuildGameControl<CUIControlButtonConnectionMessage>},
    {"GUICONN", 19, 20, 3, CGAMECONTROL_LAST_ID, RefuseGameControl},
    {"GUICONN", 21, 21, 4, 4, BuildGameControl<CUIControlTextDisplay>},
    {"GUICONN", 21, 21, 5, 5, BuildGameControl<CUIControlScrollBar>},
    {"GUICONN", 22, 22, 0, 0, BuildGameControl<CUIControlTextDisplay>},
    {"GUICONN", 22, 22, 1, 2, BuildGameControl<CUIControlButtonConnectionMessage>},
    {"GUICONN", 22, 22, 3, CGAMECONTROL_LAST_ID, RefuseGameControl},
    {"GUICONN", 23, 23, 0, 0, BuildGameControl<CUIControlTextDisplay>},
    {"GUICONN", 23, 23, 1, 1, BuildGameControl<CUIControlButtonConnectionDone>},
    {"GUICONN", 23, 23, 2, 2, BuildGameControl<CUIControlScrollBar>},
    {"GUICONN", 24, 24, 3, 3, BuildGameControl<CUIControlTextDisplay>},
    {"GUICONN", 24, 24, 7, 7, BuildGameControl<CUIControlScrollBar>},
    {"GUICONN", 25, 25, 0, 0, BuildGameControl<CUIControlTextDisplay>},
    {"GUICONN", 25, 25, 4, 4, BuildGameControl<CUIControlScrollBar>},
};

} // namespace

// No two rows cover the same panel and control, so the order of the rows does not decide which one
// fits; keep it so when adding one. Where a range ends at CGAMECONTROL_LAST_ID, as in panels 19 to
// 20 and 22, ids from 3 upwards go to RefuseGameControl. The ids and classes must agree with the
// code that looks controls up: the joining code casts control 3 of panel 8 to a text display and
// control 5 to an edit field, and with another class there the cast gives null and the lookup
// finds nothing.
CGameControlTable CScreenConnection::ControlTable()
{
    // The count comes from the array itself, 61 rows as it stands, so a new row is included
    // without a second edit. This needs the array type in sight: through a plain pointer the
    // length would be lost and std::size would not compile. The rows have static storage, so they
    // stay valid after the return and nobody has to free them.
    return {s_aConnectionRows, (int)std::size(s_aConnectionRows)};
}
