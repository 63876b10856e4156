// Party membership and allegiance: joining (or waiting for a place in a full party), leaving,
// and turning hostile. A join or a leave changes this creature at once and tells everything
// else through queued messages: the party gold, the area's visibility, the other members'
// triggers, the peers' copies. The waiting list drains in order as members leave, and a
// waiter that is refused again goes to its end. Update thread.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageChangeArea.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageGiveItem.h"
#include "Tarsen/messages/CMessageSetDialog.h"
#include "Tarsen/messages/CMessageSetVisibility.h"
#include "Tarsen/messages/CMessageChangePartyGold.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/scripts/CScript.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"

namespace {

constexpr BYTE PARTY_ALLEGIANCE_PARTY = 2;
constexpr BYTE PARTY_ALLEGIANCE_ENEMY = 255;
constexpr SHORT PARTY_TRIGGER_JOINED = 4;
constexpr SHORT PARTY_TRIGGER_LEFT = 5;
constexpr SHORT PARTY_STAT_GOLD = 45;
constexpr SHORT PARTY_STAT_30 = 30;
constexpr SHORT PARTY_STAT_48 = 48;
constexpr DWORD PARTY_CREATURE_FLAG_DEATH_TIME = 0x2;
constexpr DWORD PARTY_CREATURE_FLAG_PARTY_SCRIPT = 0x800;
constexpr DWORD PARTY_STATE_DEAD = 0x800;
constexpr DWORD PARTY_STATE_NOT_LEAVING_BODY = 0xC0; // either bit keeps a dead leaver where it lies
constexpr DWORD PARTY_ITEM_FLAG_TO_LEADER = 0x1;
constexpr WORD PARTY_SEQUENCE_LIE_DEAD = 9;
constexpr BYTE PARTY_CHARACTER_STATUS_JOINED = 11;
constexpr BYTE PARTY_CHARACTER_STATUS_LEFT = 12;
// The effect opcodes a creature turning hostile loses, in the order they go: charm and its
// kin from the timed list, then the equipped list, then the pair of 82s the other way round.
struct CPartyListOpcode {
    bool bEquipped;
    DWORD nOpcode;
};
constexpr CPartyListOpcode PARTY_HOSTILE_REMOVALS[] = {{false, 5}, {false, 412}, {true, 5}, {true, 412}, {true, 82}, {false, 82}};

CMessageDispatcher& PartyDispatcher()
{
    return g_pTarsenSarnic->m_cMessageDispatcher;
}

BOOL PartySessionOpen()
{
    return g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

BOOL PartyIsHost()
{
    return PartySessionOpen() && g_pTarsenSarnic->cNetwork.GetSessionHosting();
}

// The party's new membership to the host (or, on the host, to everyone).
void SendPartyChangeRequest()
{
    if (PartySessionOpen())
        g_pTarsenSarnic->m_cTarsenMessage.SendPartyChangeRequest();
}

} // namespace

// Every removed effect is deleted; the statistics are computed again.
static void RemoveEffectsOfType(CGameSprite& sprite, bool bEquipped, DWORD nOpcode)
{
    CGameEffectList& list = bEquipped ? sprite.m_equippedEffects : sprite.m_aEffects;
    if (!list.HasEffectOfType(nOpcode))
        return;
    list.RemoveAllOfType(&sprite, nOpcode, nullptr, -1);
    sprite.m_bEffectsChanged = TRUE;
}

static void SetAllegiance(CGameSprite& sprite, BYTE nAllegiance)
{
    sprite.m_typeAI.m_nEnemyAlly = nAllegiance;
    sprite.m_baseTypeAI.m_nEnemyAlly = nAllegiance;
    sprite.m_defaultTypeAI.m_nEnemyAlly = nAllegiance;
}

// A trigger of that id with the creature's own selector, to every party member the game
// lists now.
static void SendTriggerToParty(CGameSprite& sprite, COrvGame& game, SHORT nTriggerId)
{
    const int nMembers = std::min<int>(game.m_nCharacters, CORVGAME_MAXCHARACTERS);
    for (int nSlot = 0; nSlot < nMembers; ++nSlot)
        if (game.m_aCharacterIds[nSlot] != -1)
            sprite.SendTriggerTo(game.m_aCharacterIds[nSlot], nTriggerId);
}

// The host's character slots of the creature: controlled by the host's player, its status
// and ready marks.
static void SetCharacterSlots(CGameSprite& sprite, COrvGame& game, BYTE nStatus, BOOL bReady)
{
    if (!PartyIsHost())
        return;
    for (int nSlot = 0; nSlot < CMULTIPLAYERSETTINGS_CHARACTERS; ++nSlot) {
        if (game.m_aCharacterSlots[nSlot] != sprite.GetId())
            continue;
        game.m_cMultiplayerSettings.SetCharacterControlledByPlayer(nSlot, 0);
        game.m_cMultiplayerSettings.SignalCharacterStatus(nSlot, nStatus, TRUE);
        game.m_cMultiplayerSettings.SetCharacterReady(nSlot, bReady, TRUE);
    }
}

// Scripts of a party member: what the game's own party scripts do for it, and the join
// dialogue of its script name ("multig" where the table has none).
static void TakePartyScriptsAndDialog(CGameSprite& sprite, COrvGame& game, BOOL bDefaultScript)
{
    for (SHORT nLevel = 1; nLevel <= 5; ++nLevel)
        sprite.SetScript(nLevel, new CScript(CResRef(nLevel == 3 && bDefaultScript ? "DEFAULT" : "")));
    const BOOL bPartyScript = (sprite.m_dwCreatureFlags & PARTY_CREATURE_FLAG_PARTY_SCRIPT) != 0;
    sprite.SetScript(6, new CScript(CResRef(bPartyScript ? "DPLAYER3" : "DPLAYER2")));
    const C2daTable& table = game.m_cRuleTables.GetTable(CRuleTables::TABLE_PDIALOG);
    const CString& sDialog = table.GetAt(CString("JOIN_DIALOG_FILE"), sprite.GetScriptNameText());
    sprite.m_aDialog[0] = sDialog == table.GetDefault() ? CResRef("multig") : CResRef(sDialog);
    if (PartySessionOpen())
        PartyDispatcher().QueueMessage(new CMessageSetDialog(sprite.m_aDialog[0], sprite.GetId(), sprite.GetId()), FALSE);
}

// What joining does at once, whether the creature gets its place now or waits for one.
static void StartJoining(CGameSprite& sprite, COrvGame& game)
{
    sprite.ClearActions(FALSE);
    sprite.ClearPath();
    sprite.m_nJoinTime = game.m_worldTime.m_gameTime;
    sprite.SetBaseStat(PARTY_STAT_30, 0, 0);
}

// The creature becomes a viewer of its area's visibility and counts among the party there.
static void CountIntoArea(CGameSprite& sprite)
{
    PartyDispatcher().QueueMessage(new CMessageSetVisibility(1, sprite.GetId(), sprite.GetId()), FALSE);
    if (CGameArea* pArea = sprite.GetArea())
        pArea->m_nPartyMembers = pArea->m_nPartyMembers == CGAMEAREA_NO_PARTY ? 1 : (BYTE)(pArea->m_nPartyMembers + 1);
}

static void StartPartyTime(CGameSprite& sprite)
{
    sprite.m_cStats.StartTimer();
}

SHORT CGameSprite::MakeEnemy(CGameObject*)
{
    SetAllegiance(*this, PARTY_ALLEGIANCE_ENEMY);
    if (!PartySessionOpen() || IsLocallyControlled())
        PartyDispatcher().QueueMessage(new CMessageChangeArea(this, m_id, m_id), FALSE);
    for (const CPartyListOpcode& removal : PARTY_HOSTILE_REMOVALS)
        RemoveEffectsOfType(*this, removal.bEquipped, removal.nOpcode);
    if (COrvGame* pGame = Game()) {
        pGame->RemovePartySummon(m_id);
        pGame->RemoveFamiliar(m_id);
    }
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::JoinParty(CGameObject*)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || pGame->GetPartySlot(m_id) != -1)
        return ACTION_STATUS_FAILED;
    if (pGame->AddToParty(m_id, -1)) {
        StartJoining(*this, *pGame);
        SetBaseStat(PARTY_STAT_48, 100, 0);
        // The creature's own gold goes to the party's.
        PartyDispatcher().QueueMessage(new CMessageChangePartyGold(1, 1, (LONG)m_nGold, m_id, m_id), FALSE);
        m_nGold = 0;
        m_nGoldBase = 0;
        m_derivedStats.SetStat(PARTY_STAT_GOLD, 0);
        StartPartyTime(*this);
        CountIntoArea(*this);
        SetAllegiance(*this, PARTY_ALLEGIANCE_PARTY);
        TakePartyScriptsAndDialog(*this, *pGame, TRUE);
        SendTriggerToParty(*this, *pGame, PARTY_TRIGGER_JOINED);
        SendPartyChangeRequest();
        SetCharacterSlots(*this, *pGame, PARTY_CHARACTER_STATUS_JOINED, TRUE);
        return ACTION_STATUS_COMPLETED;
    }
    // A full party: the creature waits for a place; a second request does not queue it twice.
    if (std::find(pGame->m_aWaitingCharacters.begin(), pGame->m_aWaitingCharacters.end(), m_id) == pGame->m_aWaitingCharacters.end())
        pGame->AddWaitingCharacter(m_id);
    StartJoining(*this, *pGame);
    SetAllegiance(*this, PARTY_ALLEGIANCE_PARTY);
    TakePartyScriptsAndDialog(*this, *pGame, FALSE);
    SendTriggerToParty(*this, *pGame, PARTY_TRIGGER_JOINED);
    SendPartyChangeRequest();
    return ACTION_STATUS_COMPLETED;
}

void CGameSprite::CompletePartyJoin()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    CountIntoArea(*this);
    SendPartyChangeRequest();
    StartPartyTime(*this);
    SetCharacterSlots(*this, *pGame, PARTY_CHARACTER_STATUS_JOINED, TRUE);
}

// A dead member's body and belongings go down beside the leader, facing it.
static void LayDownByLeader(CGameSprite& sprite, COrvGame& game)
{
    const LONG nLeader = game.GetActiveLeader();
    CGameObjectArray& objects = game.GetObjectArray();
    CGameObject* pObject = nullptr;
    if (nLeader == -1 || nLeader == sprite.GetId() ||
        objects.GetShareWaiting(nLeader, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return;
    CGameArea* pLeaderArea = pObject->GetArea();
    POINT ptLeader{0, 0};
    pObject->GetPos(ptLeader);
    if (pLeaderArea == nullptr) {
        sprite.DropAllItems(CString(), FALSE);
    } else {
        const POINT cell = pLeaderArea->m_search.GetNearestOpenSquare(POINT{ptLeader.x / 16, ptLeader.y / 12},
                                                                      sprite.GetTerrainTable(),
                                                                      sprite.GetPersonalSpace(), -1);
        const POINT pt{cell.x * 16 + 8, cell.y * 12 + 6};
        sprite.DropAllItems(CString(), FALSE);
        if (sprite.GetArea() == pLeaderArea) {
            sprite.JumpToPoint(pt);
        } else {
            // A body in another area is carried over to the leader's, and not deleted on the way.
            if (sprite.GetArea() != nullptr) {
                const BOOL bDelete = sprite.m_bDeleteOnRemove;
                sprite.m_bDeleteOnRemove = FALSE;
                sprite.RemoveFromArea();
                sprite.m_bDeleteOnRemove = bDelete;
            }
            const BYTE nList = sprite.m_animation != nullptr ? sprite.m_animation->GetListType() : CGameObject::LIST_FRONT;
            sprite.AddToArea(pLeaderArea, pt, 0, nList);
        }
        sprite.SetSequence(PARTY_SEQUENCE_LIE_DEAD);
        sprite.SetDirection(sprite.GetDirectionToPoint(ptLeader));
    }
    objects.FreeShare(nLeader, CGameObjectArray::THREAD_ASYNCH, -1);
}

// Waiting creatures take the free places in order; one that is refused again goes to the end
// of the list and the rest wait with it.
static void LetWaitersIn(COrvGame& game)
{
    CGameObjectArray& objects = game.GetObjectArray();
    while (!game.m_aWaitingCharacters.empty()) {
        const LONG nId = game.m_aWaitingCharacters.front();
        game.m_aWaitingCharacters.erase(game.m_aWaitingCharacters.begin());
        if (nId == -1)
            continue;
        if (!game.AddToParty(nId, -1)) {
            game.m_aWaitingCharacters.push_back(nId);
            return;
        }
        CGameObject* pObject = nullptr;
        if (objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
            static_cast<CGameSprite*>(pObject)->CompletePartyJoin();
        objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
}

// Items marked for the leader leave with a copy sent to it; the item itself waits in the
// game's pending list.
static void HandItemsToLeader(CGameSprite& sprite, COrvGame& game)
{
    const LONG nLeader = game.GetActiveLeader();
    if (nLeader == -1)
        return;
    for (int nSlot = 0; nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot) {
        CItem* pItem = sprite.m_equipment.m_items[nSlot];
        if (nSlot == CGameSpriteEquipment::SLOT_FIST || pItem == nullptr ||
            (pItem->GetItemFlags() & PARTY_ITEM_FLAG_TO_LEADER) == 0)
            continue;
        PartyDispatcher().QueueMessage(new CMessageGiveItem(*pItem, nLeader, sprite.GetId()), FALSE);
        sprite.UnequipSlot(nSlot);
        sprite.m_equipment.m_items[nSlot] = nullptr;
        game.AddPendingItem(pItem);
    }
}

SHORT CGameSprite::LeaveParty(CGameObject*)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return ACTION_STATUS_COMPLETED;
    const SHORT nOldSlot = pGame->GetPartySlot(m_id);
    const BOOL bDead = (m_derivedStats.m_generalState & PARTY_STATE_DEAD) != 0;
    if (m_nHitPoints <= 0 &&
        (m_derivedStats.m_generalState & PARTY_STATE_NOT_LEAVING_BODY) == 0)
        LayDownByLeader(*this, *pGame);
    BOOL bWaited = FALSE;
    if (pGame->RemoveFromParty(m_id, &bWaited)) {
        std::erase(pGame->m_aGlobalCreatures, m_id);
        if (!bWaited && m_pArea != nullptr) {
            PartyDispatcher().QueueMessage(new CMessageSetVisibility(0, m_id, m_id), FALSE);
            if (m_pArea->m_nPartyMembers != CGAMEAREA_NO_PARTY && m_pArea->m_nPartyMembers != 0)
                --m_pArea->m_nPartyMembers;
        }
        SetScript(1, new CScript(CResRef()));
        SetScript(2, new CScript(CResRef("WTASIGHT")));
        for (SHORT nLevel = 3; nLevel <= 5; ++nLevel)
            SetScript(nLevel, new CScript(CResRef()));
        SendTriggerToParty(*this, *pGame, PARTY_TRIGGER_LEFT);
        if (bDead && (m_dwCreatureFlags & PARTY_CREATURE_FLAG_DEATH_TIME) != 0)
            m_nDeathTime = pGame->m_worldTime.m_gameTime;
        SendPartyChangeRequest();
        SetCharacterSlots(*this, *pGame, PARTY_CHARACTER_STATUS_LEFT, FALSE);
        LetWaitersIn(*pGame);
        HandItemsToLeader(*this, *pGame);
    } else if (std::find(pGame->m_aPartySummons.begin(), pGame->m_aPartySummons.end(), m_id) !=
               pGame->m_aPartySummons.end()) {
        pGame->RemovePartySummon(m_id);
    } else {
        pGame->RemoveFamiliar(m_id);
    }
    const LONG nLeader = pGame->GetActiveLeader();
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (m_pArea != nullptr && m_pArea->m_nPartyMembers == 0 && pWorld != nullptr) {
        pWorld->SelectCharacter(pGame->GetPartySlot(nLeader));
        pGame->m_cButtonArray.RefreshState();
    }
    CScreenBase* pActive = dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine());
    if (pActive != nullptr && pActive != pWorld && nOldSlot != -1 && pActive->GetSelectedCharacter() == nOldSlot)
        pActive->SetSelectedCharacter(pGame->GetPartySlot(nLeader));
    return ACTION_STATUS_COMPLETED;
}
