// CScreenMap.h — the area map screen ("GUIMAP"): the small map of the area in which the
// selected party member stands, with the unexplored parts dark, the party's markers, the
// world view's rectangle and the player's notes. A click or drag on the map moves the world
// view; a double click moves it and returns to the world screen. The world keeps running
// beneath it. The map itself is the control of panel 2 (CUIControlButtonAreaMap); the note
// flags are controls of panel 2 that the area's notes place through AddMarker.
// Threads: input, keys and ticks on the update thread, drawing on the main thread; the pop-up
// stack changes under the manager's lock.
#pragma once
#include <vector>

#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/video/CVidFont.h"

struct CGameControlTable;
class CUIControlButtonAreaMap;
class CUIControlButtonMapNote;
class CUIPanel;

constexpr SHORT CSCREENMAP_NUM_KEYS = 90;
constexpr int CSCREENMAP_ERROR_BUTTONS = 3;
constexpr DWORD CSCREENMAP_LEFT_PANEL = 0;
constexpr DWORD CSCREENMAP_RIGHT_PANEL = 1;
constexpr DWORD CSCREENMAP_MAIN_PANEL = 2;
constexpr DWORD CSCREENMAP_MESSAGE_PANEL = 3;  // one button
constexpr DWORD CSCREENMAP_QUESTION_PANEL = 4; // two buttons
constexpr DWORD CSCREENMAP_NOTE_PANEL = 5;
constexpr DWORD CSCREENMAP_CHOICE_PANEL = 50; // three buttons
constexpr DWORD CSCREENMAP_MAP_CONTROL = 2;
constexpr DWORD CSCREENMAP_NOTES_TOGGLE = 3;
constexpr DWORD CSCREENMAP_INFO_LABEL = 0x10000003;
constexpr DWORD CSCREENMAP_MESSAGE_TEXT = 3;
// The note pop-up's controls.
constexpr DWORD CSCREENMAP_NOTE_DONE = 0;
constexpr DWORD CSCREENMAP_NOTE_EDIT = 1;
constexpr DWORD CSCREENMAP_NOTE_CANCEL = 2;
constexpr DWORD CSCREENMAP_NOTE_DELETE = 3;
constexpr DWORD CSCREENMAP_NOTE_COLOR = 4; // 4-11, colour id - 4
constexpr int CSCREENMAP_NOTE_COLORS = 8;
// Texts.
constexpr DWORD CSCREENMAP_STRREF_REST_QUESTION = 15358;
constexpr DWORD CSCREENMAP_STRREF_REST = 17199;
constexpr DWORD CSCREENMAP_STRREF_REST_HEALED = 11596;
constexpr DWORD CSCREENMAP_STRREF_CANCEL = 13727;
constexpr DWORD CSCREENMAP_STRREF_DONE = 11973;
constexpr DWORD CSCREENMAP_STRREF_DELETE = 13957;
// Message states.
constexpr LONG CSCREENMAP_STATE_MESSAGE = 0;
constexpr LONG CSCREENMAP_STATE_REST = 1;

class CScreenMap : public CScreenBase {
public:
    // The control factory's rows of "GUIMAP", the screen's panel file (CScreenMap_Controls.cpp).
    static CGameControlTable ControlTable();
    CScreenMap();
    ~CScreenMap() override = default;

    // ---- The map and its note flags, as the area's notes use them ----
    // The map control of panel 2, null before "GUIMAP" is loaded.
    CUIControlButtonAreaMap* GetMapControl() const;
    BOOL HasMapControl() const { return GetMapControl() != nullptr; }
    // The map control's size in pixels, which the notes' grid covers; 0 x 0 without one.
    SIZE GetMapSize() const;
    // A new flag on panel 2 at the picture point (the cell's top left; the picture's origin
    // is added when the flag is first shown), showing FLAG1's sequence; its id (the map's
    // last note id plus 1), or -1 without a map or FLAG1.
    LONG AddMarker(const POINT& pt, WORD nSequence, const CResRef& area);
    // Nothing for an id the map does not hold.
    void RemoveMarker(LONG nId);
    CUIControlButtonMapNote* FindMarker(LONG nId) const;
    std::vector<CUIControlButtonMapNote*> GetMarkers() const;
    // The note text shown for the flag under the pointer is read again.
    void RefreshNoteText();

    // ---- The screen ----
    // Clears the info label and shows the area of the selected member (or the game's current
    // area when the member has none).
    void UpdateMainPanel();
    // The text of the strref in the info label; -1 empties it. An unchanged strref is not
    // written again.
    void SetInfoText(DWORD nStrref);
    // The top pop-up, or null.
    CUIPanel* IsPopupOpen() const { return GetTopPopup(); }
    void OnPopupDone();
    void OnPopupCancel();
    // Button n of a message pop-up, n below the pop-up's button count.
    void OnErrorButtonClick(int nButton);
    void EnableMainPanel(BOOL bEnable) override;
    // The world map button: the world map screen in its viewing mode.
    void OnWorldMapButton();

    // ---- Notes ----
    // The note pop-up for the area point: a new note, or the note of the flag (nFlagId -1
    // when none). Nothing while notes are hidden.
    void OpenNote(const POINT& ptArea, LONG nFlagId);
    // A colour button: a colour FLAG1 draws is chosen; the buttons show the choice.
    void OnNoteColorButton(DWORD nId);
    void OnNoteDelete();
    void OnNotesToggle();
    // The note's text as it may be kept: control characters but line breaks dropped and cut
    // to the longest text a note holds.
    static CString CleanNoteText(const CString& sText);

    // ---- The engine's operations ----
    void OnGameInit() override;
    void OnActivate() override;
    DWORD MouseForwarded() const override
    {
        return CSCREENBASE_MOUSE_MOVE | CSCREENBASE_MOUSE_LDOWN | CSCREENBASE_MOUSE_RDOWN |
               CSCREENBASE_MOUSE_PRESS_LEFT | CSCREENBASE_MOUSE_PRESS_RIGHT;
    }
    void OnDeactivate() override;
    void OnLeave() override;
    void OnAsyncTick() override;
    void OnSyncTick() override;
    void SelectCharacter(LONG nSlot) override;
    void CenterOnCharacter(LONG nSlot) override;
    void OnRestButton() override;
    void OnClockButton() override;
    BOOL FlipsPartyAI() const override { return TRUE; }
    void OnLButtonUp(LONG x, LONG y) override;
    void OnLButtonDblClk(LONG x, LONG y) override;
    void OnRButtonUp(LONG x, LONG y) override;
    SHORT GetNumCapturedKeys() override { return CSCREENMAP_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;
    // One pressed key, after the control holding the keyboard refused it.
    void OnKeyPressed(BYTE nKey);
    // The tick's hover step: the member whose portrait or marker is under the pointer (in
    // the shown area) becomes the highlighted one (the second index), -1 none.
    void UpdateHighlight();

    CKeyInfo m_aKeys[CSCREENMAP_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENMAP_NUM_KEYS] = {};
    LONG m_nErrorState = CSCREENMAP_STATE_MESSAGE;
    DWORD m_strErrorText = 0;
    int m_nNumErrorButtons = 0;
    DWORD m_strErrorButtonText[CSCREENMAP_ERROR_BUTTONS] = {};
    BYTE m_bMapDoubleClicked = 0;
    SHORT m_nHighlightedCharacter = -1;
    DWORD m_nInfoTextRef = 0xFFFFFFFF;
    LONG m_nHoveredMarkerId = -1;  // the flag under the pointer, -1 none
    BOOL m_bNoteEditorOpen = FALSE;
    LONG m_nCurrentNoteId = -1; // the flag whose note the note pop-up shows, -1 a new note
    DWORD m_nNoteTextRefreshes = 0;
    BOOL m_bLoaded = FALSE;
    BOOL m_bAutoPaused = FALSE; // paused when the application lost the focus
    CVidFont m_fontKorvas;
    CVidFont m_fontTool;
    CVidFont m_fontStoneSmall;

protected:
    // The pop-up stack's steps of this screen: a pop-up is covered by making it inactive and
    // closed so too, and the tooltip goes whenever one comes or goes.
    CUIPanel* PopupPanel(DWORD nPanelId) override;
    void ReleasePopupInput(BOOL bSummon, CUIPanel* pLeft, CUIPanel* pTaking) override
    {
        m_cUIManager.ReleaseCapture();
        m_cUIManager.KillToolTip();
    }
    BOOL DeactivatesClosedPopup() const override { return TRUE; }
    CUIPanel* PopupBackdrop() override { return GetPanel(CSCREENMAP_MAIN_PANEL); }
    void OnPopupSummoned(CUIPanel* pPanel) override;
    void OnPopupDismissed(CUIPanel* pPanel) override { m_bNoteEditorOpen = FALSE; }
    void OnPopupUncovered(CUIPanel* pPanel) override;
    void OnPopupsClosed() override { UpdateMainPanel(); }

private:
    CUIPanel* GetPanel(DWORD nId) const { return const_cast<CUIManager&>(m_cUIManager).GetPanel(nId); }
    void ResetErrorPanel(CUIPanel* pPanel);
    void ResetNotePanel(CUIPanel* pPanel);
    void AcceptNote();
    void RunKeymapEntry(int nEntry);
    // The member of the slot's area, or null; FALSE when the member cannot be read.
    BOOL GetMemberArea(LONG nSlot, class CGameArea*& pArea, POINT* pPos = nullptr);
};
