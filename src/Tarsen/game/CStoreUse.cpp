/*
 * Keeps one store in use for a single player, a host or a client, and gives back what it demanded.
 * The constructor fixes which of the three applies, and the other methods branch on it. Open comes
 * first, BeforeChange and AfterChange go around a change, and Close runs from the destructor at
 * the latest. Two flags record what is still to be released.
 */
#include "Include/TarsenGlobals.h"
#include "Tarsen/game/CStoreUse.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageDemandStore.h"
#include "Tarsen/messages/CMessageReleaseStore.h"
#include "Tarsen/rules/CStore.h"
#include "sarnic/core/SnUtil.h"

namespace {

} // namespace

DWORD CStoreUse::LocalPlayer()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->cNetwork.m_nLocalPlayerId.load() : 0;
}

CStoreUse::Way CStoreUse::CurrentWay()
{
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen())
        return Way::SinglePlayer;
    return g_pTarsenSarnic->cNetwork.GetSessionHosting() ? Way::Host : Way::Client;
}

CStoreUse::CStoreUse(COrvGame& game, const CResRef& store) : m_game(game), m_resRef(store), m_way(CurrentWay()) {}

CStoreUse::~CStoreUse()
{
    Close();
}

BOOL CStoreUse::Open()
{
    if (m_way == Way::Host) {
        // On refusal m_bDemanded stays FALSE, so Close releases nothing.
        if (!m_game.AddServerStoreDemand(m_resRef, TRUE, LocalPlayer()))
            return FALSE;
        m_bDemanded = TRUE;
    }
    m_pStore = std::make_unique<CStore>(m_resRef);
    // A client goes on with its own temporary copy if that has the expected signature; otherwise
    // it fetches the store from the host.
    if (m_way == Way::Client &&
        !(m_pStore->m_bTempCopy && std::equal(m_pStore->m_aSignature, m_pStore->m_aSignature + 8, "STORV9.0"))) {
        CString sName;
        m_resRef.GetResRefStr(sName);
        if (!g_pTarsenSarnic->m_cTarsenMessage.SendResourceDemand(sName, TARSEN_RESTYPE_STO, TRUE, TRUE, TRUE)) {
            g_pTarsenSarnic->cNetwork.CloseSession(TRUE);
            m_pStore.reset();
            return FALSE;
        }
        // The object was built before the resource arrived, so it is read again.
        m_pStore->Load(m_resRef);
        m_bFetched = TRUE; // the host counted a demand for us
    }
    return TRUE;
}

void CStoreUse::BeforeChange()
{
    // A client working from its own copy has demanded nothing yet. The first change does so, and
    // the flag stops later changes from demanding again.
    if (m_way == Way::Client && !m_bFetched) {
        QueueMessageOrDrop(new CMessageDemandStore(m_resRef));
        m_bFetched = TRUE;
    }
}

CStore& CStoreUse::Cached()
{
    CStore* pStore = m_game.GetServerStore(m_resRef);
    SN_ASSERT(pStore != nullptr, "pStore != NULL");
    return *pStore;
}

void CStoreUse::AfterChange()
{
    // A host passes through here with nothing done.
    if (m_way == Way::SinglePlayer)
        m_pStore->Marshal(m_game.m_sTemporaryDirectory);
    else if (m_way == Way::Client)
        CStore::MarkTempCopy(m_resRef);
}

void CStoreUse::Close()
{
    if (m_bDemanded)
        m_game.ReleaseServerStore(m_resRef, LocalPlayer());
    else if (m_way == Way::Client && m_bFetched)
        QueueMessageOrDrop(new CMessageReleaseStore(m_resRef));
    // Clearing both flags lets the destructor follow an explicit Close without a second release.
    m_bDemanded = FALSE;
    m_bFetched = FALSE;
}
