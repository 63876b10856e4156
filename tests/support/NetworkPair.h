// NetworkPair.h — networks of one session in one process: a host and clients, each with a
// loopback datagram service connected to the others', the slots "Host", "Client" (and
// "Other") filled and visible on every machine. Step runs each network thread's step once;
// the hand clock (CHandClock) makes the windows' timeouts pass without waiting.
#pragma once
#include <memory>
#include <vector>

#include "platform/CLoopbackDatagramSession.h"
#include "platform/TimingTest.h"
#include "sarnic/network/CNetwork.h"
#include "sarnic/network/CNetworkWindow.h"

// The windows' counters, for tests that start them elsewhere or look inside.
struct CNetworkWindowTestAccess {
    static void StartSequencesAt(CNetworkWindow& w, WORD nSend, WORD nExpected)
    {
        w.m_nFrameToSend = w.m_nAckExpected = nSend;
        w.m_nFrameExpected = nExpected;
        w.m_nTooFar = (WORD)(nExpected + 1);
    }
    static std::vector<size_t> OutgoingSizes(CNetworkWindow& w)
    {
        std::vector<size_t> a;
        for (const CNetworkFrame& f : w.m_lOutgoing)
            a.push_back(f.aData.size());
        return a;
    }
    static const CNetworkFrame& Outgoing(CNetworkWindow& w, size_t i) { return w.m_lOutgoing[i]; }
    static size_t Received(CNetworkWindow& w) { return w.m_lReceive.size(); }
    static WORD FrameExpected(CNetworkWindow& w) { return w.m_nFrameExpected; }
};

// GetTickCount answers a clock of the test's own while it lives.
class CHandClock {
public:
    explicit CHandClock(DWORD dwStart = 1000) { TimingUseHandClock(TRUE, dwStart); }
    ~CHandClock() { TimingUseHandClock(FALSE); }
    void Advance(DWORD dwMs) { TimingAdvanceHandClock(dwMs); }
};

class CNetworkPair {
public:
    static constexpr DWORD HOST = 0x1001;
    static constexpr DWORD CLIENT = 0x2002;
    static constexpr DWORD OTHER = 0x3003;

    // The host and one client, or two with bOther.
    explicit CNetworkPair(bool bOther = false)
    {
        const DWORD anIds[] = {HOST, CLIENT, OTHER};
        const int nMachines = bOther ? 3 : 2;
        for (int i = 0; i < nMachines; ++i) {
            m_apLinks.push_back(std::make_unique<CLoopbackDatagramSession>(anIds[i], 11 + i));
            m_apNetworks.push_back(std::make_unique<CNetwork>());
        }
        for (int i = 0; i < nMachines; ++i) {
            CNetwork& network = *m_apNetworks[i];
            network.m_nServiceProvider = 1;
            network.m_nLocalPlayerId = anIds[i];
            network.SetDatagramSession(m_apLinks[i].get());
            network.StartSession(i == 0);
            network.AddPlayer(HOST, "Host", TRUE, TRUE);
            network.AddPlayer(CLIENT, "Client", FALSE, TRUE);
            if (bOther)
                network.AddPlayer(OTHER, "Other", FALSE, TRUE);
            for (int j = 0; j < i; ++j)
                CLoopbackDatagramSession::Connect(*m_apLinks[i], *m_apLinks[j]);
        }
    }
    ~CNetworkPair()
    {
        for (auto& pNetwork : m_apNetworks)
            pNetwork->SetDatagramSession(nullptr);
    }

    CNetwork& Host() { return *m_apNetworks[0]; }
    CNetwork& Client() { return *m_apNetworks[1]; }
    CNetwork& Other() { return *m_apNetworks[2]; }
    CLoopbackDatagramSession& HostLink() { return *m_apLinks[0]; }
    CLoopbackDatagramSession& ClientLink() { return *m_apLinks[1]; }
    CLoopbackDatagramSession& OtherLink() { return *m_apLinks[2]; }

    // One step of every network thread.
    void Step()
    {
        for (auto& pNetwork : m_apNetworks)
            pNetwork->UpdateWindows();
    }
    // Steps until nothing is left to send or receive; false when that takes too long.
    bool Settle(int nMaxSteps = 100000)
    {
        for (int i = 0; i < nMaxSteps; ++i) {
            Step();
            bool bBusy = false;
            for (size_t m = 0; m < m_apNetworks.size(); ++m) {
                bBusy = bBusy || m_apLinks[m]->GetWaiting() != 0;
                for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
                    bBusy = bBusy || m_apNetworks[m]->GetWindow(nSlot).GetPendingFrames() != 0;
            }
            if (!bBusy)
                return true;
        }
        return false;
    }

private:
    std::vector<std::unique_ptr<CLoopbackDatagramSession>> m_apLinks;
    std::vector<std::unique_ptr<CNetwork>> m_apNetworks;
};
