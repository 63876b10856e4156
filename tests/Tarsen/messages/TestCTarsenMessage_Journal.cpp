// The journal across a session's machines: host and client agree after entries, notes,
// changes and deletions made on either side, and the requests the host refuses (slots the
// sender does not control, entries that do not exist, frames that do not read whole) change
// nothing on any machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/CGameJournal.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "support/TestPeers.h"

namespace {

// A host and a client, each with the overrides open and a party of two: slot 0 the host's
// member, slot 1 the client's.
struct CJournalPeers {
    CTestPeers peers;
    CJournalPeers()
    {
        const std::vector<LONG> aHost = peers.AddSharedCreature(peers.Host());
        const std::vector<LONG> aClient = peers.AddSharedCreature(peers.Client());
        int nWorld = 0;
        for (CTestWorld* pWorld : peers.Worlds()) {
            peers.On(*pWorld);
            pWorld->AddPartyMember(aHost[(size_t)nWorld]);
            pWorld->AddPartyMember(aClient[(size_t)nWorld]);
            const std::string sFolder = pWorld->Resources().Application().Folder().Path().string();
            pWorld->App().m_tlkTable.OpenOverride((sFolder + "/j.toh").c_str(), (sFolder + "/j.tot").c_str());
            ++nWorld;
        }
        peers.On(peers.Host());
    }
    CGameJournal& Journal(CTestWorld& world) { return peers.On(world).Game().m_cJournal; }
    // Every chapter of the machine's journal as lines of chapter, mask, type and text.
    std::vector<std::string> Lines(CTestWorld& world)
    {
        CGameJournal& journal = Journal(world);
        std::vector<std::string> a;
        for (int nChapter = 0; nChapter < CGAMEJOURNAL_CHAPTERS; ++nChapter)
            for (const CGameJournalEntry& entry : journal.GetChapter(nChapter))
                a.push_back(std::to_string(nChapter) + " " + std::to_string(entry.m_nMask) + " " +
                            std::to_string(entry.m_nFlags) + " " + FetchString(entry.m_nStrref).GetString());
        return a;
    }
    // Requests reach the host, and the host's orders the client.
    void Exchange()
    {
        peers.Pump(peers.Host());
        peers.Pump(peers.Client());
        peers.Pump(peers.Host());
    }
};

} // namespace

TEST(CTarsenMessage_Journal, HostAndClientAgreeOnEveryChange)
{
    CJournalPeers s;
    CTestWorld& host = s.peers.Host();
    CTestWorld& client = s.peers.Client();
    // Story texts both machines know (their own overrides hold them here).
    for (CTestWorld* pWorld : s.peers.Worlds()) {
        s.peers.On(*pWorld);
        for (DWORD n = 0; n < 3; ++n) {
            CTlkString text;
            text.m_sText = CString(("story " + std::to_string(n)).c_str());
            pWorld->App().m_tlkTable.AddOverride(900 + n, text);
        }
    }
    EXPECT_TRUE(s.Journal(host).AddEntry(900, 1, 10, 0));
    // A client asks and changes nothing until the host's order comes back.
    EXPECT_FALSE(s.Journal(client).AddEntry(901, 2, 20, 0));
    EXPECT_TRUE(s.Lines(client).empty()) << "nothing before the host's orders";
    s.Exchange();
    EXPECT_EQ(s.Lines(host), (std::vector<std::string>{"1 255 0 story 0", "2 255 0 story 1"}));
    EXPECT_EQ(s.Lines(client), s.Lines(host));

    // Notes from either side, for the writer's own slot.
    EXPECT_TRUE(s.Journal(client).InsertNote("client note", 0, 1, 30, 0x02, 0));
    s.Exchange();
    EXPECT_TRUE(s.Journal(host).InsertNote("host note", 5, 1, 40, 0x01, 0));
    s.Exchange();
    EXPECT_EQ(s.Lines(host), (std::vector<std::string>{"1 2 0 client note", "1 255 0 story 0", "1 1 0 host note",
                                                       "2 255 0 story 1"}));
    EXPECT_EQ(s.Lines(client), s.Lines(host));

    // The client rewrites its note, the host deletes the story entry.
    EXPECT_TRUE(s.Journal(client).ChangeEntry(0, "client note, rewritten", 1, 0x02));
    s.Exchange();
    EXPECT_TRUE(s.Journal(host).ChangeEntry(1, "", 1, 0x01)); // the second entry slot 0 sees
    s.Exchange();
    EXPECT_EQ(s.Lines(host), (std::vector<std::string>{"1 2 0 client note, rewritten", "1 255 0 story 0",
                                                       "2 255 0 story 1"}));
    EXPECT_EQ(s.Lines(client), s.Lines(host));
}

TEST(CTarsenMessage_Journal, RefusedRequestsChangeNothingAnywhere)
{
    CJournalPeers s;
    CTestWorld& host = s.peers.Host();
    CTestWorld& client = s.peers.Client();
    ASSERT_TRUE(s.Journal(host).AddEntry(950, 0, 0, 0));
    s.Exchange();
    const std::vector<std::string> aBefore = s.Lines(host);
    ASSERT_EQ(s.Lines(client), aBefore);
    CTarsenMessage& messages = s.peers.On(client).App().m_cTarsenMessage;
    // A note and a change for the host's slot; a change of an entry that does not exist.
    EXPECT_TRUE(messages.SendJournalUpdate("not mine", 0x01, 0, 0, 0, TRUE));
    EXPECT_TRUE(messages.SendJournalChange("", 0x01, 0, 0, TRUE));
    EXPECT_TRUE(messages.SendJournalChange("", 0x02, 0, 7, TRUE));
    EXPECT_TRUE(messages.SendJournalChange("", 0xFF, 0, 0, TRUE)) << "every slot is not the client's";
    s.Exchange();
    EXPECT_EQ(s.Lines(host), aBefore);
    EXPECT_EQ(s.Lines(client), aBefore);
    // A client's own journal takes no request and no order from anyone but the host.
    s.peers.On(client);
    const std::vector<BYTE> aAdd{0x10, 0x27, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(messages.OnJournalAddRequest(0, aAdd.data(), (DWORD)aAdd.size()));
    // A frame whose text length runs past its bytes, or past the note limit.
    s.peers.On(host);
    CTarsenMessage& hostMessages = host.App().m_cTarsenMessage;
    const std::vector<BYTE> aPast{0xFF, 0xFF, 0, 0, 'x', 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    int nClientSlot = -1;
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
        if (host.Network().GetPlayerID(nSlot) == CTestWorld::CLIENT_PLAYER)
            nClientSlot = nSlot;
    ASSERT_GE(nClientSlot, 0);
    EXPECT_FALSE(hostMessages.OnJournalUpdateRequest(nClientSlot, aPast.data(), (DWORD)aPast.size()));
    EXPECT_EQ(s.Lines(host), aBefore);
}
