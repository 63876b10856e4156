// The records a creature keeps beside its data: the saved-character record written and applied
// again (buttons, statistics, typed name, sound set), a party member in no area, positions, the
// location record, voice channels, the area actor record, and every hostile record clamped or
// refused without a crash and with the loading flag clear afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/SaveCharacterWriter.h"
#include "sarnic/core/CByteReader.h"
#include "support/TestWorld.h"

namespace {

fixtures::Bytes RecordsSpellFile(uint8_t nTarget)
{
    fixtures::AbilityFile file;
    file.bSpell = true;
    fixtures::AbilityRecord ability;
    ability.nTarget = nTarget;
    ability.nLocation = 2;
    ability.nMinLevel = 1;
    file.aAbilities = {ability};
    // One entry for each ability, giving its number of effects. The list has to stay as long as
    // the list of abilities.
    file.aAbilityEffects = {0};
    return fixtures::WriteAbilityFile(file);
}

// nLocation 1 makes its two abilities weapon abilities, 0 abilities no weapon button shows.
fixtures::Bytes SwordFile(uint8_t nLocation = 1)
{
    fixtures::AbilityFile file;
    file.item.nType = 20;
    fixtures::AbilityRecord ability;
    ability.nLocation = nLocation;
    // Two equal abilities make index 1 valid, so a kept ability of 1 can be told from a fallback
    // to 0.
    file.aAbilities = {ability, ability};
    file.aAbilityEffects = {0, 0};
    return fixtures::WriteAbilityFile(file);
}

struct CRecordWorld {
    CTestWorld world;
    CGameArea* pArea = nullptr;

    CRecordWorld()
    {
        EXPECT_TRUE(world.Resources().Add("SPWI101.SPL", RecordsSpellFile(5)));
        EXPECT_TRUE(world.Resources().Add("SPIN101.SPL", RecordsSpellFile(5)));
        EXPECT_TRUE(world.Resources().Add("SWORD.ITM", SwordFile()));
        EXPECT_TRUE(world.Resources().Add("ODDSWORD.ITM", SwordFile(0)));
        CRuleTableSet tables = world.Rules();
        // The spell's row has a single 1 among its seven numbers, in the last column; the tests
        // below reach this spell through class 11 at level 1. A quick spell is looked up in these
        // lists when a record is applied, so a spell missing from them gets no button.
        tables.Row("LISTSPLL", "0", {"0", "0", "0", "0", "0", "0", "1", "SPWI101"})
            .Row("LISTINNT", "0", {"SPIN101"})
            .Row("LISTSONG", "0", {"SPSONG1"})
            .Row("LISTSHAP", "0", {"SPSHAP1"})
            .Present("QSLOTS", "3");
        // Each class gets the same nine values. The first of them, 1, is what the first quick slot
        // falls back to when its kind is not set.
        for (int nClass = 1; nClass <= 11; ++nClass)
            tables.Row("QSLOTS", "CLASS" + std::to_string(nClass), {"1", "2", "4", "6", "1", "2", "4", "6", "1"});
        world.UseRules(tables);
        // The size matters to the area record test: with a margin of 100 on each side, saved
        // positions run from -100 to 2100 across and from -100 to 1600 down.
        pArea = world.AddArea("AR0001", 2000, 1500);
        world.Game().m_sSoundsDir = ".\\sounds\\";
    }
    CGameSprite* Creature(POINT pos = {100, 120}, CGameArea* pIn = nullptr)
    {
        CGameSprite* pSprite = world.Creature(world.AddCreature(pIn, pos));
        // Marks the creature as one of the game's own. One test below clears the mark again to
        // save a member without it.
        pSprite->m_bGlobal = 1;
        return pSprite;
    }
    // A creature of the same kind as one whose data was written, built again from them.
    CGameSprite* Rebuild(const std::vector<BYTE>& aData)
    {
        BYTE nStatus = 0;
        // The creature is built from its data alone. What the saved-character record holds, such
        // as buttons, statistics, name and area, is missing until the caller applies that record.
        CGameSprite* pSprite = CGameSprite::Create(aData.data(), (DWORD)aData.size(), FALSE, 0, -1, 0, 0, 0xFFFFFF, 0,
                                                   0, 0, nStatus);
        EXPECT_NE(pSprite, nullptr);
        return pSprite;
    }
    // The sound-set folder of a record is added to this search list, so comparing the count before
    // and after shows whether a folder was accepted.
    int Directories() { return world.App().cDimm.GetDirectoryCount(); }
};

// Sends the record through its byte form, so that the tests apply what a file would hold and not
// the object in memory. A field that is not written, or is read from the wrong place, shows up in
// the caller's checks.
CGameSaveCharacter Reread(const CGameSaveCharacter& record)
{
    std::vector<BYTE> aBytes;
    record.Write(aBytes);
    EXPECT_EQ(aBytes.size(), CGAMESAVECHARACTER_BYTES);
    CGameSaveCharacter again;
    EXPECT_TRUE(again.Read(aBytes.data(), (DWORD)aBytes.size()));
    return again;
}

} // namespace

TEST(CGameSprite_Records, SavedCharacterComesBackWithButtonsStatisticsNameAndSoundSet)
{
    CRecordWorld w;
    CGameSprite* pSprite = w.Creature({100, 120}, w.pArea);
    w.world.AddPartyMember(pSprite->GetId());
    // Class 11 at level 5 with an intelligence of 16 goes into the derived values by hand. The
    // rebuilt creature is given the same two before its record is applied.
    pSprite->m_derivedStats.SetClassLevel(11, 5);
    pSprite->m_derivedStats.m_nINT = 16;
    // Levels count from 0 here, while the button below names the same spell at level 1. The spell
    // is added with a count of 2, which the button must show.
    ASSERT_TRUE(pSprite->AddSpell(11, 0, CResRef("SPWI101"), 2, 2, 0));
    ASSERT_TRUE(pSprite->PlaceItem(new CItem(CResRef("SWORD"), 1, 0, 0, 0, 0), 43));
    pSprite->m_quickWeapons[0].m_abilityId.m_nKind = CQuickSlotRef::KIND_ITEM;
    pSprite->m_quickWeapons[0].m_abilityId.m_nItemSlot = 43;
    // The second ability is chosen because a lost or refused value would read as 0.
    pSprite->m_quickWeapons[0].m_abilityId.m_nItemAbility = 1;
    pSprite->BuildSpellButton(CResRef("SPWI101"), 1, pSprite->m_quickSpells[4], 11, 1, 0);
    ASSERT_EQ(pSprite->m_quickSpells[4].m_nCount, 2);
    // With -1 as the string reference there is no text to look up, so the name has to travel as
    // typed text in the record.
    pSprite->m_baseStats.SetU32(CCreatureFileBaseStats::NAME, 0xFFFFFFFF); // a name typed by the player
    pSprite->m_nNameStrref = (DWORD)-1;
    pSprite->m_sName = "Mira";
    // A value of 0 in this field comes back as -1, so this checks the conversion on reading and
    // not a plain copy.
    pSprite->m_cStats.m_strongestKillName = 0;
    pSprite->m_cStats.m_gameKillsNumber = 7;
    pSprite->m_cStats.m_favouriteSpells[1].m_resRef = CResRef("SPWI101");
    pSprite->m_cStats.m_favouriteSpells[1].m_nUses = 12;
    pSprite->m_soundSetPrefix = "MIRA";
    pSprite->m_sSoundSetFolder = "Mira Voice";
    pSprite->m_dwKeptValue = 0xCAFE;
    pSprite->m_nModalState = 3;

    CGameSaveCharacter record;
    std::vector<BYTE> aData;
    // One call fills two outputs: the fixed-size record and, beside it, the creature's data. The
    // record keeps only the size of the data, so the two must be kept together.
    pSprite->MarshalSaveCharacter(record, aData, FALSE);
    EXPECT_EQ(record.m_area, CResRef("AR0001"));
    EXPECT_EQ(record.m_nPartySlot, 0);
    EXPECT_EQ(record.m_nCreatureDataSize, aData.size());
    const CGameSaveCharacter reread = Reread(record);

    // The party is emptied so that slot 0 is free for the rebuilt creature, as the record asks;
    // the first creature would otherwise still hold it.
    w.world.Game().m_nCharacters = 0;
    w.world.Game().m_bBuildingParty = 1;
    // Counted before the record is applied, since applying it is what adds the folder.
    const int nDirectories = w.Directories();
    CGameSprite* pLoaded = w.Rebuild(aData);
    ASSERT_NE(pLoaded, nullptr);
    // These must be in place before the record is applied, because the spell button is built again
    // during that call.
    pLoaded->m_derivedStats.SetClassLevel(11, 5);
    pLoaded->m_derivedStats.m_nINT = 16;
    // With TRUE the creature is also put into the area and the party slot that the record names.
    // The later call with FALSE applies the record to a creature already in place.
    EXPECT_TRUE(pLoaded->UnmarshalSaveCharacter(reread, TRUE, FALSE));

    EXPECT_EQ(pLoaded->GetArea(), w.pArea);
    EXPECT_EQ(pLoaded->m_pos.x, 100);
    EXPECT_EQ(pLoaded->m_pos.y, 120);
    EXPECT_EQ(w.world.Game().GetPartySlot(pLoaded->GetId()), 0);
    EXPECT_TRUE(pLoaded->m_quickSpells[4].Matches(pSprite->m_quickSpells[4]));
    // The count is worked out again from the creature's own spells: two were added, so the button
    // shows 2.
    EXPECT_EQ(pLoaded->m_quickSpells[4].m_nCount, 2);
    EXPECT_EQ(pLoaded->m_quickWeapons[0].m_abilityId.m_nItemSlot, 43);
    EXPECT_EQ(pLoaded->m_quickWeapons[0].m_abilityId.m_nItemAbility, 1);
    EXPECT_EQ(pLoaded->m_sName, "Mira");
    EXPECT_EQ(pLoaded->m_cStats.m_strongestKillName, (DWORD)-1) << "a first value of 0 reads as -1";
    EXPECT_EQ(pLoaded->m_cStats.m_gameKillsNumber, 7u);
    EXPECT_EQ(pLoaded->m_cStats.m_favouriteSpells[1].m_resRef, CResRef("SPWI101"));
    EXPECT_EQ(pLoaded->m_cStats.m_favouriteSpells[1].m_nUses, 12);
    EXPECT_EQ(pLoaded->m_soundSetPrefix.FormatResRef(), "MIRA");
    EXPECT_EQ(pLoaded->m_sSoundSetFolder, "Mira Voice");
    EXPECT_EQ(pLoaded->m_dwKeptValue, 0xCAFEu);
    EXPECT_EQ(pLoaded->m_nModalState, 3);
    EXPECT_EQ(pLoaded->m_quickSpellClasses[0], 1u) << "an unset quick-slot kind comes from QSLOTS";
    EXPECT_FALSE(pLoaded->m_bLoading);
    EXPECT_EQ(w.Directories(), nDirectories + 1) << "the sound-set folder is searched";

    // Every load names the folder again; the search list keeps it once.
    EXPECT_TRUE(pLoaded->UnmarshalSaveCharacter(reread, FALSE, FALSE));
    EXPECT_EQ(w.Directories(), nDirectories + 1);
}

TEST(CGameSprite_Records, PartyMemberInNoAreaIsSavedAsNoArea)
{
    CRecordWorld w;
    // No area is passed, so the creature stands nowhere, and (-1, -1) is the position to be kept.
    CGameSprite* pSprite = w.Creature({-1, -1});
    w.world.AddPartyMember(pSprite->GetId());
    CGameSaveCharacter record;
    std::vector<BYTE> aData;
    pSprite->MarshalSaveCharacter(record, aData, FALSE);
    EXPECT_EQ(record.m_area, CResRef("NO_AREA"));
    EXPECT_NE(record.m_wFlags & CGAMESAVECHARACTER_FLAG_NOT_PLACED, 0);
    EXPECT_EQ(record.m_aPosition[0], 0xFFFF) << "-1 is saved as 0xFFFF";

    CGameSprite* pLoaded = w.Rebuild(aData);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_TRUE(pLoaded->UnmarshalSaveCharacter(Reread(record), TRUE, FALSE));
    EXPECT_EQ(pLoaded->GetArea(), nullptr) << "it is placed in no area";
    EXPECT_FALSE(pLoaded->m_bLoading);

    // Positions are stored in 16 bits, so -1 is written as 0xFFFF. It must be read back with its
    // sign; read unsigned it would put the creature at 65535.
    EXPECT_TRUE(pLoaded->UnmarshalSaveCharacter(Reread(record), FALSE, FALSE));
    EXPECT_EQ(pLoaded->m_pos.x, -1);
    EXPECT_EQ(pLoaded->m_pos.y, -1);
}

// A member a script brought in without making it the game's is saved whole, and the save
// goes on (it once ended the program).
TEST(CGameSprite_Records, AMemberThatIsNotTheGamesIsSavedAllTheSame)
{
    CRecordWorld w;
    CGameSprite* pSprite = w.Creature({-1, -1});
    pSprite->m_bGlobal = 0;
    w.world.AddPartyMember(pSprite->GetId());
    CGameSaveCharacter record;
    std::vector<BYTE> aData;
    pSprite->MarshalSaveCharacter(record, aData, FALSE);
    EXPECT_EQ(record.m_area, CResRef("NO_AREA"));
    // The data must be whole enough to build a creature from, not merely written without stopping.
    EXPECT_NE(w.Rebuild(aData), nullptr);
}

TEST(CGameSprite_Records, AreaThatCannotBeLoadedEndsTheRecordWithTheLoadingFlagClear)
{
    CRecordWorld w;
    CGameSprite* pSprite = w.Creature();
    fixtures::SaveCharacterDescription description;
    // No area of this name was added to the world, so loading it fails in the middle of applying
    // the record.
    description.aTexts["area"] = "AR9999";
    const fixtures::Bytes bytes = fixtures::WriteSaveCharacter(description);
    CGameSaveCharacter record;
    ASSERT_TRUE(record.Read(bytes.data(), (DWORD)bytes.size()));
    EXPECT_FALSE(pSprite->UnmarshalSaveCharacter(record, TRUE, FALSE));
    // The loading flag is set while a record is applied and has to be cleared on the failing way
    // out too, not just at the end of a complete load.
    EXPECT_FALSE(pSprite->m_bLoading) << "equipment notices reach it again";
    EXPECT_EQ(pSprite->GetArea(), nullptr);
}

TEST(CGameSprite_Records, HostileRecordsAreClampedOrRefused)
{
    using Fault = fixtures::SaveCharacterFault;
    // The second field says whether the bytes can be read as a record at all. Only the short one
    // is refused there; the others are read, and their bad field is dealt with when the record is
    // applied.
    struct Case {
        Fault fault;
        bool bReads;
    };
    const Case aCases[] = {
        {Fault::None, true},          {Fault::Slot65535, true},      {Fault::AbilityPastCount, true},
        {Fault::PartySlot9, true},    {Fault::WeaponSet7, true},     {Fault::FeatLevelOutOfRange, true},
        {Fault::FolderDotDot, true},  {Fault::FolderAbsolute, true}, {Fault::NameWithoutEnd, true},
        {Fault::ShortRecord, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(fixtures::SaveCharacterFaultName(c.fault));
        CRecordWorld w;
        CGameSprite* pSprite = w.Creature({-1, -1});
        // The sword is the item that the record's slot 43 points to. Without it the quick weapon
        // would be empty in every case, and the faults in slot and ability would not show.
        ASSERT_TRUE(pSprite->PlaceItem(new CItem(CResRef("SWORD"), 1, 0, 0, 0, 0), 43));
        // Makes the creature use the name text of the record, which the case of the name without
        // an end depends on.
        pSprite->m_nNameStrref = (DWORD)-1;
        w.world.Game().m_bBuildingParty = 1;
        fixtures::SaveCharacterDescription description;
        description.aTexts["area"] = "AR0001";
        // These are good values, and the fault then spoils one part of the record. Whatever the
        // fault does not touch must still come through, so most checks below hold for every case.
        description.aFields = {{"x", 100},          {"y", 100},
                               {"partySlot", 0xFFFF}, {"quickWeaponSlot0", 43},
                               {"quickWeaponAbility0", 1}, {"quickItemSlot0", 43},
                               {"quickItemAbility0", 0}, {"weaponSet", 0}};
        description.fault = c.fault;
        const fixtures::Bytes bytes = fixtures::WriteSaveCharacter(description);
        CGameSaveCharacter record;
        // A refused record ends its case here, before anything is applied to the creature.
        ASSERT_EQ(record.Read(bytes.data(), (DWORD)bytes.size()) == TRUE, c.bReads);
        if (!c.bReads)
            continue;
        const int nDirectories = w.Directories();
        EXPECT_TRUE(pSprite->UnmarshalSaveCharacter(record, TRUE, FALSE));
        EXPECT_FALSE(pSprite->m_bLoading);
        EXPECT_EQ(pSprite->GetArea(), w.pArea);

        const CQuickSlotRef& weapon = pSprite->m_quickWeapons[0].m_abilityId;
        // Two faults cost the weapon its button: a slot of 65535, which names no slot, and an
        // ability past the sword's two. The quick item uses ability 0 and is lost to the bad slot
        // alone.
        const bool bWeaponKept = c.fault != Fault::Slot65535 && c.fault != Fault::AbilityPastCount;
        EXPECT_EQ(weapon.m_nItemSlot == 43 && weapon.m_nItemAbility == 1, bWeaponKept);
        EXPECT_EQ(pSprite->m_quickItems[0].m_abilityId.m_nItemSlot == 43, c.fault != Fault::Slot65535);
        // The unspoiled record asks for no party slot with 0xFFFF. A slot of 9 must end the same
        // way and not reach past the party's list.
        EXPECT_EQ(w.world.Game().GetPartySlot(pSprite->GetId()), -1);
        EXPECT_EQ(pSprite->m_selectedWeaponSet, 0);
        EXPECT_EQ(pSprite->m_featUseLevels[0], 0);
        const bool bFolderRefused = c.fault == Fault::FolderDotDot || c.fault == Fault::FolderAbsolute;
        // The folder is kept in one case, where its text fills the field without an end. Names
        // that climb with dots or start at a root are dropped, and the search list does not grow
        // for them.
        EXPECT_EQ(pSprite->m_sSoundSetFolder.IsEmpty() != 0, c.fault != Fault::NameWithoutEnd);
        EXPECT_EQ(w.Directories(), nDirectories + (c.fault == Fault::NameWithoutEnd ? 1 : 0));
        if (bFolderRefused) {
            EXPECT_TRUE(pSprite->m_sSoundSetFolder.IsEmpty());
        }
        if (c.fault == Fault::NameWithoutEnd) {
            // Text with no closing zero has to stop at the width of its field: 32 characters for
            // name and folder, 8 for the sound-set prefix. Reading on would take in the bytes of
            // the next field.
            EXPECT_EQ(pSprite->m_sName.GetLength(), 32) << "the name ends at its field";
            EXPECT_EQ(pSprite->m_sSoundSetFolder.GetLength(), 32);
            EXPECT_EQ(pSprite->m_soundSetPrefix.FormatResRef().GetLength(), 8);
        }
    }
}

// A hand takes the ability its rebuilt quick weapon keeps, so a record written back applies to
// the same selection (a weapon whose abilities no button shows once kept the record's ability
// selected while its button was written empty, and the next load chose 0; an off hand's button
// keeps ability 0 alone).
TEST(CGameSprite_Records, RecordWrittenBackSelectsTheSameWeaponAbility)
{
    // The first three fields describe what the record asks for, the last two what the creature
    // must end up with. Ability 1 of the sword in slot 43 stays 1, 0xFFFF becomes 0, and the odd
    // sword gets no button, so its slot is -1 and its ability 0. In slot 44 the button belongs to
    // the off hand, and 1 becomes 0.
    struct Case {
        const char* pszItem;
        int nSlot;
        uint32_t nAbility;
        WORD nSelected;
        SHORT nButtonSlot;
    };
    const Case aCases[] = {
        {"SWORD", 43, 1, 1, 43},    {"SWORD", 43, 0xFFFF, 0, 43}, {"ODDSWORD", 43, 1, 0, -1},
        {"ODDSWORD", 43, 0, 0, -1}, {"SWORD", 44, 1, 0, 44},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::string(c.pszItem) + " in slot " + std::to_string(c.nSlot) + ", ability " +
                     std::to_string(c.nAbility));
        CRecordWorld w;
        CGameSprite* pSprite = w.Creature();
        ASSERT_TRUE(pSprite->PlaceItem(new CItem(CResRef(c.pszItem), 1, 0, 0, 0, 0), c.nSlot));
        // Weapon buttons count from slot 43: slot 43 is button 0 and slot 44 is button 1.
        const std::string sButton = std::to_string(c.nSlot - 43);
        fixtures::SaveCharacterDescription description;
        description.aFields = {{"quickWeaponSlot" + sButton, (uint32_t)c.nSlot},
                               {"quickWeaponAbility" + sButton, c.nAbility},
                               {"weaponSet", 0}};
        const fixtures::Bytes bytes = fixtures::WriteSaveCharacter(description);
        CGameSaveCharacter record;
        ASSERT_TRUE(record.Read(bytes.data(), (DWORD)bytes.size()));
        // Writes the creature as it stands now and returns the record's bytes; the creature's data
        // go to the caller's buffer. Both are needed, since the selection must be stable in the
        // two of them.
        auto written = [&](std::vector<BYTE>& aData) {
            CGameSaveCharacter saved;
            pSprite->MarshalSaveCharacter(saved, aData, FALSE);
            std::vector<BYTE> aRecord;
            saved.Write(aRecord);
            return aRecord;
        };
        // The first load may correct the record's values. What is written after it is the settled
        // form, and loading that again must change nothing.
        EXPECT_TRUE(pSprite->UnmarshalSaveCharacter(record, FALSE, FALSE));
        EXPECT_EQ(pSprite->m_equipment.m_selectedWeaponAbility, c.nSelected);
        EXPECT_EQ(pSprite->m_quickWeapons[c.nSlot - 43].m_abilityId.m_nItemSlot, c.nButtonSlot);
        std::vector<BYTE> aFirstData;
        const std::vector<BYTE> aFirst = written(aFirstData);
        CGameSaveCharacter again;
        ASSERT_TRUE(again.Read(aFirst.data(), (DWORD)aFirst.size()));
        EXPECT_TRUE(pSprite->UnmarshalSaveCharacter(again, FALSE, FALSE));
        std::vector<BYTE> aSecondData;
        // This call also fills the second data buffer, so the comparison of the data has to come
        // after it.
        EXPECT_EQ(written(aSecondData), aFirst);
        EXPECT_EQ(aSecondData, aFirstData);
    }
}

TEST(CGameSprite_Records, QuickSpellNoLongerInItsMasterListGivesNoButton)
{
    CRecordWorld w;
    CGameSprite* pSprite = w.Creature();
    fixtures::SaveCharacterDescription description;
    // The class and level are ones the list does know, but this spell has no row there. The record
    // is still applied, and only the button is left empty.
    description.aTexts["quickSpell0"] = "SPWI999";
    description.aFields = {{"quickSpellClass0", 11}, {"quickSpellLevel0", 1}, {"flags", 0x8000}};
    const fixtures::Bytes bytes = fixtures::WriteSaveCharacter(description);
    CGameSaveCharacter record;
    ASSERT_TRUE(record.Read(bytes.data(), (DWORD)bytes.size()));
    EXPECT_TRUE(pSprite->UnmarshalSaveCharacter(record, FALSE, FALSE));
    EXPECT_EQ(pSprite->m_quickSpells[0].m_abilityId.m_nKind, CQuickSlotRef::KIND_NONE);
}

TEST(CGameSprite_Records, AreaRecordKeepsPositionsWithinTheMarginAsSignedValues)
{
    struct Case {
        const char* pszName;
        POINT pos;
        int16_t nSavedX, nSavedY;
    };
    const Case aCases[] = {
        {"inside", {300, 200}, 300, 200},
        {"left of the margin", {-150, 40}, -100, 40},
        {"within the margin", {-100, -20}, -100, -20},
        {"past the right edge", {2300, 1700}, 2100, 1600},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CRecordWorld w;
        CGameSprite* pSprite = w.Creature({300, 200}, w.pArea);
        // The position is set directly, so it can lie beyond the area and its margin before the
        // record is written.
        pSprite->m_pos = c.pos;
        std::vector<BYTE> aRecord;
        std::vector<BYTE> aData;
        pSprite->MarshalAreaRecord(aRecord, aData);
        ASSERT_EQ(aRecord.size(), (size_t)CGAMESPRITE_ACTOR_BYTES);
        // The position is two signed 16-bit values from offset 0x20, x first. Read unsigned, -100
        // would come out as 65436.
        CByteReader rd(aRecord.data() + 0x20, 4);
        EXPECT_EQ(rd.ReadS16(), c.nSavedX);
        EXPECT_EQ(rd.ReadS16(), c.nSavedY);
        // Writing the record also moves the creature to the limited position: from (2300, 1700) it
        // ends at (2100, 1600), so game and record agree.
        EXPECT_EQ(pSprite->m_pos.x, c.nSavedX) << "it stands where the record says";
        EXPECT_EQ(CByteReader::U32At(aRecord.data() + 0x88), 0u) << "the data travel beside the record";
        EXPECT_EQ(CByteReader::U32At(aRecord.data() + 0x8c), aData.size());
    }
}

TEST(CGameSprite_Records, AreaRecordGivesDialogueScriptsAndScriptName)
{
    CRecordWorld w;
    CGameSprite* pSprite = w.Creature();
    fixtures::AreaActorDescription actor;
    // Some names are given in lower case and compared with upper case below, so the check also
    // covers that resource names match without regard to case.
    actor.aTexts = {{"scriptName", "Guard"}, {"dialog", "dlg1"}, {"script0", "scra"}, {"script2", "SCRB"}};
    actor.aFields = {{"keptValue", 77}};
    const fixtures::Bytes bytes = fixtures::WriteAreaActor(actor);
    ASSERT_TRUE(pSprite->UnmarshalAreaRecord(bytes.data(), (DWORD)bytes.size()));
    EXPECT_EQ(pSprite->m_aDialog[0], CResRef("DLG1"));
    EXPECT_EQ(pSprite->m_baseStats.GetResRef(CCreatureFileBaseStats::SCRIPT_LEVEL0), CResRef("SCRA"));
    EXPECT_EQ(pSprite->m_level2ScriptRef, CResRef("SCRB"));
    EXPECT_STREQ(pSprite->GetScriptNameText().GetString(), "Guard");
    EXPECT_EQ(pSprite->m_dwKeptValue, 77u);

    // The same actor cut short must be refused as a whole, by a false result.
    actor.bShort = true;
    const fixtures::Bytes shortBytes = fixtures::WriteAreaActor(actor);
    EXPECT_FALSE(pSprite->UnmarshalAreaRecord(shortBytes.data(), (DWORD)shortBytes.size()));
}

TEST(CGameSprite_Records, LocationRecordIsItsFieldsWithoutPadding)
{
    CRecordWorld w;
    CGameSprite* pSprite = w.Creature({300, 200}, w.pArea);
    pSprite->m_resRef = CResRef("GUARDMAN");
    pSprite->m_defaultTypeAI.m_nEnemyAlly = 128;
    BYTE aBuffer[CGAMESPRITE_LOCATION_BYTES] = {};
    DWORD nSize = 0;
    pSprite->MarshalLocation(aBuffer, nSize);
    // 25 bytes in all: 8 for the creature's name, 6 for the area's, and 11 for two length bytes,
    // two coordinates of 4 bytes and one byte of allegiance.
    ASSERT_EQ(nSize, 8u + 6u + 11u);
    EXPECT_EQ(aBuffer[0], 8);
    EXPECT_EQ(std::string((const char*)aBuffer + 1, 8), "GUARDMAN");
    EXPECT_EQ(aBuffer[9], 6);
    EXPECT_EQ(std::string((const char*)aBuffer + 10, 6), "AR0001");
    // The names have no fixed width, so the offsets follow from their lengths: 1 + 8 + 1 + 6 puts
    // x at 16, y at 20 and the allegiance at 24. A shorter name would move all that comes after
    // it.
    EXPECT_EQ(CByteReader::U32At(aBuffer + 16), 300u);
    EXPECT_EQ(CByteReader::U32At(aBuffer + 20), 200u);
    EXPECT_EQ(aBuffer[24], 128);
}

TEST(CGameSprite_Records, VoiceChannelFollowsThePartySlot)
{
    CRecordWorld w;
    std::vector<CGameSprite*> aMembers;
    for (int n = 0; n < CORVGAME_MAXCHARACTERS; ++n) {
        aMembers.push_back(w.Creature());
        w.world.AddPartyMember(aMembers.back()->GetId());
    }
    // The channel is 7 plus the party slot, so slot 5 gives 12. A creature outside the party gets
    // 13, which no slot from 0 to 5 uses.
    EXPECT_EQ(aMembers[0]->GetVoiceChannel(), 7);
    EXPECT_EQ(aMembers[5]->GetVoiceChannel(), 12);
    EXPECT_EQ(w.Creature()->GetVoiceChannel(), 13);
}
