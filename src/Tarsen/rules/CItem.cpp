// An item reads its file on every question: each accessor demands the file, reads its field
// and releases it. Item types, appearance codes and ability indexes come from files, so an
// unexpected one is logged and answered neutrally, never asserted.
#include "Tarsen/rules/CItem.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"
#include "platform/Random.h"

// ApplyNameRules compares this with case, so it must stay upper case like the names TakeValues
// hands over; CITEM_NO_DROP is compared without case.
const char* const CITEM_GOLD = "MISC07";
const char* const CITEM_NO_DROP = "no_drop";

namespace {

constexpr DWORD OFFSET_NAME = 0x08;
constexpr DWORD OFFSET_IDENTIFIED_NAME = 0x0C;
constexpr DWORD OFFSET_USED_UP = 0x10;
constexpr DWORD OFFSET_FLAGS = 0x18;
constexpr DWORD OFFSET_TYPE = 0x1C;
constexpr DWORD OFFSET_USABILITY = 0x1E;
constexpr DWORD OFFSET_APPEARANCE = 0x22;
constexpr DWORD OFFSET_PRICE = 0x34;
constexpr DWORD OFFSET_MAX_STACK = 0x38;
constexpr DWORD OFFSET_ICON = 0x3A;
constexpr DWORD OFFSET_LORE = 0x42;
constexpr DWORD OFFSET_GROUND_ICON = 0x44;
constexpr DWORD OFFSET_WEIGHT = 0x4C;
constexpr DWORD OFFSET_DESCRIPTION = 0x50;
constexpr DWORD OFFSET_IDENTIFIED_DESCRIPTION = 0x54;
constexpr DWORD OFFSET_PICTURE = 0x58;
constexpr DWORD OFFSET_ENCHANTMENT = 0x60;
constexpr DWORD OFFSET_ABILITY_COUNT = 0x68;

// Fields of an ability record.
constexpr DWORD ABILITY_TYPE = 0x00;
constexpr DWORD ABILITY_SCHOOL = 0x17;
constexpr DWORD ABILITY_SECONDARY = 0x19;
constexpr DWORD ABILITY_CHARGES = 0x22;
constexpr DWORD ABILITY_FLAGS = 0x26;
constexpr DWORD ABILITY_MELEE = 0x2C;
constexpr DWORD ABILITY_FLAG_WIDE_CRITICAL = 0x20000;
constexpr BYTE CASTER_LEVEL_OF_ITEMS = 10;
// Three melee weights, then the bow, crossbow and third ranged kind marks.
constexpr WORD DEFAULT_MELEE[6] = {34, 33, 33, 0, 0, 0};

// Consulted only for items of type 0; the other weapon types take their appearance code unchecked.
const char* const s_apszWeaponAppearances[] = {"S1", "FS", "S2", "AX", "BW", "CL", "FL", "WH", "HB",
                                              "MC", "MS", "SP", "SL", "CB", "DD", "QS", "SS"};

// The reader is bounded by the record's size, not the file's. A width other than 1 or 2 reads four
// bytes.
DWORD ReadField(const BYTE* pRecord, DWORD nRecordBytes, DWORD nOffset, int nBytes)
{
    CByteReader rd(pRecord, nRecordBytes);
    rd.Seek(nOffset);
    return nBytes == 1 ? rd.ReadU8() : nBytes == 2 ? rd.ReadU16() : rd.ReadU32();
}

DWORD AbilityField(const BYTE* pAbility, DWORD nOffset, int nBytes)
{
    return ReadField(pAbility, CRESITEM_ABILITY_BYTES, nOffset, nBytes);
}

// Limits 0 and 1 both mean a single item. Since a missing file reads as 0, it never counts as
// stacking.
BOOL IsStacking(WORD nMaxStack)
{
    return nMaxStack > 1;
}

} // namespace

// The order of the reads is the saved layout: 8 name bytes, four words and a dword make 20. Write
// must keep the same order.
void CItemRecord::Read(CByteReader& reader)
{
    BYTE aName[CRESREF_LENGTH];
    reader.ReadBytes(aName, sizeof(aName)); // 0
    m_resRef = CResRef(aName);
    m_wear = reader.ReadU16();      // 8
    m_useCount1 = reader.ReadU16(); // 10
    m_useCount2 = reader.ReadU16(); // 12
    m_useCount3 = reader.ReadU16(); // 14
    m_flags = reader.ReadU32();     // 16
}

void CItemRecord::Write(CByteWriter& writer) const
{
    writer.WriteBytes(m_resRef.GetResRef(), CRESREF_LENGTH);
    writer.WriteU16(m_wear);
    writer.WriteU16(m_useCount1);
    writer.WriteU16(m_useCount2);
    writer.WriteU16(m_useCount3);
    writer.WriteU32(m_flags);
}

CItem::CItem() = default;

CItem::CItem(const CResRef& resRef, WORD nCount0, WORD nCount1, WORD nCount2, WORD nWear, DWORD dwFlags)
{
    TakeValues(resRef, nCount0, nCount1, nCount2, nWear, dwFlags);
}

// A null record still gives a usable item, with no name, counts of 1 and no flags set.
CItem* CItem::CItemFromRecord(const CItemRecord* pRecord)
{
    if (pRecord == nullptr)
        return new CItem;
    return new CItem(pRecord->m_resRef, pRecord->m_useCount1, pRecord->m_useCount2, pRecord->m_useCount3,
                     pRecord->m_wear, pRecord->m_flags);
}

// The counts are copied before the body runs because the name rules read and may change them. The
// file helper is not copied; ApplyNameRules ends in SetResRef, which points this copy's own helper
// at the file.
CItem::CItem(const CItem& other)
    : m_useCount1(other.m_useCount1), m_useCount2(other.m_useCount2), m_useCount3(other.m_useCount3),
      m_wear(other.m_wear), m_flags(other.m_flags), m_nSpare(other.m_nSpare)
{
    CString sName;
    other.m_resRef.GetResRefStr(sName);
    ApplyNameRules(sName);
    m_nAbilityCount = m_resRef.IsEmpty() ? 0 : GetAbilityCount();
    if (m_resRef.IsEmpty() || m_cResHelper.GetRes() == nullptr || GetLoreValue() == 0)
        m_flags |= CITEM_IDENTIFIED;
}

CItem::~CItem()
{
    m_useCount1 = m_useCount2 = m_useCount3 = 1;
    m_nAbilityCount = 0;
    m_wear = 0;
}

// The counts go in first because the name rules roll on them, and the name is settled before
// anything is asked of the file, since random treasure can change which file that is.
void CItem::TakeValues(const CResRef& resRef, WORD nCount0, WORD nCount1, WORD nCount2, WORD nWear, DWORD dwFlags)
{
    m_useCount1 = nCount0;
    m_useCount2 = nCount1;
    m_useCount3 = nCount2;
    CString sName;
    resRef.GetResRefStr(sName);
    sName.MakeUpper();
    ApplyNameRules(sName);
    // In a stack the counts are quantities, so 0 becomes 1. An item that does not stack keeps a 0,
    // which there means no charges left.
    if (m_cResHelper.GetRes() != nullptr && IsStacking(GetMaxStackAmount())) {
        for (WORD* pCount : {&m_useCount1, &m_useCount2, &m_useCount3})
            if (*pCount < 2)
                *pCount = 1;
    }
    m_wear = (SHORT)nWear;
    m_flags = dwFlags;
    m_nAbilityCount = m_resRef.IsEmpty() ? 0 : GetAbilityCount();
    // Runs after the flags are assigned, or the assignment would wipe the bit. With incoming flags
    // 0, a lore value of 0 gives flags 1, while a lore value of 20 leaves them 0 and the next test
    // makes them 8.
    if (m_resRef.IsEmpty() || m_cResHelper.GetRes() == nullptr || GetLoreValue() == 0)
        m_flags |= CITEM_IDENTIFIED;
    if ((m_flags & CITEM_IDENTIFIED) == 0)
        m_flags |= CITEM_NOT_IDENTIFIED;
}

// Takes the name by value because it is rewritten on the way. The order matters: the quantity roll
// looks for the random name itself, so it precedes the treasure step that may replace it, and the
// gold test follows, so that gold drawn from treasure is recognised too.
void CItem::ApplyNameRules(CString sName)
{
    RandomizeQuantity(sName);
    if (COrvGame* pGame = Game())
        pGame->m_cRuleTables.ResolveRandomTreasure(sName);
    // An emptied name still goes through SetResRef below, leaving an item that answers every
    // question neutrally.
    if (sName.CompareNoCase(CITEM_NO_DROP) == 0)
        sName.Empty();
    if (sName == CITEM_GOLD) {
        // Count 1 is the base and count 2 the size of the spread: 10 and 5 give 10 to 14. The test
        // for a nonzero count 2 also keeps the modulus from dividing by zero.
        if (m_useCount1 == 0) {
            m_useCount1 = 1;
        } else if (m_useCount2 != 0) {
            m_useCount1 = (WORD)(m_useCount1 + CrtRand() % m_useCount2);
        }
        // Clearing the spread marks the roll as done. Gold that came from a name RandomizeQuantity
        // already rolled is not rolled twice, and a copy of 12 gold stays 12.
        m_useCount2 = 0;
    }
    SetResRef(CResRef(sName), TRUE);
}

// Works on an upper-cased copy, as the copy constructor passes the name in whatever case it is
// stored. The names that roll are 00RIITM1 to 00RIITM9 and 00RTAVE1; the length test comes first
// so that index 7 exists when it is read.
void CItem::RandomizeQuantity(const CString& sName)
{
    CString sUpper(sName);
    sUpper.MakeUpper();
    const BOOL bRandomItem = sUpper.GetLength() == 8 && sUpper.Left(7) == "00RIITM" && sUpper[7] >= '1' &&
                             sUpper[7] <= '9';
    if (!bRandomItem && sUpper != "00RTAVE1")
        return;
    if (m_useCount1 == 0) {
        m_useCount1 = 1;
    } else if (m_useCount2 != 0) {
        m_useCount1 = (WORD)(m_useCount1 + CrtRand() % m_useCount2);
    }
    m_useCount2 = 0;
}

// The wear value travels as raw bits: -1 is stored as 0xFFFF, and TakeValues casts it back to -1.
// The spare word and the cached ability count are not part of the record.
void CItem::GetItemRecord(CItemRecord* pRecord) const
{
    pRecord->m_resRef = m_resRef;
    pRecord->m_wear = (WORD)m_wear;
    pRecord->m_useCount1 = m_useCount1;
    pRecord->m_useCount2 = m_useCount2;
    pRecord->m_useCount3 = m_useCount3;
    pRecord->m_flags = m_flags;
}

// The name and the helper must change together: the name decides whether the item is asked at all,
// the helper supplies the data.
void CItem::SetResRef(const CResRef& resRef, BOOL bKeep)
{
    m_resRef = resRef;
    m_cResHelper.SetResRef(resRef, bKeep, FALSE);
}

// Each TRUE must be matched by one Release. The accessors take and drop their own demand, so they
// can be called inside such a pair without ending it.
BOOL CItem::Demand()
{
    return DemandHeader() != nullptr;
}

BOOL CItem::Release()
{
    if (m_cResHelper.GetRes() == nullptr)
        return FALSE;
    m_cResHelper.Release();
    return TRUE;
}

// Loops on the resource's own demand count, so it drops whatever is counted there and not just one
// Demand call. Pointers obtained from the file earlier must not be used afterwards.
void CItem::ReleaseAll()
{
    CResItem* pRes = m_cResHelper.GetRes();
    while (pRes != nullptr && pRes->GetDemands() > 0)
        pRes->Release();
}

const BYTE* CItem::DemandHeader()
{
    if (m_resRef.IsEmpty() || m_cResHelper.GetRes() == nullptr)
        return nullptr;
    return static_cast<const BYTE*>(m_cResHelper.Demand());
}

// The value is taken out before the release, because the header pointer is good only while the
// demand is held. A result of 0 can mean a missing file as well as a stored 0.
DWORD CItem::ReadHeader(DWORD nOffset, int nBytes)
{
    const BYTE* pHeader = DemandHeader();
    if (pHeader == nullptr)
        return 0;
    DWORD nValue = ReadField(pHeader, CRESITEM_HEADER_BYTES, nOffset, nBytes);
    m_cResHelper.Release();
    return nValue;
}

// The offset is added without a bounds check, so it must leave room for a whole name inside the
// header.
CResRef CItem::ReadHeaderName(DWORD nOffset)
{
    const BYTE* pHeader = DemandHeader();
    if (pHeader == nullptr)
        return CResRef();
    CResRef name(pHeader + nOffset);
    m_cResHelper.Release();
    return name;
}

LONG CItem::GetAbilityCount()
{
    if (m_resRef.IsEmpty())
        return 0;
    const BYTE* pHeader = DemandHeader();
    // Without a header the last count read stands, which is 0 for an item that never had one.
    if (pHeader == nullptr)
        return m_nAbilityCount;
    m_nAbilityCount = (LONG)ReadField(pHeader, CRESITEM_HEADER_BYTES, OFFSET_ABILITY_COUNT, 2);
    m_cResHelper.Release();
    return m_nAbilityCount;
}

// Takes no demand itself, since the pointer it returns lies in the file's data and would outlive a
// demand dropped here. Negative numbers are refused before the cast, which would turn -1 into
// 0xFFFFFFFF.
const BYTE* CItem::GetAbility(int nAbility)
{
    CResItem* pRes = m_cResHelper.GetRes();
    if (m_resRef.IsEmpty() || pRes == nullptr || nAbility < 0)
        return nullptr;
    SN_ASSERT(pRes->GetDemands() > 0, "pRes->GetDemands() > 0");
    const BYTE* pAbility = pRes->GetAbility((DWORD)nAbility);
    if (pAbility == nullptr || AbilityField(pAbility, ABILITY_TYPE, 1) == 0)
        return nullptr;
    return pAbility;
}

// Abilities 1 and 2 have counts of their own; ability 0 and all those from 3 up share count 1.
// SetUsageCount must keep the same mapping, or a value written would be read back from elsewhere.
WORD CItem::GetUsageCount(int nAbility)
{
    const LONG nAbilities = GetAbilityCount();
    if (nAbility >= 0 && nAbility < nAbilities)
        return nAbility == 1 ? m_useCount2 : nAbility == 2 ? m_useCount3 : m_useCount1;
    // A stack without abilities, such as a plain pile, still has a quantity, reported as the count
    // of ability 0.
    if (nAbilities == 0 && nAbility == 0 && IsStacking(GetMaxStackAmount()))
        return m_useCount1;
    return 0;
}

// An index that GetUsageCount would answer with 0 for want of a matching ability or stack is
// ignored here, and no count changes.
void CItem::SetUsageCount(int nAbility, WORD nValue)
{
    const LONG nAbilities = GetAbilityCount();
    if (nAbility >= 0 && nAbility < nAbilities) {
        (nAbility == 1 ? m_useCount2 : nAbility == 2 ? m_useCount3 : m_useCount1) = nValue;
    } else if (nAbilities == 0 && nAbility == 0 && IsStacking(GetMaxStackAmount())) {
        m_useCount1 = nValue;
    }
}

WORD CItem::GetMaxUsageCount(int nAbility)
{
    // Demand stands last so that the earlier refusals return with nothing held. Stacks answer 0
    // because their count is a quantity, not charges with a maximum.
    if (nAbility < 0 || nAbility >= GetAbilityCount() || IsStacking(GetMaxStackAmount()) || !Demand())
        return 0;
    const BYTE* pAbility = GetAbility(nAbility);
    WORD nCharges = pAbility != nullptr ? (WORD)AbilityField(pAbility, ABILITY_CHARGES, 2) : 0;
    Release();
    return nCharges;
}

// Each of these accessors demands and releases the file by itself. Code that needs several fields
// together can hold one demand and use ReadField, as GetWeight does.
WORD CItem::GetItemType() { return (WORD)ReadHeader(OFFSET_TYPE, 2); }
DWORD CItem::GetItemFlags() { return ReadHeader(OFFSET_FLAGS, 4); }
DWORD CItem::GetUsability() { return ReadHeader(OFFSET_USABILITY, 4); }
DWORD CItem::GetIdentifiedNameRef() { return ReadHeader(OFFSET_IDENTIFIED_NAME, 4); }
CResRef CItem::GetDescriptionPicture() { return ReadHeaderName(OFFSET_PICTURE); }
CResRef CItem::GetUsedUpItem() { return ReadHeaderName(OFFSET_USED_UP); }
WORD CItem::GetMaxStackAmount() { return (WORD)ReadHeader(OFFSET_MAX_STACK, 2); }
DWORD CItem::GetPrice() { return ReadHeader(OFFSET_PRICE, 4); }
WORD CItem::GetLoreValue() { return (WORD)ReadHeader(OFFSET_LORE, 2); }
BYTE CItem::GetMinLevel() { return (BYTE)ReadHeader(0x24, 1); }
BYTE CItem::GetMinStrength() { return (BYTE)ReadHeader(0x26, 1); }
BYTE CItem::GetMinIntelligence() { return (BYTE)ReadHeader(0x2A, 1); }
BYTE CItem::GetMinDexterity() { return (BYTE)ReadHeader(0x2C, 1); }
BYTE CItem::GetMinWisdom() { return (BYTE)ReadHeader(0x2E, 1); }
BYTE CItem::GetMinConstitution() { return (BYTE)ReadHeader(0x30, 1); }
BYTE CItem::GetMinCharisma() { return (BYTE)ReadHeader(0x32, 1); }

// The four bytes sit at every second offset, between the minimum scores, and the first is the
// highest. Bytes 00, 00, 20 and 40 in hex give 0x2040. GetUsabilityLines tests bits 6 to 13, which
// come from the bytes at 0x2D and 0x2F.
DWORD CItem::GetKitUsability()
{
    return (ReadHeader(0x29, 1) << 24) | (ReadHeader(0x2B, 1) << 16) | (ReadHeader(0x2D, 1) << 8) |
           ReadHeader(0x2F, 1);
}

// Read a byte at a time so that the first letter lands in the high byte: "AX" becomes 0x4158.
// GetAnimationSlot relies on that order.
WORD CItem::GetAppearanceCode()
{
    return (WORD)((ReadHeader(OFFSET_APPEARANCE, 1) << 8) | ReadHeader(OFFSET_APPEARANCE + 1, 1));
}

DWORD CItem::GetNameRef()
{
    return ReadHeader((m_flags & CITEM_IDENTIFIED) ? OFFSET_IDENTIFIED_NAME : OFFSET_NAME, 4);
}

DWORD CItem::GetDescriptionRef()
{
    const BYTE* pHeader = DemandHeader();
    if (pHeader == nullptr)
        return (DWORD)-1;
    DWORD nIdentified = ReadField(pHeader, CRESITEM_HEADER_BYTES, OFFSET_IDENTIFIED_DESCRIPTION, 4);
    DWORD nPlain = ReadField(pHeader, CRESITEM_HEADER_BYTES, OFFSET_DESCRIPTION, 4);
    m_cResHelper.Release();
    // An identified item whose file has no identified description, stored as -1, falls back to the
    // plain one.
    return (m_flags & CITEM_IDENTIFIED) && nIdentified != (DWORD)-1 ? nIdentified : nPlain;
}

CResRef CItem::GetIcon()
{
    // The demand checks the whole file, so an unreadable one is a missing one here.
    return ReadHeaderName(OFFSET_ICON);
}

CResRef CItem::GetGroundIcon()
{
    CResRef icon = ReadHeaderName(OFFSET_GROUND_ICON);
    return icon.IsEmpty() ? CResRef("gsack01") : icon;
}

DWORD CItem::GetWeight()
{
    const BYTE* pHeader = DemandHeader();
    if (pHeader == nullptr)
        return 0;
    // The product is made in 64 bits and capped on return: 0x80000000 times 3 is 0x180000000,
    // which would wrap in 32 bits and is answered as 0xFFFFFFFF.
    uint64_t nWeight = ReadField(pHeader, CRESITEM_HEADER_BYTES, OFFSET_WEIGHT, 4);
    // A stack with count 0 weighs as one item. The stack limit is read from the header already
    // held rather than through GetMaxStackAmount, which would demand the file again.
    if (IsStacking((WORD)ReadField(pHeader, CRESITEM_HEADER_BYTES, OFFSET_MAX_STACK, 2)) && m_useCount1 != 0)
        nWeight *= m_useCount1;
    m_cResHelper.Release();
    return (DWORD)std::min<uint64_t>(nWeight, 0xFFFFFFFFu);
}

void CItem::GetWeaponInfo(CItemWeaponInfo* pInfo)
{
    pInfo->nItemType = GetItemType();
    pInfo->dwItemFlags = GetItemFlags();
    pInfo->dwReserved = 0;
    pInfo->nEnchantment = ReadHeader(OFFSET_ENCHANTMENT, 4);
}

// The item type adds at most 1 and the ability's flag another 1, so the answer runs from 0 to 2;
// type 16 with the flag set gives 2. The ability may be null, otherwise its demand must still be
// held by the caller.
int CItem::GetCriticalRangeBonus(const BYTE* pAbility)
{
    const WORD nType = GetItemType();
    int nBonus = 0;
    for (WORD nWide : {16, 19, 20, 23, 27, 31, 57, 69})
        if (nType == nWide)
            nBonus = 1;
    if (pAbility != nullptr && (AbilityField(pAbility, ABILITY_FLAGS, 4) & ABILITY_FLAG_WIDE_CRITICAL))
        ++nBonus;
    return nBonus;
}

// An item without a file reads as type 0 and so gets the ordinary 2.
int CItem::GetCriticalMultiplier()
{
    const WORD nType = GetItemType();
    for (WORD nHeavy : {5, 15, 21, 25, 29, 30})
        if (nType == nHeavy)
            return 3;
    return 2;
}

// Looks only at effects that belong to abilities; the equipping effects are left out. One demand
// covers the whole walk, because the ability and effect pointers lie in the file's data.
int CItem::GetMaxEffectPower()
{
    if (!Demand())
        return 0;
    CResItem* pRes = m_cResHelper.GetRes();
    int nMax = 0;
    const LONG nAbilities = GetAbilityCount();
    for (LONG a = 0; a < nAbilities; ++a) {
        if (GetAbility(a) == nullptr)
            continue;
        const WORD nEffects = pRes->GetAbilityEffectCount((DWORD)a);
        for (WORD b = 0; b < nEffects; ++b)
            if (const BYTE* pEffect = pRes->GetAbilityEffect((DWORD)a, b))
                nMax = std::max<int>(nMax, pEffect[3]);
    }
    Release();
    return nMax;
}

CGameEffect* CItem::CreateAbilityEffect(int nAbility, int nEffect)
{
    // Both indexes are tested for a negative value before they are cast to unsigned, and before
    // the demand, so that a refusal here has nothing to release.
    if (nAbility < 0 || nEffect < 0 || !Demand())
        return nullptr;
    CResItem* pRes = m_cResHelper.GetRes();
    const BYTE* pRecord = pRes->GetAbilityEffect((DWORD)nAbility, (DWORD)nEffect);
    CGameEffect* pGameEffect = nullptr;
    if (pRecord != nullptr) {
        ITEM_EFFECT record;
        record.Read(pRecord);
        pGameEffect = CGameEffect::CreateFromItemEffect(&record, POINT{-1, -1}, -1, POINT{-1, -1});
    }
    const BYTE* pAbility = GetAbility(nAbility);
    if (pGameEffect != nullptr && pAbility != nullptr) {
        pGameEffect->m_school = (LONG)AbilityField(pAbility, ABILITY_SCHOOL, 1);
        pGameEffect->m_secondaryType = (LONG)AbilityField(pAbility, ABILITY_SECONDARY, 1);
        pGameEffect->m_parentType = 2;
        pGameEffect->m_parentResource = m_resRef;
        pGameEffect->m_parentFlags = AbilityField(pAbility, ABILITY_FLAGS, 4);
        pGameEffect->m_casterLevel = CASTER_LEVEL_OF_ITEMS;
    }
    // The effect was built from a decoded record and stamped with plain values, so the file can be
    // let go before it is returned.
    Release();
    return pGameEffect;
}

int CItem::GetAnimationSlot(CString& sCode, CGameSprite* pSprite)
{
    const WORD nType = GetItemType();
    const WORD nAppearance = GetAppearanceCode();
    CString sAppearance;
    // A zero byte adds no letter, so a code of 0x4100 becomes "A" and a code of 0 an empty string.
    if ((nAppearance >> 8) != 0)
        sAppearance += (char)(nAppearance >> 8);
    if ((nAppearance & 0xFF) != 0)
        sAppearance += (char)(nAppearance & 0xFF);
    int nSlot = 0;
    sCode.Empty();
    auto isOneOf = [nType](std::initializer_list<WORD> aTypes) {
        return std::find(aTypes.begin(), aTypes.end(), nType) != aTypes.end();
    };
    // An item without a file also arrives here as type 0; its empty code matches no entry, which
    // leaves slot 0.
    if (nType == 0) {
        for (const char* pszWeapon : s_apszWeaponAppearances)
            if (sAppearance == pszWeapon) {
                sCode = sAppearance;
                nSlot = 4;
            }
    } else if (nType == 7 || nType == 72) {
        sCode = sAppearance;
        nSlot = 2;
    } else if ((nType >= 15 && nType <= 23) || (nType >= 25 && nType <= 27) || isOneOf({29, 30, 44, 57, 69})) {
        sCode = sAppearance;
        nSlot = 4;
    } else if (nType == 24 || nType == 28) {
        // These two types take the weapon layer but leave the code empty.
        nSlot = 4;
    } else if (isOneOf({41, 47, 49, 53})) {
        sCode = sAppearance;
        nSlot = 3;
    } else if (nType >= 60 && nType <= 68) {
        const char chSecond = (char)(nAppearance & 0xFF);
        const BOOL bAnimationKind2 = pSprite != nullptr && pSprite->m_animation != nullptr &&
                                     ((pSprite->m_animation->m_id >> 8) & 0xF) == 2;
        // The first letter is used only when the second being W and the animation being of kind 2
        // agree: both true or both false. "4W" gives "4" on a kind 2 animation such as id 0x6210,
        // but "1" on others and on no creature. "2A" does the reverse, giving "2" on the others
        // and "1" on kind 2.
        if ((chSecond == 'W') != (bAnimationKind2 != FALSE))
            sCode = "1";
        else if ((nAppearance >> 8) != 0)
            sCode = CString((char)(nAppearance >> 8));
        nSlot = 1;
    } else if (nType == 2 || nType == 39 || nType > CITEM_MAX_TYPE) {
        // Types come from the file: one that cannot be worn is noted and worn as nothing.
        CString sMessage;
        sMessage.Format("item %s has type %u, which has no look", m_resRef.GetResRefBuffer().szName, nType);
        SnReport(__LINE__, __FILE__, sMessage);
    }
    // Codes padded with a space lose it here, after the type 0 table was compared. The result can
    // be empty, which the callers have to accept.
    sCode.Trim();
    return nSlot;
}

// The caller must hold a demand, as GetAbility asserts one. The six words run from 0x2C to 0x36,
// the last of them ending the 56-byte record. The default melee weights add up to 100.
void CItem::GetMeleePercentages(int nAbility, WORD* pPercentages)
{
    const BYTE* pAbility = GetAbility(nAbility);
    // The three melee weights and, after them, the bow, crossbow and third ranged kind marks.
    for (int i = 0; i < 6; ++i)
        pPercentages[i] = pAbility != nullptr ? (WORD)AbilityField(pAbility, ABILITY_MELEE + 2 * i, 2)
                                              : DEFAULT_MELEE[i];
}

// Equip and Unequip both build through here so that the effect handed to RemoveEffect carries the
// same stamps as the one that was added. A stamp set in only one of them would make the two
// differ. The caller takes charge of the new effect.
CGameEffect* CItem::BuildEquipEffect(CResItem* pRes, int nEffect, LONG nCreatureId)
{
    const BYTE* pRecord = pRes->GetEffect((DWORD)nEffect);
    if (pRecord == nullptr)
        return nullptr;
    ITEM_EFFECT record;
    record.Read(pRecord);
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, POINT{-1, -1}, -1, POINT{-1, -1});
    if (pEffect == nullptr)
        return nullptr;
    pEffect->m_fromItemAppearance = TRUE;
    pEffect->m_sourceId = nCreatureId;
    pEffect->m_flags |= CGAMEEFFECT_FLAG_FROM_EQUIPPING;
    pEffect->m_casterLevel = CASTER_LEVEL_OF_ITEMS;
    pEffect->m_parentResource = m_resRef;
    return pEffect;
}

// One demand is held from here to the end, covering the ability reads for the look as well as the
// effect records.
void CItem::Equip(CGameSprite* pSprite, int nSlot, BOOL bNoEffects)
{
    if (pSprite == nullptr || !Demand())
        return;
    if (CGameAnimationType* pAnimation = pSprite->m_animation.get()) {
        CString sCode;
        WORD aMelee[6] = {};
        switch (GetAnimationSlot(sCode, pSprite)) {
        case 1:
            // An empty armour code becomes '1', which also keeps index 0 from being read on an
            // empty string.
            pAnimation->EquipArmor(sCode.IsEmpty() ? '1' : sCode[0], nullptr);
            break;
        case 2:
            pAnimation->EquipHelmet(sCode, nullptr);
            break;
        case 3:
            pAnimation->EquipShield(sCode, nullptr);
            break;
        case 4: {
            // The selected ability is the creature's; one the item lacks swings by the defaults.
            const int nSelected = pSprite->GetEquipment()->m_selectedWeaponAbility;
            // The slot number decides the hand, and a weapon in a slot outside both lists changes
            // nothing in the look. Here a selected ability the item lacks falls to the default
            // weights.
            if (nSlot == 42 || nSlot == 43 || nSlot == 45 || nSlot == 47 || nSlot == 49) {
                GetMeleePercentages(nSelected, aMelee);
                pAnimation->EquipWeapon(sCode, nullptr, GetItemFlags(), aMelee);
            } else if (nSlot == 44 || nSlot == 46 || nSlot == 48 || nSlot == 50) {
                // The off hand falls back to ability 0 instead: with one ability and number 2
                // selected, it swings by ability 0. The code gets an O, so "AX" is asked for as
                // "AXO".
                GetMeleePercentages(nSelected < GetAbilityCount() ? nSelected : 0, aMelee);
                pAnimation->EquipWeapon(sCode + "O", nullptr, GetItemFlags() | CGAMEANIMATIONTYPE_OFF_HAND, aMelee);
            }
            break;
        }
        default:
            break;
        }
    }
    if (!bNoEffects) {
        CResItem* pRes = m_cResHelper.GetRes();
        const int nEffects = pRes->GetEffectCount();
        for (int i = 0; i < nEffects; ++i) {
            CGameEffect* pEffect = BuildEquipEffect(pRes, i, pSprite->GetId());
            if (pEffect == nullptr)
                continue;
            // Effects that last while the item is worn go to list 2, the rest to list 1. Unequip
            // takes back only the first sort.
            const BYTE nList = pEffect->GetTimingMode() == CGAMEEFFECT_TIMING_WHILE_EQUIPPED ? 2 : 1;
            pSprite->AddEffect(pEffect, nList, FALSE, TRUE);
        }
    }
    Release();
}

// Effects are taken off before the look, the reverse of Equip, and the demand is held across both.
void CItem::Unequip(CGameSprite* pSprite, int nSlot, BOOL bRebuildAnimation, BOOL bKeepEffects)
{
    if (pSprite == nullptr || !Demand())
        return;
    CResItem* pRes = m_cResHelper.GetRes();
    if (!bKeepEffects) {
        const int nEffects = pRes->GetEffectCount();
        for (int i = 0; i < nEffects; ++i) {
            CGameEffect* pEffect = BuildEquipEffect(pRes, i, pSprite->GetId());
            if (pEffect == nullptr)
                continue;
            // The effect built here serves only as a pattern for the removal and is deleted each
            // time round. Effects with another timing stay on the creature.
            if (pEffect->GetTimingMode() == CGAMEEFFECT_TIMING_WHILE_EQUIPPED)
                pSprite->m_equippedEffects.RemoveEffect(*pEffect);
            delete pEffect;
        }
        // The change is marked once, after the loop, so a rebuild sees all the removals. A game
        // that holds rebuilds back suppresses it; having no game does not.
        if (nEffects > 0) {
            pSprite->m_bEffectsChanged = TRUE;
            COrvGame* pGame = Game();
            if (bRebuildAnimation && (pGame == nullptr || !pGame->m_bHoldAnimationRebuilds))
                pSprite->RebuildAnimation();
        }
    }
    // Fetched only now, after the possible rebuild, so that the look is cleared on the animation
    // the creature has at this point.
    if (CGameAnimationType* pAnimation = pSprite->m_animation.get()) {
        CString sCode;
        switch (GetAnimationSlot(sCode, pSprite)) {
        case 1:
            // Armour goes back to '1', the same look Equip uses for an empty code, while the other
            // layers are cleared with an empty string.
            pAnimation->EquipArmor('1', nullptr);
            break;
        case 2:
            pAnimation->EquipHelmet(CString(), nullptr);
            break;
        case 3:
            pAnimation->EquipShield(CString(), nullptr);
            break;
        case 4:
            // The off-hand slot is asked of the creature here, not taken from the slot lists in
            // Equip. Emptying that hand clears the shield layer along with the weapon.
            if (nSlot == pSprite->GetOffHandSlot()) {
                pAnimation->EquipWeapon(CString(), nullptr, CGAMEANIMATIONTYPE_OFF_HAND, DEFAULT_MELEE);
                pAnimation->EquipShield(CString(), nullptr);
            } else {
                pAnimation->EquipWeapon(CString(), nullptr, 0, DEFAULT_MELEE);
            }
            break;
        default:
            break;
        }
    }
    Release();
}

void CItem::WriteDescription(CUIControlTextDisplay* pText)
{
    // Before the interface has its lines there is nowhere to write.
    if (pText == nullptr || pText->m_plstStrings == nullptr)
        return;
    // The display's own colours: the panel chose them to be read on its background.
    const COLORREF rgbLabel = pText->m_rgbLabelColor, rgbText = pText->m_rgbTextColor;
    pText->DisplayString(CString(), FetchString(GetDescriptionRef()), rgbLabel, rgbText, -1, FALSE, FALSE);
    // An empty line separates the description from the usability text.
    pText->DisplayString(CString(), CString(), rgbLabel, rgbText, -1, FALSE, FALSE);
    WriteUsability(pText, CITEM_COLOR_USABILITY);
}

// A set usability bit bars its group and a clear one admits it. Lines are collected for both
// answers at once, and bMarker, once raised, stays raised and selects the allowed list at the end.
void CItem::GetUsabilityLines(DWORD& nHeaderRef, std::vector<DWORD>& aLines)
{
    aLines.clear();
    nHeaderRef = 0;
    const DWORD u = GetUsability();
    const DWORD k = GetKitUsability();
    // A header of 0 tells WriteUsability that there is nothing to write. An item without a file
    // ends here too, as both masks read 0.
    if (u == 0 && k == 0)
        return;
    std::vector<DWORD> aRestricted;
    std::vector<DWORD> aAllowed;
    BOOL bMarker = FALSE;
    auto place = [&](int nBit, DWORD nStrref) {
        if (u & (1u << nBit)) {
            aRestricted.push_back(nStrref);
        } else {
            aAllowed.push_back(nStrref);
            if (nBit == 24)
                bMarker = TRUE;
        }
    };
    auto any = [u](std::initializer_list<int> aBits) {
        for (int nBit : aBits)
            if (u & (1u << nBit))
                return true;
        return false;
    };
    // A group in which nothing is barred is passed over entirely; with at least one bit set, each
    // member is placed in one list or the other. The calls give the order of the lines, which is
    // not the order of the bits.
    if (any({13, 14, 15})) {
        place(14, 31532);
        place(15, 31534);
        place(13, 31536);
    }
    if (any({12, 16, 17})) {
        place(16, 31533);
        place(17, 31534);
        place(12, 31535);
    }
    // With only bit 23 set, 31570 is restricted, the other six are allowed and the clear bit 24
    // raises the marker. The ten classes and 9987 follow, so the result is header 31531 with 17
    // lines.
    if (any({23, 24, 25, 26, 27, 28, 29})) {
        const DWORD aRaces[] = {31570, 31574, 31573, 31571, 31569, 31572, 31576};
        for (int i = 0; i < 7; ++i)
            place(23 + i, aRaces[i]);
    }
    const DWORD aClasses[] = {34, 1083, 1079, 1080, 16799, 33, 1078, 1077, 1082, 32};
    for (int nBit = 0; nBit < 10; ++nBit) {
        // Allowed classes are collected whatever the marker says. Restricted ones are skipped once
        // it is raised, since that list will not be used then.
        if ((u & (1u << nBit)) == 0) {
            aAllowed.push_back(aClasses[nBit]);
            if (nBit == 9)
                bMarker = TRUE;
        } else if (!bMarker) {
            aRestricted.push_back(aClasses[nBit]);
        }
    }
    const DWORD aKits[] = {502, 504, 2012, 2022, 12786, 12785, 12787, 12788};
    // With this bit set, kits whose own bit is clear are the exceptions. For usability 0x7FF, kit
    // mask 0x3FC0 exempts none and gives header 31530 with ten classes and 9987; mask 0x3F80
    // exempts the first kit and gives header 31531 with 502 alone.
    if (u & (1u << 10)) {
        for (int i = 0; i < 8; ++i)
            if ((k & (1u << (6 + i))) == 0) {
                aAllowed.push_back(aKits[i]);
                bMarker = TRUE;
            }
        if ((k & (1u << 13)) && !bMarker)
            aRestricted.push_back(9987);
    } else {
        // Without bit 10 the kit bits work the other way round: a set bit names a barred kit, and
        // 9987 itself is allowed.
        for (int i = 0; i < 8; ++i)
            if (k & (1u << (6 + i)))
                aRestricted.push_back(aKits[i]);
        aAllowed.push_back(9987);
    }
    nHeaderRef = bMarker ? 31531 : 31530;
    aLines = bMarker ? aAllowed : aRestricted;
}

void CItem::WriteUsability(CUIControlTextDisplay* pText, DWORD dwColor)
{
    DWORD nHeaderRef = 0;
    std::vector<DWORD> aLines;
    GetUsabilityLines(nHeaderRef, aLines);
    // Tested after the lines are worked out, so a missing display only costs the work. The header
    // is written in the caller's colour, the lines below it indented and with colour values of 0.
    if (pText == nullptr || pText->m_plstStrings == nullptr || nHeaderRef == 0)
        return;
    pText->DisplayString(CString(), FetchString(nHeaderRef), dwColor, dwColor, -1, FALSE, FALSE);
    for (DWORD nStrref : aLines)
        pText->DisplayString(CString(), "  " + FetchString(nStrref), 0, 0, -1, FALSE, FALSE);
}
