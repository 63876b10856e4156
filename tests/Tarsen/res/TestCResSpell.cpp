// Spells: 40-byte abilities, and durations that follow the caster's level.
#include <gtest/gtest.h>

#include "sarnic/core/CByteReader.h"
#include "Tarsen/res/CResSpell.h"
#include "Tarsen/CTarsenSarnic.h"
#include "fixtures/GameFileWriter.h"
#include "support/OverrideApplication.h"

namespace {

// Reads the 32-bit duration that starts 14 bytes into an effect record. The reader spans the whole
// record, so the pointer must be to a complete effect and not null.
DWORD DurationOf(const BYTE* pEffect)
{
    CByteReader rd(pEffect, CRESSPELL_EFFECT_BYTES);
    rd.Seek(14);
    return rd.ReadU32();
}

// Two abilities, with one and two effects, follow one effect of the spell's own. Only the flags
// vary between callers, so any difference in the durations comes from them.
fixtures::AbilityFile Spell(uint32_t dwFlags)
{
    fixtures::AbilityFile file;
    file.bSpell = true;
    file.dwFlags = dwFlags;
    file.nDurationPerLevel = 2;
    file.nBaseDuration = 5;
    file.nOwnEffects = 1;
    file.aAbilityEffects = {1, 2};
    return file;
}

} // namespace

TEST(CResSpell, LevelDurationsAreWrittenIntoTheEffectOnlyWithTheFlag)
{
    COverrideApplication folder;
    // The two files are equal except for the level flag.
    EXPECT_TRUE(folder.Add("BYLEVEL.SPL", fixtures::WriteAbilityFile(Spell(CRESSPELL_LEVEL_DURATION))));
    EXPECT_TRUE(folder.Add("FIXED.SPL", fixtures::WriteAbilityFile(Spell(0))));
    EXPECT_TRUE(folder.Load());
    CResSpell* pByLevel = folder.Get<CResSpell>("BYLEVEL", TARSEN_RESTYPE_SPL);
    CResSpell* pFixed = folder.Get<CResSpell>("FIXED", TARSEN_RESTYPE_SPL);
    ASSERT_NE(pByLevel, nullptr);
    ASSERT_NE(pFixed, nullptr);
    ASSERT_NE(pByLevel->Demand(), nullptr);
    ASSERT_NE(pFixed->Demand(), nullptr);

    // Abilities are 40 bytes apart.
    ASSERT_NE(pByLevel->GetAbility(0), nullptr);
    EXPECT_EQ(pByLevel->GetAbility(1) - pByLevel->GetAbility(0), CRESSPELL_ABILITY_BYTES);
    EXPECT_EQ(pByLevel->GetAbilityEffectCount(1), 2);
    EXPECT_EQ(pByLevel->GetEffectCount(), 1);

    // (2 per level * level + 5) * 7, each time it is asked.
    BYTE* pEffect = pByLevel->GetAbilityEffect(1, 1, 3);
    ASSERT_NE(pEffect, nullptr);
    EXPECT_EQ(DurationOf(pEffect), (2u * 3 + 5) * 7);
    // The same record is returned and rewritten in place: level 3 gave (6 + 5) * 7 = 77, and level
    // 10 now gives (20 + 5) * 7 = 175. The new value is not built upon the old one, and a caller
    // who needs the earlier duration must read it before asking again.
    EXPECT_EQ(pByLevel->GetAbilityEffect(1, 1, 10), pEffect);
    EXPECT_EQ(DurationOf(pEffect), (2u * 10 + 5) * 7);
    EXPECT_EQ(DurationOf(pByLevel->GetAbilityEffect(0, 0, 1)), (2u + 5) * 7);
    // Ability 1 has effects 0 and 1, and the abilities themselves end at 1, so both of these calls
    // are one past an end.
    EXPECT_EQ(pByLevel->GetAbilityEffect(1, 2, 3), nullptr);
    EXPECT_EQ(pByLevel->GetAbilityEffect(2, 0, 3), nullptr);

    // Without the flag the level is ignored and the duration written by the fixture stays.
    BYTE* pUntouched = pFixed->GetAbilityEffect(1, 1, 3);
    ASSERT_NE(pUntouched, nullptr);
    EXPECT_EQ(DurationOf(pUntouched), fixtures::GAMEFILE_DURATION_MARK);

    pByLevel->Release();
    pFixed->Release();
    EXPECT_EQ(pByLevel->GetAbilityEffect(0, 0, 1), nullptr);
    EXPECT_EQ(pByLevel->GetEffectCount(), -1);
}

TEST(CResSpell, RefusesEffectRangesOutsideTheFile)
{
    COverrideApplication folder;
    EXPECT_TRUE(
        folder.Add("RANGE.SPL", fixtures::WriteAbilityFile(Spell(0), fixtures::AbilityFault::AbilityEffectsPastEnd)));
    EXPECT_TRUE(
        folder.Add("ABILS.SPL", fixtures::WriteAbilityFile(Spell(0), fixtures::AbilityFault::AbilityCountPastEnd)));
    EXPECT_TRUE(folder.Load());
    for (const char* pszName : {"RANGE", "ABILS"}) {
        SCOPED_TRACE(pszName);
        CResSpell* pSpell = folder.Get<CResSpell>(pszName, TARSEN_RESTYPE_SPL);
        ASSERT_NE(pSpell, nullptr);
        EXPECT_EQ(pSpell->Demand(), nullptr);
        // Refusal leaves no abilities to reach, not even the first.
        EXPECT_EQ(pSpell->GetAbility(0), nullptr);
    }
}
