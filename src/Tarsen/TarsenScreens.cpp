// The screens as screens, for the shared controls below them: each screen's class is known here.
#include "Tarsen/TarsenScreens.h"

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

// The step from TScreen* to CScreenBase* needs the full class definition. The header only declares
// this template, so its users can do without the screens' own headers.
template <class TScreen>
CScreenBase* ScreenBaseOf()
{
    return ScreenOf<TScreen>();
}

template <class TScreen>
BOOL IsActiveScreen()
{
    CScreenBase* pScreen = ScreenBaseOf<TScreen>();
    // The null test comes first for two reasons: a screen that is not null proves that there is an
    // application to ask, and without it a missing screen would equal a missing active engine.
    return pScreen != nullptr && g_pTarsenSarnic->GetActiveEngine() == pScreen;
}

// Builds both templates for one class. Their bodies are visible only here, so other files link
// against these copies; a class without a line below fails at link time when it is used. The
// closing semicolon comes from each use.
#define TARSENSCREENS_MAKE(CLASS)                                                                                     \
    template CScreenBase* ScreenBaseOf<CLASS>();                                                                       \
    template BOOL IsActiveScreen<CLASS>()
// One line for each class that ScreenOf has a branch for. A new screen needs both: without the
// branch, its line here stops at the static_assert.
TARSENSCREENS_MAKE(CScreenCharacter);
TARSENSCREENS_MAKE(CScreenChapter);
TARSENSCREENS_MAKE(CScreenConnection);
TARSENSCREENS_MAKE(CScreenCreateChar);
TARSENSCREENS_MAKE(CScreenInventory);
TARSENSCREENS_MAKE(CScreenJournal);
TARSENSCREENS_MAKE(CScreenKeymaps);
TARSENSCREENS_MAKE(CScreenLoad);
TARSENSCREENS_MAKE(CScreenMap);
TARSENSCREENS_MAKE(CScreenMovies);
TARSENSCREENS_MAKE(CScreenMultiPlayer);
TARSENSCREENS_MAKE(CScreenOptions);
TARSENSCREENS_MAKE(CScreenSave);
TARSENSCREENS_MAKE(CScreenSinglePlayer);
TARSENSCREENS_MAKE(CScreenSpellbook);
TARSENSCREENS_MAKE(CScreenStart);
TARSENSCREENS_MAKE(CScreenStore);
TARSENSCREENS_MAKE(CScreenWorld);
TARSENSCREENS_MAKE(CScreenWorldMap);
#undef TARSENSCREENS_MAKE
