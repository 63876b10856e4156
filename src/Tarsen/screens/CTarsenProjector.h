// CTarsenProjector.h — the movie player, the screen that shows every movie full screen. A
// movie is played now or queued after the one that plays; the files are found by name in the
// override folder, the data folder or on the second disc. Frames are decoded and drawn on the
// update thread by its tick, straight into the back surface, with an optional subtitle strip
// under the picture; when the queue runs dry the player returns to the screen it came from.
// Every use of the movie, the subtitles and the queue is under the application's general lock.
#pragma once
#include <initializer_list>
#include <vector>

#include "Tarsen/screens/CScreenBase.h"
#include "platform/Movie.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/video/CVidFont.h"

class CMovieSubtitles;

constexpr int CTARSENPROJECTOR_NUM_KEYS = 2;
constexpr int CTARSENPROJECTOR_CLEARS = 4;   // frames that clear the back surface after activation

class CTarsenProjector : public CScreenBase {
public:
    // The library is kept by reference; without every entry of it no movie is shown.
    explicit CTarsenProjector(const CMovieLibrary& library = MovieLibrary());
    ~CTarsenProjector() override;
    // The player keeps the visible area's music state while no song plays.
    BOOL IsPresentationScreen() override { return TRUE; }

    // Nothing for an empty name; else the queue is emptied and the movie started.
    void PlayMovie(const CResRef& movie);
    void QueueMovie(const CResRef& movie);
    // A sequence: the queue becomes the rest and the first movie starts; a movie of it that is
    // not there or does not open gives way to the next one.
    void PlayMovies(std::initializer_list<CResRef> aMovies);
    // The resolved path of name + ".mve" in "hd0:\override\", "hd0:\data\" or "cd2:\data\"
    // (the first that exists, names compared without regard to case); FALSE, the path empty,
    // when none does, the name is empty or it is not 1-8 letters, digits or "_".
    static BOOL FindMovie(const CResRef& movie, CString& sPath);
    // Finds the movie, sets its skip rules and marks it seen, and switches to the player (or
    // restarts it when it is active). A movie not found counts as seen and nothing starts.
    void StartMovie(const CResRef& movie);
    // One frame: the first frames clear the back surface, the subtitles advance, the frame is
    // decoded and, unless it is late, drawn centred (clipped to the screen) and flipped.
    void RenderFrame(CMovieHandle* pMovie, BOOL bDraw = TRUE);

    void OnActivate() override;
    void OnDeactivate() override;
    // A click, which asks to skip, and no modifier key.
    DWORD MouseForwarded() const override { return CSCREENBASE_MOUSE_LDOWN; }
    void OnLButtonDown(LONG x, LONG y) override { m_nSkipRequest = 1; }
    DWORD KeysTaken() const override { return 0; }
    SHORT GetNumCapturedKeys() override { return CTARSENPROJECTOR_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;
    // Plays the due frames, or ends the movie and starts the next queued one; the tick after
    // the queue ran dry returns to the previous screen.
    void OnAsyncTick() override;

    // The movie last started and found (empty when none was), and the queue after it.
    const CResRef& GetCurrentMovie() const { return m_currentMovie; }
    std::vector<CResRef> GetQueue() const { return m_aQueue; }
    CMovieHandle* GetMovie() const { return m_pMovie; }
    CMovieSubtitles* GetSubtitles() const { return m_pSubtitles; }

    // Set by the movies screen before it plays a movie: any skip request ends it. Cleared
    // when a movie ends or is skipped.
    static BYTE s_bReplay;

    CKeyInfo m_aKeys[CTARSENPROJECTOR_NUM_KEYS];
    BYTE m_aPressedKeys[CTARSENPROJECTOR_NUM_KEYS] = {};
    LONG m_nSkipRequest = 0;
    BYTE m_bSkippable = 1;
    BYTE m_bSeen = 0;
    BYTE m_bFinished = 0;
    LONG m_nClearCount = 0;
    CVidFont m_font;

private:
    void CloseMovie();
    // Under the general lock: closes the open movie, finds this one and sets its skip rules
    // and seen marks; FALSE (counted as seen) when it is not there.
    BOOL PrepareMovie(const CResRef& movie);
    void SwitchBack();
    // The movie ended or was skipped: the next queued movie that opens, else finished.
    void EndMovie();

    const CMovieLibrary& m_library;
    std::vector<CResRef> m_aQueue;
    CResRef m_currentMovie;
    CString m_sPath;
    CMovieHandle* m_pMovie = nullptr;
    CMovieSubtitles* m_pSubtitles = nullptr;
    BOOL m_bLoadingHeld = FALSE;
    BOOL m_bPriorityRaised = FALSE;
    int m_nSavedPriority = 0;
};
