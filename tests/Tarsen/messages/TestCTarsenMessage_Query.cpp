// The matchmaking reply texts of a hosted session: the four kinds through the application's
// query reply, backslashes in names and settings reported as slashes, and the empty party.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/network/CServerListReporter.h"
#include "support/PartyFixture.h"
#include "support/TestWorld.h"

namespace {

// Copies the reply by its length, so the text needs no terminator, then frees the buffer with
// delete[], as the caller owns it. A failed call is recorded without stopping the test; a null
// buffer with size 0 then yields an empty text.
std::string QueryReply(CTarsenSarnic& app, int nKind)
{
    BYTE* pData = nullptr;
    DWORD nSize = 0;
    EXPECT_TRUE(app.GetQueryReply(nKind, &pData, &nSize));
    std::string sText(pData != nullptr ? (const char*)pData : "", nSize);
    delete[] pData;
    return sText;
}

} // namespace

TEST(CTarsenMessage, ReportsTheSessionAndItsPartyToQueries)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::Host);
    // The backslash separates keys from values in the reply, so a raw one inside a name would
    // shift every pair behind it. The session name, a character name and the location each carry
    // one here.
    world.Network().SetSessionName("Inn\\of the Keys");
    const std::vector<LONG> aIds = AddParty(world, 2);
    world.Creature(aIds[0])->m_sName = "Ana\\Bel";
    world.Creature(aIds[1])->m_sName = "Corin";
    // The first character is in character slot 0, which the host's player controls.
    world.Game().m_aCharacterSlots[0] = aIds[0];
    world.Game().m_cMultiplayerSettings.SetCharacterControlledByPlayer(0, 0);
    WritePrivateProfileStringA(SN_SECTION_GAMESPY, SN_KEY_LOCATION, "EU\\West", world.App().GetIniFileName());

    const std::string sBasic = QueryReply(world.App(), CSERVERLISTREPORTER_REPLY_BASIC);
    // A find result of 0 pins the start of the reply; the checks against npos accept the text at
    // any place.
    EXPECT_EQ(sBasic.find("\\gamename\\vkr2\\gamever\\"), 0u) << sBasic;
    EXPECT_NE(sBasic.find("\\location\\EU/West"), std::string::npos) << sBasic;

    const std::string sInfo = QueryReply(world.App(), CSERVERLISTREPORTER_REPLY_INFO);
    EXPECT_EQ(sInfo.find("\\hostname\\Inn/of the Keys\\hostport\\5123\\mapname\\"), 0u) << sInfo;
    EXPECT_NE(sInfo.find("\\gametype\\cooperative\\numcharacters\\2\\maxcharacters\\6\\numplayers\\2\\maxplayers\\6"
                         "\\gamemode\\openplaying"),
              std::string::npos)
        << sInfo;
    // The info reply is asked for again because its text is built from the network's state at the
    // call: closing the session to joiners turns openplaying into closedplaying.
    world.Network().SetJoinEnabled(FALSE);
    EXPECT_NE(QueryReply(world.App(), CSERVERLISTREPORTER_REPLY_INFO).find("\\gamemode\\closedplaying"),
              std::string::npos);

    const std::string sPlayers = QueryReply(world.App(), CSERVERLISTREPORTER_REPLY_PLAYERS);
    EXPECT_EQ(sPlayers.find("\\player_0\\Ana/Bel\\team_0\\Host\\race_0\\"), 0u) << sPlayers;
    // The second character was given no controlling player here, so its team value is empty and
    // two separators meet before race_1.
    EXPECT_NE(sPlayers.find("\\player_1\\Corin\\team_1\\\\race_1\\"), std::string::npos) << sPlayers;
    EXPECT_NE(sPlayers.find("\\level_1\\"), std::string::npos) << sPlayers;
    EXPECT_EQ(sPlayers.find("player_2"), std::string::npos) << sPlayers;
}

TEST(CTarsenMessage, ReportsTheRulesOfTheDefaultPermissions)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::Host);
    CMultiplayerSettings& settings = world.Game().m_cMultiplayerSettings;
    // Slot -1 is the default permission set. Of the eight permissions 0, 5 and 7 are granted, yet
    // the text matched below shows two permit keys at 1: the third granted one is not among the
    // seven keys compared.
    for (int nPermission = 0; nPermission < 8; ++nPermission)
        settings.SetPermission(-1, nPermission, nPermission == 0 || nPermission == 5 || nPermission == 7, FALSE);
    // The items bit is left out, so the reply must show Import:XP at 1 beside Import:Items at 0.
    EXPECT_TRUE(settings.SetImportingBitField(CMultiplayerSettings::IMPORT_EXPERIENCE | CMultiplayerSettings::IMPORT_STATISTICS));
    const std::string sRules = QueryReply(world.App(), CSERVERLISTREPORTER_REPLY_RULES);
    EXPECT_EQ(sRules.find("\\PasswordProtection\\0\\FrameRate\\"), 0u) << sRules;
    EXPECT_NE(sRules.find("\\Import:XP\\1\\Import:Items\\0\\Permit:ModifyCharacters\\1\\Permit:Buy&Sell\\1"
                          "\\Permit:AreaTransition\\0\\Permit:Dialog\\0\\Permit:ViewCharacters\\0\\Permit:Pausing\\0"
                          "\\Permit:Leader\\0"),
              std::string::npos)
        << sRules;
}

TEST(CTarsenMessage, ChoosesTheDifficultyTextByModifier)
{
    // The pairs sit on both sides of each limit: -50, -25, 0 and 50 still belong to the lower
    // band, and one more moves to the next. The references skip 11310, so they can't be computed
    // by counting bands.
    const std::pair<LONG, DWORD> aCases[] = {{-100, 11308}, {-50, 11308}, {-49, 11309}, {-25, 11309},
                                             {-24, 11311}, {0, 11311},     {1, 11312},    {50, 11312},
                                             {51, 11313},  {100, 11313}};
    for (const auto& [nModifier, nStrRef] : aCases) {
        SCOPED_TRACE(nModifier);
        EXPECT_EQ(CTarsenMessage::GetDifficultyTextRef(nModifier), nStrRef);
    }
}

TEST(CTarsenMessage, ReportsNoGameLoadedForAnEmptyParty)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::Host);
    EXPECT_EQ(QueryReply(world.App(), CSERVERLISTREPORTER_REPLY_PLAYERS), "\\player_0\\No Game Loaded");
    // Both outputs start with junk, so the checks below prove that a refused kind resets them to
    // null and 0 and doesn't leave the caller a pointer to free.
    BYTE* pData = reinterpret_cast<BYTE*>(1);
    DWORD nSize = 7;
    EXPECT_FALSE(world.App().GetQueryReply(4, &pData, &nSize));
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(nSize, 0u);
}
