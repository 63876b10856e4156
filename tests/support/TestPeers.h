// TestPeers.h — the machines of one session in one process: a host and one or two clients,
// each a CTestWorld with its own application, object table, remote map, dispatcher and
// network, the networks' datagram services connected in-process, so every message crosses
// the sliding windows. The engine reaches its
// application through one global, so every step on a machine goes through On(world),
// which makes that machine the current one.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/objects/CGameRemoteObjectArray.h"
#include "platform/CLoopbackDatagramSession.h"
#include "sarnic/app/CEngine.h"
#include "sarnic/app/CSarnic.h"
#include "support/TestWorld.h"

class CTestPeers {
public:
    static constexpr DWORD SECOND_CLIENT_PLAYER = 0x3003;
    static constexpr int SETTLE_ROUNDS = 1000000;
    static constexpr int SETTLE_STALL_ROUNDS = 1000;

    explicit CTestPeers(int nClients = 1)
    {
        m_pHost = std::make_unique<CTestWorld>();
        m_pHost->SetMode(CTestWorld::Mode::Host);
        for (int i = 0; i < nClients; ++i) {
            m_apClients.push_back(std::make_unique<CTestWorld>());
            m_apClients.back()->SetMode(CTestWorld::Mode::Client,
                                        i == 1 ? SECOND_CLIENT_PLAYER : CTestWorld::CLIENT_PLAYER);
        }
        for (CTestWorld* pWorld : Worlds()) {
            CNetwork& network = pWorld->Network();
            if (nClients > 1) {
                const auto fnJoin = network.m_fnPlayerJoin;
                network.m_fnPlayerJoin = nullptr;
                network.AddPlayer(SECOND_CLIENT_PLAYER, "Client2", FALSE, TRUE);
                network.m_fnPlayerJoin = fnJoin;
            }
            // Every player of the session is admitted.
            for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
                pWorld->Game().m_cMultiplayerSettings.SetPlayerID(nSlot, network.GetRawPlayerID(nSlot));
            for (CTestWorld* pOther : Worlds())
                CLoopbackDatagramSession::Connect(pWorld->Datagrams(), pOther->Datagrams());
        }
        ServeWaits();
        On(Host());
    }
    ~CTestPeers()
    {
        // Each world gives its application back as the current one when it goes.
        while (!m_apClients.empty()) {
            On(*m_apClients.back());
            m_apClients.pop_back();
        }
        On(*m_pHost);
        m_pHost.reset();
    }

    CTestWorld& Host() { return *m_pHost; }
    CTestWorld& Client(int i = 0) { return *m_apClients[i]; }
    std::vector<CTestWorld*> Worlds()
    {
        std::vector<CTestWorld*> apWorlds{m_pHost.get()};
        for (auto& pClient : m_apClients)
            apWorlds.push_back(pClient.get());
        return apWorlds;
    }

    // Makes the world's machine the current one and hands it back. The engines' class-wide
    // services follow: a screen switch goes through them to the machine's application.
    CTestWorld& On(CTestWorld& world)
    {
        g_pSarnic = &world.App();
        g_pTarsenSarnic = &world.App();
        CEngine::pSarnic = &world.App();
        CEngine::pDimm = &world.App().cDimm;
        CEngine::pVideo = &world.App().cVideo;
        CEngine::pSoundMixer = &world.App().cSoundMixer;
        return world;
    }
    // Runs every machine's network step until no frame is left to send or to receive, as
    // the network threads would: what was sent has then reached its windows. A machine whose
    // session closed steps no more, so what waits for it or in its windows stays there.
    // false (and a failure) when the frames are still moving after SETTLE_ROUNDS rounds.
    bool Settle()
    {
        const std::vector<CTestWorld*> apWorlds = Worlds();
        // What is left to send and to receive, round by round: frames that stay as they are
        // for SETTLE_STALL_ROUNDS wait for a clock that does not move here (a resend, a
        // deadline), and every further round would only spin. A wait that settles on each of
        // its passes had spent a million rounds on each (a fuzzer's input ran minutes on a
        // busy machine).
        std::vector<size_t> anLeft, anBefore;
        int nStalled = 0;
        for (int nRound = 0; nRound < SETTLE_ROUNDS && nStalled < SETTLE_STALL_ROUNDS; ++nRound) {
            anLeft.clear();
            for (CTestWorld* pWorld : apWorlds) {
                if (!pWorld->Network().GetSessionOpen())
                    continue;
                pWorld->Network().UpdateWindows();
                anLeft.push_back(pWorld->Datagrams().GetWaiting());
                for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
                    anLeft.push_back(pWorld->Network().GetWindow(nSlot).GetPendingFrames());
            }
            if (std::all_of(anLeft.begin(), anLeft.end(), [](size_t n) { return n == 0; }))
                return true;
            nStalled = anLeft == anBefore ? nStalled + 1 : 0;
            anBefore.swap(anLeft);
        }
        ADD_FAILURE() << "the machines' frames did not settle";
        return false;
    }
    // One update of the machine: the network steps, its receive step, then its session step.
    void Pump(CTestWorld& world)
    {
        Settle();
        On(world).App().m_cMessageDispatcher.ProcessIncomingMessages();
        world.App().m_cMessageDispatcher.UpdateSessionState();
    }

    // While one machine waits for a reply, the others answer what reached them, as their own
    // update threads would: each pass of a wait settles the frames and polls the others.
    void ServeWaits()
    {
        for (CTestWorld* pWorld : Worlds())
            pWorld->App().m_cTarsenMessage.m_fnWaitPass = [this, pWorld] { ServeOthers(*pWorld); };
    }
    void ServeOthers(CTestWorld& waiting)
    {
        if (m_bServing)
            return;
        m_bServing = true;
        Settle();
        for (CTestWorld* pOther : Worlds())
            if (pOther != &waiting)
                On(*pOther).App().m_cTarsenMessage.PollPendingMessages();
        Settle();
        On(waiting);
        m_bServing = false;
    }

    // A creature of the world, controlled there, and its copy on every other machine under
    // the same remote pair: its id in each world, in the order of Worlds(). The copies are made
    // here in place of the ones the owner's announcement of the entry would make, so the owner
    // announces nothing.
    std::vector<LONG> AddSharedCreature(CTestWorld& owner, POINT pos = POINT{100, 100})
    {
        On(owner);
        CGameArea* pArea = AreaOf(owner);
        owner.Game().m_bSuppressStateBroadcast = 1;
        const LONG nId = owner.AddCreature(pArea, pos);
        owner.Game().m_bSuppressStateBroadcast = 0;
        CGameObject* pObject = owner.Get(nId);
        const LONG nPlayer = pObject->m_remotePlayerId;
        const LONG nRemote = pObject->m_remoteObjectId;
        std::vector<LONG> aIds;
        for (CTestWorld* pWorld : Worlds()) {
            if (pWorld == &owner) {
                aIds.push_back(nId);
                continue;
            }
            On(*pWorld);
            CTarsenMessage& session = pWorld->App().m_cTarsenMessage;
            session.m_bBuildingRemoteObject = 1;
            const LONG nCopy = pWorld->AddCreature(AreaOf(*pWorld), pos);
            session.m_bBuildingRemoteObject = 0;
            CGameObject* pCopy = pWorld->Get(nCopy);
            pCopy->m_remotePlayerId = nPlayer;
            pCopy->m_remoteObjectId = nRemote;
            pWorld->Game().GetRemoteObjectArray().AddLocal(nPlayer, nRemote, nCopy);
            aIds.push_back(nCopy);
        }
        On(owner);
        return aIds;
    }

    // An object of make() placed at (150, 150) of the host's first area, and another placed on
    // the client's as its copy under the same remote pair: both ids, the host's first.
    template <class T> std::pair<LONG, LONG> AddSharedObject(const std::function<T*()>& make)
    {
        CTestWorld& host = On(Host());
        const LONG nHost = host.Place(make(), host.Game().m_apArea[0], {150, 150}, CAIObjectType(0));
        CGameObject* pObject = host.Get(nHost);
        CTestWorld& client = On(Client());
        client.App().m_cTarsenMessage.m_bBuildingRemoteObject = 1;
        const LONG nClient = client.Place(make(), client.Game().m_apArea[0], {150, 150}, CAIObjectType(0));
        client.App().m_cTarsenMessage.m_bBuildingRemoteObject = 0;
        CGameObject* pCopy = client.Get(nClient);
        pCopy->m_remotePlayerId = pObject->m_remotePlayerId;
        pCopy->m_remoteObjectId = pObject->m_remoteObjectId;
        client.Game().GetRemoteObjectArray().AddLocal(pObject->m_remotePlayerId, pObject->m_remoteObjectId, nClient);
        On(Host());
        return {nHost, nClient};
    }

private:
    // One area per world, made at the first creature.
    CGameArea* AreaOf(CTestWorld& world)
    {
        if (world.Game().m_apArea[0] == nullptr)
            world.AddArea("AR0100", 2000, 1500, true);
        return world.Game().m_apArea[0];
    }

    std::unique_ptr<CTestWorld> m_pHost;
    std::vector<std::unique_ptr<CTestWorld>> m_apClients;
    bool m_bServing = false;
};
