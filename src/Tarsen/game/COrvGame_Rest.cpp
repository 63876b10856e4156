// Resting: whether the party may rest where it stands, and the rest itself. Each member
// rests through its own rest action, queued as a message so that every machine sees it.
#include "Tarsen/game/COrvGame.h"

#include <cstdint>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/CScreenWorld.h"

namespace {

constexpr DWORD STRREF_CANNOT_REST = 10309;
constexpr DWORD STRREF_PARTY_APART = 16457;
constexpr DWORD STRREF_MAY_REST = 15358;
constexpr DWORD AREA_FLAG_NO_REST = 0x2;
constexpr int64_t PARTY_TOGETHER_RANGE_SQUARED = 512 * 512;
constexpr DWORD REST_TICKS = 36000; // eight hours
constexpr int FEEDBACK_TIME_PASSED = 7;
constexpr SHORT ACTION_REST = 96;

// Farther than 512 apart, a vertical step counting 4/3 of a horizontal one.
BOOL StandsApart(const POINT& a, const POINT& b)
{
    const int64_t dx = (int64_t)a.x - b.x;
    const int64_t dy = (int64_t)a.y - b.y;
    return dx * dx + dy * dy * 16 / 9 > PARTY_TOGETHER_RANGE_SQUARED;
}

// The rest until healed leaves a living member at its full hit points.
// FIXME: the repeated eight-hour rests of the rest-until-healed choice come with the other
// screens' rest question; until then the member is healed at once.
void HealFully(LONG nId)
{
    CGameObjectArray& objects = g_pTarsenSarnic->GetObjectGame()->GetObjectArray();
    CGameObject* pObject = nullptr;
    if (objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return;
    if (CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject))
        if ((pSprite->m_derivedStats.m_generalState & CGAMESPRITE_STATE_DEAD) == 0)
            pSprite->m_baseStats.SetU16(CCreatureFileBaseStats::HIT_POINTS, (WORD)pSprite->m_derivedStats.m_nMaxHitPoints);
    objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

} // namespace

LONG COrvGame::CanRest(DWORD& nStrref, BOOL bRestInPlace)
{
    nStrref = STRREF_CANNOT_REST;
    BOOL bRefused = FALSE;
    BOOL bTogether = TRUE;
    BOOL bSomeoneAlive = FALSE;
    const CGameArea* pReferenceArea = nullptr;
    POINT ptReference{0, 0};
    for (int nSlot = 0; nSlot < m_nCharacters && nSlot < CORVGAME_MAXCHARACTERS && bTogether; ++nSlot) {
        const LONG nId = m_aCharacterIds[nSlot];
        CGameObject* pObject = nullptr;
        if (m_cObjectArray.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS) {
            bTogether = FALSE;
            break;
        }
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
            const CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
            const CGameArea* pArea = pSprite->GetArea();
            if (pArea != nullptr && (pArea->m_header.m_dwFlags & AREA_FLAG_NO_REST) != 0 && !bRestInPlace)
                bRefused = TRUE;
            if (pSprite->IsActive()) {
                if (!bSomeoneAlive) {
                    bSomeoneAlive = TRUE;
                    pReferenceArea = pArea;
                    ptReference = pSprite->m_pos;
                } else if (pArea != pReferenceArea || StandsApart(pSprite->m_pos, ptReference)) {
                    bTogether = FALSE;
                }
            }
        }
        m_cObjectArray.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    if (bRefused)
        return 0;
    LONG nResult = 0;
    if (!bTogether) {
        nStrref = STRREF_PARTY_APART;
    } else if (bSomeoneAlive) {
        nStrref = STRREF_MAY_REST;
        nResult = 1;
    }
    if (!m_cObjectArray.NoCreatureBlocksRest()) {
        nStrref = STRREF_CANNOT_REST;
        nResult = 0;
    }
    return nResult;
}

BYTE COrvGame::Rest(LONG nRate, BOOL bQuiet)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (network.GetSessionOpen() && !network.GetSessionHosting()) {
        // The host rests the party for everyone, and says so: that rest is taken here as it is.
        if (g_pTarsenSarnic->m_cTarsenMessage.m_bApplyingRest != 0)
            return RestParty(nRate, bQuiet);
        g_pTarsenSarnic->m_cTarsenMessage.SendRestRequest(nRate, bQuiet, m_bRestByScript);
        return 1;
    }
    // A rest asked for during a dialogue or a wait waits for its end, without healing all
    // the way: the rest-until-healed choice belongs to the moment it was made.
    CScreenWorld* pWorld = g_pTarsenSarnic->m_pScreenWorld;
    if (pWorld != nullptr && !pWorld->IsHostActionAllowed()) {
        pWorld->SetPendingRest(nRate, (BYTE)(bQuiet ? 1 : 0), 0);
        return bQuiet ? 1 : 0;
    }
    if (pWorld != nullptr) {
        pWorld->DoRest(nRate, (BYTE)(bQuiet ? 1 : 0), g_bRestUntilHealed ? 1 : 0);
        return bQuiet ? 1 : 0;
    }
    return RestParty(nRate, bQuiet);
}

BYTE COrvGame::RestParty(LONG nRate, BOOL bQuiet)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (network.GetSessionOpen() && !network.GetSessionHosting()) {
        // The host's rest reaches a client as its clock, the members' actions and their
        // points; asking for them again here would rest the party twice.
        FlagPartyForUpdate();
        return bQuiet ? 1 : 0;
    }
    m_worldTime.AdvanceTime(REST_TICKS);
    ShowFeedback(FEEDBACK_TIME_PASSED, (LONG)REST_TICKS, TRUE);
    for (int nSlot = 0; nSlot < m_nCharacters && nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nId = m_aCharacterIds[nSlot];
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageAddAction(CScriptAction(ACTION_REST, nRate), nId, nId), FALSE);
        // A rented room's bed, like resting until healed, leaves every living member whole.
        if (g_bRestUntilHealed || m_bInnRest)
            HealFully(nId);
    }
    FlagPartyForUpdate();
    g_pTarsenSarnic->m_cTarsenMessage.SendRestAnnounce(nRate, bQuiet, m_bRestByScript);
    return bQuiet ? 1 : 0;
}
