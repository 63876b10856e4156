// CScreenChapter.h — the chapter screen: between parts of the story, the chapter's title and
// a long text that rises slowly while its narration plays over the chapter music, on the
// panel of "GUICHAP" the chapter number picks. A script's chapter action starts it on the
// host (single player included), which pauses the world and announces the chapter to the
// clients; the host's Done (or the automatic one 2 s after the text ends) takes everyone back
// to the world screen.
#pragma once
#include <atomic>
#include <memory>
#include <vector>

#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/sound/CSound.h"
#include "sarnic/video/CVidFont.h"

constexpr int CSCREENCHAPTER_NUM_KEYS = 5;
constexpr LONG CSCREENCHAPTER_LAST_PANEL = 8;
constexpr DWORD CSCREENCHAPTER_DONE = 0;
constexpr DWORD CSCREENCHAPTER_TEXT = 2;
constexpr DWORD CSCREENCHAPTER_REPLAY = 3;
constexpr DWORD CSCREENCHAPTER_TITLE = 0x10000000;
constexpr DWORD CSCREENCHAPTER_STRREF_DONE = 11973;
constexpr DWORD CSCREENCHAPTER_STRREF_REPLAY = 16510;
constexpr DWORD CSCREENCHAPTER_STRREF_PAUSED = 17556;
constexpr DWORD CSCREENCHAPTER_MS_PER_CHARACTER = 50; // a text without narration
constexpr DWORD CSCREENCHAPTER_MIN_MS_PER_LINE = 833;
constexpr DWORD CSCREENCHAPTER_AUTO_DONE_MS = 2000;
constexpr LONG CSCREENCHAPTER_MUSIC_TICKS = 10;

struct CGameControlTable;
class CUIControlTextDisplay;
class CUIPanel;

class CScreenChapter : public CScreenBase {
public:
    // The control factory's rows of "GUICHAP", the screen's panel file (CScreenChapter_Controls.cpp).
    static CGameControlTable ControlTable();
    CScreenChapter();
    ~CScreenChapter() override;
    // While it shows and no song plays, the visible area keeps its music state.
    BOOL IsPresentationScreen() override { return TRUE; }

    // On the machine that starts the chapter: the game's chapter set, joins forbidden and the
    // world paused for the wait (17556 unless paused already), the chapter announced to the
    // clients (host of a session), then its text shown here and this screen made active.
    void StartChapterScreen(BYTE nChapter, const CString& sTable);
    // The game's chapter (below 0 shows panel 0, above 7 panel 8) with its row of sTable;
    // FALSE when the panel file lacks its panel.
    BOOL StartChapter(const CString& sTable);
    // The title and text strrefs of the game's chapter in sTable; FALSE when it has none.
    BOOL LoadChapterText(const CString& sTable);
    // Under the panel manager's lock: that panel alone enabled and filled; FALSE (reported)
    // when it or its text display is missing.
    BOOL ShowChapterPanel(LONG nPanel);
    // The title label and the text display: the text below the view, blank lines after, and
    // the time each line takes to rise from the narration's length.
    void FillChapterText();
    // The text list freed and the narration stopped; bSignal: a client tells the host.
    void ReleaseText(BOOL bSignal);
    // The text from its first line again, with its narration.
    void RestartText();
    // Replay outside a real multiplayer game; Done only on the host.
    void UpdateButtons();

    // The done step. By m_nMode: 0 back to the world screen (the host tells the clients), 3
    // out of the game to the connection screen, 4 on to the movies; any other mode nothing.
    void OnDone();

    void OnInitialize() override;
    DWORD MouseForwarded() const override { return CSCREENBASE_MOUSE_LEFT; }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void OnGameInit() override;
    void OnLeave() override { ReleaseText(TRUE); }
    void SelectCharacter(LONG nSlot) override;
    DWORD KeysTaken() const override { return CSCREENBASE_KEY_CTRL; }
    SHORT GetNumCapturedKeys() override { return CSCREENCHAPTER_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;
    void OnAsyncTick() override;
    void OnSyncTick() override;

    // The scroll of the text display, each hover pass: how far the top line has risen by now,
    // and a line moved up each time one has risen its whole height.
    void ScrollText(CUIControlTextDisplay* pText);

    CUIPanel* GetMainPanel() const { return m_pMainPanel; }
    CUIControlTextDisplay* GetTextControl() const { return m_pTextControl; }
    // The music's song for the chapter: 42 for chapters 1, 3, 5 and 7, else 41.
    static int GetChapterSong(LONG nChapter);

    CKeyInfo m_aKeys[CSCREENCHAPTER_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENCHAPTER_NUM_KEYS] = {};
    CUIPanel* m_pMainPanel = nullptr; // the panel shown; null until a chapter is
    LONG m_nChapter = -1;
    CString m_sTable;
    std::unique_ptr<std::vector<LONG>> m_pTextList; // title strref, text strref; null when none
    LONG m_nNarration = -1;             // the next entry whose sound plays; -1 none
    LONG m_nScrolledLines = 0;          // lines risen so far, plus one
    CSound m_cNarration;
    // The frame (main thread) tells the update thread that the text is on the screen; the
    // update thread then starts it.
    std::atomic<BOOL> m_bFrameDrawn{FALSE};
    BOOL m_bStarted = FALSE;
    DWORD m_nStartTime = 0;
    DWORD m_nNarrationTime = 0;
    DWORD m_nTimePerLine = CSCREENCHAPTER_MIN_MS_PER_LINE;
    LONG m_nLinesToScroll = 0;           // lines still to rise
    CUIControlTextDisplay* m_pTextControl = nullptr;
    DWORD m_nEndTime = 0;
    BOOL m_bEnded = FALSE;
    CVidFont m_fontKorvas;
    LONG m_nMusicCountdown = CSCREENCHAPTER_MUSIC_TICKS;
    BYTE m_nMode = 0;
};
