// CScreenJournal.h — the journal screen: one chapter of the party's journal at a time (its
// title and the entries the local player may read), paged with the two page buttons or
// Page Up / Page Down, written out as text with Ctrl+S (the chapter shown) and Ctrl+A (every
// chapter with entries; neither while a pop-up is open), beside the side bars with their portraits and rest button. The
// world goes on behind it. Its panel file is "GUIJRNL"; the rest question uses pop-ups
// 7, 8 and 50. Notes: the main panel's note text adds a note to the current chapter with
// Return; a right click on an entry opens the note pop-up (9) on it, whose buttons keep a
// changed text, delete the entry or bring back its own text, as the entry's kind allows.
// Threads: input and the update tick on the update thread, drawing on the main thread. The
// rest question and its buttons hold the interface manager's lock.
#pragma once
#include <vector>

#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/video/CVidFont.h"

struct CGameControlTable;
class CUIPanel;

constexpr SHORT CSCREENJOURNAL_NUM_KEYS = 92;
constexpr int CSCREENJOURNAL_ERROR_BUTTONS = 3;
constexpr LONG CSCREENJOURNAL_LAST_CHAPTER = 6;
// Panels of "GUIJRNL".
constexpr DWORD CSCREENJOURNAL_LEFT_PANEL = 0;
constexpr DWORD CSCREENJOURNAL_RIGHT_PANEL = 1;
constexpr DWORD CSCREENJOURNAL_MAIN_PANEL = 2;
constexpr DWORD CSCREENJOURNAL_MESSAGE1_PANEL = 7;
constexpr DWORD CSCREENJOURNAL_MESSAGE2_PANEL = 8;
constexpr DWORD CSCREENJOURNAL_MESSAGE3_PANEL = 50;
constexpr DWORD CSCREENJOURNAL_NOTE_PANEL = 9;
// Controls of the main panel.
constexpr DWORD CSCREENJOURNAL_ENTRIES = 1;
constexpr DWORD CSCREENJOURNAL_SCROLLBAR = 2;
constexpr DWORD CSCREENJOURNAL_PREVIOUS = 3;
constexpr DWORD CSCREENJOURNAL_NEXT = 4;
constexpr DWORD CSCREENJOURNAL_TITLE = 5;
constexpr DWORD CSCREENJOURNAL_NEW_NOTE = 6;
constexpr DWORD CSCREENJOURNAL_MESSAGE_TEXT = 3;
// Controls of the note pop-up.
constexpr DWORD CSCREENJOURNAL_NOTE_EDIT = 0;
constexpr DWORD CSCREENJOURNAL_NOTE_DONE = 1;
constexpr DWORD CSCREENJOURNAL_NOTE_CANCEL = 2;
constexpr DWORD CSCREENJOURNAL_NOTE_DELETE = 3;
constexpr DWORD CSCREENJOURNAL_NOTE_REVERT = 4;

class CScreenJournal : public CScreenBase {
public:
    // The control factory's rows of "GUIJRNL", the screen's panel file (CScreenJournal_Controls.cpp).
    static CGameControlTable ControlTable();
    CScreenJournal();
    ~CScreenJournal() override;

    // The chapter shown: its title and entries.
    void UpdateMainPanel();
    void EnableMainPanel(BOOL bEnable) override;
    // Panels 7, 8, 50 and the note pop-up 9; another id is refused with a log line.
    void ResetErrorPanel(CUIPanel* pPanel);
    // A button the open message lacks is ignored with a log line.
    void OnErrorButtonClick(int nButton);
    void OnPopupCancel();
    // Previous (-1) or next (+1) chapter; nothing, and no sound, at either end.
    void TurnPage(int nDirection);
    // The text files; a failure says so in one line of the world's message window.
    void ExportChapter();
    void ExportAll();

    // Notes. The main panel's note text becomes a note at the end of the current chapter
    // (the journal's rule), which the screen then shows; an empty text does nothing.
    void AddNoteFromEdit();
    // The note pop-up on the entry at nEntry of the shown chapter (counting every entry):
    // nothing while a pop-up is open, for an index past the chapter, or for a kind the
    // journal does not know (a saved game may hold one; logged).
    void OpenEntryNote(LONG nEntry);
    // The pop-up's text replaces the entry's; an empty text deletes it where its kind allows
    // deleting, else changes nothing. An entry that went while the pop-up was open (a peer's
    // change) is left alone.
    void AcceptEntryNote();
    void OnNoteButton(DWORD nId);
    // What the entry's kind allows: notes (0) and finished (2) or old (4) entries may go;
    // a story entry's (1, 2, 4) edited text may be reverted. FALSE, FALSE for another kind.
    static BOOL CanDeleteKind(WORD nType);
    static BOOL CanRevertKind(WORD nType);

    // The engine's operations.
    void OnInitialize() override;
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
    SHORT GetNumCapturedKeys() override { return CSCREENJOURNAL_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;

    LONG m_nChapter = 0; // the chapter shown, 0-6, set before the screen opens
    int m_nErrorState = 0; // 0 a plain message, 1 the rest question
    DWORD m_strErrorText = 0;
    int m_nNumErrorButtons = 0;
    DWORD m_strErrorButtonText[CSCREENJOURNAL_ERROR_BUTTONS] = {};

    LONG m_nNoteEntry = -1; // the entry the note pop-up shows, by its place in the chapter
    DWORD m_nNoteStrref = 0xFFFFFFFF; // and its text's strref, to notice it gone

protected:
    BOOL DimsCoveredPopup() const override { return FALSE; }
    BOOL DeactivatesClosedPopup() const override { return TRUE; }
    CUIPanel* PopupPanel(DWORD nPanelId) override;
    CUIPanel* PopupBackdrop() override { return m_cUIManager.GetPanel(CSCREENJOURNAL_MAIN_PANEL); }
    void OnPopupSummoned(CUIPanel* pPanel) override;
    void OnPopupsClosed() override { UpdateMainPanel(); }

private:
    void ResetNotePanel(CUIPanel* pPanel);
    // The entry's place among the entries the local player reads (what SetEntryText takes),
    // or -1 when the pop-up's entry is no longer where it was.
    LONG NoteEntryVisibleIndex() const;
    static CString CleanNoteText(const CString& sText);

    CKeyInfo m_aKeys[CSCREENJOURNAL_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENJOURNAL_NUM_KEYS] = {};
    CVidFont m_fontKorvas;
    CVidFont m_fontTool;
};
