// The party roster: the party order (portrait positions, dense, the leader first), the six
// character slots of a session's players, the non-party and waiting characters, and the
// summon and familiar lists. Every change runs on the update thread and takes exclusive
// access to the creature it changes; a busy creature is waited on for a bounded time, so a
// holder that never lets go cannot stop the update thread. The portraits of the in-game
// screens follow every change.
#include "Include/TarsenGlobals.h"
#include "Tarsen/game/COrvGame.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessagePlaySoundSet.h"
#include "Tarsen/messages/CMessageSetCharacterTokens.h"
#include "Tarsen/messages/CMessageSetVisibility.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/screens/journal/CScreenJournal.h"
#include "Tarsen/screens/map/CScreenMap.h"
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/screens/spellbook/CScreenSpellbook.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/network/CNetwork.h"

namespace {

// SetRosterAllegiance puts one of these two into m_nEnemyAlly: the first when a character starts
// waiting or joins, the second when AddRemovePartyMember takes it out.
constexpr BYTE ROSTER_ALLEGIANCE_PARTY = 2;
constexpr BYTE ROSTER_ALLEGIANCE_NEUTRAL = 128;
constexpr SHORT ROSTER_TRIGGER_JOINED = 4;
constexpr SHORT ROSTER_TRIGGER_LEFT = 5;
constexpr BYTE ROSTER_STATUS_READY = 1;   // a session's character slot that takes part
constexpr BYTE ROSTER_STATUS_JOINED = 11;
constexpr BYTE ROSTER_STATUS_LEFT = 12;
constexpr DWORD ROSTER_STATE_DEAD = 0x800;
// Two bits tested together, 0x80 and 0x40: either one alone makes the test for an active creature
// fail.
constexpr DWORD ROSTER_STATE_INACTIVE = 0xC0;
constexpr DWORD ROSTER_CREATURE_FLAG_DEATH_TIME = 0x2;
constexpr BYTE ROSTER_LEADER_SOUND = 2;
constexpr DWORD ROSTER_WORLD_BAR_PANEL = 0;

// An exclusive hold of a roster creature for one scope, waiting a bounded time on a busy one.
class CRosterHold {
public:
    // The constructor cannot report a failure, so a caller asks Held() or Sprite() before it
    // relies on the hold. Holds nest: AddRemovePartyMember keeps one while RemoveFromParty or
    // AddToParty takes another on the same id, and each level releases only what it took itself.
    CRosterHold(CGameObjectArray& objects, LONG nId) : m_objects(objects), m_nId(nId)
    {
        m_nResult = objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &m_pObject, CORVGAME_PARTY_WAIT_MS);
    }
    ~CRosterHold()
    {
        // Only an acquired hold is given back; after a failed wait there is nothing of this
        // object's to release.
        if (m_nResult == CGameObjectArray::SUCCESS)
            m_objects.FreeDeny(m_nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    // A copy would release the same hold a second time from its own destructor.
    CRosterHold(const CRosterHold&) = delete;
    CRosterHold& operator=(const CRosterHold&) = delete;
    BOOL Held() const { return m_nResult == CGameObjectArray::SUCCESS; }
    // Null unless held and a creature.
    CGameSprite* Sprite() const
    {
        // Held() is asked first, because m_pObject may still be null after a failed wait.
        return Held() && m_pObject->GetObjectType() == CGameObject::TYPE_SPRITE ? static_cast<CGameSprite*>(m_pObject)
                                                                                : nullptr;
    }

private:
    CGameObjectArray& m_objects;
    LONG m_nId;
    CGameObject* m_pObject = nullptr;
    BYTE m_nResult;
};

BOOL RosterSessionOpen()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

// False in single play as well as on a client, so code that tests it skips both the slot statuses
// and the network sends there.
BOOL RosterHosting()
{
    return RosterSessionOpen() && g_pTarsenSarnic->cNetwork.GetSessionHosting();
}

// Single play, or a creature this machine controls: its triggers and messages start here.
BOOL RosterControlledHere(CGameSprite& sprite)
{
    return !RosterSessionOpen() || sprite.IsLocallyControlled();
}

// The live selector with the allegiance, and both stored selectors copies of the first with it.
void SetRosterAllegiance(CGameSprite& sprite, BYTE nAllegiance)
{
    // The selector is copied whole and put back with one field changed, so its other fields
    // survive.
    CAIObjectType typeAI = sprite.GetAIType();
    typeAI.m_nEnemyAlly = nAllegiance;
    sprite.SetAIType(typeAI, FALSE);
    CAIObjectType stored = sprite.m_baseTypeAI;
    stored.m_nEnemyAlly = nAllegiance;
    sprite.m_baseTypeAI = stored;
    sprite.m_defaultTypeAI = stored;
}

// The recipients are the members at the moment of the call. AddRemovePartyMember sends after the
// roster has changed: one that left is no longer among them, while one that has just joined
// through a slot receives its own trigger too.
void SendRosterTrigger(COrvGame& game, CGameSprite& sprite, SHORT nTrigger)
{
    for (int i = 0; i < (int)game.m_nCharacters && i < CORVGAME_MAXCHARACTERS; ++i)
        if (game.m_aCharacterIds[i] != -1)
            sprite.SendTriggerTo(game.m_aCharacterIds[i], nTrigger);
}

// A character that leaves for good: dead ones drop what they carry where they lie.
void HandleLeavingInactive(COrvGame& game, CGameSprite& sprite)
{
    // The living keep what they carry; the rest of the function is for the dead alone.
    if ((sprite.m_derivedStats.m_generalState & ROSTER_STATE_DEAD) == 0)
        return;
    sprite.DropAllItems(CString(), FALSE);
    if ((sprite.m_dwCreatureFlags & ROSTER_CREATURE_FLAG_DEATH_TIME) != 0)
        sprite.m_nDeathTime = game.m_worldTime.m_gameTime;
}

// Called only while hosting. The slot's player, status and readiness are set together, so that a
// slot whose character changed does not keep part of the settings of the one before.
void SetHostSlot(COrvGame& game, int nSlot, int nPlayer, BYTE nStatus, BOOL bReady)
{
    game.m_cMultiplayerSettings.SetCharacterControlledByPlayer(nSlot, nPlayer);
    game.m_cMultiplayerSettings.SignalCharacterStatus(nSlot, nStatus, TRUE);
    game.m_cMultiplayerSettings.SetCharacterReady(nSlot, bReady, TRUE);
}

void InvalidateWorldBar()
{
    if (ScreenOf<CScreenWorld>() == nullptr)
        return;
    if (CUIPanel* pPanel = ScreenOf<CScreenWorld>()->GetUIManager()->GetPanel(ROSTER_WORLD_BAR_PANEL))
        pPanel->InvalidateRect(nullptr);
}

// The portrait control of a position on every in-game screen that has one.
template <class F> void ForEachPortrait(SHORT nPosition, F fnVisit)
{
    // The position doubles as the control id in the portrait panel, so a value outside the party,
    // such as the -1 of a failed search, has to stop here.
    if (g_pTarsenSarnic == nullptr || nPosition < 0 || nPosition >= CORVGAME_MAXCHARACTERS)
        return;
    CScreenBase* apScreens[] = {ScreenOf<CScreenCharacter>(), ScreenOf<CScreenInventory>(), ScreenOf<CScreenJournal>(),
                                ScreenOf<CScreenMap>(),       ScreenOf<CScreenOptions>(),   ScreenOf<CScreenSpellbook>(),
                                ScreenOf<CScreenStore>(),     ScreenOf<CScreenWorld>()};
    for (CScreenBase* pScreen : apScreens) {
        if (pScreen == nullptr)
            continue;
        CUIPanel* pPanel = pScreen->GetUIManager()->GetPanel(CSCREENBASE_PORTRAIT_PANEL);
        // Panel and control are both looked up first, so a screen without a portrait for this
        // position is passed over and fnVisit gets a real control.
        if (pPanel != nullptr && pPanel->GetControl((DWORD)nPosition) != nullptr)
            fnVisit(*pScreen, *pPanel->GetControl((DWORD)nPosition));
    }
}

// A roster a peer sent that cannot be applied: logged, and the caller refuses the rest.
BOOL RosterRefuse(LPCSTR pszWhy)
{
    // The line reported is this one for every refusal, so the text is what tells one refusal from
    // another; keep the texts distinct.
    SnReport(__LINE__, __FILE__, pszWhy);
    return FALSE;
}

template <class T> BOOL RosterEraseFirst(std::vector<T>& a, const T& value)
{
    // Only the first match goes, and the rest keep their order. The result tells whether the value
    // was there, which the Remove functions below pass on.
    auto it = std::find(a.begin(), a.end(), value);
    if (it == a.end())
        return FALSE;
    a.erase(it);
    return TRUE;
}

template <class T> BOOL RosterHolds(const std::vector<T>& a, const T& value)
{
    return std::find(a.begin(), a.end(), value) != a.end();
}

} // namespace

SHORT COrvGame::GetPartySlot(LONG nObjectId) const
{
    // Empty positions hold -1, so a search for -1 could answer with a gap in place of "not found".
    if (nObjectId == -1)
        return -1;
    for (SHORT i = 0; i < (SHORT)m_nCharacters && i < CORVGAME_MAXCHARACTERS; ++i)
        if (m_aCharacterIds[i] == nObjectId)
            return i;
    return -1;
}

SHORT COrvGame::GetCharacterSlotByOrder(LONG nObjectId) const
{
    if (nObjectId == -1)
        return -1;
    // The search itself accepts -1 and would return an empty slot; the test above is the whole
    // difference between the two functions.
    return (SHORT)GetCharacterSlotOfId(nObjectId);
}

// Passing -1 is allowed and finds the first free slot: with slots 10, -1, 12 the answer is 1.
// AddToParty depends on this, so a guard against -1 must not be added here.
LONG COrvGame::GetCharacterSlotOfId(LONG nObjectId) const
{
    for (LONG i = 0; i < CORVGAME_MAXCHARACTERS; ++i)
        if (m_aCharacterSlots[i] == nObjectId)
            return i;
    return -1;
}

LONG COrvGame::GetCharacterId(int nSlot) const
{
    SN_ASSERT(0 <= nSlot && nSlot < CORVGAME_MAXCHARACTERS, "0 <= nCharacterSlot && nCharacterSlot < CORVGAME_MAXCHARACTERS");
    // An empty slot answers -1, which callers have to tell from a real id.
    return m_aCharacterSlots[nSlot];
}

// Fills an empty slot only; an occupied one is left as it is and the answer is 0, even if it
// already holds the same id. The party order is not touched.
BYTE COrvGame::SetCharacterSlot(int nSlot, LONG nObjectId)
{
    SN_ASSERT(0 <= nSlot && nSlot < CORVGAME_MAXCHARACTERS, "0 <= nCharacterSlot && nCharacterSlot < CORVGAME_MAXCHARACTERS");
    if (m_aCharacterSlots[nSlot] != -1)
        return 0;
    m_aCharacterSlots[nSlot] = nObjectId;
    return 1;
}

BYTE COrvGame::ClearCharacterSlot(int nSlot)
{
    SN_ASSERT(0 <= nSlot && nSlot < CORVGAME_MAXCHARACTERS, "0 <= nCharacterSlot && nCharacterSlot < CORVGAME_MAXCHARACTERS");
    const LONG nId = m_aCharacterSlots[nSlot];
    if (nId == -1)
        return 0;
    // Cleared here and not left to RemoveFromParty, which returns before its own sweep of the
    // slots when the character is no party member.
    m_aCharacterSlots[nSlot] = -1;
    BOOL bWaited = FALSE;
    RemoveFromParty(nId, &bWaited);
    // RemoveFromParty files a removed member at the front of the non-party list; this character
    // leaves the roster altogether, so it is taken out again.
    RosterEraseFirst(m_aNonPartyIds, nId);
    CGameObject* pObject = nullptr;
    // From here on a 0 no longer means that nothing changed: the slot is already empty.
    if (m_cObjectArray.GetDeny(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) != CGameObjectArray::SUCCESS)
        return 0;
    if (CGameArea* pArea = pObject->GetArea()) {
        // The viewer is taken out by area and position, so this comes before RemoveFromArea.
        pArea->m_visibility.RemoveViewer(pObject->m_pos, nId);
        // CGAMEAREA_NO_PARTY is a marker and not a count, so it is never decremented, and a count
        // of 0 is not taken below zero.
        if (pArea->m_nPartyMembers != CGAMEAREA_NO_PARTY && pArea->m_nPartyMembers != 0)
            --pArea->m_nPartyMembers;
        pObject->RemoveFromArea();
    }
    m_cObjectArray.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    return 1;
}

// Gives the character a position in the party order and, if it has none, a character slot. An
// nPosition of -1 means after the others. A member already present, the id -1 and a full party are
// refused before anything changes.
BOOL COrvGame::AddToParty(LONG nObjectId, SHORT nPosition)
{
    if (nObjectId == -1 || GetPartySlot(nObjectId) != -1 || m_nCharacters >= CORVGAME_MAXCHARACTERS)
        return FALSE;
    // A member is never also a summon, a familiar or a non-party character, so it leaves those
    // lists on its way in. AddPartySummon and AddFamiliar keep the same rule from their side by
    // refusing members.
    RemovePartySummon(nObjectId);
    RemoveFamiliar(nObjectId);
    RosterEraseFirst(m_aNonPartyIds, nObjectId);
    SHORT nAt;
    {
        CRosterHold hold(m_cObjectArray, nObjectId);
        if (!hold.Held())
            return FALSE;
        // A stored position is taken as it is; one that is taken already would lose the
        // member there, so such a member goes after the others instead.
        nAt = nPosition >= 0 && nPosition < CORVGAME_MAXCHARACTERS && m_aCharacterIds[nPosition] == -1
                  ? nPosition
                  : (SHORT)m_nCharacters;
        // With three members at positions 0 to 2, a request for 1 finds it taken and lands at 3,
        // as does a request for -1.
        m_aCharacterIds[nAt] = nObjectId;
        ++m_nCharacters;
        // A character that already has a slot keeps it; otherwise it gets the first free one. With
        // no slot free it joins without one, a case that GetActiveLeader allows for in its last
        // search.
        if (GetCharacterSlotOfId(nObjectId) == -1) {
            const LONG nFree = GetCharacterSlotOfId(-1);
            if (nFree != -1)
                m_aCharacterSlots[nFree] = nObjectId;
        }
        if (CGameSprite* pSprite = hold.Sprite()) {
            SetPortraitTooltip(nAt, pSprite->GetNameRef());
            pSprite->SetSoundChannels();
        }
    }
    EnablePortrait(nAt, TRUE);
    InvalidateWorldBar();
    return TRUE;
}

// Takes out a party member or, failing that, a waiting character; pbWaited tells the caller which
// of the two it was. A removed member moves to the non-party list, a waiting character to none.
// FALSE means that the id was in neither or that its creature could not be held.
BOOL COrvGame::RemoveFromParty(LONG nObjectId, BOOL* pbWaited)
{
    *pbWaited = FALSE;
    const SHORT nPosition = GetPartySlot(nObjectId);
    if (nPosition == -1) {
        if (nObjectId == -1 || !RosterHolds(m_aWaitingCharacters, nObjectId))
            return FALSE;
        CRosterHold hold(m_cObjectArray, nObjectId);
        if (!hold.Held())
            return FALSE;
        *pbWaited = TRUE;
        // Erased only once the creature is held, so a busy one goes on waiting and the call can be
        // repeated.
        RosterEraseFirst(m_aWaitingCharacters, nObjectId);
        return TRUE;
    }
    for (LONG& nSlotId : m_aCharacterSlots)
        if (nSlotId == nObjectId)
            nSlotId = -1;
    {
        CRosterHold hold(m_cObjectArray, nObjectId);
        if (!hold.Held())
            return FALSE;
        if (CGameSprite* pSprite = hold.Sprite()) {
            m_cGroup.Remove(pSprite);
            // The counterpart of the StartTimer in CreatePartyFromSlots.
            pSprite->m_cStats.StopTimer();
        }
    }
    const int nMembers = std::min<int>(m_nCharacters, CORVGAME_MAXCHARACTERS);
    // Closes the gap so that positions stay dense. With members 10, 11, 12, 13 and 11 removed,
    // position 1 takes 12 and position 2 takes 13; position 3 is then emptied below and the count
    // becomes 3.
    for (int n = nPosition; n + 1 < nMembers; ++n) {
        m_aCharacterIds[n] = m_aCharacterIds[n + 1];
        CRosterHold moved(m_cObjectArray, m_aCharacterIds[n]);
        // The id has moved whether or not its creature could be held; only the tooltip depends on
        // the hold.
        if (CGameSprite* pMoved = moved.Sprite())
            SetPortraitTooltip((SHORT)n, pMoved->GetNameRef());
    }
    m_aCharacterIds[nMembers - 1] = -1;
    m_nCharacters = (WORD)(nMembers - 1);
    // Erased before it is inserted, so that the id stands in the list once even if it was there
    // already.
    RosterEraseFirst(m_aNonPartyIds, nObjectId);
    m_aNonPartyIds.insert(m_aNonPartyIds.begin(), nObjectId);
    // Its sound channels follow its new standing, which the party order now shows.
    {
        CRosterHold hold(m_cObjectArray, nObjectId);
        if (CGameSprite* pSprite = hold.Sprite())
            pSprite->SetSoundChannels();
    }
    // The last position goes dark and not the one that was vacated, which the next member has
    // filled by now: portrait 3 in a party of four.
    EnablePortrait((SHORT)(nMembers - 1), FALSE);
    InvalidateWorldBar();
    return TRUE;
}

// Changes the party order only; the character slots stay as they are. Both positions must be below
// the number of members.
void COrvGame::SwapPartyMembers(DWORD nPosition1, DWORD nPosition2)
{
    SN_ASSERT(nPosition1 < (DWORD)m_nCharacters && nPosition2 < (DWORD)m_nCharacters,
              "pos1 < (DWORD)m_nCharacters && pos2 < (DWORD)m_nCharacters");
    std::swap(m_aCharacterIds[nPosition1], m_aCharacterIds[nPosition2]);
    for (DWORD nPosition : {nPosition1, nPosition2}) {
        CRosterHold hold(m_cObjectArray, m_aCharacterIds[nPosition]);
        // The ids are swapped already, so giving up here costs only the remaining tooltips,
        // refreshes and the leader's sound.
        if (!hold.Held())
            return;
        if (CGameSprite* pSprite = hold.Sprite())
            SetPortraitTooltip((SHORT)nPosition, pSprite->GetNameRef());
        RefreshPortrait((SHORT)nPosition, TRUE);
    }
    // Position 0 is the leader's. The swap is done, so m_aCharacterIds[0] names the new leader,
    // and it is that one that speaks.
    if (nPosition1 == 0 || nPosition2 == 0)
        QueueMessageOrDrop(new CMessagePlaySoundSet(ROSTER_LEADER_SOUND, TRUE, FALSE, m_aCharacterIds[0],
                                                    m_aCharacterIds[0]));
}

// Builds the party anew from the character slots: occupied slots that take part are packed to the
// front, and the party order is then derived from them and the order it had before.
void COrvGame::CreatePartyFromSlots()
{
    const BOOL bSession = RosterSessionOpen();
    const BOOL bHosting = RosterHosting();
    LONG aOldOrder[CORVGAME_MAXCHARACTERS];
    // Copied now because m_aCharacterIds is overwritten below while the old order is still being
    // read.
    std::copy(std::begin(m_aCharacterIds), std::end(m_aCharacterIds), aOldOrder);
    // From here to the end of the loop the count is also the index of the next packed slot.
    m_nCharacters = 0;
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nId = m_aCharacterSlots[nSlot];
        if (nId == -1)
            continue;
        // Read before SetHostSlot below writes any status. Packing only moves characters towards
        // the front, so the statuses of slots not yet visited are still the original ones.
        const BYTE nStatus = m_cMultiplayerSettings.GetCharacterStatus(nSlot);
        // In a session a character that is not ready is left out, and its slot is overwritten by a
        // later one or cleared at the end. Single play takes every occupied slot.
        if (bSession && nStatus != ROSTER_STATUS_READY)
            continue;
        CRosterHold hold(m_cObjectArray, nId);
        if (!hold.Held())
            break;
        // Never larger than nSlot, so the write below cannot hit a slot that is still to be read.
        // With slots 10, -1, 12 the third character moves to slot 1 and slot 2 is cleared.
        const int nNew = m_nCharacters;
        m_aCharacterSlots[nNew] = nId;
        if (nNew != nSlot)
            m_aCharacterSlots[nSlot] = -1;
        if (bHosting)
            SetHostSlot(*this, nNew, m_cMultiplayerSettings.GetCharacterControlledByPlayer(nSlot),
                        nStatus == ROSTER_STATUS_READY ? ROSTER_STATUS_JOINED : ROSTER_STATUS_LEFT, TRUE);
        CGameSprite* pSprite = hold.Sprite();
        if (pSprite != nullptr) {
            // A party member is the game's rather than its area's: it goes from area to area,
            // sees for the party and is saved with the game.
            pSprite->MakeGlobal();
            pSprite->m_cStats.StartTimer();
        }
        EnablePortrait((SHORT)nNew, TRUE);
        if (pSprite != nullptr)
            SetPortraitTooltip((SHORT)nNew, pSprite->GetNameRef());
        ++m_nCharacters;
    }
    const int nMembers = m_nCharacters;
    // Looks only at the packed slots, since the ones behind them may still hold characters that
    // were left out.
    const auto InSlots = [&](LONG nId) {
        return nId != -1 && std::find(m_aCharacterSlots, m_aCharacterSlots + nMembers, nId) != m_aCharacterSlots + nMembers;
    };
    // The party keeps the order it had; characters new to it follow in slot order.
    int nOrder = 0;
    // The second search drops an id that has been placed already. With the old order 12, 10, 11
    // and packed slots 10, 12, 13 this gives 12, 10: 11 has no slot any more.
    for (LONG nId : aOldOrder)
        if (InSlots(nId) && std::find(m_aCharacterIds, m_aCharacterIds + nOrder, nId) == m_aCharacterIds + nOrder)
            m_aCharacterIds[nOrder++] = nId;
    // Adds those the old order did not name, which in the same example puts 13 last: 12, 10, 13.
    for (int nSlot = 0; nSlot < nMembers; ++nSlot)
        if (std::find(m_aCharacterIds, m_aCharacterIds + nOrder, m_aCharacterSlots[nSlot]) == m_aCharacterIds + nOrder)
            m_aCharacterIds[nOrder++] = m_aCharacterSlots[nSlot];
    for (int n = nMembers; n < CORVGAME_MAXCHARACTERS; ++n) {
        m_aCharacterIds[n] = -1;
        m_aCharacterSlots[n] = -1;
        if (bHosting)
            SetHostSlot(*this, n, 0, ROSTER_STATUS_LEFT, FALSE);
    }
    // Sent once, after every slot has its final state, so the others receive no half-built party.
    if (bHosting)
        g_pTarsenSarnic->m_cTarsenMessage.SendSettings(CString());
}

// Brings the roster to the given one by its differences: waiting characters that are gone, then
// new waiting ones, then the slots one by one. pSlotIds must hold CORVGAME_MAXCHARACTERS ids, with
// -1 for an empty slot. A FALSE that comes after the check for duplicates can leave the earlier
// steps applied.
BOOL COrvGame::AddRemovePartyMember(const LONG* pSlotIds, int nWaiting, const LONG* pWaitingIds)
{
    const BOOL bHosting = RosterHosting();
    // A negative count becomes 0 and a larger one is cut to the maximum, so 9 reads as 6;
    // ValidatePartyRequest refuses such counts instead.
    const int nGiven = std::clamp(nWaiting, 0, (int)CORVGAME_MAXCHARACTERS);
    const std::vector<LONG> aGivenWaiting(pWaitingIds, pWaitingIds + nGiven);
    // Each character stands once in what a peer sends, or the party it builds has none of
    // the shape the roster keeps.
    std::vector<LONG> aNamed;
    for (LONG nId : aGivenWaiting)
        aNamed.push_back(nId);
    aNamed.insert(aNamed.end(), pSlotIds, pSlotIds + CORVGAME_MAXCHARACTERS);
    // Slots and waiting characters are searched as one list, so a character named in both is
    // caught too. -1 may repeat, because it only marks an empty slot.
    for (size_t i = 0; i < aNamed.size(); ++i)
        if (aNamed[i] != -1 && std::find(aNamed.begin() + (ptrdiff_t)i + 1, aNamed.end(), aNamed[i]) != aNamed.end())
            return RosterRefuse("A party that names a character twice is not applied");
    // Characters that no longer wait become neutral again.
    const std::vector<LONG> aWaiting = m_aWaitingCharacters;
    // Runs over a copy, because RemoveFromParty erases from m_aWaitingCharacters on the way.
    for (LONG nId : aWaiting) {
        if (RosterHolds(aGivenWaiting, nId))
            continue;
        // Kept over the removal and all that follows it, so that no one else can take the creature
        // between leaving the list and its change of allegiance.
        CRosterHold hold(m_cObjectArray, nId);
        if (!hold.Held())
            return FALSE;
        BOOL bWaited = FALSE;
        if (!RemoveFromParty(nId, &bWaited))
            return RosterRefuse("Failed to remove character from party");
        if (CGameSprite* pSprite = hold.Sprite()) {
            SetRosterAllegiance(*pSprite, ROSTER_ALLEGIANCE_NEUTRAL);
            if (RosterControlledHere(*pSprite)) {
                SendRosterTrigger(*this, *pSprite, ROSTER_TRIGGER_LEFT);
                HandleLeavingInactive(*this, *pSprite);
            }
        }
    }
    // Those waiting already are passed over, so they get no second trigger for joining.
    for (LONG nId : aGivenWaiting) {
        if (nId == -1 || RosterHolds(m_aWaitingCharacters, nId))
            continue;
        CRosterHold hold(m_cObjectArray, nId);
        if (!hold.Held())
            return FALSE;
        AddWaitingCharacter(nId);
        if (CGameSprite* pSprite = hold.Sprite()) {
            SetRosterAllegiance(*pSprite, ROSTER_ALLEGIANCE_PARTY);
            pSprite->m_aDialog[0] = CResRef();
            if (RosterControlledHere(*pSprite))
                SendRosterTrigger(*this, *pSprite, ROSTER_TRIGGER_JOINED);
        }
    }
    // Works slot by slot on differences. If slots 10, 11 are to become 11, 10, both characters are
    // found in the new set and in the party, so neither leaves nor joins and only the slots are
    // rewritten.
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nOld = m_aCharacterSlots[nSlot];
        const LONG nNew = pSlotIds[nSlot];
        if (nOld == nNew)
            continue;
        // A character that only changes slots stays in the party.
        const BOOL bMoves = nOld != -1 && std::find(pSlotIds, pSlotIds + CORVGAME_MAXCHARACTERS, nOld) !=
                                              pSlotIds + CORVGAME_MAXCHARACTERS;
        if (nOld != -1 && !bMoves) {
            CRosterHold hold(m_cObjectArray, nOld);
            if (!hold.Held())
                return FALSE;
            // Asked before the removal, after which GetPartySlot would answer -1 for everyone.
            const BOOL bMember = GetPartySlot(nOld) != -1;
            BOOL bWaited = FALSE;
            // A slot can hold a character outside the party, for which RemoveFromParty answers
            // FALSE as a matter of course; only for a member is that a failure.
            if (!RemoveFromParty(nOld, &bWaited) && bMember)
                return RosterRefuse("Failed to remove character from party");
            // This character leaves the roster, so the entry that RemoveFromParty has just made
            // for it is taken back.
            RosterEraseFirst(m_aNonPartyIds, nOld);
            if (CGameSprite* pSprite = hold.Sprite()) {
                // Undoes what joining does further down: visibility and the area's count belong to
                // members, so a slot's non-member changes neither.
                if (bMember) {
                    if (RosterControlledHere(*pSprite))
                        QueueMessageOrDrop(new CMessageSetVisibility(0, nOld, nOld));
                    if (CGameArea* pArea = pSprite->GetArea())
                        if (pArea->m_nPartyMembers != CGAMEAREA_NO_PARTY && pArea->m_nPartyMembers != 0)
                            --pArea->m_nPartyMembers;
                }
                SetRosterAllegiance(*pSprite, ROSTER_ALLEGIANCE_NEUTRAL);
                if (RosterControlledHere(*pSprite)) {
                    SendRosterTrigger(*this, *pSprite, ROSTER_TRIGGER_LEFT);
                    HandleLeavingInactive(*this, *pSprite);
                }
            }
            if (bHosting)
                SetHostSlot(*this, nSlot, 0, ROSTER_STATUS_LEFT, FALSE);
        }
        // One already in the party is only changing slots, and the assignment at the end of the
        // loop is all it needs.
        if (nNew != -1 && GetPartySlot(nNew) == -1) {
            CRosterHold hold(m_cObjectArray, nNew);
            if (!hold.Held())
                return FALSE;
            BOOL bWaited = FALSE;
            RemoveFromParty(nNew, &bWaited); // a waiting character takes its place now
            if (!AddToParty(nNew, -1))
                return RosterRefuse("Failed to add character to party");
            if (CGameSprite* pSprite = hold.Sprite()) {
                if (RosterControlledHere(*pSprite))
                    QueueMessageOrDrop(new CMessageSetVisibility(1, nNew, nNew));
                // The marker for no party is replaced by 1 and not added to, since it is no number
                // to count on from.
                if (CGameArea* pArea = pSprite->GetArea())
                    pArea->m_nPartyMembers =
                        pArea->m_nPartyMembers == CGAMEAREA_NO_PARTY ? 1 : (BYTE)(pArea->m_nPartyMembers + 1);
                SetRosterAllegiance(*pSprite, ROSTER_ALLEGIANCE_PARTY);
                if (RosterControlledHere(*pSprite))
                    SendRosterTrigger(*this, *pSprite, ROSTER_TRIGGER_JOINED);
            }
            if (bHosting)
                SetHostSlot(*this, nSlot, 0, ROSTER_STATUS_JOINED, TRUE);
        }
        // Written before the next slot is looked at, so that the search for a free slot in
        // AddToParty sees this one as it now stands.
        m_aCharacterSlots[nSlot] = nNew;
    }
    // A join fills the first free slot on its way in; the received slots are what holds.
    std::copy(pSlotIds, pSlotIds + CORVGAME_MAXCHARACTERS, m_aCharacterSlots);
    // Only the host passes the change on, and only once all slots are final.
    if (bHosting)
        g_pTarsenSarnic->m_cTarsenMessage.SendPartyChange();
    return TRUE;
}

// Checks a request and changes nothing in the roster; creatures are only shared, for the time it
// takes to look at them. The first rule broken is logged with the sender's id and ends the check.
BOOL COrvGame::ValidatePartyRequest(DWORD nSenderId, const LONG* pSlotIds, int nWaiting, const LONG* pWaitingIds)
{
    const auto Refuse = [nSenderId](const CString& sWhy) {
        CString sLine;
        sLine.Format("pR: the party request of player %u refused: %s", (unsigned)nSenderId, (LPCSTR)sWhy);
        SnReport(__LINE__, __FILE__, sLine);
        return FALSE;
    };
    // Comes first because the count bounds the reads of pWaitingIds further down.
    if (nWaiting < 0 || nWaiting > CORVGAME_MAXCHARACTERS)
        return Refuse("too many waiting characters");
    CNetwork* pNetwork = g_pTarsenSarnic != nullptr ? &g_pTarsenSarnic->cNetwork : nullptr;
    // The player who controls a creature: its own controller, or the player of its slot.
    const auto Controls = [&](CGameObject& object) -> BOOL {
        if ((DWORD)object.m_remotePlayerId == nSenderId)
            return TRUE;
        const LONG nSlot = GetCharacterSlotOfId(object.GetId());
        // A creature without a slot gives player -1, which the next line takes as not controlled
        // by the sender.
        const int nPlayer = nSlot >= 0 ? m_cMultiplayerSettings.GetCharacterControlledByPlayer(nSlot) : -1;
        return nPlayer >= 0 && pNetwork != nullptr && pNetwork->GetPlayerID(nPlayer) == nSenderId ? TRUE : FALSE;
    };
    std::vector<LONG> aSeen;
    // Every id named must be unique and a creature. Control is asked only where bMoves says that
    // the request changes something, so a sender may list other players' characters as they stand.
    const auto Check = [&](LONG nId, BOOL bMoves) -> BOOL {
        if (nId == -1)
            return TRUE;
        if (RosterHolds(aSeen, nId))
            return Refuse("a character named twice");
        aSeen.push_back(nId);
        CGameObject* pObject = nullptr;
        if (m_cObjectArray.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, CORVGAME_PARTY_WAIT_MS) !=
            CGameObjectArray::SUCCESS)
            return Refuse("an unknown character");
        // Both answers are worked out while the creature is shared and the share is given back
        // before either is acted on, so no refusal leaves it held.
        const BOOL bCreature = pObject->GetObjectType() == CGameObject::TYPE_SPRITE;
        const BOOL bAllowed = !bMoves || Controls(*pObject);
        m_cObjectArray.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (!bCreature)
            return Refuse("an object that is no creature");
        return bAllowed ? TRUE : Refuse("a character the player does not control");
    };
    // A mere exchange counts as a move: if slots 10, 11 are requested as 11, 10, the sender must
    // control both characters.
    for (int n = 0; n < CORVGAME_MAXCHARACTERS; ++n)
        if (!Check(pSlotIds[n], pSlotIds[n] != m_aCharacterSlots[n]))
            return FALSE;
    for (int n = 0; n < nWaiting; ++n)
        if (!Check(pWaitingIds[n], !RosterHolds(m_aWaitingCharacters, pWaitingIds[n])))
            return FALSE;
    // A character that leaves its slot leaves by its own player's wish only.
    for (int n = 0; n < CORVGAME_MAXCHARACTERS; ++n) {
        const LONG nOld = m_aCharacterSlots[n];
        // An old id found in aSeen has only changed its place, to another slot or to the waiting
        // list, and was checked above. What remains are characters the request no longer names.
        if (nOld == -1 || nOld == pSlotIds[n] || RosterHolds(aSeen, nOld))
            continue;
        CGameObject* pObject = nullptr;
        if (m_cObjectArray.GetShareWaiting(nOld, CGameObjectArray::THREAD_ASYNCH, &pObject, CORVGAME_PARTY_WAIT_MS) !=
            CGameObjectArray::SUCCESS)
            return Refuse("a leaving character that cannot be had");
        const BOOL bAllowed = Controls(*pObject);
        m_cObjectArray.FreeShare(nOld, CGameObjectArray::THREAD_ASYNCH, -1);
        if (!bAllowed)
            return Refuse("a character the player does not control");
    }
    return TRUE;
}

BYTE COrvGame::AddPartySummon(LONG nObjectId)
{
    // Members, summons and familiars exclude one another, and no id is listed twice; a refusal
    // answers 0 and changes nothing.
    if ((nObjectId != -1 && GetPartySlot(nObjectId) != -1) || RosterHolds(m_aPartySummons, nObjectId) ||
        RosterHolds(m_aFamiliars, nObjectId))
        return 0;
    m_aPartySummons.push_back(nObjectId);
    return 1;
}

BYTE COrvGame::RemovePartySummon(LONG nObjectId)
{
    // The answer is 1 only if the id was listed. The creature itself is not touched, so no hold is
    // needed.
    return RosterEraseFirst(m_aPartySummons, nObjectId) ? 1 : 0;
}

BYTE COrvGame::AddFamiliar(LONG nObjectId)
{
    if ((nObjectId != -1 && GetPartySlot(nObjectId) != -1) || RosterHolds(m_aPartySummons, nObjectId) ||
        RosterHolds(m_aFamiliars, nObjectId))
        return 0;
    m_aFamiliars.push_back(nObjectId);
    return 1;
}

BYTE COrvGame::RemoveFamiliar(LONG nObjectId)
{
    return RosterEraseFirst(m_aFamiliars, nObjectId) ? 1 : 0;
}

// Searches three times, each time with a weaker demand, and falls back to the character in slot 0.
// It is more than a query: each call that finds an id also queues a message that sets the
// character tokens.
LONG COrvGame::GetActiveLeader()
{
    // The world screen's chosen speaker would come first, but no rule says what chooses one:
    // the world screen keeps none, and the first living selected member leads.
    LONG nLeader = -1;
    // The test of nLeader in the loop condition ends the search in place of a break, so the share
    // taken in the last round is still given back.
    for (int i = 0; i < (int)m_nCharacters && i < CORVGAME_MAXCHARACTERS && nLeader == -1; ++i) {
        const LONG nId = m_aCharacterIds[i];
        CGameObject* pObject = nullptr;
        if (m_cObjectArray.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, CORVGAME_PARTY_WAIT_MS) !=
            CGameObjectArray::SUCCESS)
            continue;
        const CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject);
        // The masks together make 0x8C0, and any one of those bits rules the member out: a
        // selected creature with state 0x40 is passed over.
        if (pSprite != nullptr && pSprite->m_bSelected &&
            (pSprite->m_derivedStateFlags & (ROSTER_STATE_DEAD | ROSTER_STATE_INACTIVE)) == 0)
            nLeader = nId;
        m_cObjectArray.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    for (int nSlot = 0; nSlot <= (int)m_nCharacters && nSlot < CORVGAME_MAXCHARACTERS && nLeader == -1; ++nSlot) {
        const LONG nId = m_aCharacterSlots[nSlot];
        CGameObject* pObject = nullptr;
        if (m_cObjectArray.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, CORVGAME_PARTY_WAIT_MS) !=
            CGameObjectArray::SUCCESS)
            continue;
        const CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject);
        // Neither selection nor the inactive bits count here: a living character in a slot is
        // enough once no selected member can lead.
        if (pSprite != nullptr && (pSprite->m_derivedStateFlags & ROSTER_STATE_DEAD) == 0)
            nLeader = nId;
        m_cObjectArray.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    // Members the saved games and scripts put in the party without a character slot still
    // lead before an empty slot 0.
    for (int i = 0; i < (int)m_nCharacters && i < CORVGAME_MAXCHARACTERS && nLeader == -1; ++i) {
        const LONG nId = m_aCharacterIds[i];
        CGameObject* pObject = nullptr;
        // The slot is tested first, so a member the search above has dealt with is skipped before
        // a share is taken, and neither way of continuing leaves one to release.
        if (GetCharacterSlotOfId(nId) != -1 ||
            m_cObjectArray.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, CORVGAME_PARTY_WAIT_MS) !=
                CGameObjectArray::SUCCESS)
            continue;
        const CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject);
        if (pSprite != nullptr && (pSprite->m_derivedStateFlags & (ROSTER_STATE_DEAD | ROSTER_STATE_INACTIVE)) == 0)
            nLeader = nId;
        m_cObjectArray.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    // The last resort takes slot 0 without looking at its creature, so the answer can be a dead
    // character, or -1 if the slot is empty.
    if (nLeader == -1)
        nLeader = m_aCharacterSlots[0];
    if (nLeader != -1)
        QueueMessageOrDrop(new CMessageSetCharacterTokens(nLeader, nLeader, nLeader));
    return nLeader;
}

// A position outside the party, or one that a screen has no portrait for, is passed over without
// an error by ForEachPortrait; the same holds for SetPortraitTooltip.
void COrvGame::EnablePortrait(SHORT nPosition, BOOL bEnable)
{
    ForEachPortrait(nPosition, [&](CScreenBase& screen, CUIControlBase&) {
        screen.EnableControl(CSCREENBASE_PORTRAIT_PANEL, (DWORD)nPosition, bEnable);
    });
}

void COrvGame::SetPortraitTooltip(SHORT nPosition, DWORD nStrRef)
{
    ForEachPortrait(nPosition,
                    [&](CScreenBase&, CUIControlBase& control) { control.SetToolTip(nStrRef, (DWORD)-1, (DWORD)-1); });
}
