// The control factory's tables, one per screen: each screen's wing holds the rows of its panel
// file, and only here, above the screens, are they known together.
#include "Tarsen/ui/CreateGameControl.h"

#include <iterator>

#include "Tarsen/screens/chapter/CScreenChapter.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/screens/journal/CScreenJournal.h"
#include "Tarsen/screens/keymaps/CScreenKeymaps.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/screens/map/CScreenMap.h"
#include "Tarsen/screens/movies/CScreenMovies.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/screens/save/CScreenSave.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/screens/spellbook/CScreenSpellbook.h"
#include "Tarsen/screens/start/CScreenStart.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"

// Returns the first element of a static array and puts the number of elements in nTables. The
// array lives as long as the program, so the caller may keep the pointer but must not free it.
const CGameControlTable* GetGameControlTables(int& nTables)
{
    // Filled on the first call and not at program start, so the ControlTable calls do not depend
    // on the order in which files set up their static objects. A screen left out here has its rows
    // missing from the result.
    static const CGameControlTable s_aTables[] = {
        CScreenStart::ControlTable(),     CScreenMovies::ControlTable(),    CScreenLoad::ControlTable(),
        CScreenSave::ControlTable(),      CScreenChapter::ControlTable(),   CScreenConnection::ControlTable(),
        CScreenMultiPlayer::ControlTable(), CScreenSinglePlayer::ControlTable(), CScreenWorld::ControlTable(),
        CScreenStore::ControlTable(),     CScreenOptions::ControlTable(),   CScreenJournal::ControlTable(),
        CScreenInventory::ControlTable(), CScreenCharacter::ControlTable(), CScreenSpellbook::ControlTable(),
        CScreenMap::ControlTable(),       CScreenWorldMap::ControlTable(),  CScreenCreateChar::ControlTable(),
        CScreenKeymaps::ControlTable(),
    };
    // Counted from the initialiser, now 19, so a new line above needs no change here. It is set on
    // each call, not only on the one that fills the array.
    nTables = (int)std::size(s_aTables);
    return s_aTables;
}
