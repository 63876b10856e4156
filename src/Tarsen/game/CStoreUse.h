// CStoreUse.h — one operation's use of a store or bag, opened and closed as the way of running
// asks. Outside a session the store is read from the temporary folder (or the game data) and
// written back after a change. The host counts a demand of its cached store for the time of
// the use. A client reads its temporary copy while it is fresh, otherwise fetches the host's;
// before it changes a copy it did not fetch it tells the host it uses the store, and after a
// change it marks its copy stale.
#pragma once
#include <memory>

#include "platform/WinTypes.h"
#include "sarnic/res/CResRef.h"

class COrvGame;
class CStore;

class CStoreUse {
public:
    enum class Way { SinglePlayer, Host, Client };
    // The way of this machine now.
    static Way CurrentWay();
    // This machine's player id, 0 outside a session.
    static DWORD LocalPlayer();

    CStoreUse(COrvGame& game, const CResRef& store);
    // Closes the use.
    ~CStoreUse();
    CStoreUse(const CStoreUse&) = delete;
    CStoreUse& operator=(const CStoreUse&) = delete;

    // FALSE when the store cannot be had: a full host cache, or a client whose fetch failed
    // (the session is then closed).
    BOOL Open();
    // A client about to change a copy it did not fetch tells the host it uses the store.
    void BeforeChange();
    // The host's cached store, which the demand of Open holds.
    CStore& Cached();
    // After a change: written back outside a session, marked stale on a client.
    void AfterChange();
    // The host gives back its demand; a client that fetched or announced the store tells the
    // host it is done.
    void Close();
    // Forgets the demand and the fetch without telling anyone: for a use outliving its game,
    // whose cache and session went with it.
    void Abandon()
    {
        m_bDemanded = FALSE;
        m_bFetched = FALSE;
    }

    CStore& Store() { return *m_pStore; }
    Way GetWay() const { return m_way; }
    BOOL IsFetched() const { return m_bFetched; }

private:
    COrvGame& m_game;
    CResRef m_resRef;
    Way m_way;
    std::unique_ptr<CStore> m_pStore;
    BOOL m_bDemanded = FALSE;
    BOOL m_bFetched = FALSE;
};
