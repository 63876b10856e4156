// The casting presentation and swing sounds, built from the casting-graphics and attack-sound
// tables, and resting, spell removal and spell range, run through the creature's dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteAttackSounds.h"
#include "Tarsen/creatures/CGameSpriteCastingGraphics.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CSpell.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/TlkWriter.h"
#include "fixtures/WaveWriter.h"
#include "support/ActionWorld.h"
#include "support/SteppingAnimation.h"

namespace {
namespace CastingPresentationTests {

// Builds the bytes of a spell file with one ability per entry of aMinLevels, in the same order, so
// index 0 is the ability of the lowest level when the list ascends. The flags go on the file
// itself, whereas Item puts its flags on the ability.
fixtures::Bytes Spell(uint16_t nType, uint16_t nGraphics, std::vector<uint16_t> aMinLevels, uint16_t nCastingTime,
                      uint16_t nRange = 10, uint32_t dwFlags = 0)
{
    fixtures::AbilityFile file;
    file.bSpell = true;
    file.dwFlags = dwFlags;
    file.spell.nType = nType;
    file.spell.nCastingGraphics = nGraphics;
    file.spell.nLevel = 1;
    for (uint16_t nMinLevel : aMinLevels) {
        fixtures::AbilityRecord ability;
        ability.nMinLevel = nMinLevel;
        ability.nCastingSpeed = nCastingTime;
        // With the default nRange of 10, minimum levels 1, 5 and 9 give ranges 11, 15 and 19. The
        // range test relies on these sums to tell which ability was chosen.
        ability.nRange = (uint16_t)(nRange + nMinLevel); // each ability its own range
        ability.nTarget = 1;
        ability.nLocation = 2;
        ability.sIcon = "ICON";
        file.aAbilities.push_back(ability);
    }
    // One effect count per ability, all zero. The list has to keep the length of aAbilities.
    file.aAbilityEffects.assign(aMinLevels.size(), 0);
    return fixtures::WriteAbilityFile(file);
}

// Builds an item file with a single ability. nCharges is the full count that a recharge returns
// to, and dwFlags decides whether resting recharges it.
fixtures::Bytes Item(uint16_t nType, uint16_t nCharges, uint32_t dwFlags, uint16_t nDepletion = 0)
{
    fixtures::AbilityFile file;
    file.item.nType = nType;
    fixtures::AbilityRecord ability;
    ability.nType = 3;
    ability.nLocation = 3;
    ability.nCharges = nCharges;
    ability.dwFlags = dwFlags;
    ability.nDepletion = nDepletion;
    ability.nTarget = 1;
    ability.sIcon = "IWAND";
    file.aAbilities.push_back(ability);
    file.aAbilityEffects.assign(1, 0);
    return fixtures::WriteAbilityFile(file);
}

// A world with its files, rules, area and one creature ready. Each test case that changes the
// creature builds a fresh one, so messages and creature state do not carry over between cases.
struct CCastWorld : CActionWorld {
    CGameSprite* pSprite = nullptr;
    LONG nId = -1;

    CCastWorld()
    {
        // A failed EXPECT only records the failure, so construction goes on and later checks may
        // fail as a consequence. Look at the first reported failure.
        auto add = [&](const char* pszName, const fixtures::Bytes& bytes) {
            EXPECT_TRUE(world.Resources().Add(pszName, bytes));
        };
        // The casting times matter to the chant cases: 3 and 5 are long enough for one, 2 is not.
        // The graphics code is the second argument, and SPWI102 has 40, which has no row in the
        // casting-graphics table.
        add("SPWI101.SPL", Spell(1, 9, {1, 5, 9}, 3));
        add("SPPR101.SPL", Spell(2, 12, {1}, 5));
        add("SPPR102.SPL", Spell(2, 12, {1}, 2));
        add("SPWI102.SPL", Spell(1, 40, {1}, 5, 10, 0x2000));
        add("SPWI103.SPL", Spell(1, 20, {1}, 0));
        add("SPIN101.SPL", Spell(4, 0, {1}, 0));
        add("SPIN275.SPL", Spell(4, 0, {1}, 0));
        // WAND and RING differ in the ability flag 0x800 and the depletion value, and both hold 5
        // charges when full. The rest test compares the two.
        add("WAND.ITM", Item(35, 5, 0x800, 1));
        add("RING.ITM", Item(35, 5, 0));
        add("SWORD.ITM", Item(20, 0, 0));
        add("FIST.ITM", Item(28, 0, 0));
        add("SCROLL9.ITM", Item(9, 1, 0));
        add("POTION71.ITM", Item(71, 1, 0));
        for (const char* pszWave : {"CHA_FP03", "PRE_P02", "CAS_P02", "PRE_M07", "CAS_M07", "CHA_MM13", "PRE_M01"})
            add((std::string(pszWave) + ".WAV").c_str(), fixtures::WriteRiffWave(fixtures::WaveSine()));
        CRuleTableSet tables = world.Rules();
        tables.Row("LISTSPLL", "0", {"0", "0", "0", "0", "0", "0", "1", "SPWI101"})
            .Row("LISTSPLL", "1", {"0", "1", "0", "0", "0", "0", "0", "SPPR101"})
            .Row("LISTSPLL", "2", {"0", "0", "0", "0", "0", "0", "1", "SPWI102"})
            .Row("LISTINNT", "0", {"SPIN101"})
            .Row("LISTINNT", "1", {"SPIN275"})
            .Row("LISTSONG", "0", {"SPSONG1"})
            .Row("LISTSHAP", "0", {"SPSHAP1"});
        // The rules come with a new game: the area is made again in it.
        world.UseRules(tables);
        // The creature must be added after this, since it goes into the area made here and its id
        // is looked up in the same world.
        pArea = world.AddArea("AR0100", 2000, 1500, true);
        world.SetClock(1000);
        // The point is the corner of cell (10, 10), with cells 16 wide and 12 high: 160 / 16 and
        // 120 / 12. The range cases count their distances from it.
        nId = world.AddCreature(pArea, {160, 120});
        pSprite = world.Creature(nId);
        pSprite->m_bGlobal = 1;
    }
    // Replaces whatever the slot holds. The slot has a raw pointer, so the old item is deleted
    // first; an empty slot is fine because deleting null does nothing. nCount is the starting
    // count of the item's first ability.
    void Put(int nSlot, const char* pszItem, WORD nCount)
    {
        delete pSprite->m_equipment.m_items[nSlot];
        pSprite->m_equipment.m_items[nSlot] = new CItem(CResRef(pszItem), nCount, 0, 0, 0, 0);
    }
};

// The ability record of the spell that the presentation is given (the caller's demand).
struct CAbility {
    // Demand has to come before GetAbility, and the matching Release waits for the destructor.
    // Keep the object alive for as long as pAbility is in use, as the pointer is only borrowed
    // from the spell.
    explicit CAbility(const char* pszSpell) : spell(CResRef(pszSpell))
    {
        spell.Demand();
        pAbility = spell.GetAbility(0);
    }
    ~CAbility() { spell.Release(); }
    CSpell spell;
    const BYTE* pAbility = nullptr;
};

} // namespace CastingPresentationTests
} // namespace

using namespace CastingPresentationTests;

// Checks the lookups directly, without a creature. A code with no row still gets preparation
// digits "01", while its chant and release digits are empty.
TEST(CGameSpriteCastingGraphics, EveryCodeHasItsSoundsAndGlow)
{
    struct Case {
        WORD nCode;
        const char* pszChant;
        const char* pszPrepare;
        const char* pszRelease;
        WORD nOpcode;
        LONG nParam1;
        DWORD nParam2;
    };
    // An opcode of 0 marks a code that must have no row. Codes 8 and 35 sit just outside both ends
    // of the 9 to 34 range, and 0xFFFF is the largest WORD.
    const Case aCases[] = {
        {9, "13", "07", "07", 235, 0, 7},   {10, "15", "08", "08", 235, 0, 8}, {11, "09", "05", "05", 235, 0, 4},
        {12, "03", "02", "02", 235, 0, 1},  {13, "01", "01", "01", 235, 0, 5}, {14, "05", "03", "03", 235, 0, 2},
        {15, "11", "06", "06", 235, 0, 6},  {16, "07", "04", "04", 235, 0, 3}, {17, "", "01", "", 41, 2, 3},
        {18, "", "01", "", 41, 1, 3},       {22, "", "01", "", 41, 11, 3},     {25, "", "01", "", 41, 8, 3},
        {26, "", "01", "", 41, 2, 3},       {31, "", "01", "", 41, 11, 3},     {34, "", "01", "", 41, 8, 3},
        {8, "", "01", "", 0, 0, 0},         {35, "", "01", "", 0, 0, 0},       {0xFFFF, "", "01", "", 0, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nCode);
        EXPECT_STREQ(CGameSpriteCastingGraphics::GetChantDigits(c.nCode), c.pszChant);
        EXPECT_STREQ(CGameSpriteCastingGraphics::GetPrepareDigits(c.nCode), c.pszPrepare);
        EXPECT_STREQ(CGameSpriteCastingGraphics::GetReleaseDigits(c.nCode), c.pszRelease);
        const CGameSpriteCastingGraphicsRow* pRow = CGameSpriteCastingGraphics::Find(c.nCode);
        // Find answers null here although the three digit lookups above gave strings, so the case
        // ends before the row is read.
        if (c.nOpcode == 0) {
            EXPECT_EQ(pRow, nullptr);
            continue;
        }
        ASSERT_NE(pRow, nullptr);
        EXPECT_EQ(pRow->m_nCode, c.nCode);
        EXPECT_EQ(pRow->m_nGlowOpcode, c.nOpcode);
        EXPECT_EQ(pRow->m_nGlowParam1, c.nParam1);
        EXPECT_EQ(pRow->m_nGlowParam2, c.nParam2);
    }
}

// Each row carries its own numbering: variant 0 is "Sw_Ms01" for type 15 but "Sw_Flal0" for type
// 23. Checking both ends of a row pins its first number and its count of variants together.
TEST(CGameSpriteAttackSounds, ItemTypesNameTheirSwings)
{
    struct Case {
        WORD nType;
        const char* pszFirst; // variant 0
        const char* pszLast;  // the last variant
    };
    const Case aCases[] = {
        {15, "Sw_Ms01", "Sw_Ms05"},   {16, "Sw_Sm01", "Sw_Sm07"},   {29, "Sw_Sm01", "Sw_Sm07"},
        {18, "Sw_Slg01", "Sw_Slg05"}, {20, "Sw_Swd01", "Sw_Swd05"}, {0, "Sw_Swd01", "Sw_Swd05"},
        {69, "Sw_Swd01", "Sw_Swd05"}, {44, "Sw_Lg01", "Sw_Lg06"},   {23, "Sw_Flal0", "Sw_Flal4"},
        {28, "Sw_Fist0", "Sw_Fist2"}, {27, "Sw_Xbow0", "Sw_Xbow4"}, {5, nullptr, nullptr},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nType);
        const CGameSpriteAttackSoundRow* pRow = CGameSpriteAttackSounds::Find(c.nType);
        // A null first name stands for a type that has no row, such as 5.
        if (c.pszFirst == nullptr) {
            EXPECT_EQ(pRow, nullptr);
            continue;
        }
        ASSERT_NE(pRow, nullptr);
        char sz[16];
        CGameSpriteAttackSounds::FormatName(*pRow, 0, sz, sizeof(sz));
        EXPECT_STREQ(sz, c.pszFirst);
        // Variants count from 0, so the last is one below the count. Type 28 has three, and index
        // 2 gives "Sw_Fist2".
        CGameSpriteAttackSounds::FormatName(*pRow, pRow->m_nVariants - 1, sz, sizeof(sz));
        EXPECT_STREQ(sz, c.pszLast);
    }
    // These are looked up by the weapon's resource name rather than its item type. A name without
    // an entry gives null.
    EXPECT_STREQ(CGameSpriteAttackSounds::FindWeaponOverride("WYVERN2"), "WYVER06");
    EXPECT_STREQ(CGameSpriteAttackSounds::FindWeaponOverride("WOLFWI1"), "WWOLF07");
    EXPECT_EQ(CGameSpriteAttackSounds::FindWeaponOverride("SWORD"), nullptr);
}

// The names are put together from a prefix, letters for the voice and the spell kind, and the
// digits of the code. Gender 2 with a type 2 spell of code 12 gives "CHA_" + "FP" + "03" for the
// chant and "PRE_" + "P" + "02" for the preparation; gender 1 with a type 1 spell of code 9 gives
// "CHA_MM13" and "PRE_M07".
TEST(CGameSprite_CastingPresentation, ChantPreparationAndGlowFollowVoiceKindAndCode)
{
    struct Case {
        const char* pszName;
        const char* pszSpell;
        BYTE nGender;
        BYTE nRace;
        const char* pszChant;
        const char* pszPrepare;
        const char* pszRelease;
        int nGlows;
    };
    // SPPR101 and SPPR102 share code 12 and differ in casting time, 5 against 2, so the missing
    // chant comes from the time alone. The harpy case uses the short spell too, which shows that
    // its chant ignores that limit. SPWI102 has time 5 but a code without chant digits.
    const Case aCases[] = {
        {"a female priest, code 12", "SPPR101", 2, 1, "CHA_FP03", "PRE_P02", "CAS_P02", 1},
        {"a male mage, code 9", "SPWI101", 1, 1, "CHA_MM13", "PRE_M07", "CAS_M07", 1},
        {"casting time 2: no chant", "SPPR102", 2, 1, "", "PRE_P02", "CAS_P02", 1},
        {"a race outside 1-6 does not chant", "SPPR101", 2, 9, "", "PRE_P02", "CAS_P02", 1},
        {"a harpy always chants its own", "SPPR102", 2, 174, "HARPY06", "PRE_P02", "CAS_P02", 1},
        {"a code outside 9-34: no glow, a silent release", "SPWI102", 1, 1, "", "PRE_M01", "PRE_M01", 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCastWorld w;
        // The type is changed in a local copy and takes effect only once SetAIType hands it back.
        CAIObjectType type = w.pSprite->GetAIType();
        type.m_nGender = c.nGender;
        type.m_nRace = c.nRace;
        w.pSprite->SetAIType(type, FALSE);
        CAbility ability(c.pszSpell);
        ASSERT_NE(ability.pAbility, nullptr);
        w.pSprite->StartCastingPresentation(&ability.spell, ability.pAbility, POINT{10, 10});
        EXPECT_TRUE(w.pSprite->m_chantPrepared == c.pszChant);
        EXPECT_TRUE(w.pSprite->m_castingPrepared == c.pszPrepare);
        // Counted before the release is played, so these are the glow effects of the start alone.
        EXPECT_EQ((int)w.Sent("CMessageAddEffect").size(), c.nGlows);
        // The release name replaces the preparation name in the same member, which is why the
        // preparation is checked first. With empty release digits nothing is written, and code 40
        // still shows "PRE_M01" afterwards.
        w.pSprite->PlayCastingRelease(&ability.spell, ability.pAbility);
        EXPECT_TRUE(w.pSprite->m_castingPrepared == c.pszRelease);
    }
    CCastWorld w;
    w.pSprite->StartCastingPresentation(nullptr, nullptr, POINT{0, 0});
    EXPECT_TRUE(w.Sent().empty()) << "nothing without a spell";
}

// One creature goes through the sources of a swing sound in turn: the weapon's table row, its own
// lists, the sound set for a fist, and the state flag that silences them. The steps share
// m_lastAttackSound, so their order matters.
TEST(CGameSprite_CastingPresentation, SwingsNeverRepeatAndSoundSetsReplaceTheFist)
{
    CCastWorld w;
    CItem sword(CResRef("SWORD"), 0, 0, 0, 0, 0);
    CItem fist(CResRef("FIST"), 0, 0, 0, 0, 0);
    CGameSprite* pSprite = w.pSprite;
    CResRef last;
    // The sword has five variants. A free choice would be very unlikely to avoid a repeat through
    // 40 swings, so the loop catches a lost no-repeat rule.
    for (int n = 0; n < 40; ++n) {
        pSprite->ChooseAttackSound(&sword, nullptr);
        EXPECT_NE(pSprite->m_lastAttackSound, last);
        // Searching backwards from position 0 tests for a prefix. The table spells it "Sw_Swd0",
        // but the resource name comes back in capitals.
        EXPECT_EQ(std::string(pSprite->m_lastAttackSound.FormatResRef().GetString()).rfind("SW_SWD0", 0), 0u);
        last = pSprite->m_lastAttackSound;
    }

    pSprite->m_bOwnAttackSounds = 1;
    pSprite->m_nSequence = 12;
    pSprite->m_attackSoundLists[1] = {{CResRef("CLAW1"), 7}, {CResRef("CLAW2"), 8}};
    for (int n = 0; n < 10; ++n) {
        pSprite->ChooseAttackSound(&sword, nullptr);
        EXPECT_NE(pSprite->m_lastAttackSound, last) << "its own lists never repeat either";
        last = pSprite->m_lastAttackSound;
    }
    // Turned off again so that the fist below is answered from the sound set and not from these
    // lists.
    pSprite->m_bOwnAttackSounds = 0;

    // Four entries make index 3 the last valid one. It carries the sound that the sound set is
    // about to refer to.
    std::vector<fixtures::TlkEntry> aEntries(4);
    aEntries[3].sSound = "GROWL1";
    aEntries[3].nFlags = 0x3;
    const std::string sTlk = w.world.Resources().Folder().Path() + "../lines.tlk";
    ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
    ASSERT_TRUE(w.world.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
    // The sound set is a row of 32-bit text references, so entry 41 lies 164 bytes after its
    // start. A value of -1 means that the entry is unused.
    pSprite->m_baseStats.SetU32(CCreatureFileBaseStats::SOUND_SET + 4 * 41, 3);
    pSprite->m_baseStats.SetU32(CCreatureFileBaseStats::SOUND_SET + 4 * 40, (DWORD)-1);
    pSprite->ChooseAttackSound(&fist, nullptr);
    EXPECT_TRUE(pSprite->m_lastAttackSound == "GROWL1") << "sequence 12 takes entry 41";
    pSprite->m_nSequence = 11;
    pSprite->ChooseAttackSound(&fist, nullptr);
    EXPECT_EQ(std::string(pSprite->m_lastAttackSound.FormatResRef().GetString()).rfind("SW_FIST", 0), 0u)
        << "entry 40 is -1: the fist's own sound";

    pSprite->m_derivedStateFlags |= 0x1000;
    // Cleared first, so that a name left from the previous swing cannot be taken for a new choice.
    pSprite->m_lastAttackSound = "";
    pSprite->ChooseAttackSound(&sword, nullptr);
    EXPECT_TRUE(pSprite->m_lastAttackSound.IsEmpty()) << "no attack sounds";
}

// The swing is tied to frame 0 of an attacking sequence. The walk case has the right frame but the
// wrong sequence, and the last case the right sequence but frame 3, so each condition is tested
// alone.
TEST(CGameSprite_CastingPresentation, AnAttackSequenceStartsWithTheWeaponsSwing)
{
    struct Case {
        const char* pszName;
        WORD nSequence;
        bool bFirstFrame;
        bool bSwing;
    };
    const Case aCases[] = {
        {"attack", 0, true, true},   {"shoot", 8, true, true},       {"slash", 11, true, true},
        {"backslash", 12, true, true}, {"jab", 13, true, true},      {"walk", 10, true, false},
        {"attack past its first frame", 0, false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCastWorld w;
        w.Put(43, "SWORD", 1);
        w.pSprite->m_equipment.m_selectedWeapon = 43;
        w.pSprite->m_equipment.m_selectedWeaponAbility = 0;
        w.pSprite->m_nSequence = c.nSequence;
        CSteppingAnimation* pAnimation = new CSteppingAnimation();
        pAnimation->m_nFrame = c.bFirstFrame ? 0 : 3;
        // The creature's animation pointer takes ownership here, so the test must not delete it.
        w.pSprite->m_animation.reset(pAnimation);
        // Drops what the setup may have sent, leaving only messages from the call below.
        w.world.ClearMessages();
        w.pSprite->PlaySwingAtSequenceStart();
        const std::vector<std::string> asSounds = w.Sent("CMessagePlaySound");
        // This has to stop the test on a mismatch, because asSounds[0] is read next.
        ASSERT_EQ(asSounds.size(), c.bSwing ? 1u : 0u);
        if (c.bSwing) {
            EXPECT_NE(asSounds[0].find("sound SW_SWD0"), std::string::npos) << asSounds[0];
            EXPECT_NE(asSounds[0].find("channel 3"), std::string::npos);
        }
    }
    // No weapon in the slot, or no sound for it: silence.
    CCastWorld w;
    // Slot 44 is never filled by this world, unlike slot 43 in the cases above.
    w.pSprite->m_equipment.m_selectedWeapon = 44;
    w.pSprite->m_nSequence = 0;
    w.world.ClearMessages();
    w.pSprite->PlaySwingAtSequenceStart();
    w.pSprite->m_derivedStateFlags |= 0x1000;
    w.pSprite->PlaySwingSound(nullptr, nullptr);
    EXPECT_TRUE(w.Sent("CMessagePlaySound").empty());
}

// Every count starts below its full value, except the ring's expected result, which stays where it
// is. The action goes through the creature's dispatch, so its number is tested along with its
// work.
TEST(CGameSprite_Rest, RestRefreshesSpellsAndRechargingItems)
{
    CCastWorld w;
    CGameSprite* pSprite = w.pSprite;
    pSprite->m_derivedStats.SetClassLevel(11, 5);
    // The last three arguments begin with 5 uses in full and 3 remaining, so a rest gives back 2.
    ASSERT_TRUE(pSprite->AddSpell(11, 0, CResRef("SPWI101"), 5, 3, 0));
    CQuickSlotRef spell;
    spell.m_nKind = CQuickSlotRef::KIND_SPELL;
    spell.m_res = CResRef("SPWI101");
    spell.m_nClass = 11;
    // The quick slot counts spell levels from 1, while AddSpell and GetSpellListLevel take level 0
    // for the same list.
    spell.m_nLevel = 1;
    pSprite->m_quickSpells[0].m_abilityId = spell;
    // Matches the 3 uses remaining in the list. The rest adds the 2 gained, and 3 + 2 gives the 5
    // checked below.
    pSprite->m_quickSpells[0].m_nCount = 3;
    ASSERT_TRUE(pSprite->AddInnateSpell(CResRef("SPIN101"), 2, 0, 0));
    w.Put(15, "WAND", 1);
    w.Put(16, "RING", 2);
    // Two icons of the same number show that one rest removes a single one and keeps the order of
    // the others.
    pSprite->m_portraitIcons = {5, 39, 39};
    // Moves on from the 1000 set by the fixture, so a rest time left from the setup would not
    // pass.
    w.world.SetClock(5000);

    EXPECT_EQ(w.Run(w.nId, CActionWorld::Action(96)), CGameAIBase::ACTION_STATUS_COMPLETED);
    const CSpellListLevel* pLevel = pSprite->GetSpellListLevel(11, 0);
    ASSERT_NE(pLevel, nullptr);
    EXPECT_EQ(pLevel->m_List[0].m_nRemaining, 5u);
    EXPECT_EQ(pSprite->m_quickSpells[0].m_nCount, 5) << "the quick button shows the uses gained";
    EXPECT_EQ(pSprite->m_innateSpells.m_List[0].m_nRemaining, 2u);
    EXPECT_EQ(pSprite->m_equipment.m_items[15]->GetUsageCount(0), 5) << "flag 0x800 recharges";
    EXPECT_EQ(pSprite->m_equipment.m_items[16]->GetUsageCount(0), 2) << "without it the used charges stay";
    EXPECT_EQ(pSprite->m_portraitIcons, (std::vector<DWORD>{5, 39})) << "the first fatigue icon goes";
    EXPECT_EQ(pSprite->m_timeOfLastRest, w.world.Game().m_worldTime.m_gameTime);
    const std::vector<std::string> asEffects = w.Sent("CMessageAddEffect");
    ASSERT_EQ(asEffects.size(), 1u);
    EXPECT_NE(asEffects[0].find("opcode 292"), std::string::npos);
    EXPECT_EQ(w.Sent("CMessageChangeArea").size(), 1u);
}

// SPPR101 is held in both a class list and a domain list, and one action takes a use from each: 2
// becomes 1 and 1 becomes 0. An entry that reaches 0 stays in its list and can still be read.
TEST(CGameSprite_Rest, RemoveSpellTakesOneUseFromEachListThatHoldsIt)
{
    CCastWorld w;
    CGameSprite* pSprite = w.pSprite;
    pSprite->m_derivedStats.SetClassLevel(3, 5);
    ASSERT_TRUE(pSprite->AddSpell(3, 0, CResRef("SPPR101"), 2, 2, 0));
    ASSERT_TRUE(pSprite->AddDomainSpell(0, CResRef("SPPR101"), 1, 1, 0));
    ASSERT_TRUE(pSprite->AddInnateSpell(CResRef("SPIN101"), 2, 2, 0));

    EXPECT_EQ(w.Run(w.nId, CActionWorld::Action(147, "SPPR101")), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(pSprite->GetSpellListLevel(3, 0)->m_List[0].m_nRemaining, 1u);
    EXPECT_EQ(pSprite->m_domainSpells.GetLevel(0).m_List[0].m_nRemaining, 0u);
    EXPECT_EQ(w.Run(w.nId, CActionWorld::Action(147, "SPIN101")), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(pSprite->m_innateSpells.m_List[0].m_nRemaining, 1u);
    EXPECT_EQ(w.Run(w.nId, CActionWorld::Action(147, "")), CGameAIBase::ACTION_STATUS_FAILED)
        << "no name and spell number 0 names nothing";
}

// At level 5 the ability's range of 15 gives a limit of 17 cells. The distance is a straight line:
// 12 by 12 is about 16.97 and is in range, while 13 by 12 is about 17.69 and is not. The larger of
// the two offsets, or their sum, would fail one of these cases.
TEST(CGameSprite_Rest, SpellRangeIsTheChosenAbilitysRangePlusTwoCells)
{
    CCastWorld w;
    CGameSprite* pSprite = w.pSprite; // at cell (10, 10)
    CSpell spell(CResRef("SPWI101")); // abilities at levels 1, 5, 9 with ranges 11, 15, 19
    struct Case {
        const char* pszName;
        BYTE nLevel;
        POINT pt;
        BOOL bInRange;
    };
    // The 11 added in the downward case stays inside cell row 27, since (27 * 12 + 11) / 12 is
    // still 27. Points are therefore compared by whole cells and not by pixels.
    const Case aCases[] = {
        {"level 1: exactly 13 cells", 1, {(10 + 13) * 16, 10 * 12}, TRUE},
        {"level 1: 14 cells", 1, {(10 + 14) * 16, 10 * 12}, FALSE},
        {"level 5: 17 cells down", 5, {10 * 16, (10 + 17) * 12 + 11}, TRUE},
        {"level 5: 12 by 12 cells", 5, {(10 + 12) * 16, (10 + 12) * 12}, TRUE},
        {"level 5: 13 by 12 cells", 5, {(10 + 13) * 16, (10 + 12) * 12}, FALSE},
        {"level 9: 21 cells", 9, {(10 + 21) * 16, 10 * 12}, TRUE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The level chooses the ability: 1, 5 and 9 are the minimum levels in the file, each with
        // its own range.
        pSprite->m_derivedStats.SetClassLevel(11, c.nLevel);
        EXPECT_EQ(pSprite->IsInSpellRange(&spell, c.pt, 11, 0), c.bInRange);
    }
    CSpell missing(CResRef("NOSUCH"));
    // The target is the creature's own position, so distance cannot be the reason for the refusal.
    // It comes from the spell having no file.
    EXPECT_FALSE(pSprite->IsInSpellRange(&missing, POINT{160, 120}, 11, 0));
}
