// The party's inventory as the inventory, container and store screens move items: the hand item
// (the screen's) is exchanged with a slot of a member or of a container under the slot table's
// rules, stacks split and merge, and the party's gold and the items waiting to be deleted are
// kept here. Every operation runs on the update thread; a member is held shared while it is
// checked and exclusively while it changes, and every hold is let go on every path. In a
// session a backpack or container exchange on another player's object goes to that player.
#include "Tarsen/game/COrvGame.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEquipment.h"
#include "Tarsen/messages/CMessageChangePartyGold.h"
#include "Tarsen/messages/CMessageSetContainerItem.h"
#include "Tarsen/messages/CMessageSetInventory.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/SnUtil.h"

namespace {

using Equipment = CGameSpriteEquipment;

constexpr WORD INVENTORY_FIRST_BACKPACK = 18;
constexpr WORD INVENTORY_LAST_BACKPACK = 41;
// This value lies outside the range that IsBackpackSlot accepts, so TakeItemFromCharacter lets it
// through by a test of its own, and TakeFromBackpack must turn it into a real slot before it
// indexes the items.
constexpr WORD INVENTORY_ANY_BACKPACK = 0x7FFF;
// The INVENTORY_FILE bits are tested against GetItemFlags. INVENTORY_OWN_FIXED is tested against
// the m_flags of one copy, so the value 0x10 means a different thing in each of the two words and
// they must not be mixed.
constexpr DWORD INVENTORY_FILE_TWO_HANDED = 0x2;
constexpr DWORD INVENTORY_FILE_REMOVABLE = 0x4;
constexpr DWORD INVENTORY_FILE_CURSED = 0x10;
constexpr DWORD INVENTORY_FILE_QUICK_UNIDENTIFIED = 0x100;
constexpr DWORD INVENTORY_FILE_QUICK_IDENTIFIED = 0x200;
constexpr DWORD INVENTORY_OWN_FIXED = 0x10; // this copy cannot leave the backpack
// The ceiling is the largest positive signed 32-bit number, so the gold still reads as positive
// when it is taken as a LONG.
constexpr DWORD INVENTORY_MAX_GOLD = 0x7FFFFFFF;

// The three companions who keep the item paired with them, by script name.
struct CInventoryBoundItem {
    const char* pszScriptName;
    const char* pszItem;
    DWORD nRefusal;
};
constexpr CInventoryBoundItem INVENTORY_BOUND_ITEMS[] = {
    {"Tarven", "MISC84", 10218},
    {"Isaura", "MISC88", 10219},
    {"Corwen", "MISC89", 10222},
};

BOOL IsShieldType(WORD nType) { return nType == 41 || nType == 47 || nType == 49 || nType == 53; }
BOOL IsLauncherType(WORD nType) { return nType == 15 || nType == 18 || nType == 27; }
// The range 15 to 27 takes in the three launcher types, so a launcher passes as a hand weapon here
// and is told apart later by IsLauncherType.
BOOL IsHandWeaponType(WORD nType)
{
    return (nType >= 15 && nType <= 27) || nType == 29 || nType == 30 || nType == 44 || nType == 57 || nType == 69;
}
// Weapon slots go in pairs counted from 43: an even distance is a main hand, an odd one the off
// hand beside it. Slot 45 gives 2 % 2 = 0 and slot 46 gives 3 % 2 = 1, and both belong to set (45
// - 43) / 2 = 1. The partner is therefore nSlot + 1 or nSlot - 1.
BOOL IsMainHandSlot(int nSlot) { return nSlot >= Equipment::SLOT_WEAPON && nSlot <= 50 && (nSlot - 43) % 2 == 0; }
BOOL IsOffHandSlot(int nSlot) { return nSlot >= Equipment::SLOT_WEAPON && nSlot <= 50 && (nSlot - 43) % 2 == 1; }
BOOL IsQuickItemSlot(int nSlot) { return nSlot >= Equipment::SLOT_MISC && nSlot <= 17; }
BOOL IsBackpackSlot(int nSlot) { return nSlot >= INVENTORY_FIRST_BACKPACK && nSlot <= INVENTORY_LAST_BACKPACK; }
BOOL IsStackable(CItem& item) { return item.GetMaxStackAmount() >= 2; }
BOOL StacksWith(CItem& first, CItem& second)
{
    // A stack has one identified state for its whole count, so an identified and an unidentified
    // stack of the same resource must stay apart.
    return first.GetResRef() == second.GetResRef() &&
           (first.m_flags & CITEM_IDENTIFIED) == (second.m_flags & CITEM_IDENTIFIED);
}
// The two bits are kept opposite: setting one without clearing the other would leave an item both
// identified and not.
void Identify(CItem& item) { item.m_flags = (item.m_flags | CITEM_IDENTIFIED) & ~CITEM_NOT_IDENTIFIED; }

// What a slot shows of its item: the name as far as it is identified, the icon, the resource
// and, for a stack, its count.
void DescribeItem(CItem& shown, DWORD& nNameRef, CResRef& icon, CResRef& item, WORD& nCount)
{
    nNameRef = (shown.m_flags & CITEM_IDENTIFIED) != 0 ? shown.GetIdentifiedNameRef() : shown.GetNameRef();
    icon = shown.GetIcon();
    item = shown.GetResRef();
    // For an item that does not stack, nCount keeps what the caller put there, which is why both
    // slot queries set it to 0 first.
    if (IsStackable(shown))
        nCount = shown.m_useCount1;
}

// The type (2 ranged, 4 a launcher's own) of the item's first ability of either type; 0 none.
BYTE FirstRangedKind(CItem& item)
{
    // The abilities are read between Demand and Release, and just the type byte is carried out. An
    // item that cannot be loaded counts as having no ranged ability.
    if (!item.Demand())
        return 0;
    BYTE nKind = 0;
    const LONG nAbilities = item.GetAbilityCount();
    for (LONG n = 0; n < nAbilities && nKind == 0; ++n) {
        const BYTE* pAbility = item.GetAbility((int)n);
        if (pAbility != nullptr && (pAbility[0] == 2 || pAbility[0] == 4))
            nKind = pAbility[0];
    }
    item.Release();
    return nKind;
}

// The second byte of the first ability (its use-identification bits); -1 without one.
int FirstAbilityUseBits(CItem& item)
{
    if (!item.Demand())
        return -1;
    const BYTE* pAbility = item.GetAbility(0);
    // The value -1 cannot be confused with an ability whose byte is 0, because a byte read this
    // way is never negative. CheckSwapRules relies on that when it tests for less than 0.
    const int nBits = pAbility != nullptr ? pAbility[1] : -1;
    item.Release();
    return nBits;
}

// A TRUE answer also proves that g_pTarsenSarnic is not null, and TakeItemFromCharacter and
// AddItemToCharacter use the pointer on the strength of it.
BOOL InventoryInSession() { return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen(); }

// A new stack of nCount taken from the slot's, with its name and identified state.
CItem* SplitStack(CItem& slotItem, WORD nCount)
{
    CItem* pTaken = new CItem(slotItem);
    // The count taken must be above 0 and below the slot's, which SplitOrMerge makes sure of;
    // otherwise one of the two stacks would end up empty or the subtraction would wrap. Taking 5
    // from 20 leaves 15 in the slot.
    pTaken->m_useCount1 = nCount;
    pTaken->m_flags = slotItem.m_flags;
    slotItem.m_useCount1 = (WORD)(slotItem.m_useCount1 - nCount);
    return pTaken;
}

// The hold on one creature for one operation: shared, then exclusive when it changes; both
// are let go when the hold ends.
class CInventoryHold {
public:
    // Constructing the hold takes nothing yet; Share and Deny do. Each flag records a single hold,
    // so each of the two is to be called at most once per object, or a second hold would not be
    // let go.
    CInventoryHold(COrvGame& game, LONG nId) : m_objects(game.GetObjectArray()), m_nId(nId) {}
    ~CInventoryHold()
    {
        // The exclusive hold was taken inside the shared one, so it is let go first.
        if (m_bDenied)
            m_objects.FreeDeny(m_nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (m_bShared)
            m_objects.FreeShare(m_nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    CInventoryHold(const CInventoryHold&) = delete;
    CInventoryHold& operator=(const CInventoryHold&) = delete;
    CGameSprite* Share() { return Take(&CGameObjectArray::GetShareWaiting, m_bShared); }
    CGameSprite* Deny() { return Take(&CGameObjectArray::GetDenyWaiting, m_bDenied); }

private:
    using CWaitingAccess = BYTE (CGameObjectArray::*)(LONG, BYTE, CGameObject**, DWORD);
    CGameSprite* Take(CWaitingAccess access, BOOL& bHeld)
    {
        CGameObject* pObject = nullptr;
        // An id of -1 is what GetPartyMemberId gives for a position out of range, and it fails
        // here without asking the object array.
        if (m_nId == -1 ||
            (m_objects.*access)(m_nId, CGameObjectArray::THREAD_ASYNCH, &pObject, CORVGAME_PARTY_WAIT_MS) !=
                CGameObjectArray::SUCCESS)
            return nullptr;
        // The flag is set before the cast, so an object that turns out not to be a creature gives
        // null to the caller and is still let go by the destructor.
        bHeld = TRUE;
        return dynamic_cast<CGameSprite*>(pObject);
    }

    CGameObjectArray& m_objects;
    LONG m_nId;
    BOOL m_bShared = FALSE;
    BOOL m_bDenied = FALSE;
};

// The usability rules both exchanges share (alignment, race, minimums) on one statistics block.
BOOL PassesAlignmentRaceAndMinimums(COrvGame& game, CGameSprite& sprite, CItem& item, const CDerivedStats& stats)
{
    const DWORD dwUsability = item.GetUsability();
    const CAIObjectType& type = sprite.GetAIType();
    if (!game.m_cRuleTables.IsUsableByAlignment(dwUsability, type.m_nAlignment))
        return FALSE;
    // Each pair joins a usability bit to the race it shuts out. With 0x2000000 set, a creature of
    // race 3 is refused, while the same bit means nothing to race 4.
    static constexpr std::pair<DWORD, BYTE> aRaceBits[] = {
        {0x800000, 2}, {0x1000000, 4}, {0x2000000, 3}, {0x4000000, 5},
        {0x8000000, 1}, {0x10000000, 6}, {0x20000000, 7},
    };
    for (const auto& race : aRaceBits)
        if ((dwUsability & race.first) != 0 && type.m_nRace == race.second)
            return FALSE;
    const C2daTable& minimums = game.m_cRuleTables.GetTable(CRuleTables::TABLE_ITEMABIL);
    // The minimums count just for items that have a row in this table; for the others the values
    // in the item are passed over.
    if (minimums.FindRowIndex(item.GetResRef().FormatResRef()) < 0)
        return TRUE;
    const std::pair<LONG, LONG> aMinimums[] = {
        {item.GetMinLevel(), stats.m_nLevel},     {item.GetMinStrength(), stats.m_nSTR},
        {item.GetMinIntelligence(), stats.m_nINT}, {item.GetMinDexterity(), stats.m_nDEX},
        {item.GetMinWisdom(), stats.m_nWIS},       {item.GetMinConstitution(), stats.m_nCON},
        {item.GetMinCharisma(), stats.m_nCHR},
    };
    // Meeting the minimum is enough: with a minimum of 13, a statistic of 13 passes and 12 is
    // refused.
    for (const auto& minimum : aMinimums)
        if (minimum.second < minimum.first)
            return FALSE;
    return TRUE;
}

// A refusal from the block's restriction lists (the entry's text), or -1.
LONG RestrictionRefusal(const CDerivedStats& stats, CItem& item)
{
    LONG nValue = -1;
    CGameEffect* pEffect = nullptr;
    // Restrictions on the exact resource are looked up before those on the item's type, so when
    // both exist the more specific text is the one reported.
    for (const CItemResRefRestrictionList* pList : {&stats.m_cItemResRefRestrictions, &stats.m_cItemResRefRestrictions2})
        if (pList->Find(item.GetResRef(), &nValue, &pEffect)) {
            // Find hands back an effect along with the value; it is deleted here because the value
            // is all the caller gets.
            delete pEffect;
            return nValue;
        }
    for (const CItemTypeRestrictionList* pList : {&stats.m_cItemTypeRestrictions, &stats.m_cItemTypeRestrictions2})
        if (pList->Find((DWORD)item.GetItemType(), &nValue, &pEffect)) {
            delete pEffect;
            return nValue;
        }
    return -1;
}

} // namespace

// This judges the type alone, not who holds the item or what lies beside the slot; CheckHandRules
// adds those. bDryRun is TRUE when a placement is tested and FALSE when it is carried out.
BOOL COrvGame::SlotAcceptsItemType(int nSlot, WORD nType, BOOL bDryRun)
{
    switch (nSlot) {
    case Equipment::SLOT_AMULET:
        return nType == 1 || nType == 70;
    case Equipment::SLOT_ARMOR:
        return nType >= 60 && nType <= 68;
    case Equipment::SLOT_BELT:
        return nType == 3;
    case Equipment::SLOT_BOOTS:
        return nType == 4;
    case Equipment::SLOT_CLOAK:
        return nType == 32;
    case Equipment::SLOT_GAUNTLETS:
        return nType == 6 || nType == 73;
    case Equipment::SLOT_HELMET:
        return nType == 7 || nType == 72;
    case Equipment::SLOT_RING_LEFT:
    case Equipment::SLOT_RING_RIGHT:
        return nType == 10;
    case Equipment::SLOT_SHIELD:
        return TRUE;
    case Equipment::SLOT_FIST:
        return FALSE;
    default:
        break;
    }
    if (nSlot >= Equipment::SLOT_AMMO && nSlot < Equipment::SLOT_MISC)
        return nType == 5 || nType == 14 || nType == 31;
    // Type 13 passes in a dry run and is turned down in the real exchange, so the two answers can
    // differ for the same item and slot.
    if (IsQuickItemSlot(nSlot))
        return nType == 0 || nType == 8 || nType == 9 || nType == 11 || nType == 35 || nType == 71 ||
               (bDryRun && nType == 13);
    if (nSlot >= INVENTORY_FIRST_BACKPACK && nSlot <= Equipment::SLOT_MISC_LAST)
        return TRUE;
    if (IsMainHandSlot(nSlot))
        return IsHandWeaponType(nType);
    // Type 15 is the one hand weapon type barred from the off hand by its type. The rest go on to
    // the two-handed and ranged tests in CheckHandRules.
    if (IsOffHandSlot(nSlot))
        return (IsHandWeaponType(nType) && nType != 15) || IsShieldType(nType);
    return FALSE;
}

LONG COrvGame::GetPartyMemberId(SHORT nPosition) const
{
    // An invalid position becomes -1, which the holds treat as a creature that cannot be reached,
    // so callers need no range check of their own.
    return nPosition >= 0 && nPosition < CORVGAME_MAXCHARACTERS ? m_aCharacterIds[nPosition] : -1;
}

// Returns -1 when nothing stands in the way, otherwise the number of the refusal to show. The slot
// must already be checked against CGAMESPRITEEQUIPMENT_SLOTS and the creature held, since
// neighbouring slots are read. CanPlaceItem calls it as a dry run and CheckSwapRules for real, and
// some refusals have a different number in each.
DWORD COrvGame::CheckHandRules(CGameSprite& sprite, WORD nSlot, CItem* pHand, BOOL bDryRun)
{
    CItem** apItems = sprite.GetEquipment()->m_items;
    // The fist slot is refused before the empty hand is let through, so its item can be neither
    // replaced nor picked up.
    if (nSlot == Equipment::SLOT_FIST)
        return CORVGAME_ITEM_DOES_NOT_FIT;
    if (pHand == nullptr)
        return (DWORD)-1;
    const WORD nType = pHand->GetItemType();
    if (!SlotAcceptsItemType(nSlot, nType, bDryRun))
        return CORVGAME_ITEM_DOES_NOT_FIT;
    const DWORD dwFlags = pHand->GetItemFlags();
    const BOOL bTwoHanded = (dwFlags & INVENTORY_FILE_TWO_HANDED) != 0;
    if (IsQuickItemSlot(nSlot)) {
        static const char* const aSwapRefused[] = {"SPWI110Z", "MISC86"};
        static const char* const aDryRunRefused[] = {"SCRL75", "MISC3P", "MISC86"};
        const CString sName = pHand->GetResRef().FormatResRef();
        // The two modes have separate lists of refused resources. The real exchange also loads the
        // item and wants at least one ability, and an item that fails to load is refused as not
        // fitting.
        if (bDryRun) {
            for (const char* pszName : aDryRunRefused)
                if (sName.CompareNoCase(pszName) == 0)
                    return CORVGAME_ITEM_DOES_NOT_FIT;
        } else {
            for (const char* pszName : aSwapRefused)
                if (sName.CompareNoCase(pszName) == 0)
                    return CORVGAME_ITEM_DOES_NOT_FIT;
            if (pHand->Demand()) {
                const LONG nAbilities = pHand->GetAbilityCount();
                pHand->Release();
                if (nAbilities < 1)
                    return CORVGAME_ITEM_DOES_NOT_FIT;
            } else {
                return CORVGAME_ITEM_DOES_NOT_FIT;
            }
        }
        // For a quick item slot, a 0 from CheckItemRestrictions is the refusal; any other value
        // lets the checks go on.
        if (CheckItemRestrictions(&sprite, pHand) == 0)
            return CORVGAME_ITEM_NOT_USABLE;
    }
    // What follows matters when the off hand is filled. The index nSlot + 1 is valid because a
    // main hand slot is at most 49.
    if (IsMainHandSlot(nSlot) && apItems[nSlot + 1] != nullptr) {
        CItem& offHand = *apItems[nSlot + 1];
        const BOOL bShieldBeside = IsShieldType(offHand.GetItemType());
        if (IsLauncherType(nType)) {
            // A launcher may share its set with a shield but not with a second weapon. Beside a
            // shield the modes part: the real exchange lets type 18 alone through, and the dry run
            // turns away a two-handed launcher.
            if (!bShieldBeside)
                return bDryRun ? 1313 : 28765;
            if (!bDryRun && nType != 18)
                return 9380;
            if (bDryRun && bTwoHanded)
                return 9380;
        } else {
            // A weapon that is no launcher can still have a ranged ability. That is refused beside
            // a second weapon and allowed beside a shield, whereas a two-handed one is refused
            // beside either, with the text chosen by what is there.
            if (!bShieldBeside) {
                const BYTE nKind = FirstRangedKind(*pHand);
                if (nKind == 2)
                    return bDryRun ? 1312 : 28765;
                if (nKind == 4)
                    return bDryRun ? 1313 : 28766;
            }
            if (bTwoHanded)
                return bShieldBeside ? 9380 : 28758;
        }
    }
    // The mirror case looks at the main hand, nSlot - 1. A shield skips the tests for two-handed
    // and ranged abilities that a second weapon must pass, but a two-handed item in the main hand
    // stops both.
    if (IsOffHandSlot(nSlot)) {
        const BOOL bShield = IsShieldType(nType);
        if (!bShield && bTwoHanded)
            return 26342;
        if (!bShield && FirstRangedKind(*pHand) != 0)
            return 1314;
        // CheckSwapRules refuses weapon slots whenever this slot is filled. Testing it here first
        // gives a two-handed item there its own message, because these rules run before that one.
        CItem* pOverride = apItems[Equipment::SLOT_MISC_LAST];
        if (!bDryRun && pOverride != nullptr && (pOverride->GetItemFlags() & INVENTORY_FILE_TWO_HANDED) != 0)
            return 9381;
        CItem* pMain = apItems[nSlot - 1];
        // When the main hand slot points at the same object as the fist slot, it counts as empty
        // and sets no limit on the off hand.
        if (pMain != nullptr && pMain != apItems[Equipment::SLOT_FIST]) {
            if ((pMain->GetItemFlags() & INVENTORY_FILE_TWO_HANDED) != 0)
                return 9381;
            if (!bShield) {
                const BYTE nKind = FirstRangedKind(*pMain);
                if (nKind == 2)
                    return 1310;
                if (nKind == 4)
                    return 1311;
            }
        }
    }
    return (DWORD)-1;
}

BYTE COrvGame::IsItemUsable(CGameSprite* pSprite, CItem* pItem, DWORD& nStrRef)
{
    nStrRef = (DWORD)-1;
    if (pSprite == nullptr || pItem == nullptr)
        return 1;
    // The live statistics are read while no effect pass is under way and the snapshot otherwise,
    // so a block being worked on is not used for the decision.
    const CDerivedStats& stats = pSprite->m_bEffectPassIdle ? pSprite->m_derivedStats : pSprite->m_derivedStatsSnapshot;
    if (!PassesAlignmentRaceAndMinimums(*this, *pSprite, *pItem, stats) || !CheckItemClass(pSprite, pItem)) {
        nStrRef = CORVGAME_ITEM_NOT_USABLE;
        return 0;
    }
    return 1;
}

BYTE COrvGame::TestItemForCharacter(SHORT nPosition, CItem* pItem, DWORD& nStrRef, BOOL bUpdateThread)
{
    // The text starts as unreachable and stays so if the hold or the cast fails. Once a creature
    // is found, IsItemUsable overwrites it with -1 or its own refusal.
    nStrRef = CORVGAME_ITEM_UNREACHABLE;
    const LONG nId = GetPartyMemberId(nPosition);
    const BYTE nThread = bUpdateThread ? CGameObjectArray::THREAD_ASYNCH : CGameObjectArray::THREAD_SYNCH;
    CGameObject* pObject = nullptr;
    if (nId == -1 || m_cObjectArray.GetShareWaiting(nId, nThread, &pObject, CORVGAME_PARTY_WAIT_MS) !=
                         CGameObjectArray::SUCCESS)
        return 0;
    CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject);
    const BYTE nResult = pSprite != nullptr ? IsItemUsable(pSprite, pItem, nStrRef) : 0;
    // The share must be freed under the same thread value it was taken with, which is why nThread
    // is kept in one variable. It is freed even when the object is not a creature.
    m_cObjectArray.FreeShare(nId, nThread, -1);
    return nResult;
}

// Answers whether the hand item could go into the slot without moving anything. The first failing
// rule decides nStrRef, so the order of the tests sets which text the player sees. An empty hand
// passes for a valid slot other than the fist slot.
BYTE COrvGame::CanPlaceItem(CGameSprite& sprite, WORD nSlot, CItem* pHand, DWORD& nStrRef)
{
    nStrRef = (DWORD)-1;
    if (nSlot >= CGAMESPRITEEQUIPMENT_SLOTS) {
        nStrRef = CORVGAME_ITEM_BAD_SLOT;
        return 0;
    }
    if (pHand != nullptr && !IsItemUsable(&sprite, pHand, nStrRef))
        return 0;
    const DWORD nRule = CheckHandRules(sprite, nSlot, pHand, TRUE);
    if (nRule != (DWORD)-1) {
        nStrRef = nRule;
        return 0;
    }
    if (pHand != nullptr) {
        const CDerivedStats& stats = sprite.m_bEffectPassIdle ? sprite.m_derivedStats : sprite.m_derivedStatsSnapshot;
        const LONG nRestriction = RestrictionRefusal(stats, *pHand);
        if (nRestriction != -1) {
            nStrRef = (DWORD)nRestriction;
            return 0;
        }
        // A quick slot also depends on whether the item is identified: flag 0x100 bars it while
        // unidentified, 0x200 once identified. An item with just 0x100 is refused at first and
        // accepted after it has been identified.
        if (IsQuickItemSlot(nSlot)) {
            const DWORD dwFlags = pHand->GetItemFlags();
            const BOOL bIdentified = (pHand->m_flags & CITEM_IDENTIFIED) != 0;
            if ((!bIdentified && (dwFlags & INVENTORY_FILE_QUICK_UNIDENTIFIED) != 0) ||
                (bIdentified && (dwFlags & INVENTORY_FILE_QUICK_IDENTIFIED) != 0)) {
                nStrRef = 17316;
                return 0;
            }
        }
    }
    return 1;
}

BYTE COrvGame::TestItemSlot(SHORT nPosition, WORD nSlot, CItem*& pHand, DWORD& nStrRef)
{
    if (nSlot >= CGAMESPRITEEQUIPMENT_SLOTS) {
        nStrRef = CORVGAME_ITEM_BAD_SLOT;
        return 0;
    }
    // A shared hold is enough because CanPlaceItem leaves the creature and the hand as they are.
    // The hold outlives the call and ends on return.
    CInventoryHold hold(*this, GetPartyMemberId(nPosition));
    CGameSprite* pSprite = hold.Share();
    if (pSprite == nullptr) {
        nStrRef = CORVGAME_ITEM_UNREACHABLE;
        return 0;
    }
    return CanPlaceItem(*pSprite, nSlot, pHand, nStrRef);
}

// The rules for the real exchange, run before anything moves. They cover the item going in, then
// the one coming out, and return -1 or the first refusal. They also come before SplitOrMerge, so
// adding to a stack must satisfy the rules for its item too.
DWORD COrvGame::CheckSwapRules(CGameSprite& sprite, WORD nSlot, CItem* pHand)
{
    CItem** apItems = sprite.GetEquipment()->m_items;
    if (pHand != nullptr && !PassesAlignmentRaceAndMinimums(*this, sprite, *pHand, sprite.m_derivedStats))
        return CORVGAME_ITEM_NOT_USABLE;
    const DWORD nRule = CheckHandRules(sprite, nSlot, pHand, FALSE);
    if (nRule != (DWORD)-1)
        return nRule;
    if (pHand != nullptr) {
        const LONG nRestriction = RestrictionRefusal(sprite.m_derivedStats, *pHand);
        if (nRestriction != -1)
            return (DWORD)nRestriction;
    }
    // While SLOT_MISC_LAST holds an item, the ammunition and weapon slots are frozen, even for an
    // empty hand that would just pick something up.
    const BOOL bLockedGroup =
        (nSlot >= Equipment::SLOT_AMMO && nSlot < Equipment::SLOT_MISC) || nSlot >= Equipment::SLOT_WEAPON;
    if (bLockedGroup && apItems[Equipment::SLOT_MISC_LAST] != nullptr)
        return 10141;
    DWORD nExclusive = (DWORD)-1;
    if (pHand != nullptr && CheckExclusiveItem(&sprite, nSlot, pHand, nExclusive) != 0)
        return nExclusive;
    // From here the item already in the slot is judged, whether or not the hand is empty, since
    // either way it would have to come out.
    if (CItem* pPresent = apItems[nSlot]) {
        for (const CInventoryBoundItem& bound : INVENTORY_BOUND_ITEMS)
            if (CString(sprite.GetScriptName()).CompareNoCase(bound.pszScriptName) == 0 &&
                pPresent->GetResRef() == CResRef(bound.pszItem))
                return bound.nRefusal;
        const DWORD dwFlags = pPresent->GetItemFlags();
        if ((dwFlags & INVENTORY_FILE_CURSED) != 0) {
            // Trying to take out a cursed or fixed item reveals it: it becomes identified although
            // the exchange is refused.
            Identify(*pPresent);
            return CORVGAME_ITEM_CURSED;
        }
        // This flag grants permission, so it is the missing bit that refuses.
        if ((dwFlags & INVENTORY_FILE_REMOVABLE) == 0) {
            Identify(*pPresent);
            return CORVGAME_ITEM_CANNOT_REMOVE;
        }
    }
    // The real exchange reads the identified rule from the first ability's byte, not from the
    // flags CanPlaceItem uses. With nBits = 1 an unidentified item is refused and an identified
    // one passes; with nBits = 2 it is the other way round; 3 refuses both.
    if (pHand != nullptr && IsQuickItemSlot(nSlot)) {
        const int nBits = FirstAbilityUseBits(*pHand);
        if (nBits < 0)
            return 17317;
        const BOOL bIdentified = (pHand->m_flags & CITEM_IDENTIFIED) != 0;
        if ((!bIdentified && (nBits & 0x1) != 0) || (bIdentified && (nBits & 0x2) != 0))
            return 17316;
    }
    return (DWORD)-1;
}

// Deals with the cases where counts move instead of whole items. nHandled 0 comes with a result of
// 1 and tells the caller to exchange the two pointers itself. nHandled 1 means the matter is
// settled: result 1 is done, result 0 is refused with the reason in nOut and nothing changed.
BYTE COrvGame::SplitOrMerge(CItem*& pSlotItem, CItem*& pHand, WORD nCount, LONG& nOut, BYTE& nHandled)
{
    nHandled = 0;
    if (pSlotItem == nullptr)
        return 1;
    // Just a part of the stack is split off here. With 20 in the slot, nCount 5 leaves 15 and puts
    // 5 in the hand, while nCount 20 fails the comparison and the whole item moves by the caller's
    // exchange, so no empty stack stays behind.
    if (pHand == nullptr && IsStackable(*pSlotItem) && nCount < pSlotItem->m_useCount1) {
        nHandled = 1;
        // A count of 0 comes from a peer or a slip of the screen: there is nothing to take.
        if (nCount == 0) {
            nOut = (LONG)CORVGAME_ITEM_DOES_NOT_FIT;
            return 0;
        }
        pHand = SplitStack(*pSlotItem, nCount);
        return 1;
    }
    if (pHand != nullptr && StacksWith(*pHand, *pSlotItem) && IsStackable(*pSlotItem)) {
        nHandled = 1;
        // The count is a peer's as often as ours: none, or more than the hand holds, is refused.
        if (nCount == 0 || nCount > pHand->m_useCount1) {
            nOut = (LONG)CORVGAME_ITEM_DOES_NOT_FIT;
            return 0;
        }
        const WORD nMax = pSlotItem->GetMaxStackAmount();
        // A slot at or above its maximum gives a room of 0; a plain subtraction would wrap round
        // to a huge WORD.
        const WORD nRoom = pSlotItem->m_useCount1 < nMax ? (WORD)(nMax - pSlotItem->m_useCount1) : 0;
        // With a maximum of 20, 15 in the slot and 10 in the hand, a count of 10 meets a room of
        // 5: the slot ends at 20 and the hand keeps 5. A full slot moves nothing and still counts
        // as handled, so the two stacks do not change places.
        const WORD nMoved = std::min<WORD>(nCount, nRoom);
        pSlotItem->m_useCount1 = (WORD)(pSlotItem->m_useCount1 + nMoved);
        pHand->m_useCount1 = (WORD)(pHand->m_useCount1 - nMoved);
        if (pHand->m_useCount1 == 0) {
            // The emptied item goes on the pending list and is not deleted here, and the caller's
            // pointer is cleared because the list now owns the object.
            AddPendingItem(pHand);
            pHand = nullptr;
        }
        return 1;
    }
    return 1;
}

// The common end of a change to a creature's items, to be called while it is still held. A
// creature run by another player is not announced from this machine. TakeFromBackpack can pass
// FALSE for bRebuild because its exit guard rebuilds the animation anyway.
void COrvGame::FinishInventoryChange(CGameSprite& sprite, BOOL bRebuild)
{
    CScreenBase::TellInventoryChanged(sprite.GetId());
    if (InventoryInSession() && sprite.IsLocallyControlled())
        QueueMessageOrDrop(new CMessageSetInventory(sprite.GetId(), sprite.GetId()));
    if (bRebuild)
        sprite.RebuildAnimation();
    sprite.UpdateNumberOfAttacks();
}

BYTE COrvGame::SwapItemSlots(SHORT nPosition, WORD nSlot, CItem*& pHand, LONG& nOut, WORD nCount, BOOL)
{
    nOut = -1;
    if (nSlot >= CGAMESPRITEEQUIPMENT_SLOTS) {
        nOut = (LONG)CORVGAME_ITEM_BAD_SLOT;
        return 0;
    }
    CInventoryHold hold(*this, GetPartyMemberId(nPosition));
    CGameSprite* pSprite = hold.Share();
    if (pSprite == nullptr) {
        nOut = (LONG)CORVGAME_ITEM_UNREACHABLE;
        return 0;
    }
    // Unlike the backpack and container exchanges, this one is not sent on: a slot of another
    // player's member is simply refused.
    if (InventoryInSession() && !pSprite->IsLocallyControlled()) {
        nOut = (LONG)CORVGAME_ITEM_OTHER_PLAYER;
        return 0;
    }
    const DWORD nRefusal = CheckSwapRules(*pSprite, nSlot, pHand);
    if (nRefusal != (DWORD)-1) {
        nOut = (LONG)nRefusal;
        return 0;
    }
    // bWorn says whether the item's effects must come off and go on with the exchange. Slots up to
    // the right ring always count. A weapon slot counts when its set is the selected one, for
    // example slot 45 with set 1, unless the hand holds a launcher.
    BOOL bWorn = nSlot <= Equipment::SLOT_RING_RIGHT;
    if (nSlot >= Equipment::SLOT_WEAPON && (nSlot - 43) / 2 == pSprite->m_selectedWeaponSet)
        bWorn = pHand == nullptr || !IsLauncherType(pHand->GetItemType());
    // A cursed item is not stopped: it is identified, treated as worn, and nOut carries the curse
    // text while the exchange goes on. The caller can therefore get a result of 1 together with a
    // text in nOut.
    if (pHand != nullptr && (pHand->GetItemFlags() & INVENTORY_FILE_CURSED) != 0) {
        Identify(*pHand);
        nOut = (LONG)CORVGAME_ITEM_CURSED;
        bWorn = TRUE;
    }
    // The shared hold stays in place while the exclusive one is added, so pSprite remains valid
    // and the rules just checked still apply to the creature.
    if (hold.Deny() == nullptr) {
        nOut = (LONG)CORVGAME_ITEM_UNREACHABLE;
        return 0;
    }
    CGameSpriteEquipment& equipment = *pSprite->GetEquipment();
    CItem*& pSlotItem = equipment.m_items[nSlot];
    BYTE nHandled = 0;
    BYTE nResult = SplitOrMerge(pSlotItem, pHand, nCount, nOut, nHandled);
    if (nHandled) {
        // A refused split or merge has altered nothing, so there is nothing to announce.
        if (nResult)
            FinishInventoryChange(*pSprite, FALSE);
        return nResult;
    }
    nResult = ExchangeSlot(*pSprite, nSlot, pHand, bWorn);
    // The change is announced whatever ExchangeSlot returned, because by the time it can return 0
    // the items have already changed places.
    FinishInventoryChange(*pSprite, FALSE);
    return nResult;
}

// Exchanges the hand with the slot and keeps the selected weapon, launchers and quick buttons in
// step. The creature must be held exclusively. Everything tied to the old item is undone before
// the pointers move, because the unequip calls work by slot number and need the old item still
// there.
BYTE COrvGame::ExchangeSlot(CGameSprite& sprite, WORD nSlot, CItem*& pHand, BOOL bWorn)
{
    CGameSpriteEquipment& equipment = *sprite.GetEquipment();
    CItem*& pSlotItem = equipment.m_items[nSlot];
    const BOOL bWeaponSlot = nSlot >= Equipment::SLOT_WEAPON;
    // If the selected weapon is the one leaving, the selection falls back to the fists first, so
    // it never points at a slot whose contents have changed.
    if (equipment.m_selectedWeapon == nSlot) {
        equipment.m_selectedWeapon = Equipment::SLOT_FIST;
        equipment.m_selectedWeaponAbility = 0;
    }
    if (!bWorn && pSlotItem != nullptr && bWeaponSlot) {
        const int nButton = nSlot - Equipment::SLOT_WEAPON;
        SN_ASSERT(nButton < CGAMESAVECHARACTER_NUM_QUICK_WEAPONS22, "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_WEAPONS22");
        sprite.m_quickWeapons[nButton] = CQuickButtonData();
        sprite.UnequipItemAt(nSlot, FALSE, FALSE);
        // The leaving weapon may work through a launcher in another slot. That launcher is
        // unequipped as well, and the weapon is kept loaded while its first ability is looked at.
        if (pSlotItem->Demand()) {
            int nLauncherSlot = -1;
            if (sprite.GetLauncher(pSlotItem->GetAbility(0), nLauncherSlot) != nullptr)
                sprite.UnequipItemAt(nLauncherSlot, FALSE, FALSE);
            pSlotItem->Release();
        }
    }
    // This is the opposite case: the selected weapon stays but the launcher it depends on is
    // leaving. Both are unequipped and the fists selected, since the weapon could no longer be
    // used through it.
    CItem* pSelected = equipment.m_items[equipment.m_selectedWeapon];
    if (equipment.m_selectedWeapon != nSlot && pSelected != nullptr && pSlotItem != nullptr && pSelected->Demand()) {
        int nLauncherSlot = -1;
        CItem* pLauncher = sprite.GetLauncher(pSelected->GetAbility(equipment.m_selectedWeaponAbility), nLauncherSlot);
        pSelected->Release();
        if (pLauncher != nullptr && pLauncher == pSlotItem) {
            sprite.UnequipItemAt(nSlot, FALSE, FALSE);
            sprite.UnequipItemAt(equipment.m_selectedWeapon, FALSE, FALSE);
            equipment.m_selectedWeapon = Equipment::SLOT_FIST;
            equipment.m_selectedWeaponAbility = 0;
        }
    }
    // The old item's effects come off while it is still in the slot, and the new one's go on after
    // the exchange. In another order one item's effects would be handled against the other.
    if (bWorn)
        sprite.UnequipItemAt(nSlot, TRUE, FALSE);
    CItem* pOld = pSlotItem;
    pSlotItem = pHand;
    pHand = pOld;
    if (bWorn)
        sprite.EquipItemAt(nSlot, FALSE);
    if (!bWeaponSlot)
        return 1;
    const BYTE nSet = (BYTE)((nSlot - Equipment::SLOT_WEAPON) / 2);
    if (bWorn || nSet == sprite.m_selectedWeaponSet) {
        // This test comes after the exchange, so a 0 here reports that the weapon set was not
        // chosen again; the items keep their new places.
        if (pOld != nullptr && !sprite.CanUnequipWeapon(IsOffHandSlot(nSlot)))
            return 0;
        sprite.SetWeaponSet(nSet);
        return 1;
    }
    // A set that is not selected needs no change of weapon set, just its buttons brought up to
    // date.
    sprite.BuildQuickWeaponButtons();
    return 1;
}

// Exchanges the hand with a backpack slot, or with a place to be found when nSlot is
// INVENTORY_ANY_BACKPACK. bRouted marks a request that has already been sent to this machine: it
// is carried out here and not passed on again.
BYTE COrvGame::TakeItemFromCharacter(SHORT nPosition, CItem*& pHand, WORD nSlot, LONG& nOut, WORD nCount,
                                     BOOL bRouted, BOOL bAutoStack)
{
    nOut = -1;
    if (!IsBackpackSlot(nSlot) && nSlot != INVENTORY_ANY_BACKPACK) {
        nOut = (LONG)CORVGAME_ITEM_BAD_SLOT;
        return 0;
    }
    const LONG nId = GetPartyMemberId(nPosition);
    CGameSprite* pSprite = nullptr;
    {
        // The inner block limits the hold. The local exchange runs inside it, and on the other
        // path it has been let go before the request to the other player is sent, so the creature
        // is not kept locked during that call.
        CInventoryHold probe(*this, nId);
        pSprite = probe.Deny();
        if (pSprite == nullptr) {
            nOut = (LONG)CORVGAME_ITEM_UNREACHABLE;
            return 0;
        }
        if (!InventoryInSession() || pSprite->IsLocallyControlled() || bRouted)
            return TakeFromBackpack(*pSprite, pHand, nSlot, nOut, nCount, bAutoStack);
    }
    return g_pTarsenSarnic->m_cTarsenMessage.SendInventoryRequest('g', nId, nSlot, pHand, nOut, nCount);
}

BYTE COrvGame::TakeFromBackpack(CGameSprite& sprite, CItem*& pHand, WORD nSlot, LONG& nOut, WORD nCount,
                                BOOL bAutoStack)
{
    CItem** apItems = sprite.GetEquipment()->m_items;
    // The destructor rebuilds the animation on whichever return is taken, the refusals included,
    // while the caller still holds the creature.
    struct CRebuildOnExit {
        CGameSprite& sprite;
        ~CRebuildOnExit() { sprite.RebuildAnimation(); }
    } rebuild{sprite};
    if (nSlot != INVENTORY_ANY_BACKPACK && apItems[nSlot] != nullptr && pHand != nullptr &&
        apItems[nSlot]->GetItemType() == CITEM_TYPE_BAG) {
        // The count is read before the item is handed to the bag, so the remainder does not depend
        // on what AddItemToBag does to it. With 10 held and 4 stored, 6 stay in the hand.
        const WORD nBefore = pHand->m_useCount1;
        const int nStored = AddItemToBag(apItems[nSlot]->GetResRef(), pHand, nullptr);
        // When the bag takes nothing, the result is 0 and nOut stays -1, so this refusal carries
        // no text.
        if (nStored <= 0)
            return 0;
        if (!IsStackable(*pHand) || nStored >= nBefore) {
            AddPendingItem(pHand);
            pHand = nullptr;
        } else {
            pHand->m_useCount1 = (WORD)(nBefore - nStored);
        }
        FinishInventoryChange(sprite, FALSE);
        return 1;
    }
    WORD nTarget = nSlot;
    if (bAutoStack && pHand != nullptr && IsStackable(*pHand)) {
        // The walk fills partial stacks until one can take all that is left, and leaves that last
        // merge to SplitOrMerge. With a maximum of 20, a hand of 12 and stacks of 15 and 5, the
        // first goes to 20, the hand drops to 7, and the second becomes the target and ends at 12.
        for (WORD n = INVENTORY_FIRST_BACKPACK; n <= INVENTORY_LAST_BACKPACK && pHand != nullptr; ++n) {
            CItem* pHeld = apItems[n];
            if (pHeld == nullptr || !StacksWith(*pHeld, *pHand))
                continue;
            const WORD nMax = pHeld->GetMaxStackAmount();
            if (pHeld->m_useCount1 >= nMax)
                continue;
            if ((DWORD)pHeld->m_useCount1 + pHand->m_useCount1 <= nMax) {
                nTarget = n;
                break;
            }
            // The hand cannot reach 0 here: the sum was above the maximum, so the hand held more
            // than the room and at least 1 remains.
            pHand->m_useCount1 = (WORD)(pHand->m_useCount1 - (nMax - pHeld->m_useCount1));
            pHeld->m_useCount1 = nMax;
        }
        // What the walk moved is no longer in the hand to be counted.
        if (pHand != nullptr)
            nCount = std::min(nCount, pHand->m_useCount1);
    }
    // An empty slot is looked for just when auto-stacking found no target, so a full backpack can
    // still take items that fit on an existing stack.
    if (nTarget == INVENTORY_ANY_BACKPACK) {
        const int nFree = sprite.FindEmptySlot(INVENTORY_FIRST_BACKPACK, INVENTORY_LAST_BACKPACK);
        if (nFree < 0) {
            nOut = (LONG)CORVGAME_ITEM_BACKPACK_FULL;
            return 0;
        }
        nTarget = (WORD)nFree;
    }
    CItem*& pSlotItem = apItems[nTarget];
    // Either the item's own data or this particular copy can pin it in place. The test comes
    // before the merge, so nothing can be added to such an item either.
    if (pSlotItem != nullptr && ((pSlotItem->GetItemFlags() & INVENTORY_FILE_REMOVABLE) == 0 ||
                                 (pSlotItem->m_flags & INVENTORY_OWN_FIXED) != 0)) {
        nOut = (LONG)CORVGAME_ITEM_CANNOT_REMOVE;
        return 0;
    }
    BYTE nHandled = 0;
    const BYTE nResult = SplitOrMerge(pSlotItem, pHand, nCount, nOut, nHandled);
    // SplitOrMerge returns 1 whenever it leaves the work undone, so after this exchange the change
    // is announced as well. An empty slot takes the hand item this way.
    if (!nHandled)
        std::swap(pSlotItem, pHand);
    if (nResult)
        FinishInventoryChange(sprite, FALSE);
    return nResult;
}

// Works on a container, not on a character: nContainerId must name an object of container type. It
// takes the exclusive hold, then either exchanges here or sends the request to the player who
// controls the container.
BYTE COrvGame::AddItemToCharacter(LONG nContainerId, WORD nSlot, CItem*& pHand, LONG& nOut, WORD nCount,
                                  BOOL bRouted)
{
    CGameObject* pObject = nullptr;
    if (m_cObjectArray.GetDeny(nContainerId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) !=
        CGameObjectArray::SUCCESS)
        return 0;
    CGameContainer* pContainer =
        pObject->GetObjectType() == CGameObject::TYPE_CONTAINER ? dynamic_cast<CGameContainer*>(pObject) : nullptr;
    if (pContainer == nullptr) {
        m_cObjectArray.FreeDeny(nContainerId, CGameObjectArray::THREAD_ASYNCH, -1);
        return 0;
    }
    if (InventoryInSession() && !pContainer->IsLocallyControlled() && !bRouted) {
        // The hold is let go before the request goes out, so the container stays free for others
        // during the call.
        m_cObjectArray.FreeDeny(nContainerId, CGameObjectArray::THREAD_ASYNCH, -1);
        return g_pTarsenSarnic->m_cTarsenMessage.SendInventoryRequest('G', nContainerId, nSlot, pHand, nOut, nCount);
    }
    const BYTE nResult = ExchangeContainerSlot(*pContainer, nSlot, pHand, nOut, nCount);
    m_cObjectArray.FreeDeny(nContainerId, CGameObjectArray::THREAD_ASYNCH, -1);
    return nResult;
}

// Does the exchange on a container the caller holds exclusively. Items put into the slot travel as
// a copy in a message, while an item taken out is the container's own object and passes to the
// hand. A slot is therefore cleared before its item is given away or put up for deletion.
BYTE COrvGame::ExchangeContainerSlot(CGameContainer& container, WORD nSlot, CItem*& pHand, LONG& nOut, WORD nCount)
{
    nOut = -1;
    const LONG nId = container.GetId();
    CItem* pSlotItem = container.GetItem(nSlot);
    // A slot number past the present items has no entry to replace, so the message asks for the
    // first free slot instead.
    const SHORT nMessageSlot =
        (int)nSlot < container.GetItemCount() ? (SHORT)nSlot : CMessageSetContainerItem::FIRST_FREE_SLOT;
    if (pSlotItem != nullptr) {
        BYTE nHandled = 0;
        // A local copy is passed because SplitOrMerge takes the pointer by reference, and the
        // container's entry is written through SetItem.
        CItem* pHeld = pSlotItem;
        const BYTE nResult = SplitOrMerge(pHeld, pHand, nCount, nOut, nHandled);
        if (nHandled) {
            if (nResult)
                container.SetItem(nSlot, pHeld); // the peers hear the new count
            return nResult;
        }
    }
    // The empty hand takes the whole item. A blank CItem in the message tells of the emptied slot.
    // An empty slot gives success with the hand still empty and no message.
    if (pHand == nullptr) {
        if (pSlotItem != nullptr) {
            container.SetItem(nSlot, nullptr);
            QueueMessageOrDrop(new CMessageSetContainerItem(CItem(), nMessageSlot, 0, nId, nId));
        }
        pHand = pSlotItem;
        return 1;
    }
    // This is reached with something in the hand. The gold is paid to the party instead of being
    // exchanged, so a pile of 250 adds 250, the slot is cleared and the hand keeps its own item.
    if (pSlotItem != nullptr && pSlotItem->GetResRef() == CResRef(CITEM_GOLD)) {
        ChangePartyGold((LONG)pSlotItem->m_useCount1);
        container.SetItem(nSlot, nullptr);
        AddPendingItem(pSlotItem);
        QueueMessageOrDrop(new CMessageSetContainerItem(CItem(), nMessageSlot, 0, nId, nId));
        return 1;
    }
    // The container takes a copy through the message; the hand's own object is done with.
    if (pSlotItem != nullptr)
        container.SetItem(nSlot, nullptr);
    QueueMessageOrDrop(new CMessageSetContainerItem(*pHand, nMessageSlot, 0, nId, nId));
    // The message is built from the hand item on the line before, so the object must not be given
    // up any earlier. The old slot item then becomes the hand, or null if the slot was empty.
    AddPendingItem(pHand);
    pHand = pSlotItem;
    return 1;
}

// Decides whether a request from another player may be carried out. The sender must be a known
// player of the session. For a creature, it must be in the party, and then being the host,
// controlling that character or having the leader permission is enough.
BOOL COrvGame::CanPeerUseInventory(DWORD nSenderId, LONG nObjectId, BOOL bContainer)
{
    if (g_pTarsenSarnic == nullptr)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    // A sender id of 0 is treated as nobody and is not looked up.
    const int nSenderSlot = nSenderId != 0 ? network.FindPlayerLocationByID(nSenderId, FALSE) : -1;
    if (nSenderSlot < 0)
        return FALSE;
    if (bContainer)
        return TRUE; // any player of the session may use a container; the exchange checks it is one
    if (GetPartySlot(nObjectId) < 0)
        return FALSE;
    if (nSenderId == network.m_nHostPlayerId.load())
        return TRUE;
    const SHORT nCharacterSlot = GetCharacterSlotByOrder(nObjectId);
    if (nCharacterSlot >= 0 && m_cMultiplayerSettings.GetCharacterControlledByPlayer(nCharacterSlot) == nSenderSlot)
        return TRUE;
    return m_cMultiplayerSettings.GetPermission(nSenderSlot, CMultiplayerSettings::PERMISSION_LEADER) != 0;
}

void COrvGame::ChangePartyGold(LONG nAmount)
{
    if (nAmount == 0)
        return;
    // In a session the sum is not touched here: the amount goes out as a message, and adding it
    // here as well would count it twice once that message is applied.
    if (InventoryInSession()) {
        QueueMessageOrDrop(new CMessageChangePartyGold(0, 1, nAmount, -1, -1));
        return;
    }
    // The sum is done in 64 bits so that it neither wraps nor loses its sign before it is clamped.
    // With 100 in the purse, an amount of -250 gives -150 and ends as 0.
    const int64_t nGold = (int64_t)m_nPartyGold + nAmount;
    m_nPartyGold = (DWORD)std::clamp<int64_t>(nGold, 0, INVENTORY_MAX_GOLD);
}

// Ownership passes to the list, so callers clear or replace their pointer straight afterwards.
// Null is accepted and ignored.
void COrvGame::AddPendingItem(CItem* pItem)
{
    if (pItem == nullptr)
        return;
    CCriticalSectionGuard lock(m_csPendingItems);
    m_aPendingItems.emplace_back(pItem);
}

void COrvGame::DeletePendingItems()
{
    // Declared outside the locked block on purpose: the items are swapped in under the lock and
    // destroyed when the function ends, after the lock is let go, so deleting them does not hold
    // up AddPendingItem.
    std::vector<std::unique_ptr<CItem>> aDoomed;
    {
        CCriticalSectionGuard lock(m_csPendingItems);
        if (m_aPendingItems.empty())
            return;
        aDoomed.swap(m_aPendingItems);
    }
    for (const std::unique_ptr<CItem>& pItem : aDoomed)
        if (pItem == nullptr)
            SnReport(__LINE__, __FILE__, "DeletePendingItems: an empty entry on the pending items passed over");
}

size_t COrvGame::GetPendingItemCount()
{
    // The number is right at the moment of the lock and may have changed by the time the caller
    // uses it.
    CCriticalSectionGuard lock(m_csPendingItems);
    return m_aPendingItems.size();
}

LONG COrvGame::GetFirstFreeBackpackSlot(SHORT nPosition)
{
    CInventoryHold hold(*this, GetPartyMemberId(nPosition));
    CGameSprite* pSprite = hold.Share();
    // A negative answer covers both a full backpack and a member who could not be reached. The
    // hold ends on return, so a slot reported as free is not reserved.
    return pSprite != nullptr ? pSprite->FindEmptySlot(INVENTORY_FIRST_BACKPACK, INVENTORY_LAST_BACKPACK) : -1;
}

BYTE COrvGame::GetInventorySlotInfo(SHORT nPosition, WORD nSlot, CItem*& pItem, DWORD& nNameRef, CResRef& icon,
                                    CResRef& item, WORD& nCount, BOOL bWeaponView)
{
    // The outputs are cleared before the first check, so a failed call leaves blank values. pItem
    // is the exception and keeps what the caller had in it until a creature is found.
    nNameRef = (DWORD)-1;
    icon = CResRef();
    item = CResRef();
    nCount = 0;
    if (nSlot >= CGAMESPRITEEQUIPMENT_SLOTS)
        return 0;
    CInventoryHold hold(*this, GetPartyMemberId(nPosition));
    CGameSprite* pSprite = hold.Share();
    if (pSprite == nullptr)
        return 0;
    CItem** apItems = pSprite->GetEquipment()->m_items;
    CItem* pShown = apItems[nSlot];
    // In the weapon view an empty main hand can show the fist item: beside a shield in any set, or
    // with both hands empty in the selected set. With a weapon in the off hand the slot is shown
    // empty.
    if (pShown == nullptr && bWeaponView && IsMainHandSlot(nSlot)) {
        CItem* pOffHand = apItems[nSlot + 1];
        const BOOL bCurrent = (nSlot - 43) / 2 == pSprite->m_selectedWeaponSet;
        if ((bCurrent && pOffHand == nullptr) || (pOffHand != nullptr && IsShieldType(pOffHand->GetItemType())))
            pShown = apItems[Equipment::SLOT_FIST];
    }
    // This is the creature's own item, not a copy, so the caller must not delete it. An empty slot
    // gives null and still returns 1.
    pItem = pShown;
    if (pShown != nullptr)
        DescribeItem(*pShown, nNameRef, icon, item, nCount);
    return 1;
}

LONG COrvGame::GetCharacterRuleLimit(SHORT nPosition)
{
    CInventoryHold hold(*this, GetPartyMemberId(nPosition));
    // The answer is a fixed 8 for a member who can be reached and 0 otherwise; nothing of the
    // member itself is read.
    return hold.Share() != nullptr ? 8 : 0;
}

BYTE COrvGame::CanTakeContainerItem(LONG nContainerId, WORD nSlot, SHORT nPosition)
{
    CGameObject* pObject = nullptr;
    if (m_cObjectArray.GetDeny(nContainerId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) !=
        CGameObjectArray::SUCCESS)
        return 0;
    CGameContainer* pContainer = dynamic_cast<CGameContainer*>(pObject);
    CItem* pItem = pContainer != nullptr ? pContainer->GetItem(nSlot) : nullptr;
    const BOOL bGold = pItem != nullptr && pItem->GetResRef() == CResRef(CITEM_GOLD);
    // Both facts about the item are worked out before the container is let go, and pItem is
    // afterwards compared with null but not followed. The member is asked next, so the two objects
    // are not held at once.
    m_cObjectArray.FreeDeny(nContainerId, CGameObjectArray::THREAD_ASYNCH, -1);
    if (pItem == nullptr)
        return 0;
    // Gold takes up no backpack slot, so it passes without a look at the member.
    if (bGold)
        return 1;
    return GetFirstFreeBackpackSlot(nPosition) >= 0 ? 1 : 0;
}

WORD COrvGame::GetContainerItemCount(LONG nContainerId)
{
    CGameObject* pObject = nullptr;
    if (m_cObjectArray.GetShare(nContainerId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) !=
        CGameObjectArray::SUCCESS)
        return 0;
    CGameContainer* pContainer = dynamic_cast<CGameContainer*>(pObject);
    // A count of 0 can mean an empty container, an object of another kind or a failed hold; the
    // caller cannot tell them apart.
    const WORD nCount = pContainer != nullptr ? (WORD)pContainer->GetItemCount() : 0;
    m_cObjectArray.FreeShare(nContainerId, CGameObjectArray::THREAD_ASYNCH, -1);
    return nCount;
}

BYTE COrvGame::GetContainerItemInfo(LONG nContainerId, WORD nSlot, CItem*& pItem, DWORD& nNameRef, CResRef& icon,
                                    CResRef& item, WORD& nCount)
{
    nNameRef = (DWORD)-1;
    icon = CResRef();
    item = CResRef();
    nCount = 0;
    CGameObject* pObject = nullptr;
    if (m_cObjectArray.GetShare(nContainerId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) !=
        CGameObjectArray::SUCCESS)
        return 0;
    CGameContainer* pContainer = dynamic_cast<CGameContainer*>(pObject);
    CItem* pShown = pContainer != nullptr ? pContainer->GetItem(nSlot) : nullptr;
    // pItem is written when the object is a container, with null for an empty slot. The result of
    // 1 speaks for the container, not for the item, so the caller has to look at pItem as well.
    if (pContainer != nullptr)
        pItem = pShown;
    if (pShown != nullptr)
        DescribeItem(*pShown, nNameRef, icon, item, nCount);
    m_cObjectArray.FreeShare(nContainerId, CGameObjectArray::THREAD_ASYNCH, -1);
    return pContainer != nullptr ? 1 : 0;
}

SHORT COrvGame::GetContainerType(LONG nContainerId)
{
    CGameObject* pObject = nullptr;
    if (m_cObjectArray.GetShare(nContainerId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) !=
        CGameObjectArray::SUCCESS)
        return -1;
    CGameContainer* pContainer = dynamic_cast<CGameContainer*>(pObject);
    // The type is copied out while the container is held. The value -1 stands for both a failed
    // hold and an object that is no container.
    const SHORT nType = pContainer != nullptr ? (SHORT)pContainer->m_nContainerType : -1;
    m_cObjectArray.FreeShare(nContainerId, CGameObjectArray::THREAD_ASYNCH, -1);
    return nType;
}

BYTE COrvGame::CompressContainer(LONG nContainerId)
{
    CGameObject* pObject = nullptr;
    // The function returns this access code and not a 1 or 0 like its neighbours. It reports
    // SUCCESS once the object was held, even if that object was no container and nothing was
    // compressed.
    const BYTE nAccess = m_cObjectArray.GetDeny(nContainerId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
    if (nAccess != CGameObjectArray::SUCCESS)
        return nAccess;
    if (CGameContainer* pContainer = dynamic_cast<CGameContainer*>(pObject))
        pContainer->CompressItems();
    m_cObjectArray.FreeDeny(nContainerId, CGameObjectArray::THREAD_ASYNCH, -1);
    return nAccess;
}
