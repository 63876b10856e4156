// The world screen's keyboard: the keys it listens to, the reduced set of dialogues and
// cutscenes, the fixed keys of the full set, and the hand-offs to the debug keys
// (CScreenWorld_KeysDebug.cpp) and the key map (CScreenWorld_KeysMap.cpp). The keys arrive on
// the update thread, which owns the objects: a party member is taken through the object
// table for the time of one key and let go before the next.
#include "Tarsen/screens/world/CScreenWorld.h"

#include <algorithm>
#include <iterator>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/screens/world/CUIControlEditChat.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Timing.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr BYTE KEYS_NEVER = 255; // a delay no hold reaches: the key never repeats
constexpr BYTE KEYS_PRINT = 0x2A;
constexpr BYTE KEYS_SEPARATOR = 0x6C;
constexpr BYTE KEYS_NUMPAD1 = VK_NUMPAD0 + 1;
constexpr BYTE KEYS_NUMPAD9 = VK_NUMPAD0 + 9;
constexpr BYTE KEYS_F12 = VK_F1 + 11;
// Bounds the digit keys that stand for party members: '1' to '6' give slots 0 to 5, while '7'
// falls outside and goes on to the key map.
constexpr LONG KEYS_PARTY_SLOTS = 6;
constexpr int KEYS_SCREEN_OPTIONS = 9;
constexpr DWORD KEYS_STATE_FULL = 0x1;    // interface state bit: the full key set
constexpr DWORD KEYS_STATE_CAPTURE = 0x2; // a control holding the keyboard sees keys first
constexpr BYTE KEYS_CURSOR_NORMAL = 4;
// Index into the game's two parallel key map arrays, the key itself and whether it needs Ctrl;
// both must match for the chat window to open.
constexpr int KEYS_CHAT_WINDOW_ENTRY = 24;
// Index into the key map of the one key that Ctrl does not turn into a debug key while those are
// switched on.
constexpr int KEYS_QUICK_LOAD_ENTRY = 22;

// One row of the polling table. BuildKeyTable turns each row into a CKeyInfo at the same index,
// and SetDialogKeyRepeat later changes the delay and rate of some of them.
struct CWorldKey {
    BYTE nKey;
    BYTE nDelay;
    BYTE nRate;
};

// The order is the core's polling order, and so the order of keys within one frame.
constexpr CWorldKey s_aWorldKeys[CSCREENWORLD_NUM_KEYS] = {
    {VK_ESCAPE, KEYS_NEVER, 0},
    {'1', 0, 0}, {'2', 0, 0}, {'3', 0, 0}, {'4', 0, 0}, {'5', 0, 0}, {'6', 0, 0}, {'7', 0, 0}, {'8', 0, 0},
    {'9', 0, 0},
    {VK_SPACE, KEYS_NEVER, 0},
    {'A', 0, 0}, {'B', 0, 0}, {'C', 0, 0}, {'D', 0, 0}, {'E', 0, 0}, {'F', 0, 0}, {'G', 0, 0}, {'H', 0, 0},
    {'I', 0, 0}, {'J', 0, 0}, {'K', 0, 0}, {'L', 0, 0}, {'M', 0, 0}, {'N', 0, 0}, {'O', 0, 0}, {'P', 0, 0},
    {'Q', 0, 0}, {'R', 0, 0}, {'S', 0, 0}, {'T', 0, 0}, {'U', 0, 0}, {'V', 0, 0}, {'W', 0, 0}, {'X', 0, 0},
    {'Y', 0, 0}, {'Z', 0, 0},
    {'0', 0, 0}, {VK_BACK, 0, 0},
    {VK_END, KEYS_NEVER, 0}, {VK_HOME, KEYS_NEVER, 0},
    {VK_LEFT, 0, 0}, {VK_UP, 0, 0}, {VK_RIGHT, 0, 0}, {VK_DOWN, 0, 0},
    {KEYS_PRINT, KEYS_NEVER, 0}, {VK_INSERT, KEYS_NEVER, 0},
    {VK_DELETE, 0, 0},
    {VK_NUMPAD0, KEYS_NEVER, 0},
    {VK_NUMPAD0 + 1, 1, 1}, {VK_NUMPAD0 + 2, 1, 1}, {VK_NUMPAD0 + 3, 1, 1}, {VK_NUMPAD0 + 4, 1, 1},
    {VK_NUMPAD0 + 5, KEYS_NEVER, 0},
    {VK_NUMPAD0 + 6, 1, 1}, {VK_NUMPAD0 + 7, 1, 1}, {VK_NUMPAD0 + 8, 1, 1}, {VK_NUMPAD0 + 9, 1, 1},
    {VK_MULTIPLY, KEYS_NEVER, 0}, {VK_ADD, KEYS_NEVER, 0}, {KEYS_SEPARATOR, KEYS_NEVER, 0},
    {VK_SUBTRACT, KEYS_NEVER, 0}, {VK_DECIMAL, KEYS_NEVER, 0}, {VK_DIVIDE, KEYS_NEVER, 0},
    {VK_F1, KEYS_NEVER, 0}, {VK_F1 + 1, KEYS_NEVER, 0}, {VK_F1 + 2, KEYS_NEVER, 0}, {VK_F1 + 3, KEYS_NEVER, 0},
    {VK_F1 + 4, KEYS_NEVER, 0}, {VK_F1 + 5, KEYS_NEVER, 0}, {VK_F1 + 6, KEYS_NEVER, 0}, {VK_F1 + 7, KEYS_NEVER, 0},
    {VK_F1 + 8, KEYS_NEVER, 0}, {VK_F1 + 9, KEYS_NEVER, 0}, {VK_F1 + 10, KEYS_NEVER, 0}, {VK_F1 + 11, KEYS_NEVER, 0},
    {VK_SNAPSHOT, KEYS_NEVER, 0}, {VK_RETURN, KEYS_NEVER, 0},
    {VK_OEM_3, 0, 0}, {VK_OEM_MINUS, 0, 0}, {VK_OEM_PLUS, 0, 0}, {VK_OEM_4, 0, 0}, {VK_OEM_6, 0, 0},
    {VK_OEM_5, 0, 0}, {VK_OEM_1, 0, 0}, {VK_OEM_7, 0, 0}, {VK_OEM_COMMA, 0, 0}, {VK_OEM_PERIOD, 0, 0},
    {VK_OEM_2, 0, 0},
    {VK_TAB, KEYS_NEVER, 0}, {VK_NEXT, KEYS_NEVER, 0}, {VK_PRIOR, KEYS_NEVER, 0},
};

// The scroll direction of a key, clockwise from 1 (up); 0 for another key.
struct CScrollKey {
    BYTE nKey;
    BYTE nDirection;
};
// The arrows and the numpad share directions, but only the numpad has the diagonals: numpad 9 is 2
// (up and right) and numpad 7 is 8 (up and left). Numpad 5 has no row, so it does not scroll.
constexpr CScrollKey s_aScrollKeys[] = {
    {VK_LEFT, 7}, {VK_NUMPAD0 + 4, 7}, {VK_UP, 1},         {VK_NUMPAD0 + 8, 1}, {VK_RIGHT, 3},
    {VK_NUMPAD0 + 6, 3}, {VK_DOWN, 5}, {VK_NUMPAD0 + 2, 5}, {VK_NUMPAD0 + 1, 6}, {VK_NUMPAD0 + 3, 4},
    {VK_NUMPAD0 + 7, 8}, {VK_NUMPAD0 + 9, 2},
};

BYTE ScrollDirectionOf(BYTE nKey)
{
    for (const CScrollKey& key : s_aScrollKeys)
        if (key.nKey == nKey)
            return key.nDirection;
    return 0;
}

COrvGame* KeysGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// A dialogue input counts once per guard time: a double press must not skip a state.
BOOL DialogInputDue(const CScreenWorld& world)
{
    // This only tests the time. A caller that acts on the input must store the new tick itself, or
    // the next press would be measured from an older one.
    const DWORD nLast = world.m_nLastPauseRequestTime;
    // The subtraction is unsigned, so it survives the tick counter's wrap: a last time of
    // 0xFFFFFFF0 and a present one of 0x10 give 32 ms. The sentinel is tested first because it is
    // no real time to subtract.
    return nLast == CSCREENWORLD_NO_TIME || GetTickCount() - nLast > CSCREENWORLD_DIALOG_INPUT_GUARD_MS;
}

// The pointer over the open view with nothing under it keeps the tooltips to the area.
BOOL PointerOverEmptyView(COrvGame& game)
{
    CGameArea* pArea = game.GetVisibleArea();
    if (pArea == nullptr)
        return FALSE;
    // The right and bottom edges are outside, so with a view from 0 to 640 a pointer at x 639 is
    // in it and one at 640 is not.
    const RECT& rView = pArea->m_cViewport.GetViewportRect();
    const POINT& pt = pArea->m_ptPointer;
    const BOOL bInside = pt.x >= rView.left && pt.x < rView.right && pt.y >= rView.top && pt.y < rView.bottom;
    return bInside && pArea->m_nHoveredObjectId == -1;
}

// Control nControl of a shown panel, when it is active; else null.
CUIControlBase* ActiveControl(CUIManager& manager, DWORD nPanel, DWORD nControl)
{
    // Each step can fail on its own: the panel may not exist, may be hidden or inactive, or may
    // lack the control. Callers therefore need only the one null test.
    CUIPanel* pPanel = manager.GetPanel(nPanel);
    if (pPanel == nullptr || !pPanel->IsShown() || !pPanel->m_bActive)
        return nullptr;
    CUIControlBase* pControl = pPanel->GetControl(nControl);
    return pControl != nullptr && pControl->m_bActive ? pControl : nullptr;
}

// Page Up and Page Down shrink and grow the multiplayer chat panel, as its buttons do.
void PageChatPanel(CScreenWorld& world, BYTE nKey)
{
    if (world.IsInterfaceHidden())
        return;
    // Control 0 of a different panel is pressed for each key, and ActiveControl wants that panel
    // shown, so a key whose panel is not on screen does nothing.
    const DWORD nPanel = nKey == VK_NEXT ? CSCREENWORLD_PANEL_MP_CHAT : CSCREENWORLD_PANEL_MP_MAIN;
    if (CUIControlBase* pControl = ActiveControl(world.m_cUIManager, nPanel, 0)) {
        const CUIPanel* pPanel = pControl->m_pPanel;
        // The release is placed on the control's own corner by adding its offset to the panel's: a
        // panel at 100, 400 with a control at 10, 5 gives 110, 405.
        pControl->OnLButtonUp(pPanel->m_nX + pControl->m_nX, pPanel->m_nY + pControl->m_nY);
    }
}

void RequestScreenShot()
{
    // The engine and its video mode are both tested, so the key is dropped without effect when
    // either is absent.
    CEngine* pEngine = g_pSarnic != nullptr ? g_pSarnic->GetActiveEngine() : nullptr;
    if (pEngine != nullptr && pEngine->pVidMode != nullptr)
        pEngine->pVidMode->RequestScreenShot();
}

// The reply number of a digit key, 0 for another key.
LONG ReplyNumberOf(BYTE nKey)
{
    // The top row and the numpad give the same number: '7' and numpad 7 are both 7. Zero on either
    // is no reply, which lets callers use the result as a condition.
    if (nKey >= '1' && nKey <= '9')
        return nKey - '0';
    if (nKey >= KEYS_NUMPAD1 && nKey <= KEYS_NUMPAD9)
        return nKey - VK_NUMPAD0;
    return 0;
}

BOOL IsChatWindowKey(const COrvGame& game, BYTE nKey, BOOL bCtrl)
{
    // Ctrl has to match exactly: an entry stored without it does not fire while Ctrl is held. The
    // state is reduced to 1 or 0 first, because a BOOL may hold another non-zero value.
    return game.m_aKeymap[KEYS_CHAT_WINDOW_ENTRY] == nKey &&
           game.m_aKeymapCtrl[KEYS_CHAT_WINDOW_ENTRY] == (bCtrl ? 1 : 0);
}

// The panel the message window lies on: the reply digits work only while it shows the
// conversation.
BOOL MessageWindowShowsDialog(const CScreenWorld& world)
{
    if (world.m_pMessageDisplay == nullptr || world.m_pMessageDisplay->m_pPanel == nullptr)
        return FALSE;
    // The conversation's panels differ between multiplayer and single player, so the panel id is
    // compared with the pair for the kind of game in progress.
    const DWORD nPanel = world.m_pMessageDisplay->m_pPanel->m_nID;
    if (CScreenWorld::IsMultiplayerGame())
        return nPanel == CSCREENWORLD_PANEL_MP_MAIN || nPanel == CSCREENWORLD_PANEL_MP_CHAT;
    return nPanel == CSCREENWORLD_PANEL_DIALOG || nPanel == CSCREENWORLD_PANEL_COMMAND;
}

void ChooseReplyByNumber(CScreenWorld& world, LONG nNumber)
{
    // Digits are ignored unless this machine owns the dialogue and the conversation is on view, so
    // a number cannot pick a reply the player does not see.
    if (!world.m_bOwnDialog || !MessageWindowShowsDialog(world))
        return;
    const CGameDialogEntry* pState = world.m_cDialog.GetCurrentState();
    if (pState == nullptr)
        return;
    // The key names the number shown beside a reply, which need not be its index plus one. With
    // replies shown as 1 and 3, key 3 chooses index 1 and key 2 chooses nothing.
    for (LONG i = 0; i < (LONG)pState->m_aReplies.size(); ++i) {
        if (pState->m_aReplies[(size_t)i]->m_nShownNumber != nNumber)
            continue;
        // A press inside the guard time is dropped, and the search still ends there since the
        // reply was found. The time is stored only for a choice that was made, so dropped presses
        // do not lengthen the wait.
        if (DialogInputDue(world)) {
            world.ChooseReply(i);
            world.m_nLastPauseRequestTime = GetTickCount();
        }
        return;
    }
}

// Enter on the continue button of panel 9; FALSE when the button is not there to take it.
BOOL PressContinue(CScreenWorld& world)
{
    // The cast gives null both for a missing or inactive control and for one that is not a button,
    // so one test covers all these cases.
    CUIControlButton* pButton =
        dynamic_cast<CUIControlButton*>(ActiveControl(world.m_cUIManager, CSCREENWORLD_PANEL_CONTINUE, 0));
    if (pButton == nullptr)
        return FALSE;
    if (DialogInputDue(world)) {
        pButton->OnLButtonClick(pButton->m_nX, pButton->m_nY);
        world.m_nLastPauseRequestTime = GetTickCount();
    }
    // Still TRUE when the guard time refused the press: the button is there, so Enter belongs to
    // it and must not go on to the chat window test in OnReducedKey.
    return TRUE;
}

// Handles one key while the full set is off. Keys that are fully dealt with return from the
// switch; Enter without a continue button and the other keys fall through to the chat window, the
// reply digits and the paging keys, in that order.
void OnReducedKey(CScreenWorld& world, COrvGame& game, BYTE nKey)
{
    switch (nKey) {
    case VK_TAB:
        if (!PointerOverEmptyView(game))
            world.m_cUIManager.ForceToolTip();
        return;
    case VK_SNAPSHOT:
        RequestScreenShot();
        return;
    case VK_RETURN:
        if (PressContinue(world))
            return;
        break;
    default:
        break;
    }
    // Tested before the digits, so a chat window key that is mapped to a digit opens the chat and
    // chooses no reply. The old text is cleared before the edit takes the keyboard.
    if (IsChatWindowKey(game, nKey, world.GetCtrlKeyState())) {
        world.ClearChatEdit();
        world.FocusChatEdit();
        return;
    }
    if (const LONG nNumber = ReplyNumberOf(nKey))
        ChooseReplyByNumber(world, nNumber);
    if (nKey == VK_NEXT || nKey == VK_PRIOR)
        PageChatPanel(world, nKey);
}

// The dialogue still waits for a reply of its own: Enter then only asks it to go on.
BOOL DialogWantsReply(const CScreenWorld& world)
{
    const CGameDialogEntry* pState = world.m_cDialog.GetCurrentState();
    // With no current state the answer is FALSE, which makes Enter press the continue button
    // instead of only setting the advance flag.
    return pState != nullptr && !pState->m_bEndLine;
}

void OnEnterKey(CScreenWorld& world)
{
    const DWORD nPanel = world.GetBottomPanelId();
    if (nPanel == CSCREENWORLD_NO_PANEL)
        return;
    // Tested ahead of the switch, which lists the dialogue and command panels among those that
    // ignore Enter: whichever panel holds the conversation now must still receive the key.
    if (nPanel == CScreenWorld::GetDialogPanelId()) {
        // The flag is set in both cases and before the continue button runs. When a reply is still
        // wanted, the flag is all that Enter leaves behind.
        world.m_bDialogAdvance = 1;
        if (!DialogWantsReply(world))
            world.OnContinueButton();
        return;
    }
    switch (nPanel) {
    case CSCREENWORLD_PANEL_CHAT_ENTRY:
        world.CloseChatEntryPanel();
        // The id is cleared after the panel is closed, so that the next Enter or Escape does not
        // act on a panel that is gone. The container case below does the same.
        world.m_dwBottomPanelId = CSCREENWORLD_NO_PANEL;
        return;
    case CSCREENWORLD_PANEL_CONTAINER:
        world.CloseContainerPanel();
        world.m_dwBottomPanelId = CSCREENWORLD_NO_PANEL;
        return;
    case CSCREENWORLD_PANEL_COMMAND:
    case CSCREENWORLD_PANEL_DIALOG:
    case CSCREENWORLD_PANEL_END_GAME:
    case CSCREENWORLD_PANEL_MP_CHAT:
    case CSCREENWORLD_PANEL_MP_MAIN:
    case CSCREENWORLD_PANEL_MP_COMMAND:
        // These panels stay open on Enter, and on Escape too, since that key comes through here.
        // An id that is not listed at all trips the assertion below.
        return;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}

void OnEscapeKey(CScreenWorld& world, COrvGame& game)
{
    // An open bottom panel takes Escape exactly as it takes Enter, and nothing behind it is
    // cancelled by the same press.
    if (world.GetBottomPanelId() != CSCREENWORLD_NO_PANEL) {
        OnEnterKey(world);
        return;
    }
    COrvButtonArray& bar = game.m_cButtonArray;
    // One press undoes one layer: first the picking of a target, then one level of the button
    // bar's state stack, and only with both at rest does it switch to the options screen. With a
    // target being picked and one state stacked, the third press gets there.
    if (game.m_nPointerMode != 0) {
        game.m_nPointerMode = 0;
        bar.SetPressedType(CORVBUTTONARRAY_BUTTON_NONE);
        bar.RefreshState();
        game.m_nCursorState = KEYS_CURSOR_NORMAL;
    } else if (!bar.m_aStateStack.empty()) {
        bar.SetPressedType(CORVBUTTONARRAY_BUTTON_NONE);
        bar.PopState();
    } else if (g_pTarsenSarnic != nullptr) {
        g_pTarsenSarnic->SwitchScreen(KEYS_SCREEN_OPTIONS);
    }
}

void OnTabKey(CScreenWorld& world, COrvGame& game)
{
    // While the debug keys are on, OnKeyDown sends Ctrl and Tab to OnDebugKey, which toggles the
    // same entry; this branch serves the cheats option with the debug keys off.
    if (game.m_cOptions.m_bCheats && world.GetCtrlKeyState()) {
        world.ToggleChatEntry(FALSE, -1);
        return;
    }
    if (PointerOverEmptyView(game))
        return;
    world.m_cUIManager.ForceToolTip();
    if (CGameArea* pArea = game.GetVisibleArea())
        pArea->m_nHoverTicks = world.m_cUIManager.GetToolTipDelay();
}

// A party slot's key: select (or centre on the sole selection), or, while a target is being
// picked, the member is the target.
void OnPartyKey(CScreenWorld& world, COrvGame& game, LONG nSlot)
{
    // A slot past the end of the party gives -1: with three characters, key '5' asks for slot 4
    // and finds nobody. The test comes before the array is read.
    const LONG nId = nSlot < (LONG)game.m_nCharacters ? game.m_aCharacterIds[nSlot] : -1;
    if (game.m_nPointerMode == 0) {
        CPartyGroup& group = *game.GetGroup();
        // Both the count and the leader are compared, so the view is centred only when this member
        // is the whole selection; one of several selected members is selected alone instead.
        if (nId != -1 && group.GetCount() == 1 && group.GetLeader() == nId) {
            game.CenterOnCharacter(nSlot);
            return;
        }
        // Without Ctrl or Shift the member replaces the selection; with either key held it is
        // added to it.
        if (!world.GetCtrlKeyState() && !world.GetShiftKeyState())
            game.UnselectAll();
        game.SelectCharacter(nId, TRUE);
        game.UpdateActionBar();
        return;
    }
    CGameObjectArray& objects = game.GetObjectArray();
    CGameObject* pMember = nullptr;
    // On failure nothing is held, so returning without a release is right. From here on every path
    // has to reach FreeShare below.
    if (objects.GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pMember, -1) != CGameObjectArray::SUCCESS)
        return;
    // The null test comes first because a member in no area and a game with no visible area would
    // otherwise compare as equal.
    if (pMember->GetArea() != nullptr && pMember->GetArea() == game.GetVisibleArea()) {
        POINT pos{};
        pMember->GetPos(pos);
        // Pointer mode 1 sends the group to where the member stands. Any other mode that is not 0
        // hands the member the click, as if it had been pressed in the view.
        if (game.m_nPointerMode == 1)
            pMember->GetArea()->MoveGroupToPoint(pos);
        else
            pMember->OnActionButton(pos);
    }
    objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// The keys no key map can take; FALSE for a key that goes on to the key map.
BOOL OnFixedKey(CScreenWorld& world, COrvGame& game, BYTE nKey)
{
    // TRUE means the key is used up, even when it had no effect, such as a function key while the
    // action panel is hidden. The key map therefore never sees these keys.
    switch (nKey) {
    case VK_TAB:
        OnTabKey(world, game);
        return TRUE;
    case VK_RETURN:
        OnEnterKey(world);
        return TRUE;
    case VK_ESCAPE:
        OnEscapeKey(world, game);
        return TRUE;
    case VK_SPACE:
        world.TogglePauseGame(1, 1, 0);
        return TRUE;
    case VK_PRIOR:
    case VK_NEXT:
        PageChatPanel(world, nKey);
        return TRUE;
    case VK_SNAPSHOT:
        RequestScreenShot();
        return TRUE;
    default:
        break;
    }
    // Scrolling is tried before the party keys; the two cannot clash, as the scroll table holds
    // numpad codes and arrows, not the top row's digits.
    if (const BYTE nDirection = ScrollDirectionOf(nKey)) {
        // The area's next frame takes one step at the keyboard's speed and clears it.
        if (CGameArea* pArea = game.GetVisibleArea()) {
            pArea->m_nPendingScrollState = nDirection;
            pArea->m_bKeyboardScroll = 1;
        }
        return TRUE;
    }
    if (nKey >= '1' && nKey < '1' + KEYS_PARTY_SLOTS) {
        OnPartyKey(world, game, nKey - '1');
        return TRUE;
    }
    if (nKey >= VK_F1 && nKey <= KEYS_F12) {
        CUIPanel* pAction = world.m_cUIManager.GetPanel(CSCREENWORLD_PANEL_ACTION);
        if (pAction != nullptr && pAction->IsShown()) {
            // F1 to F12 become button indexes 0 to 11. Shift turns the press into a right click on
            // the same button.
            if (world.GetShiftKeyState())
                game.m_cButtonArray.OnRButtonClick(nKey - VK_F1);
            else
                game.m_cButtonArray.OnLButtonClick(nKey - VK_F1);
        }
        return TRUE;
    }
    return FALSE;
}

} // namespace

void CScreenWorld::BuildKeyTable()
{
    // The source table is declared with this same size, so a surplus row does not compile, but a
    // row left out would quietly become a key code of 0 at the end.
    for (int i = 0; i < CSCREENWORLD_NUM_KEYS; ++i)
        m_aKeys[i] = CKeyInfo(s_aWorldKeys[i].nKey, s_aWorldKeys[i].nDelay, s_aWorldKeys[i].nRate);
}

void CScreenWorld::ResetKeyState()
{
    m_bDebugKeys = 0;
    m_bChatEntryToggle = 0;
    // The debug key that steps through the sequences adds one before it shows a name, so after a
    // reset it shows number 2, while applying without stepping uses 1.
    m_nDebugSequence = 1;
    m_bDialogAdvance = 0;
}

void CScreenWorld::SetDialogKeyRepeat(BOOL bDialog)
{
    // The numpad digits are reply numbers in dialogue and mostly scroll keys outside it, so their
    // delay and rate follow the mode. Numpad 0 is neither and keeps what the table gave it.
    for (CKeyInfo& info : m_aKeys)
        if (info.key >= KEYS_NUMPAD1 && info.key <= KEYS_NUMPAD9)
            info.SetRepeat(bDialog ? 0 : 1, bDialog ? 0 : 1);
}

void CScreenWorld::OnKeyDown(SHORT nKeys)
{
    COrvGame* pGame = KeysGame();
    if (pGame == nullptr || pGame->m_bGameRunning == 0)
        return;
    // The count is held to the size of the key table, so a negative count handles no key and a
    // large one cannot read past the pressed keys.
    const int nCount = std::clamp<int>(nKeys, 0, CSCREENWORLD_NUM_KEYS);
    // This game keeps 0 as its normal interface state, where every bit counts as set.
    const DWORD dwState = pGame->m_nInteractionMode;
    // Worked through: state 0 gives the full set and lets the interface look first, 1 gives the
    // full set alone, 2 lets the interface look first but leaves the reduced set, and 3 acts like
    // 0.
    const BOOL bFull = dwState == 0 || (dwState & KEYS_STATE_FULL) != 0;
    const BOOL bCaptureFirst = dwState == 0 || (dwState & KEYS_STATE_CAPTURE) != 0;
    for (int i = 0; i < nCount; ++i) {
        const BYTE nKey = m_aPressedKeys[i];
        // A key the interface takes, such as a letter typed into a chat edit, goes no further: no
        // script trigger, no debug key and no key map entry follows from it.
        if (bCaptureFirst && m_cUIManager.OnKeyDown(nKey))
            continue;
        if (!bFull) {
            OnReducedKey(*this, *pGame, nKey);
            continue;
        }
        // Raised before the key is acted on, so the selected group's scripts get a trigger for
        // debug keys and fixed keys as well as for mapped ones. Keys of the reduced set raise
        // none.
        pGame->GetGroup()->AddTriggerToAll(CScriptTrigger(CSCREENWORLD_KEY_TRIGGER, nKey));
        // One debug key a frame: the rest of the frame's keys are dropped.
        if (m_bDebugKeys != 0 && GetCtrlKeyState() && nKey != pGame->m_aKeymap[KEYS_QUICK_LOAD_ENTRY]) {
            OnDebugKey(nKey);
            return;
        }
        // The key map is the last resort: it gets only what the fixed keys turned down.
        if (!OnFixedKey(*this, *pGame, nKey))
            OnKeymapKey(nKey);
    }
}

void CScreenWorld::OpenChatEntryPanel()
{
    // The open popup is closed before its id is overwritten on the next line; afterwards the id
    // would already name the chat entry.
    ClosePopupPanel();
    m_dwBottomPanelId = CSCREENWORLD_PANEL_CHAT_ENTRY;
    m_cUIManager.KillToolTip();
    if (CUIPanel* pAction = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_ACTION))
        for (DWORD nId = 6; nId <= 17; ++nId)
            if (CUIControlBase* pButton = pAction->GetControl(nId))
                pButton->SetActive(FALSE);
    if (CUIPanel* pCommand = m_cUIManager.GetPanel(GetMultiplayerBarPanelId()))
        pCommand->SetEnabled(FALSE);
    CUIPanel* pEntry = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_CHAT_ENTRY);
    if (pEntry == nullptr)
        return;
    pEntry->SetEnabled(TRUE);
    // The edit takes the keyboard, so OnKeyDown offers it the following keys before they can count
    // as commands.
    if (CUIControlBase* pEdit = pEntry->GetControl(0))
        m_cUIManager.SetCapture(pEdit, CUIManager::KEYBOARD);
    pEntry->InvalidateRect(nullptr);
}

void CScreenWorld::FocusChatEdit()
{
    if (!IsMultiplayerGame())
        return;
    struct CChatEdit {
        DWORD nPanel;
        DWORD nControl;
    };
    // The order is the preference, and the first control found on a shown panel wins. The main
    // panel stands twice: its control 5 is reached only when it has no control 3.
    static const CChatEdit s_aEdits[] = {{CSCREENWORLD_PANEL_MP_MAIN, 3},
                                         {CSCREENWORLD_PANEL_MP_COMMAND, 3},
                                         {CSCREENWORLD_PANEL_MP_CHAT, 5},
                                         {CSCREENWORLD_PANEL_MP_MAIN, 5}};
    for (const CChatEdit& edit : s_aEdits) {
        CUIPanel* pPanel = m_cUIManager.GetPanel(edit.nPanel);
        CUIControlBase* pControl = pPanel != nullptr ? pPanel->GetControl(edit.nControl) : nullptr;
        if (pControl != nullptr && pPanel->IsShown()) {
            m_cUIManager.SetCapture(pControl, CUIManager::KEYBOARD);
            return;
        }
    }
}

void CScreenWorld::ToggleChatEntry(BOOL bDump, LONG nTarget)
{
    // A dump request is let through while the interface is hidden; the plain entry is not.
    if (!bDump && IsInterfaceHidden())
        return;
    // The flag flips between 0 and 255, and the rest of the call follows the new value: 255 opens
    // the entry and 0 closes it.
    m_bChatEntryToggle = m_bChatEntryToggle != 0 ? 0 : 255;
    if (m_bChatEntryToggle == 0) {
        // The panel is closed only if it is still the bottom one; another panel may have taken its
        // place since the entry was opened.
        if (m_dwBottomPanelId == CSCREENWORLD_PANEL_CHAT_ENTRY)
            CloseChatEntryPanel();
        return;
    }
    OpenChatEntryPanel();
    CUIPanel* pEntry = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_CHAT_ENTRY);
    if (CUIControlEditChat* pEdit = pEntry != nullptr ? dynamic_cast<CUIControlEditChat*>(pEntry->GetControl(0))
                                                       : nullptr) {
        // Both fields are written at each opening, so a plain entry does not inherit the dump flag
        // or the target of an earlier one.
        pEdit->m_bDebugDump = bDump ? 1 : 0;
        pEdit->m_nDumpTarget = bDump ? nTarget : -1;
    }
}
