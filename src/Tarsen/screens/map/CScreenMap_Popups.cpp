// The area map screen's pop-ups (the messages, the rest question and the note pop-up) and the
// note operations of its buttons. The notes themselves, with their session messages, are the
// area's CGameAreaNotes.
#include "Tarsen/screens/map/CScreenMap.h"
#include "Tarsen/TarsenSounds.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameAreaNotes.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "Tarsen/screens/map/CUIControlButtonAreaMap.h"
#include "Tarsen/screens/map/CUIControlButtonMapNote.h"
#include "Tarsen/screens/map/CUIControlButtonMapNoteColor.h"
#include "Tarsen/screens/map/CUIControlButtonMapNoteToggle.h"
#include "Tarsen/screens/map/CUIControlEditMultiLineMapNote.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The area whose map is on show, asked of the map control each time and not stored here, so the
// note operations below follow the map when it changes area. Null both without a map control and
// while the control has no area; callers must expect either.
CGameArea* ShownArea(const CScreenMap& screen)
{
    CUIControlButtonAreaMap* pMap = screen.GetMapControl();
    return pMap != nullptr ? pMap->GetArea() : nullptr;
}

} // namespace

// Limits the text by the characters kept, not by those read, so dropped ones use up no room. "A",
// tab, "B", CR, LF, "C" comes out as "AB", LF, "C".
CString CScreenMap::CleanNoteText(const CString& sText)
{
    CString sClean;
    for (int i = 0; i < sText.GetLength() && sClean.GetLength() < CGAMEAREANOTES_TEXT_MAX; ++i) {
        // The cast to unsigned matters: where char is signed, letters from 0x80 up would be
        // negative, fall below 0x20 and be lost with the control characters.
        const unsigned char c = (unsigned char)sText[i];
        if (c >= 0x20 || c == '\n')
            sClean += (char)c;
    }
    return sClean;
}

CUIPanel* CScreenMap::PopupPanel(DWORD nPanelId)
{
    return GetPanel(nPanelId);
}

// Also called at the end of OnPopupSummoned, so the flag is worked out from the panel now on top
// in both cases. A note pop-up that comes back from under another one sets it again after
// OnPopupDismissed cleared it.
void CScreenMap::OnPopupUncovered(CUIPanel* pPanel)
{
    m_bNoteEditorOpen = pPanel->m_nID == CSCREENMAP_NOTE_PANEL;
}

// Fills the panel from members that the opener must have set before SummonPopup: the error state
// and texts for messages, m_nCurrentNoteId for the note pop-up.
void CScreenMap::OnPopupSummoned(CUIPanel* pPanel)
{
    switch (pPanel->m_nID) {
    case CSCREENMAP_MESSAGE_PANEL:
    case CSCREENMAP_QUESTION_PANEL:
    case CSCREENMAP_CHOICE_PANEL: ResetErrorPanel(pPanel); break;
    case CSCREENMAP_NOTE_PANEL: ResetNotePanel(pPanel); break;
    default: SN_ASSERT(FALSE, "FALSE"); break;
    }
    OnPopupUncovered(pPanel);
}

void CScreenMap::EnableMainPanel(BOOL bEnable)
{
    for (DWORD nId : {CSCREENMAP_MAIN_PANEL, CSCREENMAP_LEFT_PANEL, CSCREENMAP_RIGHT_PANEL})
        if (CUIPanel* pPanel = GetPanel(nId))
            pPanel->SetActive(bEnable);
    EnableMenuBorders(bEnable, TRUE);
    EnablePortraits(CSCREENBASE_PORTRAIT_PANEL);
}

void CScreenMap::ResetErrorPanel(CUIPanel* pPanel)
{
    // Panel 3 gives 1 button, 4 gives 2 and 50 gives 3. The count also bounds what
    // OnErrorButtonClick accepts, and it keeps old texts out: a message after the rest question
    // overwrites only text 0, while 1 and 2 still hold the question's.
    m_nNumErrorButtons = pPanel->m_nID == CSCREENMAP_MESSAGE_PANEL ? 1 : pPanel->m_nID == CSCREENMAP_QUESTION_PANEL ? 2 : 3;
    // The panel file is data: a pop-up without its text or buttons shows what it has.
    FillMessagePanel(pPanel, CSCREENMAP_MESSAGE_TEXT, FetchString(m_strErrorText), m_strErrorButtonText,
                     m_nNumErrorButtons);
}

void CScreenMap::ResetNotePanel(CUIPanel* pPanel)
{
    const std::pair<DWORD, DWORD> aTexts[] = {{CSCREENMAP_NOTE_DONE, CSCREENMAP_STRREF_DONE},
                                              {CSCREENMAP_NOTE_CANCEL, CSCREENMAP_STRREF_CANCEL},
                                              {CSCREENMAP_NOTE_DELETE, CSCREENMAP_STRREF_DELETE}};
    for (const auto& text : aTexts)
        if (auto* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl(text.first)))
            pButton->SetText(FetchString(text.second));
    const CUIControlButtonMapNote* pFlag = FindMarker(m_nCurrentNoteId);
    // Without a flag, as for a new note, the colour starts at 0. A flag with sequence 3 selects
    // button 7 (4 + 3).
    const WORD nColour = pFlag != nullptr ? pFlag->GetSequence() : 0;
    for (int n = 0; n < CSCREENMAP_NOTE_COLORS; ++n)
        if (auto* pColour = dynamic_cast<CUIControlButtonMapNoteColor*>(pPanel->GetControl(CSCREENMAP_NOTE_COLOR + (DWORD)n)))
            pColour->SetSelected(n == nColour);
    if (CGameArea* pArea = ShownArea(*this))
        pArea->m_pNotes->m_nColour = (BYTE)std::min<WORD>(nColour, CGAMEAREANOTES_LAST_SEQUENCE);
}

// Done on a message or question counts as its button 0, so on the rest question it starts a plain
// rest.
void CScreenMap::OnPopupDone()
{
    CUIPanel* pTop = IsPopupOpen();
    if (pTop == nullptr)
        return;
    if (pTop->m_nID == CSCREENMAP_NOTE_PANEL) {
        AcceptNote();
        return;
    }
    OnErrorButtonClick(0);
}

// SubmitEdit takes no arguments: it works from what the notes already hold. The point comes from
// OpenNote and the colour from ResetNotePanel or OnNoteColorButton, so only the text is still to
// be stored, and that must happen before the call.
void CScreenMap::AcceptNote()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CGameArea* pArea = ShownArea(*this);
    SN_ASSERT(pArea != NULL, "pArea != NULL");
    CUIPanel* pPanel = GetPanel(CSCREENMAP_NOTE_PANEL);
    SN_ASSERT(pPanel != NULL, "pPanel != NULL");
    auto* pEdit = dynamic_cast<CUIControlEditMultiLine*>(pPanel->GetControl(CSCREENMAP_NOTE_EDIT));
    SN_ASSERT(pEdit != NULL, "pEdit != NULL");
    CGameAreaNotes& notes = *pArea->m_pNotes;
    notes.m_sEditText = CleanNoteText(pEdit->GetText());
    notes.SubmitEdit();
    DismissPopup();
}

// Closes the top pop-up without SubmitEdit, so text typed into the note is not handed on.
void CScreenMap::OnPopupCancel()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    DismissPopup();
}

void CScreenMap::OnErrorButtonClick(int nButton)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CUIPanel* pTop = IsPopupOpen();
    // The note pop-up has its own buttons, and m_nErrorState may still describe an earlier
    // message, so it must not be acted on here.
    if (pTop == nullptr || pTop->m_nID == CSCREENMAP_NOTE_PANEL)
        return;
    SN_ASSERT(0 <= nButton && nButton < m_nNumErrorButtons, "0 <= nButton && nButton < GetNumErrorButtons()");
    switch (m_nErrorState) {
    case CSCREENMAP_STATE_MESSAGE:
        if (nButton == 0)
            DismissPopup();
        break;
    // Button 0 rests, 1 rests until healed, 2 cancels. The question is closed first, whichever was
    // pressed.
    case CSCREENMAP_STATE_REST: {
        DismissPopup();
        COrvGame* pGame = Game();
        if (pGame == nullptr || nButton == 2)
            break;
        // Rest has no parameter for this choice, so it travels in a global that is set just before
        // the call and cleared right after, lest a later rest inherit it.
        g_bRestUntilHealed = nButton == 1 ? TRUE : FALSE;
        pGame->Rest(1, FALSE);
        g_bRestUntilHealed = FALSE;
        break;
    }
    default: SN_ASSERT(FALSE, "FALSE"); break;
    }
}

// CanRest answers 1 when resting is possible; otherwise the strref it left in nStrref becomes the
// message. State and texts are set before SummonPopup because ResetErrorPanel reads them while the
// panel is being filled.
void CScreenMap::OnRestButton()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != NULL, "pGame != NULL");
    DWORD nStrref = 0;
    if (pGame->CanRest(nStrref, FALSE) == 1) {
        m_nErrorState = CSCREENMAP_STATE_REST;
        m_strErrorText = CSCREENMAP_STRREF_REST_QUESTION;
        m_strErrorButtonText[0] = CSCREENMAP_STRREF_REST;
        m_strErrorButtonText[1] = CSCREENMAP_STRREF_REST_HEALED;
        m_strErrorButtonText[2] = CSCREENMAP_STRREF_CANCEL;
        SummonPopup(CSCREENMAP_CHOICE_PANEL);
    } else {
        m_nErrorState = CSCREENMAP_STATE_MESSAGE;
        m_strErrorText = nStrref;
        m_strErrorButtonText[0] = CSCREENMAP_STRREF_DONE;
        SummonPopup(CSCREENMAP_MESSAGE_PANEL);
    }
}

void CScreenMap::OnWorldMapButton()
{
    CScreenWorldMap* pWorldMap = ScreenOf<CScreenWorldMap>();
    SN_ASSERT(pWorldMap != NULL, "pWorldMap != NULL");
    if (pWorldMap == nullptr)
        return;
    // From the area map the world map only shows: no exit side, and nobody may choose a journey.
    // It takes its own screen's lock, so ours is not held around it.
    pWorldMap->SetupMap(CSCREENWORLDMAP_MODE_VIEW, 8, FALSE);
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    SwitchTo(pWorldMap);
}

// With a flag id the text comes from that flag's strref, and nothing opens if it has none. With -1
// the point is searched first, and a note found there lends its marker id, so the existing note is
// edited; only if none is found does the id stay -1 for a new note.
void CScreenMap::OpenNote(const POINT& ptArea, LONG nFlagId)
{
    CGameArea* pArea = ShownArea(*this);
    COrvGame* pGame = Game();
    CUIPanel* pPanel = GetPanel(CSCREENMAP_NOTE_PANEL);
    if (pArea == nullptr || pGame == nullptr || pPanel == nullptr || pGame->m_bMapNotes == 0)
        return;
    CGameAreaNotes& notes = *pArea->m_pNotes;
    CAreaNoteRecord* pNote = nullptr;
    if (nFlagId != -1) {
        const DWORD nStrref = notes.GetNoteStrref(nFlagId);
        if (nStrref == CGAMEAREANOTES_NO_STRREF)
            return;
        notes.m_sEditText = FetchString(nStrref);
    } else {
        pNote = notes.FindNoteAtPoint(ptArea.x, ptArea.y);
        notes.m_sEditText = pNote != nullptr ? FetchString(pNote->m_strref) : CString();
        nFlagId = pNote != nullptr ? pNote->m_markerId : -1;
    }
    m_nCurrentNoteId = nFlagId;
    // Each coordinate is held to the unsigned 16-bit range: -5 becomes 0 and 70000 becomes 65535.
    notes.m_ptEdit = POINT{std::clamp<LONG>(ptArea.x, 0, 0xFFFF), std::clamp<LONG>(ptArea.y, 0, 0xFFFF)};
    auto* pEdit = dynamic_cast<CUIControlEditMultiLine*>(pPanel->GetControl(CSCREENMAP_NOTE_EDIT));
    if (pEdit != nullptr)
        pEdit->SetText(notes.m_sEditText);
    m_nSecondCharacter = -1;
    SummonPopup(CSCREENMAP_NOTE_PANEL);
    // The keyboard is given to the edit field only after SummonPopup, since ReleasePopupInput
    // drops the capture when a pop-up comes up.
    if (pEdit != nullptr)
        m_cUIManager.SetCapture(pEdit, CUIManager::KEYBOARD);
}

// The control id carries the colour: id 6 means colour 2 (6 - 4). The subtraction cannot wrap,
// because the control table builds colour buttons only from id 4 up.
void CScreenMap::OnNoteColorButton(DWORD nId)
{
    CUIPanel* pPanel = GetPanel(CSCREENMAP_NOTE_PANEL);
    CGameArea* pArea = ShownArea(*this);
    if (pPanel == nullptr || pArea == nullptr)
        return;
    auto* pChosen = dynamic_cast<CUIControlButtonMapNoteColor*>(pPanel->GetControl(nId));
    if (pChosen != nullptr && pChosen->IsValid())
        pArea->m_pNotes->m_nColour =
            (BYTE)std::min<DWORD>(nId - CSCREENMAP_NOTE_COLOR, CGAMEAREANOTES_LAST_SEQUENCE);
    for (int n = 0; n < CSCREENMAP_NOTE_COLORS; ++n)
        if (auto* pColour = dynamic_cast<CUIControlButtonMapNoteColor*>(pPanel->GetControl(CSCREENMAP_NOTE_COLOR + (DWORD)n)))
            pColour->SetSelected(pColour->m_nID == nId);
    // The click may have moved the keyboard away, so it is given back to the edit field and typing
    // can go on.
    if (CUIControlBase* pEdit = pPanel->GetControl(CSCREENMAP_NOTE_EDIT))
        m_cUIManager.SetCapture(pEdit, CUIManager::KEYBOARD);
}

// A new note (-1) has nothing to remove, so Delete then only closes the pop-up.
void CScreenMap::OnNoteDelete()
{
    CGameArea* pArea = ShownArea(*this);
    if (pArea != nullptr && m_nCurrentNoteId != -1)
        pArea->m_pNotes->RemoveNote(m_nCurrentNoteId);
    OnPopupCancel();
}

void CScreenMap::OnNotesToggle()
{
    COrvGame* pGame = Game();
    CUIControlButtonAreaMap* pMap = GetMapControl();
    if (pGame == nullptr || pMap == nullptr)
        return;
    // The setting is kept in the game, not in this screen, and OpenNote refuses to open while it
    // is 0. Any nonzero value turns to 0, and 0 turns to 1.
    pGame->m_bMapNotes = pGame->m_bMapNotes != 0 ? 0 : 1;
    pMap->ShowNoteControls(pGame->m_bMapNotes);
    pMap->Invalidate();
    if (CUIPanel* pPanel = GetPanel(CSCREENMAP_MAIN_PANEL))
        if (auto* pToggle = dynamic_cast<CUIControlButtonMapNoteToggle*>(pPanel->GetControl(CSCREENMAP_NOTES_TOGGLE)))
            pToggle->SetSelected(pGame->m_bMapNotes);
}
