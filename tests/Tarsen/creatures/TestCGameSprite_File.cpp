// Creature data through the game's own road: the fixture writer lays out creature files from
// a readable description, CGameSprite::Create reads them into the object table, Marshal writes
// them back. Round trips, the layout field by field, the reader's normalisations, the hardest
// mode, the constitution bonus, construction values and hostile data.
#include <gtest/gtest.h>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/CreatureWriter.h"
#include "fixtures/GameFileWriter.h"
#include "sarnic/core/CByteReader.h"
#include "support/TestWorld.h"

namespace {

using fixtures::Bytes;
using fixtures::CreatureDescription;
using fixtures::CreatureFault;

// Reads four bytes at a file offset without a bounds check, so the caller has to know that nAt + 4
// lies inside the data. The tests use it on the header's offsets and counts between 0x612 and
// 0x622.
DWORD U32(const std::vector<BYTE>& data, DWORD nAt)
{
    return CByteReader::U32At(data.data() + nAt);
}

// A world whose master lists hold two class spells, an obsolete one and one innate ability,
// and whose items are a stacking item, a bag, a two-handed weapon of two abilities and an
// item of flag 0x800.
struct CCreatureWorld {
    CTestWorld world;

    // The items go in first and UseRules comes last, because that call loads the folder they were
    // added to; an item added after it would miss that load.
    CCreatureWorld()
    {
        // nAbilities decides which stored ability choices are valid later: HALBERD has two, so
        // ability 1 exists on it, while ARROW has one and the same choice falls back to the fist.
        auto item = [&](const char* pszName, uint16_t nType, uint16_t nStack, uint32_t dwFlags, int nAbilities) {
            fixtures::AbilityFile file;
            file.item.nType = nType;
            file.item.nMaxStack = nStack;
            file.dwFlags = dwFlags;
            file.aAbilities.resize((size_t)nAbilities);
            file.aAbilityEffects.assign((size_t)nAbilities, 0); // the ability count
            EXPECT_TRUE(world.Resources().Add(std::string(pszName) + ".ITM", fixtures::WriteAbilityFile(file)));
        };
        // No creature description below lists 00FIST, yet a sprite is expected to have something
        // in SLOT_FIST once it is read, so this item has to exist in every world.
        item("00FIST", 28, 1, 0, 1);
        item("ARROW", 5, 40, 0, 1);
        item("BAG", 58, 1, 0, 0);
        item("HALBERD", 16, 1, 0x2, 2);
        item("PLOT", 1, 1, 0x800, 0);
        CRuleTableSet tables = world.Rules();
        // The row number is the index a creature's spell entry stores. Entries 0 and 2 resolve to
        // SPPR101 and SPPR102, while entry 1 meets a name that starts with ** and is dropped by
        // the reader.
        tables.Row("LISTSPLL", "0", {"0", "1", "0", "0", "0", "0", "0", "SPPR101"})
            .Row("LISTSPLL", "1", {"0", "1", "0", "0", "0", "0", "0", "**OLD"})
            .Row("LISTSPLL", "2", {"0", "1", "0", "0", "0", "0", "0", "SPPR102"})
            .Row("LISTINNT", "0", {"SPIN101"})
            .Row("LISTSONG", "0", {"SPSONG1"})
            .Row("LISTSHAP", "0", {"SPSHAP1"});
        world.UseRules(tables); // loads the folder with the items
    }

    // Puts the sprite into the world's object table and checks the status together with the
    // pointer. A null result passes only with CREATE_REFUSED_DATA, so the full-table test, which
    // expects another status, calls Create itself. A returned sprite stays in the table until
    // Destroy takes it out.
    CGameSprite* Build(const Bytes& data, SHORT nFacing = 0, WORD nPlacementKind = 0, DWORD dwHours = 0xFFFFFF)
    {
        BYTE nStatus = 0xEE;
        CGameSprite* pSprite = CGameSprite::Create(data.data(), (DWORD)data.size(), FALSE, nPlacementKind, -1, 0, 0,
                                                   dwHours, 0, 0, nFacing, nStatus);
        EXPECT_EQ(nStatus, pSprite != nullptr ? CGameSprite::CREATE_OK : CGameSprite::CREATE_REFUSED_DATA);
        return pSprite;
    }
    // One flag drives both of Marshal's switches: TRUE writes everything, FALSE gives the reduced
    // form in which the bag and most effects are left out.
    std::vector<BYTE> Write(CGameSprite* pSprite, BOOL bAll = TRUE)
    {
        std::vector<BYTE> out;
        SHORT nFacing = 0;
        pSprite->Marshal(out, nFacing, bAll, bAll);
        return out;
    }
    // The table entry goes first, while GetId can still be asked of a live object; freeing the
    // sprite first would leave the table with a dangling pointer. Delete only takes the object out
    // of the table, so the memory is released here.
    void Destroy(CGameSprite* pSprite)
    {
        CGameObject* pObject = nullptr;
        world.Objects().Delete(pSprite->GetId(), CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
        delete pSprite;
    }
};

// Values every hostile or normalisation case leaves valid.
CreatureDescription Plain()
{
    // Tests change single fields by name after this call, and an assignment to an existing name
    // replaces the value given here.
    CreatureDescription c;
    c.aFields = {{"class", 5}, {"baseAttack", 1}, {"attacks", 1}, {"hp", 10}, {"maxHp", 10}};
    return c;
}

} // namespace

TEST(CGameSprite_File, EmptyCreatureReadsAndWritesWithTheReadersNormalisations)
{
    CCreatureWorld w;
    CreatureDescription c = Plain();
    // The inputs from here on each trigger one normalisation. The flags lose only bit 31, so
    // 0x80000003 is written back as 0x00000003, and targetable 0x03 comes back as 0x02.
    c.aFields["flags"] = 0x80000003;
    c.aFields["targetable"] = 0x03;
    // This replaces the 5 from Plain, so the class 5 expected after the read comes from the
    // reader's default and not from the file.
    c.aFields["class"] = 255;
    c.aFields["colour2"] = 255;
    c.aFields["subrace"] = 255;
    c.aFields["hated3"] = 7;
    c.aFields["instance"] = 0x1234;
    // The literal is split because A, B and C are hex digits: joined up, they would be taken as
    // part of the \xFF escape. One text has letters behind the 255 and the other has none, and
    // both must end as NONE padded with zeros.
    c.aTexts["script2"] = "\xFF" "ABC";
    c.aTexts["script1"] = "\xFF";
    c.aTexts["scriptName"] = "Guard";
    const Bytes in = fixtures::WriteCreature(c);
    ASSERT_EQ(in.size(), fixtures::CREATURE_EMPTY_BYTES);
    CGameSprite* pSprite = w.Build(in);
    ASSERT_NE(pSprite, nullptr);
    EXPECT_EQ(pSprite->GetAIType().m_nClass, 5);
    EXPECT_EQ(pSprite->GetAIType().m_dwClassMask, 16u);
    EXPECT_EQ(pSprite->GetAIType().m_nInstance, pSprite->GetId());
    EXPECT_EQ(pSprite->GetScriptNameText(), CString("Guard"));
    const std::vector<BYTE> out = w.Write(pSprite);
    ASSERT_EQ(out.size(), in.size());
    // 0x616 is the offset of the item records, as the full-creature test uses it. With no items it
    // is written as 0 and not as the position where records would have started.
    EXPECT_EQ(U32(out, 0x616), 0u);
    EXPECT_EQ(U32(out, 0x61e), 0u);
    // Every byte as read but those the reader normalises and the instance id it ignores.
    std::vector<BYTE> expected(in.begin(), in.end());
    expected[0x013] &= 0x7F;                                  // bit 31 of the flags
    expected[0x304] = 0x02;                                   // bit 0 cleared
    // The default class has to show in three places: the class byte, the byte at 0x3b4 and the
    // mask at 0x3b6. Class 5 gives mask 16, which is 1 shifted left by 5 - 1.
    expected[0x387] = 5;                                      // class 0/255
    expected[0x3b4] = 5;
    expected[0x3b6] = 16;
    expected[0x02e] = 0;                                      // colour 255
    expected[0x263] = 0;                                      // subrace 255
    // Only zeros turn into 255. The 7 stored in hated3 has to survive, which tells a fill of empty
    // entries from a reset of all eight.
    for (int n = 0; n < 8; ++n)                               // hated races 0
        if (expected[0x25b + n] == 0)
            expected[0x25b + n] = 255;
    for (DWORD nAt : {0x1ac, 0x1b4}) {                        // a first byte of 255
        memset(&expected[nAt], 0, 8);
        memcpy(&expected[nAt], "NONE", 4);
    }
    // The 0x1234 in the input must not come back; the written instance is the id the object table
    // gave this sprite, so it is known only after the read.
    const DWORD nId = (DWORD)pSprite->GetId();
    memcpy(&expected[0x390], &nId, 4);
    // Comparing byte by byte names the offset of every difference, where a comparison of the whole
    // vectors would report just that they differ.
    for (size_t n = 0; n < out.size(); ++n)
        EXPECT_EQ(out[n], expected[n]) << "at 0x" << std::hex << n;
    w.Destroy(pSprite);
}

// Each field gets its ordinal repeated in every byte, so the third holds 0x03030303, or 3 if it is
// one byte wide. Neighbouring fields therefore differ, and a read at a shifted offset shows. The
// 0x7F masks keep every byte below 0x80, away from the value 255 that the reader replaces in
// several fields.
TEST(CGameSprite_File, EveryHeaderFieldReadsBackAtItsOffset)
{
    CCreatureWorld w;
    CreatureDescription c;
    int nValue = 1;
    for (const fixtures::CreatureField& field : fixtures::CreatureFields())
        c.aFields[field.pszName] = (uint32_t)(nValue++ * 0x01010101u) & (field.nWidth == 1 ? 0x7Fu : 0x7F7F7F7Fu);
    // These overrides take out values that would not come back as stored. For instance, the reader
    // clears bit 0 of targetable, so a pattern with that bit set would fail for a reason unrelated
    // to its offset.
    c.aFields["effectForm"] = 1;
    c.aFields["state"] = 0;
    c.aFields["strengthened"] = 0;
    c.aFields["targetable"] = 0;
    c.aFields["flags"] = 0;
    c.aFields["animation"] = 0x0101;
    c.aFields["con"] = 10;          // no constitution bonus on the hit points
    c.aFields["removeOnUpdate"] = 0; // the writer stores the live flag
    c.aTexts = {{"script0", "SCR0"}, {"scriptName", "a name of thirty-one characters"}, {"dialog", "DLG1"}};
    const Bytes in = fixtures::WriteCreature(c);
    CGameSprite* pSprite = w.Build(in);
    ASSERT_NE(pSprite, nullptr);
    const CAIObjectType& type = pSprite->GetAIType();
    // The names have to match the writer's field names exactly: looking up an unknown name in
    // aFields adds an entry of 0, and the member would then be compared with that.
    const struct {
        const char* pszName;
        DWORD nRead;
    } aTypeFields[] = {{"allegiance", type.m_nEnemyAlly}, {"general", type.m_nGeneral}, {"race", type.m_nRace},
                       {"class", type.m_nClass},          {"specific", type.m_nSpecific}, {"gender", type.m_nGender},
                       {"alignment", type.m_nAlignment},   {"avclass", type.m_nAVClass}, {"classMask", type.m_dwClassMask},
                       {"subrace", type.m_nSubRace},       {"special0", type.m_aSpecialCase[0]},
                       {"special4", type.m_aSpecialCase[4]}};
    for (const auto& field : aTypeFields)
        EXPECT_EQ(field.nRead, c.aFields[field.pszName]) << field.pszName;
    EXPECT_EQ(pSprite->m_aDialog[0], CResRef("DLG1"));
    EXPECT_EQ(pSprite->GetScriptNameText(), CString("a name of thirty-one characters"));
    // The base statistics keep their bytes; the whole header is written back where it was read.
    const std::vector<BYTE> out = w.Write(pSprite);
    // The instance is skipped because the sprite's own id is written there. Fields from END
    // onwards are not part of m_baseStats, so for them only the written file is checked.
    for (const fixtures::CreatureField& field : fixtures::CreatureFields()) {
        if (std::string(field.pszName) == "instance")
            continue;
        for (int i = 0; i < field.nWidth; ++i) {
            if (field.nOffset < CCreatureFileBaseStats::END)
                EXPECT_EQ(pSprite->m_baseStats.U8(field.nOffset + i), in[field.nOffset + i]) << field.pszName;
            EXPECT_EQ(out[field.nOffset + i], in[field.nOffset + i]) << field.pszName;
        }
    }
    w.Destroy(pSprite);
}

TEST(CGameSprite_File, FullCreatureSurvivesAWriteAndARead)
{
    CCreatureWorld w;
    CreatureDescription c = Plain();
    // The list index is nine times the class plus a level counted from 0, and the domain lists
    // start at 63, after seven classes. The highest level reported is that position plus one:
    // position 0 gives 1 for the cleric, position 2 gives 3 for the domain. The 4 after the
    // entries is the pool maximum.
    c.aLists[1 * 9 + 0] = {{{0, 2, 1, 7}, {1, 1, 1, 0}, {2, 1, 0, 0}}, 4, 3}; // cleric level 1, one obsolete
    c.aLists[63 + 2] = {{{2, 1, 1, 0}}, 1, 1};                                 // domain level 2
    c.aLists[fixtures::CREATURE_LIST_INNATE] = {{{0, 3, 3, 0}}, 0, 0};
    // Armour, weapons, ammunition and pack: 20 items.
    c.aItems.push_back({1, "PLOT", 5, {1, 0, 0}, 0x800});
    c.aItems.push_back({4, "ARROW", 0, {3, 0, 0}, 0}); // the cloak slot
    c.aItems.push_back({3, "ARROW", 0, {2, 0, 0}, 0}); // the boots slot
    c.aItems.push_back({43, "HALBERD", 2, {0, 0, 0}, 1});
    c.aItems.push_back({44, "HALBERD", 0, {0, 0, 0}, 1});
    // The counts run from 21 to 24, below ARROW's maximum stack of 40, and differ from slot to
    // slot so that swapped records would show.
    for (int nSlot = 11; nSlot <= 14; ++nSlot)
        c.aItems.push_back({nSlot, "ARROW", 0, {(uint16_t)(10 + nSlot), 0, 0}, 0});
    c.aItems.push_back({15, "BAG", 0, {1, 0, 0}, 0});
    for (int nSlot = 16; nSlot <= 25; ++nSlot)
        c.aItems.push_back({nSlot, "ARROW", 0, {(uint16_t)nSlot, 0, 0}, 0});
    ASSERT_EQ(c.aItems.size(), 20u);
    // Weapon 0 stands for slot 43, which holds a HALBERD, and ability 1 is that item's second;
    // both have to be valid or the reader would choose the fist.
    c.nSelectedWeapon = 0;
    c.nSelectedAbility = 1;
    // Only the third effect, opcode 102, has timing mode 9; it is the one left when the creature
    // is written without bAll.
    for (uint32_t n = 0; n < 5; ++n) {
        fixtures::CreatureEffect effect;
        effect.nOpcode = 100 + n;
        effect.nTiming = n == 2 ? 9u : 1u;
        effect.nParam1 = (int32_t)n;
        c.aEffects.push_back(effect);
    }
    const Bytes in = fixtures::WriteCreature(c);
    CGameSprite* pSprite = w.Build(in);
    ASSERT_NE(pSprite, nullptr);
    EXPECT_EQ(pSprite->m_spells[1].GetLevel(0).GetCount(), 2u); // the obsolete entry is skipped
    EXPECT_EQ(pSprite->m_spells[1].GetLevel(0).m_nPoolMax, 4u);
    EXPECT_EQ(pSprite->m_spells[1].m_nHighestLevel, 1u);
    EXPECT_EQ(pSprite->m_domainSpells.m_nHighestLevel, 3u);
    EXPECT_EQ(pSprite->m_innateSpells.GetCount(), 1u);
    EXPECT_EQ(pSprite->m_equipment.m_selectedWeapon, 43);
    EXPECT_EQ(pSprite->m_equipment.m_selectedWeaponAbility, 1);
    EXPECT_NE(pSprite->m_equipment.m_items[CGameSpriteEquipment::SLOT_FIST], nullptr);

    // Written whole, read again, written again: the same bytes, less the obsolete entry.
    const std::vector<BYTE> first = w.Write(pSprite);
    // The dropped spell entry is the only difference in length, and such an entry takes 16 bytes.
    EXPECT_EQ(first.size(), in.size() - 16);
    // The first sprite is still in the table, so the second gets another id. That is why four
    // bytes at 0x390 are copied across before the comparison.
    CGameSprite* pAgain = w.Build(Bytes(first.begin(), first.end()));
    ASSERT_NE(pAgain, nullptr);
    std::vector<BYTE> second = w.Write(pAgain);
    memcpy(second.data() + 0x390, first.data() + 0x390, 4); // each writes its own id
    EXPECT_EQ(second, first);
    EXPECT_EQ(U32(first, 0x61a), 20u);
    EXPECT_EQ(U32(first, 0x622), 5u);

    // Without bAll the bag goes and the 0x800 item keeps an all-zero record no slot names;
    // only the effect of timing mode 9 stays.
    const std::vector<BYTE> partial = w.Write(pAgain, FALSE);
    // Of 20 items only the bag's record disappears. The 0x800 item still takes up a record, so the
    // count is 19 and not 18.
    EXPECT_EQ(U32(partial, 0x61a), 19u);
    EXPECT_EQ(U32(partial, 0x622), 1u);
    // 0x612 points at the slot block, a run of 16-bit record indices in which 0xFFFF means that
    // the slot is empty.
    const DWORD nBlock = U32(partial, 0x612);
    EXPECT_EQ(CByteReader::U16At(&partial[nBlock + 2]), 0xFFFF); // the armour's field
    // The armour's record comes first and an item record is 20 bytes long, so the zeroed one is
    // exactly this range.
    const DWORD nItems = U32(partial, 0x616);
    EXPECT_EQ(std::vector<BYTE>(&partial[nItems], &partial[nItems + 20]), std::vector<BYTE>(20, 0));
    // The cloak's record follows the boots' though its field lies after the ammunition.
    EXPECT_EQ(CByteReader::U16At(&first[U32(first, 0x612) + 42]), CByteReader::U16At(&first[U32(first, 0x612) + 16]) + 1);
    w.Destroy(pSprite);
    w.Destroy(pAgain);
}

TEST(CGameSprite_File, SelectedWeaponAndEmptiedItems)
{
    CCreatureWorld w;
    // nStored is the number in the file and nSelected the slot it leads to. The slot is the number
    // plus 43, so 2 gives 45 and -1 gives 42, while 1000 means the fist in slot 10. A choice whose
    // slot is empty or whose item lacks the ability also ends at slot 10 with ability 0.
    const struct Case {
        const char* pszName;
        int16_t nStored;
        uint16_t nAbility;
        const char* pszItem;
        int nSlot;
        BYTE nSelected;
        WORD nSelectedAbility;
    } aCases[] = {
        {"the fist though weapons are held", 1000, 0, "HALBERD", 43, 10, 0},
        {"slot 42 through -1", -1, 0, "HALBERD", 42, 42, 0},
        {"-1 with slot 42 empty", -1, 0, "HALBERD", 43, 10, 0},
        {"set 1's main hand, second ability", 2, 1, "HALBERD", 45, 45, 1},
        {"an ability the item lacks", 2, 1, "ARROW", 45, 10, 0},
        {"no_drop leaves its slot empty", 0, 0, "no_drop", 43, 10, 0},
    };
    for (const Case& k : aCases) {
        SCOPED_TRACE(k.pszName);
        CreatureDescription c = Plain();
        c.aItems.push_back({k.nSlot, k.pszItem, 0, {1, 0, 0}, 0});
        c.nSelectedWeapon = k.nStored;
        c.nSelectedAbility = k.nAbility;
        CGameSprite* pSprite = w.Build(fixtures::WriteCreature(c));
        ASSERT_NE(pSprite, nullptr);
        EXPECT_EQ(pSprite->m_equipment.m_selectedWeapon, k.nSelected);
        EXPECT_EQ(pSprite->m_equipment.m_selectedWeaponAbility, k.nSelectedAbility);
        if (std::string(k.pszItem) == "no_drop")
            EXPECT_EQ(pSprite->m_equipment.m_items[k.nSlot], nullptr);
        const std::vector<BYTE> out = w.Write(pSprite);
        // The selection follows the slot indices, 100 bytes into the block. The cast to SHORT
        // matters for slot 42: its stored 0xFFFF has to compare as -1 and not as 65535.
        const SHORT nWritten = (SHORT)CByteReader::U16At(&out[U32(out, 0x612) + 100]);
        // The resolved slot is written, not the number that was read: -1 with slot 42 empty comes
        // back as 1000.
        EXPECT_EQ(nWritten, k.nSelected == 10 ? 1000 : k.nSelected - 43);
        w.Destroy(pSprite);
    }
}

TEST(CGameSprite_File, HardestModeStrengthensOnce)
{
    // All cases start from 10 hit points and level 25. Allegiance 31 and 30 sit on either side of
    // the limit, and placement kind 2 is strengthened whatever its friendly allegiance, though
    // with fewer points: 40 against 110.
    const struct Case {
        const char* pszName;
        uint32_t nAllegiance;
        WORD nPlacementKind;
        SHORT nHitPoints;
        BYTE nLevel;
        bool bStrengthened;
    } aCases[] = {
        {"hostile", 31, 0, 110, 30, true},
        {"placement kind 2", 2, 2, 40, 30, true},
        {"allegiance 30", 30, 0, 10, 25, false},
    };
    for (const Case& k : aCases) {
        SCOPED_TRACE(k.pszName);
        CCreatureWorld w;
        // The mode has to be on before Build, since the strengthening happens while the creature
        // is read.
        w.world.Game().m_nNightmareMode = 1;
        CreatureDescription c = Plain();
        c.aFields["allegiance"] = k.nAllegiance;
        c.aFields["level5"] = 25;
        c.aFields["levelSum"] = 25;
        c.aFields["con"] = 10;
        CGameSprite* pSprite = w.Build(fixtures::WriteCreature(c), 0, k.nPlacementKind);
        ASSERT_NE(pSprite, nullptr);
        // The stored points; the live ones add the constitution bonus of the raised score.
        EXPECT_EQ((SHORT)pSprite->m_baseStats.U16(CCreatureFileBaseStats::HIT_POINTS), k.nHitPoints);
        EXPECT_EQ(pSprite->m_baseStats.GetClassLevel(5), k.nLevel);
        EXPECT_EQ(pSprite->m_baseStats.U8(CCreatureFileBaseStats::STRENGTHENED) & 1, k.bStrengthened ? 1 : 0);
        // Stored and read again, it is not strengthened a second time.
        const std::vector<BYTE> out = w.Write(pSprite);
        // The mode is still on and the placement kind is the same, so the stored bit alone keeps
        // the second read from raising the values again.
        CGameSprite* pAgain = w.Build(Bytes(out.begin(), out.end()), 0, k.nPlacementKind);
        ASSERT_NE(pAgain, nullptr);
        EXPECT_EQ(CByteReader::U16At(&out[0x024]), k.nHitPoints);
        EXPECT_EQ(CByteReader::U16At(&out[0x026]), k.nHitPoints);
        EXPECT_EQ(pAgain->m_nHitPoints, pSprite->m_nHitPoints);
        EXPECT_EQ(pAgain->m_nMaxHitPoints, pSprite->m_nMaxHitPoints);
        w.Destroy(pSprite);
        w.Destroy(pAgain);
    }
}

TEST(CGameSprite_File, ConstitutionBonusIsLiveButNeverWritten)
{
    // With three levels and 20 stored points, the bonus per level is half the distance from 10,
    // rounded down: 12 gives +1 and 20 + 3 = 23, 11 gives 0, and 9 gives -1 and 17. Rounding
    // toward zero would wrongly leave 9 at 20.
    const struct Case {
        uint32_t nConstitution;
        SHORT nMaxHitPoints;
    } aCases[] = {{9, 17}, {10, 20}, {11, 20}, {12, 23}};
    for (const Case& k : aCases) {
        SCOPED_TRACE(k.nConstitution);
        CCreatureWorld w;
        CreatureDescription c = Plain();
        c.aFields["hp"] = 20;
        c.aFields["maxHp"] = 20;
        c.aFields["level5"] = 3;
        c.aFields["levelSum"] = 3;
        c.aFields["con"] = k.nConstitution;
        const Bytes in = fixtures::WriteCreature(c);
        CGameSprite* pSprite = w.Build(in);
        ASSERT_NE(pSprite, nullptr);
        EXPECT_EQ(pSprite->m_nMaxHitPoints, k.nMaxHitPoints);
        EXPECT_EQ(pSprite->m_nHitPoints, k.nMaxHitPoints);
        // The file must hold the points without the bonus. If 23 were stored, the next read would
        // add 3 again and the creature would gain points with each save.
        const std::vector<BYTE> out = w.Write(pSprite);
        EXPECT_EQ(CByteReader::U16At(&out[0x024]), 20);
        EXPECT_EQ(CByteReader::U16At(&out[0x026]), 20);
        EXPECT_EQ(pSprite->m_nHitPoints, k.nMaxHitPoints); // still live after writing
        w.Destroy(pSprite);
    }
}

TEST(CGameSprite_File, ConstructionValues)
{
    CCreatureWorld w;
    const Bytes data = fixtures::WriteCreature(Plain());
    // Facings wrap at 16, so 19 becomes 19 - 16 = 3.
    CGameSprite* pFacing = w.Build(data, 19);
    ASSERT_NE(pFacing, nullptr);
    EXPECT_EQ(pFacing->m_nDirection, 3);
    EXPECT_TRUE(pFacing->m_bScheduled);
    EXPECT_NE(pFacing->m_animation, nullptr);
    // An hours value of 0 leaves no hour in which the creature is scheduled; the default 0xFFFFFF
    // has 24 bits set and gives a scheduled one.
    CGameSprite* pUnscheduled = w.Build(data, 0, 0, 0);
    ASSERT_NE(pUnscheduled, nullptr);
    EXPECT_FALSE(pUnscheduled->m_bScheduled);
    EXPECT_FALSE(pUnscheduled->IsPresent());
    // Rounding goes to the nearest multiple of four, with halves going up, and wraps at 16: 2
    // gives 4, 13 gives 12, and 14 would give 16, which is 0.
    for (const auto& [nFacing, nRounded] : std::vector<std::pair<SHORT, SHORT>>{{7, 8}, {14, 0}, {1, 0}, {2, 4}, {13, 12}})
        EXPECT_EQ(CGameSprite::RoundFacingToFour(nFacing), nRounded) << nFacing;
    w.Destroy(pFacing);
    w.Destroy(pUnscheduled);
}

TEST(CGameSprite_File, HostileDataAreRefusedAndLeaveNothingBehind)
{
    const CreatureFault aFaults[] = {CreatureFault::TruncatedHeader, CreatureFault::OffsetPastEnd,
                                     CreatureFault::CountOverflow,  CreatureFault::BadSignature,
                                     CreatureFault::TrailingBytes};
    for (CreatureFault fault : aFaults) {
        SCOPED_TRACE((int)fault);
        CCreatureWorld w;
        CreatureDescription c = Plain();
        c.fault = fault;
        const Bytes data = fixtures::WriteCreature(c);
        // This has to be read before Build, because a creation may move the sequence on. Looking
        // it up afterwards shows whether the refused creature still occupies its entry.
        const SHORT nSequence = w.world.Objects().GetCurrentSequence(); // the one it takes
        EXPECT_EQ(w.Build(data), nullptr);
        EXPECT_EQ(w.world.Objects().GetIdFromSequence((WORD)nSequence), -1);
        w.world.ExpectNoHolds();
    }
    // Bad indices are data the creature survives: the slot stays empty, the entry is skipped.
    for (CreatureFault fault : {CreatureFault::ItemIndexPastCount, CreatureFault::SpellIndexPastMaster}) {
        CCreatureWorld w;
        CreatureDescription c = Plain();
        c.aItems.push_back({20, "ARROW", 0, {1, 0, 0}, 0});
        c.fault = fault;
        CGameSprite* pSprite = w.Build(fixtures::WriteCreature(c));
        ASSERT_NE(pSprite, nullptr);
        EXPECT_EQ(pSprite->m_equipment.m_items[CGameSpriteEquipment::SLOT_HELMET], nullptr);
        EXPECT_EQ(pSprite->m_innateSpells.GetCount(), 0u);
        w.Destroy(pSprite);
    }
}

TEST(CGameSprite_File, AFullTableRefusesTheCreature)
{
    CCreatureWorld w;
    std::vector<CGameObject*> aFill;
    // Filling until Add refuses needs no knowledge of the table's size. The object that was
    // refused never entered the table, so it is freed at once and kept out of aFill.
    for (;;) {
        CGameObject* pObject = new CGameObject;
        if (w.world.Objects().Add(&pObject->m_id, pObject, -1) != CGameObjectArray::SUCCESS) {
            delete pObject;
            break;
        }
        aFill.push_back(pObject);
    }
    const Bytes data = fixtures::WriteCreature(Plain());
    // Preset to the success value, so a Create that returned null without setting a status would
    // fail the check.
    BYTE nStatus = CGameSprite::CREATE_OK;
    EXPECT_EQ(CGameSprite::Create(data.data(), (DWORD)data.size(), FALSE, 0, -1, 0, 0, 0xFFFFFF, 0, 0, 0, nStatus),
              nullptr);
    EXPECT_EQ(nStatus, CGameSprite::CREATE_TABLE_FULL);
    for (CGameObject* pObject : aFill) {
        CGameObject* pOut = nullptr;
        w.world.Objects().Delete(pObject->m_id, CGameObjectArray::THREAD_ASYNCH, &pOut, -1);
        delete pObject;
    }
}

// A creature read from its file takes the personal space of the animation it names.
TEST(CGameSprite_File, ALoadedCreatureTakesItsAnimationsPersonalSpace)
{
    CCreatureWorld w;
    CreatureDescription c = Plain();
    c.aFields["animation"] = 0x1200; // a large figure of five cells
    CGameSprite* pSprite = w.Build(fixtures::WriteCreature(c));
    ASSERT_NE(pSprite, nullptr);
    ASSERT_NE(pSprite->m_animation, nullptr);
    // The first check pins what the animation reports, the second that the sprite took it over; a
    // failure of the second alone points at the loading.
    EXPECT_EQ(pSprite->m_animation->GetPersonalSpace(), 5);
    EXPECT_EQ(pSprite->GetPersonalSpace(), 5);
}
