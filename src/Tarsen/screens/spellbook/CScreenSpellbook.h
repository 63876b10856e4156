// CScreenSpellbook.h — the spellbook screen: for the selected party member one tab per
// casting class it has (and the domain tab after the cleric's), nine spell levels, the 24
// memorised slots of the class and level shown and a scrolled list of the spells it knows
// there. A click on a known spell memorises it once, a click on a slot unmemorises one
// (asking first while none of its memorisations is used), a right click describes the spell;
// a short flash plays from the known spell to its slot. The world goes on behind the screen.
// Its panel file is "GUISPL" (or "GUISPL08"); pop-up 3 describes a spell, 4, 5 and 50 are
// messages and questions.
// Threads: input and the update tick on the update thread, drawing and FlashTick on the main
// thread. The pop-ups, rest, spell clicks and the known-list scrolling hold the interface
// manager's lock; spell changes hold the member exclusively, reading holds it shared. While a
// flash runs input and selection are ignored, so the slots cannot change under it.
// The screen's model, the spell clicks and the flash are CScreenSpellbook_Memorize.cpp.
#pragma once
#include <atomic>
#include <functional>
#include <vector>

#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidFont.h"

struct CGameControlTable;
class CGameSprite;
class CSpellListLevel;
class CUIControlBase;
class CUIPanel;

constexpr SHORT CSCREENSPELLBOOK_NUM_KEYS = 92;
constexpr int CSCREENSPELLBOOK_ERROR_BUTTONS = 3;
constexpr int CSCREENSPELLBOOK_SLOTS = 24;
constexpr int CSCREENSPELLBOOK_KNOWN_ROWS = 8;
constexpr int CSCREENSPELLBOOK_MAX_TABS = 8;
constexpr int CSCREENSPELLBOOK_TABS_PER_PAGE = 4;
constexpr int CSCREENSPELLBOOK_LEVELS = 9;
// The class a domain tab holds in place of a caster's, and a tab not chosen yet.
constexpr int CSCREENSPELLBOOK_DOMAIN_PLACEHOLDER = 7;
constexpr BYTE CSCREENSPELLBOOK_NO_TAB = 11;
// The pool casters: their pool is the level's, their spells are never memorised.
constexpr BYTE CSCREENSPELLBOOK_BARD = 2;
constexpr BYTE CSCREENSPELLBOOK_CLERIC = 3;
constexpr BYTE CSCREENSPELLBOOK_SORCERER = 10;
// Panels of "GUISPL".
constexpr DWORD CSCREENSPELLBOOK_LEFT_PANEL = 0;
constexpr DWORD CSCREENSPELLBOOK_RIGHT_PANEL = 1;
constexpr DWORD CSCREENSPELLBOOK_MAIN_PANEL = 2;
constexpr DWORD CSCREENSPELLBOOK_DESCRIPTION_PANEL = 3;
constexpr DWORD CSCREENSPELLBOOK_MESSAGE1_PANEL = 4;
constexpr DWORD CSCREENSPELLBOOK_MESSAGE2_PANEL = 5;
constexpr DWORD CSCREENSPELLBOOK_MESSAGE3_PANEL = 50;
// Controls of the main panel.
constexpr DWORD CSCREENSPELLBOOK_PORTRAIT = 1;
constexpr DWORD CSCREENSPELLBOOK_FIRST_SLOT = 6;
constexpr DWORD CSCREENSPELLBOOK_FIRST_KNOWN_ICON = 30;
constexpr DWORD CSCREENSPELLBOOK_FIRST_KNOWN_NAME = 46;
constexpr DWORD CSCREENSPELLBOOK_SCROLLBAR = 54;
constexpr DWORD CSCREENSPELLBOOK_FIRST_LEVEL = 55;
constexpr DWORD CSCREENSPELLBOOK_FIRST_TAB = 88;
constexpr DWORD CSCREENSPELLBOOK_TAB_PREVIOUS = 92;
constexpr DWORD CSCREENSPELLBOOK_TAB_NEXT = 93;
constexpr DWORD CSCREENSPELLBOOK_NAME_LABEL = 0x0FFFFFFF;
constexpr DWORD CSCREENSPELLBOOK_FREE_LABEL = 0x10000004;
constexpr DWORD CSCREENSPELLBOOK_FIRST_SLOT_LABEL = 0x1000003F;
constexpr DWORD CSCREENSPELLBOOK_FIRST_ROW_LABEL = 0x10000025;
// Controls of the pop-ups.
constexpr DWORD CSCREENSPELLBOOK_DESCRIPTION_ICON = 2;
constexpr DWORD CSCREENSPELLBOOK_DESCRIPTION_TEXT = 3;
constexpr DWORD CSCREENSPELLBOOK_DESCRIPTION_SCROLLBAR = 4;
constexpr DWORD CSCREENSPELLBOOK_DESCRIPTION_DONE = 5;
constexpr DWORD CSCREENSPELLBOOK_DESCRIPTION_NAME = 0x10000000;
constexpr DWORD CSCREENSPELLBOOK_MESSAGE_TEXT = 3;
// The message pop-up's states.
constexpr int CSCREENSPELLBOOK_STATE_MESSAGE = 0;
constexpr int CSCREENSPELLBOOK_STATE_REST = 1;
constexpr int CSCREENSPELLBOOK_STATE_UNMEMORIZE = 2;

class CScreenSpellbook : public CScreenBase {
public:
    // The control factory's rows of "GUISPL", the screen's panel file (CScreenSpellbook_Controls.cpp).
    static CGameControlTable ControlTable();
    CScreenSpellbook();
    ~CScreenSpellbook() override;

    // The model (CScreenSpellbook_Memorize.cpp). Each reads or changes the selected member;
    // a member that cannot be had leaves the screen as it is.
    // The tabs, level and slots of the selected member, from its remembered tab and level.
    void UpdateCharacter();
    // Everything the main panel shows.
    void UpdateMainPanel();
    void UpdateCanMemorize();
    // 0-8; any other level is ignored. Remembered by the member.
    void SetCurrentLevel(int nLevel);
    // A tab below the tab count; remembered by the member.
    void SetClassTab(BYTE nTab);
    // The class id of a tab: CSCREENSPELLBOOK_DOMAIN_PLACEHOLDER for the domain tab.
    int GetTabClass(int nTab) const;
    BOOL IsDomainTab() const { return m_nClassTabs > 0 && (int)m_nCurrentClassTab == m_nDomainTab; }
    // The shown class's daily spells at the shown level with their bonus; the domain's one.
    int GetMaxSlots(CGameSprite& sprite);
    // The pool for classes 2 and 10, else the slots not yet memorised (may be negative).
    int GetFreeSlots(CGameSprite& sprite);
    // One memorisation of known row nRow; FALSE when none was made (no free slot, no spell).
    BOOL MemorizeSpell(CGameSprite& sprite, int nRow);
    // One memorisation of slot nSlot fewer; FALSE for an empty slot or a refusal.
    BOOL UnmemorizeSpell(CGameSprite& sprite, int nSlot);
    // The spell buttons' clicks: memorise from a known row (controls 30-37, 46-53), unmemorise
    // or confirm on a slot (6-29). Another id is ignored with a log line.
    void OnSpellClick(DWORD nControlId);
    // The description pop-up for the spell of a button; nothing without one.
    void OnSpellRightClick(const CResRef& spell);
    // The level and tab buttons (55-63, 88-93).
    void OnLevelButtonClick(DWORD nControlId);
    void OnTabButtonClick(DWORD nControlId);
    // The known list's scrolling: up and down one, a page (nLines below 8 moves that many,
    // larger counts 7), a thumb at nPosition of nTravel pixels.
    void ScrollKnownUp();
    void ScrollKnownDown();
    void PageKnownUp(DWORD nLines);
    void PageKnownDown(DWORD nLines);
    void DragKnownThumb(LONG nPosition, LONG nTravel);
    // The flash: a slot's control, a control, a frame on the main thread, and its drawing
    // over the target (from the target's render). A FLASH that cannot be drawn is logged.
    void StartFlash(int nSlot);
    void StartFlashOn(CUIControlBase* pTarget);
    // Main thread. The main panel's refresh that a flash's end asks for is left to the update
    // thread, which holds the members: RunPendingRefresh, from OnAsyncTick.
    void FlashTick();
    void RunPendingRefresh();
    void DrawFlash(CUIControlBase* pTarget, const RECT& rClip);
    BOOL IsFlashing() const { return m_bFlashMemorizing || m_bFlashUnmemorizing; }

    // The pop-ups.
    // Panels 3, 4, 5 and 50; another id is refused with a log line.
    void OnPopupDone();
    void OnPopupCancel();
    // A button the open message lacks is ignored with a log line.
    void OnErrorButtonClick(int nButton);
    void ResetErrorPanel(CUIPanel* pPanel);
    void ResetSpellDescription(CUIPanel* pPanel);
    void EnableMainPanel(BOOL bEnable) override;

    // The engine's operations.
    void OnInitialize() override;
    BOOL TakesMouse() override { return !IsFlashing(); }
    void OnGameInit() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void OnAsyncTick() override;
    void OnSyncTick() override;
    void OnLeave() override;
    void SelectCharacter(LONG nSlot) override;
    void OnRestButton() override;
    void OnRestKey() override { OnRestButton(); }
    DWORD KeysTaken() const override { return CSCREENBASE_KEY_CTRL; }
    DWORD KeysReported() const override { return 0; }
    SHORT GetNumCapturedKeys() override { return CSCREENSPELLBOOK_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;

    // The message pop-up.
    int m_nErrorState = CSCREENSPELLBOOK_STATE_MESSAGE;
    DWORD m_strErrorText = 0;
    int m_nNumErrorButtons = 0;
    DWORD m_strErrorButtonText[CSCREENSPELLBOOK_ERROR_BUTTONS] = {};
    int m_nConfirmSlot = -1;
    CResRef m_cResSpellDescription;

    // The model.
    BOOL m_bCanMemorize = FALSE;
    int m_nCurrentLevel = 0;
    BYTE m_nCurrentClassTab = CSCREENSPELLBOOK_NO_TAB;
    int m_aClassTabs[CSCREENSPELLBOOK_MAX_TABS] = {};
    int m_nDomainTab = -1;
    int m_nClassTabs = 0;
    CResRef m_aMemorizedSpells[CSCREENSPELLBOOK_SLOTS];
    DWORD m_aUsesLeft[CSCREENSPELLBOOK_SLOTS] = {};
    DWORD m_aTimesMemorized[CSCREENSPELLBOOK_SLOTS] = {};
    int m_nMemorizedSlots = 0;
    CResRef m_aKnownSpells[CSCREENSPELLBOOK_KNOWN_ROWS];
    int m_nKnownSpells = 0;
    int m_nTopKnownSpell = 0;

    // The flash.
    CVidCell m_cFlash;
    BOOL m_bFlashRunning = FALSE;
    BOOL m_bFlashMemorizing = FALSE;
    BOOL m_bFlashUnmemorizing = FALSE;
    CUIControlBase* m_pFlashTarget = nullptr; // controls of panel 2
    CUIControlBase* m_pFlashSource = nullptr;
    CUIControlBase* m_pFlashDestination = nullptr;
    int m_nFlashFrame = 0;
    BOOL m_bFlashFailureSaid = FALSE; // the flash that cannot be drawn is logged once
    std::atomic<BOOL> m_bRefreshPending{FALSE};

protected:
    BOOL DimsCoveredPopup() const override { return FALSE; }
    BOOL DeactivatesClosedPopup() const override { return TRUE; }
    CUIPanel* PopupPanel(DWORD nPanelId) override;
    void ReleasePopupInput(BOOL bSummon, CUIPanel* pLeft, CUIPanel* pTaking) override
    {
        m_cUIManager.ReleaseCapture();
        m_cUIManager.KillToolTip();
    }
    CUIPanel* PopupBackdrop() override { return m_cUIManager.GetPanel(CSCREENSPELLBOOK_MAIN_PANEL); }
    void OnPopupSummoned(CUIPanel* pPanel) override;
    void OnPopupsClosed() override { UpdateMainPanel(); }

private:
    // Runs fn on the selected member, held exclusively or shared; FALSE when it cannot be had.
    BOOL WithSelectedMember(BOOL bExclusive, const std::function<void(CGameSprite&)>& fn);
    // The shown class and level's list, or null for no tabs or a class without a list.
    CSpellListLevel* GetShownLevel(CGameSprite& sprite);
    void RebuildSlots(CGameSprite& sprite);
    void UpdateTabButtons();
    void UpdateLevelButtons();
    void UpdateSlotControls(CGameSprite& sprite, BOOL bControlledHere);
    void UpdateKnownRows(CGameSprite& sprite);
    void ClearShownSpells();
    void ClickLevelButton(DWORD nControlId);

    CKeyInfo m_aKeys[CSCREENSPELLBOOK_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENSPELLBOOK_NUM_KEYS] = {};
    CVidFont m_fontKorvas;
    CVidFont m_fontStoneSmall;
    CVidFont m_fontTool;
};
