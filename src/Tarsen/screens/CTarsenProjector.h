// CTarsenProjector.h — the movie player. A movie is played now or queued after the one that
// plays; the movie files are found by name in the override folder, the data folder or on the
// second disc. No movie library is present yet: a movie that is found counts as shown at
// once (the player would switch back to the previous screen straight away), and the queue
// keeps what was asked for.
#pragma once
#include <vector>

#include "Tarsen/screens/CScreenBase.h"

class CTarsenProjector : public CScreenBase {
public:
    CTarsenProjector();
    ~CTarsenProjector() override = default;
    BOOL IsPresentationScreen() override { return TRUE; }

    // Nothing for an empty name; else the queue is emptied and the movie started.
    void PlayMovie(const CResRef& movie);
    void QueueMovie(const CResRef& movie);
    // The resolved path of name + ".mve" in "hd0:\override\", "hd0:\data\" or "cd2:\data\"
    // (the first that exists, names compared without regard to case); FALSE, the path empty,
    // when none does or the name is empty.
    BOOL FindMovie(const CResRef& movie, CString& sPath);
    void StartMovie(const CResRef& movie);

    // The movie last started and found (empty when none was), and the queue after it.
    const CResRef& GetCurrentMovie() const { return m_currentMovie; }
    const std::vector<CResRef>& GetQueue() const { return m_aQueue; }

private:
    CResRef m_currentMovie;
    CString m_sPath;
    std::vector<CResRef> m_aQueue;
};
