// Items: abilities, their effect ranges and the file's own effects.
#include <gtest/gtest.h>

#include "sarnic/core/CByteReader.h"
#include "Tarsen/res/CResItem.h"
#include "Tarsen/CTarsenSarnic.h"
#include "fixtures/GameFileWriter.h"
#include "support/OverrideApplication.h"

namespace {

// Reads the 16-bit word at the start of a record. By the expectations below, that word equals the
// effect's position in the file's whole effect table, so one number tells which record an accessor
// reached. The pointer must not be null, which is why callers assert that first.
WORD FirstU16(const BYTE* p)
{
    CByteReader rd(p, 2);
    return rd.ReadU16();
}

// The empty middle ability is deliberate: the third ability's range has to begin where the first
// one's ended, at 2 + 3 = 5.
fixtures::AbilityFile Sword()
{
    fixtures::AbilityFile file;
    file.nOwnEffects = 2;            // effects 0 and 1
    file.aAbilityEffects = {3, 0, 1}; // effects 2-4, none, 5
    return file;
}

} // namespace

TEST(CResItem, AbilitiesReachTheirOwnEffects)
{
    COverrideApplication folder;
    EXPECT_TRUE(folder.Add("SWORD.ITM", fixtures::WriteAbilityFile(Sword())));
    EXPECT_TRUE(folder.Load());
    CResItem* pItem = folder.Get<CResItem>("SWORD", TARSEN_RESTYPE_ITM);
    ASSERT_NE(pItem, nullptr);
    // Before the first Demand nothing is parsed. The file's own count answers -1, which cannot be
    // confused with a parsed file that has none, while an ability's count answers 0.
    EXPECT_EQ(pItem->GetEffectCount(), -1);
    EXPECT_EQ(pItem->GetAbilityEffectCount(0), 0);
    EXPECT_EQ(pItem->GetAbility(0), nullptr);
    ASSERT_NE(pItem->Demand(), nullptr);

    ASSERT_NE(pItem->GetAbility(0), nullptr);
    // The accessor yields byte pointers, so the difference is the record stride in bytes.
    EXPECT_EQ(pItem->GetAbility(1) - pItem->GetAbility(0), CRESITEM_ABILITY_BYTES);
    EXPECT_EQ(pItem->GetAbility(3), nullptr);
    struct Case {
        const char* pszName;
        DWORD nAbility, nEffect;
        // Expected first word of the effect, which is its index over the whole file and not within
        // the ability.
        int nExpected; // -1: none
    };
    const Case aCases[] = {
        {"first of the first", 0, 0, 2},
        {"last of the first", 0, 2, 4},
        {"past the first's count", 0, 3, -1},
        {"an ability without effects", 1, 0, -1},
        {"the third", 2, 0, 5},
        {"an ability past the count", 3, 0, -1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const BYTE* pEffect = pItem->GetAbilityEffect(c.nAbility, c.nEffect);
        if (c.nExpected < 0) {
            EXPECT_EQ(pEffect, nullptr);
        } else {
            ASSERT_NE(pEffect, nullptr);
            EXPECT_EQ(FirstU16(pEffect), c.nExpected);
        }
    }
    EXPECT_EQ(pItem->GetAbilityEffectCount(0), 3);
    EXPECT_EQ(pItem->GetAbilityEffectCount(1), 0);
    // An ability index past the three in the file counts as one without effects.
    EXPECT_EQ(pItem->GetAbilityEffectCount(9), 0);
    EXPECT_EQ(pItem->GetEffectCount(), 2);
    ASSERT_NE(pItem->GetEffect(1), nullptr);
    EXPECT_EQ(FirstU16(pItem->GetEffect(1)), 1);
    EXPECT_EQ(pItem->GetEffect(2), nullptr);

    // This gives back the one demand taken above, and the accessors return to their answers from
    // before parsing.
    pItem->Release();
    EXPECT_EQ(pItem->GetEffectCount(), -1);
    EXPECT_EQ(pItem->GetAbilityEffect(0, 0), nullptr);
}

TEST(CResItem, RefusesBadHeadersAndTablesOutsideTheFile)
{
    struct Case {
        const char* pszName;
        fixtures::AbilityFault fault;
    };
    const Case aCases[] = {
        {"BADSIG", fixtures::AbilityFault::BadSignature},
        {"BADVER", fixtures::AbilityFault::BadVersion},
        {"TRUNC", fixtures::AbilityFault::Truncated},
        {"ABILS", fixtures::AbilityFault::AbilityCountPastEnd},
        {"ABILEFF", fixtures::AbilityFault::AbilityEffectsPastEnd},
        {"OWNEFF", fixtures::AbilityFault::OwnEffectsPastEnd},
    };
    COverrideApplication folder;
    // The resource name also serves as the trace label and as the text looked for in the log.
    for (const Case& c : aCases)
        EXPECT_TRUE(folder.Add(std::string(c.pszName) + ".ITM", fixtures::WriteAbilityFile(Sword(), c.fault)));
    EXPECT_TRUE(folder.Load());
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CResItem* pItem = folder.Get<CResItem>(c.pszName, TARSEN_RESTYPE_ITM);
        ASSERT_NE(pItem, nullptr);
        // The capture surrounds Demand alone, so the text checked below comes from this file's
        // refusal.
        testing::internal::CaptureStderr();
        EXPECT_EQ(pItem->Demand(), nullptr);
        std::string sLog = testing::internal::GetCapturedStderr();
        EXPECT_NE(sLog.find(c.pszName), std::string::npos) << sLog;
        // A refused Demand leaves the count at 0, so there is nothing to release here.
        EXPECT_EQ(pItem->GetDemands(), 0);
        EXPECT_EQ(pItem->GetEffectCount(), -1);
    }
}

TEST(CResItem, AnAbilityWithoutAnIconIsLoggedAtLoad)
{
    fixtures::AbilityFile file;
    fixtures::AbilityRecord withIcon, without;
    withIcon.sIcon = "ISWORD";
    file.aAbilities = {withIcon, without};
    file.aAbilityEffects = {0, 0};
    COverrideApplication folder;
    EXPECT_TRUE(folder.Add("BLANK.ITM", fixtures::WriteAbilityFile(file)));
    EXPECT_TRUE(folder.Load());
    CResItem* pItem = folder.Get<CResItem>("BLANK", TARSEN_RESTYPE_ITM);
    ASSERT_NE(pItem, nullptr);
    ::testing::internal::CaptureStderr();
    // The result is kept and asserted later because a failing ASSERT leaves the function, and
    // stderr would then stay captured.
    const BOOL bParsed = pItem->Demand() != nullptr;
    const std::string sLog = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(bParsed) << "the file is used all the same";
    // Abilities are numbered from 0 in the message, so the second record, the one given no icon,
    // is ability 1.
    EXPECT_NE(sLog.find("Item file BLANK (type ITM): ability 1 has no icon"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("ability 0"), std::string::npos) << sLog;
    ASSERT_NE(pItem->GetAbility(1), nullptr);
    pItem->Release();
}
