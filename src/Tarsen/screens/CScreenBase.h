// CScreenBase.h — the base of every game screen: the engine base with the screen's panels
// (its interface manager), the party slots it works on, mouse-wheel scrolling of a list,
// portraits, and the hand-over of a half-typed chat line to the next screen. Screens change
// only through SwitchTo, which acts on the application's active screen.
#pragma once
#include "sarnic/app/CEngine.h"
#include "platform/CString.h"
#include "Tarsen/ui/CUIManager.h"

class CUIControlButtonAutoRepeat;
class CUIControlScrollBar;

// The panel that holds the party portraits, one button per slot.
constexpr DWORD CSCREENBASE_PORTRAIT_PANEL = 1;

class CScreenBase : public CEngine {
public:
    CScreenBase() = default;
    ~CScreenBase() override = default;

    void InvalidateRect(const RECT* pRect) override;
    void SelectEngine(CEngine* pEngine) override;
    BOOL WantsMouseWheel() override { return m_pWheelScrollBar != nullptr || m_pWheelUpButton != nullptr; }
    void OnMouseWheel(BOOL bForward, LONG nNotches, LONG nScrollLines, WORD nKeyFlags) override;
    void RefreshAll() override;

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
    // The 92 keys of a screen that takes every typing key (the journal and the spellbook), in
    // their order; a key that must not repeat gets nNoRepeatDelay.
    static void FillTypingKeys(CKeyInfo* pKeys, int nCount, BYTE nNoRepeatDelay);
    // A pop-up brought on top: shown, drawn while what is under it is dimmed, taking input, with
    // the pop-up sound.
    static void ShowPopupOnTop(CUIPanel* pPanel);
    // A message pop-up filled: its text display shows sText and its first nButtons buttons
    // (ids from nFirstButton) take the labels. A control the panel file lacks is passed over.
    static void FillMessagePanel(CUIPanel* pPanel, DWORD nTextControl, const CString& sText, const DWORD* pLabels,
                                 int nButtons, DWORD nFirstButton = 0);
    // The host of a networked session hands the pause over to the world screen.
    static BOOL HostHandsOverPause();
    // A pending save-screenshot request served, the panels drawn and the frame presented.
    void RenderMenuFrame();

    // Makes pScreen the active screen: the old one drops its tooltip, hands over its chat
    // line and is left; the new one takes the chat line after it became active.
    void SwitchTo(CScreenBase* pScreen);

    LONG m_nSelectedCharacter = 0;
    LONG m_nSecondCharacter = -1;
    CUIManager m_cUIManager;
    CUIControlScrollBar* m_pWheelScrollBar = nullptr;       // not owned: controls of the panels
    CUIControlButtonAutoRepeat* m_pWheelUpButton = nullptr;
    CUIControlButtonAutoRepeat* m_pWheelDownButton = nullptr;
    BYTE m_nFadeMode = 0;  // what a fade message last asked of the screen
    BYTE m_nFadeLevel = 0;
};
