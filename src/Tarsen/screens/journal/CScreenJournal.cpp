// The journal screen: its chapter, the page turning, the exports, the notes, the rest question
// and its pop-up stack, keys and ticks. The chapter's entries and the text files are the journal's
// own (CGameJournal_Export.cpp).
#include "Tarsen/screens/journal/CScreenJournal.h"
#include "Tarsen/TarsenSounds.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlEditMultiLine.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR JOURNALSCREEN_PANEL_FILE = "GUIJRNL";
constexpr BYTE JOURNALSCREEN_NO_REPEAT = 255;
constexpr DWORD JOURNALSCREEN_STRREF_REST = 15358;
// The order is the meaning: OnErrorButtonClick takes button 0 as a plain rest, 1 as a rest until
// healed and 2 as no rest. The last string is the same as the cancel one.
constexpr DWORD JOURNALSCREEN_STRREF_REST_BUTTONS[CSCREENJOURNAL_ERROR_BUTTONS] = {17199, 11596, 13727};
constexpr DWORD JOURNALSCREEN_STRREF_OK = 11973;
constexpr DWORD JOURNALSCREEN_STRREF_CANCEL = 13727;
constexpr DWORD JOURNALSCREEN_STRREF_DELETE = 13957;
constexpr DWORD JOURNALSCREEN_STRREF_REVERT = 43700;
// Entry kinds besides open and finished: written here (notes among them), and from saved games.
constexpr WORD JOURNALSCREEN_KIND_MADE_HERE = 0;
constexpr WORD JOURNALSCREEN_KIND_OLD = 4;
constexpr COLORREF JOURNALSCREEN_EXPORT_FAILED_COLOR = RGB(255, 80, 80);

// The three panels that show a message with buttons; the note pop-up is not among them, so Enter
// and the panel reset can tell the two sorts apart.
BOOL IsJournalMessagePanel(DWORD nId)
{
    return nId == CSCREENJOURNAL_MESSAGE1_PANEL || nId == CSCREENJOURNAL_MESSAGE2_PANEL ||
           nId == CSCREENJOURNAL_MESSAGE3_PANEL;
}

} // namespace

CScreenJournal::CScreenJournal()
{
    FillTypingKeys(m_aKeys, CSCREENJOURNAL_NUM_KEYS, JOURNALSCREEN_NO_REPEAT);
    SelectVideoMode(0);
}

CScreenJournal::~CScreenJournal()
{
}

// Fills the main panel from m_nChapter and the game's journal. Whoever changes the chapter or its
// entries while the screen shows must call this afterwards. Without the panel or a game it does
// nothing.
void CScreenJournal::UpdateMainPanel()
{
    CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENJOURNAL_MAIN_PANEL);
    COrvGame* pGame = Game();
    if (pMain == nullptr || pGame == nullptr)
        return;
    // Looked up again on each refresh; it becomes null if the control is missing or is no scroll
    // bar.
    m_pWheelScrollBar = dynamic_cast<CUIControlScrollBar*>(pMain->GetControl(CSCREENJOURNAL_SCROLLBAR));
    if (auto* pTitle = dynamic_cast<CUIControlTextDisplay*>(pMain->GetControl(CSCREENJOURNAL_TITLE))) {
        // The old title is removed first, because the same control is filled again for each
        // chapter shown.
        pTitle->RemoveAll();
        pTitle->m_sLabelSeparator = " ";
        pTitle->DisplayString(CString(), CGameJournal::GetChapterTitle(m_nChapter), pTitle->m_rgbLabelColor,
                              pTitle->m_rgbTextColor, -1, FALSE, TRUE);
    }
    pGame->m_cJournal.DisplayChapter(m_nChapter,
                                     dynamic_cast<CUIControlTextDisplay*>(pMain->GetControl(CSCREENJOURNAL_ENTRIES)));
    pMain->InvalidateRect(nullptr);
}

// Any negative direction goes back one chapter, and zero or more goes forward one. At chapter 0 a
// step back gives -1, which is out of range, so neither the page nor the sound changes.
void CScreenJournal::TurnPage(int nDirection)
{
    const LONG nChapter = m_nChapter + (nDirection < 0 ? -1 : 1);
    if (nChapter < 0 || nChapter > CSCREENJOURNAL_LAST_CHAPTER)
        return;
    m_nChapter = nChapter;
    UpdateMainPanel();
    PlayGUISound(g_resPageTurn);
}

// Writes the chapter on show, which need not be the game's current one. Success is silent; a
// failure is told as coloured text on the world screen, if there is one.
void CScreenJournal::ExportChapter()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || pGame->m_cJournal.ExportChapter(m_nChapter))
        return;
    if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>()) {
        CString sText;
        sText.Format("Chapter %ld of the journal could not be written", (long)m_nChapter);
        pWorld->DisplayText(CString(), sText, 0, JOURNALSCREEN_EXPORT_FAILED_COLOR, -1,
                                                     FALSE);
    }
}

void CScreenJournal::ExportAll()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || pGame->m_cJournal.ExportAll())
        return;
    if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
        pWorld->DisplayText(CString(), CString("The journal could not be written"), 0,
                                                     JOURNALSCREEN_EXPORT_FAILED_COLOR, -1, FALSE);
}

// Gives a panel just for the note and message ids, so no other panel of this screen can be raised
// as a pop-up through it.
CUIPanel* CScreenJournal::PopupPanel(DWORD nPanelId)
{
    const BOOL bPopup = nPanelId == CSCREENJOURNAL_NOTE_PANEL || IsJournalMessagePanel(nPanelId);
    return bPopup ? m_cUIManager.GetPanel(nPanelId) : nullptr;
}

// Fills the pop-up from the fields its opener has stored, so the opener must set those before it
// calls SummonPopup.
void CScreenJournal::OnPopupSummoned(CUIPanel* pPanel)
{
    if (pPanel->m_nID == CSCREENJOURNAL_NOTE_PANEL)
        ResetNotePanel(pPanel);
    else
        ResetErrorPanel(pPanel);
}

void CScreenJournal::EnableMainPanel(BOOL bEnable)
{
    for (DWORD nId : {CSCREENJOURNAL_MAIN_PANEL, CSCREENJOURNAL_LEFT_PANEL, CSCREENJOURNAL_RIGHT_PANEL})
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nId))
            pPanel->SetEnabled(bEnable);
    // These follow the loop because its panel-wide SetEnabled would otherwise have the last word
    // on the right panel's portraits.
    EnableMenuBorders(bEnable, FALSE);
    if (m_cUIManager.GetPanel(CSCREENJOURNAL_RIGHT_PANEL) != nullptr)
        EnablePortraits(CSCREENJOURNAL_RIGHT_PANEL);
}

void CScreenJournal::ResetErrorPanel(CUIPanel* pPanel)
{
    // The panel itself tells the count, which OnErrorButtonClick later uses as its limit. Just
    // that many of the stored button strings are shown, so older strings beyond it do no harm.
    m_nNumErrorButtons = pPanel->m_nID == CSCREENJOURNAL_MESSAGE1_PANEL   ? 1
                         : pPanel->m_nID == CSCREENJOURNAL_MESSAGE2_PANEL ? 2
                                                                          : 3;
    FillMessagePanel(pPanel, CSCREENJOURNAL_MESSAGE_TEXT, FetchString(m_strErrorText), m_strErrorButtonText,
                     m_nNumErrorButtons);
}

CString CScreenJournal::CleanNoteText(const CString& sText)
{
    // Typed or pasted control bytes would reach the text files and the peers; line breaks stay.
    CString sClean;
    // The limit counts the bytes kept, not those read, so dropped control bytes use up none of the
    // note's length.
    for (int i = 0; i < sText.GetLength() && sClean.GetLength() < CGAMEJOURNAL_NOTE_MAX; ++i) {
        // Unsigned, because a letter above 0x7F would be negative as a signed char and be dropped
        // with the control bytes.
        const unsigned char c = (unsigned char)sText[i];
        if (c >= 0x20 || c == '\n')
            sClean += (char)c;
    }
    // Trimmed last, so text of nothing but blanks or line breaks comes out empty. "a", tab, "b",
    // carriage return, line feed ends as "ab": the tab and the return are dropped and the line
    // feed is trimmed.
    sClean.Trim();
    return sClean;
}

// Open entries cannot be deleted. An entry made here can be deleted but not reverted, an open one
// reverted but not deleted, and finished and old ones allow both.
BOOL CScreenJournal::CanDeleteKind(WORD nType)
{
    return nType == JOURNALSCREEN_KIND_MADE_HERE || nType == CGameJournalEntry::STATE_FINISHED ||
           nType == JOURNALSCREEN_KIND_OLD;
}

// Entries made here are left out. A kind that fails both this test and CanDeleteKind cannot be
// opened in the note pop-up at all.
BOOL CScreenJournal::CanRevertKind(WORD nType)
{
    return nType == CGameJournalEntry::STATE_OPEN || nType == CGameJournalEntry::STATE_FINISHED ||
           nType == JOURNALSCREEN_KIND_OLD;
}

// Adds the typed text to the chapter the game is in, even when another is on show, and then turns
// the screen to that chapter so the player sees the note. An open pop-up blocks it.
void CScreenJournal::AddNoteFromEdit()
{
    COrvGame* pGame = Game();
    CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENJOURNAL_MAIN_PANEL);
    auto* pEdit = pMain != nullptr ? dynamic_cast<CUIControlEditMultiLine*>(pMain->GetControl(CSCREENJOURNAL_NEW_NOTE))
                                   : nullptr;
    if (pGame == nullptr || pEdit == nullptr || GetTopPopup() != nullptr)
        return;
    const CString sText = CleanNoteText(pEdit->GetText());
    // Returning here, or when AddNote fails, leaves the typed text in the edit.
    if (sText.IsEmpty())
        return;
    CGameJournal& journal = pGame->m_cJournal;
    const int nChapter = CGameJournal::ClampChapter(pGame->GetChapter());
    // Past the chapter's count: the note goes last.
    if (!journal.AddNote(sText, (LONG)journal.GetChapter(nChapter).size(), JOURNALSCREEN_KIND_MADE_HERE))
        return;
    {
        // The guard's own block ends the lock before the page is rebuilt.
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        pEdit->ClearText();
        m_cUIManager.ReleaseCapture();
    }
    LogPrintf("Journal screen: a note added to chapter %d\n", nChapter);
    m_nChapter = nChapter;
    UpdateMainPanel();
}

// Opens the note pop-up on one entry of the shown chapter. nEntry counts every entry in the list,
// including those the local party's mask hides. A bad index, another open pop-up or a kind that
// can be neither deleted nor reverted opens nothing.
void CScreenJournal::OpenEntryNote(LONG nEntry)
{
    COrvGame* pGame = Game();
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENJOURNAL_NOTE_PANEL);
    if (pGame == nullptr || pPanel == nullptr || GetTopPopup() != nullptr)
        return;
    const std::vector<CGameJournalEntry>& aList = pGame->m_cJournal.GetChapter(CGameJournal::ClampChapter(m_nChapter));
    if (nEntry < 0 || (size_t)nEntry >= aList.size())
        return;
    const WORD nType = pGame->m_cJournal.GetEntryType(nEntry);
    if (!CanDeleteKind(nType) && !CanRevertKind(nType)) {
        LogPrintf("Journal screen: entry %ld is of kind %u, which is not edited\n", (long)nEntry, (unsigned)nType);
        return;
    }
    m_nNoteEntry = nEntry;
    // The string reference is kept beside the index, since the list may change while the pop-up is
    // open. NoteEntryVisibleIndex compares the two before the entry is touched.
    m_nNoteStrref = aList[(size_t)nEntry].m_nStrref;
    // Comes after both fields are set, because ResetNotePanel reads them to fill the pop-up.
    SummonPopup(CSCREENJOURNAL_NOTE_PANEL);
    if (CUIControlBase* pEdit = pPanel->GetControl(CSCREENJOURNAL_NOTE_EDIT))
        m_cUIManager.SetCapture(pEdit, CUIManager::KEYBOARD);
}

// Fills the edit and sets the buttons for the entry noted by OpenEntryNote. If that entry is gone,
// the edit is emptied and cancel is the one button left enabled.
void CScreenJournal::ResetNotePanel(CUIPanel* pPanel)
{
    COrvGame* pGame = Game();
    const BOOL bEntry = pGame != nullptr && NoteEntryVisibleIndex() >= 0;
    const WORD nType = bEntry ? pGame->m_cJournal.GetEntryType(m_nNoteEntry) : 0xFFFF;
    if (auto* pEdit = dynamic_cast<CUIControlEditMultiLine*>(pPanel->GetControl(CSCREENJOURNAL_NOTE_EDIT)))
        pEdit->SetText(bEntry ? pGame->m_cJournal.GetEntryText(m_nNoteEntry) : CString());
    // Delete and revert follow the entry's kind, and revert also needs an edited text to throw
    // away. An open entry with no edit offers just done and cancel.
    const struct {
        DWORD nId;
        DWORD nStrref;
        BOOL bEnabled;
    } aButtons[] = {
        {CSCREENJOURNAL_NOTE_DONE, JOURNALSCREEN_STRREF_OK, bEntry},
        {CSCREENJOURNAL_NOTE_CANCEL, JOURNALSCREEN_STRREF_CANCEL, TRUE},
        {CSCREENJOURNAL_NOTE_DELETE, JOURNALSCREEN_STRREF_DELETE, bEntry && CanDeleteKind(nType)},
        {CSCREENJOURNAL_NOTE_REVERT, JOURNALSCREEN_STRREF_REVERT,
         bEntry && CanRevertKind(nType) && pGame->m_cJournal.HasEditedText(m_nNoteEntry)},
    };
    for (const auto& button : aButtons)
        if (auto* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl(button.nId))) {
            pButton->SetText(FetchString(button.nStrref));
            pButton->SetEnabled(button.bEnabled);
        }
}

// Checks that the noted entry is still there and turns its place in the full list into its place
// among the entries the local party can see. It returns -1 if the entry is gone, replaced or
// hidden.
LONG CScreenJournal::NoteEntryVisibleIndex() const
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_nNoteEntry < 0)
        return -1;
    const std::vector<CGameJournalEntry>& aList = pGame->m_cJournal.GetChapter(CGameJournal::ClampChapter(m_nChapter));
    // Should an earlier entry be removed, the index would point at the next one; its different
    // string reference gives that away.
    if ((size_t)m_nNoteEntry >= aList.size() || aList[(size_t)m_nNoteEntry].m_nStrref != m_nNoteStrref)
        return -1;
    const BYTE nMask = CGameJournal::GetLocalPartyMask();
    LONG nVisible = 0;
    // Counts the visible entries before the noted one. With party mask 1, entry masks 1, 2, 1 and
    // noted entry 2, just entry 0 counts and the result is 1.
    for (LONG i = 0; i < m_nNoteEntry; ++i)
        nVisible += (aList[(size_t)i].m_nMask & nMask) != 0 ? 1 : 0;
    return (aList[(size_t)m_nNoteEntry].m_nMask & nMask) != 0 ? nVisible : -1;
}

// Stores the edited text, if it changed, and closes the pop-up. It is reached from the done button
// and from Enter, and does nothing unless the note pop-up is on top.
void CScreenJournal::AcceptEntryNote()
{
    COrvGame* pGame = Game();
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENJOURNAL_NOTE_PANEL);
    if (pGame == nullptr || pPanel == nullptr || GetTopPopup() != pPanel)
        return;
    const LONG nVisible = NoteEntryVisibleIndex();
    auto* pEdit = dynamic_cast<CUIControlEditMultiLine*>(pPanel->GetControl(CSCREENJOURNAL_NOTE_EDIT));
    if (nVisible < 0) {
        LogPrintf("Journal screen: the entry of the note pop-up is gone; nothing changed\n");
    } else if (pEdit != nullptr) {
        CGameJournal& journal = pGame->m_cJournal;
        // Cleaned before the comparison, so blanks added at the ends do not count as a change.
        const CString sText = CleanNoteText(pEdit->GetText());
        const WORD nType = journal.GetEntryType(m_nNoteEntry);
        // An unchanged story text gains no edited copy; emptying a story entry keeps it.
        if (sText != journal.GetEntryText(m_nNoteEntry) && (!sText.IsEmpty() || CanDeleteKind(nType)))
            journal.SetEntryText(nVisible, sText);
    }
    // Forgotten before the pop-up closes, so no later call can act on this entry.
    m_nNoteEntry = -1;
    OnPopupCancel();
}

// Cancel matches none of the branches and just closes the pop-up. Delete or revert on an entry
// that has gone ends the same way, with nothing changed.
void CScreenJournal::OnNoteButton(DWORD nId)
{
    COrvGame* pGame = Game();
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENJOURNAL_NOTE_PANEL);
    if (pGame == nullptr || pPanel == nullptr || GetTopPopup() != pPanel)
        return;
    if (nId == CSCREENJOURNAL_NOTE_DONE) {
        AcceptEntryNote();
        return;
    }
    const LONG nVisible = NoteEntryVisibleIndex();
    // The two calls below count differently: SetEntryText takes the place among visible entries,
    // RevertEntry the place in the full list. Deleting is setting an empty text, just as when an
    // emptied note is accepted.
    CGameJournal& journal = pGame->m_cJournal;
    if (nVisible >= 0 && nId == CSCREENJOURNAL_NOTE_DELETE && CanDeleteKind(journal.GetEntryType(m_nNoteEntry)))
        journal.SetEntryText(nVisible, CString());
    else if (nVisible >= 0 && nId == CSCREENJOURNAL_NOTE_REVERT && CanRevertKind(journal.GetEntryType(m_nNoteEntry)))
        journal.RevertEntry(m_nNoteEntry);
    m_nNoteEntry = -1;
    OnPopupCancel();
}

// Asks how to rest if the game allows it, or else shows the refusal. The state, text and button
// strings are set before SummonPopup because ResetErrorPanel reads them.
void CScreenJournal::OnRestButton()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    DWORD nRefusal = (DWORD)-1;
    if (pGame->CanRest(nRefusal, FALSE)) {
        // Marks the message as the rest question. With 0, OnErrorButtonClick closes the message
        // and does nothing more.
        m_nErrorState = 1;
        m_strErrorText = JOURNALSCREEN_STRREF_REST;
        for (int i = 0; i < CSCREENJOURNAL_ERROR_BUTTONS; ++i)
            m_strErrorButtonText[i] = JOURNALSCREEN_STRREF_REST_BUTTONS[i];
        SummonPopup(CSCREENJOURNAL_MESSAGE3_PANEL);
    } else {
        m_nErrorState = 0;
        m_strErrorText = nRefusal;
        m_strErrorButtonText[0] = JOURNALSCREEN_STRREF_OK;
        SummonPopup(CSCREENJOURNAL_MESSAGE1_PANEL);
    }
}

// Closes the message and, if it was the rest question, carries out the answer. Enter also comes
// here, as button 0.
void CScreenJournal::OnErrorButtonClick(int nButton)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || GetTopPopup() == nullptr)
        return;
    // The limit was set by the panel now shown: a refusal has one button, so 0 is taken and 1 is
    // logged and ignored.
    if (nButton < 0 || nButton >= m_nNumErrorButtons) {
        LogPrintf("Journal screen: the message has no button %d\n", nButton);
        return;
    }
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // The pop-up closes before the rest begins, and on every valid answer.
    DismissPopup();
    if (m_nErrorState != 1 || nButton == 2)
        return;
    // The flag is global and holds for this one call to Rest; it is cleared straight after, so a
    // rest begun elsewhere does not inherit it.
    g_bRestUntilHealed = nButton == 1;
    pGame->Rest(1, 0);
    g_bRestUntilHealed = FALSE;
}

// Closes the top pop-up without giving an answer, so the rest question ends with no rest.
void CScreenJournal::OnPopupCancel()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    DismissPopup();
}

void CScreenJournal::OnLeave()
{
    // Pop-ups can be stacked, so they are closed one by one from the top until none is left.
    while (GetTopPopup() != nullptr)
        OnPopupCancel();
}

void CScreenJournal::SelectCharacter(LONG nSlot)
{
    COrvGame* pGame = Game();
    // A slot with no party member is ignored, which keeps the present selection.
    if (pGame == nullptr || nSlot < 0 || nSlot >= (LONG)pGame->m_nCharacters)
        return;
    CScreenBase::SelectCharacter(nSlot);
    if (CUIPanel* pRight = m_cUIManager.GetPanel(CSCREENJOURNAL_RIGHT_PANEL))
        pRight->InvalidateRect(nullptr);
}

// Handles each pressed key in turn, the pop-up on top deciding what Enter, Escape and the page
// keys do.
void CScreenJournal::OnKeyDown(SHORT nKeys)
{
    OnPressedKeys(m_aPressedKeys, nKeys, [this](BYTE nKey) {
        // An export under an open question would write a chapter the player is not looking at
        // and answer nothing: the keys wait until the pop-up is closed.
        if (m_bCtrlKeyDown && (nKey == 'A' || nKey == 'S')) {
            if (GetTopPopup() == nullptr) {
                if (nKey == 'A')
                    ExportAll();
                else
                    ExportChapter();
            }
            // The key counts as taken even when a pop-up held the export back, so Ctrl+A and
            // Ctrl+S do not fall through to the side bar.
            return TRUE;
        }
        switch (nKey) {
        // Enter gives a message its first button, which for the rest question means a plain rest,
        // and accepts the note. With no pop-up it does nothing.
        case VK_RETURN:
            if (GetTopPopup() != nullptr && IsJournalMessagePanel(GetTopPopup()->m_nID))
                OnErrorButtonClick(0);
            else if (GetTopPopup() != nullptr && GetTopPopup()->m_nID == CSCREENJOURNAL_NOTE_PANEL)
                AcceptEntryNote();
            return TRUE;
        // One press closes one pop-up; the screen is left for the world once none is open.
        case VK_ESCAPE:
            if (GetTopPopup() != nullptr)
                OnPopupCancel();
            else
                SwitchTo(ScreenOf<CScreenWorld>());
            return TRUE;
        case VK_PRIOR:
        case VK_NEXT:
            // The chapter must not change under the note pop-up, whose entry is looked up in the
            // chapter on show.
            if (GetTopPopup() == nullptr) {
                m_cUIManager.KillToolTip();
                TurnPage(nKey == VK_PRIOR ? -1 : 1);
            }
            return TRUE;
        default:
            break;
        }
        TakeSideBarKey(nKey);
        return TRUE;
    });
}

void CScreenJournal::OnInitialize()
{
    // The panels must be loaded first, as OnGameInit looks up the pop-ups to hide them.
    LoadMenuPanels(CResRef(JOURNALSCREEN_PANEL_FILE));
    OnGameInit();
}

// Puts the screen back to its start for a new game: first member, the game's own chapter, no noted
// entry and no pop-ups.
void CScreenJournal::OnGameInit()
{
    m_nSelectedCharacter = 0;
    m_pWheelScrollBar = nullptr;
    m_aPopups.clear();
    COrvGame* pGame = Game();
    m_nChapter = CGameJournal::ClampChapter(pGame != nullptr ? pGame->GetChapter() : 0);
    m_nNoteEntry = -1;
    for (DWORD nId : {CSCREENJOURNAL_MESSAGE1_PANEL, CSCREENJOURNAL_MESSAGE2_PANEL, CSCREENJOURNAL_MESSAGE3_PANEL,
                      CSCREENJOURNAL_NOTE_PANEL})
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nId)) {
            // Pop-ups start inactive and are not drawn while they are.
            pPanel->SetActive(FALSE);
            pPanel->SetInactiveRender(FALSE);
        }
}

void CScreenJournal::OnActivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    LogPrintf("Journal screen: chapter %ld\n", (long)m_nChapter);
    // OnDeactivate makes the same call on the way out, but there just when the world is not
    // paused.
    if (HostHandsOverPause())
        ScreenOf<CScreenWorld>()->TogglePauseGame(0, 1, 0);
    const BOOL bDouble = pApp != nullptr && pApp->m_bDoubleSize1;
    m_fontKorvas.SetResRef(CResRef("KORVAS"), bDouble, TRUE);
    m_fontTool.SetResRef(CResRef("TOOLFONT"), bDouble, TRUE);
    // Without loaded panels there is nothing to fill; the fonts are already set by then.
    if (!m_cUIManager.m_bLoaded)
        return;
    UpdateMainPanel();
    UpdateCursorShape(0);
    if (m_cUIManager.GetPanel(CSCREENJOURNAL_RIGHT_PANEL) != nullptr)
        EnablePortraits(CSCREENJOURNAL_RIGHT_PANEL);
    if (pApp != nullptr && pApp->m_pCursor != nullptr)
        pApp->m_pCursor->SetCursor(0, FALSE);
    m_cUIManager.InvalidateRect(nullptr);
}

// Undoes OnActivate: hands the pause over again where that applies, lets go of the fonts and
// removes any tooltip still showing.
void CScreenJournal::OnDeactivate()
{
    if (HostHandsOverPause() && !ScreenOf<CScreenWorld>()->m_bPaused)
        ScreenOf<CScreenWorld>()->TogglePauseGame(0, 1, 0);
    m_fontKorvas.SetResRef(CResRef(), FALSE, FALSE);
    m_fontTool.SetResRef(CResRef(), FALSE, FALSE);
    m_cUIManager.KillToolTip();
}

void CScreenJournal::OnDestroy()
{
    // The stack and the scroll bar pointer refer to the manager's panels and controls, so both are
    // cleared before Unload.
    m_aPopups.clear();
    m_pWheelScrollBar = nullptr;
    m_cUIManager.Unload();
}

void CScreenJournal::OnAsyncTick()
{
    // The game goes on beneath the journal while it is open.
    AdvanceGameBeneath();
}

void CScreenJournal::OnSyncTick()
{
    RenderMenuFrame();
}
