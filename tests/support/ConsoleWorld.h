// ConsoleWorld.h — a CTestWorld party of three in the visible area "AR0100" with the world
// screen's message window, "Cheats" on and the first member selected, for the console's
// tests: lines are typed with the console's own words, read back from its stored codes,
// and the answers are the message window's new lines.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/game/CConsoleCommandParser.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/CreatureWriter.h"
#include "fixtures/GameFileWriter.h"
#include "support/PartyFixture.h"
#include "support/WorldScreenFixture.h"

// The typed form of a stored word (-1 the object word): each code back to its byte.
inline std::string ConsoleWord(int nIndex)
{
    int nLength = 0;
    const BYTE* pCodes = CConsoleCommandParser::GetStoredWord(nIndex, &nLength);
    std::string sWord;
    for (int i = 0; pCodes != nullptr && i < nLength; ++i)
        for (int b = 1; b < 256; ++b)
            if (CConsoleCommandParser::EncodeByte((BYTE)b) == pCodes[i]) {
                sWord += (char)b;
                break;
            }
    return sWord;
}

// A line from a template: "%o" is the object word, "%c" command word nCommand.
inline std::string ConsoleLine(const std::string& sTemplate, LONG nCommand)
{
    std::string sLine;
    for (size_t i = 0; i < sTemplate.size(); ++i) {
        if (sTemplate[i] == '%' && i + 1 < sTemplate.size() && (sTemplate[i + 1] == 'o' || sTemplate[i + 1] == 'c')) {
            sLine += ConsoleWord(sTemplate[i + 1] == 'o' ? -1 : (int)nCommand);
            ++i;
        } else {
            sLine += sTemplate[i];
        }
    }
    return sLine;
}

// An item file of that type that stacks to nMaxStack.
inline fixtures::Bytes ConsoleItemFile(uint16_t nType, uint16_t nMaxStack)
{
    fixtures::AbilityFile file;
    file.dwFlags = 0x4; // removable
    file.item.nType = nType;
    file.item.nMaxStack = nMaxStack;
    return fixtures::WriteAbilityFile(file);
}

struct CConsoleWorld {
    // The items "SWORD", "POTN08", "POTN20" and "SCRLPET", the spell "SPALL" and the creature
    // "QUORL" are in the override folder; the
    // rule tables get what fnRules adds.
    explicit CConsoleWorld(CTestWorld::Mode mode = CTestWorld::Mode::SinglePlayer,
                           const std::function<void(CRuleTableSet&)>& fnRules = {})
    {
        world.SetMode(mode);
        EXPECT_TRUE(world.Resources().Add("SWORD.ITM", ConsoleItemFile(20, 0)));
        EXPECT_TRUE(world.Resources().Add("POTN08.ITM", ConsoleItemFile(9, 10)));
        EXPECT_TRUE(world.Resources().Add("POTN20.ITM", ConsoleItemFile(9, 10)));
        EXPECT_TRUE(world.Resources().Add("SCRLPET.ITM", ConsoleItemFile(11, 1)));
        // A wizard's spell (type 1) for the spell command's named spells.
        std::vector<std::pair<std::string, fixtures::Bytes>> aSpells;
        EXPECT_TRUE(fixtures::ParseGameFiles("spell SPALL level 1 type 1\n", aSpells, nullptr));
        for (const auto& file : aSpells)
            EXPECT_TRUE(world.Resources().Add(file.first, file.second));
        fixtures::CreatureDescription quorl;
        quorl.aFields = {{"allegiance", 128}, {"hp", 12}, {"maxHp", 12}, {"animation", 0xC900}};
        EXPECT_TRUE(world.Resources().Add("QUORL.CRE", fixtures::WriteCreature(quorl)));
        CRuleTableSet tables = world.Rules();
        if (fnRules)
            fnRules(tables);
        world.UseRules(tables);
        aMembers = AddParty(world, 3);
        pFixture = std::make_unique<CWorldScreenFixture>(world);
        world.Game().m_cOptions.m_bCheats = 1;
        world.Game().GetGroup()->Add(world.Creature(aMembers[0]));
    }
    // The message window's lines that the line added.
    std::vector<std::string> Type(const std::string& sLine)
    {
        CUIControlTextDisplay& log = pFixture->Log();
        // Emptied first: a full window drops its oldest line as each new one comes.
        log.RemoveAll();
        const int nBefore = 0;
        parser = CConsoleCommandParser();
        parser.Parse(CString(sLine.c_str()));
        std::vector<std::string> asLines;
        for (int i = nBefore; i < log.GetItemCount(); ++i) {
            CString sLabel, sText;
            log.GetItemText(i, sLabel, sText);
            asLines.push_back(sText.GetString());
        }
        return asLines;
    }

    CTestWorld world;
    std::vector<LONG> aMembers;
    std::unique_ptr<CWorldScreenFixture> pFixture;
    CConsoleCommandParser parser; // the last line's
};
