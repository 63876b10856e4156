// The host changes the block and broadcasts it; a client only asks. The block is a peer's
// data on the client: Unmarshal checks its length and the name's length before it applies
// anything, so a bad block leaves the copy as the host's last good one left it.
#include "Tarsen/messages/CMultiplayerSettings.h"

#include <algorithm>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageSetSpeaking.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Log.h"
#include "platform/Timing.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD MESSAGE_HEADER = 3; // 0xFF, 'M', 'S' before a received block

CNetwork* Network()
{
    return g_pTarsenSarnic != nullptr ? &g_pTarsenSarnic->cNetwork : nullptr;
}

CTarsenMessage* Messages()
{
    return g_pTarsenSarnic != nullptr ? &g_pTarsenSarnic->m_cTarsenMessage : nullptr;
}

// The visible player's id of a slot; 0 for none or -1.
DWORD VisibleId(int nPlayerSlot)
{
    CNetwork* pNetwork = Network();
    return pNetwork != nullptr && nPlayerSlot >= 0 ? pNetwork->GetPlayerID(nPlayerSlot) : 0;
}

DWORD LocalId()
{
    CNetwork* pNetwork = Network();
    return pNetwork != nullptr ? pNetwork->m_nLocalPlayerId.load() : 0;
}

// Gives -1 without an application, which VisibleId turns into id 0.
int HostSlot()
{
    CNetwork* pNetwork = Network();
    return pNetwork != nullptr ? pNetwork->GetHostSlot() : -1;
}

CString VisibleName(int nPlayerSlot)
{
    CString sName;
    if (CNetwork* pNetwork = Network(); pNetwork != nullptr && VisibleId(nPlayerSlot) != 0)
        pNetwork->GetPlayerName(nPlayerSlot, sName);
    return sName;
}

BOOL ValidCharacter(int nCharacterSlot)
{
    return nCharacterSlot >= 0 && nCharacterSlot < CMultiplayerSettings::MAX_CHARACTERS;
}

// A character changing hands stops speaking and leaves any store its old player had open:
// neither a conversation nor a store follows the creature to another machine.
void ReleaseCharacter(LONG nId)
{
    // A character slot without a creature gives id -1, and there is nothing to release.
    if (nId == -1)
        return;
    // Queued before the object is held, so the message goes out even when the hold below fails.
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetSpeaking(FALSE, nId, nId), FALSE);
    CGameObjectArray& objects = Game()->GetObjectArray();
    CGameObject* pObject = nullptr;
    if (objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->SetInStore(0, FALSE);
    objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

LONG ModifierOf(LONG nLevel)
{
    return COrvGame::GetDifficultyModifier(nLevel);
}

} // namespace

CMultiplayerSettings::CMultiplayerSettings()
{
    // Built inside the game object: the game the application still names may be going.
    ResetFields();
    SetDifficultyLevel(3);
}

BOOL CMultiplayerSettings::SessionOpen()
{
    CNetwork* pNetwork = Network();
    return pNetwork != nullptr && pNetwork->GetSessionOpen();
}

BOOL CMultiplayerSettings::Hosting()
{
    // SessionOpen comes first because it also proves that the network exists; the second call goes
    // through the pointer untested.
    return SessionOpen() && Network()->GetSessionHosting();
}

void CMultiplayerSettings::Broadcast() const
{
    // Does nothing unless this machine hosts, so the setters can call it with or without a
    // session.
    if (Hosting())
        Messages()->SendSettings(CString());
}

int CMultiplayerSettings::FindPlayerSlot(DWORD nPlayerId) const
{
    CNetwork* pNetwork = Network();
    // Id 0 means no player and is turned away before the lookup, so an empty slot is not found by
    // it.
    return pNetwork != nullptr && nPlayerId != 0 ? pNetwork->FindPlayerLocationByID(nPlayerId, TRUE) : -1;
}

void CMultiplayerSettings::InitializeSettings()
{
    // Unlike the constructor, this takes the difficulty from the game's options and forgets that
    // the machine joined as a client.
    ResetFields();
    m_bJoinedClient = 0;
    COrvGame* pGame = Game();
    SetDifficultyLevel(pGame != nullptr ? pGame->m_cOptions.m_nDifficultyLevel : 3);
}

void CMultiplayerSettings::ResetFields()
{
    CNetwork* pNetwork = Network();
    const BOOL bRealProvider = pNetwork != nullptr && pNetwork->GetServiceProviderSelected();
    for (int nSlot = 0; nSlot < MAX_PLAYERS; ++nSlot)
        for (int i = 0; i < TOTAL_PERMISSIONS; ++i) {
            // Under a service provider only slot 0 starts with the leader right; without one each
            // slot has it. The default set is rewritten on every pass and so ends with the last
            // slot's values: leader 0 under a provider, 1 otherwise.
            const BYTE bValue = i == PERMISSION_LEADER && nSlot > 0 && bRealProvider ? 0 : 1;
            m_aPermissions[nSlot].SetPermission(i, bValue);
            m_defaultPermissions.SetPermission(i, bValue);
        }
    // A host starts with its own player in control of all the characters. Elsewhere the slot is
    // -1, meaning no controller.
    const int nLocal = Hosting() ? FindPlayerSlot(LocalId()) : -1;
    for (int i = 0; i < MAX_PLAYERS; ++i) {
        m_anReady[i] = 0;
        // The view stamps need no reset: ExpireViews skips a player with neither mark, and setting
        // a mark stamps it again.
        m_anViewedSlot[i] = NOT_VIEWING;
        m_abInCharacterScreen[i] = 0;
    }
    for (int i = 0; i < MAX_CHARACTERS; ++i) {
        m_abCharacterReady[i] = 0;
        m_anCharacterStatus[i] = STATUS_EMPTY;
        m_anController[i] = nLocal;
    }
    m_bResetCharacters = 0;
    m_nImportingBitField = IMPORT_ALL;
    m_bRestrictStores = TRUE;
    m_bListenToJoin = TRUE;
    m_bArbitrationLocked = 0;
    m_bArbitrationLockAllowInput = 1;
    m_nDialogOwner = 0;
    m_bDialogRunning = 0;
    m_nDialogValue = 0;
    m_nStoreOwner = 0;
    m_bStoreOpen = 0;
    m_bLaunchPending = 0;
}

void CMultiplayerSettings::SetDifficultyLevel(LONG nLevel)
{
    // A level outside 1 to 5 becomes 3, so 0 and 6 both give 3. Both modifiers are then derived
    // from the corrected level.
    m_nDifficultyLevel = nLevel >= 1 && nLevel <= 5 ? nLevel : 3;
    m_nDifficultyModifier1 = ModifierOf(m_nDifficultyLevel);
    m_nDifficultyModifier2 = m_nDifficultyModifier1;
}

void CMultiplayerSettings::Marshal(BYTE** ppData, DWORD* pnSize)
{
    // The block is allocated here and no pointer to it is kept, so freeing it falls to the caller.
    // The order of the writes below is the format: Unmarshal reads the same fields in the same
    // order, and a change to one needs the same change to the other.
    SN_ASSERT(ppData != nullptr && pnSize != nullptr, "CMultiplayerSettings::Marshal: Bad pointer to data or data size.");
    *pnSize = MARSHAL_SIZE;
    *ppData = new BYTE[MARSHAL_SIZE]();
    CByteWriter writer(*ppData, MARSHAL_SIZE);
    writer.WriteU8(m_bArbitrationLocked);
    writer.WriteU8(m_bArbitrationLockAllowInput);
    for (int i = 0; i < TOTAL_PERMISSIONS; ++i)
        writer.WriteU8(m_defaultPermissions.GetPermission(i));
    // The latest six removed players: older ones can no longer be in any peer's slots.
    std::vector<DWORD> anRemoved;
    if (CNetwork* pNetwork = Network())
        anRemoved = pNetwork->GetRemovedPlayers();
    // With eight removed players the first two are erased and the last six stay, one for each
    // player row below.
    if (anRemoved.size() > (size_t)MAX_PLAYERS)
        anRemoved.erase(anRemoved.begin(), anRemoved.end() - MAX_PLAYERS);
    for (int nSlot = 0; nSlot < MAX_PLAYERS; ++nSlot) {
        // Players travel as ids, not slot numbers, because the receiver looks each id up in its
        // own slots, where the player may stand elsewhere.
        writer.WriteU32(VisibleId(nSlot));
        for (int i = 0; i < TOTAL_PERMISSIONS; ++i)
            writer.WriteU8(m_aPermissions[nSlot].GetPermission(i));
        writer.WriteU32(m_anReady[nSlot]);
        // The removed players share the rows only to save a list of their own; they have nothing
        // to do with the player of the row. Rows beyond the list carry 0.
        writer.WriteU32((size_t)nSlot < anRemoved.size() ? anRemoved[nSlot] : 0);
    }
    writer.WriteU8(m_bResetCharacters);
    // The reset order is good for one block. Left set, it would make the clients clear their
    // characters again with each later broadcast.
    m_bResetCharacters = 0;
    for (BYTE bReady : m_abCharacterReady)
        writer.WriteU8(bReady);
    for (BYTE nStatus : m_anCharacterStatus)
        writer.WriteU8(nStatus);
    // A character without a controller has slot -1, which is written as id 0 and becomes -1 again
    // on the other side.
    for (int nController : m_anController)
        writer.WriteU32(VisibleId(nController));
    writer.WriteU8(m_nImportingBitField);
    writer.WriteU8(m_bRestrictStores ? 1 : 0);
    writer.WriteU8(m_bListenToJoin ? 1 : 0);
    writer.WriteS32(m_ptArea.x);
    writer.WriteS32(m_ptArea.y);
    COrvGame* pGame = Game();
    writer.WriteS32(pGame != nullptr ? pGame->m_cOptions.m_nHiddenValue : 0);
    writer.WriteS32(pGame != nullptr ? pGame->m_cOptions.m_bHiddenSwitch : 0);
    // A longer name is cut to the field. The field itself has a fixed width and is filled up with
    // zeros, which keeps the block's size constant.
    const int nName = std::min(m_sAreaName.GetLength(), AREA_NAME_MAX);
    writer.WriteU8((BYTE)nName);
    BYTE aName[AREA_NAME_MAX] = {};
    std::copy(m_sAreaName.GetString(), m_sAreaName.GetString() + nName, aName);
    writer.WriteBytes(aName, AREA_NAME_MAX);
    writer.WriteS32(m_nDifficultyLevel);
    writer.WriteS32(m_nDifficultyModifier1);
    writer.WriteS32(m_nDifficultyModifier2);
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == MARSHAL_SIZE, "nMsgPtr == *dwSize");
}

BOOL CMultiplayerSettings::Unmarshal(const BYTE* pMessage, DWORD nSize)
{
    SN_ASSERT(pMessage != nullptr || nSize == 0, "CMultiplayerSettings::Unmarshal: Bad pointer to data or data size.");
    constexpr DWORD nWhole = MESSAGE_HEADER + MARSHAL_SIZE;
    // In the block 186 bytes stand before the name's length, so with the 3 header bytes it is
    // found at 189. A field added before the name moves this offset.
    constexpr DWORD nNameLength = MESSAGE_HEADER + 186;
    // The size is tested first, so the name's length is read only from a message long enough to
    // hold it.
    if (nSize != nWhole || pMessage[nNameLength] > AREA_NAME_MAX) {
        SnReport(__LINE__, __FILE__, "MS: a settings block of another length or name length ignored");
        return FALSE;
    }
    CNetwork* pNetwork = Network();
    COrvGame* pGame = Game();
    CByteReader reader(pMessage + MESSAGE_HEADER, MARSHAL_SIZE);
    m_bArbitrationLocked = reader.ReadU8();
    m_bArbitrationLockAllowInput = reader.ReadU8();
    for (int i = 0; i < TOTAL_PERMISSIONS; ++i) {
        const BYTE bValue = reader.ReadU8();
        m_defaultPermissions.SetPermission(i, bValue);
        // The defaults go to all the slots first; the rows below then overwrite the slots of
        // players known here. A slot the block does not name therefore ends with the defaults.
        for (CGamePermission& set : m_aPermissions)
            set.SetPermission(i, bValue);
    }
    std::vector<DWORD> anKick;
    for (int nEntry = 0; nEntry < MAX_PLAYERS; ++nEntry) {
        const DWORD nId = reader.ReadU32();
        // The row is the host's slot number and nSlot is the local one. A player in row 2 there
        // may be in slot 4 here, and the rights go to slot 4.
        const int nSlot = pNetwork != nullptr && nId != 0 ? pNetwork->FindPlayerLocationByID(nId, FALSE) : -1;
        for (int i = 0; i < TOTAL_PERMISSIONS; ++i) {
            const BYTE bValue = reader.ReadU8();
            // The byte has been read even for an unknown player, so the reader stays in step with
            // the fields that follow.
            if (nSlot < 0)
                continue;
            m_aPermissions[nSlot].SetPermission(i, bValue);
            // The game keeps its own copy of the local player's rights, which has to follow the
            // host's.
            if (nId == LocalId() && pGame != nullptr)
                pGame->m_cPermissions.SetPermission(i, bValue);
        }
        // The ready list holds ids in no particular slot order, so it is copied entry by entry
        // without a lookup.
        m_anReady[nEntry] = reader.ReadU32();
        // Removals are gathered here and carried out near the end, after the ids in the block have
        // been looked up.
        if (const DWORD nRemoved = reader.ReadU32(); nRemoved != 0)
            anKick.push_back(nRemoved);
    }
    // The reset comes before the new statuses are applied. With the old ones now empty, a
    // character the block marks present counts as new in ApplyStatus and can be asked for again.
    if (reader.ReadU8() == 1) {
        for (int i = 0; i < MAX_CHARACTERS; ++i) {
            m_abCharacterReady[i] = 0;
            m_anCharacterStatus[i] = STATUS_EMPTY;
            if (pGame != nullptr)
                pGame->ClearCharacterSlot(i);
        }
    }
    m_bResetCharacters = 0;
    for (BYTE& bReady : m_abCharacterReady)
        bReady = reader.ReadU8();
    // The statuses wait in a local array because ApplyStatus has to compare them with the old
    // ones, still in the member.
    BYTE anStatus[MAX_CHARACTERS];
    reader.ReadBytes(anStatus, MAX_CHARACTERS);
    for (int i = 0; i < MAX_CHARACTERS; ++i) {
        const DWORD nId = reader.ReadU32();
        m_anController[i] = pNetwork != nullptr && nId != 0 ? pNetwork->FindPlayerLocationByID(nId, FALSE) : -1;
    }
    m_nImportingBitField = reader.ReadU8();
    m_bRestrictStores = reader.ReadU8() != 0;
    m_bListenToJoin = reader.ReadU8() != 0;
    m_ptArea.x = reader.ReadS32();
    m_ptArea.y = reader.ReadS32();
    const DWORD nFirst = reader.ReadU32();
    const DWORD nSecond = reader.ReadU32();
    const BYTE nName = reader.ReadU8();
    BYTE aName[AREA_NAME_MAX];
    reader.ReadBytes(aName, AREA_NAME_MAX);
    // The length is passed because a name that fills the field has no zero after it.
    m_sAreaName = CString((LPCSTR)aName, nName);
    const LONG nLevel = reader.ReadS32();
    const LONG nModifier1 = reader.ReadS32();
    const LONG nModifier2 = reader.ReadS32();
    SN_ASSERT(!reader.Failed() && reader.GetPosition() == MARSHAL_SIZE, "nMsgPtr == dwSize");
    // The modifiers are taken as sent and not derived from the level, so the two can differ here.
    m_nDifficultyLevel = nLevel;
    m_nDifficultyModifier1 = nModifier1;
    m_nDifficultyModifier2 = nModifier2;
    // The statuses after the controllers: a new character is asked of the host.
    for (int i = 0; i < MAX_CHARACTERS; ++i)
        ApplyStatus(i, anStatus);
    BOOL bResend = FALSE;
    DWORD nLocalFirst = 0;
    DWORD nLocalSecond = 0;
    if (pGame != nullptr) {
        CGameOptions& options = pGame->m_cOptions;
        // The old values are kept before the options are overwritten: they decide on the resend
        // and travel in the request. With 2 here and 5 in the block, the option becomes 5 and the
        // request carries 2.
        nLocalFirst = (DWORD)options.m_nHiddenValue;
        nLocalSecond = (DWORD)options.m_bHiddenSwitch;
        bResend = nLocalFirst < nFirst || nLocalSecond < nSecond;
        options.m_nHiddenValue = (int)nFirst;
        options.m_bHiddenSwitch = 0;
        options.m_nDifficultyLevel = nLevel;
        options.m_nDifficultyMultiplier = nModifier1;
        options.m_nDifficultyMultiplierCopy = nModifier2;
    }
    if (pNetwork != nullptr)
        for (DWORD nId : anKick)
            pNetwork->KickPlayer(nId, TRUE);
    if (bResend && Messages() != nullptr)
        Messages()->SendSettingsResendRequest(nLocalFirst, nLocalSecond);
    return TRUE;
}

void CMultiplayerSettings::ApplyStatus(int nCharacterSlot, const BYTE* pStatus)
{
    const BYTE nOld = m_anCharacterStatus[nCharacterSlot];
    const BYTE nNew = pStatus[nCharacterSlot];
    // A character is asked for only on the change to present, not with each block that repeats it.
    // While a launch is pending without the lock no demand goes out, yet the status is still
    // stored, so the next block does not cause one either.
    if (nNew == STATUS_PRESENT && nOld != STATUS_PRESENT && !(m_bLaunchPending == 1 && m_bArbitrationLocked == 0)) {
        if (CTarsenMessage* pMessages = Messages())
            pMessages->SendCharacterDemand((SHORT)nCharacterSlot, FALSE, HostSlot());
    } else if (nOld == STATUS_PRESENT && nNew != STATUS_PRESENT) {
        // A character that is no longer present loses its local creature slot as well.
        if (COrvGame* pGame = Game())
            pGame->ClearCharacterSlot(nCharacterSlot);
    }
    m_anCharacterStatus[nCharacterSlot] = nNew;
}

BYTE CMultiplayerSettings::GetPermission(int nPlayerSlot, int nPermission) const
{
    if (nPermission < 0 || nPermission >= TOTAL_PERMISSIONS || nPlayerSlot < -1 || nPlayerSlot >= MAX_PLAYERS)
        return 0;
    // Slot -1 asks for the defaults by name, and a slot without a player answers with them too.
    if (nPlayerSlot == -1 || VisibleId(nPlayerSlot) == 0)
        return m_defaultPermissions.GetPermission(nPermission);
    return m_aPermissions[nPlayerSlot].GetPermission(nPermission);
}

CGamePermission* CMultiplayerSettings::GetPermissionSet(int nPlayerSlot)
{
    if (nPlayerSlot == CMULTIPLAYERSETTINGS_DEFAULT_PERMISSIONS)
        return &m_defaultPermissions;
    // The pointer leads to the live set, and no check is made for a player in the slot. Writing
    // through it neither broadcasts nor applies the rules of SetPermission.
    return nPlayerSlot >= 0 && nPlayerSlot < MAX_PLAYERS ? &m_aPermissions[nPlayerSlot] : nullptr;
}

void CMultiplayerSettings::SetPermission(int nPlayerSlot, int nPermission, BOOL bValue, BOOL bBroadcast)
{
    if (nPermission < 0 || nPermission >= TOTAL_PERMISSIONS || nPlayerSlot < -1 || nPlayerSlot >= MAX_PLAYERS)
        return;
    // A client changes nothing of its own. It sends a request, and its copy changes when a block
    // from the host arrives. The other setters with this test work the same way.
    if (SessionOpen() && !Hosting()) {
        Messages()->SendPermissionRequest(VisibleName(nPlayerSlot), nPermission, bValue ? 1 : 0);
        return;
    }
    const DWORD nId = VisibleId(nPlayerSlot);
    // An empty slot and -1 both give id 0 and so change the defaults. This also keeps -1 from
    // being used as an index.
    CGamePermission& set = nId != 0 ? m_aPermissions[nPlayerSlot] : m_defaultPermissions;
    BYTE bSet = bValue ? 1 : 0;
    if (nId != 0 && nId == LocalId()) {
        // The host never takes a right from itself.
        bSet = 1;
        if (COrvGame* pGame = Game())
            pGame->m_cPermissions.SetPermission(nPermission, 1);
    }
    set.SetPermission(nPermission, bSet);
    // Giving the leader right gives all the others with it; taking it away takes that one alone.
    if (bSet == 1 && nPermission == PERMISSION_LEADER)
        for (int i = 0; i < TOTAL_PERMISSIONS; ++i)
            set.SetPermission(i, 1);
    // The store right brings the dialog right. Taking the store right leaves dialog as it was.
    if (bSet == 1 && nPermission == PERMISSION_STORE)
        set.SetPermission(PERMISSION_DIALOG, 1);
    if (bBroadcast)
        Broadcast();
}

void CMultiplayerSettings::SetPlayerPermissionsToDefault(int nPlayerSlot, BOOL bBroadcast)
{
    // On a client this does nothing and sends no request, unlike SetPermission.
    if (nPlayerSlot < 0 || nPlayerSlot >= MAX_PLAYERS || (SessionOpen() && !Hosting()))
        return;
    m_aPermissions[nPlayerSlot] = m_defaultPermissions;
    if (bBroadcast)
        Broadcast();
}

BOOL CMultiplayerSettings::IsPlayerReady(DWORD nPlayerId) const
{
    // Id 0 marks a free entry, so it must not count as a ready player.
    return std::find(std::begin(m_anReady), std::end(m_anReady), nPlayerId) != std::end(m_anReady) && nPlayerId != 0;
}

BOOL CMultiplayerSettings::GetPlayerReady(int nPlayerSlot) const
{
    SN_ASSERT(nPlayerSlot >= 0 && nPlayerSlot < MAX_PLAYERS, "CMultiplayerSettings::GetPlayerReady: Bad Player Slot.");
    // An empty slot's id is 0: it is "ready" while a free entry is left.
    const DWORD nId = VisibleId(nPlayerSlot);
    return std::find(std::begin(m_anReady), std::end(m_anReady), nId) != std::end(m_anReady);
}

void CMultiplayerSettings::SetPlayerReady(DWORD nPlayerId, BOOL bReady, BOOL bBroadcast)
{
    if (SessionOpen() && !Hosting()) {
        Messages()->SendPlayerReadyRequest(nPlayerId, bReady ? 1 : 0);
        return;
    }
    // Storing 0 would look the same as a free entry.
    if (nPlayerId == 0)
        return;
    BOOL bChanged = FALSE;
    // The test for an existing entry keeps a player from filling two places in the list.
    if (bReady && !IsPlayerReady(nPlayerId)) {
        DWORD* pFree = std::find(std::begin(m_anReady), std::end(m_anReady), 0u);
        // With no free entry the player is not added, and nothing is broadcast.
        if (pFree != std::end(m_anReady)) {
            *pFree = nPlayerId;
            bChanged = TRUE;
        }
    } else if (!bReady) {
        // The whole list is searched, so repeated entries of one id are cleared together.
        for (DWORD& nEntry : m_anReady)
            if (nEntry == nPlayerId) {
                nEntry = 0;
                bChanged = TRUE;
            }
    }
    if (bBroadcast && bChanged)
        Broadcast();
}

void CMultiplayerSettings::SetPlayerID(int nEntry, DWORD nPlayerId)
{
    // The index is a place in the ready list, not a player slot, and the id is stored without a
    // search for duplicates.
    if (nEntry >= 0 && nEntry < MAX_PLAYERS)
        m_anReady[nEntry] = nPlayerId;
}

int CMultiplayerSettings::GetCharacterControlledByPlayer(int nCharacterSlot) const
{
    return ValidCharacter(nCharacterSlot) ? m_anController[nCharacterSlot] : -1;
}

void CMultiplayerSettings::SetCharacterControlledByPlayer(int nCharacterSlot, int nPlayerSlot, BOOL bBroadcast,
                                                          BOOL bAskPortraits)
{
    if (!ValidCharacter(nCharacterSlot) || nPlayerSlot < -1 || nPlayerSlot >= MAX_PLAYERS)
        return;
    if (!SessionOpen()) {
        // Without a session the slot is stored as given, -1 included; the checks and messages
        // below belong to the host of a session.
        m_anController[nCharacterSlot] = nPlayerSlot;
        return;
    }
    if (!Hosting()) {
        Messages()->SendCharacterControlRequest(VisibleName(nPlayerSlot), nCharacterSlot, bBroadcast, bAskPortraits);
        return;
    }
    // A character still being created does not change hands, and in a session a slot without a
    // player cannot receive one.
    if (m_anCharacterStatus[nCharacterSlot] == STATUS_CREATING || VisibleId(nPlayerSlot) == 0)
        return;
    COrvGame* pGame = Game();
    if (m_anController[nCharacterSlot] != nPlayerSlot) {
        // The portrait messages go out before the new controller is stored. They are needed only
        // for a character that exists and a caller that asks for them.
        if (m_anCharacterStatus[nCharacterSlot] == STATUS_PRESENT && bAskPortraits) {
            Messages()->SendPortraitUpdateRequests(FALSE, (SHORT)nCharacterSlot, FALSE);
            Messages()->SendPortraitUpdates(FALSE, (SHORT)nCharacterSlot, FALSE);
        }
        // Speech and store belong to a creature in play, so outside a running game there is
        // nothing to release.
        if (pGame != nullptr && pGame->m_bGameRunning != 0)
            ReleaseCharacter(pGame->GetCharacterId(nCharacterSlot));
        m_anController[nCharacterSlot] = nPlayerSlot;
    }
    // The broadcast is outside the test above: it goes out even when the controller was already
    // the wanted one.
    if (bBroadcast)
        Broadcast();
    // The creature follows its new player only when play runs: under the lock the
    // multiplayer screen hands everything over at the launch.
    if (pGame != nullptr && pGame->m_bGameRunning != 0 && !m_bArbitrationLocked)
        Messages()->SendObjectControlQuery(VisibleId(nPlayerSlot), pGame->GetCharacterId(nCharacterSlot));
}

BOOL CMultiplayerSettings::GetCharacterReady(int nCharacterSlot) const
{
    return ValidCharacter(nCharacterSlot) && m_abCharacterReady[nCharacterSlot] != 0;
}

void CMultiplayerSettings::SetCharacterReady(int nCharacterSlot, BOOL bReady, BOOL bBroadcast)
{
    if (!ValidCharacter(nCharacterSlot))
        return;
    if (SessionOpen() && !Hosting()) {
        Messages()->SendCharacterReadyRequest(nCharacterSlot, bReady ? 1 : 0);
        return;
    }
    m_abCharacterReady[nCharacterSlot] = bReady ? 1 : 0;
    if (bBroadcast)
        Broadcast();
}

BYTE CMultiplayerSettings::GetCharacterStatus(int nCharacterSlot) const
{
    // A slot number out of range reads as empty, so callers need no check of their own.
    return ValidCharacter(nCharacterSlot) ? m_anCharacterStatus[nCharacterSlot] : STATUS_EMPTY;
}

void CMultiplayerSettings::SignalCharacterStatus(int nCharacterSlot, BYTE nSignal, BOOL bTakeAsPresent,
                                                 BOOL bBroadcast)
{
    if (!ValidCharacter(nCharacterSlot))
        return;
    if (SessionOpen() && !Hosting()) {
        // A client reports only characters it controls; a signal for another's is dropped. The
        // test for -1 matters because VisibleId would give 0 for it, which equals LocalId when
        // there is no local player.
        if (m_anController[nCharacterSlot] >= 0 && VisibleId(m_anController[nCharacterSlot]) == LocalId())
            Messages()->SendCharacterStatusSignal((SHORT)nCharacterSlot, nSignal);
        return;
    }
    // A signal of whatever kind takes back the ready mark, since the character it was given for
    // may have changed.
    m_abCharacterReady[nCharacterSlot] = 0;
    // Without a session this machine is its own host.
    const BOOL bOwn = !SessionOpen() || m_anController[nCharacterSlot] == HostSlot();
    COrvGame* pGame = Game();
    switch (nSignal) {
    case SIGNAL_CREATING:
    case SIGNAL_CANCELLED:
    case SIGNAL_REMOVED:
        m_anCharacterStatus[nCharacterSlot] = nSignal == SIGNAL_CREATING ? STATUS_CREATING : STATUS_EMPTY;
        // For a character of the host's own, its creature slot is left alone here; only the copy
        // of another player's is cleared.
        if (!bOwn && pGame != nullptr)
            pGame->ClearCharacterSlot(nCharacterSlot);
        break;
    case SIGNAL_ACCEPTED:
    case SIGNAL_PLACED:
        // The host's own character is present at once, as is one the caller vouches for. For
        // another player's, the host first asks the controller for the character and leaves the
        // status as it is.
        if (bOwn || bTakeAsPresent)
            m_anCharacterStatus[nCharacterSlot] = STATUS_PRESENT;
        else
            Messages()->SendCharacterDemand((SHORT)nCharacterSlot, FALSE, m_anController[nCharacterSlot]);
        break;
    default:
        break;
    }
    if (bBroadcast)
        Broadcast();
}

BOOL CMultiplayerSettings::SetImportingBitField(BYTE nBits)
{
    // Each accepted value contains the smaller one: statistics 1, with experience 3, everything 7.
    // Experience without statistics, 2, is refused.
    if (nBits != IMPORT_ALL && nBits != (IMPORT_EXPERIENCE | IMPORT_STATISTICS) && nBits != IMPORT_STATISTICS) {
        SnReport(__LINE__, __FILE__, "importing bits other than 1, 3 and 7 refused");
        return FALSE;
    }
    if (SessionOpen() && !Hosting()) {
        Messages()->SendImportingRequest(nBits);
        // On a client TRUE means that the request was sent, not that the bits have changed.
        return TRUE;
    }
    m_nImportingBitField = nBits;
    Broadcast();
    return TRUE;
}

void CMultiplayerSettings::SetRestrictStores(BOOL bRestrict)
{
    if (SessionOpen() && !Hosting()) {
        Messages()->SendRestrictStoresRequest(bRestrict ? 1 : 0);
        return;
    }
    m_bRestrictStores = bRestrict ? TRUE : FALSE;
    Broadcast();
}

void CMultiplayerSettings::SetListenToJoin(BOOL bListen, BOOL bBroadcast)
{
    if (SessionOpen() && !Hosting()) {
        Messages()->SendListenToJoinRequest(bListen ? 1 : 0);
        return;
    }
    m_bListenToJoin = bListen ? TRUE : FALSE;
    // Without a session the flag is just remembered; there is no session to open or close to
    // players.
    if (!SessionOpen())
        return;
    // The switch is set before the description is updated, so the update is made with the new
    // state.
    Network()->SetJoinEnabled(m_bListenToJoin);
    Network()->UpdateSessionDesc();
    if (bBroadcast)
        Broadcast();
}

void CMultiplayerSettings::SetArbitrationLockStatus(BYTE bLocked, BYTE nReason)
{
    // The lock is set on whichever machine calls this, and only the host passes it on, in a
    // message of its own instead of the whole block.
    m_bArbitrationLocked = bLocked ? 1 : 0;
    if (Hosting())
        Messages()->SendArbitrationLockStatus(m_bArbitrationLocked, nReason);
}

void CMultiplayerSettings::SetArbitrationLockAllowInput(BOOL bAllow)
{
    m_bArbitrationLockAllowInput = bAllow ? 1 : 0;
    if (Hosting())
        Messages()->SendArbitrationLockAllowInput(m_bArbitrationLockAllowInput);
}

void CMultiplayerSettings::SetNamedResRef(const CString& sAreaName, const POINT& pt)
{
    // A client's copy takes it too (the next block replaces it); only the host tells.
    m_sAreaName = sAreaName;
    m_ptArea = pt;
    Broadcast();
}

void CMultiplayerSettings::SaveControllers(DWORD nPlayerId)
{
    // Without a session this machine is player slot 0, as the single-player set-up has it.
    const int nSlot = SessionOpen() ? FindPlayerSlot(nPlayerId) : 0;
    for (int i = 0; i < MAX_CHARACTERS; ++i) {
        // The old controllers are saved before all the characters go to one player. A second call
        // before RestoreControllers would save that player's slot in their place. An id not found
        // in a session gives -1 for all.
        m_anSavedController[i] = m_anController[i];
        m_anController[i] = nSlot;
    }
}

void CMultiplayerSettings::RestoreControllers()
{
    // Needs an earlier SaveControllers. Nothing is broadcast, so telling the peers is left to the
    // caller.
    std::copy(std::begin(m_anSavedController), std::end(m_anSavedController), m_anController);
}

void CMultiplayerSettings::SetCharacterSlotBeingViewed(DWORD nPlayerId, int nSlot)
{
    const int nPlayerSlot = FindPlayerSlot(nPlayerId);
    if (nPlayerSlot >= 0) {
        // A number that is not a character slot ends the view, so callers can pass -1 to close it.
        m_anViewedSlot[nPlayerSlot] = ValidCharacter(nSlot) ? (BYTE)nSlot : NOT_VIEWING;
        m_anViewStamp[nPlayerSlot] = GetTickCount();
    }
}

int CMultiplayerSettings::GetCharacterSlotBeingViewed(DWORD nPlayerId) const
{
    const int nPlayerSlot = FindPlayerSlot(nPlayerId);
    // The stored byte for no view is turned into -1, the same answer as for an unknown player.
    return nPlayerSlot >= 0 && m_anViewedSlot[nPlayerSlot] != NOT_VIEWING ? m_anViewedSlot[nPlayerSlot] : -1;
}

void CMultiplayerSettings::ClearCharacterSlotsBeingViewed()
{
    std::fill(std::begin(m_anViewedSlot), std::end(m_anViewedSlot), NOT_VIEWING);
}

int CMultiplayerSettings::CountPlayersViewingCharacters() const
{
    return (int)std::count_if(std::begin(m_anViewedSlot), std::end(m_anViewedSlot),
                              [](BYTE n) { return n != NOT_VIEWING; });
}

void CMultiplayerSettings::SetPlayerInCharacterScreen(DWORD nPlayerId, BOOL bIn)
{
    const int nPlayerSlot = FindPlayerSlot(nPlayerId);
    if (nPlayerSlot >= 0) {
        m_abInCharacterScreen[nPlayerSlot] = bIn ? 1 : 0;
        // This is the same stamp the viewed slot uses, so a change to either mark renews both.
        m_anViewStamp[nPlayerSlot] = GetTickCount();
    }
}

BOOL CMultiplayerSettings::GetPlayerInCharacterScreen(DWORD nPlayerId) const
{
    const int nPlayerSlot = FindPlayerSlot(nPlayerId);
    return nPlayerSlot >= 0 && m_abInCharacterScreen[nPlayerSlot] != 0;
}

void CMultiplayerSettings::ClearPlayersInCharacterScreen()
{
    std::fill(std::begin(m_abInCharacterScreen), std::end(m_abInCharacterScreen), 0);
}

int CMultiplayerSettings::CountPlayersInCharacterScreen() const
{
    return (int)std::count_if(std::begin(m_abInCharacterScreen), std::end(m_abInCharacterScreen),
                              [](BYTE b) { return b != 0; });
}

void CMultiplayerSettings::ExpireViews(DWORD nNow, DWORD nTimeoutMs)
{
    for (int i = 0; i < MAX_PLAYERS; ++i) {
        if (m_anViewedSlot[i] == NOT_VIEWING && m_abInCharacterScreen[i] == 0)
            continue;
        // The unsigned difference stays right when the tick count wraps: a stamp 16 ms before the
        // wrap and a time 16 ms after it give 32. A mark exactly as old as the timeout is kept.
        if (nNow - m_anViewStamp[i] <= nTimeoutMs)
            continue;
        m_anViewedSlot[i] = NOT_VIEWING;
        m_abInCharacterScreen[i] = 0;
    }
}

void CMultiplayerSettings::OnPlayerLeft(DWORD nPlayerId, int nLeft)
{
    // The ready list is searched by id, while the rest of the clean-up goes by nLeft, the slot the
    // player had, which the caller supplies.
    for (DWORD& nEntry : m_anReady)
        if (nEntry == nPlayerId)
            nEntry = 0;
    const int nHost = HostSlot();
    COrvGame* pGame = Game();
    for (int i = 0; i < MAX_CHARACTERS; ++i) {
        // A negative slot is ruled out first, because -1 would match the characters that have no
        // controller.
        if (nLeft < 0 || m_anController[i] != nLeft)
            continue;
        // The host takes over the character. If it was still being created, or is marked present
        // without a creature here, its slot becomes empty, as nobody is left to finish or send it.
        m_anController[i] = nHost;
        if (m_anCharacterStatus[i] == STATUS_CREATING ||
            (m_anCharacterStatus[i] == STATUS_PRESENT && (pGame == nullptr || pGame->GetCharacterId(i) == -1)))
            m_anCharacterStatus[i] = STATUS_EMPTY;
    }
    // The handing over of dialog, store and journey is the host's work; the other machines stop
    // here.
    if (!Hosting())
        return;
    if (m_nDialogOwner == nPlayerId && nPlayerId != 0) {
        // The owner changes before the dialog is ended, so EndDialog runs with the host as owner.
        m_nDialogOwner = LocalId();
        m_nDialogValue = 0;
        // The departed player's conversation would hold the host's screen in dialogue for ever.
        CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
        if (pWorld != nullptr && pWorld->m_bDialogMode)
            pWorld->EndDialog(TRUE, TRUE);
    }
    // A store the departed player held (every machine waits in it while stores are
    // restricted) passes to the host, who can then leave it for all.
    if (pGame != nullptr && nPlayerId != 0 && (m_nStoreOwner == nPlayerId ||
                                               (pGame->m_bStoreInUse && pGame->m_nStorePlayerId == nPlayerId))) {
        CScreenStore* pStore = ScreenOf<CScreenStore>();
        // The store passes over only while the host itself has the store screen active. Otherwise
        // the owner fields stay as they are.
        if (pStore != nullptr && g_pTarsenSarnic->GetActiveEngine() == pStore) {
            m_nStoreOwner = LocalId();
            pGame->m_nStorePlayerId = LocalId();
            if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
                pWorld->m_bOwnStore = TRUE;
            // The panel is updated last, after the owner fields it may show have changed.
            pStore->UpdateMainPanel();
            LogPrintf("Session: the host takes over the store of player %u\n", (unsigned)nPlayerId);
        }
    }
    // A journey chosen by nobody would hold every machine on the map: the host chooses.
    CScreenWorldMap* pMap = ScreenOf<CScreenWorldMap>();
    // The map is opened again with the same exit side and the host as chooser, but only in travel
    // mode and only if the departed player was choosing.
    if (pMap != nullptr && g_pTarsenSarnic->GetActiveEngine() == pMap && pMap->m_nMode == CSCREENWORLDMAP_MODE_TRAVEL &&
        pMap->m_nChooserId == nPlayerId && nPlayerId != 0)
        pMap->OpenForTravel(pMap->m_nExitSide, TRUE, LocalId());
    // The slot is checked against both ends here because, unlike in the loop above, it is used as
    // an index.
    if (nLeft >= 0 && nLeft < MAX_PLAYERS) {
        m_anViewedSlot[nLeft] = NOT_VIEWING;
        m_abInCharacterScreen[nLeft] = 0;
    }
}
