// What only the host starts for every machine (travel, a rest, everyone back to the world
// screen, the party's move to another area), kept while a dialogue or a wait holds it back and
// started by the update once nothing does, in one order; and the opening and closing of
// stores, with the session's store rules. Update thread, except where a screen's button
// reaches the store's end on the main thread.
#include "Tarsen/screens/world/CScreenWorld.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageEndStore.h"
#include "Tarsen/messages/CMessageSetSpeaking.h"
#include "Tarsen/messages/CMessageStartStore.h"
#include "Tarsen/messages/CMessageStoreName.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CStore.h"
#include "Tarsen/screens/chapter/CScreenChapter.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD HOSTACTIONS_STRREF_NO_STORES = 10847;
// COLORREF keeps red in the low byte, so 0xBED7D7 is red 215, green 215, blue 190, a pale yellow.
// Refusals use it for both colour arguments.
constexpr COLORREF HOSTACTIONS_REFUSAL_COLOR = 0xBED7D7;
// Both the host's forced move in ExecuteAreaTransition and the player's own order in
// OrderSelectionToArea are built on this action, with the area's name as its first string.
constexpr SHORT HOSTACTIONS_ACTION_MOVE_TO_AREA = 110;
constexpr int HOSTACTIONS_FEEDBACK_LEAVING = 38;
constexpr SHORT HOSTACTIONS_STAT_EXPERIENCE = 44;

// Shared or exclusive access to a game object, asked again at once while it is busy.
BYTE Take(CGameObjectArray& objects, LONG nId, BOOL bDeny, CGameObject** ppObject)
{
    // Results 4 and 5 go round again; any other result, success or failure, goes back to the
    // caller. On SUCCESS the caller holds the object and must release it the same way it took it:
    // FreeShare after a shared take, FreeDeny after an exclusive one.
    for (;;) {
        const BYTE nResult = bDeny ? objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, ppObject)
                                   : objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, ppObject);
        if (nResult != 4 && nResult != 5)
            return nResult;
    }
}

} // namespace

// Answers whether a held request may start now. The dialogue is tested twice because StartDialog
// sets m_bDialogRunning only on the host of an open session; in a game without a session only the
// interaction mode tells that a conversation is on. Without a game the answer is FALSE, so nothing
// starts.
BOOL CScreenWorld::IsHostActionAllowed()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return FALSE;
    const BOOL bInDialog = pGame->m_nInteractionMode == CGAMEDIALOG_WATCHED_MODE ||
                           pGame->m_nInteractionMode == CGAMEDIALOG_MODE;
    return !m_bWaitingForSync && pGame->m_bDialogRunning != 1 && !bInDialog;
}

// Only records the journey; RunPendingHostActions starts it. There is one slot, so a second
// request made before the first has started replaces it.
void CScreenWorld::SetPendingTravel(DWORD nPlayerId, WORD nArea)
{
    m_bTravelPending = TRUE;
    m_nPendingTravelPlayer = nPlayerId;
    m_nPendingTravelArea = nArea;
}

// Keeps the three arguments for DoRest as they came. As with travel there is one slot, and the
// latest request wins.
void CScreenWorld::SetPendingRest(LONG nFirst, BYTE nSecond, BYTE bUntilHealed)
{
    m_bRestPending = TRUE;
    m_nPendingRestFirst = nFirst;
    m_nPendingRestSecond = nSecond;
    m_bPendingRestUntilHealed = bUntilHealed;
}

// Besides the end of any dialogue or wait, this request waits for a moment: nDueTime is compared
// with the world clock's game time, not with real time, so a stopped clock holds the move back
// too.
void CScreenWorld::SetPendingAreaTransition(DWORD nDueTime, const POINT& pt, const CString& sArea,
                                            const CString& sEntry)
{
    m_bTransitionPending = TRUE;
    m_nTransitionDueTime = nDueTime;
    m_ptTransition = pt;
    m_sTransitionArea = sArea;
    m_sTransitionEntry = sEntry;
}

// Starts whatever was recorded, in a fixed order: area move, chapter, movie, travel, rest, return
// to the world. Each request has its own flag, so several can start in one call, and one that is
// still held back stays recorded for a later call.
void CScreenWorld::RunPendingHostActions()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    // Asked once, before the first step, and used for all the steps below.
    const BOOL bAllowed = IsHostActionAllowed();
    // With a due time of 1000, a game time of 999 leaves the move pending and 1000 starts it. A
    // moment that passes during a dialogue is not lost: the move starts on the first call after
    // it.
    if (m_bTransitionPending && bAllowed && pGame->m_worldTime.m_gameTime >= m_nTransitionDueTime) {
        // The flag drops before the work starts, so the same request is not run a second time by a
        // later call.
        m_bTransitionPending = FALSE;
        LogPrintf("World screen: the party moves to %s\n", m_sTransitionArea.GetString());
        ExecuteAreaTransition(m_ptTransition.x, m_ptTransition.y, m_sTransitionArea, m_sTransitionEntry);
    }
    // A chapter a client asked for during a dialogue starts once it is over, unless the game
    // reached that chapter meanwhile.
    if (m_bChapterPending && bAllowed) {
        m_bChapterPending = FALSE;
        LogPrintf("World screen: the chapter %d held back starts\n", (int)m_nPendingChapter);
        // With chapter 3 held back, a game in chapter 2 starts it, while a game already in chapter
        // 3 or later does not. Either way the request is used up, because its flag is already
        // cleared.
        if (pGame->GetChapter() < (LONG)m_nPendingChapter && ScreenOf<CScreenChapter>() != nullptr)
            ScreenOf<CScreenChapter>()->StartChapterScreen(m_nPendingChapter,
                                                                  m_pendingChapterText.FormatResRef());
        m_nPendingChapter = 255;
    }
    // A movie a player asked for during a dialogue or a wait plays once they are over.
    if (m_bMoviePending && bAllowed) {
        m_bMoviePending = FALSE;
        LogPrintf("World screen: the movie held back plays\n");
        PlayMovieForAll(m_pendingMovie);
        m_pendingMovie = CResRef();
    }
    if (m_bTravelPending && bAllowed) {
        m_bTravelPending = FALSE;
        LogPrintf("World screen: the journey held back starts\n");
        StartTravel(m_nPendingTravelPlayer, m_nPendingTravelArea);
    }
    if (m_bRestPending && bAllowed) {
        m_bRestPending = FALSE;
        LogPrintf("World screen: the rest held back starts\n");
        DoRest(m_nPendingRestFirst, m_nPendingRestSecond, m_bPendingRestUntilHealed);
    }
    if (m_bReturnAllPending && bAllowed) {
        m_bReturnAllPending = FALSE;
        LogPrintf("World screen: every player returns to the world\n");
        ReturnAllToWorld();
    }
}

void CScreenWorld::StartTravel(DWORD nPlayerId, WORD nArea)
{
    // A direct call leaves the same record as a held one, so these fields name the latest journey
    // whichever way it began. When the call comes from RunPendingHostActions they are written back
    // unchanged.
    m_nPendingTravelPlayer = nPlayerId;
    m_nPendingTravelArea = nArea;
    CScreenWorldMap* pWorldMap = ScreenOf<CScreenWorldMap>();
    SN_ASSERT(pWorldMap != nullptr, "pWorldMap != NULL");
    // The map tells every player who chooses and opens here.
    pWorldMap->OpenForTravel((LONG)nArea, nPlayerId == g_pTarsenSarnic->cNetwork.m_nLocalPlayerId, nPlayerId);
}

void CScreenWorld::ReturnAllToWorld()
{
    g_pTarsenSarnic->m_cTarsenMessage.SendKindQs();
    ReturnToWorldFromHost();
}

void CScreenWorld::ReturnToWorldFromHost()
{
    // Read before the switch, so it holds the pause state as it was before any change of screen.
    // It is remembered even when the world screen is already the active one.
    m_bRememberedPause = m_bPaused;
    if (g_pTarsenSarnic->GetActiveEngine() != this)
        SwitchTo(this);
}

void CScreenWorld::DoRest(LONG nFirst, BYTE nSecond, BYTE bUntilHealed)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    if (pApp == nullptr || pGame == nullptr)
        return;
    const BOOL bMultiplayer = pApp->cNetwork.GetServiceProviderSelected();
    BOOL bJoining = FALSE;
    if (bMultiplayer) {
        // Nobody joins in the middle of the night.
        bJoining = pGame->m_cMultiplayerSettings.GetListenToJoin();
        // The earlier setting is kept in bJoining and put back after the rest, so a session that
        // was closed to new players before the night stays closed after it.
        pGame->m_cMultiplayerSettings.SetListenToJoin(FALSE, TRUE);
    }
    for (int nSlot = 0; nSlot < pGame->m_nCharacters && nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nId = pGame->m_aCharacterIds[nSlot];
        if (nId != -1)
            pApp->m_cMessageDispatcher.QueueMessage(new CMessageSetSpeaking(FALSE, nId, nId), FALSE);
    }
    // RestParty takes no argument for this, so the choice travels in a global that is set just
    // around the call. A return added between the two assignments would leave it set for the next
    // rest.
    g_bRestUntilHealed = bUntilHealed != 0;
    pGame->RestParty(nFirst, nSecond);
    g_bRestUntilHealed = FALSE;
    m_bPendingRestUntilHealed = 0;
    if (bMultiplayer)
        pGame->m_cMultiplayerSettings.SetListenToJoin(bJoining, TRUE);
}

// Moves each party member that is not yet in the destination. A member is taken twice: shared, to
// decide whether it moves and who controls it, then exclusively, to change it. The destination is
// looked up once, before the loop.
void CScreenWorld::ExecuteAreaTransition(LONG x, LONG y, const CString& sArea, const CString& sEntry)
{
    (void)sEntry; // carried by the request, not used to place the party
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CNetwork& network = pApp->cNetwork;
    const BOOL bMultiplayer = network.GetServiceProviderSelected();
    CGameArea* pDestination = pGame->GetArea(CResRef(sArea));
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nId = pGame->m_aCharacterIds[nSlot];
        if (nId == -1)
            continue;
        CGameObject* pObject = nullptr;
        if (Take(objects, nId, FALSE, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        BOOL bMove = FALSE, bLocal = TRUE;
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
            auto* pSprite = static_cast<CGameSprite*>(pObject);
            // Members already in the destination stay as they are. If GetArea returned null for
            // the destination, the last test holds for every active member that has an area, and
            // all of them are sent.
            bMove = pSprite->IsActive() && pSprite->GetArea() != nullptr && pSprite->GetArea() != pDestination;
            bLocal = !bMultiplayer || (DWORD)pSprite->m_remotePlayerId == network.m_nLocalPlayerId;
        }
        // The share is released before control changes hands and before the exclusive take below,
        // which keeps asking while the object is busy.
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (!bMove)
            continue;
        // Another player's member is taken over first: only the controller moves it.
        if (!bLocal)
            pGame->m_cMultiplayerSettings.SetCharacterControlledByPlayer(
                nSlot, network.FindPlayerLocationByID(network.m_nLocalPlayerId, FALSE), TRUE, TRUE);
        if (Take(objects, nId, TRUE, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        // The object was free between the two takes, so pObject is filled in anew and its type is
        // tested again before the cast.
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
            auto* pSprite = static_cast<CGameSprite*>(pObject);
            pSprite->DisplayRollFeedback(HOSTACTIONS_FEEDBACK_LEAVING, 0, 0, 0, 0xFFFFFFFF, 0, 0);
            pSprite->m_footprint.Reset();
            CScriptAction action;
            action.m_nActionId = HOSTACTIONS_ACTION_MOVE_TO_AREA;
            action.SetString1(sArea);
            action.m_ptTarget = POINT{x, y};
            // The host decided this move: the action goes without asking anyone.
            action.m_nParam2 = 1;
            // Old actions are cleared before the move is set, so the move is what ExecuteAction
            // runs. It runs here, while the object is still held.
            pSprite->ClearActions(FALSE);
            pSprite->m_bLeavingArea = 1;
            pSprite->SetCurrentAction(action);
            pSprite->ExecuteAction();
            CGameArea* pVisible = pGame->GetVisibleArea();
            // The view follows the party only when nobody is left behind: the visible area's
            // member count must read 0 and this member must already stand in another area. While
            // other members remain there, the view stays with them.
            if (pVisible != nullptr && pVisible->m_nPartyMembers == 0 && pSprite->GetArea() != nullptr &&
                pSprite->GetArea() != pVisible) {
                pGame->UnselectAll();
                pVisible->OnDeactivate();
                // The visible area is changed between the two calls, so OnDeactivate runs while
                // the old area is still the current one and OnActivate runs when the new one
                // already is.
                pGame->m_pVisibleArea = pSprite->GetArea();
                pSprite->GetArea()->OnActivate();
            }
        }
        objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
}

// Checks the request, settles which store rules hold, marks the store as used on the host, passes
// the start on to other machines and then opens the screen here if this machine takes part. With
// bRequest set, the controller's permission is checked and the start message may be queued;
// without it neither happens.
void CScreenWorld::StartStore(const CAIObjectType& owner, const CAIObjectType& customer, const CResRef& store,
                              BYTE bRequest)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    if (pApp == nullptr || pGame == nullptr)
        return;
    CString sName;
    store.GetResRefStr(sName);
    // Requests come from scripts, dialogues and peers' messages: a bad one is refused here,
    // before any of the host's store fields change.
    if (store.IsEmpty() || !CMessageStoreName::IsPlain(store)) {
        LogPrintf("World screen: a store without a plain name is not opened\n");
        return;
    }
    // A negative slot means the customer is not in the party. The test comes before anything is
    // marked or stopped, so there is nothing to undo.
    if (pGame->GetPartySlot(customer.m_nInstance) < 0) {
        LogPrintf("World screen: store %s: the customer %d is no party member; not opened\n", sName.GetString(),
                  (int)customer.m_nInstance);
        return;
    }
    CNetwork& network = pApp->cNetwork;
    const BOOL bSession = network.GetSessionOpen();
    const BOOL bHost = !bSession || network.GetSessionHosting();
    m_bMultiplayerStore = network.GetServiceProviderSelected();
    {
        // A bag is the party's own: no store rule of the session holds for it.
        CStore probe(store);
        // The store is loaded here only to read its type; the probe is gone at the end of this
        // block, and the screen is given the name, not this object.
        if (probe.GetType() == CSTORE_TYPE_BAG)
            m_bMultiplayerStore = FALSE;
    }
    const BOOL bRestrict = pGame->m_cMultiplayerSettings.GetRestrictStores();
    BOOL bOwn = TRUE;
    if (bSession) {
        auto Refuse = [&](DWORD nStrref) {
            pApp->m_cTarsenMessage.DisplayTextRef(0xFFFFFFFF, nStrref, HOSTACTIONS_REFUSAL_COLOR,
                                                  HOSTACTIONS_REFUSAL_COLOR, -1, -1, -1);
            if (bHost) {
                pGame->m_bStoreInUse = 0;
                pGame->m_nStorePlayerId = 0;
            }
            LogPrintf("World screen: store %s refused (text %u)\n", sName.GetString(), nStrref);
        };
        CGameObject* pObject = nullptr;
        if (Take(pGame->GetObjectArray(), customer.m_nInstance, FALSE, &pObject) == CGameObjectArray::SUCCESS) {
            const DWORD nController = (DWORD)pObject->m_remotePlayerId;
            pGame->GetObjectArray().FreeShare(customer.m_nInstance, CGameObjectArray::THREAD_ASYNCH, -1);
            bOwn = nController == network.m_nLocalPlayerId;
            if (bRequest && m_bMultiplayerStore &&
                pGame->m_cMultiplayerSettings.GetPermission(network.FindPlayerLocationByID(nController, FALSE), 0) == 0) {
                Refuse(HOSTACTIONS_STRREF_NO_STORES);
                return;
            }
            // CanEnterStore supplies the text to show when it says no, which is why the number is
            // passed in as a variable and then handed to Refuse.
            DWORD nStrref = 0;
            if (m_bMultiplayerStore && bRestrict && !pGame->CanEnterStore(nStrref)) {
                Refuse(nStrref);
                return;
            }
            // Under the restriction the host marks the store as used whoever the customer belongs
            // to. Without it, or for a bag, the host marks it only for a customer of its own.
            if (bHost && ((m_bMultiplayerStore && bRestrict) || bOwn)) {
                pGame->m_bStoreInUse = 1;
                pGame->m_nStorePlayerId = nController;
            }
        } else {
            // The customer could not be taken, so its controller is unknown and it counts as not
            // this machine's. A request ends here; a start without bRequest goes on, and a
            // restricted store is then marked with player 0.
            bOwn = FALSE;
            if (bRequest) {
                Refuse(HOSTACTIONS_STRREF_NO_STORES);
                return;
            }
            if (bHost && m_bMultiplayerStore && bRestrict) {
                pGame->m_bStoreInUse = 1;
                pGame->m_nStorePlayerId = 0;
            }
        }
    }
    // Suppose the host makes the request for a client's character. With a shared store, both the
    // message and the opening below happen, so the host shows the store too. Otherwise the message
    // is queued and the host leaves at the next test.
    const BOOL bShared = m_bMultiplayerStore && bRestrict;
    // The customer's machine, and with the restriction every machine, opens the store too.
    if (bRequest && bSession && (bShared || !bOwn))
        pApp->m_cMessageDispatcher.QueueMessage(
            new CMessageStartStore(owner, customer, store, customer.m_nInstance, customer.m_nInstance), FALSE);
    // Without a session bOwn keeps its starting value TRUE, so a single player always gets past
    // this point.
    if (!bShared && !bOwn)
        return;
    CScreenStore* pStore = ScreenOf<CScreenStore>();
    SN_ASSERT(pStore != nullptr, "pStore != NULL");
    m_bOwnStore = bOwn;
    m_storeShown = store;
    m_nStoreCustomerId = customer.m_nInstance;
    // In a session without a shared store the other players go on playing, so the clock keeps
    // running. m_bStorePaused records that this visit stopped it, and both the failure path below
    // and EndStore start it again only then.
    if (!bSession || bShared) {
        pGame->m_worldTime.StopTime();
        m_bPaused = 1;
        m_bStorePaused = TRUE;
    }
    // A store the screen refuses (bad data) leaves the game where it was.
    if (!pStore->StartStore(owner, customer, store)) {
        if (m_bStorePaused) {
            pGame->m_worldTime.StartTime();
            m_bPaused = 0;
            m_bStorePaused = FALSE;
        }
        if (bHost) {
            pGame->m_bStoreInUse = 0;
            pGame->m_nStorePlayerId = 0;
        }
        m_storeShown = CResRef();
        m_nStoreCustomerId = -1;
        m_bOwnStore = FALSE;
        return;
    }
    if (network.GetSessionOpen() != bSession)
        return;
    const LONG nPanel = pStore->GetDefaultMainPanel();
    SN_ASSERT(nPanel != CSCREENSTORE_NO_PANEL, "dwPanelId != MAXDWORD");
    // The panel is chosen before the switch, so the store screen comes up with its main panel
    // already set.
    pStore->SelectMainPanel(nPanel);
    SwitchTo(pStore);
}

// Undoes what StartStore set up. Only the machine that controls the customer tells the others, and
// only for a shared store in a session; machines that merely show the store close it without
// sending a message.
void CScreenWorld::EndStore()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    CNetwork& network = pApp->cNetwork;
    const BOOL bSession = network.GetSessionOpen();
    const BOOL bRestrict = pGame != nullptr && pGame->m_cMultiplayerSettings.GetRestrictStores();
    if (m_bOwnStore && m_bMultiplayerStore && bRestrict && bSession)
        pApp->m_cMessageDispatcher.QueueMessage(new CMessageEndStore(-1, -1), FALSE);
    // The in-use marks are the host's to clear, or the single player's. A client leaves its own
    // copy alone and sends the host a message instead.
    if (pGame != nullptr && (!bSession || network.GetSessionHosting())) {
        pGame->m_bStoreInUse = 0;
        pGame->m_nStorePlayerId = 0;
    } else if (bSession) {
        pApp->m_cTarsenMessage.SendHostPing();
    }
    if (m_bStorePaused) {
        if (pGame != nullptr)
            pGame->m_worldTime.StartTime();
        m_bPaused = 0;
        m_bStorePaused = FALSE;
    }
    // An empty name means no visit is recorded, so nothing is logged. The name is written out
    // before the next step clears it.
    if (!m_storeShown.IsEmpty())
        LogPrintf("World screen: the visit to %s ends\n", m_storeShown.FormatResRef().GetString());
    m_storeShown = CResRef();
    m_nStoreCustomerId = -1;
    m_bOwnStore = FALSE;
    if (CScreenStore* pStore = ScreenOf<CScreenStore>())
        pStore->StopStore();
}

// Unlike ExecuteAreaTransition, this acts on the selected group, not the whole party, and hands
// the action to the group instead of running it on each creature here.
void CScreenWorld::OrderSelectionToArea(const CString& sArea)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    CScriptAction action(HOSTACTIONS_ACTION_MOVE_TO_AREA, POINT{-1, -1}, 0, 0);
    action.SetString1(sArea);
    pGame->GetGroup()->OrderAll(action, FALSE, nullptr);
}

void CScreenWorld::SetSelectionValue(LONG nValue)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (LONG nId : pGame->GetGroup()->GetMemberIds()) {
        CGameObject* pObject = nullptr;
        // Exclusive access, because the creature is changed. A member that cannot be taken is
        // skipped and the others still get the value.
        if (Take(objects, nId, TRUE, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
            auto* pSprite = static_cast<CGameSprite*>(pObject);
            // nValue is the new base value itself, the same for each selected creature, and not an
            // amount added to what it had.
            pSprite->SetBaseStat(HOSTACTIONS_STAT_EXPERIENCE, nValue, 0);
            // The new level shows at once, not at the creature's next scripted update.
            pSprite->m_bUpdateRequested = 1;
        }
        objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
}

// nAmount is a change to the party's gold, not a new total, and its sign is passed on as it is. A
// game must exist: this asserts it, where the two methods above return quietly.
void CScreenWorld::AddGold(LONG nAmount)
{
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    pGame->ChangePartyGold(nAmount);
}
