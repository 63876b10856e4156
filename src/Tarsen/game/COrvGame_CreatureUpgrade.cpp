// Older creature data rebuilt step by step as "CRE V2.2": V9.2 is patched and relabelled V2.0,
// V2.0 is rebuilt as V2.1 by the tables of CCreatureUpgradeTables.h, and the flat spell records
// of V2.1 are sorted into the 75 spell lists of V2.2 through the master lists. The images come
// from override folders, saved games and peers: each section the header names is checked
// against the image in 64-bit arithmetic before anything is copied, and an image whose parts
// do not fit is refused with a reason instead of being trusted.
#include "Tarsen/game/COrvGame.h"

#include <cstring>
#include <vector>

#include "Tarsen/game/CCreatureUpgradeTables.h"
#include "Tarsen/game/CSpellList.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr char UPGRADE_SIGNATURE_V92[] = "CRE V9.2";
constexpr char UPGRADE_SIGNATURE_V20[] = "CRE V2.0";
constexpr char UPGRADE_SIGNATURE_V21[] = "CRE V2.1";
constexpr char UPGRADE_SIGNATURE_V22[] = "CRE V2.2";
constexpr int UPGRADE_SIGNATURE_BYTES = 8;

// These record sizes are the strides of every section walk and copy below, so a change to one also
// changes the size sums that ReadOldSpells and UpgradeCreatureV21 compare with the image. The slot
// sizes hold 16-bit entries: 80 bytes are 40 slots, 104 bytes are 52.
constexpr DWORD UPGRADE_KNOWN_BYTES = 12;
constexpr DWORD UPGRADE_MEMORISATION_BYTES = 16;
constexpr DWORD UPGRADE_MEMORISED_BYTES = 12;
constexpr DWORD UPGRADE_ITEM_BYTES = 20;
constexpr DWORD UPGRADE_EFFECT_BYTES = 264;
constexpr DWORD UPGRADE_SHORT_EFFECT_BYTES = 48;
constexpr DWORD UPGRADE_V20_SLOT_BYTES = 80;
constexpr DWORD UPGRADE_V21_SLOT_BYTES = 104;
constexpr DWORD UPGRADE_EFFECT_FORM = 51;
constexpr DWORD UPGRADE_V20_CLASS = 731;
constexpr DWORD UPGRADE_V20_LEVELS = 564;
constexpr DWORD UPGRADE_V20_EXPERIENCE = 20;
// Base of the per-class level bytes: the sum sits at 138 itself and the level of class c at 138 +
// c, so class 3 has its level at 141.
constexpr DWORD UPGRADE_V21_LEVEL_SUM = 138;
constexpr DWORD UPGRADE_V21_LEVEL_BYTE = 602;
constexpr DWORD UPGRADE_V21_VALUE624 = 624;
constexpr DWORD UPGRADE_V21_CLASS = 903;
constexpr DWORD UPGRADE_V21_CLASS_COPY = 948;
constexpr DWORD UPGRADE_V21_CLASS_MASK = 950;
constexpr BYTE UPGRADE_INNATE_KIND = 2;
constexpr BYTE UPGRADE_CLASS_FALLBACK = 5;
// With 9 levels the lists number 0 to 62 for class levels, 63 to 71 for domain levels, then 72, 73
// and 74. UpgradeCreatureV21 picks header fields by these borders, so the order here is also the
// order in the image.
constexpr int UPGRADE_LEVELS = CSPELLLIST_MAX_LEVELS;
constexpr int UPGRADE_CLASS_LISTS = CSPELLLIST_NUM_CLASSES * UPGRADE_LEVELS; // 63
constexpr int UPGRADE_INNATE_LIST = UPGRADE_CLASS_LISTS + UPGRADE_LEVELS;    // 72
constexpr int UPGRADE_SONG_LIST = UPGRADE_INNATE_LIST + 1;
constexpr int UPGRADE_SHAPE_LIST = UPGRADE_INNATE_LIST + 2;
constexpr int UPGRADE_LISTS = UPGRADE_INNATE_LIST + 3;                       // 75
constexpr DWORD UPGRADE_LIST_POOL_BYTES = 8;

// The section table of a V2.1 header (V2.0: 178 bytes earlier).
namespace V21 {
// UpgradeCreatureV20 uses the same offsets less the shift: KNOWN_COUNT at 958 is read from 780 in
// a V2.0 image.
constexpr DWORD KNOWN = 954, KNOWN_COUNT = 958, MEMORISATION = 962, MEMORISATION_COUNT = 966;
constexpr DWORD MEMORISED = 970, MEMORISED_COUNT = 974, SLOTS = 978, ITEMS = 982, ITEM_COUNT = 986;
constexpr DWORD EFFECTS = 990, EFFECT_COUNT = 994, CLOSING_NAME = 998;
} // namespace V21
namespace V22 {
// The arrays join without gaps: 63 DWORDs from 954 end at 1206, 63 more at 1458, then two runs of
// 9 end at 1494 and 1530. From 1530 on come three offset and count pairs, which end at 1554.
constexpr DWORD CLASS_OFFSETS = 954, CLASS_COUNTS = 1206, DOMAIN_OFFSETS = 1458, DOMAIN_COUNTS = 1494;
constexpr DWORD INNATE = 1530, SLOTS = 1554, ITEMS = 1558, ITEM_COUNT = 1562, EFFECTS = 1566;
constexpr DWORD EFFECT_COUNT = 1570, CLOSING_NAME = 1574;
} // namespace V22

DWORD U32(const BYTE* pData, DWORD nAt)
{
    return CByteReader::U32At(pData + nAt);
}

// Writes the lowest byte first and one byte at a time, so the target needs no alignment.
void PutU32(BYTE* pData, DWORD nAt, DWORD nValue)
{
    for (int i = 0; i < 4; ++i)
        pData[nAt + i] = (BYTE)(nValue >> (8 * i));
}

BOOL HasSignature(const BYTE* pData, DWORD nSize, const char* pszSignature)
{
    return nSize >= UPGRADE_SIGNATURE_BYTES && memcmp(pData, pszSignature, UPGRADE_SIGNATURE_BYTES) == 0;
}

// Subtracts only after nAt is known to be within nSize, so neither comparison can wrap. A zero
// length at nAt == nSize still fits.
BOOL Fits(uint64_t nAt, uint64_t nLength, uint64_t nSize)
{
    return nAt <= nSize && nLength <= nSize - nAt;
}

// The form byte lies in the header, at the same place for V2.0 and V2.1 images, so the header's
// length must be checked before this is called.
DWORD EffectBytes(const BYTE* pData)
{
    return pData[UPGRADE_EFFECT_FORM] != 0 ? UPGRADE_EFFECT_BYTES : UPGRADE_SHORT_EFFECT_BYTES;
}

// Integer division drops the remainder: an old level of 7 gives 3 for HALF and 2 for THIRD. A
// divided level is raised to at least 1, while a WHOLE level of 0 stays 0.
BYTE ClassLevel(BYTE nOld, CCreatureUpgradeClass::Share nShare)
{
    const BYTE nLevel = nShare == CCreatureUpgradeClass::HALF    ? (BYTE)(nOld / 2)
                        : nShare == CCreatureUpgradeClass::THIRD ? (BYTE)(nOld / 3)
                                                                 : nOld;
    return nShare != CCreatureUpgradeClass::WHOLE && nLevel < 1 ? 1 : nLevel;
}

// The last row of the table is the fallback and is left out of the search, so it must stay last.
// Zeros in aOldClasses are filler and match nothing; if two rows held the same class, the earlier
// one would win.
const CCreatureUpgradeClass& ClassRow(BYTE nOldClass)
{
    constexpr size_t nRows = sizeof(CCREATUREUPGRADE_CLASSES) / sizeof(CCREATUREUPGRADE_CLASSES[0]);
    for (size_t n = 0; n + 1 < nRows; ++n)
        for (BYTE nTaken : CCREATUREUPGRADE_CLASSES[n].aOldClasses)
            if (nTaken != 0 && nTaken == nOldClass)
                return CCREATUREUPGRADE_CLASSES[n];
    return CCREATUREUPGRADE_CLASSES[nRows - 1];
}

// Class byte, mask, levels and their sum of the V2.1 image from the V2.0 class and levels.
void ConvertClass(const BYTE* pOld, BYTE* pNew)
{
    // Classes 0 and 255 are treated as 2 before the row is looked up, so they can also take the
    // alternate branch below.
    BYTE nOldClass = pOld[UPGRADE_V20_CLASS];
    if (nOldClass == 0 || nOldClass == 255)
        nOldClass = 2;
    // Only the first level is raised from 0 to 1; the second and third may stay 0.
    BYTE aOldLevels[3] = {pOld[UPGRADE_V20_LEVELS], pOld[UPGRADE_V20_LEVELS + 1], pOld[UPGRADE_V20_LEVELS + 2]};
    if (aOldLevels[0] == 0)
        aOldLevels[0] = 1;
    const CCreatureUpgradeClass& row = ClassRow(nOldClass);
    DWORD dwMask = row.dwMask;
    BYTE nClass = row.nClass;
    CCreatureUpgradeClass::Level aLevels[3] = {row.aLevels[0], row.aLevels[1], row.aLevels[2]};
    // The flag changes the mask, the class byte and the class of the first level only. The share
    // of that level and the other level entries still come from the row.
    if ((nOldClass == 2 || nOldClass == 203) &&
        (U32(pOld, CCREATUREUPGRADE_CLASS2_FLAGS_AT) & CCREATUREUPGRADE_CLASS2_ALTERNATE_BIT) != 0) {
        dwMask = 1;
        nClass = 1;
        aLevels[0].nClass = 1;
    }
    DWORD nSum = 0;
    for (const CCreatureUpgradeClass::Level& level : aLevels) {
        if (level.nShare == CCreatureUpgradeClass::NONE)
            continue;
        // nOldLevel counts from 1, hence the - 1. As an example, HALF of an old 7 and WHOLE of an
        // old 4 store 3 and 4, and the sum byte becomes 7.
        const BYTE nLevel = ClassLevel(aOldLevels[level.nOldLevel - 1], level.nShare);
        pNew[UPGRADE_V21_LEVEL_SUM + level.nClass] = nLevel;
        nSum += nLevel;
    }
    pNew[UPGRADE_V21_LEVEL_SUM] = (BYTE)nSum;
    pNew[UPGRADE_V21_CLASS] = nClass;
    pNew[UPGRADE_V21_CLASS_COPY] = nClass;
    PutU32(pNew, UPGRADE_V21_CLASS_MASK, dwMask);
    PutU32(pNew, UPGRADE_V21_VALUE624, row.nValue624);
}

// Takes the first row whose nAbove is strictly exceeded, so the table must run from the highest
// threshold down. Experience equal to a threshold falls through to the next row, and a value above
// none of them gives 0.
BYTE LevelOfExperience(DWORD nExperience)
{
    for (const CCreatureUpgradeThreshold& threshold : CCREATUREUPGRADE_THRESHOLDS)
        if (nExperience > threshold.nAbove)
            return threshold.nLevel;
    return 0;
}

// The flat spell records of a V2.1 image with the block sizes they make, checked whole.
struct COldSpells {
    // nMemorised is the count the header states and serves as the limit for indices. nBlockBytes
    // instead adds up the counts of the memorisation records.
    DWORD nKnownAt = 0, nKnown = 0;
    DWORD nMemorisationAt = 0, nMemorisations = 0;
    DWORD nMemorisedAt = 0, nMemorised = 0;
    uint64_t nBlockBytes = 0; // known x 12 + memorised x 12 + memorisations x 16
    uint64_t nTailBytes = 0;  // items x 20 + 104 + effects x record size
};

// Reads the spell sections of the V2.1 image (header nHeader bytes, its table at nTable) and
// checks that each lies inside, that every memorised index names a record, and that the
// header, spell block and tail make the image exactly.
BOOL ReadOldSpells(const BYTE* pData, DWORD nSize, COldSpells& spells, CString& sReason)
{
    if (nSize < CCREATUREUPGRADE_V21_HEADER) {
        sReason.Format("old creature data of %u bytes is shorter than its header", (unsigned)nSize);
        return FALSE;
    }
    spells.nKnownAt = U32(pData, V21::KNOWN);
    spells.nKnown = U32(pData, V21::KNOWN_COUNT);
    spells.nMemorisationAt = U32(pData, V21::MEMORISATION);
    spells.nMemorisations = U32(pData, V21::MEMORISATION_COUNT);
    spells.nMemorisedAt = U32(pData, V21::MEMORISED);
    spells.nMemorised = U32(pData, V21::MEMORISED_COUNT);
    // The offset of an empty section is not looked at, since nothing is read through it. The
    // 64-bit products keep a huge count from wrapping to a small length that would seem to fit.
    if ((spells.nKnown != 0 && !Fits(spells.nKnownAt, (uint64_t)spells.nKnown * UPGRADE_KNOWN_BYTES, nSize)) ||
        (spells.nMemorisations != 0 &&
         !Fits(spells.nMemorisationAt, (uint64_t)spells.nMemorisations * UPGRADE_MEMORISATION_BYTES, nSize)) ||
        (spells.nMemorised != 0 &&
         !Fits(spells.nMemorisedAt, (uint64_t)spells.nMemorised * UPGRADE_MEMORISED_BYTES, nSize))) {
        sReason = "old creature data: a spell section lies outside the data";
        return FALSE;
    }
    uint64_t nMemorisedSum = 0;
    for (DWORD n = 0; n < spells.nMemorisations; ++n) {
        const BYTE* pRecord = pData + spells.nMemorisationAt + (uint64_t)n * UPGRADE_MEMORISATION_BYTES;
        const uint64_t nFirst = U32(pRecord, 8);
        const uint64_t nCount = U32(pRecord, 12);
        // With 10 memorised spells, first 8 and count 2 pass, while first 8 and count 3 are
        // refused. The sum is 64-bit, so a first index near the DWORD limit cannot wrap.
        // SortSpells relies on this check and makes none of its own.
        if (nCount != 0 && nFirst + nCount > spells.nMemorised) {
            sReason.Format("old creature data: memorisation %u names spells past the %u memorised", (unsigned)n,
                           (unsigned)spells.nMemorised);
            return FALSE;
        }
        nMemorisedSum += nCount;
    }
    spells.nBlockBytes = (uint64_t)spells.nKnown * UPGRADE_KNOWN_BYTES + nMemorisedSum * UPGRADE_MEMORISED_BYTES +
                         (uint64_t)spells.nMemorisations * UPGRADE_MEMORISATION_BYTES;
    spells.nTailBytes = (uint64_t)U32(pData, V21::ITEM_COUNT) * UPGRADE_ITEM_BYTES + UPGRADE_V21_SLOT_BYTES +
                        (uint64_t)U32(pData, V21::EFFECT_COUNT) * EffectBytes(pData);
    // Equality, not just an upper limit, is required: UpgradeCreatureV21 finds the tail by adding
    // nBlockBytes to the header size and copies nTailBytes from there, so both sums must account
    // for every byte of the image.
    if (CCREATUREUPGRADE_V21_HEADER + spells.nBlockBytes + spells.nTailBytes != nSize) {
        sReason.Format("old creature data: header, spells and tail make %llu bytes, the data have %u",
                       (unsigned long long)(CCREATUREUPGRADE_V21_HEADER + spells.nBlockBytes + spells.nTailBytes),
                       (unsigned)nSize);
        return FALSE;
    }
    return TRUE;
}

// The lists of a V2.2 image in writing order: 63 class levels (casting index x 9 + level),
// 9 domain levels, innate abilities, songs, shapes.
struct CNewSpells {
    // The position in this array is the list number, so UPGRADE_SONG_LIST and its neighbours index
    // it directly.
    CSpellListLevel aLists[UPGRADE_LISTS];
    // Size of all lists as written, pools included. SortSpells adds to it, so each conversion
    // starts with a fresh object.
    int64_t nBytes = 0;
};

// The first of the song, shape and innate lists that holds the name: its list and index.
BOOL FindInnateKind(const COrvGame& game, const CResRef& name, int& nList, DWORD& nIndex)
{
    if (game.m_songs.Find(name, &nIndex)) {
        nList = UPGRADE_SONG_LIST;
        return TRUE;
    }
    if (game.m_shapeshifts.Find(name, &nIndex)) {
        nList = UPGRADE_SHAPE_LIST;
        return TRUE;
    }
    if (game.m_innateSpells.Find(name, &nIndex)) {
        nList = UPGRADE_INNATE_LIST;
        return TRUE;
    }
    return FALSE;
}

// Sorts the known and memorised records into the lists; FALSE for a level past 8.
BOOL SortSpells(const COrvGame& game, const BYTE* pData, const COldSpells& old, int nCaster, CNewSpells& lists,
                CString& sReason)
{
    for (DWORD n = 0; n < old.nKnown; ++n) {
        const BYTE* pRecord = pData + old.nKnownAt + (uint64_t)n * UPGRADE_KNOWN_BYTES;
        const CResRef name(pRecord);
        const WORD nLevel = CByteReader::U16At(pRecord + 8);
        const WORD nType = CByteReader::U16At(pRecord + 10);
        // The level is checked for innate records too, although their list does not depend on it.
        if (nLevel >= UPGRADE_LEVELS) {
            sReason.Format("old creature data: known spell %u is of level %u", (unsigned)n, (unsigned)nLevel);
            return FALSE;
        }
        int nList = 0;
        DWORD nIndex = 0;
        // A name that no master list holds is dropped without an error, so the new lists can have
        // fewer spells than the old records.
        if (nType == UPGRADE_INNATE_KIND ? FindInnateKind(game, name, nList, nIndex) : game.m_spells.Find(name, &nIndex)) {
            if (nType != UPGRADE_INNATE_KIND)
                nList = nCaster * UPGRADE_LEVELS + nLevel;
            lists.aLists[nList].Add(nIndex, 1, 1, 0);
        }
    }
    for (DWORD n = 0; n < old.nMemorisations; ++n) {
        const BYTE* pRecord = pData + old.nMemorisationAt + (uint64_t)n * UPGRADE_MEMORISATION_BYTES;
        const WORD nLevel = CByteReader::U16At(pRecord);
        const WORD nType = CByteReader::U16At(pRecord + 6);
        const DWORD nFirst = U32(pRecord, 8);
        const DWORD nCount = U32(pRecord, 12);
        if (nLevel >= UPGRADE_LEVELS) {
            sReason.Format("old creature data: memorisation %u is of level %u", (unsigned)n, (unsigned)nLevel);
            return FALSE;
        }
        for (DWORD k = 0; k < nCount; ++k) {
            const BYTE* pSpell = pData + old.nMemorisedAt + ((uint64_t)nFirst + k) * UPGRADE_MEMORISED_BYTES;
            const CResRef name(pSpell);
            // Bit 0 of the byte after the 8-byte name tells whether the memorised spell is still
            // ready to use.
            const DWORD nReady = (pSpell[8] & 1) != 0 ? 1 : 0;
            int nList = 0;
            DWORD nIndex = 0;
            if (nType == UPGRADE_INNATE_KIND ? !FindInnateKind(game, name, nList, nIndex)
                                             : !game.m_spells.Find(name, &nIndex))
                continue;
            if (nType != UPGRADE_INNATE_KIND)
                nList = nCaster * UPGRADE_LEVELS + nLevel;
            // Only a known spell is memorised: one that is not changes nothing.
            DWORD nAt = 0;
            // The search covers just the list for this record's level: a spell known at level 2
            // but memorised under level 3 is not found and is passed over.
            if (lists.aLists[nList].Find(nIndex, &nAt))
                lists.aLists[nList].Add(nIndex, 1, nReady, 0);
        }
    }
    // Empty lists count as well, since each is written with its 8-byte pool: a creature with no
    // spells still needs 75 x 8 = 600 bytes.
    for (const CSpellListLevel& level : lists.aLists)
        lists.nBytes += (int64_t)level.GetCount() * CSPELLLISTENTRY_BYTES + UPGRADE_LIST_POOL_BYTES;
    return TRUE;
}

// The casting index of the V2.1 class byte: 0 or 255 count as class 5; classes that cast
// nothing use list 0.
int CasterOf(BYTE nClass)
{
    switch (nClass) {
    case 2: case 3: case 4: case 7: case 8: case 10: case 11:
        return COrvGame::GetSpellCasterIndex(nClass);
    default:
        return 0;
    }
}

BYTE ClassOfV21(const BYTE* pData)
{
    const BYTE nClass = pData[UPGRADE_V21_CLASS];
    return nClass == 0 || nClass == 255 ? UPGRADE_CLASS_FALLBACK : nClass;
}

// Both GetCreatureV21SpellGrowth and UpgradeCreatureV21 come through here, so the growth reported
// first and the size needed later follow from the same sorting. The order matters: the signature,
// then the section bounds, then the sorting that reads through those offsets.
BOOL BuildNewSpells(const COrvGame& game, const BYTE* pData, DWORD nSize, COldSpells& old, CNewSpells& lists,
                    CString& sReason)
{
    if (!HasSignature(pData, nSize, UPGRADE_SIGNATURE_V21)) {
        sReason = "Corrupt or Obsolete creature data was encountered during load! Aborting";
        return FALSE;
    }
    if (!ReadOldSpells(pData, nSize, old, sReason))
        return FALSE;
    const int nCaster = CasterOf(ClassOfV21(pData));
    if (nCaster < 0 || nCaster >= CSPELLLIST_NUM_CLASSES) {
        sReason.Format("old creature data: class %u has no spell list", (unsigned)ClassOfV21(pData));
        return FALSE;
    }
    return SortSpells(game, pData, old, nCaster, lists, sReason);
}

// V9.2 to V2.0 in place.
void PatchV92(BYTE* pData)
{
    // Values 0 to 5 stay, higher ones drop by 6: 9 becomes 3.
    if (pData[83] > 5)
        pData[83] = (BYTE)(pData[83] - 6);
    pData[544] = 0;
    pData[545] = 0;
    // A value of 4 becomes 16. Above 20 the result wraps within its width: 25 gives 251 here, and
    // 65531 in the 16-bit field below, which read as signed are both -5.
    pData[82] = (BYTE)(20 - pData[82]);
    const WORD nValue = (WORD)(20 - CByteReader::U16At(pData + 72));
    pData[72] = (BYTE)nValue;
    pData[73] = (BYTE)(nValue >> 8);
    if (pData[UPGRADE_V20_CLASS] == 255)
        pData[UPGRADE_V20_CLASS] = 2;
    memcpy(pData, UPGRADE_SIGNATURE_V20, UPGRADE_SIGNATURE_BYTES);
}

} // namespace

// nSize must already include the room for growth, because the V2.1 image is built into the same
// buffer. Data already labelled V2.1 return TRUE unchanged; a V2.2 image is refused here, whereas
// UpgradeCreatureV21 accepts it with 0.
BOOL COrvGame::UpgradeCreatureData(BYTE* pData, DWORD& nSize, CString& sReason)
{
    SN_ASSERT(pData != nullptr, "pData != NULL");
    if (HasSignature(pData, nSize, UPGRADE_SIGNATURE_V21))
        return TRUE;
    const BOOL bV92 = HasSignature(pData, nSize, UPGRADE_SIGNATURE_V92);
    if (!bV92 && !HasSignature(pData, nSize, UPGRADE_SIGNATURE_V20)) {
        sReason = "Corrupt or Obsolete creature data was encountered during load! Aborting";
        return FALSE;
    }
    if (nSize < CCREATUREUPGRADE_V20_HEADER + CCREATUREUPGRADE_V20_GROWTH) {
        sReason.Format("old creature data of %u bytes is shorter than its header", (unsigned)nSize);
        return FALSE;
    }
    // The patch comes after the length check because it touches header bytes far past the
    // signature. If UpgradeCreatureV20 then refuses the data, they remain patched and labelled
    // V2.0.
    if (bV92)
        PatchV92(pData);
    return UpgradeCreatureV20(pData, nSize, sReason);
}

BOOL COrvGame::UpgradeCreatureV20(BYTE* pData, DWORD nSize, CString& sReason)
{
    if (nSize < CCREATUREUPGRADE_V20_HEADER + CCREATUREUPGRADE_V20_GROWTH ||
        !HasSignature(pData, nSize, UPGRADE_SIGNATURE_V20)) {
        sReason = "Corrupt or Obsolete creature data was encountered during load! Aborting";
        return FALSE;
    }
    // The last CCREATUREUPGRADE_V20_GROWTH bytes of the buffer are spare room, so sections are
    // checked against the smaller old size.
    const DWORD nOldSize = nSize - CCREATUREUPGRADE_V20_GROWTH;
    constexpr DWORD nShift = CCREATUREUPGRADE_V20_SHIFT;
    const DWORD nKnown = U32(pData, V21::KNOWN_COUNT - nShift);
    const DWORD nMemorisationAt = U32(pData, V21::MEMORISATION - nShift);
    const DWORD nMemorisations = U32(pData, V21::MEMORISATION_COUNT - nShift);
    const DWORD nMemorised = U32(pData, V21::MEMORISED_COUNT - nShift);
    const DWORD nSlotsAt = U32(pData, V21::SLOTS - nShift);
    const DWORD nItemsAt = U32(pData, V21::ITEMS - nShift);
    const DWORD nItems = U32(pData, V21::ITEM_COUNT - nShift);
    const DWORD nEffectsAt = U32(pData, V21::EFFECTS - nShift);
    const DWORD nEffects = U32(pData, V21::EFFECT_COUNT - nShift);
    const uint64_t nItemBytes = (uint64_t)nItems * UPGRADE_ITEM_BYTES;
    const uint64_t nEffectBytes = (uint64_t)nEffects * EffectBytes(pData);

    // Every part is read from the old image and lands 178 bytes later (the slots 24 more
    // bytes wide), so a part inside the old image also fits the new one.
    uint64_t nMemorisedSum = 0;
    // This check has to come before the loop, which reads the count at byte 12 of each
    // memorisation record.
    if (nMemorisations != 0 &&
        !Fits(nMemorisationAt, (uint64_t)nMemorisations * UPGRADE_MEMORISATION_BYTES, nOldSize)) {
        sReason = "old creature data: the memorisations lie outside the data";
        return FALSE;
    }
    for (DWORD n = 0; n < nMemorisations; ++n)
        nMemorisedSum += U32(pData, nMemorisationAt + n * UPGRADE_MEMORISATION_BYTES + 12);
    const uint64_t nSpellBytes = (uint64_t)nKnown * UPGRADE_KNOWN_BYTES + nMemorisedSum * UPGRADE_MEMORISED_BYTES +
                                 (uint64_t)nMemorisations * UPGRADE_MEMORISATION_BYTES;
    const BOOL bSpells = (uint64_t)nKnown + nMemorisations + nMemorised > 0;
    // The spell block is taken as one run directly behind the header, whatever the single spell
    // offsets say. The slots are checked without a condition because they have no count and are
    // always copied.
    if ((bSpells && !Fits(CCREATUREUPGRADE_V20_HEADER, nSpellBytes, nOldSize)) ||
        !Fits(nSlotsAt, UPGRADE_V20_SLOT_BYTES, nOldSize) || (nItems != 0 && !Fits(nItemsAt, nItemBytes, nOldSize)) ||
        (nEffects != 0 && !Fits(nEffectsAt, nEffectBytes, nOldSize))) {
        sReason = "old creature data: a section lies outside the data";
        return FALSE;
    }

    // A separate image is needed because old and new positions overlap. It starts zeroed, so
    // header bytes that no map entry fills are 0, and pData stays unchanged until the final copy.
    std::vector<BYTE> aNew(nSize, 0);
    BYTE* pNew = aNew.data();
    memcpy(pNew, UPGRADE_SIGNATURE_V21, UPGRADE_SIGNATURE_BYTES);
    for (const CCreatureUpgradeField& field : CCREATUREUPGRADE_HEADER_MAP) {
        switch (field.nKind) {
        case CCreatureUpgradeField::COPY:
            memcpy(pNew + field.nTo, pData + field.nFrom, field.nBytes);
            break;
        case CCreatureUpgradeField::DIVIDE5:
            pNew[field.nTo] = (BYTE)(pData[field.nFrom] / 5);
            break;
        // The sign is kept: byte 246 is -10 and becomes -2, stored as 254, where DIVIDE5 would
        // give 49.
        case CCreatureUpgradeField::SIGNED_DIV5:
            pNew[field.nTo] = (BYTE)(signed char)((signed char)pData[field.nFrom] / 5);
            break;
        case CCreatureUpgradeField::OFFSET:
            PutU32(pNew, field.nTo, U32(pData, field.nFrom) + nShift);
            break;
        }
    }
    // Runs after the header map so that the class, mask and level values worked out here are the
    // ones that remain.
    ConvertClass(pData, pNew);
    pNew[UPGRADE_V21_LEVEL_BYTE] = LevelOfExperience(U32(pData, UPGRADE_V20_EXPERIENCE));

    if (bSpells)
        memcpy(pNew + CCREATUREUPGRADE_V21_HEADER, pData + CCREATUREUPGRADE_V20_HEADER, (size_t)nSpellBytes);
    if (nItems != 0)
        memcpy(pNew + nItemsAt + nShift, pData + nItemsAt, (size_t)nItemBytes);
    if (nEffects != 0)
        memcpy(pNew + nEffectsAt + nShift, pData + nEffectsAt, (size_t)nEffectBytes);
    BYTE* pSlots = pNew + nSlotsAt + nShift;
    // Slots that no run covers keep 0xFFFF, which is -1 as a 16-bit value. The runs count in
    // slots, hence the factor 2 for bytes.
    memset(pSlots, 0xFF, UPGRADE_V21_SLOT_BYTES);
    for (const CCreatureUpgradeSlotRun& run : CCREATUREUPGRADE_SLOT_RUNS)
        memcpy(pSlots + 2 * run.nTo, pData + nSlotsAt + 2 * run.nFrom, 2 * run.nCount);
    memcpy(pData, pNew, nSize);
    return TRUE;
}

// Tells the caller how large a buffer UpgradeCreatureV21 will demand: the old size plus
// CCREATUREUPGRADE_V22_GROWTH plus nGrowth.
BOOL COrvGame::GetCreatureV21SpellGrowth(const BYTE* pData, DWORD nSize, LONG& nGrowth, CString& sReason) const
{
    SN_ASSERT(pData != nullptr, "pData != NULL");
    nGrowth = 0;
    COldSpells old;
    CNewSpells lists;
    if (!BuildNewSpells(*this, pData, nSize, old, lists, sReason))
        return FALSE;
    // The growth can be negative. With no spells it is 600 - 0 = 600; with 100 known records whose
    // names are all dropped it is 600 - 1200 = -600.
    nGrowth = (LONG)(lists.nBytes - (int64_t)old.nBlockBytes);
    return TRUE;
}

// Returns 1 when pNew holds the new image, 0 when the old data are V2.2 already, and -1 with a
// reason when they are refused. In the last two cases pNew is not written.
int COrvGame::UpgradeCreatureV21(BYTE* pNew, DWORD nNewSize, const BYTE* pOld, DWORD nOldSize,
                                 CString& sReason) const
{
    SN_ASSERT(pOld != nullptr, "pOldCreature != NULL");
    if (HasSignature(pOld, nOldSize, UPGRADE_SIGNATURE_V22))
        return 0;
    COldSpells old;
    CNewSpells lists;
    if (!BuildNewSpells(*this, pOld, nOldSize, old, lists, sReason))
        return -1;
    const int64_t nGrowth = lists.nBytes - (int64_t)old.nBlockBytes;
    // The new size must match exactly. All writes below are laid out from the header, the lists
    // and the tail, so the second sum is what keeps them within pNew.
    if ((int64_t)nOldSize + CCREATUREUPGRADE_V22_GROWTH + nGrowth != (int64_t)nNewSize ||
        CCREATUREUPGRADE_V22_HEADER + lists.nBytes + (int64_t)old.nTailBytes != (int64_t)nNewSize) {
        sReason.Format("old creature data: the new image needs %lld bytes, not %u",
                       (long long)(CCREATUREUPGRADE_V22_HEADER + lists.nBytes + (int64_t)old.nTailBytes),
                       (unsigned)nNewSize);
        return -1;
    }

    memset(pNew, 0, nNewSize);
    memcpy(pNew, UPGRADE_SIGNATURE_V22, UPGRADE_SIGNATURE_BYTES);
    // Bytes 8 to 948 keep their positions between the two versions, as do the 4 mask bytes at 950.
    // Copying stops there because from 954 on the V2.2 header has its own tables.
    memcpy(pNew + 8, pOld + 8, UPGRADE_V21_CLASS_COPY + 1 - 8);
    memcpy(pNew + UPGRADE_V21_CLASS_MASK, pOld + UPGRADE_V21_CLASS_MASK, 4);
    // The old image may be a cached resource: the class fallback goes into the copy alone.
    pNew[UPGRADE_V21_CLASS] = ClassOfV21(pOld);

    DWORD nAt = CCREATUREUPGRADE_V22_HEADER;
    for (int n = 0; n < UPGRADE_LISTS; ++n) {
        // List 29 has its offset at 954 + 116 = 1070 and its count at 1206 + 116 = 1322. List 63
        // uses 1458 and 1494. List 73 has its offset at 1538 with the count right after it at
        // 1542.
        const DWORD nOffsetField = n < UPGRADE_CLASS_LISTS ? V22::CLASS_OFFSETS + 4 * n
                                   : n < UPGRADE_INNATE_LIST ? V22::DOMAIN_OFFSETS + 4 * (n - UPGRADE_CLASS_LISTS)
                                                             : V22::INNATE + 8 * (n - UPGRADE_INNATE_LIST);
        const DWORD nCountField = n < UPGRADE_CLASS_LISTS ? V22::CLASS_COUNTS + 4 * n
                                  : n < UPGRADE_INNATE_LIST ? V22::DOMAIN_COUNTS + 4 * (n - UPGRADE_CLASS_LISTS)
                                                            : nOffsetField + 4;
        const CSpellListLevel& level = lists.aLists[n];
        // The offset is counted from the start of the image and is set for empty lists too, where
        // it points straight at the pool.
        PutU32(pNew, nOffsetField, nAt);
        PutU32(pNew, nCountField, level.GetCount());
        for (const CSpellListEntry& entry : level.m_List) {
            PutU32(pNew, nAt, entry.m_nId);
            PutU32(pNew, nAt + 4, entry.m_nMax);
            PutU32(pNew, nAt + 8, entry.m_nRemaining);
            PutU32(pNew, nAt + 12, entry.m_nExtra);
            nAt += CSPELLLISTENTRY_BYTES;
        }
        nAt += UPGRADE_LIST_POOL_BYTES; // pool maximum and remaining, both 0
    }
    // Items, slots and effects move as one unchanged block, which is why a single distance
    // corrects all three offsets below.
    memcpy(pNew + nAt, pOld + CCREATUREUPGRADE_V21_HEADER + old.nBlockBytes, (size_t)old.nTailBytes);
    // If the spells shrink by more than the header grows, the distance is negative and becomes a
    // large DWORD; the unsigned additions then wrap around to the correct lower offsets.
    const DWORD nMove = (DWORD)(CCREATUREUPGRADE_V22_GROWTH + nGrowth);
    PutU32(pNew, V22::SLOTS, U32(pOld, V21::SLOTS) + nMove);
    PutU32(pNew, V22::ITEMS, U32(pOld, V21::ITEMS) + nMove);
    PutU32(pNew, V22::ITEM_COUNT, U32(pOld, V21::ITEM_COUNT));
    PutU32(pNew, V22::EFFECTS, U32(pOld, V21::EFFECTS) + nMove);
    PutU32(pNew, V22::EFFECT_COUNT, U32(pOld, V21::EFFECT_COUNT));
    memcpy(pNew + V22::CLOSING_NAME, pOld + V21::CLOSING_NAME, 8);
    return 1;
}
