// Small services other subsystems call: feedback lines, the end state, biographies, the
// matchmaking summary, items from containers, the waiting characters and the questions
// about the loaded areas.
#include "Tarsen/game/COrvGame.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageDisplayTextRef.h"
#include "Tarsen/messages/CMessageSetInventory.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/sound/CTlkString.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LONG FEEDBACK_LINES_ON = 0x10;          // bit 4 of the feedback option
constexpr int FEEDBACK_SOUND_CHANNEL = 14;
constexpr LONG FEEDBACK_MIN_DURATION = 4500;     // one game hour
// COLORREF runs blue, green, red from the high byte down, so this is red 0xD7, green 0xD7 and blue
// 0xBE.
constexpr COLORREF FEEDBACK_TEXT_COLOR = 0xBED7D7;
constexpr LONG END_GAME_COUNTDOWN = 150;
constexpr BYTE AREA_TYPE_FLAGGED = 0x40;
constexpr int BACKPACK_FIRST = 18;
constexpr int BACKPACK_LAST = 41;
constexpr DWORD ITEM_FLAG_KEEPS_PLACE = 0x1;     // bit 0: the item may lie in a pack

// The text of a signed amount's type: its strrefs for gains and for losses.
BOOL FeedbackAmountRefs(int nType, DWORD& nGain, DWORD& nLoss)
{
    // The outputs are written just for the three types that carry a signed amount. Any other type
    // answers FALSE and leaves both references as the caller set them, so the answer has to be
    // tested before they are used.
    switch (nType) {
    case 1: nGain = 17572; nLoss = 17573; return TRUE;
    case 2: nGain = 17574; nLoss = 17575; return TRUE;
    case 5: nGain = 19686; nLoss = 19687; return TRUE;
    default: return FALSE;
    }
}

// These types have one fixed line with no amount. For the rest the no-strref value tells
// ShowFeedback to go on to the two duration types.
DWORD FeedbackPlainRef(int nType)
{
    switch (nType) {
    case 3: return 17576;
    case 4: return 17577;
    case 8: return 10959;
    case 9: return 11359;
    case 10: return 11360;
    default: return CTLKTABLE_NO_STRREF;
    }
}

} // namespace

// A type is tried as a signed amount, then as a fixed line, then as a duration (6 or 7), and the
// first match ends the call. A type that fits none of them shows nothing.
void COrvGame::ShowFeedback(int nType, LONG nValue, BYTE bPrefix)
{
    if ((m_cOptions.m_nEffectTextLevel & FEEDBACK_LINES_ON) == 0 || g_pTarsenSarnic == nullptr)
        return;
    // A nonzero prefix forces the number into the line even when the option hides numbers. It
    // affects signed amounts alone.
    const BOOL bNumber = bPrefix != 0 ? TRUE : m_cOptions.m_bFeedbackNumbers != 0;
    CTarsenMessage& message = g_pTarsenSarnic->m_cTarsenMessage;
    DWORD nGain = 0, nLoss = 0;
    if (FeedbackAmountRefs(nType, nGain, nLoss)) {
        // Zero is neither a gain nor a loss, so it leaves before the fetch, with no sound and no
        // text.
        if (nValue == 0)
            return;
        CTlkString line;
        g_pTarsenSarnic->m_tlkTable.Fetch(nValue > 0 ? nGain : nLoss, line);
        // The sound comes before the empty-text test, so an entry with a sound but no words is
        // still heard. The line is a local that ends with this block, hence fire-and-forget is set
        // before playing.
        if (!line.m_cSound.GetResRef().IsEmpty()) {
            line.m_cSound.SetFireForget(TRUE);
            line.m_cSound.SetChannel(FEEDBACK_SOUND_CHANNEL, (intptr_t)GetVisibleArea());
            line.m_cSound.Play(FALSE);
        }
        if (line.m_sText.IsEmpty())
            return;
        CString sLine;
        // The magnitude in 64 bits: the most negative amount has none in 32.
        const long long nAmount = nValue < 0 ? -(long long)nValue : (long long)nValue;
        // The sign lives in the choice of text, not in the number: type 1 with -250 fetches 17573
        // and shows that text followed by ": 250". With numbers off it shows the same text and a
        // full stop.
        if (bNumber)
            sLine.Format("%s: %lld", line.m_sText.GetString(), nAmount);
        else
            sLine.Format("%s.", line.m_sText.GetString());
        message.DisplayText(CString(), sLine, 0, FEEDBACK_TEXT_COLOR, -1, -1, -1);
        return;
    }
    const DWORD nPlain = FeedbackPlainRef(nType);
    if (nPlain != CTLKTABLE_NO_STRREF) {
        // The reference itself is queued for the log; the text is fetched where it is shown.
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageDisplayTextRef(-1, (LONG)nPlain, 0, FEEDBACK_TEXT_COLOR, -1, 0, -1, -1), FALSE);
        return;
    }
    // Shorter spans are dropped silently: 4499 shows nothing, 4500 does. The signed comparison
    // also keeps negative values away from the cast to DWORD below.
    if ((nType == 6 || nType == 7) && nValue >= FEEDBACK_MIN_DURATION) {
        CString sText;
        m_worldTime.SetTimeTokens((DWORD)nValue, nType == 6 ? 10689 : 10690, sText);
        message.DisplayText(CString(), sText, 0, FEEDBACK_TEXT_COLOR, -1, -1, -1);
    }
}

// The first call wins: once the started flag is set, later calls return without replacing the
// countdown or the two stored values. StopEndGame does not clear that flag.
void COrvGame::StartEndGame(LONG nFirst, LONG nSecond)
{
    if (m_bEndGameStarted)
        return;
    m_bEndGameStarted = TRUE;
    m_nInteractionMode = CORVGAME_END_GAME_MODE;
    m_bGameModeFlag = 1;
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pCursor != nullptr)
        g_pTarsenSarnic->m_pCursor->SetCursor(0, FALSE);
    m_nCursorState = CORVGAME_COMMAND_NORMAL;
    m_nEndGameCountdown = END_GAME_COUNTDOWN;
    m_nEndGameFirst = nFirst;
    m_nEndGameSecond = nSecond;
    // The game keeps its own copy of both values whether or not there is a world screen to receive
    // them.
    if (ScreenOf<CScreenWorld>() != nullptr) {
        ScreenOf<CScreenWorld>()->m_nEndReason = (DWORD)nFirst;
        ScreenOf<CScreenWorld>()->m_nEndTextStrref = (DWORD)nSecond;
    }
}

// The interaction mode is reset only if it is still the end-game one, so a mode set since then
// survives. The game mode flag is cleared either way, and the world screen is selected unless it
// is already active.
void COrvGame::StopEndGame()
{
    if (m_nInteractionMode == (DWORD)CORVGAME_END_GAME_MODE)
        m_nInteractionMode = CORVGAME_INTERACTION_NONE;
    m_bGameModeFlag = 0;
    if (ScreenOf<CScreenWorld>() != nullptr &&
        g_pTarsenSarnic->GetActiveEngine() != ScreenOf<CScreenWorld>())
        g_pTarsenSarnic->SelectEngine(ScreenOf<CScreenWorld>());
}

void COrvGame::FinishEndGame()
{
    StopEndGame();
    if (ScreenOf<CScreenWorld>() != nullptr)
        ScreenOf<CScreenWorld>()->m_bShowEndScreen = TRUE;
}

// With no session the text is applied here. A host sends the change and then applies it. A client
// sends a request and returns with its own copy untouched, until the host's answer arrives through
// OnCharacterTextChange with the applying flag set.
void COrvGame::ChangeCharacterString(BYTE nPosition, const CString& sText)
{
    if (g_pTarsenSarnic == nullptr)
        return;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (network.GetSessionOpen()) {
        if (network.GetSessionHosting()) {
            g_pTarsenSarnic->m_cTarsenMessage.SendCharacterTextChange(nPosition, sText, FALSE);
        } else if (m_bApplyingTextChange == 0) {
            g_pTarsenSarnic->m_cTarsenMessage.SendCharacterTextChange(nPosition, sText, TRUE);
            return;
        }
    }
    const LONG nId = nPosition < CORVGAME_MAXCHARACTERS ? m_aCharacterIds[nPosition] : -1;
    CGameObject* pObject = nullptr;
    // Shared access waits out another thread's hold (answers 4 and 5) and gives up on any other.
    if (nId == -1 ||
        m_cObjectArray.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        CTlkTable& tlk = g_pTarsenSarnic->m_tlkTable;
        // The old override has to go while its reference is still known, because the next
        // assignment overwrites it. Afterwards each position has its own reference: position 2
        // uses the biography base plus 2.
        if (pSprite->m_nBiographyStrref != CTLKTABLE_NO_STRREF)
            tlk.RemoveOverride(pSprite->m_nBiographyStrref);
        pSprite->m_nBiographyStrref = CORVGAME_BIOGRAPHY_STRREF + nPosition;
        CTlkString biography;
        biography.m_sText = sText;
        tlk.AddOverride(pSprite->m_nBiographyStrref, biography);
    }
    m_cObjectArray.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// The request flag gives the direction: TRUE is a client asking the host, FALSE is the host
// telling a client. TRUE as an answer means the message was accepted, even if
// ChangeCharacterString then found no creature at that position.
BOOL COrvGame::OnCharacterTextChange(DWORD nSenderId, BYTE nPosition, const CString& sText, BOOL bRequest)
{
    if (g_pTarsenSarnic == nullptr || nPosition >= CORVGAME_MAXCHARACTERS)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen())
        return FALSE;
    // A peer's text is cut to what a biography holds before it reaches the talk table.
    const CString sKept = sText.GetLength() > CORVGAME_BIOGRAPHY_MAX ? sText.Left(CORVGAME_BIOGRAPHY_MAX) : sText;
    if (bRequest) {
        // A client changes only a character it controls.
        const SHORT nSlot = GetCharacterSlotByOrder(m_aCharacterIds[nPosition]);
        const int nController = m_cMultiplayerSettings.GetCharacterControlledByPlayer(nSlot);
        // A negative controller is ruled out before it is used to look up a player id. A sender id
        // of zero is refused even if the lookup also gives zero.
        if (!network.GetSessionHosting() || nSlot < 0 || nController < 0 ||
            network.GetPlayerID(nController) != nSenderId || nSenderId == 0) {
            SnReport(__LINE__, __FILE__, "bc: a biography change for a character the sender does not control dropped");
            return FALSE;
        }
        // On the host this call both sends the shortened text out and applies it.
        ChangeCharacterString(nPosition, sKept);
        return TRUE;
    }
    CString sHost;
    if (network.GetSessionHosting() || !network.GetHostPlayerName(sHost) ||
        network.GetPlayerIDByName(sHost) != nSenderId) {
        SnReport(__LINE__, __FILE__, "bC: a biography change from a player who is not the host dropped");
        return FALSE;
    }
    // The flag makes ChangeCharacterString apply the text instead of sending it. Without it the
    // client would answer the host's change with a new request and never store the text.
    m_bApplyingTextChange = 1;
    ChangeCharacterString(nPosition, sKept);
    m_bApplyingTextChange = 0;
    return TRUE;
}

// The four strings are written only when the answer is TRUE. An empty position, a failed hold or
// an object that is not a creature leaves them as they were.
BOOL COrvGame::GetCharacterQueryInfo(BYTE nPosition, CString& sName, CString& sRace, CString& sClass, CString& sLevel)
{
    const LONG nId = nPosition < CORVGAME_MAXCHARACTERS ? m_aCharacterIds[nPosition] : -1;
    CGameObject* pObject = nullptr;
    if (nId == -1 || m_cObjectArray.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
                         CGameObjectArray::SUCCESS)
        return FALSE;
    BOOL bResult = FALSE;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        sName = pSprite->GetName();
        m_cRuleTables.GetRaceNameText(pSprite->GetAIType().m_nRace, sRace, pSprite->GetAIType().m_nSubRace);
        m_cRuleTables.GetClassNameText(pSprite->m_derivedStats.GetBestClass(), pSprite->GetKit(), 0, sClass);
        sLevel.Format("%d", (int)pSprite->m_derivedStats.GetCharacterLevel());
        bResult = TRUE;
    }
    m_cObjectArray.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    return bResult;
}

// The item passes to the game here: every path with an item ends with it either in a backpack slot
// or among the pending items, never both.
void COrvGame::GiveContainerItem(CItem* pItem, LONG nObjectId)
{
    if (pItem == nullptr)
        return;
    if ((pItem->GetItemFlags() & ITEM_FLAG_KEEPS_PLACE) == 0) {
        AddPendingItem(pItem);
        return;
    }
    CGameObject* pObject = nullptr;
    if (m_cObjectArray.GetShareWaiting(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
        CGameObjectArray::SUCCESS) {
        // The item stays the game's rather than being lost with a character that is gone.
        AddPendingItem(pItem);
        return;
    }
    if (pObject->GetObjectType() != CGameObject::TYPE_SPRITE) {
        m_cObjectArray.FreeShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
        AddPendingItem(pItem);
        return;
    }
    CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
    CItem** aSlots = pSprite->m_equipment.m_items;
    // The whole backpack, 18..41: its last empty slot, else its last item that may leave it.
    int nEmpty = -1;
    int nMovable = -1;
    // The loop has no early exit, so the highest slot wins. With 20 and 30 empty, the item goes to
    // 30. With none empty and items lacking the flag in 19 and 25, the one in 25 makes way.
    for (int nSlot = BACKPACK_FIRST; nSlot <= BACKPACK_LAST; ++nSlot) {
        if (aSlots[nSlot] == nullptr)
            nEmpty = nSlot;
        else if ((aSlots[nSlot]->GetItemFlags() & ITEM_FLAG_KEEPS_PLACE) == 0)
            nMovable = nSlot;
    }
    int nPlaced = -1;
    if (nEmpty != -1) {
        nPlaced = nEmpty;
    } else if (nMovable != -1) {
        // The displaced item is handed to the pending items before its slot is overwritten, since
        // the slot's pointer is replaced just below.
        AddPendingItem(aSlots[nMovable]);
        nPlaced = nMovable;
    }
    if (nPlaced != -1) {
        aSlots[nPlaced] = pItem;
        // The inventory message is queued only when a slot has changed, not when the item went to
        // the pending items.
        if (g_pTarsenSarnic != nullptr)
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetInventory(nObjectId, nObjectId), FALSE);
    } else {
        AddPendingItem(pItem);
    }
    m_cObjectArray.FreeShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// The count is raised together with the list and must stay in step with it. An id already waiting
// is added again, and the answer is always 1.
BYTE COrvGame::AddWaitingCharacter(LONG nObjectId)
{
    m_aWaitingCharacters.push_back(nObjectId);
    ++m_nWaitingCount;
    return 1;
}

// Empty area slots are skipped. One bit of the type's low byte decides: 0x48 counts as flagged,
// 0x20 does not.
BOOL COrvGame::IsAnyAreaFlagged() const
{
    for (const CGameArea* pArea : m_apArea)
        if (pArea != nullptr && ((BYTE)pArea->GetAreaType() & AREA_TYPE_FLAGGED) != 0)
            return TRUE;
    return FALSE;
}

// With no visible area the mouse speed is the answer.
LONG COrvGame::GetScrollSpeed() const
{
    const CGameArea* pArea = GetVisibleArea();
    return pArea != nullptr && pArea->m_bKeyboardScroll != 0 ? m_cOptions.m_nKeyboardScrollSpeed
                                                             : m_cOptions.m_nMouseScrollSpeed;
}

BOOL COrvGame::IsAreaControlledBy(DWORD nPlayerId) const
{
    for (const CGameArea* pArea : m_apArea)
        if (pArea != nullptr && (DWORD)pArea->m_nAreaPlayerId == nPlayerId)
            return TRUE;
    return FALSE;
}

// The whole-search level is the fallback when there is no application, active engine or video mode
// to ask.
BYTE COrvGame::GetPathSearchLevel() const
{
    const CEngine* pEngine = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetActiveEngine() : nullptr;
    return pEngine != nullptr && pEngine->pVidMode != nullptr ? pEngine->pVidMode->m_nPathSearchLevel
                                                               : CVIDMODE_PATH_SEARCH_WHOLE;
}

// The reference is zeroed first, so after TRUE it is 0 and after FALSE it names the text for a
// party that is apart.
BOOL COrvGame::CanEnterStore(DWORD& nStrref)
{
    nStrref = 0;
    if (IsPartyApart(FALSE)) {
        nStrref = 20690;
        return FALSE;
    }
    return TRUE;
}
