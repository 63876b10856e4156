// Roll feedback: which kinds an option bit gates, how each is shown, the lines of the attack
// and skill-check rolls, the once-per-action notices and the sounds some kinds play; the plain
// feedback the party's creatures speak; and the formatter that fills talk-table formats.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteFeedback.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "fixtures/TlkWriter.h"
#include "support/TestWorld.h"
#include "support/WorldScreenFixture.h"

namespace {
namespace FeedbackTests {

// The highest reference in the kinds table, that of kind 93, so every reference a kind carries has
// an entry. The constructor indexes its entries by reference without a bounds check, so a test's
// own texts must not use a number above this.
constexpr DWORD LAST_REF = 41400;

// A world with a world screen and a talk table in which entry r reads "T<r>", but for the
// entries given their own text.
struct CFeedbackWorld {
    // Order matters in these three: the fixture is built from the world, and the screen reference
    // points into the fixture. Members are constructed top to bottom and destroyed in reverse, so
    // the world must stay first.
    CTestWorld world;
    CWorldScreenFixture worldScreen{world, false}; // started once the folder is loaded
    CScreenWorld& screen = worldScreen.m_screen;
    CGameSprite* pSprite = nullptr;

    explicit CFeedbackWorld(const std::vector<std::pair<DWORD, std::string>>& aTexts = {},
                            const std::string& sSettings = "")
    {
        // Written before the folder is loaded and the roll feedback setting is reset, so the first
        // read of the setting finds this text. The temporary stream closes at the end of the
        // statement, which puts the content on disk.
        if (!sSettings.empty())
            std::ofstream(world.Resources().Application().Folder().Path() / "Velkara2.ini") << sSettings;
        // One more than the last reference, because entries are indexed from 0. Entry 0 keeps its
        // default, as the numbering loop starts at 1.
        std::vector<fixtures::TlkEntry> aEntries(LAST_REF + 1);
        for (DWORD n = 1; n <= LAST_REF; ++n)
            aEntries[n].sText = "T" + std::to_string(n);
        // Runs after the numbering loop so that a test's own text replaces the "T<r>" default.
        for (const auto& [nRef, sText] : aTexts)
            aEntries[nRef].sText = sText;
        EXPECT_TRUE(world.Resources().Load());
        worldScreen.Start(false);
        const std::string sTlk = world.Resources().Folder().Path() + "../feedback.tlk";
        EXPECT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
        EXPECT_TRUE(world.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
        CGameArea* pArea = world.AddArea("AR0001");
        // The creature is not put in the party here. Tests that need a member, a familiar or a
        // summon add its id to the matching list themselves.
        pSprite = world.Creature(world.AddCreature(pArea, {50, 50}));
        pSprite->m_sName = "Hero";
        // Sets bits 0 to 7, which covers every gate in the kinds table (1, 2, 4 and 16), so
        // nothing is held back until a test clears a bit.
        world.Game().m_cOptions.m_nEffectTextLevel = 0xFF;
        // The setting is kept outside any one creature and read once, so without this reset a
        // value read in an earlier test would carry over into this world.
        CGameSprite::ResetRollFeedbackSetting();
    }

    // The texts of the message log, oldest first.
    std::vector<std::string> Log()
    {
        std::vector<std::string> asLines;
        CUIControlTextDisplay& log = *screen.m_pMessageDisplay;
        for (LONG i = 0; i < log.GetItemCount(); ++i) {
            CString sLabel, sText;
            log.GetItemText(i, sLabel, sText);
            asLines.push_back(sText.GetString());
        }
        return asLines;
    }
    // The texts of the lines queued for every machine.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> asTexts;
        for (const std::string& sMessage : world.Messages()) {
            // Cuts the text out of the dumped message. The opening mark is 7 characters long, so
            // the text starts at nAt + 7 and runs up to the mark before the colours: a dump
            // holding text "T5" colours gives T5. Messages of other types are passed over.
            const size_t nAt = sMessage.find(" text \"");
            if (sMessage.rfind("CMessageDisplayText ", 0) == 0 && nAt != std::string::npos)
                asTexts.push_back(sMessage.substr(nAt + 7, sMessage.find("\" colours") - nAt - 7));
        }
        return asTexts;
    }
    // Empties both places a line can end up, the queued messages and this machine's log. Options
    // and the creature's once-per-action state stay as they are, so a test must restore those
    // itself.
    void Clear()
    {
        world.ClearMessages();
        screen.m_pMessageDisplay->RemoveAll();
    }
};

} // namespace FeedbackTests
} // namespace

using namespace FeedbackTests;

TEST(CGameSprite_Feedback, KindsMatchTheirTable)
{
    using K = CGameSpriteFeedbackKind;
    // The gate is a mask, not a bit number: 1 is bit 0 and 16 is bit 4, while 0 means no gate. A
    // reference of 0 means the kind has no text of its own in the table.
    struct Row {
        int nKind;
        BYTE nGate;
        K::Route nRoute;
        DWORD nStrref;
    };
    const K::Route S = K::ROUTE_SPEECH, R = K::ROUTE_BY_REFERENCE, T = K::ROUTE_TEXT, B = K::ROUTE_REF_OR_TEXT,
                   L = K::ROUTE_LOCAL, N = K::ROUTE_NONE;
    const Row aRows[] = {
        {1, 2, R, 0},       {2, 2, B, 16462},   {3, 2, R, 16463},   {4, 1, T, 14643},   {5, 4, N, 16464},
        {6, 4, T, 16465},   {7, 4, T, 16470},   {8, 16, S, 16517},  {9, 16, S, 16518},  {10, 16, S, 16520},
        {11, 16, S, 16519}, {12, 16, R, 16304}, {13, 16, S, 17120}, {14, 16, R, 19503}, {15, 16, R, 19504},
        {16, 0, R, 0},      {17, 16, S, 19944}, {18, 16, R, 20568}, {19, 16, R, 20569}, {20, 16, R, 20570},
        {21, 0, R, 17119},  {22, 0, R, 9744},   {23, 16, S, 4188},  {24, 16, S, 9915},  {25, 16, S, 9913},
        {26, 16, S, 9916},  {27, 16, S, 9914},  {28, 2, R, 10013},  {29, 0, N, 0},      {30, 16, S, 10067},
        {31, 16, S, 10068}, {32, 16, R, 10069}, {33, 16, S, 18297}, {34, 16, S, 10071}, {35, 16, S, 10072},
        {36, 0, L, 10514},  {37, 2, R, 11025},  {38, 0, R, 20679},  {39, 16, S, 1608},  {40, 1, T, 39874},
        {41, 16, S, 23797}, {42, 0, N, 0},      {43, 0, N, 0},      {44, 0, N, 0},      {45, 0, N, 0},
        {46, 0, N, 0},      {47, 0, N, 0},      {48, 16, S, 10959}, {49, 16, S, 23169}, {50, 0, R, 18955},
        {51, 0, S, 21298},  {52, 2, T, 0},      {53, 2, R, 24899},  {54, 2, T, 25368},  {55, 0, S, 14796},
        {56, 0, L, 26320},  {57, 2, R, 26518},  {58, 2, T, 26818},  {59, 0, R, 26826},  {60, 2, R, 121},
        {61, 0, S, 10453},  {62, 0, S, 18352},  {63, 0, R, 18353},  {64, 2, R, 18759},  {65, 16, S, 24197},
        {66, 16, S, 24198}, {67, 16, S, 25085}, {68, 16, S, 25090}, {69, 0, N, 0},      {70, 16, S, 25136},
        {71, 0, N, 0},      {72, 16, B, 25138}, {73, 16, S, 25141}, {74, 0, N, 0},      {75, 0, S, 37673},
        {76, 0, S, 37675},  {77, 0, N, 0},      {78, 0, N, 0},      {79, 0, N, 0},      {80, 16, S, 24196},
        {81, 1, T, 37668},  {82, 2, R, 39308},  {83, 2, L, 0},      {84, 0, S, 39265},  {85, 16, T, 39742},
        {86, 16, T, 39823}, {87, 4, T, 39846},  {88, 16, B, 39881}, {89, 16, T, 0},     {90, 2, R, 41008},
        {91, 16, R, 10141}, {92, 0, R, 41398},  {93, 0, R, 41400},
    };
    // Stops the test when a kind is added without a row here. Each row carries its own kind
    // number, so the lookup below does not depend on the order of the rows.
    ASSERT_EQ(std::size(aRows), (size_t)CGAMESPRITEFEEDBACK_LAST_KIND);
    for (const Row& row : aRows) {
        SCOPED_TRACE(row.nKind);
        const K& kind = GetFeedbackKind(row.nKind);
        EXPECT_EQ(kind.m_nGate, row.nGate);
        EXPECT_EQ(kind.m_nRoute, row.nRoute);
        EXPECT_EQ(kind.m_nStrref, row.nStrref);
    }
    // Kinds run from 1 to 93. The numbers just outside, 0 and 94, must come back as a kind with no
    // route.
    EXPECT_EQ(GetFeedbackKind(0).m_nRoute, K::ROUTE_NONE);
    EXPECT_EQ(GetFeedbackKind(94).m_nRoute, K::ROUTE_NONE);
}

TEST(CGameSprite_Feedback, LabelColoursMatchTheirTable)
{
    // COLORREF keeps red in the low byte, so 0x0000FF is red and 0xFA0000 is a blue. The array
    // takes its size from the constant: raising that without adding colours here leaves zeros at
    // the end, which then fail the comparison.
    const COLORREF aColors[CGAMESPRITEFEEDBACK_LABEL_COLORS] = {
        0x7B7174, 0x4F7DA2, 0x6ABCED, 0x41A0D3, 0x2F89F1, 0xAEBBBF, 0x8DA2A2, 0x47A085, 0x5071A9, 0x376CAA,
        0x75A1B8, 0x9AA6F8, 0xA2B8F1, 0xD7DBF3, 0xABACBC, 0xA7BD9E, 0x80BDCB, 0xD3C293, 0xC1A094, 0x5E7EE1,
        0x70947D, 0xC8C7C7, 0x7E9EC7, 0x8093BC, 0x54C5DB, 0x00FCFF, 0x94AEF3, 0xBDAAAA, 0xB7ACAC, 0x8C8A87,
        0xB4B1B1, 0xD5C885, 0x7FDD18, 0x7A73D7, 0x01B133, 0x018BFF, 0x38A3A5, 0x398B98, 0x8B9DBD, 0x7E93BE,
        0x67A9D7, 0x4C83C0, 0xB7CADD, 0x88AAB6, 0x9C75D2, 0x8E5BC1, 0x6174F5, 0x3345D9, 0x53A8ED, 0x388DDF,
        0x00FAFF, 0x0CBAD4, 0x78C094, 0x5CA977, 0x199149, 0xA8D331, 0x799624, 0xFCDD85, 0xC3803C, 0xD0AEB7,
        0xC0A1AA, 0xCDBED9, 0xA9A1B8, 0xE6E6E6, 0xCFCFCF, 0xABABAB, 0x848484, 0x3CB2F2, 0xFFEA86, 0x7FEDBA,
        0x7077D8, 0xFFE3C3, 0xB7B1B1, 0x60BB0F, 0xFFFFFF, 0x848484, 0x0000FF, 0x00FF00, 0xFA0000, 0xC6C6C8,
        0x059FE4, 0x2692BA, 0x228C1C, 0x78696D, 0x5776B9, 0x406A9C, 0x088B67, 0x315E8B, 0x6A44BA, 0x7769D5,
        0x1C7488, 0x396286, 0x376692, 0x485667, 0x4A5F94, 0x366389, 0x915C49, 0x817968, 0x5A8590, 0x1367A3,
        0x626F7C, 0x4152B2, 0x8D887A, 0x516240, 0x824F7B, 0xC9BEB4, 0x878BA4, 0x575C69, 0x9691C2, 0x526EC0,
        0x988D8D, 0x4C73C7, 0x71887D, 0x898CAA, 0x3D6897,
    };
    for (int n = 0; n < CGAMESPRITEFEEDBACK_LABEL_COLORS; ++n)
        EXPECT_EQ(GetFeedbackLabelColor((BYTE)n), aColors[n]) << n;
    // The table holds 115 colours, indices 0 to 114. The index is a byte, so 115 and 255 are the
    // two ends of the range past the table, and both fall back to the first colour.
    EXPECT_EQ(GetFeedbackLabelColor(115), aColors[0]) << "past the table";
    EXPECT_EQ(GetFeedbackLabelColor(255), aColors[0]);
}

TEST(CGameSprite_Feedback, AttackAndCriticalRollLines)
{
    {
    // 16460 and 16461 are the verdicts of an attack, and 16463 takes their place on a roll of 1. A
    // critical roll ends with 16462 or 33752 instead, and 733 is the word put in brackets for the
    // off hand.
    CFeedbackWorld w({{14643, "Attack "}, {16460, "Hit"}, {16461, "Miss"}, {16463, "Critical"}, {733, "off"},
                      {39874, "Critical roll"}, {33752, "Not confirmed"}, {16462, "Confirmed"}});
    CGameSprite& s = *w.pSprite;
    struct Case {
        const char* pszName;
        int nKind, nRoll, nHit, nModifier, nOffHand, nAttack;
        const char* pszLine;
    };
    // The modifier is printed with its sign split off, so 12 with -3 reads "12 - 3 = 9", and with
    // no modifier the sum is left out altogether. The roll of 1 is passed as a hit, yet its line
    // must still end in "Critical".
    const Case aCases[] = {
        {"a miss with -3", 4, 12, 0, -3, 0, 1, "Attack 1 : 12 - 3 = 9 : Miss"},
        {"a hit with +2", 4, 15, 1, 2, 0, 2, "Attack 2 : 15 + 2 = 17 : Hit"},
        {"no modifier", 4, 15, 1, 0, 0, 1, "Attack 1 : 15 : Hit"},
        {"a roll of 1 is its own verdict", 4, 1, 1, 5, 0, 1, "Attack 1 : 1 + 5 = 6 : Critical"},
        {"the off hand", 4, 10, 0, 0, 1, 2, "Attack 2 (off): 10 : Miss"},
        {"a critical not confirmed", 40, 19, 0, 4, 0, 1, "Critical roll 1 : 19 + 4 = 23 : Not confirmed"},
        {"a critical confirmed", 40, 19, 1, 4, 0, 1, "Critical roll 1 : 19 + 4 = 23 : Confirmed"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        w.Clear();
        s.DisplayRollFeedback(c.nKind, c.nRoll, c.nHit, c.nModifier, (DWORD)-1, c.nOffHand, c.nAttack);
        // Comparing the whole list also proves that one call queues exactly one line.
        EXPECT_EQ(w.Sent(), std::vector<std::string>{c.pszLine});
    }
    // Bit 0 of the option gates both.
    w.Clear();
    w.world.Game().m_cOptions.m_nEffectTextLevel = 0xFE;
    s.DisplayRollFeedback(4, 12, 0, -3, (DWORD)-1, 0, 1);
    s.DisplayRollFeedback(40, 12, 0, -3, (DWORD)-1, 0, 1);
    EXPECT_TRUE(w.Sent().empty());
    }
    // Empty prefix and verdict leave the bare arithmetic.
    CFeedbackWorld bare({{14643, ""}, {16461, ""}});
    // The texts are fixed when the constructor writes the talk table, so a different set needs a
    // second world. The block above ends first, which destroys the earlier world before this one
    // is built.
    bare.pSprite->DisplayRollFeedback(4, 12, 0, -3, (DWORD)-1, 0, 1);
    EXPECT_EQ(bare.Sent(), std::vector<std::string>{": 12 - 3 = 9"});
}

TEST(CGameSprite_Feedback, GatesRoutesAndOnceAnAction)
{
    CFeedbackWorld w;
    CGameSprite& s = *w.pSprite;
    // A speech line and a line by reference reach this machine's log; gate bit 4 stops both.
    s.DisplayRollFeedback(8, 0, 0, 0, (DWORD)-1, 0, 0);
    s.DisplayRollFeedback(12, 0, 0, 0, (DWORD)-1, 0, 0);
    EXPECT_EQ(w.Log(), (std::vector<std::string>{"T16517", "T16304"}));
    w.Clear();
    w.world.Game().m_cOptions.m_nEffectTextLevel = 0xFF & ~16;
    // All five kinds have gate 16. Nothing is checked right after the loop: the log is not cleared
    // before the next comparison, so any line that got through would show up there.
    for (int nKind : {8, 12, 13, 14, 72})
        s.DisplayRollFeedback(nKind, 0, 0, 0, (DWORD)-1, 0, 0);
    // Kinds without a gate show whatever the option holds.
    w.world.Game().m_cOptions.m_nEffectTextLevel = 0;
    // Kind 16 has no reference in the table and shows the 500 passed in. Kinds 21 and 51 have
    // their own and ignore it.
    for (int nKind : {16, 21, 51})
        s.DisplayRollFeedback(nKind, 0, 0, 0, 500, 0, 0);
    EXPECT_EQ(w.Log(), (std::vector<std::string>{"T500", "T17119", "T21298"}));
    // Kinds 10 and 23 play their sound for every machine, gate or not.
    w.world.ClearMessages();
    // The option is still 0 here, so gate 16 holds back the text of both kinds while their sounds
    // go out.
    s.DisplayRollFeedback(10, 0, 0, 0, (DWORD)-1, 0, 0);
    s.DisplayRollFeedback(23, 0, 0, 0, (DWORD)-1, 0, 0);
    std::vector<std::string> asSounds;
    // The search is case-sensitive, so it skips the "Sound" in the message's type name and finds
    // the field. Both sound names are 6 characters long, hence the fixed length.
    for (const std::string& sMessage : w.world.Messages())
        if (sMessage.rfind("CMessagePlaySound", 0) == 0)
            asSounds.push_back(sMessage.substr(sMessage.find("sound ") + 6, 6));
    EXPECT_EQ(asSounds, (std::vector<std::string>{"ACT_09", "ACT_07"}));

    // Kind 14 once an action, every time with value 1, and again in the next action.
    w.world.Game().m_cOptions.m_nEffectTextLevel = 0xFF;
    w.Clear();
    // Kind 14 was already called in this same action while its gate was closed. That it still
    // shows once here proves that a call stopped by the gate does not use up the action's notice.
    s.DisplayRollFeedback(14, 0, 0, 0, (DWORD)-1, 0, 0);
    s.DisplayRollFeedback(14, 0, 0, 0, (DWORD)-1, 0, 0);
    EXPECT_EQ(w.Log().size(), 1u);
    s.DisplayRollFeedback(14, 1, 0, 0, (DWORD)-1, 0, 0);
    EXPECT_EQ(w.Log().size(), 2u);
    // Setting an action, even a default one, makes the notice available again.
    s.SetCurrentAction(CScriptAction());
    s.DisplayRollFeedback(14, 0, 0, 0, (DWORD)-1, 0, 0);
    EXPECT_EQ(w.Log().size(), 3u);
}

TEST(CGameSprite_Feedback, ComposedLines)
{
    CFeedbackWorld w({{16465, "Attacks"}, {500, "%d damage %s%n%x %+d%%"}, {25070, "Dealt %d"}, {39846, "Heals %i"}});
    CGameSprite& s = *w.pSprite;
    // The ally stands in another area and is the first creature added to the party, so it takes
    // slot 0. Kind 6 must therefore find its name through the party and not through the speaker's
    // area.
    CGameSprite& ally = *w.world.Creature(w.world.AddCreature(w.world.AddArea("AR0002"), {10, 10}));
    ally.m_sName = "Ally";
    w.world.AddPartyMember(ally.GetId());
    struct Case {
        const char* pszName;
        int nKind, nValue1;
        DWORD nStrref;
        const char* pszLine;
    };
    // In the kind 52 row the single value 7 goes to the first %d. The later %+d finds no number
    // left and stays as written, %s, %n and %x are copied through, and %% still becomes one
    // percent sign.
    const Case aCases[] = {
        {"kind 6 names party slot 0", 6, 0, (DWORD)-2, "Attacks Ally"},
        {"kind 6 fetches other names", 6, 0, 600, "Attacks T600"},
        {"kind 2 with a value", 2, -3, 0, "T16462 (-3)"},
        {"kind 52 fills only what it can", 52, 7, 500, "7 damage %s%n%x %+d%"},
        {"kind 87", 87, 4, 0, "Heals 4"},
        {"kind 72 with a text", 72, 0, 600, "T25138: T600"},
        {"kind 86 with a count", 86, 0, 600, "T39823: T600"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        w.Clear();
        s.DisplayRollFeedback(c.nKind, c.nValue1, 0, 0, c.nStrref, 0, 0);
        EXPECT_EQ(w.Sent(), std::vector<std::string>{c.pszLine});
    }
    // With feat 11 kind 52 takes its own format.
    w.Clear();
    s.SetBaseClassLevel(9, 10);
    s.SetFeat(11, 1);
    // Reference 500 is passed as before, but with the feat the format comes from 25070, so the
    // same call reads "Dealt 9".
    s.DisplayRollFeedback(52, 9, 0, 0, 500, 0, 0);
    EXPECT_EQ(w.Sent(), std::vector<std::string>{"Dealt 9"});
}

TEST(CGameSprite_Feedback, SkillCheckLinesWaitForTheirSetting)
{
    // The five conversions take the arguments in call order with the reference skipped: 10, 2 and
    // 12 come before the 500, then 15 and 0 after it.
    const std::vector<std::pair<DWORD, std::string>> aTexts = {{500, "Check %d + %d = %d vs %u %d"}};
    {
        CFeedbackWorld w(aTexts);
        w.pSprite->DisplayRollFeedback(83, 10, 2, 12, 500, 15, 0);
        EXPECT_TRUE(w.Log().empty()) << "no setting";
    }
    {
        CFeedbackWorld w(aTexts, "[Program Options]\nEnableRollFeedback=1\n");
        // The setting is on in this world, so an empty log here can be put down to the closed gate
        // alone. Setting the option to just 2 afterwards shows that no other bit is needed.
        w.world.Game().m_cOptions.m_nEffectTextLevel = 0xFF & ~2;
        w.pSprite->DisplayRollFeedback(83, 10, 2, 12, 500, 15, 0);
        EXPECT_TRUE(w.Log().empty()) << "gate bit 1";
        w.world.Game().m_cOptions.m_nEffectTextLevel = 2;
        w.pSprite->DisplayRollFeedback(83, 10, 2, 12, 500, 15, 0);
        EXPECT_EQ(w.Log(), std::vector<std::string>{"Check 10 + 2 = 12 vs 15 0"});
        EXPECT_TRUE(w.Sent().empty()) << "this machine only";
        // The setting is read once: a change waits for the next start.
        std::ofstream(w.world.Resources().Application().Folder().Path() / "Velkara2.ini")
            << "[Program Options]\nEnableRollFeedback=0\n";
        // The log was not cleared, so the count of 2 is the earlier line plus this one, shown
        // although the file now says 0.
        w.pSprite->DisplayRollFeedback(83, 1, 2, 3, 500, 4, 5);
        EXPECT_EQ(w.Log().size(), 2u);
    }
}

// The plain feedback of a kind: the creature's line on this machine's log, in its label
// colour, when it belongs to the party or follows it; nothing for another creature or for a
// kind without a line.
TEST(CGameSprite_Feedback, PlainFeedbackIsSpokenOnlyByThePartysOwn)
{
    enum class Role { Stranger, Member, Familiar, Summon };
    struct Case {
        const char* pszName;
        Role role;
        int nKind;
        bool bShown;
    };
    // These kinds are numbered apart from the roll kinds, which end at 93: 256 speaks reference
    // 7666, and 15 has no line here although roll kind 15 has one.
    const Case aCases[] = {
        {"a stranger", Role::Stranger, 256, false},
        {"a party member", Role::Member, 256, true},
        {"a familiar", Role::Familiar, 256, true},
        {"a party summon", Role::Summon, 256, true},
        {"a kind without a line", Role::Member, 15, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A new world for each case, since a role is given by adding the id to a list and is never
        // taken back.
        CFeedbackWorld w;
        const LONG nId = w.pSprite->GetId();
        switch (c.role) {
        case Role::Stranger: break;
        case Role::Member: w.world.AddPartyMember(nId); break;
        case Role::Familiar: w.world.Game().m_aFamiliars.push_back(nId); break;
        case Role::Summon: w.world.Game().m_aPartySummons.push_back(nId); break;
        }
        w.Clear();
        w.pSprite->DisplayFeedback(c.nKind);
        // An assertion that ends the test on failure, because the code below reads item 0 of the
        // log and needs it to exist.
        ASSERT_EQ(w.Log(), c.bShown ? std::vector<std::string>{"T7666"} : std::vector<std::string>{});
        EXPECT_TRUE(w.Sent().empty()) << "this machine only";
        if (!c.bShown)
            continue;
        CString sLabel, sText;
        w.screen.m_pMessageDisplay->GetItemText(0, sLabel, sText);
        // The speaker's name is kept as the item's label, apart from the text, which is why the
        // log comparison above sees just "T7666".
        EXPECT_STREQ(sLabel.GetString(), "Hero");
    }
}

TEST(CGameSprite_Feedback, FormatterFillsOnlyIntegerConversions)
{
    // The fourth value is -1 so that %u can show it as unsigned: 4294967295, which is 2^32 - 1.
    const int aValues[] = {5, -2, 7, -1, 9};
    struct Case {
        const char* pszName;
        const char* pszFormat;
        int nValues;
        const char* pszText;
    };
    // The limit is the count passed, not the array: with a count of 2 the third %d stays as text
    // although more numbers follow. A conversion that is not filled is copied unchanged, including
    // a percent sign or "%+" that ends the format.
    const Case aCases[] = {
        {"plain", "no numbers", 5, "no numbers"},
        {"in order", "%d %i %+d", 5, "5 -2 +7"},
        {"unsigned", "%u", 5, "5"},
        {"unsigned of a negative", "%d %d %d %u", 5, "5 -2 7 4294967295"},
        {"percent", "100%% %d", 1, "100% 5"},
        {"more conversions than numbers", "%d %d %d", 2, "5 -2 %d"},
        {"strings and pointers stay", "%s %n %x %p %.*s %ld", 5, "%s %n %x %p %.*s %ld"},
        {"a lone percent at the end", "50 %", 5, "50 %"},
        {"a plus without d", "%+s %+", 5, "%+s %+"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_STREQ(FormatFeedbackText(c.pszFormat, aValues, c.nValues).GetString(), c.pszText);
    }
}
