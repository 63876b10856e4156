// CEnetSession: the packets it decodes, written by the fixture writer with its faults, and
// the listing that finds a host on 127.0.0.1 without learning its password.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/SessionPacketWriter.h"
#include "platform/CEnetSession.h"

namespace {

const char* const ENETSESSIONTEST_GUID = "00112233445566778899aabbccddeeff";
const char* const ENETSESSIONTEST_BLOCK = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

} // namespace

TEST(CEnetSession, DecodesOnlyWellFormedPackets)
{
    const std::string sJoin = std::string("kind join\nguid ") + ENETSESSIONTEST_GUID + "\nname Aria\n";
    const std::string sAnswer = std::string("kind answer\nblock ") + ENETSESSIONTEST_BLOCK + "\n";
    const std::string sReply = std::string("kind reply\nguid ") + ENETSESSIONTEST_GUID + "\nname Tavern\nflags 1\ncounts 2 3\n";
    struct Case {
        const char* pszName;
        std::string sText;
        fixtures::SessionPacketFault fault;
        bool bDecodes;
        BYTE nKind;
    };
    using F = fixtures::SessionPacketFault;
    const Case aCases[] = {
        {"join", sJoin, F::None, true, 'J'},
        {"join cut short", sJoin, F::Short, false, 0},
        {"join with a 33-byte name", sJoin, F::LongName, false, 0},
        // A joiner that names its player once it has seen who is there.
        {"join without a name", std::string("kind join\nguid ") + ENETSESSIONTEST_GUID + "\n", F::None, true, 'J'},
        {"naming", "kind naming\nname Aria\n", F::None, true, 'N'},
        {"naming without a name", "kind naming\n", F::None, false, 0},
        {"naming with a 33-byte name", "kind naming\nname Aria\n", F::LongName, false, 0},
        {"named", "kind named\ncode 1\n", F::None, true, 'Y'},
        {"answer", sAnswer, F::None, true, 'A'},
        {"answer to another nonce", sAnswer, F::WrongNonce, true, 'A'},
        {"answer cut short", sAnswer, F::Short, false, 0},
        {"player", "kind player\nid 7\nflags 0x100\nname Host\n", F::None, true, 'P'},
        {"player 0", "kind player\nid 7\nname Host\n", F::DestinationZero, false, 0},
        {"frame", "kind frame\nid 9\npayload hello\n", F::None, true, 'F'},
        {"frame to 0", "kind frame\nid 9\npayload hello\n", F::DestinationZero, false, 0},
        {"frame without a body", "kind frame\nid 9\n", F::None, false, 0},
        {"frame past 1,400 bytes", "kind frame\nid 9\npayload hello\n", F::LongPacket, false, 0},
        {"frame as a relay", "kind frame\nid 9\npayload hello\n", F::SpoofedSender, true, 'G'},
        {"refusal", "kind refuse\ncode 4\n", F::None, true, 'R'},
        {"query", "kind query\n", F::None, true, 'Q'},
        {"reply", sReply, F::None, true, 'S'},
        {"reply with a 200-character name", sReply, F::LongName, false, 0},
        {"reply cut short", sReply, F::Short, false, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::Bytes packet;
        std::string sError;
        ASSERT_TRUE(fixtures::WriteSessionPacket(c.sText, packet, c.fault, &sError)) << sError;
        CEnetSessionPacket decoded;
        EXPECT_EQ(CEnetSession::DecodePacket(packet.data(), (DWORD)packet.size(), decoded) == TRUE, c.bDecodes);
        if (!c.bDecodes)
            continue;
        EXPECT_EQ(decoded.nKind, c.nKind);
        // What decodes encodes back to the same bytes.
        EXPECT_EQ(CEnetSession::EncodePacket(decoded), std::vector<BYTE>(packet.begin(), packet.end()));
    }
    const BYTE aUnknown[] = {'Z', 1, 2, 3};
    CEnetSessionPacket decoded;
    EXPECT_FALSE(CEnetSession::DecodePacket(aUnknown, sizeof(aUnknown), decoded));
    EXPECT_FALSE(CEnetSession::DecodePacket(nullptr, 0, decoded));
}

TEST(CEnetSession, ListingFindsTheHostButNotItsPassword)
{
    // Before the session, which writes it from its thread until it is destroyed.
    std::vector<std::vector<BYTE>> aCaptured;
    CEnetSession host;
    host.SetEphemeralPort(TRUE);
    host.SetCapture(&aCaptured);
    ASSERT_TRUE(host.InitializeConnection("", 0, TRUE));
    CDatagramSessionDesc desc;
    desc.sSessionName = "Tavern";
    desc.sPassword = "hunter2-secret";
    desc.nMaxPlayers = 4;
    ASSERT_EQ(host.Open(desc, TRUE, "Host"), CDATAGRAMSESSION_OK);
    EXPECT_FALSE(desc.guidInstance.IsNull());
    DWORD nHostId = 0;
    ASSERT_EQ(host.CreatePlayer("Host", TRUE, nHostId), CDATAGRAMSESSION_OK);
    EXPECT_NE(nHostId, 0u);
    CDatagramSessionDesc read;
    ASSERT_TRUE(host.GetSessionDesc(read));
    EXPECT_TRUE(read.sPassword.IsEmpty()) << "the password does not come back";
    EXPECT_NE(read.dwFlags & CDATAGRAMSESSION_PASSWORDREQUIRED, 0u);

    CEnetSession client;
    ASSERT_TRUE(client.InitializeConnection("127.0.0.1", host.GetBoundPort(), FALSE));
    std::vector<CDatagramSessionInfo> aFound;
    ASSERT_TRUE(client.EnumSessions(3000, FALSE, FALSE, aFound));
    ASSERT_EQ(aFound.size(), 1u);
    EXPECT_STREQ(aFound[0].sName, "Tavern");
    EXPECT_TRUE(aFound[0].guidInstance == desc.guidInstance);
    EXPECT_TRUE(aFound[0].bPasswordRequired);
    EXPECT_EQ(aFound[0].nCurrentPlayers, 1u);
    EXPECT_EQ(aFound[0].nMaxPlayers, 4u);
    host.Close();
    ASSERT_FALSE(aCaptured.empty());
    for (const auto& a : aCaptured)
        EXPECT_EQ(std::string(a.begin(), a.end()).find("hunter2"), std::string::npos);
}
