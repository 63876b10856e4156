// COrvButtonArray.h — the action bar: the twelve command buttons under the world view. A state
// gives the twelve button types, UpdateButtons turns the types into what each button shows for
// the selection's leader, and the bar's button controls draw the result through RenderButton and
// RenderIcon. The bar keeps no creature: each operation reaches the leader by id through the
// object table and lets it go before it returns.
#pragma once
#include <vector>

#include "Tarsen/creatures/CQuickButtonData.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/video/CVidCell.h"
#include "platform/WinTypes.h"

class CGameSprite;
class CUIControlBase;
class CUIPanel;

constexpr int CORVBUTTONARRAY_NUM_BUTTONS = 12;
constexpr int CORVBUTTONARRAY_NUM_CUSTOM_BUTTONS = 9;
constexpr int CORVBUTTONARRAY_NUM_WEAPON_SETS = 4;
constexpr LONG CORVBUTTONARRAY_TYPE_EMPTY = 100;
constexpr WORD CORVBUTTONARRAY_BUTTON_NONE = 100; // the pressed type when nothing is in progress
constexpr BYTE CORVBUTTONARRAY_NOT_FOUND = 255;   // FindButton's answer without such a button
// A stack deeper than this is our own fault (every sub-menu push is one state away from a
// different one); further pushes are refused with a log line instead of growing without end.
constexpr size_t CORVBUTTONARRAY_MAX_STACK = 32;

// What one of the twelve buttons shows.
struct COrvButtonArrayButton {
    BOOL m_bVisible = FALSE;
    BOOL m_bOwnIcon = FALSE;    // the icon cells are drawn (quick slots, list entries, formations)
    BOOL m_bFace = FALSE;       // the background is a frame of the action faces
    LONG m_nNormalFrame = -1;
    LONG m_nPressedFrame = -1;
    CVidCell m_cIcon;
    CVidCell m_cOverlay;        // drawn under the icon (a weapon's ammunition)
    BOOL m_bPressedLook = FALSE;
    BOOL m_bSelected = FALSE;   // the "HIGHLGHT" frame behind the icon
    LONG m_nCount = 0;          // 0: none drawn
    BOOL m_bDisabled = FALSE;
    CResRef m_iconResRef;       // what m_cIcon and m_cOverlay were given, for the icon draw
    CResRef m_overlayResRef;
};

class COrvButtonArray {
public:
    // State numbers (0 and 101..123); any other is shown as 0.
    static constexpr LONG STATE_NONE = 0;
    static constexpr LONG STATE_GROUP = 110;
    static constexpr LONG STATE_CHARACTER = 114;
    static constexpr LONG STATE_CUSTOMIZE = 117;

    COrvButtonArray();
    ~COrvButtonArray();
    COrvButtonArray(const COrvButtonArray&) = delete;
    COrvButtonArray& operator=(const COrvButtonArray&) = delete;

    // Fills the twelve types for nState and refills the buttons; with bPush the current state
    // is kept to return to (never 0, never when re-entering it). 0 when state 117 cannot reach
    // the leader (the types and state stay). Update thread. The world screen's tooltip goes,
    // but with bRefresh where the state and types stay as they were.
    BOOL SetState(LONG nState, BOOL bPush, BOOL bRefresh = FALSE);
    // SetState with the current state: what creature, effect and screen code call whenever
    // what the buttons show may have changed.
    BOOL RefreshState() { return SetState(m_nState, FALSE, TRUE); }
    // Back to the state kept last; nothing while none is kept.
    BOOL PopState();
    // Back to the state kept last, or with bToBase to the first one kept, emptying the stack.
    void ReturnFromState(BOOL bToBase);
    // Refills the twelve buttons of the world screen's panel 1 for the current state: 0 when
    // the leader cannot be shared (the buttons keep their look), 1 otherwise.
    BOOL UpdateButtons();
    // The first button of that type that is not disabled, or CORVBUTTONARRAY_NOT_FOUND.
    BYTE FindButton(LONG nType) const;
    // Our own callers pass nine types and a set 0..3 (asserted). Data from a save or a peer go
    // through the Checked forms, which refuse a null list or a set out of range with FALSE.
    void SetCustomButtons(const DWORD* pButtonList);
    void SetWeaponSetIndex(BYTE nIndex);
    BOOL SetCustomButtonsChecked(const DWORD* pButtonList, size_t nCount);
    BOOL SetWeaponSetIndexChecked(DWORD nIndex);
    void UpdateWeaponSetIndex();
    void SetPressedType(LONG nType) { m_nPressedType = nType; }
    // Deletes the button list of the list states.
    void FreeButtonList() { m_aButtonList.clear(); m_bHasButtonList = FALSE; }

    // The leader's class list of that class id has spells (m_nHighestLevel above 0).
    BOOL LeaderHasClassSpells(BYTE nClass);
    // Whether the leader's statistics leave buttons of that type enabled; TRUE without a leader.
    BOOL IsButtonTypeAllowed(LONG nType);
    // The leader has one of the level-selectable feats in use.
    static BOOL HasActiveFeatAbility(const CGameSprite* pSprite);
    // The leader's quick slot n of a kind (1 weapon, 2 spell, 3 item, 4 ability, 6 song); FALSE
    // when the leader cannot be shared.
    BOOL GetQuickButton(int nKind, int nSlot, CQuickButtonData& button);

    // Drawing on the main thread (CUIControlButtonActionBar). RenderButton: the background; 0
    // when the control must draw its own face. RenderIcon: the highlight, overlay, icon, count
    // and usability cover; 0 when the bar has nothing to draw. Both 1 for an index out of range.
    BOOL RenderButton(const POINT& pt, const RECT& rClip, BOOL bPressed, int nButton);
    BOOL RenderIcon(const POINT& pt, const RECT& rClip, BOOL bPressed, int nButton);

    // States in which the player is choosing something on the bar: a creature's change of
    // state leaves the bar where it is.
    static BOOL IsChoosingState(LONG nState)
    {
        return (nState >= 101 && nState <= 106) || nState == 112 || (nState >= 115 && nState <= 123);
    }
    // The state PopState returns to; the character bar while none is kept.
    LONG GetPreviousState() const { return m_aStateStack.empty() ? STATE_CHARACTER : m_aStateStack.back(); }

    // Clicks (COrvButtonArray_Click.cpp), on the update thread. A left click on button 0..11
    // runs the state's rule, or the button type's on the empty and character bars: 1 when
    // handled, 0 for an index out of range or a leader that cannot be had. A right click opens
    // the customisation and selection sub-menus: 0 only for an index out of range. A key-map hot
    // key whose type is not on the bar opens its sub-menu, in state 114 only.
    BOOL OnLButtonClick(int nButton);
    BOOL OnRButtonClick(int nButton);
    BOOL OnCustomHotKey(LONG nType);
    void OpenMenu(LONG nType, CGameSprite* pLeader);
    // Quick slot n of a kind (1 weapon, 2 spell, 3 item, 4 ability, 6 song) used or written on
    // the leader, which the caller holds exclusively; a slot past the kind's limit is fatal.
    void UseQuickButton(CGameSprite& leader, int nSlot, int nKind);
    void SetQuickButton(CGameSprite& leader, const CQuickButtonData& button, int nSlot, int nKind);
    BOOL UseSpellButton(CGameSprite& leader, const CQuickButtonData& button, BOOL bUseNow);
    BOOL UseItemButton(CGameSprite& leader, const CQuickButtonData& button, BOOL bUseNow);
    BOOL UseSongButton(CGameSprite& leader, const CQuickButtonData& button, BOOL bUseNow);
    LONG GetNextGroupStart() const;
    LONG GetPreviousGroupStart() const;

    COrvButtonArrayButton m_aButtons[CORVBUTTONARRAY_NUM_BUTTONS];
    LONG m_aButtonTypes[CORVBUTTONARRAY_NUM_BUTTONS];
    CVidCell m_cHighlightFaces; // "GUIBTBUT": frames 24 + 2i, 25 + 2i are button i's pressed look
    CVidCell m_cActionFaces;    // "GUIBTACT": the fixed buttons' faces
    LONG m_nSelectedIndex = 0;
    LONG m_nScrollOffset = 0;
    LONG m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
    LONG m_nState = STATE_NONE;
    std::vector<LONG> m_aStateStack; // the most recent last
    LONG m_aCustomButtons[CORVBUTTONARRAY_NUM_CUSTOM_BUTTONS] = {5, 3, 70, 71, 80, 81, 90, 91, 10};
    BYTE m_nCurrentSelectedSpellClass = 0;
    LONG m_nDomainValue = 0;
    CResRef m_featAbility;
    BYTE m_nWeaponSet = 0;

    // The one list the list states show; every state change rebuilds it.
    std::vector<CQuickButtonData> m_aButtonList;
    BOOL m_bHasButtonList = FALSE;
    DWORD m_nLayouts = 0; // SetState calls that laid the buttons out, for the callers' checks

    // The selection's leader under a shared hold: bRetry retries the busy answers 4 and 5 a
    // bounded number of times, yielding between tries. Null when nothing is selected or the
    // hold fails; every creature returned is let go with FreeSprite.
    static CGameSprite* ShareLeader(LONG& nId, BOOL bRetry, BYTE nThread = 0);
    static CGameSprite* ShareSprite(LONG nId, BOOL bRetry, BYTE nThread = 0);
    static void FreeSprite(LONG nId, BYTE nThread = 0);

private:
    void FillStateTypes(LONG nState);
    void FillListTypes();
    void FillClassButtons(LONG* pTypes);
    BOOL BuildButtonList(int nKind, BOOL bItemAbilities);
    BOOL BuildFeatLevelList();
    BOOL IsLeaderBard();
    BOOL LeaderCastsSpells(BOOL& bCasts);
    BOOL DoubleSize() const;
    struct CLeaderFlags;
    void FillButton(int nButton, LONG nType, CGameSprite& leader, const CLeaderFlags& flags, int& nQuickSpells,
                    CUIControlBase* pControl);
    void FillListEntries(CGameSprite& leader);
    // Quick item n's usability for the world screen's selected character: 0 not usable, 1 usable
    // (also without that character or item), 2 usable with a cost.
    BYTE QuickItemUsability(int nSlot);
    void FillFormationChoices(CUIPanel& panel, BOOL bDouble);
    // The clicks' steps.
    static BOOL LockLeader(LONG& nId, CGameSprite*& pLeader);
    static void UnlockLeader(LONG nId);
    void SetCustomButton(CGameSprite& leader, LONG nType);
    void BackAndPressNone(BOOL bDone);
    void OnStateClick(int nButton, LONG nType, CGameSprite& leader);
    void OnTypeClick(LONG nType, CGameSprite& leader, BOOL bModalOff = TRUE);
    void OnListEntryClick(int nButton, CGameSprite& leader);
    void OnAbilityEntryClick(int nButton, CGameSprite& leader);
    void OnFeatLevelClick(int nButton, CGameSprite& leader);
    void OnCustomizeClick(LONG nType, CGameSprite& leader);
    void OnCustomizeRightClick(LONG nType, CGameSprite& leader);
    void OnQuickWeaponClick(LONG nType, CGameSprite& leader);
    void OnQuickSpellClick(LONG nType, CGameSprite& leader);
    void OnQuickAbilityClick(LONG nType, CGameSprite& leader);
    BOOL ScrollClick(LONG nType, BOOL bLevelJumps);
    const CQuickButtonData* ListEntry(int nButton) const;
    int FindButtonIndex(LONG nType) const;
    static BOOL ToggleFeat(CGameSprite& leader, const CResRef& res);
    static BOOL IsLevelFeat(CGameSprite& leader, const CResRef& res);
};
