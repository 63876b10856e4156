// Hands arbitrary text to every rule table and id list, then asks every look-up once with
// arguments taken from the input: none may crash, hang or divide by zero.
#include <cstddef>
#include <cstdint>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/projectiles/CParticle.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "support/TestApplication.h"

namespace {

// One text is parsed into all the rule tables, and the same bytes then supply the arguments of the
// look-ups, so table contents and arguments vary together. The tables live in one static
// CRuleTables that is refilled on each run, while the sprite and stats are built anew. Parsing has
// to finish for every table before the look-ups start, or they would meet tables still holding an
// earlier input.
void AskEveryLookUp(const CRuleTables& rules, const uint8_t* pData, size_t nSize)
{
    // The index wraps round, so short inputs still feed every argument: with 5 bytes, Byte(7) is
    // pData[2]. An empty input gives 0 throughout.
    auto Byte = [&](size_t i) { return nSize > 0 ? pData[i % nSize] : (uint8_t)0; };
    // Classes run from 0 to 12, races from 0 to 8 and subraces from 0 to 3; the level is a full
    // byte, up to 255.
    BYTE nClass = Byte(0) % 13, nRace = Byte(1) % 9, nSubRace = Byte(2) % 4, nLevel = Byte(3);
    // The shift is at most 23, so even 255 fits in 32 bits. Bytes 3 and 26 give 3 << 2, which is
    // 12.
    DWORD dwKit = (DWORD)Byte(4) << (Byte(5) % 24);
    CString sText((LPCSTR)pData, (int)(nSize < 16 ? nSize : 16));

    CGameSprite sprite;
    // Byte(6) is used again for IsAlignmentAllowed and GetStartingReputation, so the sprite and
    // those look-ups share one value.
    sprite.SetAIType(CAIObjectType(0, 0, nRace, nSubRace, nClass, 0, 0, Byte(6), -1, 0, (DWORD)Byte(7) << 3));
    CDerivedStats& stats = sprite.m_derivedStats;
    // Classes 0 and 12 can be drawn above but get no level here; the look-ups are still asked
    // about them.
    if (nClass >= 1 && nClass <= 11)
        stats.SetClassLevel(nClass, nLevel);
    stats.m_nKit = dwKit;
    stats.m_nINT = stats.m_nWIS = stats.m_nCHR = (SHORT)Byte(8);
    stats.m_nXP = (DWORD)Byte(9) * 100000u;
    stats.m_aSkills[15] = (signed char)Byte(10);
    sprite.m_nLevelAdjustment = Byte(11) % 5;
    // Left at its defaults, so GetHitPointGain is given the whole step from default stats to the
    // filled ones.
    CDerivedStats before;

    rules.GetRaceString(nRace, nSubRace);
    rules.GetClassString(nClass, dwKit);
    rules.IsAlignmentAllowed(nClass, Byte(6), dwKit);
    rules.GetStartingReputation(Byte(6));
    rules.GetRaceListBonus(nRace, sprite.m_baseStats);
    rules.GetAbilityHitPointBonus(stats, Byte(8));
    rules.GetHitPointGain(before, stats);
    rules.RollStartingGold(&sprite);
    rules.GetStartingExperience(&sprite);
    // The level updates for classes 1 to 11 work on one copy in turn, so the later look-ups still
    // see the stats as set above.
    CDerivedStats levelled = stats;
    for (BYTE c = 1; c <= 11; ++c)
        rules.UpdateLevelFromXP(c, levelled, &sprite);
    rules.GetExperienceForLevel(nLevel);
    rules.GetMoncRateExperience(Byte(12), nLevel);
    rules.GetEncumbrancePercent(&sprite);
    // Shared by several calls below, so whatever one look-up writes into them is an argument of
    // the next.
    int a = 0, b = 0, c = 0;
    rules.GetIntoxicationModifiers(Byte(8), a, b, c);
    rules.GetSavingThrow(sprite.GetAIType(), stats, 0, CRuleTables::REFLEX);
    rules.GetTrapSaveBonus(stats);
    rules.GetBaseAttackBonus(&sprite, a, b, c, TRUE);
    rules.GetCastingAbilityModifier(&sprite, CResRef(), 16, nClass, dwKit);
    rules.GetLayOnHandsPoints(sprite.GetAIType(), stats);
    rules.GetMonkHealPoints(sprite.GetAIType(), stats);
    rules.GetClericKitHealPoints(sprite.GetAIType(), stats);
    rules.GetTrackingText(&sprite, sText);
    rules.GetSkillCheckMargin(1, &sprite, a, b);
    CRuleTables::GetAverage(a, b);
    CRuleTables::ClampedSubtract(a, b, c);
    rules.GetMaxSpells(nClass, sprite.GetAIType(), stats, dwKit, Byte(13) % 10, a);
    rules.GetMaxSpellLevel(nClass, nLevel);
    rules.GetWildShapeCount(sprite.m_baseStats, nLevel);
    rules.GetMaxLearnableSpellLevel(stats);
    CResRef spell;
    rules.GetAutoPickSpell(spell, Byte(13), Byte(14));
    rules.GetClassAbilityTable(nClass, dwKit);
    CString sOut, sOther;
    rules.GetClassNameText(nClass, dwKit, Byte(15) << 8, sOut);
    rules.GetClassKitNameText(nClass, dwKit, Byte(15) << 8, sOut, Byte(16) & 1);
    rules.GetRaceNameText(nRace, sOut, nSubRace);
    rules.GetScriptDescription(sText, sOut, sOther);
    rules.GetFeatNameRef(Byte(17));
    rules.GetSkillDescriptionRef(Byte(17));
    rules.GetFeatId(Byte(18));
    CResRef area;
    POINT pt{0, 0};
    rules.GetStartArea(area, pt);
    rules.GetStartPosition(pt, Byte(19) % 6);
    rules.GetStartOrientation(Byte(19) % 6);
    LONG nPrice = (LONG)Byte(20) * 1000;
    rules.AdjustStoreMarkup(Byte(21), Byte(22), nPrice);
    rules.GetRaiseDeadCost(stats);
    rules.GetReputationTextRef(Byte(22));
    rules.IsItemInAbilityTable(CResRef(sText));
    rules.GetItemExclusion(CResRef(sText));
    rules.GetItemAbilityTooltip(sText, Byte(23));
    rules.GetSoundSetEntry(sOut, Byte(23));
    rules.GetCharacterSoundRef(sText, Byte(24) % 50);
    rules.GetSoundChannelValue(Byte(24));
    rules.GetReverbScale(Byte(24), Byte(25));
    CReverbSettings settings;
    rules.GetReverbSettings(settings, Byte(26));
    rules.GetLoadingHintRef(Byte(26));
    rules.LoadChapterRow(CResRef("CHAPTERS"), Byte(27));
    // A copy, so sText still holds the input's own text when UpgradeItemName is given both
    // strings.
    CString sTreasure = sText;
    rules.ResolveRandomTreasure(sTreasure);
    rules.UpgradeItemName(sText, sTreasure);
    COLORREF aShades[CPARTICLE_SHADES];
    CParticle::ReadShades(rules.GetTable(CRuleTables::TABLE_SPRKLCLR), Byte(28) % 14, aShades);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // Declared before the rules because statics in a function are initialised in order, and the
    // CRuleTables constructor reads resources.
    static CTestApplication s_app;
    static CRuleTables* s_pRules = new CRuleTables;
    CString sText((LPCSTR)pData, (int)nSize);
    // The tables are filled here as the constructor fills them from resources.
    CRuleTables& rules = *s_pRules;
    // GetTable returns a const reference, hence the cast to refill the table in place.
    for (int i = 0; i < CRuleTables::TABLE_COUNT; ++i)
        const_cast<C2daTable&>(rules.GetTable((CRuleTables::Table)i)).ParseText(sText, "FUZZ");
    AskEveryLookUp(rules, pData, nSize);
    return 0;
}
