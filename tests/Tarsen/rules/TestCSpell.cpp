// Spells: accessors, the effects they give with the caster's level, class, school and deity,
// and who may use them.
#include <gtest/gtest.h>

#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/rules/CSpell.h"
#include "fixtures/GameFileWriter.h"
#include "sarnic/core/CByteReader.h"
#include "support/TestWorld.h"

namespace {

// The effect table starts with one casting effect, followed by the two effects of the only
// ability. An ability's effect 1 is therefore table entry 2. With the level flag set, the duration
// comes from the base of 2 plus 1 per level, and the tests expect that sum times 7.
fixtures::AbilityFile SpellWithFlags(uint32_t dwFlags, uint8_t nSchool = 0, uint32_t dwExclusion = 0)
{
    fixtures::AbilityFile file;
    file.bSpell = true;
    file.dwFlags = dwFlags;
    file.nDurationPerLevel = 1;
    file.nBaseDuration = 2;
    file.nOwnEffects = 1;
    file.aAbilityEffects = {2};
    file.spell.nSchool = nSchool;
    file.spell.nSecondary = 6;
    file.spell.nLevel = 3;
    file.spell.nNameRef = 77;
    file.spell.sIcon = "SPWI101C";
    file.spell.dwExclusion = dwExclusion;
    return file;
}

// Asks for the second effect of the first ability. A level of 0 means that the request names none,
// and the caster or a default supplies it.
CSpellEffectRequest SpellRequest(CGameObject* pCaster, BYTE nClass = 0, DWORD dwKit = 0, BYTE nLevel = 0)
{
    CSpellEffectRequest request;
    request.nAbility = 0;
    request.nEffect = 1;
    request.pCaster = pCaster;
    request.nCastingClass = nClass;
    request.dwKit = dwKit;
    request.nCasterLevel = nLevel;
    return request;
}

} // namespace

TEST(CSpell, LevelDurationsGoIntoTheEffectNotTheFile)
{
    CTestWorld world;
    const fixtures::Bytes data = fixtures::WriteAbilityFile(SpellWithFlags(CRESSPELL_LEVEL_DURATION, 2));
    ASSERT_TRUE(world.Resources().Add("SPWI101.SPL", data));
    ASSERT_TRUE(world.Resources().Load());

    CSpell spell(CResRef("SPWI101"));
    EXPECT_EQ(spell.GetLevel(), 3);
    EXPECT_EQ(spell.GetSchool(), 2);
    EXPECT_EQ(spell.GetNameRef(), 77u);
    EXPECT_EQ(spell.GetAbilityCount(), 1);
    EXPECT_EQ(spell.GetCastingEffectCount(), 1);
    CResRef icon;
    EXPECT_TRUE(spell.GetIcon(&icon));
    EXPECT_STREQ(icon.GetResRefBuffer().szName, "SPWI101C");

    // With no caster, the level 5 of the request still sets the duration: (2 + 5) * 7 = 49.
    std::unique_ptr<CGameEffect> pEffect(spell.CreateAbilityEffect(SpellRequest(nullptr, 0, 0, 5)));
    ASSERT_NE(pEffect, nullptr);
    EXPECT_EQ(pEffect->m_duration, (2u + 5) * 7);
    EXPECT_EQ(pEffect->m_school, 2);
    EXPECT_EQ(pEffect->m_secondaryType, 6);
    EXPECT_EQ(pEffect->m_parentType, 1);
    EXPECT_EQ(pEffect->m_parentFlags, CRESSPELL_LEVEL_DURATION);
    EXPECT_EQ(pEffect->m_casterLevel, 0u); // no caster: the field stays empty
    // The loaded file still holds the duration it was written with.
    ASSERT_TRUE(spell.Demand());
    // The record has to be demanded before its bytes are read, and the Release() below pairs with
    // that. Were the computed duration written into these shared bytes, a later cast at another
    // level would start from the wrong value.
    CByteReader rd(spell.GetRes()->GetAbilityEffectRecord(0, 1), CRESSPELL_EFFECT_BYTES);
    rd.Seek(14);
    EXPECT_EQ(rd.ReadU32(), fixtures::GAMEFILE_DURATION_MARK);
    spell.Release();

    // The ability has effects 0 and 1, so 2 is the first index past its end. That gives nullptr,
    // as does a spell without a name, and a spell whose file is absent reports level 0.
    CSpellEffectRequest past = SpellRequest(nullptr);
    past.nEffect = 2;
    EXPECT_EQ(spell.CreateAbilityEffect(past), nullptr);
    EXPECT_EQ(CSpell().CreateAbilityEffect(SpellRequest(nullptr)), nullptr);
    EXPECT_EQ(CSpell(CResRef("NOSUCH")).GetLevel(), 0);
}

TEST(CSpell, CasterLevelFieldByCaster)
{
    CTestWorld world;
    ASSERT_TRUE(world.Resources().Add("SPPR101.SPL", fixtures::WriteAbilityFile(SpellWithFlags(CRESSPELL_LEVEL_DURATION))));
    ASSERT_TRUE(world.Resources().Load());
    CGameArea* pArea = world.AddArea("AR0001");
    CGameObject* pDoor = world.Get(world.AddObject(pArea, {10, 10}));
    CGameSprite* pCleric = world.Creature(world.AddCreature(pArea, {50, 50}));
    pCleric->m_derivedStats.SetClassLevel(3, 7);

    CSpell spell(CResRef("SPPR101"));
    struct Case {
        const char* pszName;
        CGameObject* pCaster;
        BYTE nClass;
        DWORD dwKit;
        DWORD nDuration;
        DWORD nCasterLevel;
    };
    // The low byte of the caster level field is the level, the next the class and the third the
    // deity. Without a creature the duration counts 10 levels, (2 + 10) * 7 = 84, yet the door's
    // field says level 1. The cleric counts 7 + 1 = 8 levels in both: a duration of 70 and a field
    // of 8 + 768 + 196608 = 197384.
    const Case aCases[] = {
        {"no caster", nullptr, 3, 0, (2 + 10) * 7, 0},
        {"a door", pDoor, 2, 0, (2 + 10) * 7, 1 | (2 << 8)},
        // A cleric with a kit casts one level above its cleric level.
        {"a cleric of the third deity", pCleric, 3, 0x20000, (2 + 8) * 7, 8 | (3 << 8) | (3 << 16)},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The caller owns the effect that CreateAbilityEffect returns, so each one goes straight
        // into a unique_ptr.
        std::unique_ptr<CGameEffect> pEffect(spell.CreateAbilityEffect(SpellRequest(c.pCaster, c.nClass, c.dwKit)));
        ASSERT_NE(pEffect, nullptr);
        EXPECT_EQ(pEffect->m_duration, c.nDuration);
        EXPECT_EQ(pEffect->m_casterLevel, c.nCasterLevel);
    }
}

TEST(CSpell, SchoolFeatsAndTheInnateBonusRaiseTheSave)
{
    CTestWorld world;
    ASSERT_TRUE(world.Resources().Add("SPWI201.SPL", fixtures::WriteAbilityFile(SpellWithFlags(0, 4))));
    ASSERT_TRUE(world.Resources().Add("SPIN126.SPL", fixtures::WriteAbilityFile(SpellWithFlags(0, 0))));
    fixtures::AbilityFile top = SpellWithFlags(0, 4);
    // Only the last entry holds the large save bonus, so the test also fails if the casting effect
    // is not skipped when the ability's effect is looked up.
    top.aEffects = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0x7FFFFFFF}}; // the request asks table entry 2
    ASSERT_TRUE(world.Resources().Add("SPWI202.SPL", fixtures::WriteAbilityFile(top)));
    world.UseRules(world.Rules().Row("LISTSPLL", "0", {"0", "0", "0", "0", "0", "7", "7", "SPWI710"}));
    CGameArea* pArea = world.AddArea("AR0001");
    CGameSprite* pWizard = world.Creature(world.AddCreature(pArea, {50, 50}));
    pWizard->m_derivedStats.SetClassLevel(11, 10);
    pWizard->m_derivedStats.SetClassLevel(10, 4);
    pWizard->SetBaseClassLevel(11, 10); // the base classes decide the innate bonus
    pWizard->SetBaseClassLevel(10, 4);
    pWizard->m_derivedStats.m_nINT = 18;
    pWizard->m_derivedStats.m_nCHR = 12;
    // The kit's school equals the school written into SPWI201 and SPWI202, which earns the extra 2
    // on top of the feat.
    pWizard->m_derivedStats.m_nKit = 0x200; // school 4
    pWizard->SetFeat(60, 2);
    pWizard->SetFeat(64, 2); // its highest rank
    ASSERT_TRUE(pWizard->AddSpell(11, 6, CResRef("SPWI710"), 1, 1, 0));
    ASSERT_TRUE(pWizard->AddSpell(10, 6, CResRef("SPWI710"), 1, 1, 0));

    std::unique_ptr<CGameEffect> pSchool(CSpell(CResRef("SPWI201")).CreateAbilityEffect(SpellRequest(pWizard, 11, 0x200)));
    ASSERT_NE(pSchool, nullptr);
    EXPECT_EQ(pSchool->m_saveBonus, 2 * 2 + 2); // the feat's rank twice, and its own school
    EXPECT_EQ(pSchool->m_penetrationBonus, 4);
    // Class 11 has level 10 and class 10 has level 4, so the class in the request picks the level.
    // This kit adds no level, unlike the cleric's kit in the test above.
    EXPECT_EQ(pSchool->m_casterLevel & 0xFF, 10u);

    // A bonus the file already holds at the limit stays there.
    std::unique_ptr<CGameEffect> pTop(CSpell(CResRef("SPWI202")).CreateAbilityEffect(SpellRequest(pWizard, 11, 0x200)));
    ASSERT_NE(pTop, nullptr);
    // The file's bonus is already INT32_MAX, and adding the 6 earned above would wrap to a
    // negative number. The sum has to be limited instead.
    EXPECT_EQ(pTop->m_saveBonus, INT32_MAX);

    // Intelligence 18 gives 4, charisma 12 gives 1: (4 + 1) / 2.
    std::unique_ptr<CGameEffect> pInnate(CSpell(CResRef("SPIN126")).CreateAbilityEffect(SpellRequest(pWizard, 11, 0)));
    ASSERT_NE(pInnate, nullptr);
    // The half is dropped, so 5 / 2 gives 2. The spell has school 0, which keeps the 6 points of
    // the school 4 spell out of this result.
    EXPECT_EQ(pInnate->m_saveBonus, 2);
}

TEST(CSpell, UsableByClassAndOpposedSchools)
{
    CTestWorld world;
    struct Case {
        const char* pszName;
        uint8_t nSchool;
        uint32_t dwExclusion;
        DWORD dwClassMask;
        DWORD dwKit;
        bool bUsable;
    };
    // Kit 0x800 opposes schools 2 and 3 but not 4. An exclusion bit can bar the class alone, as in
    // BARRED, or the kit, as in KITBAR. In CLERWIZ the second class bit, 0x4, still opens a spell
    // of an opposed school, until NOCLER excludes that class too. FIGHTER shows that a class mask
    // of 0x10 is not held back even with all exclusion bits set.
    const Case aCases[] = {
        {"DIVIN", 3, 0, 0x400, 0x800, false},       {"CONJ", 2, 0, 0x400, 0x800, false},
        {"EVOC", 4, 0, 0x400, 0x800, true},         {"BARRED", 4, 1u << 14, 0x400, 0, false},
        {"OPEN", 4, 0, 0x400, 0, true},             {"CLERWIZ", 3, 0, 0x404, 0x800, true},
        {"NOCLER", 3, 1u << 30, 0x404, 0x800, false}, {"FIGHTER", 3, 0xFFFFFFFF, 0x10, 0, true},
        {"KITBAR", 4, 0x800, 0x400, 0x800, false},
    };
    // The files all have to be added before the single Load(), hence two passes over the table.
    for (const Case& c : aCases)
        ASSERT_TRUE(world.Resources().Add(std::string(c.pszName) + ".SPL",
                                          fixtures::WriteAbilityFile(SpellWithFlags(0, c.nSchool, c.dwExclusion))));
    ASSERT_TRUE(world.Resources().Load());
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A new sprite for each row keeps the class and kit of one case out of the next.
        CGameSprite sprite;
        CAIObjectType type;
        type.m_dwClassMask = c.dwClassMask;
        sprite.SetAIType(type);
        sprite.m_derivedStats.m_nKit = c.dwKit;
        EXPECT_EQ(CSpell(CResRef(c.pszName)).IsUsableBy(&sprite) == TRUE, c.bUsable);
    }
}
