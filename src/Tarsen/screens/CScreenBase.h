// CScreenBase.h — the base of every game screen: the engine base with the screen's panels
// (its interface manager), the party slots it works on, mouse-wheel scrolling of a list,
// portraits, and the hand-over of a half-typed chat line to the next screen. Screens change
// only through SwitchTo, which acts on the application's active screen.
#pragma once
#include "sarnic/app/CEngine.h"
#include "platform/CString.h"
#include "Tarsen/ui/CUIManager.h"

#include <atomic>
#include <cstddef>
#include <vector>

class CUIControlButtonAutoRepeat;
class CUIControlScrollBar;

// The application's border panels around the 800 x 600 layout.
constexpr int CSCREENBASE_BORDER_FIRST = -5;
constexpr int CSCREENBASE_BORDER_LAST = -2;

// The panel that holds the party portraits, one button per slot.
constexpr DWORD CSCREENBASE_PORTRAIT_PANEL = 1;

// The mouse events a screen's base handlers pass to its manager (MouseForwarded), and the
// buttons whose press and release also show the pointer pressed.
constexpr DWORD CSCREENBASE_MOUSE_MOVE = 0x01;
constexpr DWORD CSCREENBASE_MOUSE_LDOWN = 0x02;
constexpr DWORD CSCREENBASE_MOUSE_LUP = 0x04;
constexpr DWORD CSCREENBASE_MOUSE_LDBLCLK = 0x08;
constexpr DWORD CSCREENBASE_MOUSE_RDOWN = 0x10;
constexpr DWORD CSCREENBASE_MOUSE_RUP = 0x20;
constexpr DWORD CSCREENBASE_MOUSE_LEFT = CSCREENBASE_MOUSE_MOVE | CSCREENBASE_MOUSE_LDOWN | CSCREENBASE_MOUSE_LUP;
constexpr DWORD CSCREENBASE_MOUSE_ALL =
    CSCREENBASE_MOUSE_LEFT | CSCREENBASE_MOUSE_LDBLCLK | CSCREENBASE_MOUSE_RDOWN | CSCREENBASE_MOUSE_RUP;
constexpr DWORD CSCREENBASE_MOUSE_PRESS_LEFT = 0x40;
constexpr DWORD CSCREENBASE_MOUSE_PRESS_RIGHT = 0x80;

// The modifier keys a screen takes from the core (KeysTaken) and reports back (KeysReported).
constexpr DWORD CSCREENBASE_KEY_CTRL = 0x01;
constexpr DWORD CSCREENBASE_KEY_SHIFT = 0x02;
constexpr DWORD CSCREENBASE_KEY_ALT = 0x04;
constexpr DWORD CSCREENBASE_KEY_CAPSLOCK = 0x08;

class CScreenBase : public CEngine {
public:
    CScreenBase() = default;
    ~CScreenBase() override = default;

    void InvalidateRect(const RECT* pRect) override;
    void SelectEngine(CEngine* pEngine) override;
    BOOL WantsMouseWheel() override { return m_pWheelScrollBar != nullptr || m_pWheelUpButton != nullptr; }
    void OnMouseWheel(BOOL bForward, LONG nNotches, LONG nScrollLines, WORD nKeyFlags) override;
    void RefreshAll() override;
    // The mouse goes to the manager for the events MouseForwarded names, while TakesMouse.
    void OnMouseMove(LONG x, LONG y) override;
    void OnLButtonDown(LONG x, LONG y) override;
    void OnLButtonUp(LONG x, LONG y) override;
    void OnLButtonDblClk(LONG x, LONG y) override;
    void OnRButtonDown(LONG x, LONG y) override;
    void OnRButtonUp(LONG x, LONG y) override;
    // CSCREENBASE_MOUSE_* flags; every event by default, as most screens pass them. The core
    // delivers the events named here (WantsMouseMove and the buttons follow them); a screen
    // that handles an event itself, past its manager, says it wants it.
    virtual DWORD MouseForwarded() const { return CSCREENBASE_MOUSE_ALL; }
    BOOL WantsMouseMove() override { return (MouseForwarded() & CSCREENBASE_MOUSE_MOVE) != 0; }
    BOOL WantsLButton() override
    {
        return (MouseForwarded() & (CSCREENBASE_MOUSE_LDOWN | CSCREENBASE_MOUSE_LUP | CSCREENBASE_MOUSE_LDBLCLK)) != 0;
    }
    BOOL WantsRButton() override { return (MouseForwarded() & (CSCREENBASE_MOUSE_RDOWN | CSCREENBASE_MOUSE_RUP)) != 0; }
    // FALSE while the screen refuses input (a closing or busy screen).
    virtual BOOL TakesMouse() { return TRUE; }

    // The core sets the state of each modifier key KeysTaken names (Ctrl, Shift and Caps Lock
    // by default, as most screens take them); a state reads back only for the keys KeysReported
    // names (the taken ones by default), FALSE for the others.
    virtual DWORD KeysTaken() const { return CSCREENBASE_KEY_CTRL | CSCREENBASE_KEY_SHIFT | CSCREENBASE_KEY_CAPSLOCK; }
    virtual DWORD KeysReported() const { return KeysTaken(); }
    BOOL WantsCtrlKey() override { return (KeysTaken() & CSCREENBASE_KEY_CTRL) != 0; }
    void SetCtrlKeyState(BOOL bDown) override { m_bCtrlKeyDown = bDown ? 1 : 0; }
    BOOL GetCtrlKeyState() override { return ReportedKey(CSCREENBASE_KEY_CTRL, m_bCtrlKeyDown); }
    BOOL WantsShiftKey() override { return ((KeysTaken() | EditFocusKeys()) & CSCREENBASE_KEY_SHIFT) != 0; }
    void SetShiftKeyState(BOOL bDown) override { m_bShiftKeyDown = bDown ? 1 : 0; }
    BOOL GetShiftKeyState() override { return ReportedKey(CSCREENBASE_KEY_SHIFT, m_bShiftKeyDown); }
    BOOL WantsAltKey() override { return (KeysTaken() & CSCREENBASE_KEY_ALT) != 0; }
    void SetAltKeyState(BOOL bDown) override { m_bAltKeyDown = bDown ? 1 : 0; }
    BOOL GetAltKeyState() override { return ReportedKey(CSCREENBASE_KEY_ALT, m_bAltKeyDown); }
    BOOL WantsCapsLock() override { return ((KeysTaken() | EditFocusKeys()) & CSCREENBASE_KEY_CAPSLOCK) != 0; }
    void SetCapsLockState(BOOL bOn) override { m_bCapsLockOn = bOn ? 1 : 0; }
    BOOL GetCapsLockState() override { return ReportedKey(CSCREENBASE_KEY_CAPSLOCK, m_bCapsLockOn); }
    // While an edit holds the keyboard every screen takes Shift and Caps Lock, whatever it
    // takes otherwise: what is typed keeps its capitals.
    void OnEditSetFocus(WORD nInputKind) override { m_bEditFocus = 1; }
    void OnEditKillFocus() override { m_bEditFocus = 0; }

    virtual CUIManager* GetUIManager() { return &m_cUIManager; }
    // A slot past the party is reset first: to 0, and to -1 for the second slot.
    virtual LONG GetSelectedCharacter();
    virtual LONG GetSecondIndex();
    virtual void SetSelectedCharacter(LONG nSlot) { m_nSelectedCharacter = nSlot; }
    virtual void SetSecondIndex(LONG nSlot) { m_nSecondCharacter = nSlot; }
    // Remembers the slot and redraws the portrait of the slot selected before (none for -1).
    virtual void SelectCharacter(LONG nSlot);
    // The screen's view centres on the member of the slot (the area map's does; the other
    // screens have no view to move).
    virtual void CenterOnCharacter(LONG nSlot) {}
    virtual void OnCharacterRefresh(LONG nSlot) {}
    virtual void OnContainerItemChanged(LONG nValue1, LONG nValue2) {}
    virtual void OnInventoryHook(LONG nValue) {}
    virtual void OnRestKey() {}
    // The side bar's rest button on the active screen.
    // Every in-game screen asks its own rest question; the others have none.
    virtual void OnRestButton() {}
    // The side bar's clock on the active screen: the world screen and the screens the game runs
    // beneath (inventory, area map) pause or resume the game; the others do nothing.
    virtual void OnClockButton() {}
    // Whether the side bar's party-AI switch flips on this screen (the same three screens), and
    // what follows the flip (the world screen writes nText in its message window).
    virtual BOOL FlipsPartyAI() const { return FALSE; }
    virtual void OnPartyAIFlipped(DWORD nText) {}
    // Whether a pop-up stands in the place of the action bar (the world screen's bottom panels).
    virtual BOOL CoversActionBar() const { return FALSE; }
    // The portrait of character row nCharacterSlot was clicked (the multiplayer screen's rows).
    virtual void OnPortraitClick(int nCharacterSlot) {}
    // The game's cursor state chooses the pointer: its own number unless it is the ordinary
    // pointer (4), which takes the low byte of nCursor.
    virtual void UpdateCursorShape(LONG nCursor);
    // Portraits 0-5 of the panel: enabled for the slots the party fills.
    virtual void EnablePortraits(DWORD nPanelId);
    virtual void OnPortraitsEnabled() {}
    // Active and drawn when inactive, or neither; the control must exist when the panel does.
    virtual void EnableControl(DWORD nPanelId, DWORD nControlId, BOOL bEnable);
    // Called on the screen being left, before the switch.
    virtual void OnLeave() {}
    virtual void UpdatePortrait(LONG nObjectId);
    virtual void OnItemsChanged() {}
    // A creature's equipment changed; the inventory screen refreshes when it shows that
    // creature, other screens ignore it.
    virtual void OnInventoryChanged(LONG nObjectId) {}
    // OnInventoryChanged on the active screen, when a game screen is active.
    static void TellInventoryChanged(LONG nObjectId);
    // A container's slot changed (-1: all of them); the screens that show it redraw. Any
    // thread: the container tells the active screen.
    virtual void OnContainerItemsChanged(LONG nContainerId, SHORT nSlot) {}
    // The party's gold changed; screens that show it refresh their display.
    virtual void UpdatePartyGold() {}
    // The chat line the next screen takes over: its text and whether it had the focus.
    virtual void GetChatHandOver(CString& sText, BOOL& bFocus)
    {
        sText.Empty();
        bFocus = FALSE;
    }
    virtual void SetChatHandOver(const CString& sText, BOOL bFocus) {}
    virtual BOOL IsPresentationScreen() { return FALSE; }

    // The frame every menu screen shares: its panel file loaded (in the application's double
    // size), the 800 x 600 layout centred on the screen and the application's four border
    // panels (-5 to -2) added.
    void LoadMenuPanels(const CResRef& panelFile);
    // The border panels are shown only on a screen wider than the layout.
    static BOOL HasMenuBorders();
    // The border panels follow the main panel where they are shown: made active or inactive
    // (bActivate), or only taking input or not.
    void EnableMenuBorders(BOOL bEnable, BOOL bActivate);
    // The 92 keys of a screen that takes every typing key (the journal and the spellbook), in
    // their order; a key that must not repeat gets nNoRepeatDelay.
    static void FillTypingKeys(CKeyInfo* pKeys, int nCount, BYTE nNoRepeatDelay);
    // A message pop-up filled: its text display shows sText and its first nButtons buttons
    // (ids from nFirstButton) take the labels. A control the panel file lacks is passed over.
    static void FillMessagePanel(CUIPanel* pPanel, DWORD nTextControl, const CString& sText, const DWORD* pLabels,
                                 int nButtons, DWORD nFirstButton = 0);
    // The first entry of the game's key map for nKey pressed with the Ctrl state the screen
    // was last given (any Ctrl entry matches Ctrl held); -1 for none, or without a game.
    int KeymapEntryOf(BYTE nKey) const;
    // The key's key-map entry on a screen of the side bar: entries 0 to 7 switch to their
    // screens (but nOwnEntry, the screen's own), entry 29 rests; any other does nothing.
    void RunSideBarKeymapAction(BYTE nKey, int nOwnEntry = -1);
    // The last keys of a screen of the side bar: nothing under a pop-up, 1 to 6 select that
    // member, the others go to the key map.
    void TakeSideBarKey(BYTE nKey);
    // A pop-up's edit text, trimmed; empty when the panel lacks the edit.
    static CString TrimmedEditText(CUIPanel* pPanel, DWORD nId);
    // Clears the text area and shows the strref's text there; both must exist.
    void SetHelpText(DWORD nPanelId, DWORD nControlId, DWORD nStrref);
    // The asynchronous tick of a screen shown over the running game: the world goes on beneath
    // it, the pointer takes its ordinary shape, and hover and pointer follow the mouse.
    void AdvanceGameBeneath();
    // The game left for the connection screen: a session is closed (with the connection's
    // pop-up to follow when a service provider was chosen) and the game ended.
    void QuitToConnectionScreen();
    // The host of a networked session hands the pause over to the world screen.
    static BOOL HostHandsOverPause();
    // A pending save-screenshot request served, the panels drawn and the frame presented.
    void RenderMenuFrame();

    // The pop-up stack. SummonPopup lays the panel over the topmost pop-up (or the main panels,
    // EnableMainPanel FALSE), the screen readies it (OnPopupSummoned) and it is shown with the
    // pop-up sound (OnPopupShown after); a panel the screen's panel file lacks is logged and not
    // shown. DismissPopup closes the topmost: the one below comes back (OnPopupUncovered), or the
    // main panels, with the pop-up close sound (EnableMainPanel TRUE, OnPopupsClosed).
    void SummonPopup(DWORD nPanelId);
    void DismissPopup();
    CUIPanel* GetTopPopup() const { return m_aPopups.empty() ? nullptr : m_aPopups.back(); }
    // Every interface sound of the screen goes through here.
    virtual void PlayInterfaceSound(const CResRef& sound);

    // Makes pScreen the active screen: the old one drops its tooltip, hands over its chat
    // line and is left; the new one takes the chat line after it became active.
    void SwitchTo(CScreenBase* pScreen);

    // The keys pressed this pass, aKeys[0..nKeys), that the manager does not take, each in turn:
    // the keys every screen treats alike are taken by TakesCommonKey, the others go to fnKey,
    // which returns FALSE to stop at that key.
    template <size_t N, class F> void OnPressedKeys(const BYTE (&aKeys)[N], SHORT nKeys, F fnKey)
    {
        for (SHORT i = 0; i < nKeys && i < (SHORT)N; ++i) {
            const BYTE nKey = aKeys[i];
            if (m_cUIManager.OnKeyDown(nKey) || TakesCommonKey(nKey))
                continue;
            if (!fnKey(nKey))
                return;
        }
    }
    // TRUE when pNames (null: no list) holds sName, letter case aside.
    static BOOL NamesHold(const std::vector<CString>* pNames, const CString& sName);
    // Tab shows the tooltip under the pointer, Print Screen asks for a screenshot: TRUE for
    // those, FALSE for any other key.
    BOOL TakesCommonKey(BYTE nKey);

    LONG m_nSelectedCharacter = 0;
    LONG m_nSecondCharacter = -1;
    CUIManager m_cUIManager;
    CUIControlScrollBar* m_pWheelScrollBar = nullptr;       // not owned: controls of the panels
    CUIControlButtonAutoRepeat* m_pWheelUpButton = nullptr;
    CUIControlButtonAutoRepeat* m_pWheelDownButton = nullptr;
    BYTE m_nFadeMode = 0;  // what a fade message last asked of the screen
    BYTE m_nFadeLevel = 0;

protected:
    // The screen's hooks into the pop-up stack, called with the manager's lock held.
    // The panel of a pop-up; nullptr when the panel file lacks it, or the screen has no such
    // pop-up or cannot show one now (SummonPopup logs the refusal).
    virtual CUIPanel* PopupPanel(DWORD nPanelId) { return m_cUIManager.GetPanel(nPanelId); }
    // Before a pop-up comes or goes, while the stack is as it was: pLeft loses the input (the
    // topmost pop-up, or the backdrop), pTaking gets it. The capture released by default.
    virtual void ReleasePopupInput(BOOL bSummon, CUIPanel* pLeft, CUIPanel* pTaking) { m_cUIManager.ReleaseCapture(); }
    // TRUE (most screens): a covered pop-up is made inactive and drawn dimmed (SetActive);
    // FALSE: it stays drawn as it is and only its controls stop (SetEnabled), so it is shown
    // as drawn while inactive.
    virtual BOOL DimsCoveredPopup() const { return TRUE; }
    // TRUE: a closed pop-up is made inactive (SetActive), so that it is shown afresh next time;
    // FALSE (most screens): only its controls stop (SetEnabled). Either way it is no longer drawn.
    virtual BOOL DeactivatesClosedPopup() const { return FALSE; }
    // FALSE: the pop-up a closed one uncovers stays inactive (a screen that closes them all).
    virtual BOOL BringsBackUncovered() const { return TRUE; }
    // The panel redrawn when a pop-up closes, and the one that has the input under the pop-ups.
    virtual CUIPanel* PopupBackdrop() { return m_cUIManager.GetPanel(0); }
    virtual void EnableMainPanel(BOOL bEnable) {}
    // The topmost pop-up was covered by the one coming, not yet on the stack.
    virtual void OnPopupCovered(CUIPanel* pPanel) {}
    virtual void OnPopupSummoned(CUIPanel* pPanel) {}
    virtual void OnPopupShown(CUIPanel* pPanel) {}
    virtual void OnPopupDismissed(CUIPanel* pPanel) {}
    virtual void OnPopupUncovered(CUIPanel* pPanel) {}
    virtual void OnPopupsClosed() {}

    // The capture released when one of pPanel's controls holds it.
    void ReleaseCaptureOf(CUIPanel* pPanel);
    // The main panels back after the last pop-up, with the pop-up close sound.
    void ReturnToMainPanel();

    std::vector<CUIPanel*> m_aPopups; // the open pop-ups, the topmost last; panels of the manager
    BYTE m_bCtrlKeyDown = 0; // the modifier keys as the core last set them
    BYTE m_bShiftKeyDown = 0;
    BYTE m_bAltKeyDown = 0;
    BYTE m_bCapsLockOn = 0;
    std::atomic<BYTE> m_bEditFocus{0}; // an edit holds the keyboard; the input poll reads it

private:
    BOOL ReportedKey(DWORD nKey, BYTE bState) const
    {
        return ((KeysReported() | EditFocusKeys()) & nKey) != 0 ? bState : FALSE;
    }
    DWORD EditFocusKeys() const { return m_bEditFocus ? CSCREENBASE_KEY_SHIFT | CSCREENBASE_KEY_CAPSLOCK : 0; }
    // The top pop-up shown, taking input, with the pop-up sound.
    void ShowPopup(CUIPanel* pPanel);
    // Whether the event goes to the manager; a button with its press flag set moves the
    // pointer's pressed look first.
    BOOL ForwardsMouse(DWORD nEvent, DWORD nPressFlag, BOOL bPressed);
};
