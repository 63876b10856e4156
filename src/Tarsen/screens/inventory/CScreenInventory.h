// CScreenInventory.h — the inventory screen: one party member's worn items, weapon sets,
// quivers, quick items, backpack and the pile of items on the ground where it stands, with its
// name, armour class, hit points, weight and the party's gold. The mouse cursor holds at most
// one item; every move exchanges that held item with one slot. The world runs on beneath the
// screen (its update without the world screen's own part).
// Input and drawing come on the main thread, the ticks on the update thread; every change of
// items is made under the manager's lock, creature data under the object table's access.
#pragma once
#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CKeyInfo.h"
#include "Tarsen/creatures/CQuickButtonData.h"
#include "sarnic/res/C2daTable.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/video/CVidFont.h"

#include <memory>
#include <vector>

struct CGameControlTable;
class CItem;
class CGameAnimationType;
class CGameSprite;
class CUIPanel;
class CUIControlScrollBar;

constexpr SHORT CSCREENINVENTORY_NUM_KEYS = 90;
constexpr int CSCREENINVENTORY_ERROR_BUTTONS = 3;
constexpr int CSCREENINVENTORY_PARTY = 6;

// Panels of "GUIINV".
constexpr DWORD CSCREENINVENTORY_PANEL_MAIN = 2;
constexpr DWORD CSCREENINVENTORY_PANEL_COLOR = 3;
constexpr DWORD CSCREENINVENTORY_PANEL_SPLIT = 4;
constexpr DWORD CSCREENINVENTORY_PANEL_ITEM_INFO = 5;
constexpr DWORD CSCREENINVENTORY_PANEL_ABILITY = 6;
constexpr DWORD CSCREENINVENTORY_PANEL_MESSAGE1 = 7;
constexpr DWORD CSCREENINVENTORY_PANEL_MESSAGE2 = 8;
constexpr DWORD CSCREENINVENTORY_PANEL_MESSAGE3 = 9;
constexpr DWORD CSCREENINVENTORY_PANEL_REST = 50; // the three-button pop-up of the rest question
// Controls of the pop-ups.
constexpr DWORD CSCREENINVENTORY_MESSAGE_TEXT = 3;
constexpr DWORD CSCREENINVENTORY_SPLIT_ICON = 0;
constexpr DWORD CSCREENINVENTORY_SPLIT_PLUS = 3;
constexpr DWORD CSCREENINVENTORY_SPLIT_MINUS = 4;
constexpr DWORD CSCREENINVENTORY_SPLIT_EDIT = 6;
constexpr DWORD CSCREENINVENTORY_INFO_ICON = 2;
constexpr DWORD CSCREENINVENTORY_INFO_TEXT = 5;
constexpr DWORD CSCREENINVENTORY_INFO_SCROLLBAR = 6;
constexpr DWORD CSCREENINVENTORY_INFO_PICTURE = 7;
constexpr DWORD CSCREENINVENTORY_INFO_LEFT = 8;
constexpr DWORD CSCREENINVENTORY_INFO_RIGHT = 9;
constexpr DWORD CSCREENINVENTORY_INFO_LABEL_NAME = 0x10000000;
constexpr DWORD CSCREENINVENTORY_INFO_LABEL_NOTE = 0x1000000B;
// Controls of the main panel.
constexpr DWORD CSCREENINVENTORY_PAPERDOLL = 50;
constexpr DWORD CSCREENINVENTORY_GROUND_SCROLLBAR = 66;
constexpr DWORD CSCREENINVENTORY_GROUND_FIRST = 68; // 68..72 and 81
constexpr DWORD CSCREENINVENTORY_GROUND_LAST = 81;
constexpr DWORD CSCREENINVENTORY_GROUND_SHOWN = 5;  // the scroll bar counts 68..72
constexpr DWORD CSCREENINVENTORY_PORTRAIT = 84;
constexpr DWORD CSCREENINVENTORY_WEAPON_FIRST = 101; // 101..108: main and off hands of the four sets
constexpr DWORD CSCREENINVENTORY_WEAPON_LAST = 108;
constexpr DWORD CSCREENINVENTORY_WEAPON_SET_BUTTON = 109; // 109..112
constexpr DWORD CSCREENINVENTORY_LABEL_NAME = 0x10000032;
constexpr DWORD CSCREENINVENTORY_LABEL_ARMOR_CLASS = 0x10000038;
constexpr DWORD CSCREENINVENTORY_LABEL_HIT_POINTS = 0x10000039;
constexpr DWORD CSCREENINVENTORY_LABEL_MAX_HIT_POINTS = 0x1000003A;
constexpr DWORD CSCREENINVENTORY_LABEL_MESSAGE = 0x1000003F;
constexpr DWORD CSCREENINVENTORY_LABEL_GOLD = 0x10000040;
constexpr DWORD CSCREENINVENTORY_LABEL_WEIGHT = 0x10000042;
constexpr DWORD CSCREENINVENTORY_NO_SLOT = 0xFFFFFFFF;
constexpr WORD CSCREENINVENTORY_ALL = 0xFFFF;       // a count: the whole stack
constexpr WORD CSCREENINVENTORY_ANY_SLOT = 0x7FFF;  // the first free backpack slot, the end of a pile

// Texts.
constexpr DWORD CSCREENINVENTORY_STRREF_TOO_FAR = 18002;
constexpr DWORD CSCREENINVENTORY_STRREF_BACKPACK_FULL = 17999;
constexpr DWORD CSCREENINVENTORY_STRREF_NOT_YOURS = 20695;
constexpr DWORD CSCREENINVENTORY_STRREF_CANNOT_UNEQUIP = 16304;
constexpr DWORD CSCREENINVENTORY_STRREF_OVERRIDE_HELD = 10141;
constexpr DWORD CSCREENINVENTORY_STRREF_RETURNED = 11328;
constexpr DWORD CSCREENINVENTORY_STRREF_PAUSE_WARNING = 19381;
constexpr DWORD CSCREENINVENTORY_STRREF_PAUSED_NOTICE = 10920;
constexpr DWORD CSCREENINVENTORY_STRREF_WEIGHT_UNIT = 39537;
constexpr DWORD CSCREENINVENTORY_STRREF_GROUND = 12011;
constexpr DWORD CSCREENINVENTORY_STRREF_ON_GROUND = 12011;
constexpr DWORD CSCREENINVENTORY_STRREF_ITEM_GONE = 10161;
constexpr DWORD CSCREENINVENTORY_STRREF_OK = 11973;
constexpr DWORD CSCREENINVENTORY_STRREF_CANCEL = 13727;
constexpr DWORD CSCREENINVENTORY_STRREF_REST_QUESTION = 15358;
constexpr DWORD CSCREENINVENTORY_STRREF_REST = 17199;
constexpr DWORD CSCREENINVENTORY_STRREF_REST_HEALED = 11596;
constexpr DWORD CSCREENINVENTORY_STRREF_NOT_IDENTIFIED = 17108;
constexpr DWORD CSCREENINVENTORY_STRREF_IDENTIFY_QUESTION = 19394;
constexpr DWORD CSCREENINVENTORY_STRREF_BY_SPELL = 17105;
constexpr DWORD CSCREENINVENTORY_STRREF_BY_SCROLL = 17106;
constexpr DWORD CSCREENINVENTORY_STRREF_LEARNED = 10830;
constexpr DWORD CSCREENINVENTORY_STRREF_NOT_LEARNED = 10831;

constexpr COLORREF CSCREENINVENTORY_WHITE = 0x00FFFFFF;
constexpr COLORREF CSCREENINVENTORY_GREEN = 0x0000FF00;  // 0x00BBGGRR
constexpr COLORREF CSCREENINVENTORY_YELLOW = 0x0000FFFF;
constexpr COLORREF CSCREENINVENTORY_RED = 0x000000FF;

// What a message pop-up shows and what its buttons do.
enum CInventoryErrorState {
    CSCREENINVENTORY_ERROR_MESSAGE = 0,       // a plain message (the rest refusal)
    CSCREENINVENTORY_ERROR_REST = 1,          // the rest question
    CSCREENINVENTORY_ERROR_PAUSE_WARNING = 2,
    CSCREENINVENTORY_ERROR_IDENTIFY = 3,      // by spell, by scroll or cancel
    CSCREENINVENTORY_ERROR_LEARN_RESULT = 4,
    CSCREENINVENTORY_ERROR_PAUSE_NOTICE = 5,
};

// The two action buttons of the item information pop-up.
enum CInventoryItemLeftMode { CSCREENINVENTORY_LEFT_ABILITIES = 0, CSCREENINVENTORY_LEFT_IDENTIFY = 1 };
enum CInventoryItemRightMode {
    CSCREENINVENTORY_RIGHT_DRINK = 0,
    CSCREENINVENTORY_RIGHT_WRITE = 1,
    CSCREENINVENTORY_RIGHT_EAT = 2,
    CSCREENINVENTORY_RIGHT_OPEN_BAG = 3,
    CSCREENINVENTORY_RIGHT_USE = 4,
};

// What dropping an item on the paperdoll tries, by the item's type.
struct CInventoryAutoEquip {
    enum Kind { NONE, SINGLE, FREE_SLOT, RANGE } nKind = NONE;
    DWORD nFirst = 0; // control ids
    DWORD nLast = 0;
    DWORD nStep = 1;
};

class CScreenInventory : public CScreenBase {
public:
    // The control factory's rows of "GUIINV", the screen's panel file (CScreenInventory_Controls.cpp).
    static CGameControlTable ControlTable();
    CScreenInventory();
    // Frees the held item.
    ~CScreenInventory() override;

    // The engine's operations.
    void OnGameInit() override;
    void OnGameUninit() override { m_cUIManager.Unload(); }
    void OnActivate() override;
    void OnDeactivate() override;
    DWORD KeysTaken() const override { return CSCREENBASE_KEY_CTRL; }
    void OnMouseMove(LONG x, LONG y) override;
    void OnLButtonDblClk(LONG x, LONG y) override;
    void OnLButtonDown(LONG x, LONG y) override;
    void OnLButtonUp(LONG x, LONG y) override;
    void OnRButtonDown(LONG x, LONG y) override;
    void OnRButtonUp(LONG x, LONG y) override;
    SHORT GetNumCapturedKeys() override { return CSCREENINVENTORY_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;
    // The world's tick without the world screen's part, then the held-item cursor, the hover
    // and the pointer (update thread).
    void OnAsyncTick() override;
    // The frame; the paperdoll is redrawn every frame while no pop-up is open (main thread).
    void OnSyncTick() override;

    // CScreenBase's operations.
    void SelectCharacter(LONG nSlot) override;
    void OnContainerItemsChanged(LONG nContainerId, SHORT nSlot) override;
    void OnInventoryChanged(LONG nObjectId) override { OnCharacterItemsChanged(nObjectId); }
    void OnCharacterItemsChanged(LONG nObjectId);
    // Puts a held item back (origin slot, backpack, the ground) and compresses the piles.
    void OnLeave() override;
    void UpdatePortrait(LONG nObjectId) override;
    void UpdatePartyGold() override { RefreshIfNoPopup(); }
    void RefreshIfNoPopup();

    // Right after the switch to this screen: a paused single-player game is unpaused with a
    // warning (a message the first time ever, then the line), or stays paused with a notice
    // for a player without the pause permission; an unpaused one has its clock started.
    void CheckPauseOnEnter();

    // The main panel from the selected member (shared access); nothing when it cannot be had.
    void UpdateMainPanel(BOOL bClearMessage);
    // The message line, only while this screen is active: the strref's text (-1 empty) and sound.
    void DisplayMessage(DWORD nStrref, COLORREF rgbColor);
    void UpdateCanHandle();
    // The weight line's colour for W of an allowance A: white for W 0; red for A 0 (or less)
    // with W above 0; else green below 33 %, yellow below 66 %, red from there.
    static COLORREF GetWeightColor(DWORD nWeight, LONG nAllowance);

    // The slot map (CScreenInventory_Items.cpp). Control ids and the member's slots 0..50;
    // an id or slot outside the table asserts "FALSE".
    static WORD GetCreatureSlot(DWORD nControlId);
    static DWORD GetSlotControlId(WORD nSlot);
    static BOOL IsGroundSlot(DWORD nId) { return (nId >= 68 && nId <= 72) || nId == 81; }
    static BOOL IsBackpackSlot(DWORD nId) { return (nId >= 30 && nId <= 45) || (nId >= 73 && nId <= 80); }
    static BOOL IsWeaponSlot(DWORD nId) { return nId >= CSCREENINVENTORY_WEAPON_FIRST && nId <= CSCREENINVENTORY_WEAPON_LAST; }
    static BOOL IsEquipmentSlot(DWORD nId);
    // The slot control under a point of the main panel in the hit-test order, the paperdoll
    // last; -1 for none. The portrait under a screen point, -1 for none.
    LONG GetSlotAtPoint(LONG x, LONG y);
    LONG GetPortraitAtPoint(LONG x, LONG y);
    // The item of a slot control: the member's slot (the fist shown in an empty main hand in
    // use) or the ground position. 0 for an id of neither.
    BYTE GetSlotInfo(DWORD nId, CItem*& pItem, DWORD& nNameRef, CResRef& icon, CResRef& item, WORD& nCount);

    // Exchanges the held item with the slot: 1 when the slot changed. nCount limits what an
    // empty cursor takes of a stack; bMerge lets a held stack fill the backpack's stacks first.
    BOOL SwapWithSlot(DWORD nId, BOOL bShow, WORD nCount, BOOL bMerge);
    BOOL GiveToCharacter(LONG nIndex, BOOL bShow);
    BOOL IsWithinReach(LONG nIndex);
    // The squared distance of two points with the height scaled by 4/3, in 64 bits.
    static int64_t ReachDistanceSquared(const POINT& a, const POINT& b);
    BOOL AutoEquip();
    static CInventoryAutoEquip GetAutoEquipRule(WORD nItemType, BOOL bTwoHanded);
    DWORD FindFreeSlot(DWORD nFirst, DWORD nLast, DWORD nStep, BOOL bFist);
    void SelectWeaponSet(BYTE nSet);
    // The paperdoll (CScreenInventory_Paperdoll.cpp): an animation of the member's own kind in
    // its colours, dressed by its worn items. Every change under the manager's lock. Nothing
    // for a member with state bit 0x800.
    void RebuildPaperdoll();
    // Bracket every change made through the controls: the paperdoll takes the member's
    // animation's place while the items are put on (prepare) and their looks laid on (finish).
    void PrepareMove();
    void FinishMove();
    void FreePaperdoll();
    CGameAnimationType* GetPaperdoll() const { return m_pPaperdoll.get(); }
    // Steps the paperdoll with the member's own animation and draws it at the control's centre
    // (main thread); FALSE when it could not be drawn.
    BOOL RenderPaperdoll(CUIControlBase& control, const RECT& rClip);
    // A double click that put a stack down whole opens the split pop-up on its slot.
    void OpenSplitPopup(DWORD nId);
    // A right click on a member's slot with an item opens its information pop-up.
    void OpenItemInfoPopup(DWORD nId);
    void UpdateHeldItemCursor();
    // The sound of an item put down (first) or picked up; none with neither. bPutDown tells
    // the column the name came from.
    static CResRef GetItemSound(WORD nItemType, WORD nAppearance, BOOL bPutDown);
    static void PlayItemSound(CItem* pPutDown, CItem* pPickedUp);

    // The ground pile (CScreenInventory_Ground.cpp): the member's pile (made when none lies
    // there), cached per party index; -1 without an area, or dead unless bIncludeDead.
    LONG GetGroundPile(LONG nIndex, BOOL bIncludeDead);
    void CompressGroundPiles();
    void SendCompressRequest(LONG nPile);
    BOOL SwapWithGround(DWORD nId, BOOL bShow, WORD nCount, LONG& nStrref);
    void GroundPageUp(DWORD nLines);
    void GroundPageDown(DWORD nLines);
    void GroundLineUp();
    void GroundLineDown();
    void GroundThumbDrag(LONG nThumbPosition, LONG nTrackLength);
    void UpdateGroundScrollBar();
    void InvalidateGroundSlots();

    // The pop-ups (CScreenInventory_Popups.cpp), a stack whose tail is the top. Every change
    // under the manager's lock, on the main thread (the learn result on the update thread).
    BOOL IsPopupOpen() const { return !m_aPopups.empty(); }
    void ResetPopupPanel(DWORD nPanelId);
    void ResetErrorPanel(DWORD nPanelId);
    void RefreshPopup(DWORD nPanelId);
    void EnableMainPanel(BOOL bEnable) override;
    // Enter and the Done buttons; Esc and the Cancel buttons.
    void OnPopupDone();
    void OnPopupCancel();
    void UpdateErrorButtons();
    BOOL IsErrorButtonEnabled(int nButton);
    void OnErrorButtonClick(int nButton);
    // A message pop-up of kind nState: its text, the button texts and the panel by their count.
    void ShowMessagePopup(int nState, DWORD nText, const std::vector<DWORD>& aButtons);
    void OnRestButton() override;
    void OnRestKey() override { OnRestButton(); }
    void OnClockButton() override;
    BOOL FlipsPartyAI() const override { return TRUE; }
    // The split pop-up: the amount within 1 .. the stack's current count.
    void UpdateSplitPanel();
    void StepSplit(int nDelta, CUIControlBase* pButton);
    // The typed amount: a whole number within 1 .. the count, anything else is refused.
    void SetSplitText(const CString& sText);
    static BOOL ParseAmount(const CString& sText, LONG nMax, LONG& nAmount);

    // The item information pop-up and its actions (CScreenInventory_ItemInfo.cpp).
    // The item of m_nPopupSlot, null when the slot holds none (it went meanwhile).
    CItem* GetPopupItem();
    void TryIdentifyBySkill();
    // The roll's numbers without the member: the skill a, intelligence modifier g, lore l.
    static BOOL IdentifyRollSucceeds(int nSkill, int nModifier, int nLore, int& nShownModifier);
    void UpdateItemInfoPanel(BOOL bDescription);
    void UpdateItemInfoButtons();
    static int GetItemRightButtonMode(WORD nItemType, const CResRef& item);
    void SetItemInfoLeftButtonMode(int nMode);
    void SetItemInfoRightButtonMode(int nMode);
    BOOL IsItemInfoLeftButtonEnabled();
    BOOL IsItemInfoRightButtonEnabled();
    void OnItemInfoLeftButton();
    void OnItemInfoRightButton();
    // TRUE when a use was spent and the item became identified; 10161 refuses otherwise.
    BOOL IdentifyBySpell();
    BOOL IdentifyByScroll();
    // The steps under the member's exclusive access: whether the item became identified.
    BOOL IdentifyBySkill(CGameSprite* pSprite);
    BOOL SpendIdentifySpell(CGameSprite* pSprite);
    BOOL SpendIdentifyScroll(CGameSprite* pSprite);
    // After the access: the action bar, the pop-up, or the refusal 10161.
    BOOL FinishIdentify(BOOL bDone);
    void WriteScroll();
    void UseItem();
    // The learn result of a written scroll, on the second tick after writing.
    void CheckLearnResult();
    // The ability pop-up (panel 6): the abilities a quick item or a weapon slot may use.
    void ResetAbilityPanel();
    void UpdateAbilityPanel();
    // Row n (1..3) chosen; a row without an icon is empty and takes no choice.
    void OnAbilityButton(DWORD nRow);
    void ApplyAbilityChoice();

    std::vector<CQuickButtonData> m_aAbilityList;
    LONG m_nChosenAbility = 0;

    // Colours (CScreenInventory_Colors.cpp). Colours 1, 2, 3 and 6 of the member's seven are
    // edited; slot 7 restores colour m_nColorValue to its portrait's default.
    static constexpr int COLOR_RESTORE = 7;
    static constexpr DWORD COLOR_DEFAULT_BUTTON = 35;
    static constexpr DWORD COLOR_LAST_CHOICE = 33;
    // The value of choice k for the colour; -1 for none (and for a colour not edited here).
    static LONG GetColorChoiceValue(int nColor, DWORD nChoice, const C2daTable& table3, const C2daTable& table6);
    LONG GetColorChoiceValue(DWORD nChoice) const
    {
        return GetColorChoiceValue(m_nColorSlot, nChoice, m_tColor3Table, m_tColor6Table);
    }
    // The member's current value of a colour, -1 when it cannot be reached.
    LONG GetMemberColor(int nColor);
    // The subrace's colour tables, reloaded only when a table's name changes.
    void UpdateColorTables(CGameSprite& sprite);
    // A colour button's click: the colour pop-up for that colour.
    void OnColorButton(int nColor);
    // A choice's click: its value, or the default button's restore; then Done.
    void OnColorChoice(DWORD nChoice);
    // Pop-up 3's Done: the member's colour, its animation's ranges and layers, the peers.
    void ApplyColor();
    // The default colours of a portrait without a "portcolr" row.
    static BYTE GetDefaultColor(int nColor);

    std::unique_ptr<CGameAnimationType> m_pPaperdoll;
    WORD m_nPaperdollSequence = 0;
    SHORT m_nPaperdollFrameSeen = -1; // the member animation's last current frame

    int m_nColorSlot = 1;
    LONG m_nColorValue = 0;
    C2daTable m_tSubraceColors;
    C2daTable m_tColor3Table;
    C2daTable m_tColor6Table;
    CString m_sSubraceColors; // the names the tables were loaded under
    CString m_sColor3Table;
    CString m_sColor6Table;

    int m_nErrorState = CSCREENINVENTORY_ERROR_MESSAGE;
    DWORD m_strErrorText = 0xFFFFFFFF;
    int m_nNumErrorButtons = 0;
    DWORD m_strErrorButtonText[CSCREENINVENTORY_ERROR_BUTTONS] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    int m_nItemLeftButtonMode = -1;  // -1: no label set yet
    int m_nItemRightButtonMode = -1;
    LONG m_nLearnSpellIndex = -1;
    LONG m_nLearnSpellLevel = 10;    // 1..9; 10 none
    LONG m_nLearnCountdown = -1;     // -1 idle

    CUIPanel* GetMainPanel();
    CItem* m_pHeldItem = nullptr;          // owned while held
    LONG m_nHeldItemCharacter = -1;        // where it came from: party index and control id
    LONG m_nHeldItemSlot = -1;
    BOOL m_bCanHandle = FALSE;
    BOOL m_bHeldItemReturned = FALSE;
    BOOL m_bHeldItemOnGround = FALSE;      // the last leave put it on the ground
    BOOL m_bPauseWarningShown = FALSE;
    POINT m_ptMouse{0, 0};
    LONG m_nGroundTop = 0;
    LONG m_anGroundPile[CSCREENINVENTORY_PARTY] = {-1, -1, -1, -1, -1, -1};
    BOOL m_abGroundPileCached[CSCREENINVENTORY_PARTY] = {};
    LONG m_nSplitCount = -1;
    LONG m_nPopupSlot = -1;
    DWORD m_nLastMessage = 0xFFFFFFFF;     // what the message line shows
    COLORREF m_rgbLastMessage = 0x00FFFFFF;

protected:
    // The pop-up stack's steps of this screen: the one below a new pop-up drops to inactive but
    // stays drawn, and comes back refreshed; an id without a panel is refused in the log and
    // nothing opens.
    CUIPanel* PopupPanel(DWORD nPanelId) override;
    void ReleasePopupInput(BOOL bSummon, CUIPanel* pLeft, CUIPanel* pTaking) override
    {
        m_cUIManager.ReleaseCapture();
        m_cUIManager.KillToolTip();
    }
    BOOL DimsCoveredPopup() const override { return FALSE; }
    BOOL DeactivatesClosedPopup() const override { return TRUE; }
    CUIPanel* PopupBackdrop() override { return GetMainPanel(); }
    void OnPopupCovered(CUIPanel* pPanel) override { UpdateItemInfoButtons(); }
    void OnPopupSummoned(CUIPanel* pPanel) override;
    void OnPopupShown(CUIPanel* pPanel) override { OnPopupUncovered(pPanel); }
    void OnPopupUncovered(CUIPanel* pPanel) override;
    void OnPopupsClosed() override;

private:
    void ResetMembers();
    void BuildKeyTable();
    void SendViewedCharacter(BOOL bViewing);
    // Step 2 of SwapWithSlot: equipment, quick-item, quiver and weapon slots.
    BOOL SwapWithEquipment(DWORD nId, WORD nCount, LONG& nStrref);
    void UpdateQuickButtons(DWORD nId, LONG nOldLauncherButton);
    // Places the held item back on leaving; each step only while something is held.
    void ReturnHeldItem();
    void TakeHeldGold();
    // Label helpers that skip a label the panel file lacks.
    void SetLabel(DWORD nId, LPCSTR pszText);
    void SetLabelColor(DWORD nId, COLORREF rgb);

    CKeyInfo m_aKeys[CSCREENINVENTORY_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENINVENTORY_NUM_KEYS] = {};
    CVidFont m_fontKorvas;
    CVidFont m_fontStoneSmall;
    CVidFont m_fontTool;
    CResRef m_portrait; // the large portrait shown
};
