// The chapter screen. The text starts below the view and rises one line per time-per-line:
// the narration's length spread over the lines, or 50 ms a character without narration,
// never faster than 833 ms a line, so a text is always readable.
#include "Tarsen/screens/chapter/CScreenChapter.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageChapterDone.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Timing.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/network/CNetwork.h"
#include "sarnic/res/CTlkTable.h"
#include "sarnic/sound/CSoundMixer.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR CHAPTER_PANEL_FILE = "GUICHAP";
// The values of m_nMode that OnDone acts on. With any other value it returns before it releases
// the text or switches the screen.
constexpr BYTE CHAPTER_MODE_WORLD = 0;
constexpr BYTE CHAPTER_MODE_LEAVE = 3;
constexpr BYTE CHAPTER_MODE_MOVIES = 4;
constexpr int CHAPTER_SONG_ODD = 42;
constexpr int CHAPTER_SONG_EVEN = 41;
constexpr int CHAPTER_SONG_TRANSITION = 5;
constexpr int CHAPTER_NARRATION_CHANNEL = 0;
constexpr DWORD CHAPTER_DONE_SLEEP_MS = 25;

// One captured key: the constructor copies both fields of each row into m_aKeys at the same index.
// A row left out of the table below would be filled with zeros and key 0 captured.
struct ChapterKey {
    BYTE nKey;
    BYTE nDelay;
};
const ChapterKey s_aChapterKeys[CSCREENCHAPTER_NUM_KEYS] = {
    {VK_ESCAPE, 255}, {VK_RETURN, 255}, {VK_SNAPSHOT, 255}, {'8', 0}, {VK_TAB, 255}};

// The one clock of this screen: the start time, the end time and the elapsed times in ScrollText
// and OnAsyncTick all come from here, so differences compare like with like.
DWORD Now()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->WorldTickCount() : GetTickCount();
}

// Null while there is no application or no game; StartChapterScreen and LoadChapterText give up
// then.
COrvGame* ChapterGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// A machine in a real multiplayer game: a session open over a service provider.
BOOL InNetworkGame()
{
    // Needs the application object and does not test for it; UpdateButtons, which calls this,
    // returns first when there is none.
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    return network.GetSessionOpen() && network.GetServiceProviderSelected();
}

// The moves of the top line until the last page holds only the closing blank lines.
LONG LinesToTheEnd(const CUIControlTextDisplay& text)
{
    // With 42 lines, 10 of them visible, the top line moves 42 - 10 - 1 = 31 times. A text shorter
    // than the view gives 0, which keeps ScrollText still.
    return std::max<LONG>(text.GetLineCount() - (LONG)text.m_nVisibleLines - 1, 0);
}

} // namespace

CScreenChapter::CScreenChapter()
{
    for (int i = 0; i < CSCREENCHAPTER_NUM_KEYS; ++i)
        m_aKeys[i] = CKeyInfo(s_aChapterKeys[i].nKey, s_aChapterKeys[i].nDelay, 0);
    SelectVideoMode(0);
}

CScreenChapter::~CScreenChapter() = default;

int CScreenChapter::GetChapterSong(LONG nChapter)
{
    // Chapters 1, 3, 5 and 7 get the odd song. Every other number gets the even one, so 0 and 9 do
    // too.
    return nChapter >= 1 && nChapter <= 7 && nChapter % 2 == 1 ? CHAPTER_SONG_ODD : CHAPTER_SONG_EVEN;
}

void CScreenChapter::StartChapterScreen(BYTE nChapter, const CString& sTable)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = ChapterGame();
    if (pApp == nullptr || pGame == nullptr)
        return;
    // StartChapter gets only the table name and reads the chapter number back from the game, so
    // the number has to be stored before that call.
    pGame->SetChapterVariable(nChapter);
    // A chapter the game data cannot show passes before anything is held for it.
    if (!StartChapter(sTable))
        return;
    if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
        pWorld->HoldForPresentation(CSCREENCHAPTER_STRREF_PAUSED);
    pApp->m_cTarsenMessage.SendChapterAnnounce(nChapter, sTable);
    // When this screen is already active neither branch runs: StartChapter has replaced the text
    // in place. The cast also gives null for an active engine that is not a CScreenBase, and then
    // this screen is selected directly.
    CScreenBase* pActive = dynamic_cast<CScreenBase*>(pApp->GetActiveEngine());
    if (pActive != nullptr && pActive != this)
        pActive->SwitchTo(this);
    else if (pActive == nullptr)
        pApp->SelectEngine(this);
}

BOOL CScreenChapter::StartChapter(const CString& sTable)
{
    COrvGame* pGame = ChapterGame();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    // The panel number is the chapter number, so a chapter past the last panel shows the last one.
    // OnAsyncTick picks the song from this clamped value as well.
    m_nChapter = std::clamp<LONG>(pGame->GetChapter(), 0, CSCREENCHAPTER_LAST_PANEL);
    // Drops the previous text and stops its narration without signalling the host. LoadChapterText
    // asserts that no list is left, so this must come first.
    ReleaseText(FALSE);
    // The row is read whole even when the table lacks it (its cells then give the table's
    // default): the text is never missing here.
    const BOOL bResult = LoadChapterText(sTable);
    SN_ASSERT(bResult, "bResult");
    if (!ShowChapterPanel(m_nChapter))
        return FALSE;
    LogPrintf("Chapter screen: chapter %d of %s, %d lines at %u ms each\n", (int)pGame->GetChapter(), sTable.GetString(),
              m_pTextControl != nullptr ? (int)m_pTextControl->GetLineCount() : 0, (unsigned)m_nTimePerLine);
    return TRUE;
}

BOOL CScreenChapter::LoadChapterText(const CString& sTable)
{
    // With these flags down, OnAsyncTick leaves the new text at rest until OnSyncTick has drawn a
    // frame.
    m_bStarted = FALSE;
    m_bFrameDrawn = FALSE;
    m_bEnded = FALSE;
    m_sTable = sTable;
    COrvGame* pGame = ChapterGame();
    if (pGame == nullptr)
        return FALSE;
    // The party's first member may be changing on the update thread's other work; the text
    // waits until it can be read, as every reader of the party does.
    const LONG nLeader = pGame->GetCharacterId(0);
    if (nLeader != -1) {
        CGameObject* pObject = nullptr;
        // Only the wait matters: the object is not read and the share goes back at once. It is
        // freed only after it was granted, so shares stay balanced.
        if (pGame->GetObjectArray().GetShareWaiting(nLeader, CGameObjectArray::THREAD_ASYNCH, &pObject) ==
            CGameObjectArray::SUCCESS)
            pGame->GetObjectArray().FreeShare(nLeader, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    SN_ASSERT(m_pTextList == nullptr, "m_pTextList == NULL");
    // Entry 0 of the row is the title's string reference and entry 1 that of the text.
    // FillChapterText shows these two, while OnAsyncTick plays the sounds of entry 1 and all after
    // it.
    m_pTextList = std::make_unique<std::vector<LONG>>(pGame->m_cRuleTables.LoadChapterRow(CResRef(sTable), 255));
    SN_ASSERT(m_pTextList != nullptr, "m_pTextList != NULL");
    // An empty row is dropped, so a list that exists has at least its title entry.
    if (m_pTextList->empty()) {
        m_pTextList.reset();
        return FALSE;
    }
    return TRUE;
}

BOOL CScreenChapter::ShowChapterPanel(LONG nPanel)
{
    // The lock is held across the change of panel and the refill of its text. Afterwards
    // m_pMainPanel and m_pTextControl are either both set or both null.
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    if (m_pMainPanel != nullptr)
        m_pMainPanel->SetEnabled(FALSE);
    m_pMainPanel = m_cUIManager.GetPanel((DWORD)nPanel);
    m_pTextControl = m_pMainPanel != nullptr
                         ? dynamic_cast<CUIControlTextDisplay*>(m_pMainPanel->GetControl(CSCREENCHAPTER_TEXT))
                         : nullptr;
    // Game data without the panel or its text: the chapter passes without its screen, which
    // nothing could leave.
    if (m_pMainPanel == nullptr || m_pTextControl == nullptr) {
        SnReport(__LINE__, __FILE__, "the chapter screen has no panel with a text display for this chapter");
        m_pMainPanel = nullptr;
        m_pTextControl = nullptr;
        return FALSE;
    }
    m_pMainPanel->SetEnabled(TRUE);
    m_pMainPanel->InvalidateRect(nullptr);
    FillChapterText();
    UpdateButtons();
    return TRUE;
}

// Lays out blank lines, the text and more blank lines, then derives the pace and rewinds to the
// top. ShowChapterPanel calls it with the panel and the text control set; the list must hold at
// least the title.
void CScreenChapter::FillChapterText()
{
    SN_ASSERT(m_pMainPanel != nullptr, "m_pMainPanel != NULL");
    SN_ASSERT(m_pTextControl != nullptr, "m_pTextControl != NULL");
    SN_ASSERT(m_pTextList != nullptr && m_pTextList->size() > 0, "m_pTextList != NULL && m_pTextList->GetCount() > 0");
    SetLabelTextFormat(m_pMainPanel, CSCREENCHAPTER_TITLE, "%s", FetchString((DWORD)(*m_pTextList)[0]).GetString());
    CUIControlTextDisplay& text = *m_pTextControl;
    auto blank = [&text]() {
        text.DisplayString(CString(), CString(), text.m_rgbLabelColor, text.m_rgbTextColor, -1, TRUE, FALSE);
    };
    text.RemoveAll();
    text.m_sLabelSeparator = " ";
    // One blank line more than the view holds, so the first page is empty and the text comes in
    // from below.
    for (int i = 0; i < text.m_nVisibleLines + 1; ++i)
        blank();
    m_nNarrationTime = 0;
    size_t nCharacters = 0;
    if (m_pTextList->size() > 1) {
        CTlkString entry;
        if (g_pTarsenSarnic != nullptr)
            g_pTarsenSarnic->m_tlkTable.Fetch((DWORD)(*m_pTextList)[1], entry);
        text.DisplayString(CString(), entry.m_sText, text.m_rgbLabelColor, text.m_rgbTextColor, -1, TRUE, FALSE);
        // The text's own closing line breaks keep their room at its end.
        const std::string& sText = entry.m_sText.Str();
        // Walks back over the closing white space and adds one blank line per line feed; spaces,
        // tabs and carriage returns add none. A text that ends in "\n \r\n" gets two.
        for (size_t n = sText.size(); n > 0 && (sText[n - 1] == ' ' || sText[n - 1] == '\t' || sText[n - 1] == '\r' ||
                                               sText[n - 1] == '\n');
             --n)
            if (sText[n - 1] == '\n')
                blank();
        blank();
        // A text without a sound adds 0, and a total of 0 selects the time by character count
        // below.
        m_nNarrationTime += entry.m_cSound.GetResRef().IsEmpty() ? 0 : entry.m_cSound.GetPlayTime();
        nCharacters += sText.size();
    }
    // At 50 ms a character, 1200 characters count as 60000 ms. The cap keeps a huge product within
    // the 32-bit time.
    if (m_nNarrationTime == 0)
        m_nNarrationTime = (DWORD)std::min<size_t>(nCharacters * CSCREENCHAPTER_MS_PER_CHARACTER, 0xFFFFFFFF);
    for (int i = 0; i < text.m_nVisibleLines; ++i)
        blank();
    // The pace spreads the narration over the lines until the text's end stands three
    // quarters up the view; the text then rises on until only blank lines show.
    const LONG nLines = text.GetLineCount() - (LONG)text.m_nVisibleLines * 7 / 4;
    // With 10 visible lines and 42 in all, the text makes 31 moves, but the pace is taken over 42
    // - 70 / 4 = 25 lines: 60000 ms of narration give 2400 ms a line. The narration time is
    // therefore used up before the last moves.
    m_nLinesToScroll = LinesToTheEnd(text);
    // A count of 0 counts as 1; a negative one leaves the slowest pace.
    m_nTimePerLine = nLines < 0 ? CSCREENCHAPTER_MIN_MS_PER_LINE
                                : std::max<DWORD>(m_nNarrationTime / (DWORD)std::max<LONG>(nLines, 1),
                                                  CSCREENCHAPTER_MIN_MS_PER_LINE);
    text.m_nLinesToScrollDown = 0;
    text.SetTopString(text.FindItemByIndex(0));
    text.SetScrollOffset(0);
    // The index of the next entry to narrate; it starts at 1 because entry 0 is the title, and
    // becomes -1 when the list is through.
    m_nNarration = 1;
    // Counts the line now rising, one more than the moves made; ScrollText subtracts that 1 to
    // find when the line began.
    m_nScrolledLines = 1;
}

void CScreenChapter::ReleaseText(BOOL bSignal)
{
    m_pTextList.reset();
    if (bSignal && g_pTarsenSarnic != nullptr) {
        const CNetwork& network = g_pTarsenSarnic->cNetwork;
        // Only a client in an open session sends the signal; a host or a machine without a session
        // skips it.
        if (network.GetSessionOpen() && !network.GetSessionHosting())
            g_pTarsenSarnic->m_cTarsenMessage.SendSyncSignal('S', '1');
    }
    if (m_cNarration.IsSoundPlaying())
        m_cNarration.Stop();
    // Stops both ScrollText and the narration in OnAsyncTick until a new text has been drawn.
    m_bStarted = FALSE;
}

// Plays the loaded text again from its first line without fetching it or working out the pace
// anew. The line count, the narration index and the start time go back together, since ScrollText
// computes its position from the start time and the count.
void CScreenChapter::RestartText()
{
    if (m_pTextList == nullptr)
        return;
    if (m_cNarration.IsSoundPlaying())
        m_cNarration.Stop();
    if (m_pTextControl != nullptr) {
        m_pTextControl->SetTopString(m_pTextControl->FindItemByIndex(0));
        m_pTextControl->SetScrollOffset(0);
        // ScrollText counts this down as it goes, so a replay needs the full number again.
        m_nLinesToScroll = LinesToTheEnd(*m_pTextControl);
    }
    m_nNarration = 1;
    m_nScrolledLines = 1;
    // Also calls off the wait after which OnAsyncTick would leave the screen by itself.
    m_bEnded = FALSE;
    m_nStartTime = Now();
}

void CScreenChapter::UpdateButtons()
{
    if (m_pMainPanel == nullptr || g_pTarsenSarnic == nullptr)
        return;
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    auto* pReplay = dynamic_cast<CUIControlButton*>(m_pMainPanel->GetControl(CSCREENCHAPTER_REPLAY));
    auto* pDone = dynamic_cast<CUIControlButton*>(m_pMainPanel->GetControl(CSCREENCHAPTER_DONE));
    // Replay stays available in a session without a service provider, while Done needs an open
    // session that this machine hosts.
    if (pReplay != nullptr)
        pReplay->SetEnabled(!InNetworkGame());
    if (pDone != nullptr)
        pDone->SetEnabled(network.GetSessionOpen() && network.GetSessionHosting());
}

void CScreenChapter::OnDone()
{
    if (g_pTarsenSarnic == nullptr)
        return;
    CTarsenSarnic& app = *g_pTarsenSarnic;
    CNetwork& network = app.cNetwork;
    if (m_nMode != CHAPTER_MODE_WORLD && m_nMode != CHAPTER_MODE_LEAVE && m_nMode != CHAPTER_MODE_MOVIES)
        return;
    ReleaseText(TRUE);
    switch (m_nMode) {
    case CHAPTER_MODE_WORLD:
        if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>()) {
            SwitchTo(pWorld);
            LogPrintf("Chapter screen: done, the world screen goes on\n");
        }
        // The clients come back with the host; nothing waits here for them. The message names
        // no object: the game's script object here is unknown to every client.
        if (network.GetServiceProviderSelected() && network.GetSessionHosting()) {
            app.m_cMessageDispatcher.QueueMessage(new CMessageChapterDone(), FALSE);
            Sleep(CHAPTER_DONE_SLEEP_MS);
        }
        break;
    case CHAPTER_MODE_LEAVE: {
        CScreenConnection* pConnection = ScreenOf<CScreenConnection>();
        SwitchTo(pConnection);
        // The provider is tested and the popup armed before the session is closed, and the game is
        // destroyed after that.
        if (network.GetSessionOpen()) {
            if (network.GetServiceProviderSelected() && pConnection != nullptr)
                pConnection->ArmPopup();
            network.CloseSession(TRUE);
        }
        if (COrvGame* pGame = app.GetObjectGame())
            pGame->DestroyGame(1, 0);
        break;
    }
    // Only CHAPTER_MODE_MOVIES gets here, as the test at the top turns other values away.
    default:
        SwitchTo(ScreenBaseOf<CScreenMovies>());
        break;
    }
}

void CScreenChapter::OnInitialize()
{
    LoadMenuPanels(CResRef(CHAPTER_PANEL_FILE));
    m_nSelectedCharacter = 0;
    m_bCtrlKeyDown = 0;
    m_cUIManager.ReleaseCapture();
    // All chapter panels start disabled; ShowChapterPanel enables the one in use and disables the
    // one before it. Numbers without a panel are passed over.
    for (LONG nPanel = 0; nPanel <= CSCREENCHAPTER_LAST_PANEL; ++nPanel)
        if (CUIPanel* pPanel = m_cUIManager.GetPanel((DWORD)nPanel))
            pPanel->SetEnabled(FALSE);
}

void CScreenChapter::OnGameInit()
{
    m_nSelectedCharacter = 0;
    m_bCtrlKeyDown = 0;
    m_cUIManager.ReleaseCapture();
}

void CScreenChapter::OnActivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return;
    m_fontKorvas.SetResRef(CResRef("KORVAS"), pApp->m_bDoubleSize1, TRUE);
    m_fontKorvas.Load3d();
    UpdateCursorShape(0);
    if (pApp->m_pCursor != nullptr) {
        pApp->m_pCursor->SetCursor(0, TRUE);
        pApp->m_pCursor->UpdatePointer(pVidMode);
    }
    m_cUIManager.InvalidateRect(nullptr);
    // An area song about to come back would cut into the chapter music: it waits for the
    // world screen, where a song type no area uses makes it start afresh.
    COrvGame* pGame = ChapterGame();
    CGameArea* pArea = pGame != nullptr ? pGame->GetVisibleArea() : nullptr;
    if (pArea != nullptr && pArea->m_nMusicRestartCountdown > 0) {
        pArea->m_nMusicRestartCountdown = 0;
        pArea->m_nCurrentSong = 256;
    }
    // The chapter song is not started here but by OnAsyncTick, once this count has run out.
    m_nMusicCountdown = CSCREENCHAPTER_MUSIC_TICKS;
    pApp->cSoundMixer.StartSong(-1, CHAPTER_SONG_TRANSITION);
}

void CScreenChapter::OnDeactivate()
{
    m_fontKorvas.Unload3d();
    if (g_pTarsenSarnic != nullptr) {
        if (g_pTarsenSarnic->m_pCursor != nullptr)
            g_pTarsenSarnic->m_pCursor->UpdatePointer(pVidMode);
        g_pTarsenSarnic->cSoundMixer.StopMusic(TRUE);
    }
    m_cUIManager.ReleaseCapture();
}

void CScreenChapter::OnDestroy()
{
    // Both point to objects held by the UI manager, so they are cleared before Unload can leave
    // them dangling.
    m_pMainPanel = nullptr;
    m_pTextControl = nullptr;
    m_pTextList.reset();
    m_cUIManager.Unload();
}

void CScreenChapter::SelectCharacter(LONG nSlot)
{
    const LONG nPrevious = m_nSelectedCharacter;
    m_nSelectedCharacter = nSlot;
    UpdateButtons();
    // The slot number doubles as the control number on the portrait panel, so this redraws the
    // portrait that loses the selection.
    if (CUIPanel* pPortraits = m_cUIManager.GetPanel(CSCREENBASE_PORTRAIT_PANEL))
        if (CUIControlBase* pControl = pPortraits->GetControl((DWORD)nPrevious))
            pControl->Invalidate();
    m_cUIManager.InvalidateRect(nullptr);
}

// Return does what the Done button does, under the same condition: an open session hosted here. On
// a client it has no effect on the text.
void CScreenChapter::OnKeyDown(SHORT nKeys)
{
    OnPressedKeys(m_aPressedKeys, nKeys, [this](BYTE nKey) {
        // Escape and "8" are held here so the world screen does not take them.
        if (nKey == VK_RETURN && g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen() &&
            g_pTarsenSarnic->cNetwork.GetSessionHosting()) {
            OnDone();
            return FALSE;
        }
        return TRUE;
    });
}

void CScreenChapter::ScrollText(CUIControlTextDisplay* pText)
{
    // Other text displays, a text not yet started and one with no moves left are ignored.
    if (pText == nullptr || pText != m_pTextControl || !m_bStarted || m_nLinesToScroll <= 0 || pText->IsTopLast())
        return;
    const DWORD nTimePerLine = std::max<DWORD>(m_nTimePerLine, 1);
    const DWORD nElapsed = Now() - (m_nStartTime + (DWORD)(m_nScrolledLines - 1) * nTimePerLine);
    const LONG nHeight = std::max<LONG>(pText->m_nLineHeight, 1);
    // The share of a line height already risen, as a negative offset: 1200 of 2400 ms at height 20
    // gives -10. The 64-bit product cannot overflow, and the cap limits one call to one line, so a
    // late text catches up a line per call.
    LONG nOffset = -(LONG)std::min<uint64_t>((uint64_t)nElapsed * (uint64_t)nHeight / nTimePerLine, (uint64_t)nHeight);
    if (nOffset <= -nHeight) {
        nOffset = 0;
        pText->StepTopDown();
        --m_nLinesToScroll;
        ++m_nScrolledLines;
    }
    pText->SetScrollOffset((SHORT)nOffset);
}

void CScreenChapter::OnAsyncTick()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return;
    // The text starts to rise once its first frame is on the screen.
    if (!m_bStarted && m_bFrameDrawn && m_pTextList != nullptr) {
        // The start time is set before the flag because ScrollText uses it as soon as m_bStarted
        // is true.
        m_nStartTime = Now();
        m_bStarted = TRUE;
    }
    // A count of 2 starts the song on the third tick. That tick leaves -1, which keeps the song
    // from being started again.
    if (m_nMusicCountdown >= 0 && m_nMusicCountdown-- == 0)
        pApp->cSoundMixer.StartSong(GetChapterSong(m_nChapter), CHAPTER_SONG_TRANSITION);
    if (m_bStarted && m_pTextList != nullptr) {
        // One entry at a time: the next waits until the current sound has ended. An entry without
        // a sound is stepped over and the following tick goes on.
        if (m_nNarration > 0 && !m_cNarration.IsSoundPlaying()) {
            if ((size_t)m_nNarration < m_pTextList->size()) {
                CTlkString entry;
                pApp->m_tlkTable.Fetch((DWORD)(*m_pTextList)[(size_t)m_nNarration], entry);
                if (!(entry.m_cSound.GetResRef() == m_cNarration.GetResRef()))
                    m_cNarration.SetResRef(entry.m_cSound.GetResRef());
                if (!m_cNarration.GetResRef().IsEmpty()) {
                    m_cNarration.SetChannel(CHAPTER_NARRATION_CHANNEL, 0);
                    m_cNarration.Play(FALSE);
                }
                ++m_nNarration;
            } else {
                m_nNarration = -1;
            }
        }
        // True after the last move: with 42 lines and 10 visible the count reaches 32 after 31
        // moves. m_bEnded lets the end time be taken only once, or the wait below would never run
        // out.
        if (!m_bEnded && m_pTextControl != nullptr &&
            m_nScrolledLines >= m_pTextControl->GetLineCount() - (LONG)m_pTextControl->m_nVisibleLines) {
            m_nEndTime = Now();
            m_bEnded = TRUE;
        }
    }
    // Without an open session the finished text stays on the screen.
    if (m_bEnded && Now() - m_nEndTime > CSCREENCHAPTER_AUTO_DONE_MS && pApp->cNetwork.GetSessionOpen()) {
        OnDone();
        return;
    }
    UpdateCursorShape(0);
    m_cUIManager.UpdateHover();
    if (pApp->m_pCursor != nullptr)
        pApp->m_pCursor->UpdatePointer(pVidMode);
}

void CScreenChapter::OnSyncTick()
{
    RenderMenuFrame();
    // Set after the frame is rendered, so the text's clock does not run while its first frame is
    // still being drawn.
    m_bFrameDrawn = TRUE;
}
