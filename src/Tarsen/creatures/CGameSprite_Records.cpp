// The records a creature keeps beside its creature data: the saved-character record of a
// global creature, the location record peers receive and the area actor record. Records come
// from saves, character files, area files and peers, so every value is checked against the
// creature before it is used: a button that names a slot, ability, class or level the creature
// cannot have is cleared, a party slot or weapon set out of range is refused with a log line,
// and a sound-set folder must be one plain name. The creature data never travel inside a
// record: its data field is 0 and the data go beside it.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/scripts/CScript.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

namespace {

using Slots = CGameSpriteEquipment;

// Copies creature state into fixed records and back, so each writer and its reader must agree
// field by field. UnmarshalSaveCharacter tests item buttons against the equipment, so the
// creature's own data must have been applied before it runs; it fills the quick weapons before it
// sets the weapon set, which is rebuilt from them. Of the record that MarshalAreaRecord writes,
// UnmarshalAreaRecord reads back just the kept value, dialogue, scripts and script name.
// MarshalLocation writes a short message of variable length into the caller's buffer. Both record
// writers have Marshal put the creature data into a separate buffer and note its size.
constexpr DWORD DERIVED_STATE_RECOMPUTE_LAST_POSITION = 0x1000000; // bit 24
constexpr DWORD STATE_LIES_DOWN = 0x800;                           // bit 11: the back list
constexpr int BASE_STAT_18_AT = CCreatureFileBaseStats::STATS_14 + 4;
constexpr signed char BASE_STAT_18_MAX = 50;
constexpr BYTE RECORDS_CLASS_DRUID = 4;
constexpr WORD NO_POSITION = 0xFFFF;
constexpr char NO_AREA[] = "NO_AREA";

// The feats with selectable use levels, in the order the record keeps them, and their highest.
constexpr DWORD s_aUseLevelFeats[CGAMESAVECHARACTER_FEAT_USE_LEVELS] = {19, 47, 5, 27, 49};
// Paired by index with the feats above: 19 and 47 go up to 5, the other three up to 1.
constexpr DWORD s_aUseLevelMax[CGAMESAVECHARACTER_FEAT_USE_LEVELS] = {5, 5, 1, 1, 1};

// Area actor record fields the creature owns.
constexpr DWORD ACTOR_KEPT_VALUE = 0x044;
constexpr DWORD ACTOR_DIALOG = 0x048;
struct ActorScript {
    SHORT nLevel;
    DWORD nAt;
};
// These offsets are where MarshalAreaRecord writes the names, in the order 0, 5, 3, 4, 6, 2 and,
// further on, 1. A change in one needs the same change in the other.
constexpr ActorScript s_aActorScripts[] = {{0, 0x050}, {5, 0x058}, {3, 0x060}, {4, 0x068},
                                           {6, 0x070}, {2, 0x078}, {1, 0x090}};

// Widened without a sign, so 40000 stays 40000 and just 0xFFFF becomes -1.
LONG PositionOf(WORD n)
{
    return n == NO_POSITION ? -1 : (LONG)n;
}

LONG RecordsClamp(LONG n, LONG nLow, LONG nHigh)
{
    return n < nLow ? nLow : n > nHigh ? nHigh : n;
}

// The loading flag keeps equipment notices away while the record is applied; cleared on every
// way out, or they would stay away for good.
class CLoadingScope {
public:
    explicit CLoadingScope(BOOL& bLoading) : m_bLoading(bLoading) { m_bLoading = TRUE; }
    // Sets FALSE and not the earlier value, so a second scope on the same flag would end the first
    // one's cover as well.
    ~CLoadingScope() { m_bLoading = FALSE; }
    // A copy would clear the flag on its own destruction, while the first scope is still at work.
    CLoadingScope(const CLoadingScope&) = delete;
    CLoadingScope& operator=(const CLoadingScope&) = delete;

private:
    BOOL& m_bLoading;
};

// Only logs. Clearing or replacing the bad value is left to the caller, and loading goes on.
void Refuse(const CString& sWhat)
{
    SnReport(__LINE__, __FILE__, "saved character: " + sWhat);
}

} // namespace

// Accepts letters, digits, space, underscore and hyphen. Dots, slashes and colons are refused, so
// neither ".." nor a drive or a deeper path can enter the search path built from the name.
BOOL CGameSprite::IsPlainFolderName(const CString& sName)
{
    const int nLength = sName.GetLength();
    if (nLength == 0 || nLength > CGAMESAVECHARACTER_TEXT_BYTES)
        return FALSE;
    for (int i = 0; i < nLength; ++i) {
        const unsigned char ch = (unsigned char)sName.GetString()[i];
        const BOOL bPlain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                            ch == ' ' || ch == '_' || ch == '-';
        if (!bPlain)
            return FALSE;
    }
    return TRUE;
}

// Party slot 0 speaks on channel 7, slot 1 on channel 8 and so on; everyone else shares 13.
int CGameSprite::GetVoiceChannel() const
{
    COrvGame* pGame = Game();
    const SHORT nSlot = pGame != nullptr ? pGame->GetPartySlot(m_id) : -1;
    return nSlot >= 0 && nSlot < CORVGAME_MAXCHARACTERS ? 7 + nSlot : 13;
}

void CGameSprite::PreloadPartyVoiceTexts()
{
    for (int nLine : {33, 34, 35, 15, 16, 17, 18, 19, 20, 21})
        m_soundSetStrings[nLine] = FetchString(m_baseStats.U32(CCreatureFileBaseStats::SOUND_SET + 4 * nLine));
}

// Works without a game object too: the record then shows no selection and no party slot. record
// and aData belong together, since the record holds the size of the data.
void CGameSprite::MarshalSaveCharacter(CGameSaveCharacter& record, std::vector<BYTE>& aData, BOOL bNotPlaced)
{
    // A character a script brought into the party without making it the game's is saved all
    // the same (its record is whole); the save goes on rather than ending the program.
    if (!m_bGlobal)
        SnReport(__LINE__, __FILE__, "a character that is not the game's is saved");
    COrvGame* pGame = Game();
    // Starts from a default record, so nothing the caller had in it survives.
    record = CGameSaveCharacter();
    const BOOL bSelected = pGame != nullptr && pGame->GetGroup()->InGroup(m_id);
    record.m_wFlags = bSelected ? CGAMESAVECHARACTER_FLAG_SELECTED : 0;
    if (bNotPlaced)
        record.m_wFlags |= CGAMESAVECHARACTER_FLAG_NOT_PLACED;
    const SHORT nPartySlot = pGame != nullptr ? pGame->GetPartySlot(m_id) : -1;
    record.m_nPartySlot = nPartySlot >= 0 ? (WORD)nPartySlot : CGAMESAVECHARACTER_NO_PARTY_SLOT;

    SHORT nFacing = 0;
    // Fills aData and nFacing, so it must run before the two lines that record them.
    Marshal(aData, nFacing, TRUE, TRUE);
    record.m_nCreatureDataSize = (DWORD)aData.size();
    record.m_nFacing = (WORD)nFacing;

    // In an area, that area and its view position are recorded. A party member outside any area
    // gets the NO_AREA name and the not-placed flag, which keeps the reader from loading one.
    // Anyone else gets m_lastAreaRef.
    if (m_pArea != nullptr) {
        record.m_area = m_pArea->m_resRef;
        LONG x = 0;
        LONG y = 0;
        m_pArea->m_cViewport.GetViewPosition(x, y);
        record.m_aViewPosition[0] = (WORD)x;
        record.m_aViewPosition[1] = (WORD)y;
    } else if (nPartySlot >= 0) {
        record.m_area = CResRef(NO_AREA);
        record.m_wFlags |= CGAMESAVECHARACTER_FLAG_NOT_PLACED;
    } else {
        record.m_area = m_lastAreaRef;
    }
    record.m_aPosition[0] = (WORD)m_pos.x;
    record.m_aPosition[1] = (WORD)m_pos.y;
    record.m_nModalState = m_nModalState;
    record.m_nTriggerState = m_nSavedTriggerState;
    std::copy(std::begin(m_aSavedTriggerWords), std::end(m_aSavedTriggerWords), record.m_aTriggerWords);
    for (int n = 0; n < CGAMESAVECHARACTER_FEAT_USE_LEVELS; ++n)
        record.m_aFeatUseLevels[n] = (DWORD)m_featUseLevels[n];
    record.m_nWeaponSet = m_selectedWeaponSet;

    for (int n = 0; n < CGAMESAVECHARACTER_NUM_QUICK_WEAPONS22; ++n) {
        // An unused slot of -1 is stored as 0xFFFF and turns back into -1 when the reader casts it
        // to SHORT.
        record.m_aQuickWeaponSlots[n] = (WORD)m_quickWeapons[n].m_abilityId.m_nItemSlot;
        record.m_aQuickWeaponAbilities[n] = (WORD)m_quickWeapons[n].m_abilityId.m_nItemAbility;
        record.m_aQuickWeaponAmmunition[n] = m_quickButtonBytes[n];
    }
    for (int n = 0; n < CGAMESAVECHARACTER_NUM_QUICK_SPELLS22; ++n) {
        const CQuickSlotRef& id = m_quickSpells[n].m_abilityId;
        record.m_aQuickSpells[n] = id.m_res;
        // Class 0 marks an empty button: the reader passes over it, whatever the other fields
        // hold.
        record.m_aQuickSpellClasses[n] = id.m_nKind == CQuickSlotRef::KIND_NONE ? 0 : id.m_nClass;
        record.m_aQuickSpellLevels[n] = id.m_nLevel;
        record.m_aQuickSpellKits[n] = (BYTE)id.m_nKitIndex;
        record.m_aQuickSlotKinds[n] = m_quickSpellClasses[n];
    }
    for (int n = 0; n < CGAMESAVECHARACTER_NUM_QUICK_ITEMS22; ++n) {
        record.m_aQuickItemSlots[n] = (WORD)m_quickItems[n].m_abilityId.m_nItemSlot;
        record.m_aQuickItemAbilities[n] = (WORD)m_quickItems[n].m_abilityId.m_nItemAbility;
    }
    for (int n = 0; n < CGAMESAVECHARACTER_NUM_QUICK_ABILITIES22; ++n)
        record.m_aQuickAbilities[n] = m_quickAbilities[n].m_abilityId.m_res;
    for (int n = 0; n < CGAMESAVECHARACTER_NUM_QUICK_SONGS22; ++n)
        record.m_aQuickSongs[n] = m_quickSongs[n].m_abilityId.m_res;
    std::copy(std::begin(m_aActionBarBytes), std::end(m_aActionBarBytes), record.m_aActionBarBytes);

    // apStats in UnmarshalSaveCharacter lists the same fields in the same order, and the two must
    // change together. An exchange of two entries in one of them would swap their values at the
    // next load.
    const DWORD aStats[CGAMESAVECHARACTER_NUM_STATS_VALUES] = {
        m_cStats.m_strongestKillName,   m_cStats.m_strongestKillXPValue, m_cStats.m_partyTime,
        m_cStats.m_partyTimeStart,      m_cStats.m_partyTimerRunning,    m_cStats.m_chapterKillsXPValue,
        m_cStats.m_chapterKillsNumber,  m_cStats.m_gameKillsXPValue,     m_cStats.m_gameKillsNumber};
    std::copy(std::begin(aStats), std::end(aStats), record.m_aStats);
    for (int n = 0; n < CGAMESAVECHARACTER_NUM_STATS_SPELLS; ++n) {
        record.m_aFavouriteSpells[n] = m_cStats.m_favouriteSpells[n].m_resRef;
        record.m_aFavouriteSpellCounts[n] = m_cStats.m_favouriteSpells[n].m_nUses;
    }
    for (int n = 0; n < CGAMESAVECHARACTER_NUM_STATS_WEAPONS; ++n) {
        record.m_aFavouriteWeapons[n] = m_cStats.m_favouriteWeapons[n].m_resRef;
        record.m_aFavouriteWeaponCounts[n] = m_cStats.m_favouriteWeapons[n].m_nUses;
    }
    // -1 means the name is text of its own and not a string number; only then is the text
    // recorded.
    if (m_nNameStrref == (DWORD)-1)
        record.m_sName = m_sName.Left(CGAMESAVECHARACTER_TEXT_BYTES);
    record.m_dwKeptValue = m_dwKeptValue;
    record.m_sSoundSetPrefix = m_soundSetPrefix.FormatResRef();
    record.m_sSoundSetFolder = m_sSoundSetFolder;
}

// A record's slot is -1 (0xFFFF: none) or 0-50; its ability -1 or one the slot's item has.
// FALSE for anything else, which a damaged save or a peer may send.
static BOOL IsTrustedItemAbility(CGameSpriteEquipment& equipment, WORD nRawSlot, WORD nRawAbility)
{
    // Read as signed, so 0xFFFF becomes -1 and any other value from 0x8000 up is negative and
    // fails the range test.
    const SHORT nSlot = (SHORT)nRawSlot;
    const SHORT nAbility = (SHORT)nRawAbility;
    if (nSlot == -1)
        return TRUE;
    if (nSlot < 0 || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS || nAbility < -1)
        return FALSE;
    CItem* pItem = equipment.m_items[nSlot];
    // An empty slot has no ability count to test against, so every number from -1 up passes there.
    if (pItem == nullptr || nAbility == -1)
        return TRUE;
    // The count lies in the item's data, held just for this test; an item whose data cannot be had
    // is refused. With 2 abilities, numbers 0 and 1 pass and 2 fails.
    if (!pItem->Demand())
        return FALSE;
    const BOOL bHas = nAbility < pItem->GetAbilityCount();
    pItem->Release();
    return bHas;
}

// With bPlace the creature also joins its area and party and has its spell pools worked out;
// without it only position and name are set in that step. FALSE comes back only when the area
// cannot be loaded. By then the buttons, statistics and sound set have been replaced, but the
// weapon set and shape uses have not.
BOOL CGameSprite::UnmarshalSaveCharacter(const CGameSaveCharacter& record, BOOL bPlace, BOOL bProgress)
{
    CLoadingScope loading(m_bLoading);
    COrvGame* pGame = Game();
    m_bGlobal = 1;
    m_lastAreaRef = record.m_area;

    // Keeps the low four bits, so the direction is always 0 to 15: a stored 18 becomes 2.
    SetDirection((SHORT)(record.m_nFacing & 15));
    if (m_derivedStats.m_dwStateBits & DERIVED_STATE_RECOMPUTE_LAST_POSITION)
        UpdateLastPosition();

    m_nModalState = (BYTE)record.m_nModalState;
    for (int n = 0; n < CGAMESAVECHARACTER_FEAT_USE_LEVELS; ++n) {
        const DWORD nLevel = record.m_aFeatUseLevels[n];
        // A feat the creature lacks has a limit of 0. A level over the limit drops to 0 and not to
        // the limit: 3 for a feat that allows 1 gives 0.
        const DWORD nMax = HasFeat(s_aUseLevelFeats[n]) ? s_aUseLevelMax[n] : 0;
        if (nLevel > nMax) {
            Refuse("feat use level out of range");
            m_featUseLevels[n] = 0;
        } else {
            m_featUseLevels[n] = (LONG)nLevel;
        }
    }
    ApplyFeatUseLevels();

    for (int n = 0; n < CGAMESAVECHARACTER_NUM_QUICK_WEAPONS22; ++n) {
        CQuickButtonData& button = m_quickWeapons[n];
        // Reset first, so a button cleared below keeps nothing from before.
        button = CQuickButtonData();
        const WORD nSlot = record.m_aQuickWeaponSlots[n];
        const WORD nAbility = record.m_aQuickWeaponAbilities[n];
        // An unused slot is ordinary and passes without a log line; only a bad one is reported.
        // Both lose their ammunition byte.
        if ((SHORT)nSlot == -1 || !IsTrustedItemAbility(m_equipment, nSlot, nAbility)) {
            if ((SHORT)nSlot != -1)
                Refuse("quick weapon cleared");
            m_quickButtonBytes[n] = 0;
            continue;
        }
        // The weapon set's rebuild below chooses among the hand's abilities by this identity,
        // also for a launcher that BuildItemButton does not list.
        button.m_abilityId.m_nKind = CQuickSlotRef::KIND_ITEM;
        button.m_abilityId.m_nItemSlot = (SHORT)nSlot;
        button.m_abilityId.m_nItemAbility = (SHORT)nAbility;
        BuildItemButton((SHORT)nSlot, (SHORT)nAbility, button);
        const BYTE nAmmunition = record.m_aQuickWeaponAmmunition[n];
        // Kept only from SLOT_AMMO up to, but not including, SLOT_MISC; anything else becomes 0.
        m_quickButtonBytes[n] = nAmmunition >= Slots::SLOT_AMMO && nAmmunition < Slots::SLOT_MISC ? nAmmunition : 0;
    }
    for (int n = 0; n < CGAMESAVECHARACTER_NUM_QUICK_ITEMS22; ++n) {
        m_quickItems[n] = CQuickButtonData();
        // Unlike a quick weapon, an unused slot passes here and reaches BuildItemButton as -1.
        if (!IsTrustedItemAbility(m_equipment, record.m_aQuickItemSlots[n], record.m_aQuickItemAbilities[n])) {
            Refuse("quick item cleared");
            continue;
        }
        BuildItemButton((SHORT)record.m_aQuickItemSlots[n], (SHORT)record.m_aQuickItemAbilities[n], m_quickItems[n]);
    }
    for (int n = 0; n < CGAMESAVECHARACTER_NUM_QUICK_SPELLS22; ++n) {
        m_quickSpells[n] = CQuickButtonData();
        const BYTE nClass = record.m_aQuickSpellClasses[n];
        if (nClass == 0)
            continue;
        const BYTE nLevel = record.m_aQuickSpellLevels[n];
        // The class must map to one of the spell lists, and levels count from 1. Class 0, the
        // empty mark, has already been passed over without a log line.
        if (COrvGame::GetSpellCasterIndex(nClass) >= CSPELLLIST_NUM_CLASSES || nLevel < 1 ||
            nLevel > CSPELLLIST_MAX_LEVELS) {
            Refuse("quick spell cleared");
            continue;
        }
        BuildSpellButton(record.m_aQuickSpells[n], CQuickSlotRef::KIND_SPELL, m_quickSpells[n], nClass, nLevel,
                         record.m_aQuickSpellKits[n]);
    }
    for (int n = 0; n < CGAMESAVECHARACTER_NUM_QUICK_ABILITIES22; ++n) {
        m_quickAbilities[n] = CQuickButtonData();
        // Abilities, and songs below, are recorded by name alone, so class, level and kit are
        // passed as 0.
        BuildSpellButton(record.m_aQuickAbilities[n], 2, m_quickAbilities[n], 0, 0, 0);
    }
    for (int n = 0; n < CGAMESAVECHARACTER_NUM_QUICK_SONGS22; ++n) {
        m_quickSongs[n] = CQuickButtonData();
        BuildSpellButton(record.m_aQuickSongs[n], 3, m_quickSongs[n], 0, 0, 0);
    }
    std::copy(std::begin(record.m_aQuickSlotKinds), std::end(record.m_aQuickSlotKinds), m_quickSpellClasses);
    std::copy(std::begin(record.m_aActionBarBytes), std::end(record.m_aActionBarBytes), m_aActionBarBytes);
    InitQuickSlotKinds();

    m_dwKeptValue = record.m_dwKeptValue;
    m_nSavedTriggerState = record.m_nTriggerState;
    std::copy(std::begin(record.m_aTriggerWords), std::end(record.m_aTriggerWords), m_aSavedTriggerWords);
    DWORD* const apStats[CGAMESAVECHARACTER_NUM_STATS_VALUES] = {
        &m_cStats.m_strongestKillName,  &m_cStats.m_strongestKillXPValue, &m_cStats.m_partyTime,
        &m_cStats.m_partyTimeStart,     &m_cStats.m_partyTimerRunning,    &m_cStats.m_chapterKillsXPValue,
        &m_cStats.m_chapterKillsNumber, &m_cStats.m_gameKillsXPValue,     &m_cStats.m_gameKillsNumber};
    for (int n = 0; n < CGAMESAVECHARACTER_NUM_STATS_VALUES; ++n)
        *apStats[n] = record.m_aStats[n];
    // A recorded 0 becomes -1, the same mark for no string number that m_nNameStrref uses.
    if (m_cStats.m_strongestKillName == 0)
        m_cStats.m_strongestKillName = (DWORD)-1;
    for (int n = 0; n < CGAMESAVECHARACTER_NUM_STATS_SPELLS; ++n) {
        m_cStats.m_favouriteSpells[n].m_resRef = record.m_aFavouriteSpells[n];
        m_cStats.m_favouriteSpells[n].m_nUses = record.m_aFavouriteSpellCounts[n];
    }
    for (int n = 0; n < CGAMESAVECHARACTER_NUM_STATS_WEAPONS; ++n) {
        m_cStats.m_favouriteWeapons[n].m_resRef = record.m_aFavouriteWeapons[n];
        m_cStats.m_favouriteWeapons[n].m_nUses = record.m_aFavouriteWeaponCounts[n];
    }

    // The folder becomes part of a path: one plain name, added to the search list once.
    m_soundSetPrefix = record.m_sSoundSetPrefix.Left(8);
    // Emptied first: after a refused name, or without a game object, the creature is left with no
    // folder.
    m_sSoundSetFolder.Empty();
    if (!record.m_sSoundSetFolder.IsEmpty()) {
        if (!IsPlainFolderName(record.m_sSoundSetFolder)) {
            Refuse("sound set folder refused: " + record.m_sSoundSetFolder);
        } else if (pGame != nullptr && g_pTarsenSarnic != nullptr) {
            m_sSoundSetFolder = record.m_sSoundSetFolder;
            const CString sFolder = pGame->GetSoundsDir() + m_sSoundSetFolder + "\\";
            CDimm& dimm = g_pSarnic->cDimm;
            if (dimm.GetDirectoryIndex(sFolder) == DIMM_NOT_IN_DIRECTORY_LIST)
                dimm.AddToDirectoryList(sFolder, TRUE);
        }
    }

    // A bad slot is only logged here. The range is tested again before AddToParty, so the creature
    // still loads but stays out of the party.
    const SHORT nPartySlot = (SHORT)record.m_nPartySlot;
    if (nPartySlot != -1 && (nPartySlot < 0 || nPartySlot >= CORVGAME_MAXCHARACTERS))
        Refuse("party slot refused");
    const POINT pos{PositionOf(record.m_aPosition[0]), PositionOf(record.m_aPosition[1])};
    const BOOL bNotPlaced = (record.m_wFlags & CGAMESAVECHARACTER_FLAG_NOT_PLACED) != 0;
    if (bPlace && pGame != nullptr) {
        CGameArea* pArea = nullptr;
        if (!bNotPlaced) {
            pArea = pGame->LoadArea(record.m_area, 0, FALSE, FALSE);
            if (pArea == nullptr)
                return FALSE;
            pArea->m_cViewport.SetViewPosition(record.m_aViewPosition[0], record.m_aViewPosition[1], FALSE);
        } else if (bProgress && g_pTarsenSarnic != nullptr) {
            // The game file's reader counted an area load for each party character after the
            // first: one that stands in no area loads none, so its share leaves the target.
            std::atomic<DWORD>& nTarget = g_pTarsenSarnic->m_cProgressBar.m_nActionTarget;
            // The minimum keeps the unsigned target from wrapping below 0: when less than a full
            // share is left, the target ends at 0.
            nTarget -= std::min(nTarget.load(), CORVGAME_AREA_LOAD_SHARE);
        }
        // Joins the party only while the game is building it; a load at another time adds no one.
        if (pGame->m_bBuildingParty && nPartySlot >= 0 && nPartySlot < CORVGAME_MAXCHARACTERS)
            pGame->AddToParty(m_id, nPartySlot);
        if (pArea != nullptr) {
            // A damaged record must not put it far off its area.
            const POINT placed{RecordsClamp(pos.x, -CGAMESPRITE_POSITION_MARGIN, pArea->m_nWidth + CGAMESPRITE_POSITION_MARGIN),
                               RecordsClamp(pos.y, -CGAMESPRITE_POSITION_MARGIN, pArea->m_nHeight + CGAMESPRITE_POSITION_MARGIN)};
            const BOOL bBack = (m_baseStats.GetStateFlags() & STATE_LIES_DOWN) != 0;
            AddToArea(pArea, placed, 0, bBack ? CGameObject::LIST_BACK : CGameObject::LIST_FRONT);
            if (record.m_wFlags & CGAMESAVECHARACTER_FLAG_SELECTED)
                Select();
        }
        if (m_nNameStrref == (DWORD)-1)
            m_sName = record.m_sName;
        // Read as signed before the clamp: 0xFF is -1 and becomes 0, while 60 becomes 50.
        signed char nStat18 = (signed char)m_baseStats.U8(BASE_STAT_18_AT);
        m_baseStats.SetU8(BASE_STAT_18_AT, (BYTE)std::clamp<signed char>(nStat18, 0, BASE_STAT_18_MAX));
        // Copied before the call, so the old values stay fixed even if the creature's own stats
        // change during it.
        const CDerivedStats oldDerived(m_derivedStats);
        ApplyLevelGains(oldDerived, FALSE);
        const CRuleTables& rules = pGame->m_cRuleTables;
        for (int nCaster = 0; nCaster < CSPELLLIST_NUM_CLASSES; ++nCaster) {
            const BYTE nClass = COrvGame::GetSpellCasterClass(nCaster);
            for (DWORD nLevel = 0; nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel) {
                // GetMaxSpells takes nBonus as its last argument, so the sum is formed only after
                // the call. The list counts levels from 0 and the rules from 1. A count of 2 with
                // a bonus of 1 gives a pool of 3, and a sum below 0 gives an empty pool.
                int nBonus = 0;
                const int nMax = rules.GetMaxSpells(nClass, m_defaultTypeAI, m_derivedStats,
                                                    m_baseStats.U32(CCreatureFileBaseStats::KIT), (int)nLevel + 1, nBonus);
                m_spells[nCaster].GetLevel(nLevel).m_nPoolMax = (DWORD)std::max(0, nMax + nBonus);
            }
        }
    } else {
        // There is no area to limit it by, so the position is taken as recorded, -1 included.
        m_pos = pos;
        if (m_nNameStrref == (DWORD)-1)
            m_sName = record.m_sName;
    }

    // A refused set takes the first, chosen as a read set is: the quick weapons are rebuilt from
    // it, so the record written back reads back the same.
    BYTE nWeaponSet = record.m_nWeaponSet;
    if (nWeaponSet >= CCREATUREFILEEQUIPMENT21_WEAPON_NUM_SETS) {
        Refuse("weapon set refused; the first is used");
        nWeaponSet = 0;
    }
    SetWeaponSet(nWeaponSet);

    if (HasBaseClass(RECORDS_CLASS_DRUID) && pGame != nullptr) {
        // The pool only grows: 3 allowed uses against a maximum of 1 give a gain of 2, while a
        // lower figure changes nothing. The std::max keeps a negative count from turning into a
        // huge unsigned one.
        const DWORD nShapes =
            (DWORD)std::max(0, pGame->m_cRuleTables.GetWildShapeCount(m_baseStats, m_derivedStats.GetClassLevel(RECORDS_CLASS_DRUID)));
        if (nShapes > m_shapes.m_nPoolMax) {
            const DWORD nGain = nShapes - m_shapes.m_nPoolMax;
            AddShapeUses(nGain);
            m_shapes.RestorePool(nGain, FALSE);
        }
    }
    return TRUE;
}

// pBuffer must have room for CGAMESPRITE_LOCATION_BYTES, however short the message turns out;
// nSize receives the length in use.
void CGameSprite::MarshalLocation(BYTE* pBuffer, DWORD& nSize)
{
    const CString sName = m_resRef.FormatResRef();
    const CString sArea = m_pArea != nullptr ? m_pArea->m_resRef.FormatResRef() : CString();
    if (sArea.IsEmpty())
        SnAssert(__LINE__, __FILE__, "nAreaStringLength != 0", nullptr);
    // The 11 are two length bytes, two 4-byte coordinates and one allegiance byte, so names of 6
    // and 6 characters make 23. A field added below must be added to this sum too, or the last
    // check fails.
    nSize = (DWORD)(sName.GetLength() + sArea.GetLength() + 11);
    if (nSize > CGAMESPRITE_LOCATION_BYTES)
        SnAssert(__LINE__, __FILE__, "*dwSize <= STATICBUFFERSIZE_CGAMESPRITE", nullptr);
    CByteWriter wr(pBuffer, CGAMESPRITE_LOCATION_BYTES);
    wr.WriteU8((BYTE)sName.GetLength());
    wr.WriteBytes(sName.GetString(), (uint64_t)sName.GetLength());
    wr.WriteU8((BYTE)sArea.GetLength());
    wr.WriteBytes(sArea.GetString(), (uint64_t)sArea.GetLength());
    wr.WriteS32(m_pos.x);
    wr.WriteS32(m_pos.y);
    wr.WriteU8(m_defaultTypeAI.m_nEnemyAlly);
    if (wr.Failed() || wr.GetPosition() != nSize)
        SnAssert(__LINE__, __FILE__, "cnt == *dwSize", nullptr);
}

// Changes the creature as well as reading it: a flag in the base data is cleared and a position
// too far outside the area is pulled in.
void CGameSprite::MarshalAreaRecord(std::vector<BYTE>& aRecord, std::vector<BYTE>& aData)
{
    COrvGame* pGame = Game();
    // A creature in no area borrows the visible one, so that there is a size to limit its position
    // by. The loan ends on the last line; a return added in between would leave m_pArea pointing
    // to an area the creature is not in.
    const BOOL bStandIn = m_pArea == nullptr;
    if (bStandIn && pGame != nullptr)
        m_pArea = pGame->GetVisibleArea();
    // Done before Marshal, so that the data are written from flags already cleared.
    m_baseStats.SetFlags(m_baseStats.GetFlags() & ~CGAMESPRITE_FLAG_CLEARED_ON_BUILD);

    const LONG nWidth = m_pArea != nullptr ? m_pArea->m_nWidth : 0;
    const LONG nHeight = m_pArea != nullptr ? m_pArea->m_nHeight : 0;
    const POINT limited{RecordsClamp(m_pos.x, -CGAMESPRITE_POSITION_MARGIN, nWidth + CGAMESPRITE_POSITION_MARGIN),
                        RecordsClamp(m_pos.y, -CGAMESPRITE_POSITION_MARGIN, nHeight + CGAMESPRITE_POSITION_MARGIN)};
    if (limited.x != m_pos.x || limited.y != m_pos.y) {
        // It stands where the record says from now on, not part-way along a step.
        m_pos = limited;
        m_posExact = ExactOf(m_pos);
        m_walkStep = POINT{0, 0};
    }

    SHORT nFacing = 0;
    Marshal(aData, nFacing, TRUE, TRUE);
    auto scriptName = [&](SHORT nLevel) {
        const CScript* pScript = GetScript(nLevel);
        return pScript != nullptr ? pScript->m_resRef : CResRef();
    };
    // A shorter name is padded with zeros to the 8 bytes the record gives each name.
    auto writeName = [](CByteWriter& writer, const CResRef& name) {
        BYTE aName[8] = {};
        name.CopyToResRef(aName);
        writer.WriteBytes(aName, sizeof(aName));
    };
    const BYTE aZero[8] = {};
    // Zeroed at full size, so bytes after the last field written are 0.
    aRecord.assign(CGAMESPRITE_ACTOR_BYTES, 0);
    CByteWriter wr(aRecord.data(), aRecord.size());
    wr.WriteBytes(m_scriptName, CGAMEAIBASE_SCRIPT_NAME_LENGTH);       // 0x000
    wr.WriteU16((WORD)(SHORT)m_pos.x);                                  // 0x020, int16
    wr.WriteU16((WORD)(SHORT)m_pos.y);
    wr.WriteU16((WORD)m_ptDestination.x);                               // 0x024 home point
    wr.WriteU16((WORD)m_ptDestination.y);
    wr.WriteBytes(aZero, 4);                                            // 0x028 the area's flags
    wr.WriteU16(m_bSpawned);                                            // 0x02c
    wr.WriteBytes(aZero, 6);
    wr.WriteU16((WORD)nFacing);                                         // 0x034
    wr.WriteBytes(aZero, 2);
    // -1 is kept apart as 0xFFFFFFFF; other values are divided by 15 and the rest is dropped, so
    // 100 gives 6.
    wr.WriteU32(m_nRemovalTick == -1 ? 0xFFFFFFFF : (DWORD)(m_nRemovalTick / 15)); // 0x038
    wr.WriteU16(m_aMoveRange[0]);                                       // 0x03c
    wr.WriteU16(m_aMoveRange[1]);
    wr.WriteU32(m_dwActiveHours);                                       // 0x040
    wr.WriteU32(m_dwKeptValue);                                         // 0x044
    // Left empty, which makes UnmarshalAreaRecord keep the dialogue the creature already has.
    wr.WriteBytes(aZero, 8);                                            // 0x048 the area's dialogue
    for (SHORT nLevel : {0, 5, 3, 4, 6, 2})                             // 0x050-0x07f
        writeName(wr, scriptName(nLevel));
    wr.WriteBytes(aZero, 8);                                            // 0x080 the area's file name
    wr.WriteU32(0);                                                     // 0x088 the data travel beside
    wr.WriteU32((DWORD)aData.size());
    writeName(wr, scriptName(1));                                       // 0x090
    SN_ASSERT(!wr.Failed(), nullptr);

    if (bStandIn)
        m_pArea = nullptr;
}

// A longer record is accepted, but nothing past CGAMESPRITE_ACTOR_BYTES is read. Position, facing,
// move range and active hours are not applied here.
BOOL CGameSprite::UnmarshalAreaRecord(const BYTE* pRecord, DWORD nSize)
{
    if (pRecord == nullptr || nSize < CGAMESPRITE_ACTOR_BYTES)
        return FALSE;
    CByteReader rd(pRecord, CGAMESPRITE_ACTOR_BYTES);
    rd.Seek(ACTOR_KEPT_VALUE);
    m_dwKeptValue = rd.ReadU32();
    BYTE aName[8] = {};
    rd.Seek(ACTOR_DIALOG);
    rd.ReadBytes(aName, sizeof(aName));
    const CResRef dialog(aName);
    if (!dialog.IsEmpty())
        m_aDialog[0] = dialog;
    for (const ActorScript& script : s_aActorScripts) {
        rd.Seek(script.nAt);
        rd.ReadBytes(aName, sizeof(aName));
        const CResRef name(aName); // upper-cased by the reference
        // An empty name leaves the script of that level in place instead of clearing it.
        if (name.IsEmpty())
            continue;
        CScript* pScript = new CScript(name);
        // SetScript records no name for level 1, so it is put into the base data here.
        if (script.nLevel == 1)
            m_baseStats.SetResRef(CCreatureFileBaseStats::SCRIPT_LEVEL1, name);
        SetScript(script.nLevel, pScript);
    }
    // Goes back to the start, where the script name lies; the reader stands behind the last script
    // field after the loop.
    rd.Seek(0);
    char szScriptName[CGAMEAIBASE_SCRIPT_NAME_LENGTH] = {};
    rd.ReadBytes(szScriptName, sizeof(szScriptName));
    memcpy(m_scriptName, szScriptName, sizeof(szScriptName));
    return !rd.Failed();
}
