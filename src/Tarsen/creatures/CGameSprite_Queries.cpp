// CGameSprite_Queries.cpp — the small questions scripts, actions and screens ask a creature
// about its items, bags, targeting and update tick, and the small state changes beside them.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "Tarsen/scripts/CScript.h"
#include "Tarsen/TarsenScreens.h"

namespace {

// Answers are read from the creature's equipment slots, base data and derived stats at each call.
// What a bag holds is not kept on the creature: the bag methods walk the slots for items of the
// bag type and ask the game object by the bag's resource name. ShouldUpdate spreads creatures over
// the ticks and uses IsFrameInView to help decide which get full updates. SetInStore keeps a count
// shared by all creatures beside each one's own store state.
constexpr int PACK_FIRST = 18;
constexpr int PACK_LAST = 41;
constexpr int FIRST_18 = 18;
constexpr DWORD FLAG_ALWAYS_FULL_UPDATE = 0x200000; // in the base flags at 0x010
constexpr DWORD QUERIES_ITEM_FLAG_LEFT_OUT = 0x800;
constexpr DWORD QUERIES_CUTSCENE_MODE = 322; // the game's interaction mode while a scene runs

struct RaceName {
    BYTE nRace;
    const char* pszName;
};

// The codes have gaps, such as 8 to 100, so GetRaceName searches by nRace instead of indexing.
const RaceName s_aQueriesRaceNames[] = {
    {1, "HUMAN"}, {2, "ELF"}, {3, "HALF_ELF"}, {4, "DWARF"}, {5, "HALFLING"}, {6, "GNOME"}, {7, "HALF_ORC"},
    {101, "ANKHEG"}, {102, "BASILISK"}, {103, "BEAR"}, {104, "CARRIONCRAWLER"}, {105, "DOG"},
    {106, "DOPPLEGANGER"}, {107, "ETTERCAP"}, {108, "GHOUL"}, {109, "GIBBERLING"}, {110, "GNOLL"},
    {111, "HOBGOBLIN"}, {112, "KOBOLD"}, {113, "OGRE"}, {115, "SKELETON"}, {116, "SPIDER"}, {117, "WOLF"},
    {118, "WYVERN"}, {119, "SLIME"}, {120, "FAIRY"}, {150, "BEETLE"}, {151, "CARRION_CRAWLER"},
    {152, "ELEMENTAL"}, {153, "GIANT"}, {154, "DRAKE"}, {155, "GOBLIN"}, {156, "GOLEM"}, {157, "LIZARDMAN"},
    {158, "MANTICORE"}, {159, "MYCONID"}, {160, "ORC"}, {161, "SALAMANDER"}, {162, "SHRIEKER"},
    {163, "SVIRFNEBLIN"}, {164, "TANARI"}, {165, "TROLL"}, {166, "UMBERHULK"}, {167, "UNDEAD"}, {168, "YUANTI"},
    {174, "HARPY"}, {177, "BEHOLDER"}, {179, "MINOTAUR"}, {180, "BUGBEAR"}, {181, "HOOKHORROR"}, {182, "DRIDER"},
    {183, "DROW"}, {184, "MIND_FLAYER"}, {191, "SHAPESHIFTER"}, {192, "WILLOWISP"}, {193, "OTYUGH"},
    {255, "NO_RACE"},
};

} // namespace

LONG CGameSprite::s_nInStore = 0;

// n counts matches from 0. With the item in slots 3, 7 and 20, n = 1 gives 7, and n = 2 gives 20,
// or -1 when bFirst18 ends the search at slot 17. n falls only on a match, and a negative n finds
// nothing.
SHORT CGameSprite::FindItemSlot(const CResRef& item, int n, BOOL bFirst18) const
{
    const int nSlots = bFirst18 ? FIRST_18 : CGAMESPRITEEQUIPMENT_SLOTS;
    for (int nSlot = 0; nSlot < nSlots; ++nSlot) {
        const CItem* pItem = m_equipment.m_items[nSlot];
        if (pItem != nullptr && pItem->GetResRef() == item && n-- == 0)
            return (SHORT)nSlot;
    }
    return -1;
}

// A stackable item counts by its amount, any other as 1, so stacks of 20 and 5 give 25. The sum is
// capped at 65535, where the return type would otherwise wrap.
WORD CGameSprite::CountItems(const CResRef& item) const
{
    DWORD nCount = 0;
    for (CItem* pItem : m_equipment.m_items)
        if (pItem != nullptr && pItem->GetResRef() == item)
            nCount += pItem->GetMaxStackAmount() >= 2 ? pItem->GetUsageCount(0) : 1;
    return (WORD)std::min<DWORD>(nCount, 0xFFFF);
}

DWORD CGameSprite::GetTotalItemWeight() const
{
    DWORD nWeight = 0;
    for (CItem* pItem : m_equipment.m_items)
        if (pItem != nullptr)
            nWeight += pItem->GetWeight();
    return nWeight;
}

// Both end slots belong to the pack, so nSize is always 41 - 18 + 1 = 24.
void CGameSprite::GetPackUsage(int& nCount, int& nSize) const
{
    nCount = 0;
    for (int nSlot = PACK_FIRST; nSlot <= PACK_LAST; ++nSlot)
        if (m_equipment.m_items[nSlot] != nullptr)
            ++nCount;
    nSize = PACK_LAST - PACK_FIRST + 1;
}

// Here n counts from 1, unlike in FindItemSlot, and the result is the bag's slot, not the item's
// place in it. With bags in slots 20 and 25 holding 2 and 3 of the item, n = 3 leaves 1 after the
// first bag and -2 after the second, so 25 is returned.
SHORT CGameSprite::FindItemInBags(const CResRef& item, int n, BOOL bFlag) const
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return -1;
    LONG nLeft = n < 1 ? 1 : n;
    for (int nSlot = 0; nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot) {
        CItem* pItem = m_equipment.m_items[nSlot];
        if (pItem == nullptr || pItem->GetItemType() != CITEM_TYPE_BAG)
            continue;
        nLeft -= pGame->CountItemInBag(pItem->GetResRef(), item, bFlag);
        if (nLeft <= 0)
            return (SHORT)nSlot;
    }
    return -1;
}

// nBagSlot -1 means every bag, otherwise just the one in that slot. Each bag is asked only for
// what is still lacking: of 5 wanted, a first bag that gives 3 leaves 2 for the next. The result
// is lower than nCount when the bags run out.
WORD CGameSprite::RemoveItemsFromBags(const CResRef& item, int nCount, SHORT nBagSlot)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || nCount <= 0)
        return 0;
    int nRemoved = 0;
    for (int nSlot = 0; nSlot < CGAMESPRITEEQUIPMENT_SLOTS && nRemoved < nCount; ++nSlot) {
        if (nBagSlot != -1 && nSlot != nBagSlot)
            continue;
        CItem* pItem = m_equipment.m_items[nSlot];
        if (pItem == nullptr || pItem->GetItemType() != CITEM_TYPE_BAG)
            continue;
        nRemoved += pGame->RemoveItemsFromBag(pItem->GetResRef(), item, nCount - nRemoved);
    }
    return (WORD)nRemoved;
}

// Stops at the first bag, in slot order, that yields the item.
CItem* CGameSprite::TakeItemFromBags(const CResRef& item)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return nullptr;
    for (CItem* pItem : m_equipment.m_items)
        if (pItem != nullptr && pItem->GetItemType() == CITEM_TYPE_BAG)
            if (CItem* pTaken = pGame->TakeItemFromBag(pItem->GetResRef(), item))
                return pTaken;
    return nullptr;
}

BOOL CGameSprite::HasContainerOrFlaggedItem() const
{
    for (CItem* pItem : m_equipment.m_items)
        if (pItem != nullptr && (pItem->GetItemType() == CITEM_TYPE_BAG || (pItem->GetItemFlags() & QUERIES_ITEM_FLAG_LEFT_OUT)))
            return TRUE;
    return FALSE;
}

// A full list returns MAX_HATED_RACES, which is past the last entry, so the caller must test for
// it before using the index.
int CGameSprite::GetNextHatedRacesSlot() const
{
    for (int n = 0; n < MAX_HATED_RACES; ++n)
        if (m_baseStats.GetHatedRaces()[n] == CGAMESPRITE_RACE_LIST_END)
            return n;
    return MAX_HATED_RACES;
}

// Never null: an unlisted code gives an empty string.
const char* CGameSprite::GetRaceName(BYTE nRace)
{
    for (const RaceName& entry : s_aQueriesRaceNames)
        if (entry.nRace == nRace)
            return entry.pszName;
    return "";
}

// FALSE skips the tick altogether. With TRUE, m_nUpdateThrottle tells the kind of update: 0 is a
// full one, 1 and 2 are not.
BOOL CGameSprite::ShouldUpdate(BOOL, DWORD nTick)
{
    // Spreads creatures over the ticks by the masked bits of their ids. With a mask of 3 and an id
    // of 5, 5 & 3 is 1, so ticks 1, 5, 9 and so on pass. A mask of 0 passes every tick.
    if ((m_AIUpdateMask & nTick) != (m_AIUpdateMask & (DWORD)m_id))
        return FALSE;
    if (m_baseStats.GetFlags() & FLAG_ALWAYS_FULL_UPDATE) {
        m_nUpdateThrottle = 0;
        return TRUE;
    }
    m_nUpdateThrottle = (BYTE)((m_nUpdateThrottle + 1) % 3);
    if (m_nUpdateThrottle == 0)
        return TRUE;
    const CDerivedStats& stats = m_bEffectPassIdle ? m_derivedStats : m_derivedStatsSnapshot;
    const BYTE nAllegiance = GetAIType().m_nEnemyAlly;
    COrvGame* pGame = Game();
    // A creature that saw the party lately stays on full updates in a session, and where the
    // player can see it move.
    const BOOL bSession = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen();
    // A creature that meets one of these gets 0 at each pass, since the next call counts up to 1
    // and arrives here again. IsFrameInView stands last because it does the most work; it runs
    // only while m_nUpdateCountdown is not 0 and no session is open.
    if (m_pArea == nullptr || (pGame != nullptr && pGame->m_nInteractionMode == QUERIES_CUTSCENE_MODE) ||
        stats.m_nStat107 != 0 || nAllegiance >= 200 || nAllegiance <= 15 ||
        (pGame != nullptr && pGame->GetPartySlot(m_id) != -1) ||
        (m_nUpdateCountdown != 0 && (bSession || IsFrameInView())))
        m_nUpdateThrottle = 0;
    return TRUE;
}

BOOL CGameSprite::IsFrameInView()
{
    if (m_animation == nullptr || m_pArea == nullptr)
        return FALSE;
    RECT rFrame{};
    POINT ptReference{};
    m_animation->GetCurrentFrameRect(rFrame, ptReference, m_posZ);
    const POINT ptDraw{m_pos.x, m_pos.y + m_pArea->GetHeight(m_pos, m_listType)};
    RECT rWorld{};
    m_animation->GetScreenRect(rWorld, ptDraw, ptReference, m_posZ, rFrame.right - rFrame.left,
                               rFrame.bottom - rFrame.top);
    const RECT rView = m_pArea->m_cViewport.GetViewArea();
    RECT rSeen{};
    return IntersectRect(&rSeen, &rWorld, &rView);
}

// The base class takes the script, and this adds its name to the creature's own data; a null
// script clears the name. Level 2 has a member of its own, and level 1 is not recorded here.
void CGameSprite::SetScript(SHORT nLevel, CScript* pScript)
{
    // Keeps other levels away from the table below, which has entries for 0 to 6 only.
    if (nLevel < 0 || nLevel > 6) {
        CGameAIBase::SetScript(nLevel, pScript);
        return;
    }
    CGameAIBase::SetScript(nLevel, pScript);
    const CResRef name = pScript != nullptr ? pScript->m_resRef : CResRef();
    static const DWORD s_aNameAt[] = {CCreatureFileBaseStats::SCRIPT_LEVEL0, 0, 0, CCreatureFileBaseStats::SCRIPT_LEVEL3,
                                      CCreatureFileBaseStats::SCRIPT_LEVEL4, CCreatureFileBaseStats::SCRIPT_LEVEL5,
                                      CCreatureFileBaseStats::SCRIPT_LEVEL6};
    if (nLevel == 2)
        m_level2ScriptRef = name;
    else if (s_aNameAt[nLevel] != 0)
        m_baseStats.SetResRef(s_aNameAt[nLevel], name);
}

void CGameSprite::SetInStore(DWORD nInStore, BOOL bLeaveScreen)
{
    // Only the turns from 1 to 0 and from 0 to 1 move the count, so a repeated call with the same
    // state does not count twice.
    if (m_storeState == 1 && nInStore == 0) {
        --s_nInStore;
        // The message that brings this holds the creature, and leaving the screen holds it again:
        // the store screen leaves at its next tick. In a session only this machine's own creature
        // takes its player out of the store.
        CScreenStore* pStore = ScreenOf<CScreenStore>();
        const BOOL bSession = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen();
        if (bLeaveScreen && pStore != nullptr && (!bSession || IsLocallyControlled()))
            pStore->RequestLeave(m_id);
    } else if (m_storeState == 0 && nInStore == 1)
        ++s_nInStore;
    s_nInStore = s_nInStore < 0 ? 0 : s_nInStore > CGAMESPRITE_STORE_COUNT_LIMIT ? CGAMESPRITE_STORE_COUNT_LIMIT : s_nInStore;
    m_storeState = nInStore;
}

// Touches attack and shoot only, and replaces them when the selected weapon offers no ability.
void CGameSprite::CheckAttackSequence(WORD& nSequence)
{
    if (nSequence != CGameAnimationType::SEQ_ATTACK && nSequence != CGameAnimationType::SEQ_SHOOT)
        return;
    CItem* pItem = m_equipment.m_selectedWeapon < CGAMESPRITEEQUIPMENT_SLOTS
                       ? m_equipment.m_items[m_equipment.m_selectedWeapon]
                       : nullptr;
    // The ability is read from the item's data, which must be held while it is read.
    if (pItem != nullptr && pItem->Demand()) {
        // Reduced to a flag before Release, because the ability lies in the data being let go.
        const BOOL bUsable = pItem->GetAbility(m_equipment.m_selectedWeaponAbility) != nullptr;
        pItem->Release();
        if (bUsable)
            return;
    }
    // Without a usable ability the creature stands as it idles: ready in an area on alert.
    nSequence = GetIdleSequence();
}
