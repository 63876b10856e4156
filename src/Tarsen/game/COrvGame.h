// COrvGame.h — the game object: the party, the loaded areas, the object table and the
// remote-object map, the world clock, the rule tables and the game's options.
#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/CCriticalSection.h"
#include "platform/CPtrList.h"
#include "Tarsen/areas/COrvTileCache.h"
#include "Tarsen/areas/CPendingMoveList.h"
#include "Tarsen/areas/CTimerWorld.h"
#include "Tarsen/game/CGameJournal.h"
#include "Tarsen/game/CGameOptions.h"
#include "Tarsen/game/CGameObjectNameTable.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/game/CResRefLookup.h"
#include "Tarsen/game/CSpellLevelTable.h"
#include "Tarsen/game/CWorldMap.h"
#include "Tarsen/messages/CMultiplayerSettings.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CGameRemoteObjectArray.h"
#include "Tarsen/objects/CPartyGroup.h"
#include "Tarsen/ui/COrvButtonArray.h"
#include "sarnic/res/CIdsTable.h"
#include "sarnic/res/CMemINI.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/sound/CSound.h"
#include "sarnic/sound/CTlkString.h"
#include "sarnic/video/CVidPalette.h"
#include "sarnic/video/CVidBitmap.h"
#include "sarnic/video/CVidCell.h"
#include "Tarsen/rules/CRuleTables.h"
#include "platform/WinTypes.h"

class CGameArea;
class CProfileBatch;
class CGameContainer;
class CResFile;
class CItem;
class CStore;
struct CItemRecord;
struct CDimmHeldFile;

// One store the host holds for the players of a session, with its demands by player.
struct COrvGameServerStore {
    CResRef resRef;
    std::unique_ptr<CStore> pStore;
    std::map<DWORD, LONG> mapDemands; // player id -> demands
    LONG GetDemands() const;
};
class CGameSprite;
class CSarnic;
class CPathSearch;
class CSearchRequest;
struct CPathSearchNode;

// A change of an area's difficulty waiting for the area's next load; the game file keeps
// the list (text, flag word, value byte and 15 bytes carried over unchanged).
constexpr int CAREADIFFICULTYCHANGE_RESERVED = 15;
struct CAreaDifficultyChange {
    static constexpr DWORD SET = 0x1;
    static constexpr DWORD ADD = 0x2;
    CAreaDifficultyChange() = default;
    CAreaDifficultyChange(const CResRef& changed, DWORD dwChangeFlags, LONG nChangeValue)
        : area(changed), dwFlags(dwChangeFlags), nValue(nChangeValue)
    {
    }
    CResRef area;
    DWORD dwFlags = 0;
    LONG nValue = 0;   // a signed byte
    CString sText;     // the area's name as the script or the file gave it; empty: area's
    BYTE aReserved[CAREADIFFICULTYCHANGE_RESERVED] = {};
    CString GetText() const { return sText.IsEmpty() ? area.FormatResRef() : sText; }
};

constexpr int CORVGAME_MAXCHARACTERS = 6;
constexpr int CORVGAME_MAX_AREAS = 12; // loaded at once
// COrvGame::LeaveAreaAtTheWayOut's answers.
constexpr int CORVGAME_LEAVE_REFUSED = 0;
constexpr int CORVGAME_LEAVE_GO = 1;
constexpr int CORVGAME_LEAVE_WAIT = 2;
constexpr int CORVGAME_VARIABLES_AT_START = 512;  // both global tables, until a game starts
constexpr int CORVGAME_VARIABLES_IN_GAME = 2048;
constexpr int CORVGAME_MAX_SERVER_STORES = 12;
constexpr LONG CORVGAME_MAX_STORE_DEMANDS = 0xFFFF; // of one player for one store
constexpr int CORVGAME_SPELL_CASTERS = 7;
constexpr int CORVGAME_ANIMATION_VIEWER_ROWS = 289;
constexpr int CORVGAME_ANIMATION_VIEWER_ARMOR = 0; // index in m_anAnimationViewer
constexpr int CORVGAME_ANIMATION_VIEWER_ROW = 3;
constexpr int CORVGAME_DOMAINS = 9;
constexpr DWORD CORVGAME_BAG_FULL = 24889;        // feedback: the bag has no room
constexpr DWORD CORVGAME_BAG_REFUSES_ITEM = 26285; // feedback: the bag does not take the item
// The skill that lets bards and rogues try a wand or scroll their class may not use.
constexpr int CORVGAME_SKILL_USE_DEVICE = 14;
constexpr DWORD CORVGAME_CLASS_BITS = 0x7FF; // classes 1..11
// The inventory's answers (talk-table texts).
constexpr DWORD CORVGAME_ITEM_UNREACHABLE = 9373;
constexpr DWORD CORVGAME_ITEM_BAD_SLOT = 9374;
constexpr DWORD CORVGAME_ITEM_DOES_NOT_FIT = 9375;
constexpr DWORD CORVGAME_ITEM_NOT_USABLE = 9382;
constexpr DWORD CORVGAME_ITEM_CURSED = 16304;
constexpr DWORD CORVGAME_ITEM_BACKPACK_FULL = 17999;
constexpr DWORD CORVGAME_ITEM_OTHER_PLAYER = 20695;
constexpr DWORD CORVGAME_ITEM_CANNOT_REMOVE = 25697;
// "Default Permissions" is read into nine characters and a terminator: a longer value reads
// as nine characters, never as the eight that are used.
constexpr int CORVGAME_PERMISSION_TEXT = 10;
constexpr int CORVGAME_KEYMAP_SIZE = 372;
constexpr int CORVGAME_KEYMAP_COMMANDS = 53;       // entries 0..52; spells follow
constexpr int CORVGAME_KEYMAP_FIRST_WIZARD = 197;  // 53..196 priest spells, 197..369 wizard spells
constexpr int CORVGAME_KEYMAP_SPELLS_END = 370;    // 370 and 371 are bound to nothing
constexpr int CORVGAME_MAX_PENDING_OBJECTS = 100;
constexpr int CORVGAME_END_GAME_MODE = 322;        // the game mode of the end state
constexpr DWORD CORVGAME_DESTROY_STEP = 555555;    // one of the teardown's nine advances
constexpr DWORD CORVGAME_DESTROY_TARGET = 5000000;
constexpr DWORD CORVGAME_BIOGRAPHY_STRREF = 62016; // + party position
constexpr int CORVGAME_BIOGRAPHY_MAX = 4096;       // characters of a biography a peer may send
// The game messages' view of the game: interaction states, command modes, the object table.
constexpr DWORD CORVGAME_INTERACTION_NONE = 0;        // no restriction
constexpr DWORD CORVGAME_INTERACTION_CUTSCENE = 0x142;
constexpr BYTE CORVGAME_COMMAND_NORMAL = 4;
constexpr int CORVGAME_GAME_TABLE_ENTRIES = 100;
constexpr int CORVGAME_RANDOM_ALIGNMENTS = 9;  // alignment indices of the random-creature pools
constexpr int CORVGAME_RANDOM_LEVELS = 9;      // level indices
constexpr BYTE CORVGAME_NO_RANDOM_ALIGNMENT = 255;
constexpr DWORD CORVGAME_PARTY_WAIT_MS = 1000; // the longest a roster change waits on a busy creature
constexpr DWORD CORVGAME_AREA_LOAD_SHARE = 3000000; // one area's load on the loading bar
constexpr int CORVGAME_FORMATION_SLOTS = 5;
// Save folders (COrvGame_SaveFolders.cpp).
constexpr LPCSTR CORVGAME_AUTO_SAVE = "000000000-Auto-Save";
constexpr LPCSTR CORVGAME_QUICK_SAVE_BACKUP = "000000001-Quick-Save-Backup";
constexpr LPCSTR CORVGAME_QUICK_SAVE = "000000002-Quick-Save";
constexpr LPCSTR CORVGAME_DEFAULT_SAVE = "default"; // the new game's own save, never a player's
constexpr LPCSTR CORVGAME_SAVE_GAME_FILE = "VELKARA2.GAM";
constexpr int CORVGAME_SAVE_NAME_MAX = 200; // bytes; leaves room for the folder a save is built in
constexpr uint64_t CORVGAME_SAVE_MIN_FREE_BYTES = 5000000;
constexpr uint64_t CORVGAME_SAVE_MIN_FREE_SECTORS = 1500;
constexpr DWORD CORVGAME_SAVE_NO_SPACE_TEXT = 11790;   // before saving: warning, Yes and No
constexpr DWORD CORVGAME_SAVE_FAILED_TEXT = 23554;     // warning, Yes and No
constexpr DWORD CORVGAME_SAVE_LOW_SPACE_TEXT = 10249;  // after saving: error, OK

class COrvGame {
public:
    COrvGame();
    // Destroys every object before the areas they stand in.
    ~COrvGame();
    COrvGame(const COrvGame&) = delete;
    COrvGame& operator=(const COrvGame&) = delete;

    // Start-up and teardown (COrvGame_Lifecycle.cpp). Construction cleans the temp and
    // tempsave folders, lists the scripts, sounds, portraits and characters folders as
    // resources and reads "sounds"; when a step the game cannot run without fails, the text
    // that names it is left in m_sStartupFailure for the application to show before it
    // ends, and nothing is asserted. Main thread, before any other thread uses the object.
    const CString& GetStartupFailure() const { return m_sStartupFailure; }
    // Empties and resets the game state for a game about to be built: the key map, the
    // options, every screen's game start, the clock, the tables, the game's script object,
    // the temp folders and the host's default permissions. Update thread.
    void InitGame();
    // Tears the running game down. Mode 1 shows the loading screen with a bar of its own;
    // another non-zero mode, or bNested, advances a bar a caller shows (nine advances of
    // CORVGAME_DESTROY_STEP); (0, 0) shows nothing. Clean-up failures are logged and the
    // teardown goes on. Update thread (or the destructor).
    void DestroyGame(BYTE nProgressMode, BYTE bNested);
    // One advance of the loading bar (COrvGame_LoadArea.cpp): the units are added; at most
    // every 250 ms a frame is asked for and the visible area's lock given up for it, and at
    // most every 1,000 ms a session's peers are told the bar. bReset makes both due now.
    void UpdateProgress(DWORD nUnits, BOOL bReset);
    // The loading screen a load, a save or a new game showed of its own, filled and taken
    // down (COrvGame_LoadArea.cpp).
    void CloseOwnProgressScreen();
    // The music thread raised to time-critical while a game loads, when music plays; whether it
    // was (a thread the system does not let us raise keeps its priority).
    static BOOL RaiseMusicWhileLoading(HANDLE hMusic);
    DWORD m_nProgressRedrawTime = 0;   // GetTickCount of the last redraw and report
    DWORD m_nProgressReportTime = 0;
    // Lets the main thread draw while the calling thread holds the visible area's lock:
    // the times it gave the lock up and took it again; a thread that does not hold it only
    // waits. With bWaitForFrame it also waits for a frame it asked for. Every wait is
    // bounded and logged when it runs out, so a frame nobody draws cannot stop the game.
    LONG YieldAreaLock(BYTE bWaitForFrame);

    // The archive cache (COrvGame_Archives.cpp). Drops the cached copy of every archive of
    // the data folder whose size no longer matches the key table.
    void ValidateCachedArchives();
    // Bytes still to expand into the cache before the area can be read: its own archive,
    // and in a session the archives its AREALINK row names (the sum so far when one is
    // unknown). 0 when the area or its archive is unknown.
    DWORD GetAreaArchiveSize(const CResRef& area);
    // Expands them, naming each in the protected list (which grows for a long row); 1 on
    // success, 0 when an archive is missing.
    BYTE ExpandAreaArchives(const CResRef& area);

    // Options (COrvGame_Options.cpp): "Game Options" and the [Program Options] and
    // [Multiplayer] keys the game reads, on the application's settings file. Out-of-range
    // values take their replacements, never reported. Update thread.
    void LoadOptions();
    // One write of the settings file; with a batch, the writes join it and the caller commits.
    void SaveOptions();
    void SaveOptions(CProfileBatch& batch);
    // Both do nothing unless this machine hosts an open session.
    void LoadMultiplayerPermissions();
    void SaveMultiplayerPermissions();
    LONG m_nRequestedDifficulty = -1; // a client's wish of its host; -1 when it keeps its own
    static LONG GetDifficultyModifier(LONG nDifficulty);

    // The key map (COrvGame_Keymap.cpp), ".\Keymap.ini": [Keymap] for the commands 0..52,
    // "Priest Spells" and "Wizard Spells" for the spells, keyed by the spell's name.
    void LoadKeymap();
    void SetKeyFromString(const CString& sText, int nEntry);
    // Stores an entry (outside 0..371 ignored) and writes it to its section at once.
    void SetKey(int nEntry, BYTE nKey, BYTE bCtrl);
    // The default key of an entry as a key code; 0 for a spell; fatal outside 0..371.
    BYTE GetDefaultKey(int nEntry) const;
    static LONG KeyToVirtualKey(char cKey);
    static LONG VirtualKeyToKey(LONG nKey);
    // The name of an entry's key, its section ("Keymap", "Priest Spells", "Wizard Spells")
    // and its default text; an empty name for 370 and 371.
    static LPCSTR GetKeymapName(int nEntry);
    static LPCSTR GetKeymapSection(int nEntry);
    BYTE m_aKeymap[CORVGAME_KEYMAP_SIZE] = {};
    BYTE m_aKeymapCtrl[CORVGAME_KEYMAP_SIZE] = {};

    // Small services (COrvGame_Services.cpp). A feedback line of type 1..10 to the message
    // log when the feedback option's bit 4 is on; bPrefix 0 takes the number option.
    void ShowFeedback(int nType, LONG nValue, BYTE bPrefix);
    // The world screen's end state with its two values; nothing while it is set up.
    // The reason (1 a creature whose death ends the game, 2 the party, 3 a script) and text
    // reference also go to the world screen, whose end panel shows them.
    void StartEndGame(LONG nFirst, LONG nSecond);
    void StopEndGame();
    // The countdown ran out: the end state left, the world screen active, its end panel due.
    void FinishEndGame();
    // A character's biography (party position 0..5, or the character being created). In a
    // session the host applies and sends it; a client only asks, unless the host's order is
    // being applied. A change that arrives from a peer passes through OnCharacterTextChange.
    void ChangeCharacterString(BYTE nPosition, const CString& sText);
    // What the message layer hands over from a peer: a client's request (bRequest, applied
    // only to a character the sender controls) or the host's order (only from the host).
    // The text is cut to CORVGAME_BIOGRAPHY_MAX. FALSE when refused.
    BOOL OnCharacterTextChange(DWORD nSenderId, BYTE nPosition, const CString& sText, BOOL bRequest);
    BYTE m_bApplyingTextChange = 0; // set while the host's biography order is applied
    // The matchmaking texts of the character at a party position: its name, its race and
    // class texts from the rule tables and its level ("%d"). FALSE when the position is
    // empty, holds no creature or the creature cannot be read now.
    BOOL GetCharacterQueryInfo(BYTE nPosition, CString& sName, CString& sRace, CString& sClass, CString& sLevel);
    // An item picked from a container: into the character's backpack, swapping out an item
    // that may lie anywhere, or else to the pending items. The item is owned from then on.
    void GiveContainerItem(CItem* pItem, LONG nObjectId);
    // Appends to the characters waiting for a place and raises their counter; 1.
    BYTE AddWaitingCharacter(LONG nObjectId);
    // TRUE when a loaded area has bit 0x40 of its type flags.
    BOOL IsAnyAreaFlagged() const;
    // The keyboard speed while the visible area scrolls by keys, else the mouse speed.
    LONG GetScrollSpeed() const;
    BOOL IsAreaControlledBy(DWORD nPlayerId) const;

    // Hands the volume options to the sound mixer (COrvGame_SoundVolumes.cpp): the music
    // volume, then voices, ambients and effects to their channels; bAll also the two looping
    // ambient channels 16 and 17.
    void ApplySoundVolumes(BOOL bAll);
    // The path search (COrvGame_Search.cpp): makes the search, its node map and the semaphore
    // and starts the search thread; without a thread the semaphore is closed and its handle
    // cleared. Once, after construction.
    void StartSearchThread();
    // Stops the thread and waits for it; every request still queued ends FAILED (a STALE one
    // is deleted). Then the search and its node map go. The destructor calls it.
    void StopSearchThread();
    // The thread's body.
    DWORD SearchThreadMain();
    // The active screen's path-search level (CVIDMODE_PATH_SEARCH_WHOLE without a screen):
    // a search request takes (level + 1) tenths of each node limit below 9, else all of it.
    BYTE GetPathSearchLevel() const;
    // The sound hooks' two channel queries: whether environmental reverb applies to a channel
    // (its "SNDCHANN" value), and how much of it under an environment (the two-table scale).
    int GetSoundChannelValue(int nChannel) const { return m_cRuleTables.GetSoundChannelValue(nChannel); }
    float GetSoundChannelValue2(int nChannel, int nEnvironment) const
    {
        return m_cRuleTables.GetReverbScale(nChannel, nEnvironment);
    }

    // Built first and destroyed last: everything else may read the rules.
    CRuleTables m_cRuleTables;
    CGameOptions m_cOptions;
    // The colour-range bitmap "MPALETTE": row n holds the twelve shades of colour value n,
    // read by every false-coloured animation layer.
    CVidBitmap m_rgbMasterBitmap;
    // "locater": the arrows at the view's edge towards party members off screen.
    CVidCell m_cLocatorCell;


    // The global variables (scope GLOBAL).
    CGameVariableArray* GetVariables() { return &m_cVariables; }
    // The global "CHAPTER" takes the number; a game without that variable changes nothing.
    void SetChapterVariable(LONG nChapter);
    // Script names of the objects that live outside the current area.
    CGameObjectNameTable* GetObjectNameTable() { return &m_cObjectNameTable; }
    // The value of the global "CHAPTER"; 0 when there is none.
    LONG GetChapter();
    // Wands and scrolls (item types 35 and 11): 1 usable by one of the creature's classes, 2
    // refused unless a scroll check succeeds, 0 refused; 1 for every other item.
    BYTE CheckItemRestrictions(CGameSprite* pSprite, CItem* pItem);
    // Asks the slot's portrait on the active screen's portrait panel (panel 1) to redraw;
    // nothing for slot -1 or while the projector, the multiplayer, single-player, world-map
    // or save screen is active. bFlag is kept for the callers.
    void RefreshPortrait(SHORT nSlot, BOOL bFlag);
    // The same control of panel nPanelId (panel 1 when the screen has no such panel) keeps
    // its drawn state: the world screen's portraits 0..5 and 50..55 after a capture, so that
    // the captured frame is not drawn over before the next regular update.
    void RefreshPortraitOnPanel(SHORT nSlot, DWORD nPanelId);
    // The resource name the member's animation gives for colour range nRange; empty when
    // the member cannot be had. Main thread: read shared, retried while another holds it.
    CString GetMemberAnimationResRef(LONG nSlot, BYTE nRange);
    // The side bar's portraits (COrvGame_Portraits.cpp). Main thread; each member is read
    // shared and released at once, an empty slot or an unreachable member does nothing.
    // While the game waits for a target the click aims at the picked object (the hovered
    // member): mode 1 at its place, else through its action button. Otherwise another
    // player's member in a session draws the selection after it (action 180) where it can be
    // seen, else brings its area into view; then the member is selected, alone unless Shift
    // or Ctrl is held.
    void OnPortraitClick(LONG nSlot);
    // The visible area's view centres on the member when it stands there.
    void CenterOnCharacter(LONG nSlot);
    // The member's portrait at pt: bWorld takes the highlight from the selection, else from
    // the active screen's selected character.
    // The portrait buttons pass their pressed and dragged states, but the rules give neither a
    // look of its own: both draw as the plain portrait.
    void DrawPortraitHitPoints(LONG nSlot, const POINT& pt, const SIZE& size, BOOL bPressed, BOOL bDragged,
                               BOOL bWorld, const RECT& rClip, BOOL bDoubleSize);

    // The party roster (COrvGame_Party.cpp). Party position (portrait order, 0 the leader)
    // and character slot (a session player's character) are two indices 0..5. Queries read
    // the arrays without a lock; every change runs on the update thread and takes exclusive
    // access to the creature it touches, waiting on a busy object at most
    // CORVGAME_PARTY_WAIT_MS. Slot indices from peers are checked by the message layer
    // (IsValidCharacterSlot) before they reach these operations, which assert them.
    static BOOL IsValidCharacterSlot(LONG nSlot) { return nSlot >= 0 && nSlot < CORVGAME_MAXCHARACTERS; }
    // The party position 0..5 of an object, -1 for -1 or an object not in the party.
    SHORT GetPartySlot(LONG nObjectId) const;
    // The character slot 0..5 of the object, -1 when it has none (-1 is never looked up).
    SHORT GetCharacterSlotByOrder(LONG nObjectId) const;
    // The same as a 32-bit value; -1 compares like any other id.
    LONG GetCharacterSlotOfId(LONG nObjectId) const;
    // The id in character slot 0..5 (-1 when empty); fatal for another slot.
    LONG GetCharacterId(int nSlot) const;
    // The shown name (its string, else the creature's own) and portrait of the character
    // object, held shared from the async thread; FALSE, with nNoAccess's text for the name,
    // when it cannot be held or is not a creature. The party screens' character rows read this.
    BOOL ReadCharacterCard(LONG nObjectId, DWORD nNoAccess, CString& sName, CResRef& portrait);
    // Gives up the character object in slot nSlot, from the async thread with no interface
    // lock held: its own gold leaves the party, the slot is emptied and the object deleted.
    void DropCharacter(int nSlot, LONG nObjectId);
    // Stores the id in an empty slot: 1, or 0 when the slot is taken; fatal outside 0..5.
    BYTE SetCharacterSlot(int nSlot, LONG nObjectId);
    // Empties the slot: the character leaves the party, the non-party list and its area.
    // 0 when the slot is empty or the character cannot be had; fatal outside 0..5.
    BYTE ClearCharacterSlot(int nSlot);
    // Stores the id at the position (0..5, else after the members), in the first empty
    // character slot, and enables its portrait. The saved-game loaders fill an empty party
    // by position; nothing shifts. FALSE when the id is a member already, the party is full
    // or the creature cannot be had.
    BOOL AddToParty(LONG nObjectId, SHORT nPosition);
    // Takes the object out of the party, the members behind it moving up, or else out of the
    // waiting characters (*pbWaited TRUE then); FALSE when it was in neither or cannot be had.
    BOOL RemoveFromParty(LONG nObjectId, BOOL* pbWaited);
    // Swaps two positions below the member count (fatal otherwise); a new leader speaks
    // sound-set entry 2.
    void SwapPartyMembers(DWORD nPosition1, DWORD nPosition2);
    // Builds the party from the character slots: the filled slots move to the front, the
    // party keeps its old order and the rest follow in slot order. The host gives the slots
    // their statuses and sends the settings.
    void CreatePartyFromSlots();
    // Brings the roster to a state received from a peer: six character-slot ids (-1 empty)
    // and the waiting ids. FALSE when an object cannot be had.
    BOOL AddRemovePartyMember(const LONG* pSlotIds, int nWaiting, const LONG* pWaitingIds);
    // What the host checks of a client's party request before applying it: known ids, at
    // most six waiting, each id once, and every character that changes controlled by the
    // sender. FALSE, with a log line, when the request is refused.
    BOOL ValidatePartyRequest(DWORD nSenderId, const LONG* pSlotIds, int nWaiting, const LONG* pWaitingIds);
    // The party's inventory (COrvGame_Inventory.cpp), on the update thread. The hand item is the
    // caller's (null for an empty hand) and may be replaced; nOut takes the talk-table text of
    // a refusal or of a note (-1 for none). 1 when done, 0 when refused. A count of 0, or one
    // above the stack it takes from, is refused with CORVGAME_ITEM_DOES_NOT_FIT.
    // The full exchange with slot 0..50 of the member at a party position; another player's
    // member is refused (CORVGAME_ITEM_OTHER_PLAYER). bRouted changes nothing.
    BYTE SwapItemSlots(SHORT nPosition, WORD nSlot, CItem*& pHand, LONG& nOut, WORD nCount, BOOL bRouted);
    // The exchange with backpack slot 18..41, or the first free one for 0x7FFF; bAutoStack
    // first fills the backpack's stacks of the hand item. Another player's member is asked
    // through an inventory request unless bRouted.
    BYTE TakeItemFromCharacter(SHORT nPosition, CItem*& pHand, WORD nSlot, LONG& nOut, WORD nCount, BOOL bRouted,
                               BOOL bAutoStack);
    // The exchange with a container's slot; a gold item clicked with a full hand goes to the
    // party's gold. 0 with nOut untouched when the container cannot be had at once.
    BYTE AddItemToCharacter(LONG nContainerId, WORD nSlot, CItem*& pHand, LONG& nOut, WORD nCount, BOOL bRouted);
    // The dry run of SwapItemSlots for the inventory screen: nothing changes.
    BYTE TestItemSlot(SHORT nPosition, WORD nSlot, CItem*& pHand, DWORD& nStrRef);
    BYTE CanPlaceItem(CGameSprite& sprite, WORD nSlot, CItem* pHand, DWORD& nStrRef);
    // Alignment, race, the minimums of "ITEMABIL" and the class test on the statistics block
    // in use; 0 with CORVGAME_ITEM_NOT_USABLE when refused, 1 for no item.
    BYTE IsItemUsable(CGameSprite* pSprite, CItem* pItem, DWORD& nStrRef);
    // IsItemUsable on a member, as the update thread or (bUpdateThread clear) the drawing thread.
    BYTE TestItemForCharacter(SHORT nPosition, CItem* pItem, DWORD& nStrRef, BOOL bUpdateThread);
    // The class and kit test: 1 when one of the creature's classes may use the item.
    BYTE CheckItemClass(CGameSprite* pSprite, CItem* pItem);
    // Whether a slot's row takes an item type at all (the dry run also takes type 13 as a quick item).
    static BOOL SlotAcceptsItemType(int nSlot, WORD nType, BOOL bDryRun);
    // Describes a slot (the weapon view shows the fist in an empty main hand that is in use);
    // 0, with the outputs cleared and pItem untouched, for a slot past 50 or a member out of reach.
    BYTE GetInventorySlotInfo(SHORT nPosition, WORD nSlot, CItem*& pItem, DWORD& nNameRef, CResRef& icon,
                              CResRef& item, WORD& nCount, BOOL bWeaponView);
    LONG GetCharacterRuleLimit(SHORT nPosition);
    BYTE CanTakeContainerItem(LONG nContainerId, WORD nSlot, SHORT nPosition);
    WORD GetContainerItemCount(LONG nContainerId);
    BYTE GetContainerItemInfo(LONG nContainerId, WORD nSlot, CItem*& pItem, DWORD& nNameRef, CResRef& icon,
                              CResRef& item, WORD& nCount);
    SHORT GetContainerType(LONG nContainerId);
    BYTE CompressContainer(LONG nContainerId);
    // -1 when the backpack is full or the member out of reach.
    LONG GetFirstFreeBackpackSlot(SHORT nPosition);
    // Whether a peer's inventory request may act on the object: a container for any player of
    // the session; a party member for the host, its controller or a player with the leader's
    // permission.
    BOOL CanPeerUseInventory(DWORD nSenderId, LONG nObjectId, BOOL bContainer);
    // The party's gold by a signed amount, held within 0 .. 0x7FFFFFFF; in a session through
    // the gold message on every machine.
    void ChangePartyGold(LONG nAmount);
    // The summon and familiar lists: 0 when the id is a party member or in either list; -1
    // skips the party test. The removals take the first entry: 1, or 0 when absent.
    BYTE AddPartySummon(LONG nObjectId);
    BYTE RemovePartySummon(LONG nObjectId);
    BYTE AddFamiliar(LONG nObjectId);
    BYTE RemoveFamiliar(LONG nObjectId);
    // The character who speaks for the party: the first selected living member, else the
    // first living character slot, else slot 0. Queues the text tokens of that creature.
    LONG GetActiveLeader();
    // The portrait of a position on panel 1 of the eight in-game screens; a screen whose
    // panel lacks it is passed over.
    void EnablePortrait(SHORT nPosition, BOOL bEnable);
    void SetPortraitTooltip(SHORT nPosition, DWORD nStrRef);
    // The waiting characters: appended by a join into a full party, the counter rising with
    // each (a client takes the host's count).
    std::vector<LONG> m_aWaitingCharacters;
    WORD m_nWaitingCount = 0;
    WORD m_nCharacters = 0;            // party members
    LONG m_aCharacterIds[CORVGAME_MAXCHARACTERS] = {-1, -1, -1, -1, -1, -1}; // by party position
    LONG m_aCharacterSlots[CORVGAME_MAXCHARACTERS] = {-1, -1, -1, -1, -1, -1}; // by character slot
    // The characters who belong to the game but not to the party, the last to leave first.
    std::vector<LONG> m_aNonPartyIds;

    // The starting area (COrvGame_StartArea.cpp). Loads the rules' start area (a new game)
    // or the session's stored area and places the characters of the slots: a new game's at
    // the rules' start points of their slots, a client's at the open cell nearest the stored
    // position. FALSE, with a log line, when the area does not load.
    BOOL EnterStartArea(BOOL bProgress);
    BYTE m_bAddingToArea = 0;          // set while a character is placed
    CResRef m_currentArea;             // the area the party is in
    LONG m_nCurrentAreaValue = -1;
    POINT m_ptMultiplayerStart{-1, -1}; // the stored position of a session's area

    // Reputation (COrvGame_Reputation.cpp): ten times the shown value, 10..200 after every
    // change; below 0 until a game sets it.
    SHORT m_nReputation = 100;
    BYTE m_bRemoteReputation = 0;      // set while a peer's change is applied: not sent on
    // The reputation changes by nValue (bSet: becomes nValue), held to 10..200; each member
    // takes its happiness and the reputation effect, the peers the change.
    void ChangeReputation(LONG nValue, BOOL bSet);
    // The "Reputati" value of the event at the current level, as a change.
    void ApplyReputationEvent(int nEvent);
    // level * 10 and nothing else; bLimit holds it to 10..200.
    void SetReputationLevel(LONG nLevel, BOOL bLimit);

    // Party queries and text tokens. The member chosen by criterion 1 lowest level, 2
    // highest level, 3 most hit points lost, 4 fewest lost, 5 highest level of gender 1, 6
    // highest armour class, 7 lowest; dead members never count; level ties go to the lower
    // (1) or higher (2, 5) level sum of classes 1, 5, 7 and 8, then to party order. -1 when
    // none or for another criterion.
    LONG FindPartyMemberBy(int nCriterion);
    // The dialogue tokens from a creature: its name, race, surface or underdark, and the
    // words of its gender. Nothing for -1 or an object that is no creature.
    void SetCharacterTokens(LONG nObjectId);
    LONG m_nTokenOwnerId = -1;

    CGameObjectArray& GetObjectArray() { return m_cObjectArray; }
    CGameRemoteObjectArray& GetRemoteObjectArray() { return m_cRemoteObjectArray; }
    // The loaded area of that name, null when it is not loaded (or the name is empty).
    CGameArea* GetArea(const CResRef& area) const;
    // The area in slot 0-11, null when the slot is empty; a slot past 11 is our own fault.
    CGameArea* GetGameArea(BYTE nArea) const;
    // Loads an area into a free slot when it is not loaded (COrvGame_LoadArea.cpp): expands
    // the archives it needs into the cache (always with bForceExpansion), fetches its file
    // from the host as a client, reads it (from the copy CacheArea kept when there is one) and
    // puts the non-party characters who remember it back into it. bProgress advances the bar
    // a caller shows; without it an expansion shows a loading screen of its own. The area, or
    // null when the name is not a plain resource name, every slot is taken, the file does not
    // load, or a client does not get it (the session is left then). nVariation only travels
    // to the peers. Update thread.
    CGameArea* LoadArea(const CResRef& area, BYTE nVariation, BYTE bForceExpansion, BYTE bProgress);
    LONG m_nLastAreaId = 0;            // the last session area id handed out
    LONG m_nAreaIdBeingRead = 0;
    BYTE m_bFailedLoad = 0;            // set while a half-made area is deleted
    // Takes a loaded area into a free slot; the game owns it from then on. FALSE when all
    // twelve slots are taken.
    BOOL AddArea(CGameArea* pArea);
    CGameArea* GetVisibleArea() const { return m_pVisibleArea; }
    // The area's list lock: its critical section, then the calling thread as its owner. The
    // release gives the levels the thread still holds. Both do nothing for null (0 then).
    static void LockArea(CGameArea* pArea);
    static LONG UnlockArea(CGameArea* pArea);
    // The party's character levels summed over the members that can be reached, divided by
    // the number of members; at least 1.
    LONG GetAveragePartyLevel();
    // Shares the amount among the living party members in party order, the first ones taking
    // one more each for what does not divide evenly; a member's multiclass penalty takes its
    // percentage of its portion. Each one's experience stays within 0 and the rules' largest;
    // negative amounts take away. With bScale the amount is read as a challenge rating: the
    // rules' award for it at the living members' average level, halved, is what they share.
    // Shows the experience feedback (bFlag: with its number) and returns the total given.
    LONG GiveExperienceToParty(LONG nAmount, BOOL bFlag, BOOL bScale);
    // Party members whose action-block member is 1.
    int CountFlaggedPartyMembers();
    // Every party member alive in both its state words asks for a full update.
    void FlagPartyForUpdate();
    // Resting (COrvGame_Rest.cpp). CanRest: 1 when the party may rest now, 0 when not;
    // nStrref gets the text that says so. bRestInPlace and bIgnoreArea let it rest in an area
    // that forbids it; bTogetherOnly answers 1 for a party that stands together, asking
    // nothing else. A member that cannot be had counts as standing apart. A living party
    // also needs the game to be savable for a rest and, in a session, the local player's
    // leader permission.
    LONG CanRest(DWORD& nStrref, BOOL bRestInPlace, BOOL bTogetherOnly = FALSE, BOOL bIgnoreArea = FALSE);
    // The rest the screens and scripts ask for: without a session, and on the host, the
    // party rests now; a client asks the host (with m_bRestByScript as the request's option)
    // and answers 1, unless it is carrying out the host's announced rest.
    BYTE Rest(LONG nRate, BOOL bQuiet);
    // 1 while a script's rest runs, 0 at all other times; the rest code and a client's
    // request read it.
    BYTE m_bRestByScript = 0;
    // 1 while a rented room's rest runs (the store sets it around Rest): the party wakes healed.
    BYTE m_bInnRest = 0;
    // The rest itself: every living member is marked rested; a client stops there, the
    // host announces the rest to all. Unless quiet, the visible area may interrupt it with
    // an encounter. Then the time passes (GetRestTicks), every member takes its rest action
    // and asks for a full update. 1 when quiet, else 0.
    BYTE RestParty(LONG nRate, BOOL bQuiet);
    // One rest's length: eight hours, or with healing eight more for every round of nRate
    // in the hit points missing (rounded up) past the first; 16 hours for a wounded party
    // that one round heals. A rate below 1 counts as 1.
    static constexpr int64_t REST_TICKS = 36000;
    static int64_t GetRestTicks(int64_t nRate, int64_t nMissing, BOOL bHeal, BOOL bWounded);
    // 1 while this client carries out the host's announced rest.
    BYTE m_bRunningRestAnnounce = 0;
    // Bit n for party position n that this machine controls (all of them on the null
    // provider); the high byte is m_nCharacters' own.
    WORD GetLocalControlMask();
    // The animation viewer (COrvGame_AnimationViewer.cpp), for the selection's leader: '1'
    // the next armour level, '6' and '7' the previous and next row of the viewer's table,
    // '4' and '5' every frame of every row loaded. Nothing without a selection.
    void AnimationViewerCommand(char cCommand);
    // A row of the viewer's table; 0 and "" past it.
    static WORD GetAnimationViewerId(int nRow);
    static LPCSTR GetAnimationViewerName(int nRow);
    // The player's selection: the one group of the game.
    CPartyGroup* GetGroup() { return &m_cGroup; }
    // TRUE when the object is one of the party's familiars.
    BOOL IsFamiliar(LONG nObjectId) const;

    // Objects that leave the game while an area passes over its lists (their own update, a
    // skip of time, a transient object's work) stay entered until the outermost pass ends:
    // nothing frees an object that a pass or another thread still holds. Update thread.
    void BeginObjectPass() { ++m_nObjectPasses; }
    // At the outermost end each deferred id leaves the table, waiting out other threads'
    // holds, and its object is destroyed.
    void EndObjectPass();
    // TRUE inside a pass, the id kept for its end; FALSE outside, where the caller deletes.
    BOOL DeferDelete(LONG nObjectId);
    int m_nObjectPasses = 0;
    std::vector<LONG> m_aDeferredDeletes;
    // The animations' frame sounds by animation name ("sounds"), read at start.
    CMemINI m_soundTable;

    CGameVariableArray m_cVariables{CORVGAME_VARIABLES_AT_START};
    CGameObjectNameTable m_cObjectNameTable{CORVGAME_VARIABLES_AT_START};
    // Set while the game file's or an area file's variables are added: the variable
    // tables then yield now and again during their probes.
    BYTE m_bLoadingVariables = 0;
    CGameObjectArray m_cObjectArray{100, 10};
    CGameRemoteObjectArray m_cRemoteObjectArray{100};
    CMultiplayerSettings m_cMultiplayerSettings;
    CTimerWorld m_worldTime;
    // The areas' tile cache over the video mode's tile surfaces; made again when the mode changes.
    COrvTileCache m_cTileCache;
    // A time stop: only the one object acts, and the areas' tiles stand still.
    BOOL m_bTimeStop = FALSE;
    LONG m_nTimeStopObjectId = -1;
    CGameArea* m_apArea[CORVGAME_MAX_AREAS] = {};
    CGameArea* m_pVisibleArea = nullptr;
    // Load states: objects made meanwhile are registered under the area's pseudo-player, or
    // under player 0 for a saved game's.
    BYTE m_bInLoadArea = 0;
    BYTE m_bInLoadGame = 0;
    // Game-message state. While m_bLoadingArea is set (an area loads at the host's request)
    // received game messages wait on the run list.
    BYTE m_bLoadingArea = 0;
    BOOL m_bCutscene = FALSE;
    BYTE m_commandMode = CORVGAME_COMMAND_NORMAL;
    CGameObject* m_apGameTable[CORVGAME_GAME_TABLE_ENTRIES] = {}; // owned; emptied by messages
    LONG m_nAreaLoadPlayerId = 0;
    DWORD m_nAreaLoadFirstSequence = 0xFFFFFFFF; // lowest sequence the area load made
    BYTE m_nCursorState = 4;           // 4: the ordinary pointer; 101 while a tooltip is forced
    CResRef m_sLoadingArea;            // the area being loaded, named before the loading screen shows
    BOOL m_bAreaVisible = FALSE;       // an area is the visible one
    BYTE m_bExpansion = 0;             // a new game of the expansion: its own start rows
    LONG m_nNightmareMode = 0;         // the hardest mode: its own random treasure
    DWORD m_nInteractionMode = 0;      // set by game messages; 322 during a cutscene
    // The host's note of the player whose character conducts the conversation shown.
    LONG m_dialogPlayer = 0;
    BYTE m_bDialogRunning = 0;
    BYTE m_bPausedDisplay = 0;         // 1 while the world screen has the game paused
    LONG m_dialogReserved = 0;
    BOOL m_bPartyAI = TRUE;            // party members run their own scripts
    LONG m_nGameAIId = -1;             // the game's own script object
    CGameArea* m_pMasterArea = nullptr; // the loaded area named in the master-area table
    std::vector<CAreaDifficultyChange> m_aDifficultyChanges;
    CPendingMoveList m_timedMoves;     // moves counting down
    CPendingMoveList m_waitingMoves;   // moves into areas that are not loaded
    CGameJournal m_cJournal;
    // The attack target the player marked with the pointer: its point and id, (-1, -1) and
    // -1 when none. An attack that loses the target clears the mark.
    POINT m_ptMarkedAttackTarget{-1, -1};
    LONG m_nMarkedAttackTargetId = -1;
    void ClearMarkedAttackTarget(LONG nTargetId)
    {
        if (m_nMarkedAttackTargetId == nTargetId) {
            m_ptMarkedAttackTarget = POINT{-1, -1};
            m_nMarkedAttackTargetId = -1;
        }
    }
    // While the switch is on, only the exclusive object can be missed: every other target is
    // hit without a roll.
    BOOL m_bExclusiveObject = FALSE;
    LONG m_nExclusiveObjectId = -1;

    // Familiar pools (COrvGame_World.cpp): 81 pools of creature files, one for each pair
    // of alignment index (0-8) and level index (0-8), pool alignment * 9 + level, and one
    // default file for each alignment index. The game file keeps them.
    std::vector<CResRef> m_aRandomCreatures[CORVGAME_RANDOM_ALIGNMENTS * CORVGAME_RANDOM_LEVELS];
    CResRef m_aRandomCreatureDefaults[CORVGAME_RANDOM_ALIGNMENTS];
    // The alignment index of an object type's alignment byte (0x11 to 0x33: high digit * 3 +
    // low digit - 4); CORVGAME_NO_RANDOM_ALIGNMENT for 0 and for a byte past the indices.
    static BYTE GetRandomAlignmentIndex(BYTE nAlignment);
    // A familiar effect's creature: a random entry of the pool, taken out of it and out of the
    // peers' (CMessageRemoveRandomCreature), or the alignment's default when the pool is empty;
    // the level is clamped to 1-9. Empty for an alignment without an index.
    void PickFamiliar(LONG nLevel, BYTE nAlignment, CResRef& resRef);
    // Takes the first entry naming the file out of the pool; nothing for an index of 9 or
    // more, or a file the pool does not hold.
    void TakeFamiliarFromPool(const CResRef& resRef, BYTE nAlignmentIndex, BYTE nLevelIndex);
    // The end state: set up (m_bEndGameStarted stands for the end-state object), the game
    // mode's flag, the countdown and the world screen's two values.
    BOOL m_bEndGameStarted = FALSE;
    BYTE m_bGameModeFlag = 0;
    LONG m_nEndGameCountdown = 0;
    LONG m_nEndGameFirst = 0;
    LONG m_nEndGameSecond = 0;
    // The saved game's pictures (COrvGame_SaveImages.cpp). A save path sets the request
    // (m_bSaveScreenshotWanted); the capture clears it. m_bSaveScreenshotTaken: the pictures
    // lie in the staging folder "default" and move into the save folder at the next request.
    // m_nSaveScreenshotStep: the capture writes straight into the save folder.
    // Atomic: the save paths set them on the update thread while the frames read them.
    std::atomic<LONG> m_bSaveScreenshotWanted{0};
    std::atomic<BYTE> m_nSaveScreenshotStep{0};
    std::atomic<LONG> m_bSaveScreenshotTaken{0};
    CString m_sSaveGameTitle; // what the save screens show; m_sSaveGame is the folder

    // The pointer over the world: its mode (0 normal, 1, 2 choosing a target, 3 choosing a
    // formation facing), the cursor chosen for modes 1 and 2 (255: none; then mode 2 shows
    // the carried item's icon) and whether it hovers over something usable.
    WORD m_nPointerMode = 0;
    BYTE m_nChosenCursor = 255;
    CResRef m_iconResRef;
    BYTE m_bHoverUsable = 0;
    POINT m_ptLastClick{-1, -1};       // the last clicked point and object, -1 none
    LONG m_nLastClickId = -1;
    WORD m_nCurrentFormation = 1;
    std::vector<LONG> m_aFamiliars;    // ids of the party's familiars
    // Set while a familiar lives: a second one cannot be summoned. Its familiar's effect keeps
    // it, and sets it again when a saved game is loaded.
    BOOL m_bFamiliarPresent = FALSE;
    // Whether a creature outside the party that replaces itself (opcode 151 with param2 set)
    // dies rather than leaving the game. Nothing sets it in this game: it stays off.
    BOOL m_bReplacementDeath = FALSE;
    std::vector<LONG> m_aPartySummons; // ids of the party's summoned creatures
    BYTE m_bShowRegions = 0;           // trigger regions drawn outlined (a world-screen key)
    std::vector<LONG> m_aGlobalCreatures; // ids of the creatures known to the whole game
    DWORD m_nPartyGold = 0;
    // The container the world screen's container panel shows and the member who opened it;
    // set by the opener before the panel opens, kept after it closes.
    LONG m_nCurrentContainer = -1;
    LONG m_nContainerOpener = -1;
    COrvButtonArray m_cButtonArray;    // the action bar
    CPartyGroup m_cGroup;

    // Selection and the action bar (COrvGame_Selection.cpp), on the update thread. A creature
    // that stays busy past a bounded number of tries, or is gone, is left out.
    // The character becomes selected (bSelect) or unselected; nothing for another object, and
    // no selection of a creature outside the party, its summons and its familiars. Only a
    // controllable creature in an area is selected: in the visible area, or elsewhere when
    // the selection is empty, and then its area becomes the visible one.
    void SelectCharacter(LONG nId, BOOL bSelect);
    // Every member of the selection group is unselected.
    void UnselectAll();
    // The action bar shows the bar of the selection: interaction mode 0, nothing pressed, and
    // state 0 (nothing selected), 114 (one player character, with its custom buttons and
    // weapon set) or 110 (a group, or one other creature); an open container panel closes.
    void UpdateActionBar();
    // The pending spell, item or ability of the action bar is ordered on the object: the
    // active screen's selected character (the group's leader when that slot is empty) queues
    // the use of its current button aimed at the object. Nothing when either is gone.
    void UseOnObject(LONG nId);
    // The first member of the selection carries out the current button's action aimed at the
    // point or the object the player picked; the remembered targets are forgotten. Nothing
    // when the member or the object stays busy or is gone.
    void OrderLeaderAtPoint(const POINT& pt);
    void OrderLeaderAtObject(LONG nId);
    // The world screen's activation: interaction mode 0, nothing pressed, the visible area
    // (when loaded) active and the action bar back in its previous state. Deactivation
    // deactivates the visible area when it is loaded.
    void OnWorldScreenActivate();
    void OnWorldScreenDeactivate();

    // What the action bar's buttons and the saved characters use of the game.
    BYTE m_bBuildingParty = 0;         // set while a party is built from saved characters
    LONG m_aTargetIds[3] = {-1, -1, -1}; // remembered while the player picks a target
    CString m_sSoundsDir = ".\\sounds\\"; // custom sound sets lie in folders below it
    const CString& GetSoundsDir() const { return m_sSoundsDir; }
    void SetTargetIds(LONG nId)
    {
        m_aTargetIds[0] = -1;
        m_aTargetIds[1] = -1;
        m_aTargetIds[2] = nId;
    }

    // Items, stores and bags.
    BOOL m_bHoldAnimationRebuilds = FALSE; // set while unequipping many items at once
    CString m_sTemporaryDirectory = ".\\temp\\"; // where stores are written between uses
    // Parks an item that has no place yet; the game owns it from then on (null is ignored).
    // Any thread: the list has its own lock.
    void AddPendingItem(CItem* pItem);
    // Deletes every parked item; once a world update.
    void DeletePendingItems();
    size_t GetPendingItemCount();
    CCriticalSection m_csPendingItems;
    std::vector<std::unique_ptr<CItem>> m_aPendingItems;

    // The host's stores in use by the players. A demand of a store already held writes it into
    // the temporary folder first (with bWriteBack) so that a fresh load sees it. FALSE when all
    // places are taken or the player's demands are at CORVGAME_MAX_STORE_DEMANDS: the caller
    // ends as after a failed fetch.
    BOOL AddServerStoreDemand(const CResRef& store, BOOL bWriteBack, DWORD nPlayerId);
    // Null when the store is not held; a held store that nobody demands any more is written
    // back and freed (with a log line) instead of being handed out.
    CStore* GetServerStore(const CResRef& store);
    // At no demand left the store is written into the temporary folder and freed.
    void ReleaseServerStore(const CResRef& store, DWORD nPlayerId);
    // A player who left gives back every demand it held.
    void ReleasePlayerServerStores(DWORD nPlayerId);
    // The demands of a held store, 0 when it is not held; the player's own with a player id.
    LONG GetServerStoreDemands(const CResRef& store, DWORD nPlayerId = 0) const;
    // Refuses saving while a player uses a store.
    BOOL HasServerStoreDemands() const;
    // Whether the party may go into a store together: every active member stands in one
    // area; else 0 with 20690 in nStrref. The session's store rules are the world screen's
    // (StartStore).
    BOOL CanEnterStore(DWORD& nStrref);
    // The host's record of the store a player is in: set by the world screen's StartStore.
    BYTE m_bStoreInUse = 0;
    DWORD m_nStorePlayerId = 0;

    // Bags and stores. In a session the host keeps the stores in use and applies every change
    // there; a client works on its copy in the temporary folder and marks it stale after a
    // change. Outside a session the store is loaded, changed and written back.
    // The items put in (0 when refused; *pnFeedback CORVGAME_BAG_FULL or _REFUSES_ITEM, -1 else).
    int AddItemToBag(const CResRef& bag, CItem* pItem, DWORD* pnFeedback);
    int CountItemInBag(const CResRef& bag, const CResRef& item, BOOL bIdentifiedOnly);
    WORD RemoveItemsFromBag(const CResRef& bag, const CResRef& item, int nCount);
    // The first entry of the item, taken out whole; the caller owns it. Null when none.
    CItem* TakeItemFromBag(const CResRef& bag, const CResRef& item);
    int GetNumberOfItemsInBag(const CResRef& bag, const CString& sExclude);
    BOOL SetStoreHeaderValues(const CResRef& store, DWORD nSellMarkup, DWORD nBuyPercentage, DWORD nDepreciation);
    // What the store messages do where they arrive from the player nSenderId (0: built and run
    // here). The host counts and drops a peer's demands, and applies a peer's change only to a
    // store that player has demanded, only for an item whose file exists and whose counts fit
    // its stack or charges, and only for an entry and count the store holds; anything else is
    // dropped with a log line. Another machine in a session marks its copy stale. A store
    // screen showing the store takes the same change.
    void OnStoreDemand(const CResRef& store, DWORD nSenderId);
    void OnStoreRelease(const CResRef& store, DWORD nSenderId);
    void OnStoreAddItem(const CResRef& store, const CItemRecord& record, DWORD nSenderId);
    void OnStoreTransaction(const CResRef& store, const CResRef& item, DWORD dwFlags, int nIndex, int nCount,
                            DWORD nSenderId);
    void OnStoreRefresh(const CResRef& store, DWORD nSellMarkup, DWORD nBuyPercentage, DWORD nDepreciation,
                        DWORD nSenderId);

    // Game state the scripted actions change.
    // The id of the area's ground pile in the search-map cell under the object, a new one
    // centred on the cell when there is none; -1 when the object cannot be read (one try)
    // or stands in no area.
    LONG GetGroundPile(LONG nObjectId);
    // Writes the game into the save folder of m_sSaveGame (COrvGame_SaveWrite.cpp): the
    // game file, the world map and the save archive of the areas, stores and override index.
    // The folder is built beside the old one and swapped in only when complete. 1 when saved;
    // 0, with its text shown and the game kept, for an empty or refused name, too little
    // disk space before or after, or a failed step (the old save is then kept). Callers set
    // m_sSaveGame first. Mode 1 shows the loading screen with its own bar ("Saving the
    // game"); another non-zero mode, or bNested, advances the bar a caller shows. bImages asks
    // for the screenshot and portraits once the folder is in place. Update thread.
    BOOL SaveGame(BYTE nProgressMode, BYTE bNested, BYTE bImages);
    // SaveGame into the automatic save's own folder, which also becomes the save the screens
    // offer: the game's own saves (travel, a session's end) never write over a save the
    // player named. Same result and modes as SaveGame.
    BOOL SaveAutomatic(BYTE nProgressMode, BYTE bNested, BYTE bImages);
    // Shows the save's text (a failure, too little disk space) and why in a box, unless
    // m_bSaveReportedByCaller: the caller then shows m_sSaveFailureText in its own.
    void ShowSaveText(DWORD nStrRef);
    // Keeps the first failed step of the save being made, with the system's reason.
    void NoteSaveFailure(const CString& sWhat);
    CString m_sSaveFailure;       // the first failed step of the last save, empty when none failed
    CString m_sSaveFailureText;   // the last save's box text: its talk-table text and why
    BOOL m_bSaveReportedByCaller = FALSE;
    BOOL WriteSaveWorkingFiles();
    // Marshal's body: into *pReuse when given, else into a new[] block.
    BOOL MarshalImage(std::vector<BYTE>* pReuse, BYTE*& pGame, DWORD& nGame, BYTE bProgress);
    BOOL PublishSaveFolder();
    // The new save packed into the empty tempsave folder, which then trades places with the
    // old save sOld in one step. SAVE_SWAP_UNUSED, with nothing changed, when tempsave cannot
    // be used so: not empty, not beside the save on one volume, or refused by the file system.
    enum SaveSwap { SAVE_SWAP_DONE, SAVE_SWAP_FAILED, SAVE_SWAP_UNUSED };
    SaveSwap PublishThroughTempSave(const CString& sOld, const std::vector<CDimmHeldFile>& aHeld);
    // The saved games of the save folder (COrvGame_SaveGames.cpp, COrvGame_SaveFolders.cpp).
    // LoadGame and UpdateSettingsArea also record their calls in m_asLoadSteps for the
    // screens' checks.
    // The save folder, ".\mpsave\", through the resource manager's aliases.
    CString GetSaveDir() const;
    // The save directory, m_sSaveGame and a backslash, not alias-resolved.
    CString GetSaveFolder() const { return m_sMultiplayerSaveDir + m_sSaveGame + "\\"; }
    // A save name is outside input (typed, from the talk table, from a peer): TRUE only for a
    // single folder name of 1..CORVGAME_SAVE_NAME_MAX bytes without separators, a drive, "."
    // or "..", wildcards or control characters; "default" only when bPlayerSave is FALSE.
    static BOOL IsSaveNameAllowed(const CString& sName, BOOL bPlayerSave);
    // The disk-space rule on the volume of the save directory: by sectors first (at least
    // 1,500 free and at least 5,000,000 bytes' worth), else by the free bytes available to
    // us. FALSE when the volume cannot be read.
    BOOL HasSaveSpace() const;
    // Where HasSaveSpace reads the volume; tests put a volume of their own in its place.
    typedef BOOL (*SaveSpaceSource)(LPCSTR pszFolder, uint64_t& nFreeSectors, uint64_t& nSectorBytes,
                                    uint64_t& nFreeBytes);
    static SaveSpaceSource s_pfnSaveSpace;
    // Empties the quick save's backup folder and copies the quick save into it; the old
    // backup stays whole until the copy is complete. Leaves m_sSaveGame at the quick
    // save. FALSE when the backup could not be replaced (the old one is then kept).
    BOOL RotateQuickSave();
    // Folder lists for the character screens (COrvGame_SaveLists.cpp): new sorted lists the
    // caller owns. Scripts: upper-cased names before the first point, at most 8 bytes;
    // portraits: "*.BMP" names before the first point as found; sound sets: folder names of
    // 1..31 bytes, upper-cased, each once.
    std::vector<CString> GetScriptFiles() const;
    std::vector<CString> GetPortraitFiles() const;
    std::vector<CString> GetSoundSetFolders() const;
    const CString& GetScriptsDir() const { return m_sScriptsDir; }
    const CString& GetPortraitsDir() const { return m_sPortraitsDir; }
    // The current game's folder in the multiplayer save folder: ".\mpsave\", the save name, "\".
    CString GetMultiplayerSaveDir() const { return m_sMultiplayerSaveDir + m_sSaveGame + "\\"; }
    // TRUE when save folder + sFolder + "\VELKARA2.GAM" opens and begins "GAMEV2.2".
    BOOL IsValidSaveGame(const CString& sFolder) const;
    // The sub-folders of the save folder that IsValidSaveGame takes, in ascending byte order
    // (equal names keep their order); empty when the folder cannot be read.
    std::vector<CString> GetSaveGameList() const;
    // Deletes the save folder's files and the folder, following no link (DeleteFolderOfFiles);
    // a name that is not a single plain folder name is refused. FALSE when anything remains.
    BOOL DeleteSaveGame(const CString& sFolder);
    // Replaces the game by the save folder of m_sSaveGame (COrvGame_SaveRead.cpp). The
    // folder is outside data: its name, links, sub-folders, sizes, archive and game image are
    // checked before anything of the running game changes (CheckSaveFolder); a folder that
    // passes first tears down a game still running. FALSE, with a message box that names the
    // save and what is wrong with it and a log line, when the folder is refused (the running
    // game is kept) or the load fails afterwards (no game is left). Update thread.
    BOOL LoadGame(BYTE nProgressMode, BYTE bNested);
    // The pass of LoadGame that builds nothing: unpacks the folder into tempsave and reads
    // its game image's layout. FALSE, with the reason, for anything LoadGame would refuse.
    // sWorkFolder (empty: tempsave) is where it unpacks: a check made while a game runs
    // unpacks elsewhere, so that a refused save leaves the running game's files alone.
    BOOL CheckSaveFolder(const CString& sName, CString& sReason, const CString& sWorkFolder = CString());
    CString m_sCheckSaveDirectory = ".\\tempcheck\\"; // the quick load's check
    // The first pass of Unmarshal alone: TRUE when every offset and count of the image fits.
    static BOOL CheckGameImage(const BYTE* pData, DWORD nData, CString& sReason);
    void UpdateSettingsArea();
    // After a load: the party's area named for the session and entered. A loaded game whose
    // party stands in no area that loads cannot be played: FALSE, with the load's message box
    // and log line, and the game is ended, so that no screen goes on to a world without one.
    BOOL EnterLoadedGame();
    // Area transitions of a session (COrvGame_AreaTransition.cpp), on the update thread.
    // MoveCreatureToArea: the creature to the open cell nearest (x, y) of the area, the point
    // held to the area, on every machine (the host sends "XA"); outside a session only the
    // visible area's music position is kept. MovePartyToEntrance: the party and its familiars
    // in formation at the entrance the travel region names (the host saves and sends "xA");
    // nothing outside a session. Each machine moves the creatures it controls, then all wait
    // at the host's barrier, at most the session's time-out; a destination that does not load
    // or lacks the entrance places nobody but still synchronises.
    void MoveCreatureToArea(LONG nId, LONG x, LONG y, SHORT nFacing, const CString& sArea, const CString& sEntry);
    void MovePartyToEntrance(LONG nCreatureId, LONG nRegionId, const CString& sArea);
    // The loading screen's text for an area: 9885 for every one.
    DWORD GetAreaLoadingText(const CString& sArea);
    BYTE m_bMovingCreatures = 0;                // creatures are being taken out of and put into areas
    std::vector<CResRef> m_aTransitionSavedAreas; // the old areas the last move wrote into the temporary folder
    BYTE m_bLoadedFromSave = 0; // set by the load screen before it shows a party screen
    std::vector<CString> m_asLoadSteps;
    // The two world maps: the first for areas numbered up to 8999, the second above.
    CWorldMap m_aWorldMaps[2];
    // The map of an area by its number (the characters from the third on).
    CWorldMap& GetWorldMapForArea(const CResRef& area);
    LONG IsAreaOnSecondWorldMap(const CResRef& area) const;
    // Area alerts (COrvGame_Alerts.cpp): once per world update every built area notes whether
    // it refuses saving now; no area is alert while a game is set up or read.
    void UpdateAreaAlerts();
    BYTE IsAreaAlert(const CGameArea* pArea) const;
    // 1 with nStrRef 20685 when the item is exclusive and another exclusive item is worn in a
    // ring, armour, cloak or amulet slot other than nSlot; else 0 with nStrRef -1.
    LONG CheckExclusiveItem(CGameSprite* pSprite, int nSlot, CItem* pItem, DWORD& nStrRef);
    // Whether the world screen's pointer tooltip now shows the creature's name and hit points:
    // the pointer shows a tooltip of no control while it rests on the creature in the visible
    // area.
    BOOL IsHitPointsTooltipOf(LONG nCreatureId) const;
    // Character files (COrvGame_Characters.cpp). Writes the creature as the character file
    // sFileName.chr and its biography as sFileName.res in the characters folder. FALSE, with
    // a log line, when the name is not a plain name of at most 8 characters, the creature
    // cannot be had, or a file cannot be written. Update thread.
    BOOL ExportCharacter(LONG nMemberId, const CString& sFileName);
    const CString& GetCharactersDir() const { return m_sCharactersDir; }
    // The character files of the characters folder (COrvGame_Characters.cpp): the upper-case
    // base names of up to 8 characters of its "*.chr" files that begin "CHR V2.2", sorted
    // byte-wise, at most 32,767; empty when the folder is missing.
    std::vector<CString> GetCharacterFiles() const;
    // Builds a party creature for character slot nSlot from the character file whose base
    // name is sName without regard to case, with its quick bar, sound set and folder, class
    // spells, starting gold (added to the party's at every import) and its biography at
    // CORVGAME_BIOGRAPHY_STRREF + nSlot: its object id, or -1 (with a log line) when the
    // name is not plain, the file is missing or damaged, or its creature refused (an id of 0
    // is valid). The creature stands in no area.
    LONG ImportCharacter(const CString& sName, int nSlot);
    CString GetSaveName() const { return m_sSaveGame; }
    // Selects the party members standing in the visible area (bFlag is kept for the callers).
    void SelectAll(BOOL bFlag);
    // The pending difficulty change of that area (compared without case), appended when
    // missing; what the script action changes.
    CAreaDifficultyChange& GetDifficultyChange(const CString& sArea);

    BYTE m_bInCutscene = 0;             // a scene runs: peers learn of creatures' changes
    CString m_sSaveGame;            // the folder the next save writes
    CString m_sLastSaveName;            // the last save, as the save and load screens offer it

    // Spell master lists, built by the constructor from "LISTSPLL", "LISTDOMN", "LISTINNT",
    // "LISTSONG" and "LISTSHAP"; read only afterwards.
    void BuildSpellLevelTable(CSpellLevelTable* pTable, const C2daTable& table, int nClassColumn, int nResRefColumn,
                              const CResRefLookup* pMasterList);
    // 3 song, 4 shapeshift form, 2 innate, 1 class spell, 0 none (searched in that order).
    int GetSpellListType(const CResRef& spell) const;
    // The spell's level - 1 (0-8) for the caster class or the domain; 9 when it has none.
    int GetSpellLevel(const CResRef& spell, BYTE nCasterClass, DWORD dwDomainBits) const;
    static int GetSpellCasterIndex(BYTE nClass);
    // Older creature data up to "CRE V2.2" (COrvGame_CreatureUpgrade.cpp), called by the
    // creature reader in its order. The images come from files and peers: every section is
    // checked against the size in 64 bits before a copy, and an image that does not fit is
    // refused with the reason (FALSE, or -1), the creature not built. Nothing is written into
    // an image that is only read.
    // pData holds nSize bytes, a "CRE V9.2" or "CRE V2.0" image in its first nSize - 202: it
    // becomes the "CRE V2.1" image of nSize bytes (V9.2 patched and relabelled first). A V2.1
    // image is left alone.
    static BOOL UpgradeCreatureData(BYTE* pData, DWORD& nSize, CString& sReason);
    // The V2.0 image in the first nSize - 202 bytes rebuilt as V2.1 over the whole buffer.
    static BOOL UpgradeCreatureV20(BYTE* pData, DWORD nSize, CString& sReason);
    // The bytes by which a V2.1 image's spell part grows in V2.2 (negative when it shrinks):
    // the V2.2 image is nSize + 576 + nGrowth bytes.
    BOOL GetCreatureV21SpellGrowth(const BYTE* pData, DWORD nSize, LONG& nGrowth, CString& sReason) const;
    // The V2.2 image of the V2.1 image pOld into pNew of nNewSize bytes: 1 built, 0 when pOld
    // is V2.2 already (nothing done), -1 refused (pNew then holds nothing of use).
    int UpgradeCreatureV21(BYTE* pNew, DWORD nNewSize, const BYTE* pOld, DWORD nOldSize, CString& sReason) const;
    static BYTE GetSpellCasterClass(int nCasterIndex);
    static DWORD GetSpellCasterClassMask(int nCasterIndex);
    static int GetSpellCasterDomainIndex(DWORD dwKitBits);
    static DWORD GetClassMask(BYTE nClass);
    CResRefLookup m_spells; // the class-spell master list: a spell's index is its row
    CResRefLookup m_innateSpells;
    CResRefLookup m_songs;
    CResRefLookup m_shapeshifts;
    CSpellLevelTable m_aCasterSpellLevels[CORVGAME_SPELL_CASTERS];
    CSpellLevelTable m_aDomainSpellLevels[CORVGAME_DOMAINS];

    // The path search. The search lock guards both queues and every change of a request's
    // state; the flags are read without it.
    CCriticalSection m_searchLock;
    CPtrList m_searchRequests{10};      // CSearchRequest*, the front queue: served first
    CPtrList m_searchRequestsBack{10};
    std::atomic<HANDLE> m_hSearchSemaphore{nullptr}; // cleared by the thread as it ends
    std::atomic<BYTE> m_bSearchStop{0};
    std::atomic<BYTE> m_bSearchExtend{1};   // no front-queue request waits: searches may run on
    std::atomic<BYTE> m_bSearchTeardown{0}; // areas are going: the thread abandons their work
    CPathSearch* m_pPathSearch = nullptr;
    CPathSearchNode** m_pPathSearchNodes = nullptr;
    HANDLE m_hSearchThread = nullptr;
    // The application the thread registers with, taken by the starting thread: the global
    // may change hands while the thread starts.
    CSarnic* m_pSearchApp = nullptr;

    // Area travel. Set around area changes that must not queue their own state message.
    BYTE m_bSuppressStateBroadcast = 0;
    // 1 when the party may leave its area for the world map or a whole-party region now, with
    // nStrref -1; else 0 with the text that says why (COrvGame_Travel.cpp): the save check's
    // refusal (20049 hunted, 261 busy, 10847 any other), or 20690 when the active members stand
    // in more than one area. A member that cannot be had counts as apart. Update thread.
    LONG CanLeaveArea(DWORD& nStrref);
    // TRUE when the party may leave now (CanLeaveArea); else the travel sound and the text that
    // says why, and FALSE. A click on a way out asks first, so that a refused party is not sent
    // to stand on the way out it clicked, where it would hide it from the next click. Update thread.
    BOOL MayLeaveAreaNow();
    // What a travel action that has reached its way out does about leaving: CORVGAME_LEAVE_GO;
    // CORVGAME_LEAVE_REFUSED with MayLeaveAreaNow's sound and text; or CORVGAME_LEAVE_WAIT while
    // the one cause is the area's own (a spell that still stands, a creature busy in a talk),
    // which came up on the way, since the click was let through: it is told on the first try
    // (bFirstTry) and the party goes once the cause is gone. Update thread.
    int LeaveAreaAtTheWayOut(BOOL bFirstTry);
    // Whether the active party members stand in more than one area. A member that cannot be
    // had counts as apart with bUnheldApart, else it is passed over. Update thread.
    BOOL IsPartyApart(BOOL bUnheldApart);
    // The call to gather the party and the travel sound: the text and sound of the first of
    // the texts InitGame fetches (m_aPreloadedTexts).
    CTlkString& GetGatherText() { return m_aPreloadedTexts[0]; }
    DWORD m_nTravelComplaints = 0;  // sound and text played for a party not gathered
    // The capture service, called by every screen once a frame and by the save paths. With a
    // request pending: staged pictures (and no direct capture) are moved into the current save
    // folder; otherwise the screenshot "VELKARA2" and one "PORTRTn" per character, numbered
    // in slot order without gaps, are written into the save folder (in a multiplayer game or with the
    // direct flag in the 3D mode) or staged in "default". A portrait that is missing or not
    // of 24 or 8 bits is written as "noportsm". Without a request it only deletes the pending
    // items. Takes the visible area's list and drawing locks, then the world screen's
    // interface lock, the order the main thread draws in; file failures are logged, never fatal.
    void SaveScreenshotAndPortraits();
    // Before a save the game makes itself in single play without 3D acceleration: the
    // pictures of the game as it stands, staged at once, once until a save takes them, so
    // that the save's row shows what loading it gives (not the area a travel then reaches).
    // Elsewhere the save's own request takes them. Update thread.
    void StageSavePicturesNow();
    // The pictures of the capture, built and written into sFolder; the pictures written.
    int WriteSaveImages(const CString& sFolder);
    // The staging folder of the pictures: the new game's save "default".
    CString GetSaveImageStagingFolder() const;
    // The staged pictures copied into sFolder and deleted from sStaging, missing ones skipped.
    void MoveStagedSaveImages(const CString& sStaging, const CString& sFolder);
    // A save renamed after it was written takes its pending pictures along.
    void MoveSaveImageRequest(const CString& sFolderName);
    CCriticalSection m_csSaveImages;  // the request's flags and folder
    CString m_sSaveImageFolder;       // the folder a save's own request names; empty: the current save's
    // A capture or move in progress on some thread: the request waits for the next call, so
    // that no thread moves a staged set still being written nor writes over it.
    BOOL m_bSaveImagesBusy = FALSE;
    // The picture the loading screen shows for a travel: 0-4 one of the stock ones drawn at
    // random, 5 the one named in m_loadingPicture.
    BYTE m_nLoadingPicture = 0;
    CResRef m_loadingPicture;
    // The areas the party left empty, as written out, by name: the latest copy of each. A
    // later LoadArea of the area starts from its copy.
    void CacheArea(CGameArea& area);
    const std::vector<BYTE>* GetCachedArea(const CResRef& area) const;
    std::vector<std::pair<CResRef, std::vector<BYTE>>> m_aAreaCache;

    // The game's life (COrvGame_Lifecycle.cpp). The game lock serialises a teardown against
    // the search thread and the destructor.
    CCriticalSection m_csGame;
    CGamePermission m_cPermissions; // the local player's
    LONG m_bGameRunning = 0;       // from InitGame to DestroyGame
    BYTE m_bInLoadingGame = 0;     // a new game is set up or a saved one read
    BYTE m_bNewGame = 0;           // the last game was new rather than loaded
    BYTE m_bInDestroyGame = 0;     // while DestroyGame runs
    BYTE m_bPlayerJoined = 0;      // a player joined the session this machine hosts; update thread
    LONG m_anWorldScreenValues[2] = {-1, -1};
    // The viewer's values: the armour level character and the row shown are used.
    SHORT m_anAnimationViewer[5] = {49, 48, 48, -1, -1};
    BYTE m_bMapNotes = 1;          // notes shown on the area map
    BYTE m_bWorldToggle = 0;
    DWORD m_nLastSaveTime = 0;     // world time of the last save, load or start
    std::vector<BYTE> m_aSaveImage; // the game file a save writes, its buffer kept for the next
    // The areas the save being made has written into temp, kept until its archive has taken
    // them from memory.
    struct CSaveWrittenFile {
        CString sName;
        std::unique_ptr<BYTE[]> pData;
        DWORD nSize;
        BOOL bMayMove = FALSE; // kept outside the archive: moved into the save, then given back
    };
    std::vector<CSaveWrittenFile> m_aSaveWrittenFiles;
    CString m_asGameStrings[4];    // emptied by every InitGame
    std::vector<CString> m_asStringList; // emptied by DestroyGame
    // The two texts InitGame fetches with their sounds: the first calls the party together
    // before it travels, and its sound is the travel sound.
    CTlkString m_aPreloadedTexts[2];
    CIdsTable m_cObjectTypes;      // "SVTRIOBJ"
    CVidPalette m_aRangePalettes[2];
    // The working folders; the save folder ".\save\" is kept for the saved games' readers.
    CString m_sTempSaveDirectory = ".\\tempsave\\";
    CString m_sScriptsDir = ".\\scripts\\";
    CString m_sPortraitsDir = ".\\portraits\\";
    CString m_sCharactersDir = ".\\characters\\";
    CString m_sSaveDir = ".\\save\\";
    CString m_sMultiplayerSaveDir = ".\\mpsave\\";
    // 1 with nStrRef -1 when the game may be saved now, else 0 with the talk-table text of
    // the first reason (COrvGame_SaveFolders.cpp). bRest asks for the rest code (a client
    // may then save); bCountdown ignores the world screen's after-conversation countdown.
    BYTE CanSaveGame(DWORD& nStrRef, BYTE bRest, BYTE bCountdown);
    // Builds a fresh game (COrvGame_NewGame.cpp): tears down a game still running, empties
    // the state and the working save folder, reads the world map "WORLDMAP" and applies the
    // starting game "VELKARA2". Mode 1 shows the loading screen with a bar of its own; another
    // non-zero mode, or bNested, advances a bar a caller shows; (0, 0) touches neither. FALSE,
    // with the loading flag clear, a message box that names the file at fault and a log line,
    // when the world map or the starting game is missing or refused: the caller goes back to
    // its screen. Update thread.
    BOOL NewGame(BYTE nProgressMode, BYTE bNested);
    // The saved-game file (COrvGame_GameFile.cpp). Marshal builds the whole image of the game
    // in one allocation (new[], the caller's to delete[]): header, party and other characters
    // with their creature data, variables, journal, familiar pools and difficulty changes. A
    // character that stays busy past a bounded wait is left out. Update thread.
    BOOL Marshal(BYTE** ppGame, DWORD* pnGame, BYTE bProgress);
    // The same image into a buffer the caller keeps between saves (sized to the image).
    BOOL Marshal(std::vector<BYTE>& aImage, BYTE bProgress);
    // Applies an image to an emptied game. The image is outside data: every offset, count and
    // record is checked before anything is applied; a damaged image, a missing creature file
    // or a creature that cannot be built refuses it whole (FALSE, a log line, the game torn
    // down again). Update thread.
    BOOL Unmarshal(const BYTE* pData, DWORD nData, BYTE bProgress);
    // A character entry of nEntryBytes (384 of version 2.0, 544 of 2.1, 832 of 2.2) in the 2.2
    // layout: the entry itself, or the 832-byte scratch record it was converted into (the
    // 544-byte one holds the middle step). Fields the older entry lacks are 0.
    static const BYTE* ConvertSaveEntry(const BYTE* pEntry, DWORD nEntryBytes, BYTE* pScratch21, BYTE* pScratch22);
    // How long the reader sleeps for the loading screen to draw (ms); 60 in the game, once a
    // redraw period (250 ms) of reading has passed. s_nLoadSleptMs adds up the sleeps.
    static DWORD s_nLoadYieldMs;
    static DWORD s_nLoadSleptMs;
    // What the game file keeps besides the party: the formation buttons' five formations,
    // the world map's last travel target.
    WORD m_aFormationSlots[CORVGAME_FORMATION_SLOTS] = {1, 2, 3, 4, 5};
    CResRef m_worldMapTravelArea;
    LONG m_nWorldMapTravelEntry = -1; // the link an encounter stopped the party on; -1 in an area
    CString m_sTravelDestinationTitle; // the chosen area's long name, for the loading screen
    // The priority the music thread had before a new game raised it; whether it was raised.
    BOOL m_bMusicPriorityRaised = FALSE;
private:
    // LoadArea's read of the file (or the kept copy) into the area, and its return of the
    // non-party characters who remember the area.
    BOOL ReadAreaFile(CGameArea& area, const CResRef& name, BOOL bProgress);
    void PlaceNonPartyCharacters(CGameArea& area);
    void BuildSpellMasterLists();
    // Construction's steps after the members: FALSE, with m_sStartupFailure set, when one
    // the game cannot run without fails.
    BOOL ConstructFolders();
    void CheckSpellsLoad();
    // Deletes the files of the temp and tempsave folders; the failing one's message, or empty.
    CString CleanTempFolders(LPCSTR pszTempMessage, LPCSTR pszTempSaveMessage);
    // The archive an area's tile set lies in, null when the area or its tile set is unknown.
    CResFile* FindAreaArchive(const CResRef& area);
    // The archives of the area's AREALINK row in a session (its own first); just its own
    // otherwise. bUnknown is set when a named archive is not in the key table (the list then
    // ends before it).
    std::vector<CResFile*> GetLinkedArchives(CResFile* pOwn, BOOL& bUnknown);
    CString m_sStartupFailure;
    BOOL m_bFoldersAdded = FALSE; // the four folders are in the directory list: they leave with us
    COrvGameServerStore* FindServerStore(const CResRef& store);
    // Every held store freed, with its demands.
    void ClearServerStores();
    const COrvGameServerStore* FindServerStore(const CResRef& store) const;

    COrvGameServerStore m_aServerStores[CORVGAME_MAX_SERVER_STORES];
    // The inventory's steps (COrvGame_Inventory.cpp).
    LONG GetPartyMemberId(SHORT nPosition) const;
    DWORD CheckHandRules(CGameSprite& sprite, WORD nSlot, CItem* pHand, BOOL bDryRun);
    DWORD CheckSwapRules(CGameSprite& sprite, WORD nSlot, CItem* pHand);
    BYTE SplitOrMerge(CItem*& pSlotItem, CItem*& pHand, WORD nCount, LONG& nOut, BYTE& nHandled);
    BYTE ExchangeSlot(CGameSprite& sprite, WORD nSlot, CItem*& pHand, BOOL bWorn);
    BYTE TakeFromBackpack(CGameSprite& sprite, CItem*& pHand, WORD nSlot, LONG& nOut, WORD nCount, BOOL bAutoStack);
    BYTE ExchangeContainerSlot(CGameContainer& container, WORD nSlot, CItem*& pHand, LONG& nOut, WORD nCount);
    void FinishInventoryChange(CGameSprite& sprite, BOOL bRebuild);
    // Each party member that is a creature, held shared for the visit; members that cannot
    // be reached are passed over.
    void ForEachPartyMember(const std::function<void(CGameSprite&)>& visit);
};
