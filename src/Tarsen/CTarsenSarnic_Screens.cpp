// The game's screens: made once at start in a fixed order, listed as the application's
// engines in that order (a screen that cannot be made is left out), deleted at the end.
#include "Tarsen/CTarsenSarnic.h"

#include <new>

#include "Tarsen/screens/CMasterEngine.h"
#include "Tarsen/ui/COrvCursor.h"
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
#include "Tarsen/screens/CTarsenProjector.h"
#include "platform/Paths.h"

// A failed allocation leaves a null member instead of throwing, which is why users of these
// members test them first. Calling this again without DeleteScreens in between would lose the
// first set of objects and list engines twice.
void CTarsenSarnic::CreateScreens()
{
    // The cursor is no engine: it stays out of the array below and DeleteScreens frees it on its
    // own.
    m_pCursor = new (std::nothrow) COrvCursor;
    m_pMasterEngine = new (std::nothrow) CMasterEngine;
    m_pProjector = new (std::nothrow) CTarsenProjector;
    m_pScreenCharacter = new (std::nothrow) CScreenCharacter;
    m_pScreenCreateChar = new (std::nothrow) CScreenCreateChar;
    m_pScreenInventory = new (std::nothrow) CScreenInventory;
    m_pScreenJournal = new (std::nothrow) CScreenJournal;
    m_pScreenLoad = new (std::nothrow) CScreenLoad;
    m_pScreenMap = new (std::nothrow) CScreenMap;
    m_pScreenOptions = new (std::nothrow) CScreenOptions;
    m_pScreenSave = new (std::nothrow) CScreenSave;
    m_pScreenSpellbook = new (std::nothrow) CScreenSpellbook;
    m_pScreenStart = new (std::nothrow) CScreenStart;
    m_pScreenWorld = new (std::nothrow) CScreenWorld;
    m_pScreenStore = new (std::nothrow) CScreenStore;
    m_pScreenMultiPlayer = new (std::nothrow) CScreenMultiPlayer;
    m_pScreenSinglePlayer = new (std::nothrow) CScreenSinglePlayer;
    m_pScreenConnection = new (std::nothrow) CScreenConnection;
    m_pScreenWorldMap = new (std::nothrow) CScreenWorldMap;
    m_pScreenChapter = new (std::nothrow) CScreenChapter;
    m_pScreenMovies = new (std::nothrow) CScreenMovies;
    m_pScreenKeymaps = new (std::nothrow) CScreenKeymaps;

    // A second pointer to the master engine, not an owner; it is null when that engine could not
    // be made.
    m_pStartEngine = m_pMasterEngine;
    // The array repeats the order of creation, and its order becomes the order of the engine list.
    // A new screen needs a line here as well as above, or it exists without being listed.
    CEngine* aScreens[] = {m_pMasterEngine,      m_pProjector,          m_pScreenCharacter,  m_pScreenCreateChar,
                           m_pScreenInventory,   m_pScreenJournal,      m_pScreenLoad,       m_pScreenMap,
                           m_pScreenOptions,     m_pScreenSave,         m_pScreenSpellbook,  m_pScreenStart,
                           m_pScreenWorld,       m_pScreenStore,        m_pScreenMultiPlayer, m_pScreenSinglePlayer,
                           m_pScreenConnection,  m_pScreenWorldMap,     m_pScreenChapter,    m_pScreenMovies,
                           m_pScreenKeymaps};
    // The list takes plain pointers; the objects still belong to the members, which DeleteScreens
    // deletes.
    for (CEngine* pScreen : aScreens)
        if (pScreen != nullptr)
            m_lEngines.AddTail(pScreen);
}

// The connection screen stands for all of them: if its panel file was loaded the answer is TRUE,
// and so it is when there is no such screen to ask. sReason is written only when the answer is
// FALSE.
BOOL CTarsenSarnic::CanShowStartEngine(CString& sReason)
{
    if (m_pScreenConnection == nullptr || m_pScreenConnection->GetUIManager()->m_bLoaded)
        return TRUE;
    // Short lines: the box does not wrap them.
    CString sFolder;
    // Works out the folder as the player should read it: "(none)" when the alias does not resolve,
    // else the path without its last separator, so "D:\Game\" is shown as "D:\Game". The length
    // test keeps a path that is only a separator from becoming empty.
    if (!m_lAliases.ResolveFileName("hd0:\\", sFolder))
        sFolder = "(none)";
    else if (sFolder.GetLength() > 1 && (sFolder.Right(1) == "\\" || sFolder.Right(1) == "/"))
        sFolder = sFolder.Left(sFolder.GetLength() - 1);
    // Starts as an empty string, so the message has something valid to print even if the call
    // below writes nothing.
    char szHere[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof(szHere), szHere);
    // The three %s take the panel file's name, the installation folder and the current folder, in
    // that order. Format has variable arguments, so each must be a plain character pointer. The
    // pointer into the FormatResRef result holds because a temporary lives until the end of the
    // whole statement.
    sReason.Format("The game's screens cannot be shown: their panel file %s is in none of the\n"
                   "archives the key file lists, nor in the override folder.\n\n"
                   "The archives are looked for in the installation folder, \"HD0:\" of [Alias]\n"
                   "in Velkara2.ini: now %s (the game started in %s).\n"
                   "Without that key it is the folder the game starts in.",
                   m_pScreenConnection->GetUIManager()->m_resRef.FormatResRef().GetString(), sFolder.GetString(), szHere);
    return FALSE;
}

// Works in steps: first the list and the borrowed engine pointers are cleared, then the objects
// are deleted, then the members are set to null, and the cursor goes last. Deleting null does
// nothing, so screens that were never made need no test and a second call finds nothing left to
// free.
void CTarsenSarnic::DeleteScreens()
{
    // An engine still listed (no shutdown ran) must not outlive its object in the list.
    m_lEngines.RemoveAll();
    // Neither pointer owns its engine; the objects are deleted through their own members below.
    // Clearing both first means no screen's destructor can find a deleted engine through them.
    m_pStartEngine = nullptr;
    m_pActiveEngine = nullptr;
    // The order is not that of creation: the chapter and world screens go first, the movies and
    // key map screens last. Until the block of assignments below, the members still hold their old
    // addresses, so a destructor must not use them to reach another screen.
    delete m_pScreenChapter;
    delete m_pScreenWorld;
    delete m_pScreenStore;
    delete m_pScreenWorldMap;
    delete m_pScreenConnection;
    delete m_pScreenMultiPlayer;
    delete m_pScreenSinglePlayer;
    delete m_pScreenStart;
    delete m_pScreenSpellbook;
    delete m_pScreenSave;
    delete m_pScreenOptions;
    delete m_pScreenMap;
    delete m_pScreenLoad;
    delete m_pScreenJournal;
    delete m_pScreenInventory;
    delete m_pScreenCreateChar;
    delete m_pScreenCharacter;
    delete m_pProjector;
    delete m_pMasterEngine;
    delete m_pScreenMovies;
    delete m_pScreenKeymaps;
    // From here on the null tests elsewhere take their way without a screen: SwitchScreen returns,
    // AdvanceWorldBeneath does nothing and ScreenOf gives nullptr.
    m_pScreenChapter = nullptr;
    m_pScreenWorld = nullptr;
    m_pScreenStore = nullptr;
    m_pScreenWorldMap = nullptr;
    m_pScreenConnection = nullptr;
    m_pScreenMultiPlayer = nullptr;
    m_pScreenSinglePlayer = nullptr;
    m_pScreenStart = nullptr;
    m_pScreenSpellbook = nullptr;
    m_pScreenSave = nullptr;
    m_pScreenOptions = nullptr;
    m_pScreenMap = nullptr;
    m_pScreenLoad = nullptr;
    m_pScreenJournal = nullptr;
    m_pScreenInventory = nullptr;
    m_pScreenCreateChar = nullptr;
    m_pScreenCharacter = nullptr;
    m_pProjector = nullptr;
    m_pMasterEngine = nullptr;
    m_pScreenMovies = nullptr;
    m_pScreenKeymaps = nullptr;
    // Destroy has to run while the object still exists, hence before the delete. The member is
    // then cleared because RenderFrame uses the cursor whenever it is not null.
    if (m_pCursor != nullptr) {
        m_pCursor->Destroy();
        delete m_pCursor;
        m_pCursor = nullptr;
    }
}

// Clears the chat lines in any case, then resets the three screens that have a ResetMultiplayer.
// Each has its own null test, so one missing screen does not keep the others from being reset.
void CTarsenSarnic::ResetMultiplayerScreens()
{
    m_cTarsenMessage.m_chatBuffer.ClearMessages();
    if (m_pScreenWorld != nullptr)
        m_pScreenWorld->ResetMultiplayer();
    if (m_pScreenMultiPlayer != nullptr)
        m_pScreenMultiPlayer->ResetMultiplayer();
    if (m_pScreenWorldMap != nullptr)
        m_pScreenWorldMap->ResetMultiplayer();
}
