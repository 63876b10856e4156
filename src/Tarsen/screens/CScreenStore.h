// CScreenStore.h — the store screen. So far the engine the application creates at start and
// drives, the store and bag it shows, and the updates a peer's store change asks of it.
#pragma once
#include <memory>

#include "Tarsen/screens/CScreenBase.h"

class CResRef;
class CStore;

class CScreenStore : public CScreenBase {
public:
    // The world goes on behind the screen: its update without the world screen's own work.
    void OnAsyncTick() override;
    CScreenStore();
    ~CScreenStore() override;

    // Shows the store (or the bag) of that name, loaded as the game finds it now; an empty
    // name shows none.
    void OpenStore(const CResRef& store);
    void OpenBag(const CResRef& bag);
    // The stores shown, null when none; each begins with its name (CStore::GetResRef).
    CStore* GetStore() const { return m_pStore.get(); }
    CStore* GetBag() const { return m_pBag.get(); }

    // FIXME: the lists and panels come with the store screen; until then each rebuild and
    // update is counted.
    void UpdateStoreItems() { ++m_nStoreItemUpdates; }
    void UpdateBagItems() { ++m_nBagItemUpdates; }
    void UpdatePanel() { ++m_nPanelUpdates; }
    void UpdateMainPanel() { ++m_nMainPanelUpdates; }

    // The creature the store is open for; -1 for none.
    LONG m_nCustomerId = -1;
    int m_nStoreItemUpdates = 0;
    int m_nBagItemUpdates = 0;
    int m_nPanelUpdates = 0;
    int m_nMainPanelUpdates = 0;

private:
    std::unique_ptr<CStore> m_pStore;
    std::unique_ptr<CStore> m_pBag;
};
