/*
 * Reads spell header fields on demand and turns effect records into effect objects that carry the
 * caster's data. Plain questions pass through one header reader, while ability and effect
 * questions demand the resource themselves; apart from Demand itself, each gives back its own
 * demand before it returns. Building an ability effect first copies what it needs from the file,
 * releases it, and then adds save bonuses, level, class and deity from the caster and the rule
 * tables. The usability check joins the exclusion flags with the creature's classes, kit and a
 * table of opposed schools.
 */
#include "Tarsen/rules/CSpell.h"

#include <algorithm>
#include <climits>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Byte offsets from the start of the file header; the width of a field is given by the getter that
// reads it.
constexpr DWORD SPELL_OFFSET_NAME = 0x08;
constexpr DWORD SPELL_OFFSET_FLAGS = 0x18;
constexpr DWORD SPELL_OFFSET_TYPE = 0x1C;
constexpr DWORD OFFSET_EXCLUSION = 0x1E;
constexpr DWORD OFFSET_GRAPHICS = 0x22;
constexpr DWORD OFFSET_SCHOOL = 0x25;
constexpr DWORD OFFSET_SECONDARY = 0x27;
constexpr DWORD OFFSET_LEVEL = 0x34;
constexpr DWORD SPELL_OFFSET_ICON = 0x3A;
constexpr DWORD SPELL_OFFSET_DESCRIPTION = 0x50;
constexpr DWORD SPELL_OFFSET_ABILITY_COUNT = 0x68;
constexpr DWORD SPELL_ABILITY_TARGET_KIND = 0x0C; // byte of a 40-byte ability record
// Used for the duration when the request names no level and the caster is not a creature.
constexpr BYTE CASTER_LEVEL_WITHOUT_CREATURE = 10;
constexpr DWORD DEITY_BITS = 0xFF8000; // kit bits 15-23
constexpr DWORD DEITY_SPIN_DOMAIN = 0x40000;
constexpr DWORD SPELL_CLASS_CLERIC = 0x4;
constexpr DWORD SPELL_CLASS_DRUID = 0x8;
constexpr DWORD SPELL_CLASS_SORCERER = 0x200;
constexpr DWORD SPELL_CLASS_WIZARD = 0x400;
const char* const SPELL_OF_THE_INNATE_BONUS = "SPWI710";

DWORD SpellReadField(const BYTE* pHeader, DWORD nOffset, int nBytes)
{
    CByteReader rd(pHeader, CRESSPELL_HEADER_BYTES);
    rd.Seek(nOffset);
    // Any width other than 1 or 2 reads four bytes.
    return nBytes == 1 ? rd.ReadU8() : nBytes == 2 ? rd.ReadU16() : rd.ReadU32();
}

// The record's own bonus comes from the file: the raise saturates.
void RaiseSaveBonus(CGameEffect* pEffect, int64_t nRaise)
{
    // The sum is made in 64 bits because a record near INT32_MAX would overflow with even a raise
    // of 2.
    pEffect->m_saveBonus = (LONG)std::clamp<int64_t>((int64_t)pEffect->m_saveBonus + nRaise, INT32_MIN, INT32_MAX);
}

BOOL TakesInnateBonus(const CResRef& spell)
{
    for (const char* pszName : {"SPIN126", "SPIN127", "SPIN128", "SPIN129", "SPIN130", "SPIN131", "SPIN132"})
        if (spell == pszName)
            return TRUE;
    return FALSE;
}

// The schools that each wizard kit may not use.
struct CKitOpposition {
    DWORD dwKit;
    // A kit with a single opposed school repeats it, so IsUsableBy can compare both places without
    // a marker for an empty one.
    BYTE aSchools[2];
};
const CKitOpposition s_aOppositions[] = {{0x40, {5, 8}},  {0x80, {6, 6}},   {0x100, {2, 2}},  {0x200, {6, 6}},
                                         {0x400, {7, 1}}, {0x800, {3, 2}}, {0x1000, {5, 4}}, {0x2000, {7, 1}}};

} // namespace

BOOL CSpell::Demand()
{
    // An empty name is refused before the resource is asked. Only a TRUE answer holds a demand, so
    // Release must follow TRUE and not FALSE.
    return !GetResRef().IsEmpty() && CResHelper::Demand() != nullptr;
}

void CSpell::Release()
{
    CResHelper::Release();
}

DWORD CSpell::ReadHeader(DWORD nOffset, int nBytes)
{
    if (GetResRef().IsEmpty())
        return 0;
    const BYTE* pHeader = static_cast<const BYTE*>(CResHelper::Demand());
    if (pHeader == nullptr)
        return 0;
    // The value is copied out before the release, because the header bytes are borrowed only while
    // the demand is held.
    const DWORD nValue = SpellReadField(pHeader, nOffset, nBytes);
    CResHelper::Release();
    return nValue;
}

WORD CSpell::GetAbilityCount() { return (WORD)ReadHeader(SPELL_OFFSET_ABILITY_COUNT, 2); }
WORD CSpell::GetLevel() { return (WORD)ReadHeader(OFFSET_LEVEL, 2); }
WORD CSpell::GetSpellType() { return (WORD)ReadHeader(SPELL_OFFSET_TYPE, 2); }
DWORD CSpell::GetExclusionFlags() { return ReadHeader(OFFSET_EXCLUSION, 4); }
BYTE CSpell::GetSchool() { return (BYTE)ReadHeader(OFFSET_SCHOOL, 1); }
DWORD CSpell::GetFlags() { return ReadHeader(SPELL_OFFSET_FLAGS, 4); }
WORD CSpell::GetCastingGraphics() { return (WORD)ReadHeader(OFFSET_GRAPHICS, 2); }
DWORD CSpell::GetNameRef() { return ReadHeader(SPELL_OFFSET_NAME, 4); }
DWORD CSpell::GetDescriptionRef() { return ReadHeader(SPELL_OFFSET_DESCRIPTION, 4); }

const BYTE* CSpell::GetAbility(int nAbility)
{
    // A negative index must be stopped here: cast to DWORD it would become a huge one.
    if (nAbility < 0 || !Demand())
        return nullptr;
    const BYTE* pAbility = GetRes()->GetAbility((DWORD)nAbility);
    Release();
    return pAbility;
}

int CSpell::GetAbilityTargetKind(int nAbility)
{
    if (nAbility < 0 || !Demand())
        return -1;
    const BYTE* pAbility = GetRes()->GetAbility((DWORD)nAbility);
    // The byte is read inside the demand, which is why this does not go through GetAbility, whose
    // own demand is over when it returns.
    const int nKind = pAbility != nullptr ? pAbility[SPELL_ABILITY_TARGET_KIND] : -1;
    Release();
    return nKind;
}

BOOL CSpell::GetIcon(CResRef* pIcon)
{
    if (!Demand())
        return FALSE;
    *pIcon = CResRef(static_cast<const BYTE*>(GetRes()->m_pData) + SPELL_OFFSET_ICON);
    Release();
    return TRUE;
}

WORD CSpell::GetCastingEffectCount()
{
    if (!Demand())
        return 0;
    const int nCount = GetRes()->GetEffectCount();
    Release();
    // A negative count from the resource is answered as 0; cast to WORD it would look like
    // thousands of effects.
    return (WORD)(nCount < 0 ? 0 : nCount);
}

CGameEffect* CSpell::CreateCastingEffect(int nEffect)
{
    if (nEffect < 0 || !Demand())
        return nullptr;
    const BYTE* pRecord = GetRes()->GetEffect((DWORD)nEffect);
    CGameEffect* pEffect = nullptr;
    if (pRecord != nullptr) {
        // The effect is built from a local copy of the record. A null record skips this but still
        // reaches the release.
        ITEM_EFFECT record;
        record.Read(pRecord);
        pEffect = CGameEffect::CreateFromItemEffect(&record, POINT{-1, -1}, -1, POINT{-1, -1});
    }
    Release();
    return pEffect;
}

// The steps are ordered by the demand: everything that needs file bytes comes before the release
// in the middle, and the caster's part works on the effect alone.
CGameEffect* CSpell::CreateAbilityEffect(const CSpellEffectRequest& request)
{
    if (request.nAbility < 0 || request.nEffect < 0 || !Demand())
        return nullptr;
    CResSpell* pRes = GetRes();
    const BYTE* pHeader = static_cast<const BYTE*>(pRes->m_pData);
    const BYTE* pRecord = pRes->GetAbilityEffectRecord((DWORD)request.nAbility, (DWORD)request.nEffect);
    if (pRecord == nullptr) {
        Release();
        return nullptr;
    }
    // The cast is made only after the type check; any other kind of object counts as a caster
    // without creature data.
    CGameSprite* pSprite = request.pCaster != nullptr && request.pCaster->GetObjectType() == CGameObject::TYPE_SPRITE
                               ? static_cast<CGameSprite*>(request.pCaster)
                               : nullptr;
    int nLevel = request.nCasterLevel;
    if (nLevel == 0)
        nLevel = pSprite != nullptr ? pSprite->GetCasterLevel(GetResRef(), request.nCastingClass, request.dwKit)
                                    : CASTER_LEVEL_WITHOUT_CREATURE;
    // The level must fit one byte, since the class is packed directly above it at the end.
    nLevel &= 0xFF;
    // The shared file stays as it is: the copy takes the level's duration.
    ITEM_EFFECT record;
    record.Read(pRecord);
    record.duration = pRes->GetLevelDuration(record.duration, nLevel);
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, POINT{-1, -1}, -1, POINT{-1, -1});
    if (pEffect == nullptr) {
        Release();
        return nullptr;
    }
    pEffect->m_school = (LONG)SpellReadField(pHeader, OFFSET_SCHOOL, 1);
    pEffect->m_secondaryType = (LONG)SpellReadField(pHeader, OFFSET_SECONDARY, 1);
    pEffect->m_parentType = 1;
    pEffect->m_parentResource = GetResRef();
    pEffect->m_parentFlags = SpellReadField(pHeader, SPELL_OFFSET_FLAGS, 4);
    // Last use of pHeader and pRecord; neither may be read below this line.
    Release();
    // Without a caster the effect keeps its file's save bonus, and no level, class or kit is
    // packed into it.
    if (request.pCaster == nullptr)
        return pEffect;
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pSprite != nullptr) {
        const DWORD dwKit = pSprite->GetKit();
        if (pEffect->m_school != 0) {
            const int nSchool = pEffect->m_school;
            // Only schools 4, 6, 7 and 8 have a feat here. With school 6, a value of 2 in feat 61
            // adds 4, and a kit of the same school adds 2 more, 6 in all.
            const int nFeat = nSchool == 4 ? 60 : nSchool == 6 ? 61 : nSchool == 7 ? 62 : nSchool == 8 ? 63 : -1;
            if (nFeat >= 0 && pSprite->HasFeat((DWORD)nFeat))
                RaiseSaveBonus(pEffect, 2 * pSprite->GetFeatValue((DWORD)nFeat));
            if (pGame != nullptr && pGame->m_cRuleTables.GetMageSchool(dwKit) == nSchool)
                RaiseSaveBonus(pEffect, 2);
        }
        // The listed spells take the casting modifier of every class through which the creature
        // holds the bonus spell, averaged over those classes.
        if (TakesInnateBonus(GetResRef()) && pGame != nullptr) {
            const CRuleTables& rules = pGame->m_cRuleTables;
            int nSum = 0;
            int nCount = 0;
            const CResRef bonusSpell(SPELL_OF_THE_INNATE_BONUS);
            if (pSprite->HasBaseClass(11) && pSprite->HasSpell(bonusSpell, SPELL_CLASS_WIZARD, 9, FALSE)) {
                nSum += rules.GetCastingAbilityModifier(pSprite, GetResRef(), pEffect->m_school, 11, dwKit);
                ++nCount;
            }
            if (pSprite->HasBaseClass(10) && pSprite->HasSpell(bonusSpell, SPELL_CLASS_SORCERER, 9, FALSE)) {
                nSum += rules.GetCastingAbilityModifier(pSprite, GetResRef(), pEffect->m_school, 10, dwKit);
                ++nCount;
            }
            // Equality after the mask asks for this deity bit alone; a second deity bit would fail
            // the test.
            if (pSprite->HasBaseClass(3) && (dwKit & DEITY_BITS) == DEITY_SPIN_DOMAIN &&
                pSprite->HasDomainSpell(bonusSpell, 9, FALSE)) {
                nSum += rules.GetCastingAbilityModifier(pSprite, GetResRef(), pEffect->m_school, 3, dwKit);
                ++nCount;
            }
            // The test also keeps the division from a zero count. The average is cut to an
            // integer: modifiers 5 and 2 raise the bonus by 7 / 2 = 3.
            if (nCount != 0)
                RaiseSaveBonus(pEffect, nSum / nCount);
        }
        pEffect->m_casterLevel = (DWORD)nLevel;
        pEffect->m_penetrationBonus = 2 * pSprite->GetFeatValue(64);
    } else {
        pEffect->m_casterLevel = 1;
    }
    // Packs level into bits 0-7 and class into bits 8-15; class 3 adds its kit index from bit 16.
    // Level 7, class 3 and kit index 4 make 0x00040307.
    pEffect->m_casterLevel = (pEffect->m_casterLevel & 0xFF) | ((DWORD)request.nCastingClass << 8);
    if (request.nCastingClass == 3 && pGame != nullptr)
        pEffect->m_casterLevel |= (DWORD)pGame->m_cRuleTables.GetKitIndex(3, request.dwKit) << 16;
    return pEffect;
}

// A class that the exclusion flags admit settles the answer at once. Kit and school matter only
// for a wizard whom no other class lets through.
BOOL CSpell::IsUsableBy(CGameSprite* pSprite)
{
    SN_ASSERT(pSprite != nullptr, "pSprite != NULL");
    const DWORD e = GetExclusionFlags();
    const DWORD m = pSprite->GetAIType().m_dwClassMask;
    if (((m & SPELL_CLASS_CLERIC) && (e & (1u << 30)) == 0) || ((m & SPELL_CLASS_DRUID) && (e & (1u << 31)) == 0) ||
        ((m & SPELL_CLASS_SORCERER) && (e & (1u << 29)) == 0) || (m & SPELL_CLASS_WIZARD) == 0)
        return TRUE;
    const DWORD dwKit = pSprite->GetKit();
    const BYTE nSchool = GetSchool();
    // Stands for a wizard whose kit is in no row of the table, so the spell's exclusion bit 0x4000
    // decides for him.
    DWORD dwKitBit = 0x4000;
    for (const CKitOpposition& opposition : s_aOppositions) {
        if (opposition.dwKit != dwKit)
            continue;
        dwKitBit = dwKit;
        // Opposed schools refuse before the flags are looked at: kit 0x100 may not use school 2
        // even if the spell does not exclude that kit.
        if (nSchool == opposition.aSchools[0] || nSchool == opposition.aSchools[1])
            return FALSE;
    }
    // dwKitBit is a single bit within the mask, so the answer hangs on that bit of the exclusion
    // flags.
    return (e & dwKitBit & 0xE0007FC0u) == 0;
}
