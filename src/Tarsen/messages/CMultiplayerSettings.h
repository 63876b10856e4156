// CMultiplayerSettings.h — the shared state of a session that every machine keeps a copy of:
// the players' permissions and the default set, the ready list, who controls each character
// slot and the slots' status, importing, restricted stores, joining, the arbitration lock,
// the start area and the difficulty. The host's copy is the master: it changes it and
// broadcasts the 207-byte block ("MS"); a client asks the host with a request kind and takes
// the next block. Update thread only; not locked.
//
// Without an open session the setters change this copy only and send nothing, so the game's
// own set-up (and a machine that is in no session yet) keeps its values.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "Tarsen/objects/CGamePermission.h"

constexpr int CMULTIPLAYERSETTINGS_CHARACTERS = 6;
constexpr int CMULTIPLAYERSETTINGS_PLAYERS = 6;
constexpr int CMULTIPLAYERSETTINGS_DEFAULT_PERMISSIONS = -1; // the set new players get

class CMultiplayerSettings {
public:
    static constexpr int MAX_CHARACTERS = CMULTIPLAYERSETTINGS_CHARACTERS;
    static constexpr int MAX_PLAYERS = CMULTIPLAYERSETTINGS_PLAYERS;
    static constexpr int TOTAL_PERMISSIONS = CGamePermission::TOTAL_PERMISSIONS;
    static constexpr DWORD MARSHAL_SIZE = 7 * TOTAL_PERMISSIONS + 151; // 207
    static constexpr int AREA_NAME_MAX = 8;
    static constexpr int PERMISSION_LEADER = 6;
    static constexpr int PERMISSION_STORE = 0;
    static constexpr int PERMISSION_DIALOG = 2;
    static constexpr BYTE NOT_VIEWING = 255;
    // A character slot's status, and the signals that change it.
    static constexpr BYTE STATUS_EMPTY = 0;
    static constexpr BYTE STATUS_PRESENT = 1;
    static constexpr BYTE STATUS_CREATING = 2;
    static constexpr BYTE SIGNAL_CREATING = 8;
    static constexpr BYTE SIGNAL_CANCELLED = 9;
    static constexpr BYTE SIGNAL_ACCEPTED = 10;
    static constexpr BYTE SIGNAL_PLACED = 11;
    static constexpr BYTE SIGNAL_REMOVED = 12;
    static constexpr BYTE IMPORT_STATISTICS = 1;
    static constexpr BYTE IMPORT_EXPERIENCE = 2;
    static constexpr BYTE IMPORT_ALL = 7;

    CMultiplayerSettings();

    // Defaults: every permission set, leader (6) only for the host's slot when a real
    // provider is chosen; no one ready; controllers the local player when hosting; import 7,
    // restrict stores 1, joining on, no lock; difficulty from the game's options.
    void InitializeSettings();
    // Set by a client that has just joined; InitializeSettings clears it.
    BYTE m_bJoinedClient = 0;

    // The block: 207 bytes, written field by field. Marshal hands out a new buffer the caller
    // frees (delete[]) and clears the reset-characters flag; Unmarshal takes a received
    // message with its three header bytes and applies it only when it is exactly 210 bytes
    // and the start area's name length is at most 8 (FALSE otherwise, nothing changed).
    DWORD GetMarshalSize() const { return MARSHAL_SIZE; }
    void Marshal(BYTE** ppData, DWORD* pnSize);
    BOOL Unmarshal(const BYTE* pMessage, DWORD nSize);

    // Permissions. A slot without a visible player, and -1, answer the default set; other
    // arguments out of range answer 0.
    BYTE GetPermission(int nPlayerSlot, int nPermission) const;
    // Host: sets it (the host's own stay 1; 6 sets all eight, 0 also sets 2) and broadcasts
    // when asked. Client: asks the host ("Mp").
    void SetPermission(int nPlayerSlot, int nPermission, BOOL bValue, BOOL bBroadcast);
    void SetPlayerPermissionsToDefault(int nPlayerSlot, BOOL bBroadcast);
    // The set of a player slot, the default set for -1; null for another slot.
    CGamePermission* GetPermissionSet(int nPlayerSlot);

    // The ready list: the DirectPlay ids of the players who are in (0 = a free entry). A
    // machine whose own id is not listed takes only the settings, version and character data.
    BOOL GetPlayerReady(int nPlayerSlot) const;
    BOOL IsPlayerReady(DWORD nPlayerId) const;
    void SetPlayerReady(DWORD nPlayerId, BOOL bReady, BOOL bBroadcast);
    // One entry of the ready list as the block carries it.
    void SetPlayerID(int nEntry, DWORD nPlayerId);

    // Controllers, kept as player slots (-1 none); the block carries their ids.
    int GetCharacterControlledByPlayer(int nCharacterSlot) const;
    void SetCharacterControlledByPlayer(int nCharacterSlot, int nPlayerSlot, BOOL bBroadcast = FALSE,
                                        BOOL bAskPortraits = FALSE);
    BOOL GetCharacterReady(int nCharacterSlot) const;
    void SetCharacterReady(int nCharacterSlot, BOOL bReady, BOOL bBroadcast);
    BYTE GetCharacterStatus(int nCharacterSlot) const;
    // Host: clears the slot's ready flag and applies the signal (8 creating, 9 and 12 empty,
    // 10 and 11 present); broadcasts when asked. Client: tells the host ("Ms") when its own
    // player controls the slot. The three-argument form takes the character as present.
    void SignalCharacterStatus(int nCharacterSlot, BYTE nSignal, BOOL bTakeAsPresent, BOOL bBroadcast);
    void SignalCharacterStatus(int nCharacterSlot, BYTE nSignal, BOOL bBroadcast)
    {
        SignalCharacterStatus(nCharacterSlot, nSignal, TRUE, bBroadcast);
    }

    // Only 1, 3 and 7; anything else is refused with a log line (FALSE).
    BOOL SetImportingBitField(BYTE nBits);
    BYTE GetImportingBitField() const { return m_nImportingBitField; }
    void SetRestrictStores(BOOL bRestrict);
    BOOL GetRestrictStores() const { return m_bRestrictStores; }
    // Each player orders only the characters it controls.
    void SetRestrictControl(BOOL bRestrict) { m_bRestrictControl = bRestrict ? TRUE : FALSE; }
    BOOL GetRestrictControl() const { return m_bRestrictControl; }
    void SetListenToJoin(BOOL bListen, BOOL bBroadcast);
    BOOL GetListenToJoin() const { return m_bListenToJoin; }
    // The arbitration lock holds every player in the multiplayer screen; the host tells all.
    void SetArbitrationLockStatus(BYTE bLocked, BYTE nReason);
    BYTE GetArbitrationLockStatus() const { return m_bArbitrationLocked; }
    void SetArbitrationLockAllowInput(BOOL bAllow);
    BYTE GetArbitrationLockAllowInput() const { return m_bArbitrationLockAllowInput; }

    // A load hands every character to one player and back.
    void SaveControllers(DWORD nPlayerId);
    void RestoreControllers();

    // What each player looks at: the character slot its inventory shows (-1 none) and
    // whether it is in the character screen; by player id, visible or not.
    void SetCharacterSlotBeingViewed(DWORD nPlayerId, int nSlot);
    int GetCharacterSlotBeingViewed(DWORD nPlayerId) const;
    void ClearCharacterSlotsBeingViewed();
    int CountPlayersViewingCharacters() const;
    void SetPlayerInCharacterScreen(DWORD nPlayerId, BOOL bIn);
    BOOL GetPlayerInCharacterScreen(DWORD nPlayerId) const;
    void ClearPlayersInCharacterScreen();
    int CountPlayersInCharacterScreen() const;
    // A view that nobody renewed for nTimeoutMs (the session's time-out) is over: a player
    // whose machine stopped answering must not hold area transitions back for ever. nNow is
    // GetTickCount's; each set above stamps its player's view with it.
    void ExpireViews(DWORD nNow, DWORD nTimeoutMs);

    // The area and position the party starts at; the host broadcasts.
    void SetNamedResRef(const CString& sAreaName, const POINT& pt);
    const CString& GetAreaName() const { return m_sAreaName; }
    POINT GetAreaPosition() const { return m_ptArea; }

    // Difficulty 1..5 (another value becomes 3) and its two modifiers.
    void SetDifficultyLevel(LONG nLevel);
    LONG GetDifficultyLevel() const { return m_nDifficultyLevel; }
    LONG GetDifficultyModifier(int nWhich) const { return nWhich == 0 ? m_nDifficultyModifier1 : m_nDifficultyModifier2; }

    // A player left the slot nPlayerSlot (the notice names it, the slot is empty by now):
    // off the ready list, its characters to the host; the host also takes over its dialogue
    // and clears what it was viewing.
    void OnPlayerLeft(DWORD nPlayerId, int nPlayerSlot);

    BYTE m_bResetCharacters = 0; // one-shot: sent once in the block, then cleared
    BYTE m_bLaunchPending = 0;
    DWORD m_nDialogOwner = 0;
    BYTE m_bDialogRunning = 0;
    DWORD m_nDialogValue = 0;
    DWORD m_nStoreOwner = 0;
    BYTE m_bStoreOpen = 0;

private:
    int FindPlayerSlot(DWORD nPlayerId) const; // visible or not
    void ResetFields(); // all but the difficulty
    static BOOL SessionOpen();
    static BOOL Hosting();
    void Broadcast() const;
    void ApplyStatus(int nCharacterSlot, const BYTE* pStatus);

    CGamePermission m_aPermissions[MAX_PLAYERS];
    CGamePermission m_defaultPermissions;
    DWORD m_anReady[MAX_PLAYERS] = {};
    int m_anController[MAX_CHARACTERS] = {-1, -1, -1, -1, -1, -1};
    int m_anSavedController[MAX_CHARACTERS] = {-1, -1, -1, -1, -1, -1};
    BYTE m_abCharacterReady[MAX_CHARACTERS] = {};
    BYTE m_anCharacterStatus[MAX_CHARACTERS] = {};
    BYTE m_nImportingBitField = IMPORT_ALL;
    BOOL m_bRestrictStores = TRUE;
    BOOL m_bRestrictControl = FALSE;
    BOOL m_bListenToJoin = TRUE;
    BYTE m_bArbitrationLocked = 0;
    BYTE m_bArbitrationLockAllowInput = 1;
    CString m_sAreaName;
    POINT m_ptArea{0, 0};
    BYTE m_anViewedSlot[MAX_PLAYERS] = {NOT_VIEWING, NOT_VIEWING, NOT_VIEWING, NOT_VIEWING, NOT_VIEWING, NOT_VIEWING};
    BYTE m_abInCharacterScreen[MAX_PLAYERS] = {};
    DWORD m_anViewStamp[MAX_PLAYERS] = {}; // GetTickCount of the player's last view change
    LONG m_nDifficultyLevel = 3;
    LONG m_nDifficultyModifier1 = 0;
    LONG m_nDifficultyModifier2 = 0;
};
