// The movies screen. The list holds the names that remain after the descriptions are looked
// up, so an item's value is always the index of its name in the list.
#include "Tarsen/screens/movies/CScreenMovies.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/screens/CTarsenProjector.h"
#include "Tarsen/TarsenScreens.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/sound/CSoundMixer.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR MOVIES_PANEL_FILE = "GUIMOVIE";
constexpr int MOVIES_MENU_SONG = 1;

// PrintScreen waits 255 updates before it repeats; every other key fires once.
const BYTE s_aMovieKeys[CSCREENMOVIES_NUM_KEYS] = {
    VK_SNAPSHOT, VK_RETURN, VK_END, VK_HOME, VK_LEFT, VK_RIGHT, VK_BACK, VK_DELETE, VK_SPACE, 'A', 'B', 'C',
    'D',         'E',       'F',    'G',     'H',     'I',      'J',    'K',       'L',      'M', 'N', 'O',
    VK_ESCAPE,   'Q',       'R',    'S',     'T',     'U',      'V',    'W',       'X',      'Y', 'Z', '0',
    '1',         '2',       '3',    '4',     '5',     '6',      '7',    '8',       '9',      VK_INSERT,
};

} // namespace

CScreenMovies::CScreenMovies()
{
    // The table is sized by the same constant as the loop: an entry too few would silently become
    // key 0, one too many would not compile.
    for (int i = 0; i < CSCREENMOVIES_NUM_KEYS; ++i)
        m_aKeys[i] = CKeyInfo(s_aMovieKeys[i], s_aMovieKeys[i] == VK_SNAPSHOT ? 255 : 0, 0);
    SelectVideoMode(0);
}

CScreenMovies::~CScreenMovies()
{
    FreeMovies();
}

// The screen owns both the list and the strings in it. Nulling the pointer makes a second call
// harmless, which matters because Leave, OnDestroy and the destructor all come here.
void CScreenMovies::FreeMovies()
{
    if (m_pMovies == nullptr)
        return;
    // The list hands back untyped pointers; without the cast, delete would not run the CString
    // destructor.
    while (!m_pMovies->IsEmpty())
        delete static_cast<CString*>(m_pMovies->RemoveHead());
    delete m_pMovies;
    m_pMovies = nullptr;
}

CUIPanel* CScreenMovies::GetPanel() const
{
    return const_cast<CUIManager&>(m_cUIManager).GetPanel(CSCREENMOVIES_PANEL);
}

// Null when the panel or the control is missing or the control is of another type; callers go on
// without a visible list.
CUIControlTextDisplay* CScreenMovies::GetList() const
{
    CUIPanel* pPanel = GetPanel();
    return pPanel != nullptr ? dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CSCREENMOVIES_LIST)) : nullptr;
}

// Gives the scroll bar the keyboard, so keys passed to the UI manager in OnKeyDown can move the
// list.
void CScreenMovies::FocusScrollBar()
{
    CUIPanel* pPanel = GetPanel();
    CUIControlBase* pScroll = pPanel != nullptr ? pPanel->GetControl(CSCREENMOVIES_SCROLL) : nullptr;
    if (pScroll != nullptr)
        m_cUIManager.SetCapture(pScroll, CUIManager::KEYBOARD);
}

void CScreenMovies::EnablePlay()
{
    CUIPanel* pPanel = GetPanel();
    if (pPanel == nullptr)
        return;
    auto* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl(CSCREENMOVIES_PLAY));
    SN_ASSERT(pButton != nullptr, "pButton != NULL");
    // Play can be pressed only while a movie is chosen, so this has to run after m_nSelectedItem
    // changes.
    pButton->SetEnabled(m_nSelectedItem != -1);
}

// Takes over the application's movie list and fills the display from it. The previous list must
// already be freed, as Leave does, and nMode is kept to decide where Leave goes.
void CScreenMovies::StartMovies(int nMode)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    SN_ASSERT(m_pMovies == nullptr, "m_pMovies == NULL");
    m_pMovies = pApp != nullptr ? pApp->GetMovieList() : nullptr;
    SN_ASSERT(m_pMovies != nullptr, "m_pMovies != NULL");
    m_nReturnMode = nMode;
    m_nSelectedItem = -1;
    CUIControlTextDisplay* pText = GetList();
    if (pText != nullptr) {
        pText->RemoveAll();
        pText->m_rgbHighlightColor = CSCREENMOVIES_HOVER;
    }
    COrvGame* pGame = pApp->GetObjectGame();
    LONG nIndex = 0;
    for (POSITION pos = m_pMovies->GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on, so the entry's own position is saved first; removing it then
        // leaves the walk intact.
        const POSITION posName = pos;
        CString* pName = static_cast<CString*>(m_pMovies->GetNext(pos));
        CString sText;
        if (pGame != nullptr)
            pGame->m_cRuleTables.GetMovieDescription(*pName, sText);
        // Dropping the name keeps both lists in step: of three names where the second has no
        // description, the first is item 0 and the third item 1, in m_pMovies as on screen.
        // Without a game there are no descriptions and the list ends up empty.
        if (sText.IsEmpty()) {
            delete pName;
            m_pMovies->RemoveAt(posName);
            continue;
        }
        if (pText != nullptr)
            pText->DisplayString(CString(), sText, pText->m_rgbLabelColor, pText->m_rgbTextColor, nIndex, FALSE, TRUE);
        ++nIndex;
    }
    if (pText != nullptr)
        pText->SetTopString(pText->FindItemByIndex(0));
}

// Moves the highlight from the old item to the new one; -1 clears the choice. Choosing the same
// item again changes nothing.
void CScreenMovies::SelectMovie(LONG nIndex)
{
    if (nIndex == m_nSelectedItem)
        return;
    CUIControlTextDisplay* pText = GetList();
    if (pText != nullptr) {
        // The old item must get its normal colour back while m_nSelectedItem still names it.
        if (m_nSelectedItem != -1)
            pText->SetItemTextColor(pText->FindItemByIndex(m_nSelectedItem), pText->m_rgbTextColor);
        if (nIndex != -1)
            pText->SetItemTextColor(pText->FindItemByIndex(nIndex), CSCREENMOVIES_SELECTED);
    }
    m_nSelectedItem = nIndex;
    FocusScrollBar();
    EnablePlay();
}

// Saves the place in the music on the application object and sets the flag that makes the next
// OnActivate resume from it.
void CScreenMovies::RememberMusic()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    pApp->m_nLoadMusicSection = pApp->cSoundMixer.GetMusicSection();
    pApp->m_nLoadMusicPosition = pApp->cSoundMixer.GetMusicPosition();
    m_bMusicKept = TRUE;
}

void CScreenMovies::PlaySelectedMovie()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (m_nSelectedItem == -1 || m_pMovies == nullptr || pApp == nullptr || pApp->m_pProjector == nullptr)
        return;
    POSITION pos = m_pMovies->FindIndex(m_nSelectedItem);
    SN_ASSERT(pos != nullptr, "pos != NULL");
    // A copy of the name, so playing does not depend on the list's string.
    const CString sName = *static_cast<CString*>(m_pMovies->GetAt(pos));
    if (CUIControlTextDisplay* pText = GetList())
        pText->SetItemTextColor(pText->FindItemByIndex(m_nSelectedItem), pText->m_rgbTextColor);
    // Cleared directly, not through SelectMovie, so the Play button is brought up to date only by
    // EnablePlay in the next OnActivate.
    m_nSelectedItem = -1;
    // The music's place has to be read before the projector starts the movie.
    RememberMusic();
    CTarsenProjector::s_bReplay = 1;
    pApp->m_pProjector->PlayMovie(CResRef(sName));
}

// Needs no selection and leaves the current one alone; unlike PlaySelectedMovie it does not set
// s_bReplay.
void CScreenMovies::PlayCredits()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr || pApp->m_pProjector == nullptr)
        return;
    RememberMusic();
    pApp->m_pProjector->PlayMovie(CResRef("CREDITS"));
}

void CScreenMovies::Leave()
{
    SN_ASSERT(m_pMovies != nullptr, "m_pMovies != NULL");
    // Freed before switching, so the next StartMovies finds the null pointer it asserts.
    FreeMovies();
    // Only the options mode returns to the options screen; any other value goes to the start
    // screen.
    if (m_nReturnMode != CSCREENMOVIES_FROM_OPTIONS) {
        CScreenBase* pStart = ScreenBaseOf<CScreenStart>();
        SN_ASSERT(pStart != nullptr, "pStart != NULL");
        SwitchTo(pStart);
        return;
    }
    CScreenBase* pOptions = ScreenBaseOf<CScreenOptions>();
    SN_ASSERT(pOptions != nullptr, "pOptions != NULL");
    SwitchTo(pOptions);
}

void CScreenMovies::OnInitialize()
{
    LoadMenuPanels(CResRef(MOVIES_PANEL_FILE));
    m_cUIManager.ReleaseCapture();
}

// Runs on first entry and again after a movie. It does not refill the list, which is StartMovies'
// work.
void CScreenMovies::OnActivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr || GetPanel() == nullptr)
        return;
    m_fontKorvas.SetResRef(CResRef("KORVAS"), pApp->m_bDoubleSize1, TRUE);
    m_fontKorvas.Load3d();
    CUIPanel* pLeftPanel = m_cUIManager.GetPanel(0);
    CUIPanel* pRightPanel = m_cUIManager.GetPanel(1);
    if (pLeftPanel != nullptr)
        pLeftPanel->SetActive(FALSE);
    if (pRightPanel != nullptr)
        pRightPanel->SetActive(FALSE);
    // OnDeactivate released the capture, so the keyboard focus has to be set again on each
    // activation.
    FocusScrollBar();
    EnablePlay();
    if (m_bMusicKept) {
        // Back from a movie: the menu music goes on where it was.
        m_bMusicKept = FALSE;
        pApp->cSoundMixer.StartSong(MOVIES_MENU_SONG, pApp->m_nLoadMusicSection, pApp->m_nLoadMusicPosition, 0);
    }
    if (pApp->m_pCursor != nullptr)
        pApp->m_pCursor->SetCursor(0, FALSE);
    // A side bar without its portraits (a panel file of fewer controls) has none to enable.
    if (pRightPanel != nullptr && pRightPanel->GetControl(0) != nullptr)
        EnablePortraits(1);
    m_cUIManager.InvalidateRect(nullptr);
}

// Undoes the font load and capture of OnActivate but keeps the movie list, which is still needed
// when a movie ends and the screen returns.
void CScreenMovies::OnDeactivate()
{
    m_fontKorvas.Unload3d();
    m_cUIManager.ReleaseCapture();
}

void CScreenMovies::OnDestroy()
{
    // Covers a screen destroyed while still open, when Leave has not freed the list.
    FreeMovies();
    m_cUIManager.Unload();
}

void CScreenMovies::OnKeyDown(SHORT nKeys)
{
    // Bounded by the key table's size as well as by nKeys, so a larger count cannot read past the
    // known keys.
    for (SHORT i = 0; i < nKeys && i < CSCREENMOVIES_NUM_KEYS; ++i) {
        const BYTE nKey = m_aPressedKeys[i];
        // The focused list takes its keys first; Enter and Escape leave whatever it did.
        const BOOL bTaken = m_cUIManager.OnKeyDown(nKey);
        if (nKey == VK_RETURN || nKey == VK_ESCAPE) {
            Leave();
            // Further keys of this batch are dropped, since the list is freed and another screen
            // has been switched to.
            return;
        }
        // A screenshot is taken only if no control used the key and a video mode exists.
        if (!bTaken && nKey == VK_SNAPSHOT && pVidMode != nullptr)
            pVidMode->RequestScreenShot();
    }
}

// Handles only the pointer and hover state; drawing is left to OnSyncTick.
void CScreenMovies::OnAsyncTick()
{
    UpdateCursorShape(0);
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pCursor != nullptr)
        g_pTarsenSarnic->m_pCursor->UpdatePointer(pVidMode);
    m_cUIManager.UpdateHover();
}

void CScreenMovies::OnSyncTick()
{
    RenderMenuFrame();
}
