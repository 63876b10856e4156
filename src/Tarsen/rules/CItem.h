// CItem.h — one item as the game holds it (in a slot, a container, a store, a bag, a
// message): a reference to its item file and the values of this one copy: three usage
// counts, a wear value and instance flags. Everything else is read from the file on each
// question, demanding it for the call; an item with no name or whose file is missing or
// refused answers neutral values (0, an empty name, -1 for the description). Used by the
// thread that holds the object that contains it; no lock of its own.
#pragma once
#include <vector>

#include "Tarsen/res/CResItem.h"
#include "Tarsen/res/TarsenResTypes.h"
#include "sarnic/res/CResHelper.h"
#include "sarnic/res/CResRef.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CByteReader;
class CByteWriter;
class CGameEffect;
class CGameSprite;
class CUIControlTextDisplay;

constexpr DWORD CITEM_IDENTIFIED = 0x1;
constexpr DWORD CITEM_NOT_IDENTIFIED = 0x8; // set by the constructors when not identified
constexpr WORD CITEM_TYPE_SCROLL = 11;
constexpr WORD CITEM_TYPE_BAG = 58;
constexpr DWORD CITEM_FLAG_NOT_IN_STORES = 0x800; // header flag: no store or bag takes it
constexpr int CITEM_COUNTS = 3;
constexpr int CITEM_MAX_TYPE = 73;
constexpr DWORD CITEM_COLOR_USABILITY = 51400; // red 200, green 200, blue 0
extern const char* const CITEM_GOLD;    // the gold item, whose quantity is rolled
extern const char* const CITEM_NO_DROP; // what random treasure yields for nothing

// The 20-byte saved form of an item (creature files, containers, item messages).
struct CItemRecord {
    static constexpr int BYTES = 20;
    CResRef m_resRef;     // 0
    WORD m_wear = 0;      // 8
    WORD m_useCount1 = 0; // 10
    WORD m_useCount2 = 0; // 12
    WORD m_useCount3 = 0; // 14
    DWORD m_flags = 0;    // 16

    void Read(CByteReader& reader);
    void Write(CByteWriter& writer) const;
};

// The packed record GetWeaponInfo fills.
struct CItemWeaponInfo {
    WORD nItemType = 0;
    DWORD dwItemFlags = 0;
    DWORD dwReserved = 0;
    DWORD nEnchantment = 0;
};

class CItem {
public:
    // No name, counts 1, 1, 1.
    CItem();
    // A new item from its values: the name upper-cased, its quantity rolled for gold and the
    // random-quantity names, passed through random treasure ("no_drop" makes it no item), a
    // stack never 0, identified without lore (else flag 8).
    CItem(const CResRef& resRef, WORD nCount0, WORD nCount1, WORD nCount2, WORD nWear, DWORD dwFlags);
    // The same from a saved record; the caller owns the item.
    static CItem* CItemFromRecord(const CItemRecord* pRecord);
    // Its own hold on the file; the rolls run again on the copy's name, but a rolled quantity
    // has no count 1 left to add.
    CItem(const CItem& other);
    CItem& operator=(const CItem&) = delete;
    virtual ~CItem();

    void GetItemRecord(CItemRecord* pRecord) const;
    // Points the item at another file, none of the constructors' rules; bKeep queues a load.
    void SetResRef(const CResRef& resRef, BOOL bKeep);
    const CResRef& GetResRef() const { return m_resRef; }

    // TRUE when the item has a file whose data can be had (the demand is then held).
    BOOL Demand();
    // One demand fewer; FALSE without a file.
    BOOL Release();
    void ReleaseAll();

    LONG GetAbilityCount();
    // Ability record n (56 bytes), null out of range or of type 0. The caller holds a demand.
    const BYTE* GetAbility(int nAbility);
    WORD GetUsageCount(int nAbility);
    void SetUsageCount(int nAbility, WORD nValue);
    WORD GetMaxUsageCount(int nAbility);
    WORD GetItemType();
    DWORD GetItemFlags();
    DWORD GetUsability();
    DWORD GetKitUsability();
    WORD GetAppearanceCode();
    DWORD GetNameRef();
    DWORD GetIdentifiedNameRef();
    DWORD GetDescriptionRef();
    CResRef GetDescriptionPicture();
    CResRef GetIcon();
    // "gsack01" when the field is empty or there is no file.
    CResRef GetGroundIcon();
    CResRef GetUsedUpItem();
    WORD GetMaxStackAmount();
    DWORD GetPrice();
    // Of the whole stack, at most 0xFFFFFFFF.
    DWORD GetWeight();
    WORD GetLoreValue();
    BYTE GetMinLevel();
    BYTE GetMinStrength();
    BYTE GetMinIntelligence();
    BYTE GetMinDexterity();
    BYTE GetMinWisdom();
    BYTE GetMinConstitution();
    BYTE GetMinCharisma();
    void GetWeaponInfo(CItemWeaponInfo* pInfo);
    int GetCriticalRangeBonus(const BYTE* pAbility);
    int GetCriticalMultiplier();
    int GetMaxEffectPower();
    // Effect b of ability a as a new effect the caller owns, stamped with the ability's
    // types and flags, the item as parent and caster level 10; null past the counts.
    CGameEffect* CreateAbilityEffect(int nAbility, int nEffect);
    // The layer kind 0 none, 1 armour, 2 helmet, 3 shield, 4 weapon, and its code.
    int GetAnimationSlot(CString& sCode, CGameSprite* pSprite);
    // Puts the item's look on the creature and, unless bNoEffects, gives it the equipping effects.
    void Equip(CGameSprite* pSprite, int nSlot, BOOL bNoEffects);
    // Takes the look off and, unless bKeepEffects, one of each while-equipped effect.
    void Unequip(CGameSprite* pSprite, int nSlot, BOOL bRebuildAnimation, BOOL bKeepEffects);
    void WriteDescription(CUIControlTextDisplay* pText);
    void WriteUsability(CUIControlTextDisplay* pText, DWORD dwColor);
    // The usability text's strrefs: the header line and the lines below it, in order.
    void GetUsabilityLines(DWORD& nHeaderRef, std::vector<DWORD>& aLines);

    WORD m_useCount1 = 1;
    WORD m_useCount2 = 1;
    WORD m_useCount3 = 1;
    SHORT m_wear = 0;
    DWORD m_flags = 0;
    WORD m_nSpare = 0;

private:
    // The header when the file can be had, with one demand held; else null.
    const BYTE* DemandHeader();
    DWORD ReadHeader(DWORD nOffset, int nBytes);
    CResRef ReadHeaderName(DWORD nOffset);
    void TakeValues(const CResRef& resRef, WORD nCount0, WORD nCount1, WORD nCount2, WORD nWear, DWORD dwFlags);
    // Steps shared by every constructor: rolls, random treasure, "no_drop", gold, the file.
    void ApplyNameRules(CString sName);
    void RandomizeQuantity(const CString& sName);
    // The equipping effect i, built and stamped as Equip and Unequip give it.
    CGameEffect* BuildEquipEffect(CResItem* pRes, int nEffect, LONG nCreatureId);
    // The melee percentages of ability n and its three ranged marks (six values), the
    // defaults without one.
    void GetMeleePercentages(int nAbility, WORD* pPercentages);

    CResHelper<CResItem, TARSEN_RESTYPE_ITM> m_cResHelper;
    CResRef m_resRef;      // kept when the file is missing, so that a save keeps the item
    LONG m_nAbilityCount = 0;
};
