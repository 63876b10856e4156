// CMultiplayerSettings.h — the settings a session shares. For now which player slot
// controls each party member, the players' permissions and the default set, the store
// restriction and the import bits; joining and the arbitration lock come with the
// multiplayer screens.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "Tarsen/objects/CGamePermission.h"

constexpr int CMULTIPLAYERSETTINGS_CHARACTERS = 6;
constexpr int CMULTIPLAYERSETTINGS_PLAYERS = 6;
constexpr int CMULTIPLAYERSETTINGS_DEFAULT_PERMISSIONS = -1; // the set new players get

class CMultiplayerSettings {
public:
    // The player slot that controls the character of a party slot; negative when none.
    int GetCharacterControlledByPlayer(int nPartySlot) const
    {
        return nPartySlot >= 0 && nPartySlot < CMULTIPLAYERSETTINGS_CHARACTERS ? m_aCharacterController[nPartySlot]
                                                                                : -1;
    }
    void SetCharacterControlledByPlayer(int nPartySlot, int nPlayerSlot)
    {
        if (nPartySlot >= 0 && nPartySlot < CMULTIPLAYERSETTINGS_CHARACTERS)
            m_aCharacterController[nPartySlot] = nPlayerSlot;
    }

    // A character slot's status and ready mark as the session shows them; another slot
    // changes nothing.
    // FIXME: with bBroadcast the host tells the peers once the session's settings message exists.
    void SignalCharacterStatus(int nCharacterSlot, BYTE nStatus, BOOL bBroadcast)
    {
        if (nCharacterSlot >= 0 && nCharacterSlot < CMULTIPLAYERSETTINGS_CHARACTERS)
            m_aCharacterStatus[nCharacterSlot] = nStatus;
    }
    BYTE GetCharacterStatus(int nCharacterSlot) const
    {
        return nCharacterSlot >= 0 && nCharacterSlot < CMULTIPLAYERSETTINGS_CHARACTERS ? m_aCharacterStatus[nCharacterSlot]
                                                                                        : 0;
    }
    void SetCharacterReady(int nCharacterSlot, BOOL bReady, BOOL bBroadcast)
    {
        if (nCharacterSlot >= 0 && nCharacterSlot < CMULTIPLAYERSETTINGS_CHARACTERS)
            m_aCharacterReady[nCharacterSlot] = bReady ? TRUE : FALSE;
    }
    BOOL GetCharacterReady(int nCharacterSlot) const
    {
        return nCharacterSlot >= 0 && nCharacterSlot < CMULTIPLAYERSETTINGS_CHARACTERS ? m_aCharacterReady[nCharacterSlot]
                                                                                        : FALSE;
    }

    // One permission of a player slot's set, or of the default set for -1; another slot
    // changes nothing.
    // FIXME: with bBroadcast the host sends its settings to the peers once the session's
    // settings message exists.
    void SetPermission(int nPlayerSlot, int nPermission, BOOL bValue, BOOL bBroadcast)
    {
        if (CGamePermission* pSet = GetPermissionSet(nPlayerSlot))
            pSet->SetPermission(nPermission, bValue ? 1 : 0);
    }
    // The set of a player slot, the default set for -1; null for another slot.
    CGamePermission* GetPermissionSet(int nPlayerSlot)
    {
        if (nPlayerSlot == CMULTIPLAYERSETTINGS_DEFAULT_PERMISSIONS)
            return &m_defaultPermissions;
        return nPlayerSlot >= 0 && nPlayerSlot < CMULTIPLAYERSETTINGS_PLAYERS ? &m_aPermissions[nPlayerSlot] : nullptr;
    }
    void SetRestrictStores(BOOL bRestrict) { m_bRestrictStores = bRestrict ? TRUE : FALSE; }
    BOOL GetRestrictStores() const { return m_bRestrictStores; }
    // Each player orders only the characters it controls.
    void SetRestrictControl(BOOL bRestrict) { m_bRestrictControl = bRestrict ? TRUE : FALSE; }
    BOOL GetRestrictControl() const { return m_bRestrictControl; }
    // Whether new players may join the session; the host tells the players with bBroadcast.
    void SetListenToJoin(BOOL bListen, BOOL bBroadcast) { m_bListenToJoin = bListen ? TRUE : FALSE; }
    BOOL GetListenToJoin() const { return m_bListenToJoin; }
    void SetImportingBitField(BYTE nBits) { m_nImportingBitField = nBits; }
    BYTE GetImportingBitField() const { return m_nImportingBitField; }

    // The ids of the players admitted to the session, one per player slot; 0 for none.
    // A machine whose own id is not listed takes only the settings, version, character data
    // and chat from the session.
    void SetPlayerID(int nPlayerSlot, DWORD nPlayerId)
    {
        if (nPlayerSlot >= 0 && nPlayerSlot < CMULTIPLAYERSETTINGS_PLAYERS)
            m_aPlayerId[nPlayerSlot] = nPlayerId;
    }
    BOOL IsPlayerListed(DWORD nPlayerId) const
    {
        for (DWORD nListed : m_aPlayerId)
            if (nPlayerId != 0 && nListed == nPlayerId)
                return TRUE;
        return FALSE;
    }
    // How many admitted players view a character or stand in the character screen: the party
    // does not travel meanwhile.
    int CountPlayersViewingCharacters() const
    {
        int nCount = 0;
        for (int nSlot : m_aViewedSlot)
            nCount += nSlot != -1 ? 1 : 0;
        return nCount;
    }
    int CountPlayersInCharacterScreen() const
    {
        int nCount = 0;
        for (BOOL bIn : m_abInCharacterScreen)
            nCount += bIn ? 1 : 0;
        return nCount;
    }
    // The position 0-5 of an admitted player, -1 for another id.
    int GetPlayerPosition(DWORD nPlayerId) const
    {
        for (int i = 0; i < CMULTIPLAYERSETTINGS_PLAYERS; ++i)
            if (nPlayerId != 0 && m_aPlayerId[i] == nPlayerId)
                return i;
        return -1;
    }
    // The arbitration lock: set while the players are held in the settings screen.
    // FIXME: the reason and the status message to the peers come with the multiplayer screen.
    void SetArbitrationLockStatus(BYTE bLocked, BYTE nReason) { m_bArbitrationLocked = bLocked ? 1 : 0; }
    BYTE GetArbitrationLockStatus() const { return m_bArbitrationLocked; }
    // Whether the players' input goes through while the lock is held.
    void SetArbitrationLockAllowInput(BOOL bAllow) { m_bArbitrationLockAllowInput = bAllow ? 1 : 0; }
    BYTE GetArbitrationLockAllowInput() const { return m_bArbitrationLockAllowInput; }
    // A load hands every character to one player and back: the six controllers are kept and
    // all set to nPlayer, then put back.
    void SetAllCharacterControllers(int nPlayer)
    {
        for (int i = 0; i < CMULTIPLAYERSETTINGS_CHARACTERS; ++i) {
            m_aKeptController[i] = m_aCharacterController[i];
            m_aCharacterController[i] = nPlayer;
        }
    }
    void RestoreCharacterControllers()
    {
        for (int i = 0; i < CMULTIPLAYERSETTINGS_CHARACTERS; ++i)
            m_aCharacterController[i] = m_aKeptController[i];
    }
    // What each admitted player looks at, kept on the host: the portrait slot its inventory
    // screen shows (-1 none) and whether it is in the character screen. Nothing for a player
    // that is not listed or a slot outside -1..5.
    void SetCharacterSlotBeingViewed(DWORD nPlayerId, int nSlot)
    {
        const int nPlayerSlot = FindPlayerSlot(nPlayerId);
        if (nPlayerSlot >= 0 && nSlot >= -1 && nSlot < CMULTIPLAYERSETTINGS_CHARACTERS)
            m_aViewedSlot[nPlayerSlot] = nSlot;
    }
    int GetCharacterSlotBeingViewed(DWORD nPlayerId) const
    {
        const int nPlayerSlot = FindPlayerSlot(nPlayerId);
        return nPlayerSlot >= 0 ? m_aViewedSlot[nPlayerSlot] : -1;
    }
    void SetPlayerInCharacterScreen(DWORD nPlayerId, BOOL bIn)
    {
        const int nPlayerSlot = FindPlayerSlot(nPlayerId);
        if (nPlayerSlot >= 0)
            m_abInCharacterScreen[nPlayerSlot] = bIn ? TRUE : FALSE;
    }
    BOOL GetPlayerInCharacterScreen(DWORD nPlayerId) const
    {
        const int nPlayerSlot = FindPlayerSlot(nPlayerId);
        return nPlayerSlot >= 0 && m_abInCharacterScreen[nPlayerSlot];
    }

    // The area and position the party starts at, as a session stores them.
    void SetNamedResRef(const CString& sAreaName, const POINT& pt)
    {
        m_sAreaName = sAreaName;
        m_ptArea = pt;
    }
    const CString& GetAreaName() const { return m_sAreaName; }
    POINT GetAreaPosition() const { return m_ptArea; }

private:
    int FindPlayerSlot(DWORD nPlayerId) const
    {
        for (int i = 0; i < CMULTIPLAYERSETTINGS_PLAYERS; ++i)
            if (nPlayerId != 0 && m_aPlayerId[i] == nPlayerId)
                return i;
        return -1;
    }

    int m_aViewedSlot[CMULTIPLAYERSETTINGS_PLAYERS] = {-1, -1, -1, -1, -1, -1};
    BOOL m_abInCharacterScreen[CMULTIPLAYERSETTINGS_PLAYERS] = {};
    CGamePermission m_aPermissions[CMULTIPLAYERSETTINGS_PLAYERS];
    CGamePermission m_defaultPermissions;
    BOOL m_bListenToJoin = TRUE;
    BOOL m_bRestrictStores = FALSE;
    BOOL m_bRestrictControl = FALSE;
    BYTE m_nImportingBitField = 7;
    DWORD m_aPlayerId[CMULTIPLAYERSETTINGS_PLAYERS] = {};
    BYTE m_bArbitrationLocked = 0;
    BYTE m_bArbitrationLockAllowInput = 1;
    int m_aKeptController[CMULTIPLAYERSETTINGS_CHARACTERS] = {-1, -1, -1, -1, -1, -1};
    int m_aCharacterController[CMULTIPLAYERSETTINGS_CHARACTERS] = {-1, -1, -1, -1, -1, -1};
    BYTE m_aCharacterStatus[CMULTIPLAYERSETTINGS_CHARACTERS] = {};
    BOOL m_aCharacterReady[CMULTIPLAYERSETTINGS_CHARACTERS] = {};
    CString m_sAreaName;
    POINT m_ptArea{0, 0};
};
