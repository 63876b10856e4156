// Resting: whether the party may rest where it stands, and the rest itself.
// Each member rests through its own rest action, queued as a message so that
// every machine sees it. The time a healing rest takes grows with the hit
// points missing over the party's healing rate; it is worked out in 64 bits, as
// a rate and a shortfall from data or a peer may be anything.
#include "Tarsen/game/COrvGame.h"

#include <algorithm>
#include <cstdint>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMultiplayerSettings.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Log.h"

namespace {

constexpr DWORD STRREF_CANNOT_REST = 10309;
constexpr DWORD STRREF_PARTY_APART = 16457;
constexpr DWORD STRREF_NO_PERMISSION = 17198;
constexpr DWORD STRREF_MAY_REST = 15358;
constexpr DWORD STRREF_SAVE_HUNTED = 16501;
constexpr DWORD STRREF_REST_HUNTED = 16500;
constexpr DWORD AREA_FLAG_NO_REST = 0x2;
constexpr int64_t PARTY_TOGETHER_RANGE_SQUARED = 512 * 512;
constexpr int FEEDBACK_TIME_PASSED = 7;
constexpr SHORT ACTION_REST = 96;
constexpr SHORT ACTION_NONE = 0;
constexpr SHORT TRIGGER_RESTED = 147;
constexpr WORD EFFECT_HIT_POINTS = 17;
// A healing rest's hit points: more than any member has, held to each one's maximum.
constexpr LONG REST_FULL_HEAL = 1000;
// The healing rate's class groups: the first adds 19 a level and 5, the second
// 19 a level less 147 from its tenth level on.
constexpr DWORD REST_HEALER_MASK = 12;
constexpr DWORD REST_SECOND_HEALER_MASK = 192;
constexpr int REST_SECOND_HEALER_FROM = 10;

// Farther than 512 apart, a vertical step counting 4/3 of a horizontal one.
BOOL StandsApart(const POINT& a, const POINT& b)
{
    const int64_t dx = (int64_t)a.x - b.x;
    const int64_t dy = (int64_t)a.y - b.y;
    return dx * dx + dy * dy * 16 / 9 > PARTY_TOGETHER_RANGE_SQUARED;
}

// Each member's rest: its hit points, its rest action and the rest event its scripts hear,
// all as messages, so that the machine that runs the member carries them out.
void QueueMemberRest(LONG nId, LONG nRate, LONG nHealed)
{
    CGameObjectArray& objects = g_pTarsenSarnic->GetObjectGame()->GetObjectArray();
    CGameObject* pObject = nullptr;
    POINT ptMember{-1, -1};
    if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) == CGameObjectArray::SUCCESS) {
        ptMember = pObject->m_pos;
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    CMessageDispatcher& dispatcher = g_pTarsenSarnic->m_cMessageDispatcher;
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, EFFECT_HIT_POINTS);
    record.durationType = 1;
    record.effectAmount = nHealed;
    // From the member itself: the heal turns its target towards the source.
    if (CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, ptMember, nId, ptMember))
        dispatcher.QueueMessage(new CMessageAddEffect(pEffect, nId, nId), FALSE);
    dispatcher.QueueMessage(new CMessageAddAction(CScriptAction(ACTION_REST, nRate), nId, nId), FALSE);
    dispatcher.QueueMessage(new CMessageAddTrigger(CScriptTrigger(TRIGGER_RESTED), nId, nId), FALSE);
}

// The party wakes in the world: a rest begun on another screen comes back to the world
// screen, and a client tells the host it has rested (the save's synchronisation code, which
// the host's save after the rest waits for). A game without its screens has nothing to show.
void WakeInTheWorld(COrvGame& game)
{
    CTarsenSarnic& app = *g_pTarsenSarnic;
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld == nullptr)
        return;
    CNetwork& network = app.cNetwork;
    const BOOL bClient = network.GetSessionOpen() && !network.GetSessionHosting();
    if (bClient)
        app.m_cTarsenMessage.SendSyncSignal(CTarsenMessage::SYNC_LETTER_CLIENT, CSCREENWORLD_SYNC_SAVE);
    if (app.GetActiveEngine() != pWorld) {
        app.SelectEngine(pWorld);
        if (bClient && network.GetServiceProviderSelected())
            app.m_cTarsenMessage.SendHostPing();
    }
    game.m_cButtonArray.PopState();
}

BOOL LocalPlayerMayLead(COrvGame& game)
{
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen())
        return TRUE;
    const int nSlot = network.FindPlayerLocationByID(network.m_nLocalPlayerId.load(), FALSE);
    return game.m_cMultiplayerSettings.GetPermission(nSlot, CMultiplayerSettings::PERMISSION_LEADER) != 0;
}

} // namespace

int64_t COrvGame::GetRestTicks(int64_t nRate, int64_t nMissing, BOOL bHeal, BOOL bWounded)
{
    if (!bHeal)
        return REST_TICKS;
    // A rate of nothing would divide by zero: it heals as the slowest rate there is.
    const int64_t nPerRest = std::max<int64_t>(nRate, 1);
    const int64_t nRounded = (nMissing + nPerRest - 1) / nPerRest * nPerRest;
    if (nRounded > nPerRest)
        return REST_TICKS + REST_TICKS * nRounded / nPerRest;
    return bWounded ? 2 * REST_TICKS : REST_TICKS;
}

LONG COrvGame::CanRest(DWORD& nStrref, BOOL bRestInPlace, BOOL bTogetherOnly, BOOL bIgnoreArea)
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
        if (m_cObjectArray.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS) {
            bTogether = FALSE;
            break;
        }
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
            const CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
            const CGameArea* pArea = pSprite->GetArea();
            if (pArea != nullptr && (pArea->m_header.m_dwFlags & AREA_FLAG_NO_REST) != 0 && !bRestInPlace &&
                !bIgnoreArea)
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
        m_cObjectArray.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    if (bRefused)
        return 0;
    if (bTogetherOnly && bTogether)
        return 1;
    LONG nResult = 0;
    if (bSomeoneAlive) {
        DWORD nSaveText = (DWORD)-1;
        if (!CanSaveGame(nSaveText, 1, 0)) {
            nStrref = nSaveText == STRREF_SAVE_HUNTED ? STRREF_REST_HUNTED : STRREF_CANNOT_REST;
        } else if (!bTogether) {
            nStrref = STRREF_PARTY_APART;
        } else if (!LocalPlayerMayLead(*this)) {
            nStrref = STRREF_NO_PERMISSION;
        } else {
            nStrref = STRREF_MAY_REST;
            nResult = 1;
        }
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
    if (network.GetSessionOpen() && !network.GetSessionHosting() && !m_bRunningRestAnnounce) {
        // The host rests the party for everyone.
        g_pTarsenSarnic->m_cTarsenMessage.SendRestRequest(nRate, bQuiet, m_bRestByScript);
        return 1;
    }
    // A rest asked for during a dialogue or a wait waits for its end, without
    // healing all the way: the rest-until-healed choice belongs to the moment it was made.
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld != nullptr && !m_bRunningRestAnnounce && !pWorld->IsHostActionAllowed()) {
        pWorld->SetPendingRest(nRate, (BYTE)(bQuiet ? 1 : 0), 0);
        return bQuiet ? 1 : 0;
    }
    if (pWorld != nullptr && !m_bRunningRestAnnounce) {
        pWorld->DoRest(nRate, (BYTE)(bQuiet ? 1 : 0), g_bRestUntilHealed ? 1 : 0);
        return bQuiet ? 1 : 0;
    }
    return RestParty(nRate, bQuiet);
}

BYTE COrvGame::RestParty(LONG nRate, BOOL bQuiet)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const BOOL bClient = network.GetSessionOpen() && !network.GetSessionHosting();
    ForEachPartyMember([this](CGameSprite& sprite) {
        if (sprite.IsActive())
            sprite.m_timeOfLastRest = m_worldTime.m_gameTime;
    });
    // A client's time, healing and actions come from the host's own rest.
    if (bClient) {
        LogPrintf("Rest: the host rests the party\n");
        if (!bQuiet)
            WakeInTheWorld(*this);
        return bQuiet ? 1 : 0;
    }
    if (network.GetSessionOpen())
        g_pTarsenSarnic->m_cTarsenMessage.SendRestAnnounce(nRate, bQuiet, 0);
    if (!bQuiet) {
        // An encounter wakes the party: the area has passed the time and said so itself.
        CGameArea* pVisible = GetVisibleArea();
        if (pVisible != nullptr && pVisible->RestInterruption()) {
            WakeInTheWorld(*this);
            return 0;
        }
    }
    // A rented room's bed heals everyone in the one night; resting until healed
    // takes as long as the healing does.
    const BOOL bHeal = g_bRestUntilHealed;
    // A rate of nothing or less heals as the slowest rate there is.
    nRate = std::max<LONG>(nRate, 1);
    int64_t nRateSum = nRate;
    int64_t nMissing = bHeal ? 0 : nRate;
    BOOL bWounded = FALSE;
    if (bHeal)
        ForEachPartyMember([&](CGameSprite& sprite) {
            if ((sprite.m_derivedStats.m_generalState & CGAMESPRITE_STATE_DEAD) != 0)
                return;
            const int64_t nShort = (int64_t)sprite.m_derivedStats.m_nMaxHitPoints -
                                   sprite.m_nHitPoints;
            nMissing += std::max<int64_t>(nShort, 0);
            if (nShort > 1)
                bWounded = TRUE;
            const int nHealer = sprite.m_derivedStats.GetClassMaskLevel(REST_HEALER_MASK);
            if (nHealer > 0)
                nRateSum += 19 * (int64_t)nHealer + 5;
            const int nSecond = sprite.m_derivedStats.GetClassMaskLevel(REST_SECOND_HEALER_MASK);
            if (nSecond >= REST_SECOND_HEALER_FROM)
                nRateSum += 19 * (int64_t)nSecond - 147;
        });
    const int64_t nTicks = GetRestTicks(nRateSum, nMissing, bHeal, bWounded);
    // The clock's own ceiling: a rest past it ends the day count, not the game.
    const DWORD nAdvance = (DWORD)std::min<int64_t>(nTicks, CTimerWorld::MAX_REQUESTED_ADVANCE);
    const DWORD nBefore = m_worldTime.m_gameTime;
    m_worldTime.AdvanceTime(nAdvance);
    LogPrintf("Rest: %u ticks pass; the clock went from %u to %u\n", (unsigned)nAdvance, (unsigned)nBefore,
              (unsigned)m_worldTime.m_gameTime);
    ShowFeedback(FEEDBACK_TIME_PASSED, (LONG)nAdvance, TRUE);
    // Without the heal flag a rest heals its rate; a rented room's bed, like resting until
    // healed, leaves every living member whole.
    const LONG nHealed = bHeal || m_bInnRest ? REST_FULL_HEAL : nRate;
    for (int nSlot = 0; nSlot < m_nCharacters && nSlot < CORVGAME_MAXCHARACTERS; ++nSlot)
        QueueMemberRest(m_aCharacterIds[nSlot], nRate, nHealed);
    m_cGroup.OrderAll(CScriptAction(ACTION_NONE, 0), FALSE, nullptr);
    FlagPartyForUpdate();
    if (!bQuiet)
        WakeInTheWorld(*this);
    return bQuiet ? 1 : 0;
}

WORD COrvGame::GetLocalControlMask()
{
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    WORD nMask = 0;
    for (int nSlot = 0; nSlot < m_nCharacters && nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nId = m_aCharacterIds[nSlot];
        CGameObject* pObject = nullptr;
        if (m_cObjectArray.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        if (network.GetServiceProvider() == 0 || (DWORD)pObject->m_remotePlayerId == network.m_nLocalPlayerId.load())
            nMask |= (WORD)(1u << nSlot);
        m_cObjectArray.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    return (WORD)((nMask & 0x00FF) | (m_nCharacters & 0xFF00));
}
