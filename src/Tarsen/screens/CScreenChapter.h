// CScreenChapter.h — the chapter screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenChapter : public CScreenBase {
public:
    CScreenChapter();
    ~CScreenChapter() override = default;
    BOOL IsPresentationScreen() override { return TRUE; }
    void Restart() {}
    // Pauses the world, tells the peers and shows the chapter's text (the host's path).
    // FIXME: the text and the pause come with the chapter screen; until then the chapter shown.
    void StartChapterScreen(BYTE nChapter, const CString& sVariable)
    {
        m_nChapter = nChapter;
        ++m_nStarts;
    }
    // Single player: the chapter comes from the game, clamped to 0-8, and its text is loaded.
    void PrepareChapter(BYTE nChapter)
    {
        m_nChapter = nChapter > 8 ? 8 : nChapter;
        ++m_nStarts;
    }

    // The done step, when this player finishes the screen or, on a client, at the host's
    // word. By m_nMode: 0 back to the world screen (the host tells the clients), 3 out of the
    // game to the connection screen, 4 on to the movies; any other mode nothing.
    // FIXME: the chapter text, the sync signal and the game's teardown come with the chapter
    // and session screens; until then recorded with the session (CTarsenMessage::Record).
    void OnDone();

    BYTE m_nChapter = 0;
    int m_nStarts = 0;
    BYTE m_nMode = 0;
};
