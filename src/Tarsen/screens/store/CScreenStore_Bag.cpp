// A bag the customer opens beside a shop. Its store is held by a use of its own (CStoreUse):
// outside a session it is read from the temporary folder or the game data and written back
// on a closing that asks for it; the host counts one demand of its cache from opening to
// closing; a client tells the host once that it uses the bag and once that it is done.
#include "Tarsen/screens/store/CScreenStore.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CStoreUse.h"
#include "Tarsen/messages/CMessageStoreName.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CStore.h"
#include "platform/Log.h"

namespace {

// A bag's store is written into the temporary folder under its name: letters, digits, '_',
// '-' and '#' only, whatever a file or a peer named it.
BOOL IsSafeBagName(const CResRef& bag)
{
    const BYTE* pName = bag.GetResRef();
    DWORD nLength = 0;
    for (; nLength < CRESREF_LENGTH && pName[nLength] != 0; ++nLength) {
        const BYTE c = pName[nLength];
        const BOOL bSafe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '#';
        if (!bSafe)
            return FALSE;
    }
    return nLength > 0 && CMessageStoreName::IsPlain(bag);
}

} // namespace

BOOL CScreenStore::OpenBag(const CResRef& bag)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pBag != nullptr)
        return FALSE;
    CString sName;
    bag.GetResRefStr(sName);
    if (!IsSafeBagName(bag)) {
        LogPrintf("Store screen: a bag whose name is not letters, digits, '_', '-' or '#' is not opened\n");
        return FALSE;
    }
    auto pUse = std::make_unique<CStoreUse>(*pGame, bag);
    if (!pUse->Open()) {
        LogPrintf("Store screen: bag %s cannot be had; not opened\n", sName.GetString());
        return FALSE;
    }
    if (pUse->Store().GetType() != CSTORE_TYPE_BAG) {
        LogPrintf("Store screen: %s store file is not type BAG; not opened\n", sName.GetString());
        return FALSE;
    }
    pUse->BeforeChange();
    m_pBagUse = std::move(pUse);
    m_pBag = &m_pBagUse->Store();
    m_cResBag = bag;
    return TRUE;
}

void CScreenStore::CloseBag(BOOL bWriteBack)
{
    if (m_pBagUse == nullptr)
        return;
    // Outside a session only a closing that kept the bag writes it; a session's copies are
    // the host's, which its own changes already reached.
    if ((bWriteBack && IsSafeBagName(m_cResBag)) || CStoreUse::CurrentWay() == CStoreUse::Way::Client)
        m_pBagUse->AfterChange();
    m_pBagUse.reset();
    m_pBag = nullptr;
    m_cResBag = CResRef();
}

BOOL CScreenStore::IsBagEmpty(const CResRef& bag)
{
    if (m_pBag != nullptr)
        return FALSE;
    if (!OpenBag(bag))
        return TRUE;
    const BOOL bEmpty = m_pBag->GetEntryCount() == 0;
    CloseBag(FALSE);
    return bEmpty;
}

LONG CScreenStore::GetDefaultMainPanel() const
{
    if (m_pStore == nullptr)
        return CSCREENSTORE_PANEL_BUYSELL;
    switch (m_pStore->GetType()) {
    case 0:
        return CSCREENSTORE_PANEL_BUYSELL;
    case 1:
        return CSCREENSTORE_PANEL_DRINKS;
    case 2:
        return CSCREENSTORE_PANEL_ROOMS;
    case 3:
        return CSCREENSTORE_PANEL_TEMPLE;
    case CSTORE_TYPE_BAG:
        return CSCREENSTORE_PANEL_BUYSELL;
    case 5:
        return CSCREENSTORE_NO_PANEL;
    default:
        // Store files are data: an unknown type opens on buying and selling.
        return CSCREENSTORE_PANEL_BUYSELL;
    }
}

void CScreenStore::ShowListsAfresh()
{
    UpdateStoreItems();
    DeselectAll(CScreenStoreList::Store);
    m_nTopStoreItem = 0;
    UpdateGroupItems();
    DeselectAll(CScreenStoreList::Group);
    m_nTopGroupItem = 0;
    UpdateMainPanel();
}

void CScreenStore::OnCloseBagButton()
{
    CloseBag(TRUE);
    UpdateStoreItems();
    UpdateGroupItems();
    DeselectAll(CScreenStoreList::Group);
    m_nTopGroupItem = 0;
    UpdateMainPanel();
    EnablePortraits(CSCREENSTORE_PANEL_PORTRAITS);
}

void CScreenStore::OnOpenBagButton()
{
    if (m_pItemDescription == nullptr)
        return;
    const CResRef bag = m_pItemDescription->GetResRef();
    OpenBag(bag);
    ShowListsAfresh();
    OnPopupDone();
}
