// CScreenMovies.h — the movies screen: the movies already seen (with a description in table
// "MoviDesc") to watch again, and the credits. Entered from the start and options screens
// after StartMovies; Done, Enter or Escape go back to the screen that entered it. Movies are
// played by the movie player, which comes back here; the menu music goes on where it was.
#pragma once
#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/video/CVidFont.h"

constexpr int CSCREENMOVIES_NUM_KEYS = 46;
constexpr DWORD CSCREENMOVIES_PANEL = 2;
constexpr DWORD CSCREENMOVIES_LIST = 0;
constexpr DWORD CSCREENMOVIES_SCROLL = 1;
constexpr DWORD CSCREENMOVIES_PLAY = 2;
constexpr DWORD CSCREENMOVIES_CREDITS = 3;
constexpr DWORD CSCREENMOVIES_DONE = 4;
constexpr DWORD CSCREENMOVIES_STRREF_PLAY = 17318;
constexpr DWORD CSCREENMOVIES_STRREF_CREDITS = 15591;
constexpr DWORD CSCREENMOVIES_STRREF_DONE = 11973;
constexpr COLORREF CSCREENMOVIES_SELECTED = 0x0066FF;
constexpr COLORREF CSCREENMOVIES_HOVER = 0x00B7FF;
// Where Done leads: the title menu, or the options screen of a running game.
constexpr int CSCREENMOVIES_FROM_START = 0;
constexpr int CSCREENMOVIES_FROM_OPTIONS = 1;

struct CGameControlTable;
class CUIControlTextDisplay;
class CUIPanel;

class CScreenMovies : public CScreenBase {
public:
    // The control factory's rows of "GUIMOVIE", the screen's panel file (CScreenMovies_Controls.cpp).
    static CGameControlTable ControlTable();
    CScreenMovies();
    ~CScreenMovies() override;

    // Builds the list: the seen movies whose files exist, less those without a description;
    // each item's value is its index in what remains. nMode (CSCREENMOVIES_FROM_*) is the
    // screen Done goes back to.
    void StartMovies(int nMode);
    // Selects the item of that index: its lines in the selected colour, Play enabled.
    void SelectMovie(LONG nIndex);
    // Plays the selected movie as a replay (any skip request ends it).
    void PlaySelectedMovie();
    // Plays "CREDITS" (skippable outside a network game only).
    void PlayCredits();
    // Frees the list and goes back to the screen that entered: the options screen of a
    // running game, else the title menu (the options' way back leads into the world, which
    // holds no game before one is started or loaded).
    void Leave();

    void OnInitialize() override;
    DWORD MouseForwarded() const override { return CSCREENBASE_MOUSE_LEFT; }
    DWORD KeysTaken() const override { return 0; }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    SHORT GetNumCapturedKeys() override { return CSCREENMOVIES_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;
    void OnAsyncTick() override;
    void OnSyncTick() override;

    CUIPanel* GetPanel() const;
    CUIControlTextDisplay* GetList() const;

    CKeyInfo m_aKeys[CSCREENMOVIES_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENMOVIES_NUM_KEYS] = {};
    CPtrList* m_pMovies = nullptr; // CString*, owned; null outside the screen
    LONG m_nSelectedItem = -1;
    int m_nReturnMode = CSCREENMOVIES_FROM_START;
    CVidFont m_fontKorvas;
    // The menu music's place when a movie started from here, taken up again on return.
    BOOL m_bMusicKept = FALSE;

private:
    void FreeMovies();
    void RememberMusic();
    void EnablePlay();
    void FocusScrollBar();
};
