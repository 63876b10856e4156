// The text, sound, gold, reputation and activation messages: each marshals to the writer's
// bytes and reads back on a client under its own ids, hostile frames are refused, and their
// runs on a client change what they name and no more.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Tarsen/areas/CGameStatic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAmbientSound.h"
#include "Tarsen/messages/CMessageChangeReputation.h"
#include "Tarsen/messages/CMessageDisplayText.h"
#include "Tarsen/messages/CMessageDisplayTextRef.h"
#include "Tarsen/messages/CMessageFactory.h"
#include "Tarsen/messages/CMessagePlaySound.h"
#include "Tarsen/messages/CMessagePlaySoundSet.h"
#include "Tarsen/messages/CMessageSetCreatureReputation.h"
#include "Tarsen/messages/CMessageChangePartyGold.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "fixtures/TlkWriter.h"
#include "support/FrameReadBack.h"
#include "support/MessageFrames.h"
#include "support/TestPeers.h"
#include "support/WorldScreenFixture.h"

namespace {
namespace TextMessageTests {

// Cast to the LONG that a target's pair is written with.
constexpr LONG TEXT_HOST = (LONG)CTestWorld::HOST_PLAYER;

// Fills %T with the pair of the host player and nTarget, which must be the host's id even for a
// frame that the client runs.
std::string TextWithTarget(std::string s, LONG nTarget)
{
    return WithPair(std::move(s), TEXT_HOST, nTarget);
}

// The message run on this machine, owned here.
void TextRunFrame(const std::vector<BYTE>& aFrame)
{
    std::unique_ptr<CMessage> pMessage = ReadFrame(aFrame);
    // A fatal failure leaves this helper and not the test that called it, so the caller's later
    // checks still run and may fail as well.
    ASSERT_NE(pMessage, nullptr);
    pMessage->Run();
}

} // namespace TextMessageTests
} // namespace

using namespace TextMessageTests;

// Hands its rows to the shared read-back helper with both ids of one creature: frames are written
// with the host's id and must come back under the client's.
TEST(CMessage_Text, FramesAreTheWritersBytesAndReadBackOnAClient)
{
    CTestPeers peers;
    const std::vector<LONG> aCreature = peers.AddSharedCreature(peers.Host());
    const LONG nHostId = aCreature[0];
    // The last value of a row says whether its frame names a target. Party gold has none, so its 9
    // bytes are 3 of header, 4 for the amount and 1 for each of the two flags. The fixed 28 of a
    // text line is 3 + 8, two text lengths of 2, three 4-byte fields and a closing byte; "Ann" and
    // "Hello" add 3 and 5. The sound's constructor takes just a name, so the 14 and 1 at the end
    // of its frame are the message's own starting values.
    const std::vector<CFrameRow> aRows = {
        {"display text",
         [](LONG t) { return new CMessageDisplayText("Ann", "Hello", 0x112233, 0xBED7D7, -1, 0, t, t); },
         "subtype 16\n%T\ntext16 Ann\ntext16 Hello\nu32 0x112233\nu32 0xBED7D7\ns32 -1\nu8 0\n", 28 + 3 + 5,
         true},
        {"display text, empty", [](LONG t) { return new CMessageDisplayText("", "", 1, 2, 3, 1, t, t); },
         "subtype 16\n%T\ntext16 -\ntext16 -\nu32 1\nu32 2\ns32 3\nu8 1\n", 28, true},
        {"display text by reference",
         [](LONG t) { return new CMessageDisplayTextRef(-2, 16460, 0x10, 0x20, -1, 0, t, t); },
         "subtype 17\n%T\ns32 -2\ns32 16460\nu32 0x10\nu32 0x20\ns32 -1\nu8 0\n", 32, true},
        {"party gold", [](LONG t) { return new CMessageChangePartyGold(1, 1, -100, t, t); },
         "subtype 31\ns32 -100\nu8 1\nu8 1\n", 9, false},
        {"sound set", [](LONG t) { return new CMessagePlaySoundSet(9, TRUE, FALSE, t, t); },
         "subtype 32\n%T\nu8 9\nu8 1\nu8 0\n", 14, true},
        {"sound", [](LONG t) { return new CMessagePlaySound(CResRef("ACT_09"), t, t); },
         "subtype 33\n%T\nresref8 ACT_09\nu8 14\nu8 1\n", 14 + 6, true},
        {"sound, empty name", [](LONG t) { return new CMessagePlaySound(CResRef(), t, t); },
         "subtype 33\n%T\nresref8 -\nu8 14\nu8 1\n", 14, true},
        {"reputation", [](LONG t) { return new CMessageChangeReputation(-5, t, t); }, "subtype 36\n%T\ns16 -5\n", 13,
         true},
        {"ambient sound", [](LONG t) { return new CMessageAmbientSound(0x10000, t, t); },
         "subtype 37\n%T\ns32 0x10000\n", 15, true},
        {"creature reputation", [](LONG t) { return new CMessageSetCreatureReputation(12, t, t); },
         "subtype 44\n%T\ns16 12\n", 13, true},
    };
    ExpectRowsReadBackOnTheClient(peers, nHostId, aCreature[1], aRows,
                                  [&](const std::string& s) { return TextWithTarget(s, nHostId); });
    peers.Host().ExpectNoHolds();
    peers.Client().ExpectNoHolds();
}

// As in the other message tests, a row either carries a forbidden value with Fault::None or is an
// acceptable frame broken by its fault.
TEST(CMessage_Text, HostileFramesAreRefused)
{
    CTestPeers peers;
    const LONG nHostId = peers.AddSharedCreature(peers.Host())[0];
    using Fault = fixtures::GameMessageFault;
    // An acceptable line of text, broken in three ways below: a length past the end, a negative
    // length and a cut.
    const std::string sText = "subtype 16\n%T\ntext16 Ann\ntext16 Hi\nu32 0\nu32 0\ns32 -1\nu8 0\n";
    // The name A.B is short enough and is refused for its dot. Channel 200 is refused where the 14
    // of the frame test is accepted.
    const std::vector<CRefusedFrameRow> aCases = {
        {"text-past-end", sText, Fault::LengthPastEnd},
        {"text with a negative length", sText, Fault::NegativeLength},
        {"text truncated", sText, Fault::Truncated},
        {"reference trailing", "subtype 17\n%T\ns32 1\ns32 2\nu32 0\nu32 0\ns32 0\nu8 0\n", Fault::TrailingBytes},
        {"gold short", "subtype 31\ns32 5\nu8 1\nu8 0\n", Fault::Truncated},
        {"sound with a bad name", "subtype 33\n%T\nresref8 ACT_09\nu8 14\nu8 1\n", Fault::BadResRef},
        {"sound with a long name", "subtype 33\n%T\nresref8 ACT_09\nu8 14\nu8 1\n", Fault::LongResRef},
        {"sound with a dot", "subtype 33\n%T\nresref8 A.B\nu8 14\nu8 1\n", Fault::None},
        {"bad-channel", "subtype 33\n%T\nresref8 ACT_09\nu8 200\nu8 1\n", Fault::None},
        {"sound set for no one here", "subtype 32\n%T\nu8 1\nu8 0\nu8 0\n", Fault::UnmappedPair},
        {"ambient sound short", "subtype 37\n%T\ns32 1\n", Fault::Truncated},
        {"creature reputation for no one here", "subtype 44\n%T\ns16 1\n", Fault::UnmappedPair},
        {"reputation trailing", "subtype 36\n%T\ns16 1\n", Fault::TrailingBytes},
    };
    // The creature is known here, so a row with a mapped pair cannot be refused for want of its
    // target.
    peers.On(peers.Client());
    ExpectRowsRefused(aCases, [&](const std::string& s) { return TextWithTarget(s, nHostId); });
    peers.Client().ExpectNoHolds();
}

// Mode 1 adds the amount, while modes 0 and 2 set it. The result is kept between 0 and 0x7FFFFFFF.
TEST(CMessage_Text, GoldChangesOnAClient)
{
    CTestPeers peers;
    CTestWorld& client = peers.On(peers.Client());
    COrvGame& game = client.Game();
    struct Case {
        const char* pszName;
        // Unsigned like the purse itself, so going below zero has to be caught and not left to
        // wrap.
        DWORD nBefore;
        std::string sFrame;
        DWORD nAfter;
    };
    // 60 - 100 would be -40 and is held at 0. In the last row 0x7FFFFFF0 + 0x7FFFFFFF is
    // 0xFFFFFFEF, which still fits 32 unsigned bits but is held at 0x7FFFFFFF.
    const Case aCases[] = {
        {"-100 on 60 leaves 0", 60, "subtype 31\ns32 -100\nu8 1\nu8 1\n", 0},
        {"+50 silently", 60, "subtype 31\ns32 50\nu8 1\nu8 0\n", 110},
        {"mode 0 sets", 60, "subtype 31\ns32 7\nu8 0\nu8 0\n", 7},
        {"a negative amount to set gives 0", 60, "subtype 31\ns32 -7\nu8 2\nu8 0\n", 0},
        {"gold-overflow", 0x7FFFFFF0, "subtype 31\ns32 0x7FFFFFFF\nu8 1\nu8 0\n", 0x7FFFFFFF},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Set anew for each row, so no result depends on the one before.
        game.m_nPartyGold = c.nBefore;
        // These descriptions have no %T, because the gold message names no object.
        TextRunFrame(WrittenFrame(c.sFrame));
        EXPECT_EQ(game.m_nPartyGold, c.nAfter);
    }
}

// The name reference of a line is either a party slot or a talk-table entry: -2 is slot 0 and -3
// the slot after it, while -8 and 0 go to the table.
TEST(CMessage_Text, LinesByReferenceNameTheirSpeaker)
{
    CTestPeers peers;
    CTestWorld& client = peers.On(peers.Client());
    // Twenty entries, with text in two of them: 0 serves as a label and 10 as the line itself.
    std::vector<fixtures::TlkEntry> aEntries(20);
    aEntries[0].sText = "Zero";
    aEntries[10].sText = "The line";
    const std::string sTlk = client.Resources().Folder().Path() + "../lines.tlk";
    ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
    ASSERT_TRUE(client.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
    CWorldScreenFixture worldScreen(client);
    CScreenWorld& screen = worldScreen.m_screen;
    const LONG nMember = client.AddCreature(client.AddArea("AR0001"), {30, 30});
    client.Creature(nMember)->m_sName = "Mira";
    // The first member added takes slot 0, which -2 refers to; the next slot stays empty for -3.
    client.AddPartyMember(nMember);
    struct Case {
        const char* pszName;
        LONG nNameRef;
        const char* pszLabel;
    };
    const Case aCases[] = {
        {"-2 names party slot 0", -2, "Mira"},
        {"-3 names an empty slot", -3, ""},
        {"-8 is a talk-table reference", -8, ""},
        {"0 is a talk-table reference", 0, "Zero"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Emptied for each row, so that one item is expected and item 0 belongs to this row.
        screen.m_pMessageDisplay->RemoveAll();
        TextRunFrame(WrittenFrame("subtype 17\npair 0 -1\ns32 " + std::to_string(c.nNameRef) +
                              "\ns32 10\nu32 0\nu32 0\ns32 -1\nu8 0\n"));
        // Fatal on failure, because the next calls read item 0.
        ASSERT_EQ(screen.m_pMessageDisplay->GetItemCount(), 1);
        CString sLabel, sText;
        screen.m_pMessageDisplay->GetItemText(0, sLabel, sText);
        EXPECT_STREQ(sLabel.GetString(), c.pszLabel);
        EXPECT_STREQ(sText.GetString(), "The line");
    }
    // The screen is part of a local fixture that ends with this test, so the application must not
    // keep a pointer to it.
    client.App().m_pScreenWorld = nullptr;
    client.ExpectNoHolds();
}

// The first half changes one creature through its host id and looks at the client's copy; the
// second changes the reputation of the party, which needs no target.
TEST(CMessage_Text, ActivationAndReputationOnAClient)
{
    CTestPeers peers;
    const std::vector<LONG> aCreature = peers.AddSharedCreature(peers.Host());
    CTestWorld& client = peers.On(peers.Client());
    CGameSprite& creature = *client.Creature(aCreature[1]);

    // 0x10000 is stored whole in a creature.
    TextRunFrame(WrittenFrame(TextWithTarget("subtype 37\n%T\ns32 0x10000\n", aCreature[0])));
    // The field is not cut down to 0 or 1, whatever its prefix suggests.
    EXPECT_EQ(creature.m_bActive, 0x10000);
    TextRunFrame(WrittenFrame(TextWithTarget("subtype 44\n%T\ns16 -4\n", aCreature[0])));
    EXPECT_EQ(creature.m_reputationValue, -4);
    // A separate mark says that a value was given, as the value alone may be any number, even a
    // negative one.
    EXPECT_EQ(creature.m_bReputationValueSet, 1);

    // A change from a peer applies once, within the range, and is not sent on.
    COrvGame& game = client.Game();
    game.m_nReputation = 100;
    // Both records are emptied after the setup, so what the last checks find can come from these
    // two frames alone.
    client.ClearMessages();
    client.ClearNetworkCalls();
    TextRunFrame(WrittenFrame("subtype 36\npair 0 -1\ns16 -30\n"));
    EXPECT_EQ(game.m_nReputation, 70);
    // 70 + 32767 is 32837, more than a signed 16-bit value holds; the result must be the maximum
    // and not a wrapped number.
    TextRunFrame(WrittenFrame("subtype 36\npair 0 -1\ns16 32767\n"));
    EXPECT_EQ(game.m_nReputation, CMESSAGECHANGEREPUTATION_MAX);
    // A machine that sent a received change on would have it applied again elsewhere.
    EXPECT_TRUE(client.Messages().empty());
    EXPECT_TRUE(client.NetworkCalls().empty());
    client.ExpectNoHolds();
}
