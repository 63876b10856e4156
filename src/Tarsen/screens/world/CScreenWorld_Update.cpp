// The per-tick update of the world, on the update thread, in a fixed order: the clock, the
// panels' activity, time compression, party members and the game script outside the areas,
// every loaded area (its update, its unloading once the party has left, the viewport being
// applied), the bored sound, the followed object, the area moves, the dialogue, banter, the
// countdowns of the end of the game and of the fade, and the way back to the connection
// screen. Creatures are read under share holds and changed under deny holds, each released
// once; an area is unloaded under m_csWorld.
#include "Tarsen/screens/world/CScreenWorld.h"

#include <algorithm>
#include <cctype>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessagePlaySoundSet.h"
#include "Tarsen/messages/CMessagePlaySoundSetEntry.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/CScreenFade.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "platform/CCriticalSectionGuard.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Log.h"
#include "platform/Timing.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CDimm.h"
#include "sarnic/res/CRes.h"
#include "sarnic/video/CVidMode.h"

namespace {

// Tested as game time modulo 450, so the host sends at 450, 900, 1350 and so on, each value once.
constexpr DWORD WORLDUPDATE_WORLD_TIME_PERIOD = 450;  // game ticks between world-time frames
constexpr DWORD WORLDUPDATE_CHATTER_PERIOD = 600;     // game ticks between banter picks
constexpr int WORLDUPDATE_CHATTER_PERCENT = 16;
// Counted in calls of PlayQueuedChatter, which stand still during a cutscene or while the clock is
// stopped.
constexpr LONG WORLDUPDATE_CHATTER_LEAD_WAIT = 36;
constexpr BYTE WORLDUPDATE_BORED_SOUND = 4;            // sound-set kind of the bored line
constexpr BYTE WORLDUPDATE_CHATTER_SOUND = 13;          // sound-set kind of a banter line
// An unchanged area marked less than this many game ticks ago is not written again when it is
// unloaded.
constexpr DWORD WORLDUPDATE_UNLOAD_MARK_TICKS = 45;
constexpr WORD WORLDUPDATE_AREA_RESOURCE = 1010;
constexpr DWORD WORLDUPDATE_FADE_WATCHDOG = 150;
constexpr DWORD WORLDUPDATE_STATE_OTHER_DIALOG = 0x182;
constexpr DWORD WORLDUPDATE_STATE_OWN_DIALOG = 0x502;
constexpr DWORD WORLDUPDATE_STATE_END = 0x142;
constexpr DWORD WORLDUPDATE_NO_AREA_FLAG = 0x1;        // the area file's "not to be saved"
constexpr int WORLDUPDATE_PARTY_SLOTS = 6;
constexpr DWORD WORLDUPDATE_MS_PER_SECOND = 1000;
constexpr LONG WORLDUPDATE_DIALOG_KILL_TICKS = 30; // passes between the dialogue-kill frames

// Interface state bits of the panels' activity.
constexpr DWORD WORLDUPDATE_BIT_ACTION = 1u << 5;
constexpr DWORD WORLDUPDATE_BIT_COMMAND = 1u << 3;
constexpr DWORD WORLDUPDATE_BIT_CHAT_ENTRY = 1u << 7;
constexpr DWORD WORLDUPDATE_BIT_DIALOG = 1u << 8;
constexpr DWORD WORLDUPDATE_BIT_CONTAINER = 1u << 9;
constexpr DWORD WORLDUPDATE_BIT_END_GAME = 1u << 12;

// Null only while the application object or its game is absent. Fetched anew by each step instead
// of being kept in the screen, because a tick may end by destroying the game.
COrvGame* WorldUpdateGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// FALSE for a joined client and also for a game without a session. Code that wants "this machine
// decides" must therefore test GetSessionOpen as well, as AsynchronousUpdate does before
// RunPendingHostActions.
BOOL WorldUpdateHostsSession()
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    return network.GetSessionOpen() && network.GetSessionHosting();
}

// Counts the filled slots. Both unloading paths ask for at least two, so the last loaded area is
// never dropped by them and a visible area remains to switch to.
int WorldUpdateLoadedAreas(const COrvGame& game)
{
    int nLoaded = 0;
    for (const CGameArea* pArea : game.m_apArea)
        if (pArea != nullptr)
            ++nLoaded;
    return nLoaded;
}

// Resource names that may become a file name in the temporary folder.
BOOL WorldUpdateIsSafeAreaName(const CString& sName)
{
    // An empty name is refused first, since the loop below would let it pass. Dots, slashes,
    // colons and spaces are refused too: "AB#1" passes, "AB.1" and "AB/1" do not.
    if (sName.IsEmpty())
        return FALSE;
    for (int i = 0; i < sName.GetLength(); ++i) {
        // std::isalnum is undefined for negative values other than EOF, so a character above 127
        // must be made unsigned before it is tested.
        const unsigned char c = (unsigned char)sName[i];
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '#')
            return FALSE;
    }
    return TRUE;
}

// A share hold, asked again while the object is busy; null when it cannot be had.
CGameObject* WorldUpdateShare(CGameObjectArray& objects, LONG nId)
{
    CGameObject* pObject = nullptr;
    // Id -1 marks an empty slot and is not looked up. After a non-null result the caller owes one
    // FreeShare with the same id and THREAD_ASYNCH.
    if (nId == -1 || objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
                         CGameObjectArray::SUCCESS)
        return nullptr;
    return pObject;
}

} // namespace

// Runs one tick. With bWorldScreen FALSE the world still advances, but the panels, the portrait
// hover, the bored sound and the end screen are left out. The early returns skip all later steps,
// because the game may already be destroyed or not be running.
void CScreenWorld::AsynchronousUpdate(BOOL bWorldScreen)
{
    COrvGame* pGame = WorldUpdateGame();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    g_pTarsenSarnic->AddUpdateTime(0);
    // While the end of play awaits its answers, the world stands still and only the leaving step
    // runs. That call may destroy the game, so nothing may touch pGame after it.
    if (m_bLeaveToConnection) {
        UpdateLeaveToConnection();
        return;
    }
    if (m_bQuitRequested) {
        // Cleared before the game is destroyed, so one request destroys it once.
        m_bQuitRequested = FALSE;
        if (ScreenOf<CScreenConnection>() != nullptr)
            SwitchTo(ScreenOf<CScreenConnection>());
        pGame->DestroyGame(1, 0);
        return;
    }
    if (pGame->m_bGameRunning == 0)
        return;
    CTimerWorld& clock = pGame->m_worldTime;
    // Characters that joined while a dialogue held the party are taken in once it is over:
    // everyone comes back to this screen.
    if (clock.m_active != 0 && m_dwBottomPanelId != 0 && m_nDialogReturnCountdown < 1 &&
        !pGame->m_aWaitingCharacters.empty()) {
        if (!g_pTarsenSarnic->cNetwork.GetSessionOpen())
            m_bRememberedPause = m_bPaused;
        else if (WorldUpdateHostsSession())
            m_bReturnAllPending = TRUE;
    }
    // Lowered after the test above, so a countdown of 1 still blocks this tick and frees the next
    // one.
    if (m_nDialogReturnCountdown > 0)
        --m_nDialogReturnCountdown;

    clock.Update(FALSE);
    // Read after the clock's update and kept for the whole tick, so the area moves and the banter
    // go by the same answer even if a step in between pauses the game.
    const BOOL bClockRuns = clock.m_active != 0;
    // Only a crossing of the period goes out: a clock resting on one sends it once.
    if (WorldUpdateHostsSession() && clock.m_gameTime % WORLDUPDATE_WORLD_TIME_PERIOD == 0 &&
        clock.m_gameTime != m_nLastWorldTimeSent) {
        g_pTarsenSarnic->m_cTarsenMessage.SendWorldTime(clock.m_gameTime, FALSE);
        m_nLastWorldTimeSent = clock.m_gameTime;
    }
    if (bWorldScreen) {
        ApplyPanelActivity();
        // A panel file whose portraits the program cannot build yet has none to enable.
        CUIPanel* pPortraits = m_cUIManager.GetPanel(CSCREENBASE_PORTRAIT_PANEL);
        // All six portrait controls, 0 to 5, must exist. One missing control leaves the whole row
        // as it is.
        BOOL bPortraits = pPortraits != nullptr;
        for (DWORD nSlot = 0; bPortraits && nSlot < (DWORD)WORLDUPDATE_PARTY_SLOTS; ++nSlot)
            bPortraits = pPortraits->GetControl(nSlot) != nullptr;
        if (bPortraits)
            EnablePortraits(CSCREENBASE_PORTRAIT_PANEL);
        m_cUIManager.UpdateHover();
    }
    // A pending jump in time reaches every loaded area before any of them is updated in this tick.
    // The amount is copied and cleared before the weather is told, so each jump is applied once.
    if (m_nClockAdvance != 0) {
        for (CGameArea* pArea : pGame->m_apArea)
            if (pArea != nullptr)
                pArea->CompressTime(m_nClockAdvance);
        if (bWorldScreen && pGame->GetVisibleArea() != nullptr)
            pGame->GetVisibleArea()->SortVertLists();
        const DWORD nJump = m_nClockAdvance;
        m_nClockAdvance = 0;
        m_cWeather.OnTimeCompressed(nJump);
    }
    UpdatePartyOutsideAreas(g_pTarsenSarnic->m_nUpdateCount.load());
    UpdateGameScript();
    pGame->UpdateAreaAlerts();
    // Items let go of since the last tick are referenced by nothing any more.
    pGame->DeletePendingItems();
    // UpdateArea may delete the area it is given, so its pointer must not be used after the call.
    // Going by index asks for the area in each slot anew.
    for (BYTE nArea = 0; nArea < CORVGAME_MAX_AREAS; ++nArea)
        if (CGameArea* pArea = pGame->GetGameArea(nArea))
            UpdateArea(pArea, bWorldScreen);
    // Lowered once per tick, after the loop, so every loaded area sees the same value. Lowering it
    // inside UpdateArea would give the viewport to the first areas only.
    if (m_nViewportCountdown > 0)
        --m_nViewportCountdown;
    if (m_nViewportCountdown == 0)
        m_bViewportForce = FALSE;
    // With a session, areas go by asking the players, which is the host's work. Without one,
    // UpdateArea unloads them directly, and a client does neither here.
    if (WorldUpdateHostsSession()) {
        UpdateAreaUnloading();
        g_pTarsenSarnic->m_cTarsenMessage.UpdateScriptSync();
    }
    // Comes before the banter because it counts the idle ticks, and PickChatterSpeaker does
    // nothing while that count is zero.
    if (bWorldScreen)
        UpdateBoredSound();
    UpdateFollowedObject();
    if (bClockRuns)
        pGame->m_timedMoves.Update();
    m_cDialog.Update();
    UpdateChatDisplay();
    if (!pGame->m_bCutscene && bClockRuns) {
        PickChatterSpeaker();
        PlayQueuedChatter();
    }
    // The test for a positive value makes FinishEndGame run once, on the step from 1 to 0. While
    // the count is not zero, neither unloading path removes an area.
    if (pGame->m_nEndGameCountdown > 0 && --pGame->m_nEndGameCountdown == 0) {
        pGame->FinishEndGame();
    }
    UpdateAutoPause();
    if (m_dwBottomPanelId == CSCREENWORLD_PANEL_END_GAME)
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_END_GAME)) {
            // A client has a session open without hosting it, and loses control 1. Hosts and games
            // without a session keep both controls, except while a sync is awaited.
            const BOOL bClient = g_pTarsenSarnic->cNetwork.GetSessionOpen() && !WorldUpdateHostsSession();
            EnableControl(CSCREENWORLD_PANEL_END_GAME, 1, !m_bWaitingForSync && !bClient);
            EnableControl(CSCREENWORLD_PANEL_END_GAME, 2, !m_bWaitingForSync);
            (void)pPanel;
        }
    if (WorldUpdateHostsSession())
        UpdateHostDuties();
    else if (!g_pTarsenSarnic->cNetwork.GetSessionOpen())
        RunPendingHostActions(); // a game without a session is its own host
    m_cWeather.Update();
    // The request stays set until the world screen is showing and no movie is waiting, so an end
    // reached on another screen is shown later and not lost.
    if (m_bShowEndScreen && bWorldScreen && m_movieResource.IsEmpty()) {
        StartEndScreen();
        m_bShowEndScreen = FALSE;
        m_nEndReason = 0;
    }
    if (m_nBattleCryCounter > 0)
        --m_nBattleCryCounter;
    g_pTarsenSarnic->AddUpdateTime(1);
    // The cutscene flag falls when the countdown reaches zero. In the end state it is left
    // standing, and the countdown is used up all the same.
    if (m_nAfterDialogCountdown > 0 && --m_nAfterDialogCountdown == 0 &&
        pGame->m_nInteractionMode != WORLDUPDATE_STATE_END)
        pGame->m_bCutscene = FALSE;
    UpdateFadeWatchdog();
    // Last in the tick because it may close the session and destroy the game. It must also run
    // when no leaving is pending, since it watches for the players' end-of-play answers.
    UpdateLeaveToConnection();
}

// Translates the interface state into active panels, one bit per row. Some panels stand in more
// than one row, and the last row naming a panel decides.
void CScreenWorld::ApplyPanelActivity()
{
    struct CPanelBit {
        DWORD nPanel;
        DWORD dwBit;
    };
    const BOOL bMultiplayer = IsMultiplayerGame();
    // In single player the command panel is set last by the dialogue bit, so it stays active
    // during a dialogue.
    const CPanelBit aPanels[] = {
        {CSCREENWORLD_PANEL_ACTION, WORLDUPDATE_BIT_ACTION},
        {GetMultiplayerBarPanelId(), WORLDUPDATE_BIT_COMMAND},
        {CSCREENWORLD_PANEL_CHAT_ENTRY, WORLDUPDATE_BIT_CHAT_ENTRY},
        {bMultiplayer ? CSCREENWORLD_PANEL_MP_MAIN : CSCREENWORLD_PANEL_DIALOG, WORLDUPDATE_BIT_DIALOG},
        {bMultiplayer ? CSCREENWORLD_PANEL_MP_CHAT : CSCREENWORLD_PANEL_COMMAND, WORLDUPDATE_BIT_DIALOG},
        {bMultiplayer ? CSCREENWORLD_PANEL_MP_MAIN : CSCREENWORLD_PANEL_COMMAND, WORLDUPDATE_BIT_DIALOG},
        {CSCREENWORLD_PANEL_CONTAINER, WORLDUPDATE_BIT_CONTAINER},
        {CSCREENWORLD_PANEL_END_GAME, WORLDUPDATE_BIT_END_GAME},
    };
    for (const CPanelBit& entry : aPanels) {
        // A panel file without the panel shows less, it does not stop the game.
        CUIPanel* pPanel = m_cUIManager.GetPanel(entry.nPanel);
        // Hidden panels are passed over and keep their old active state, so a panel shown later
        // gets its right state on the next pass over the table.
        if (pPanel != nullptr && pPanel->IsShown())
            pPanel->SetActive(InterfaceAllows(entry.dwBit));
    }
}

// Runs the scripts of party members that no area updates. Whether a creature is due is decided
// under a share hold, so one that is not due never costs a deny hold.
void CScreenWorld::UpdatePartyOutsideAreas(DWORD nTick)
{
    COrvGame* pGame = WorldUpdateGame();
    CGameObjectArray& objects = pGame->GetObjectArray();
    const BOOL bClockRuns = pGame->m_worldTime.m_active != 0;
    for (int nSlot = 0; nSlot < WORLDUPDATE_PARTY_SLOTS; ++nSlot) {
        const LONG nId = pGame->m_aCharacterIds[nSlot];
        CGameObject* pObject = WorldUpdateShare(objects, nId);
        if (pObject == nullptr)
            continue;
        CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject);
        const BOOL bDue = pSprite != nullptr && !pSprite->IsInArea() &&
                          (pSprite->m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) != 0 &&
                          pSprite->ShouldUpdate(bClockRuns, nTick);
        // The share hold goes before the deny hold on the same creature: this thread would
        // otherwise wait on itself.
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (!bDue)
            continue;
        if (objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        static_cast<CGameSprite*>(pObject)->UpdateScripts();
        objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
}

// One deny hold covers both the joining of an area and the scripts, since both change the object.
// A script object that cannot be held misses this tick.
void CScreenWorld::UpdateGameScript()
{
    COrvGame* pGame = WorldUpdateGame();
    const LONG nId = pGame->m_nGameAIId;
    CGameObject* pObject = nullptr;
    CGameObjectArray& objects = pGame->GetObjectArray();
    if (nId == -1 || objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return;
    CGameArea* pVisible = pGame->GetVisibleArea();
    // The game script's object has no place of its own, so it joins the visible area at 0,0 the
    // first time a loaded one exists. Until then its scripts run without an area.
    if (pObject->GetArea() == nullptr && pVisible != nullptr && pVisible->m_bLoaded)
        pObject->AddToArea(pVisible, POINT{0, 0}, 0, pObject->m_listType);
    if (CGameAIBase* pScript = dynamic_cast<CGameAIBase*>(pObject))
        pScript->UpdateScripts();
    objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// Returns FALSE when the area was unloaded and deleted, TRUE while it still exists.
BOOL CScreenWorld::UpdateArea(CGameArea* pArea, BOOL bWorldScreen)
{
    COrvGame* pGame = WorldUpdateGame();
    if (bWorldScreen && pArea == pGame->GetVisibleArea() && pArea->m_nSettleTicks == 0)
        UpdatePortraitHover(pArea);
    pArea->AIUpdate();
    // Only an area built from its file has an image to write.
    if (pArea->m_bLoaded && pArea->m_nPartyMembers == 0 && pArea != pGame->m_pMasterArea &&
        pGame->m_nEndGameCountdown == 0 && WorldUpdateLoadedAreas(*pGame) > 1) {
        pArea->CheckExitSpawn();
        pArea->ApplyIniLocals();
        // Must return at once on success, because pArea is deleted and the viewport step below
        // would use it. A failed unloading leaves the area valid, and the tick goes on.
        if (!g_pTarsenSarnic->cNetwork.GetSessionOpen() && UnloadArea(pArea))
            return FALSE;
    }
    if (m_nViewportCountdown > 0) {
        CCriticalSectionGuard guard(pArea->GetListLock());
        const RECT& rNow = pArea->m_cViewport.GetViewportRect();
        // The view position is read before the new rectangle is set and put back afterwards, so
        // the change of size does not move the view. m_bViewportForce repeats this even when the
        // rectangles are equal.
        if (m_bViewportForce || !EqualRect(&rNow, &m_rViewport)) {
            LONG x = 0, y = 0;
            pArea->m_cViewport.GetViewPosition(x, y);
            pArea->m_cViewport.SetViewportRect(m_rViewport);
            pArea->m_cViewport.SetViewPosition(x, y, TRUE);
        }
        m_cUIManager.InvalidateRect(nullptr);
    }
    return TRUE;
}

// Portraits are the controls of the action panel whose numbers equal the party slots. Controls are
// placed relative to their panel, so the panel's origin is taken off the pointer first.
BOOL CScreenWorld::IsPortraitUnderPointer(LONG nSlot) const
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_ACTION);
    CUIControlBase* pPortrait = pPanel != nullptr ? pPanel->GetControl((DWORD)nSlot) : nullptr;
    if (pPortrait == nullptr)
        return FALSE;
    const POINT pt = CUIManager::GetPointerPosition();
    // With both edges counted, a portrait at x 10 with width 40 covers 10 to 50. Two that touch
    // can both match, and UpdatePortraitHover then takes the lower slot.
    const LONG x = pt.x - pPanel->m_nX, y = pt.y - pPanel->m_nY;
    // Edges count as inside.
    return x >= pPortrait->m_nX && x <= pPortrait->m_nX + pPortrait->m_nWidth && y >= pPortrait->m_nY &&
           y <= pPortrait->m_nY + pPortrait->m_nHeight;
}

void CScreenWorld::UpdatePortraitHover(CGameArea* pArea)
{
    // Cleared before any test, so each early return below means that no portrait was found. The
    // hovered ids are not cleared here, so m_bHoverFound has to be read with them.
    pArea->m_bHoverFound = FALSE;
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_ACTION);
    if (IsInterfaceHidden() || pPanel == nullptr || !pPanel->IsShown())
        return;
    const POINT pt = CUIManager::GetPointerPosition();
    if (!pPanel->IsPointInside(&pt))
        return;
    COrvGame* pGame = WorldUpdateGame();
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (LONG nSlot = 0; nSlot < (LONG)pGame->m_nCharacters && nSlot < WORLDUPDATE_PARTY_SLOTS; ++nSlot) {
        if (!IsPortraitUnderPointer(nSlot))
            continue;
        const LONG nId = pGame->m_aCharacterIds[nSlot];
        CGameSprite* pSprite = dynamic_cast<CGameSprite*>(WorldUpdateShare(objects, nId));
        if (pSprite != nullptr &&
            (pSprite->GetArea() == pArea || (pSprite->m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) != 0)) {
            pArea->m_nHoveredObjectId = nId;
            // Zero unless the member is controllable, so an earlier member's target does not
            // remain.
            pArea->m_nHoveredTargetId = 0;
            if (pSprite->IsControllable())
                pArea->m_nHoveredTargetId = pSprite->m_targetId;
            pArea->m_bHoverFound = TRUE;
        }
        if (pSprite != nullptr || nId != -1)
            objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        // Only the first portrait under the pointer is considered, even when its creature could
        // not be used.
        return;
    }
}

void CScreenWorld::UpdateBoredSound()
{
    // Activity is reported by clearing m_bPartyIdle. This step then restarts the count and sets
    // the flag again, so the count begins on the following call.
    if (!m_bPartyIdle) {
        m_nPartyIdleTicks = 0;
        m_bPartyIdle = TRUE;
        return;
    }
    COrvGame* pGame = WorldUpdateGame();
    if (pGame->m_worldTime.m_active)
        ++m_nPartyIdleTicks;
    // As an unsigned number, an option of -1 becomes 0xFFFFFFFF, which the idle count can never
    // exceed, so no line is played.
    const DWORD nTimeout = (DWORD)pGame->m_cOptions.m_nBoredTimeout;
    const LONG nParty = pGame->m_nCharacters;
    CGameObjectArray& objects = pGame->GetObjectArray();
    // Slots are drawn at random and may repeat, hence up to two draws per member to find a
    // controllable one: a party of 4 gets 8 tries. An empty party gets none.
    for (LONG nTry = 0; nTry < 2 * nParty && m_nPartyIdleTicks > nTimeout; ++nTry) {
        const LONG nSlot = nParty > 0 ? g_pTarsenSarnic->WorldRandom() % nParty : 0;
        const LONG nId = pGame->m_aCharacterIds[nSlot < WORLDUPDATE_PARTY_SLOTS ? nSlot : 0];
        CGameObject* pObject = WorldUpdateShare(objects, nId);
        // A busy or absent creature ends the tries for this tick. The count stays above the limit,
        // so the next tick tries again.
        if (pObject == nullptr)
            return;
        CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject);
        const BOOL bControllable = pSprite != nullptr && pSprite->IsControllable();
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (bControllable) {
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                new CMessagePlaySoundSet(WORLDUPDATE_BORED_SOUND, FALSE, FALSE, nId, nId), FALSE);
            // Drops the count below the limit, which also ends the loop. With a limit of 1000 it
            // falls to 750, and the next line is due after 251 more ticks of the running clock.
            m_nPartyIdleTicks = nTimeout - nTimeout / 4;
        }
    }
}

void CScreenWorld::UpdateFollowedObject()
{
    if (m_nFollowedObjectId == -1)
        return;
    COrvGame* pGame = WorldUpdateGame();
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pObject = nullptr;
    // One try: a busy object is followed again next tick.
    if (objects.GetShare(m_nFollowedObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) !=
        CGameObjectArray::SUCCESS)
        return;
    CGameArea* pVisible = pGame->GetVisibleArea();
    CGameArea* pOwn = pObject->GetArea();
    if (pVisible != nullptr && pOwn != nullptr) {
        // Half the view's size is taken off the position to centre the object. With a view of 800
        // by 600, an object at 1000,900 gives the scroll target 600,600.
        POINT pos{0, 0};
        pObject->GetPos(pos);
        const RECT& rView = pOwn->m_cViewport.GetViewportRect();
        pVisible->m_cViewport.m_nLastScrollTick = g_pTarsenSarnic->WorldTickCount();
        pVisible->m_cViewport.SetScrollTarget(pos.x - (rView.right - rView.left) / 2,
                                              pos.y - (rView.bottom - rView.top) / 2, 0);
    }
    objects.FreeShare(m_nFollowedObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
}

void CScreenWorld::ScrollViewTo(LONG x, LONG y, WORD nSpeed)
{
    COrvGame* pGame = WorldUpdateGame();
    CGameArea* pArea = pGame != nullptr ? pGame->GetVisibleArea() : nullptr;
    if (pArea == nullptr)
        return;
    pArea->m_cViewport.m_nLastScrollTick = g_pTarsenSarnic->WorldTickCount();
    // Scales a speed meant for 24 frames per second to the present rate. Speed 10 at a rate of 30
    // gives 10 * 30 / 24, cut to 12; at a rate of 24 it is unchanged.
    pArea->m_cViewport.SetScrollTarget(x, y, (WORD)((DWORD)nSpeed * g_nMaxFrameRate / 24));
}

// The panel that holds the message display decides which display is refreshed. On the two
// multiplayer chat panels it is the active chat display, on the other accepted panels the message
// display itself.
void CScreenWorld::UpdateChatDisplay()
{
    CUIControlTextDisplay* pDisplay = nullptr;
    const DWORD nPanel = m_pMessageDisplay != nullptr && m_pMessageDisplay->m_pPanel != nullptr
                             ? m_pMessageDisplay->m_pPanel->m_nID
                             : CSCREENWORLD_NO_PANEL;
    if (nPanel == CSCREENWORLD_NO_PANEL)
        return;
    switch (nPanel) {
    case 0:
    case 4:
    case CSCREENWORLD_PANEL_DIALOG:
    case CSCREENWORLD_PANEL_MP_COMMAND:
        pDisplay = m_pMessageDisplay;
        break;
    case CSCREENWORLD_PANEL_MP_CHAT:
    case CSCREENWORLD_PANEL_MP_MAIN:
        pDisplay = m_pActiveChatDisplay;
        break;
    default:
        // A display on another panel is our own mistake; the chat waits.
        return;
    }
    // The line count goes in and the new one comes back, so each refresh carries on from the last.
    // Without a display the count is kept.
    if (pDisplay != nullptr)
        m_nChatLineCount = RefreshChatDisplay(pDisplay, m_nChatLineCount);
}

void CScreenWorld::PickChatterSpeaker()
{
    COrvGame* pGame = WorldUpdateGame();
    // Looks only on exact multiples of the period: game time 1200 passes, 1201 does not. An idle
    // count of zero means the party has just been active, and nothing is drawn.
    if (m_nPartyIdleTicks == 0 || !pGame->m_worldTime.m_active ||
        pGame->m_worldTime.m_gameTime % WORLDUPDATE_CHATTER_PERIOD != 0)
        return;
    // Draws 0 to 15 out of 0 to 99 go on, which is 16 in 100.
    if (g_pTarsenSarnic->WorldRandom() % 100 >= WORLDUPDATE_CHATTER_PERCENT)
        return;
    m_nPartyIdleTicks = 0;
    m_bPartyIdle = FALSE;
}

// Works on the head of the queue alone, so lines never overlap. An entry's first call starts it,
// later calls count its wait down, and the last one removes it.
void CScreenWorld::PlayQueuedChatter()
{
    if (m_lChatter.IsEmpty())
        return;
    CScreenWorldChatter* pEntry = static_cast<CScreenWorldChatter*>(m_lChatter.GetHead());
    if (!pEntry->bStarted) {
        pEntry->bStarted = TRUE;
        COrvGame* pGame = WorldUpdateGame();
        // A speaker who has left the party since the line was queued says nothing, but the entry
        // still waits out its length before the next one starts.
        if (pEntry->nCreatureId != -1 && pGame->GetPartySlot(pEntry->nCreatureId) >= 0) {
            CMessageDispatcher& dispatcher = g_pTarsenSarnic->m_cMessageDispatcher;
            dispatcher.QueueMessage(new CMessagePlaySoundSetEntry((SHORT)pEntry->nSoundSetEntry,
                                                                  pEntry->nCreatureId, pEntry->nCreatureId),
                                    FALSE);
            if (pEntry->pTrigger != nullptr) {
                dispatcher.QueueMessage(new CMessageAddTrigger(*pEntry->pTrigger, pEntry->nCreatureId,
                                                               pEntry->nCreatureId),
                                        FALSE);
                delete pEntry->pTrigger;
                // Must become null, because the entry's removal deletes the trigger again, and
                // only deleting null is harmless.
                pEntry->pTrigger = nullptr;
            }
        }
        return;
    }
    // The value is tested before it is lowered. A wait of 36 is counted through 36 calls, and the
    // 37th sees 0 and removes the entry.
    if (pEntry->nWait-- < 1) {
        m_lChatter.RemoveHead();
        // Frees a trigger that was never sent because its speaker was no longer in the party.
        delete pEntry->pTrigger;
        delete pEntry;
    }
}

// Adds at most one line, from one random party member. There is no second draw, so a creature that
// is not controllable or bears the given script name leaves the queue without a new line.
void CScreenWorld::QueueChatter(const CString& sCreatureName)
{
    COrvGame* pGame = WorldUpdateGame();
    if (pGame == nullptr)
        return;
    if (m_lChatter.IsEmpty()) {
        // A silent entry that makes a pause before the first line. Being marked as started, it
        // sends no sound and only waits. It is queued even if no speaker is found below.
        CScreenWorldChatter* pLead = new CScreenWorldChatter;
        pLead->nWait = WORLDUPDATE_CHATTER_LEAD_WAIT;
        pLead->bStarted = TRUE;
        m_lChatter.AddTail(pLead);
    }
    const LONG nParty = pGame->m_nCharacters;
    if (nParty <= 0)
        return;
    const LONG nSlot = g_pTarsenSarnic->WorldRandom() % nParty;
    const LONG nId = pGame->m_aCharacterIds[nSlot < WORLDUPDATE_PARTY_SLOTS ? nSlot : 0];
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameSprite* pSprite = dynamic_cast<CGameSprite*>(WorldUpdateShare(objects, nId));
    if (pSprite == nullptr) {
        if (nId != -1)
            objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        return;
    }
    if (pSprite->IsControllable() && CString(pSprite->GetScriptName()) != sCreatureName) {
        CScreenWorldChatter* pEntry = new CScreenWorldChatter;
        pEntry->nCreatureId = nId;
        // The line is chosen now, so that the wait is that line's length.
        const SHORT nEntry = pSprite->ChooseSoundSetIndex(WORLDUPDATE_CHATTER_SOUND);
        pEntry->nSoundSetEntry = (WORD)nEntry;
        pEntry->nWait = (LONG)pSprite->GetSoundSetLineLength(nEntry);
        m_lChatter.AddTail(pEntry);
    }
    objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// A single request is kept, named by its speaker's id. It is used up within one tick whatever
// comes of it, and one that arrives during a cutscene is dropped without text or pause.
void CScreenWorld::UpdateAutoPause()
{
    if (m_nAutoPauseSpeakerId == -1)
        return;
    COrvGame* pGame = WorldUpdateGame();
    if (!pGame->m_bCutscene) {
        CTarsenMessage& message = g_pTarsenSarnic->m_cTarsenMessage;
        if (m_nAutoPauseStrref != 0xFFFFFFFF)
            message.DisplayTextRef(m_nAutoPauseNameRef, m_nAutoPauseStrref, m_rgbAutoPauseColor, 0xBED7D7, -1,
                                   m_nAutoPauseSpeakerId, m_nAutoPauseSpeakerId);
        // A client's request sent on is no refusal: the host's announcement pauses it.
        if (!m_bPaused && TogglePauseGame(0, 1, 0) == CSCREENWORLD_PAUSE_REFUSED)
            message.DisplayTextRef(m_nAutoPauseNameRef, 17122, m_rgbAutoPauseColor, 0xBED7D7, -1,
                                   m_nAutoPauseSpeakerId, m_nAutoPauseSpeakerId);
        const SHORT nSlot = pGame->GetPartySlot(m_nAutoPauseSpeakerId);
        if (pGame->m_cOptions.m_bAutoPauseCenter && nSlot >= 0)
            pGame->CenterOnCharacter(nSlot);
    }
    m_nAutoPauseSpeakerId = -1;
    m_nAutoPauseStrref = 0xFFFFFFFF;
}

void CScreenWorld::UpdateHostDuties()
{
    COrvGame* pGame = WorldUpdateGame();
    const BOOL bInDialog = pGame->m_nInteractionMode == WORLDUPDATE_STATE_OTHER_DIALOG ||
                           pGame->m_nInteractionMode == WORLDUPDATE_STATE_OWN_DIALOG;
    // Comes first, so the duties below see what the pending actions have changed.
    RunPendingHostActions();
    // A player who looks at a character and then stops answering holds area moves back no
    // longer than the session's time-out.
    pGame->m_cMultiplayerSettings.ExpireViews(
        GetTickCount(),
        (DWORD)std::max<LONG>(g_pTarsenSarnic->m_cTarsenMessage.m_nClientTimeout, 1) * WORLDUPDATE_MS_PER_SECOND);
    // A dialogue that is over here while a player still shows it is closed for all again,
    // every 30 passes, until the flag goes.
    if (pGame->m_bDialogRunning == 1) {
        // The count starts over while the host itself is in a dialogue, so a full 30 passes must
        // go by outside one before the message is sent.
        if (bInDialog) {
            m_nDialogKillTicks = 0;
        } else if (++m_nDialogKillTicks >= WORLDUPDATE_DIALOG_KILL_TICKS) {
            g_pTarsenSarnic->m_cTarsenMessage.SendDialogKill();
            m_nDialogKillTicks = 0;
        }
    }
    // A save's wait ends on the tick its last answer arrives, or once its time-out passes.
    if (m_bSaveSyncWaiting)
        FinishMultiplayerSave();
}

void CScreenWorld::UpdateFadeWatchdog()
{
    // Black means a fade amount of zero with no fade under way. A running fade passes through zero
    // by itself and must not start the count.
    const BOOL bBlack = CScreenFade::GetAmount() == 0 && !CScreenFade::IsRunning();
    if (!bBlack) {
        m_nFadeWatchdog = 0;
        return;
    }
    // Zero stands for "not counting". The count is set to 150 and lowered in the same pass, so the
    // fade starts on the 150th black pass with a running clock. A stopped clock holds the count,
    // and any pass that is not black throws it away.
    if (m_nFadeWatchdog == 0)
        m_nFadeWatchdog = WORLDUPDATE_FADE_WATCHDOG;
    COrvGame* pGame = WorldUpdateGame();
    if (!pGame->m_worldTime.m_active)
        return;
    if (--m_nFadeWatchdog == 0) {
        // A screen a script left black comes back in twenty steps that the fade takes over
        // the next updates, so this thread never sleeps and the frames go on.
        CScreenFade::Start(0, 1, g_pTarsenSarnic->WorldTickCount());
        g_pTarsenSarnic->RequestDraw();
    }
}

// Refuses a joined client with 0, since only the host or a game without a session may end play.
// Otherwise it sends the request, notes the time and returns 1. The leaving itself is left to
// UpdateLeaveToConnection.
BYTE CScreenWorld::RequestEndSession()
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (network.GetSessionOpen() && !network.GetSessionHosting())
        return 0;
    g_pTarsenSarnic->m_cTarsenMessage.SendSyncRequest(CSCREENWORLD_SYNC_END_OF_PLAY);
    m_bLeaveToConnection = 1;
    m_nLeaveStartTime = g_pTarsenSarnic->WorldTickCount();
    return 1;
}

// Works in two rounds. First a started end sync is watched, and its answer is acted on at the next
// call by RequestEndSession. Then the leaving waits for the answers to that request, or for its
// time-out, before it takes the session and the game down.
void CScreenWorld::UpdateLeaveToConnection()
{
    CTarsenMessage& message = g_pTarsenSarnic->m_cTarsenMessage;
    // Every player reached the end of play at the last update: the game ends for all of them.
    if (m_bEndSyncAnswered) {
        // This block stands before the one that sets the flag, which puts one whole update between
        // the last answer and the request.
        m_bEndSyncAnswered = FALSE;
        RequestEndSession();
    }
    if (m_bEndSyncStarted &&
        message.CheckSyncSignals(CTarsenMessage::SYNC_LETTER_CLIENT, CSCREENWORLD_SYNC_END_OF_PLAY) != 0) {
        m_bEndSyncStarted = FALSE;
        m_bEndSyncAnswered = TRUE;
    }
    if (!m_bLeaveToConnection)
        return;
    const BOOL bAnswered =
        message.CheckSyncSignals(CTarsenMessage::SYNC_LETTER_CLIENT, CSCREENWORLD_SYNC_END_OF_PLAY) != 0;
    // Players who stay silent past the session's time-out count as answered: the game must end.
    const DWORD nTimeout = (DWORD)std::max<LONG>(message.m_nClientTimeout, 1) * WORLDUPDATE_MS_PER_SECOND;
    if (!bAnswered && g_pTarsenSarnic->WorldTickCount() - m_nLeaveStartTime < nTimeout)
        return;
    // Both are cleared before the teardown, so it cannot run a second time on the next update.
    m_bLeaveToConnection = 0;
    m_nLeaveStartTime = 0;
    CScreenConnection* pConnection = ScreenOf<CScreenConnection>();
    if (pConnection != nullptr) {
        // The connection screen is prepared and made current before the session closes and the
        // game goes, so the world screen is no longer the current one when its game is destroyed.
        pConnection->SetReturningFromGame();
        pConnection->RequestEndingMovies();
        SwitchTo(pConnection);
    }
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (network.GetSessionOpen()) {
        if (IsMultiplayerGame() && pConnection != nullptr)
            pConnection->ArmPopup();
        network.CloseSession(TRUE);
    }
    if (COrvGame* pGame = WorldUpdateGame())
        pGame->DestroyGame(1, 0);
}

// Handles one area at a time: ask all players, wait for their answers, decide, then tell them the
// outcome. Each call does one of these steps at most.
void CScreenWorld::UpdateAreaUnloading()
{
    COrvGame* pGame = WorldUpdateGame();
    CTarsenMessage& message = g_pTarsenSarnic->m_cTarsenMessage;
    if (!message.m_bUnloadQueryActive) {
        // A random start keeps a low slot from always being asked first. Adding i modulo the slot
        // count still visits each slot once.
        const int nStart = g_pTarsenSarnic->WorldRandom() % CORVGAME_MAX_AREAS;
        for (int i = 0; i < CORVGAME_MAX_AREAS; ++i) {
            CGameArea* pArea = pGame->m_apArea[(nStart + i) % CORVGAME_MAX_AREAS];
            if (pArea == nullptr || pArea->m_nPartyMembers != 0 || pArea == pGame->m_pMasterArea)
                continue;
            CString sName;
            pArea->m_resRef.GetResRefStr(sName);
            // Cleared when the question goes out. A refusal sets it to 1 again below.
            pArea->m_bStayLoaded = 0;
            message.SendAreaUnloadQuery(sName, FALSE);
            return;
        }
        return;
    }
    const CString sName = message.GetAreaUnloadName();
    CGameArea* pArea = pGame->GetArea(CResRef(sName));
    if (message.IsAreaUnloadQueryDone()) {
        // All conditions are tested again, because the party may have entered the area or other
        // areas may have gone while the answers came in.
        const BOOL bGoes = message.AreAllPlayersAgreedToUnload() && pArea != nullptr && pArea->m_nPartyMembers == 0 &&
                           pArea != pGame->m_pMasterArea && pGame->m_nEndGameCountdown == 0 &&
                           WorldUpdateLoadedAreas(*pGame) >= 2;
        // An area whose image cannot be written stays here, so the players keep it too.
        const BOOL bUnloaded = bGoes && UnloadArea(pArea);
        // pArea may be used here only because the unloading did not happen; after a success it is
        // already deleted.
        if (!bUnloaded && pArea != nullptr)
            pArea->m_bStayLoaded = 1;
        // The outcome goes to the players in either case, 1 for gone and 0 for staying.
        message.SendAreaUnload(sName, bUnloaded ? 1 : 0);
        return;
    }
    if (pArea == nullptr)
        message.ResetAreaUnloadQuery();
    else if ((LONG)(g_pTarsenSarnic->WorldTickCount() - message.m_nUnloadQueryDeadline) > 0)
        message.SendAreaUnloadQuery(sName, TRUE);
}

// Writes the area's image, takes the area out of the game, then deletes it. FALSE means nothing
// was removed and pArea is still valid; after TRUE it must not be used.
BOOL CScreenWorld::UnloadArea(CGameArea* pArea)
{
    SN_ASSERT(pArea != nullptr, "pArea != NULL");
    COrvGame* pGame = WorldUpdateGame();
    CCriticalSectionGuard guard(m_csWorld);
    pArea->SortVertLists();
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const DWORD nNow = pGame->m_worldTime.m_gameTime;
    // Marked at 1000 and unchanged since, an area unloaded at 1030 is not written again, while at
    // 1045 it is. The value 0xFFFFFFFF stands for no mark.
    const BOOL bMarkedRecently = pArea->m_nUnloadMarkTime != 0xFFFFFFFF && !pArea->m_bChangedSinceMark &&
                                 nNow - pArea->m_nUnloadMarkTime < WORLDUPDATE_UNLOAD_MARK_TICKS;
    // A client never writes the image, and an area flagged as not to be saved is skipped as well.
    // Both are still removed below.
    if ((!network.GetSessionOpen() || network.GetSessionHosting()) &&
        (pArea->m_header.m_dwFlags & WORLDUPDATE_NO_AREA_FLAG) == 0 && !bMarkedRecently) {
        CString sName;
        pArea->m_resRef.GetResRefStr(sName);
        // The name becomes a file name in the temporary folder.
        if (!WorldUpdateIsSafeAreaName(sName)) {
            LogPrintf("Area %s: not a plain resource name, not written; the area stays loaded\n", sName.GetString());
            return FALSE;
        }
        BYTE* pData = nullptr;
        DWORD nSize = 0;
        // Stays FALSE if the image cannot be built, the resource is not found or the write fails,
        // so all three keep the area loaded.
        BOOL bWritten = FALSE;
        if (pArea->Marshal(&pData, &nSize, FALSE) && pData != nullptr) {
            CDimm& dimm = g_pSarnic->cDimm;
            if (CRes* pRes = dimm.GetResObject(pArea->m_resRef, WORLDUPDATE_AREA_RESOURCE, FALSE)) {
                bWritten = pRes->WriteToDirectory(pGame->m_sTemporaryDirectory, pData, nSize);
                dimm.ReleaseResObject(pRes);
            }
        }
        // Reached on every path, including a failed build; deleting null does nothing.
        delete[] pData;
        // An area whose image is not kept would lose what happened there: it stays loaded.
        if (!bWritten) {
            LogPrintf("Area %s: its image could not be written to %s; the area stays loaded\n",
                      sName.GetString(), pGame->m_sTemporaryDirectory.GetString());
            return FALSE;
        }
    }
    int nSlot = -1;
    for (int i = 0; i < CORVGAME_MAX_AREAS; ++i)
        if (pGame->m_apArea[i] == pArea)
            nSlot = i;
    if (nSlot >= 0) {
        // The selection and hover of the visible area are cleared and the area is deactivated
        // while it is still the visible one. Only then is its successor chosen.
        if (pGame->GetVisibleArea() == pArea) {
            pGame->UnselectAll();
            pArea->m_bHoverFound = FALSE;
            pArea->m_nHoveredObjectId = -1;
            pArea->m_nHoveredTargetId = 0;
            pArea->OnDeactivate();
            CGameArea* pNext = nullptr;
            // In single player the view goes to the area of the first party member, in slot order,
            // who stands elsewhere. If none does, or in multiplayer, the loaded area in the
            // highest slot is taken.
            if (!IsMultiplayerGame())
                for (LONG nId : pGame->m_aCharacterIds) {
                    CGameObject* pObject = WorldUpdateShare(pGame->GetObjectArray(), nId);
                    if (pObject == nullptr)
                        continue;
                    CGameArea* pHere = pObject->GetArea();
                    // Only the area pointer is needed, so the hold ends here, ahead of both ways
                    // out of this pass.
                    pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
                    if (pHere != nullptr && pHere != pArea) {
                        pNext = pHere;
                        break;
                    }
                }
            for (int i = CORVGAME_MAX_AREAS - 1; pNext == nullptr && i >= 0; --i)
                if (pGame->m_apArea[i] != nullptr && pGame->m_apArea[i] != pArea)
                    pNext = pGame->m_apArea[i];
            // Set even when no other area is left, so the game does not keep pointing at the one
            // about to be deleted.
            pGame->m_pVisibleArea = pNext;
            if (pNext != nullptr)
                pNext->OnActivate();
        }
        SN_ASSERT(nSlot < CORVGAME_MAX_AREAS && pGame->m_apArea[nSlot] != nullptr,
                  "id < CORVGAME_MAX_AREAS && m_gameAreas[id] != NULL");
        // The slot is emptied before the delete, so a walk over the loaded areas finds nothing
        // there instead of a dead pointer.
        pGame->m_apArea[nSlot] = nullptr;
    }
    delete pArea;
    return TRUE;
}
