// CGameSprite_File.cpp — the creature data ("CRE V2.2"): a 1582-byte header holding the base
// statistics, then 75 spell lists, the equipment block, item records and effect records. The
// reader checks every part the header points at against the data (in 64-bit arithmetic) before
// it reads anything, and refuses the creature with a reason; it never changes the caller's
// bytes. The writer works on copies, so the live hit points and variables never move.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/CCreatureUpgradeTables.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/scripts/CScript.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The header after the base statistics, by offset.
namespace Header {
// Fields sit unaligned, so the reader goes through U32 on byte pointers instead of a struct.
// ReadTypeAI takes single bytes from here, while MarshalCopy writes the same run in sequence right
// after the base statistics, so a moved offset must be changed in both.
constexpr DWORD ALLEGIANCE = 0x384;
constexpr DWORD GENERAL = 0x385;
constexpr DWORD RACE = 0x386;
constexpr DWORD CLASS = 0x387;
constexpr DWORD SPECIFIC = 0x388;
constexpr DWORD GENDER = 0x389;
constexpr DWORD SPECIAL = 0x38a; // five bytes
constexpr DWORD ALIGNMENT = 0x38f;
// The four bytes before this, at 0x390, receive the sprite's m_id on writing and are not read
// back; ReadTypeAI uses the live m_id instead.
constexpr DWORD SCRIPT_NAME = 0x394; // 32 bytes
constexpr DWORD AVCLASS = 0x3b4;
constexpr DWORD CLASS_MASK = 0x3b6;
constexpr DWORD CLASS_LIST_OFFSETS = 0x3ba; // 63, caster index * 9 + level
constexpr DWORD CLASS_LIST_COUNTS = 0x4b6;
constexpr DWORD DOMAIN_OFFSETS = 0x5b2; // 9
constexpr DWORD DOMAIN_COUNTS = 0x5d6;
// The first of three offset and count pairs, 8 bytes apart: innate spells at 0x5fa, songs at 0x602
// and shapes at 0x60a. They end exactly where EQUIPMENT begins.
constexpr DWORD INNATE = 0x5fa;         // offset, count
constexpr DWORD EQUIPMENT = 0x612;
constexpr DWORD ITEMS = 0x616; // offset, count
constexpr DWORD EFFECTS = 0x61e;
constexpr DWORD DIALOG = 0x626;
// Also the lowest offset at which a body part may start; CheckLayout refuses a part that points
// back into the header.
constexpr DWORD BYTES = 0x62e; // 1582
} // namespace Header

constexpr int SPECIAL_BYTES = 5;
constexpr int SCRIPT_NAME_BYTES = 32;
constexpr int CLASS_LISTS = CSPELLLIST_NUM_CLASSES * 9; // 63
constexpr int DOMAIN_LISTS = 9;
constexpr int LISTS = CLASS_LISTS + DOMAIN_LISTS + 3;   // 75
// Each list ends with two 32-bit values, the pool maximum and the pool, so even an empty list
// takes 8 bytes in the body.
constexpr DWORD LIST_POOL_BYTES = 8;
constexpr DWORD EFFECT_BYTES = 264;
constexpr DWORD ITEM_EFFECT_BYTES = 48;
constexpr BYTE CLASS_FALLBACK = 5;
constexpr DWORD CLASS_MASK_FALLBACK = 16;
const char* const s_pszSignature = "CRE V2.2";

// Where list n's offset and count sit in the header.
DWORD ListOffsetField(int n)
{
    // Lists are numbered 0 to 74: 63 class lists, 9 domain lists, then innate, songs and shapes.
    // List 10 has its offset at 0x3ba + 40 = 0x3e2, list 64 at 0x5b2 + 4 = 0x5b6, list 73 at 0x5fa
    // + 8 = 0x602.
    if (n < CLASS_LISTS)
        return Header::CLASS_LIST_OFFSETS + 4 * n;
    if (n < CLASS_LISTS + DOMAIN_LISTS)
        return Header::DOMAIN_OFFSETS + 4 * (n - CLASS_LISTS);
    return Header::INNATE + 8 * (n - CLASS_LISTS - DOMAIN_LISTS);
}

DWORD ListCountField(int n)
{
    // Class and domain counts stand in arrays of their own, apart from the offsets; for the last
    // three lists the count directly follows the offset, so list 73 has its count at 0x606.
    if (n < CLASS_LISTS)
        return Header::CLASS_LIST_COUNTS + 4 * n;
    if (n < CLASS_LISTS + DOMAIN_LISTS)
        return Header::DOMAIN_COUNTS + 4 * (n - CLASS_LISTS);
    return ListOffsetField(n) + 4;
}

DWORD U32(const BYTE* pData, DWORD nAt)
{
    // Does no bounds check, so nAt + 4 must lie within the data. CheckLayout proves the size of
    // the header first, and later callers read header fields through it.
    return CByteReader::U32At(pData + nAt);
}

// The whole layout against the data: every part inside, the size exact.
BOOL CheckLayout(const BYTE* pData, DWORD nSize, CString& sReason)
{
    // Needs at least 8 bytes because the next test compares the whole signature. Data shorter than
    // that pass through UpgradeOldData untouched and get their reason here.
    if (nSize < 8 || memcmp(pData, "CRE ", 4) != 0) {
        sReason = "Creature file has invalid header (!CRE )";
        return FALSE;
    }
    if (memcmp(pData, s_pszSignature, 8) != 0) {
        // V9.2, V2.0 and V2.1 were upgraded before; any other version is none the game knows.
        sReason = "Corrupt or Obsolete creature data was encountered during load! Aborting";
        return FALSE;
    }
    if (nSize < Header::BYTES) {
        sReason.Format("the header needs %u bytes, the data have %u", (unsigned)Header::BYTES, (unsigned)nSize);
        return FALSE;
    }
    // Takes 64-bit values so that a huge 32-bit count times its record size cannot wrap to a small
    // length and pass. It fills sReason itself, so callers just return FALSE.
    auto inside = [&](const char* pszPart, uint64_t nAt, uint64_t nLength) {
        if (nAt + nLength <= nSize && nAt >= Header::BYTES)
            return TRUE;
        sReason.Format("the %s (%llu bytes at %llu) lies outside the %u bytes", pszPart, (unsigned long long)nLength,
                       (unsigned long long)nAt, (unsigned)nSize);
        return FALSE;
    };
    uint64_t nBody = 0;
    for (int n = 0; n < LISTS; ++n) {
        // The pool values belong to the length, so an empty list is checked as well: its offset
        // must still point at 8 bytes inside the body.
        const uint64_t nLength = (uint64_t)U32(pData, ListCountField(n)) * CSPELLLISTENTRY_BYTES + LIST_POOL_BYTES;
        if (!inside("spell list", U32(pData, ListOffsetField(n)), nLength))
            return FALSE;
        nBody += nLength;
    }
    if (!inside("equipment block", U32(pData, Header::EQUIPMENT), CCreatureFileEquipment::BYTES))
        return FALSE;
    nBody += CCreatureFileEquipment::BYTES;
    const uint64_t nItems = (uint64_t)U32(pData, Header::ITEMS + 4) * CItemRecord::BYTES;
    // With a count of 0 the offset is ignored, since MarshalCopy leaves it 0 when there are no
    // items, and 0 would fail the test against the header size. The effect records below follow
    // the same rule.
    if (nItems != 0 && !inside("item records", U32(pData, Header::ITEMS), nItems))
        return FALSE;
    // One byte in the base statistics chooses the record form for the whole effect block. Ten
    // effects take 2640 bytes in the full form and 480 in the short one; ReadEffects must use the
    // same choice.
    const DWORD nEffectBytes =
        pData[CCreatureFileBaseStats::EFFECT_FORM] != 0 ? EFFECT_BYTES : ITEM_EFFECT_BYTES;
    const uint64_t nEffects = (uint64_t)U32(pData, Header::EFFECTS + 4) * nEffectBytes;
    if (nEffects != 0 && !inside("effect records", U32(pData, Header::EFFECTS), nEffects))
        return FALSE;
    nBody += nItems + nEffects;
    // The sum must match to the byte, so trailing bytes are refused too. The smallest creature is
    // 1582 bytes of header, 75 * 8 = 600 bytes of empty lists and the equipment block.
    if (Header::BYTES + nBody != nSize) {
        sReason.Format("the parts make %llu bytes, the data have %u", (unsigned long long)(Header::BYTES + nBody),
                       (unsigned)nSize);
        return FALSE;
    }
    return TRUE;
}

// The master lookup of list n: class and domain lists share the spells'.
const CResRefLookup* MasterFor(COrvGame& game, int n)
{
    // Lists 0 to 71 resolve in the spells' lookup, 72 in the innate one, 73 in the songs' and 74
    // in the shapes'. The pointer refers to a member of game and must not be deleted.
    if (n < CLASS_LISTS + DOMAIN_LISTS)
        return &game.m_spells;
    if (n == CLASS_LISTS + DOMAIN_LISTS)
        return &game.m_innateSpells;
    if (n == CLASS_LISTS + DOMAIN_LISTS + 1)
        return &game.m_songs;
    return &game.m_shapeshifts;
}

// The creature reader's order for older data: "CRE V2.0" and "CRE V9.2" are copied into a
// buffer 202 bytes longer and become V2.1 there; V2.1 (given or made) is rebuilt as V2.2 in a
// buffer of its own. The caller's bytes are never written. aOut stays empty for data that need
// no upgrade; FALSE with the reason for old data that do not convert.
BOOL UpgradeOldData(const BYTE* pData, DWORD nSize, std::vector<BYTE>& aOut, CString& sReason)
{
    aOut.clear();
    // Success with aOut empty means "use the data as given". Short or unknown data take this way
    // too, and CheckLayout then refuses them with its own reason.
    if (nSize < 8)
        return TRUE;
    const BOOL bV20 = memcmp(pData, "CRE V2.0", 8) == 0 || memcmp(pData, "CRE V9.2", 8) == 0;
    if (!bV20 && memcmp(pData, "CRE V2.1", 8) != 0)
        return TRUE;
    COrvGame* pGame = Game();
    if (pGame == nullptr) {
        sReason = "old creature data need the game's master lists";
        return FALSE;
    }
    std::vector<BYTE> aV21;
    const BYTE* pV21 = pData;
    DWORD nV21 = nSize;
    if (bV20) {
        // Computed in 64 bits because nSize is a DWORD and the added growth could wrap it.
        const uint64_t nNewSize = (uint64_t)nSize + CCREATUREUPGRADE_V20_GROWTH;
        if (nNewSize > 0xFFFFFFFFu) {
            sReason = "old creature data too large to upgrade";
            return FALSE;
        }
        // The added bytes start as zero behind the copied data, and the conversion then works in
        // place on this buffer. aV21 must live until UpgradeCreatureV21 has read from pV21.
        aV21.assign(nNewSize, 0);
        memcpy(aV21.data(), pData, nSize);
        nV21 = (DWORD)nNewSize;
        if (!COrvGame::UpgradeCreatureData(aV21.data(), nV21, sReason))
            return FALSE;
        pV21 = aV21.data();
    }
    LONG nGrowth = 0;
    if (!pGame->GetCreatureV21SpellGrowth(pV21, nV21, nGrowth, sReason))
        return FALSE;
    // nGrowth is signed and may reduce the size, so the sum is made in int64_t and tested at both
    // ends before it is narrowed to a DWORD.
    const int64_t nNewSize = (int64_t)nV21 + CCREATUREUPGRADE_V22_GROWTH + nGrowth;
    if (nNewSize <= 0 || nNewSize > 0xFFFFFFFFll) {
        sReason = "old creature data: the upgraded size is out of range";
        return FALSE;
    }
    aOut.assign((size_t)nNewSize, 0);
    if (pGame->UpgradeCreatureV21(aOut.data(), (DWORD)nNewSize, pV21, nV21, sReason) != 1) {
        // Unmarshal takes a non-empty aOut as a finished upgrade, so a half-made buffer is dropped
        // here.
        aOut.clear();
        return FALSE;
    }
    return TRUE;
}

} // namespace

void CGameSprite::Reset(BOOL bUnequip)
{
    // Empties what a load fills in, so that nothing of a former creature mixes with the next.
    // ReadBody calls it with TRUE before filling the sprite; Unmarshal calls it with FALSE after a
    // failure.
    for (CSpellList& list : m_spells)
        list.Clear();
    m_domainSpells.Clear();
    m_innateSpells.Clear();
    m_songs.Clear();
    m_shapes.Clear();
    // The equipment gets its owner before Clear runs, because bUnequip asks it to take items off
    // this sprite.
    m_equipment.m_pSprite = this;
    m_equipment.Clear(bUnequip);
    m_baseStats.Clear();
    m_aEffects.RemoveAllEffects();
    m_equippedEffects.RemoveAllEffects();
}

BOOL CGameSprite::Unmarshal(const BYTE* pData, DWORD nSize, SHORT nFacing, BOOL bNoStrengthening, CString& sReason)
{
    // Upgrades old data if needed, then lets ReadBody check and load them. On failure the sprite
    // is left emptied by Reset, not in its former state, and sReason tells why.
    SN_ASSERT(pData != nullptr, "pCreature != NULL");
    std::vector<BYTE> aUpgraded;
    if (!UpgradeOldData(pData, nSize, aUpgraded, sReason)) {
        Reset(FALSE);
        return FALSE;
    }
    if (!aUpgraded.empty()) {
        LogPrintf("Creature data \"%.8s\" of %u bytes upgraded to \"%s\" of %u\n", (const char*)pData,
                  (unsigned)nSize, s_pszSignature, (unsigned)aUpgraded.size());
        // From here pData points into aUpgraded, which therefore has to stay in scope until
        // ReadBody returns.
        pData = aUpgraded.data();
        nSize = (DWORD)aUpgraded.size();
    }
    // The flag is up just for ReadBody and is lowered before the result is looked at, so a refused
    // creature does not remain marked as loading.
    m_bLoading = TRUE;
    const BOOL bRead = ReadBody(pData, nSize, nFacing, bNoStrengthening, sReason);
    m_bLoading = FALSE;
    if (!bRead)
        Reset(FALSE);
    return bRead;
}

void CGameSprite::ReadTypeAI(const BYTE* pData)
{
    // Needs the base statistics in place already: the subrace and the state flags come from
    // m_baseStats, the rest from the header bytes.
    CAIObjectType type;
    type.m_nEnemyAlly = pData[Header::ALLEGIANCE];
    type.m_nGeneral = pData[Header::GENERAL];
    type.m_nRace = pData[Header::RACE];
    type.m_nSubRace = m_baseStats.U8(CCreatureFileBaseStats::SUBRACE);
    type.m_nClass = pData[Header::CLASS];
    type.m_nSpecific = pData[Header::SPECIFIC];
    type.m_nGender = pData[Header::GENDER];
    type.m_nAlignment = pData[Header::ALIGNMENT];
    type.m_nInstance = m_id; // never the header's
    memcpy(type.m_aSpecialCase, pData + Header::SPECIAL, std::min<size_t>(SPECIAL_BYTES, sizeof(type.m_aSpecialCase)));
    // A name may fill all 32 bytes without a terminating zero, so its length is bounded by the
    // field; reading it as a plain C string could run on into the class bytes.
    type.m_sName = CString((const char*)pData + Header::SCRIPT_NAME,
                           (int)strnlen((const char*)pData + Header::SCRIPT_NAME, SCRIPT_NAME_BYTES));
    type.m_nAVClass = pData[Header::AVCLASS];
    type.m_dwClassMask = U32(pData, Header::CLASS_MASK);
    // The class byte 0 or 255 means class 5; the data stay as the caller gave them.
    if (type.m_nClass == 0 || type.m_nClass == 255) {
        type.m_nClass = CLASS_FALLBACK;
        type.m_nAVClass = CLASS_FALLBACK;
        type.m_dwClassMask = CLASS_MASK_FALLBACK;
    }
    SetTypeAI(type, TRUE, TRUE);
    // A creature loaded dead gets general type 3 in both its current and its default type.
    // MarshalCopy writes the general byte from m_baseTypeAI instead, which is not assigned here.
    if ((m_baseStats.GetStateFlags() & CGAMESPRITE_STATE_DEAD) != 0) {
        CAIObjectType live(GetAIType());
        live.m_nGeneral = 3;
        SetAIType(live);
        m_defaultTypeAI.m_nGeneral = 3;
    }
}

void CGameSprite::ReadEffects(const BYTE* pData, DWORD nCount, BOOL bFullRecords)
{
    // The header check has bounded the records by the data.
    const BYTE* pRecords = pData + U32(pData, Header::EFFECTS);
    // The product fits 32 bits because CheckLayout has already proved the same count and record
    // size to lie within nSize. Passing another count or form than the one checked would break
    // that.
    m_aEffects.Unmarshal(pRecords, nCount * (bFullRecords ? EFFECT_BYTES : ITEM_EFFECT_BYTES), this, bFullRecords);
}

BOOL CGameSprite::ReadSpellLists(const BYTE* pData, DWORD nSize, CString& sReason)
{
    // ReadBody can do without a game up to this point, but here the master lookups are needed to
    // judge each entry.
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "m_pList != NULL");
    int nSkipped = 0;
    for (int n = 0; n < LISTS; ++n) {
        CSpellListLevel* pLevel = nullptr;
        CSpellList* pBook = nullptr;
        // A class list number splits into caster and level: list 13 is m_spells[1], level 4. For
        // the domain lists it is the distance from 63; the last three lists have no book and do
        // not use it.
        const DWORD nLevel = n < CLASS_LISTS ? n % 9 : (DWORD)(n - CLASS_LISTS);
        if (n < CLASS_LISTS) {
            pBook = &m_spells[n / 9];
            pLevel = &pBook->GetLevel(nLevel);
        } else if (n < CLASS_LISTS + DOMAIN_LISTS) {
            pBook = &m_domainSpells;
            pLevel = &pBook->GetLevel(nLevel);
        } else {
            pLevel = n == CLASS_LISTS + DOMAIN_LISTS ? &m_innateSpells : n == LISTS - 2 ? &m_songs : &m_shapes;
        }
        const CResRefLookup& master = *MasterFor(*pGame, n);
        const DWORD nCount = U32(pData, ListCountField(n));
        CByteReader reader(pData, nSize);
        reader.Seek(U32(pData, ListOffsetField(n)));
        for (DWORD i = 0; i < nCount; ++i) {
            CSpellListEntry entry;
            // All four values are read before the entry is judged, so that a skipped one still
            // moves the reader on. Otherwise the following entries and the pool values would be
            // read from the wrong place.
            entry.m_nId = reader.ReadU32();
            entry.m_nMax = reader.ReadU32();
            entry.m_nRemaining = reader.ReadU32();
            entry.m_nExtra = reader.ReadU32();
            // Must come before GetResRef, which is given the id as an index. Such entries are
            // dropped and counted for one report, without failing the load; being absent from the
            // list, they are also absent from the next save.
            if (entry.m_nId >= master.GetCount()) {
                ++nSkipped;
                continue;
            }
            const CResRef name = master.GetResRef(entry.m_nId);
            if (name.GetResRef()[0] == '*' && name.GetResRef()[1] == '*')
                continue; // an obsolete spell
            // m_nHighestLevel holds the level index plus one, so an entry added at index 4 raises
            // it to 5. It never goes down here, and a list whose entries were all skipped leaves
            // it alone.
            if (pLevel->Add(entry.m_nId, entry.m_nMax, entry.m_nRemaining, entry.m_nExtra) && pBook != nullptr &&
                pBook->m_nHighestLevel < nLevel + 1)
                pBook->m_nHighestLevel = nLevel + 1;
        }
        pLevel->m_nPoolMax = reader.ReadU32();
        pLevel->m_nPool = reader.ReadU32();
        // One test after the whole list is enough, as long as the reader keeps its failed state.
        if (reader.Failed()) {
            sReason = "a spell list runs past the data";
            return FALSE;
        }
    }
    if (nSkipped != 0) {
        CString sNote;
        sNote.Format("creature %s: %d spell entries name no spell of their master list", (LPCSTR)m_resRef.FormatResRef(),
                     nSkipped);
        SnReport(__LINE__, __FILE__, sNote);
    }
    return TRUE;
}

BOOL CGameSprite::ReadBody(const BYTE* pData, DWORD nSize, SHORT nFacing, BOOL bNoStrengthening, CString& sReason)
{
    // Comes before Reset and before any read through header offsets, because everything below
    // relies on the counts and offsets it has proved.
    if (!CheckLayout(pData, nSize, sReason))
        return FALSE;
    Reset(TRUE);
    memcpy(m_baseStats.m_aBytes + CCreatureFileBaseStats::BLOCK_AT, pData + CCreatureFileBaseStats::BLOCK_AT,
           CCreatureFileBaseStats::BLOCK_BYTES);
    // A first byte of 255 marks an unset script name at these two levels and is replaced by the
    // name "None".
    for (DWORD nAt : {CCreatureFileBaseStats::SCRIPT_LEVEL2, CCreatureFileBaseStats::SCRIPT_LEVEL1})
        if (m_baseStats.U8(nAt) == 255)
            m_baseStats.SetResRef(nAt, CResRef("None"));
    // Has to precede the creation of the animation, which is handed a pointer to these seven
    // colour bytes.
    for (int n = 0; n < 7; ++n)
        if (m_baseStats.U8(CCreatureFileBaseStats::COLORS + n) == 255)
            m_baseStats.SetU8(CCreatureFileBaseStats::COLORS + n, 0);

    m_animation.reset(CGameAnimationType::Create(m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID),
                                                 m_baseStats.m_aBytes + CCreatureFileBaseStats::COLORS,
                                                 (WORD)(nFacing & 15)));
    SN_ASSERT(m_animation != nullptr, "m_animation != NULL");
    m_nPersonalSpace = m_animation->GetPersonalSpace();
    // Masking with 15 keeps the facing within 0 to 15: 17 becomes 1 and -1 becomes 15. The
    // animation above gets the same value.
    m_nDirection = m_nNewDirection = m_nFacing = (SHORT)(nFacing & 15);
    m_portraitRef = m_baseStats.GetResRef(CCreatureFileBaseStats::PORTRAIT);

    // Must happen before ReadTypeAI, which copies the subrace into the creature's type.
    if (m_baseStats.U8(CCreatureFileBaseStats::SUBRACE) == 255)
        m_baseStats.SetU8(CCreatureFileBaseStats::SUBRACE, 0);
    m_derivedStats.m_classMask = 0;
    for (BYTE nClass = 1; nClass <= CDERIVEDSTATS_CLASSES; ++nClass)
        if (m_baseStats.GetClassLevel(nClass) > 0)
            m_derivedStats.SetClassLevel(nClass, m_baseStats.GetClassLevel(nClass));
    ReadTypeAI(pData);
    memset(m_scriptName, 0, sizeof(m_scriptName));
    // Copies at most one byte less than the buffer holds, so the memset above leaves a terminating
    // zero whatever the data contain.
    memcpy(m_scriptName, pData + Header::SCRIPT_NAME, std::min<size_t>(SCRIPT_NAME_BYTES, sizeof(m_scriptName) - 1));

    COrvGame* pGame = Game();
    // A stored 0 means the value is to be worked out from the rule tables. This waits until the
    // type and the class levels are set, since the tables are given the sprite itself. A value
    // other than 0 is kept, and each of the two is decided separately.
    const BOOL bNoBonus = m_baseStats.U8(CCreatureFileBaseStats::BASE_ATTACK) == 0;
    const BOOL bNoAttacks = m_baseStats.U8(CCreatureFileBaseStats::ATTACKS) == 0;
    if (pGame != nullptr && (bNoBonus || bNoAttacks)) {
        int nBonus = 0, nAttacks = 0, nStep = 0;
        pGame->m_cRuleTables.GetBaseAttackBonus(this, nBonus, nAttacks, nStep, FALSE);
        if (bNoBonus)
            m_baseStats.SetU8(CCreatureFileBaseStats::BASE_ATTACK, (BYTE)std::clamp(nBonus, 0, 255));
        if (bNoAttacks)
            m_baseStats.SetU8(CCreatureFileBaseStats::ATTACKS, (BYTE)std::clamp(nAttacks, 0, 255));
    }

    const DWORD nEffects = U32(pData, Header::EFFECTS + 4);
    if (nEffects != 0)
        ReadEffects(pData, nEffects, m_baseStats.U8(CCreatureFileBaseStats::EFFECT_FORM) != 0);

    CByteReader block(pData, nSize);
    block.Seek(U32(pData, Header::EQUIPMENT));
    CCreatureFileEquipment header;
    header.Read(block);
    const DWORD nItems = U32(pData, Header::ITEMS + 4);
    // The count is bounded by CheckLayout, so this allocation cannot grow far beyond what the data
    // justify.
    std::vector<CItemRecord> aItems(nItems);
    CByteReader items(pData, nSize);
    // Without items the stored offset was never checked, so the reader is placed at 0 and reads
    // nothing.
    items.Seek(nItems != 0 ? U32(pData, Header::ITEMS) : 0);
    for (CItemRecord& record : aItems)
        record.Read(items);
    if (block.Failed() || items.Failed()) {
        sReason = "the equipment runs past the data";
        return FALSE;
    }
    int nBadIndices = 0;
    m_equipment.Load(header, aItems.data(), nItems, this, &nBadIndices);
    if (nBadIndices != 0) {
        CString sNote;
        sNote.Format("creature %s: %d equipment slots name no item record and stay empty",
                     (LPCSTR)m_resRef.FormatResRef(), nBadIndices);
        SnReport(__LINE__, __FILE__, sNote);
    }
    if (GetAIType().m_nEnemyAlly != 2) {
        // Weapon slots go in pairs, one pair to a set: SLOT_WEAPON + 3 gives 3 / 2 = set 1. A
        // selection below the weapon slots leaves the set as it was.
        if (m_equipment.m_selectedWeapon >= CGameSpriteEquipment::SLOT_WEAPON)
            m_selectedWeaponSet = (BYTE)((m_equipment.m_selectedWeapon - CGameSpriteEquipment::SLOT_WEAPON) / 2);
        // The set becomes current as saved: switching sets would choose its weapon anew from
        // quick buttons not yet read, losing the saved selection and number of attacks.
    }
    if (!ReadSpellLists(pData, nSize, sReason))
        return FALSE;
    // An entry of 0 is turned into the end mark of the race list.
    for (int n = 0; n < MAX_HATED_RACES; ++n)
        if (m_baseStats.GetHatedRaces()[n] == 0)
            m_baseStats.GetHatedRaces()[n] = CGAMESPRITE_RACE_LIST_END;
    LoadFeatsFromBaseStats();
    m_derivedStats.Reload(this, m_baseStats.m_aBytes, CCreatureFileBaseStats::END, m_spells, &m_domainSpells);

    if (!bNoStrengthening)
        ApplyHardestMode();
    m_baseStats.SetU8(CCreatureFileBaseStats::TARGETABLE, m_baseStats.U8(CCreatureFileBaseStats::TARGETABLE) & ~1);
    m_aDialog[0] = CResRef(pData + Header::DIALOG);

    // Repeated because ApplyHardestMode may have raised levels, abilities and hit points since the
    // first call. The snapshot, state flags, maximum hit points and armor class below are taken
    // from this second result.
    m_derivedStats.Reload(this, m_baseStats.m_aBytes, CCreatureFileBaseStats::END, m_spells, &m_domainSpells);
    m_derivedStatsSnapshot = m_derivedStats;
    m_effectBonusStats.Clear();
    m_derivedStateFlags = m_derivedStats.m_generalState;
    // Read after ApplyHardestMode, so the live hit points start from the raised value when there
    // is one.
    m_nHitPoints = (SHORT)m_baseStats.U16(CCreatureFileBaseStats::HIT_POINTS);
    m_nMaxHitPoints = m_derivedStats.m_nMaxHitPoints;
    m_nArmorClass = m_derivedStats.m_nArmorClass;
    return TRUE;
}

BOOL CGameSprite::ApplyHardestMode()
{
    COrvGame* pGame = Game();
    // Bit 0 of STRENGTHENED records that the raise was done. It sits in the base statistics that
    // MarshalCopy copies out, and a second call finds it set and changes nothing.
    if (pGame == nullptr || pGame->m_nNightmareMode == 0 || (m_baseStats.U8(CCreatureFileBaseStats::STRENGTHENED) & 1))
        return FALSE;
    auto hitPoints = [&](LONG (*pfn)(LONG)) {
        // The stored WORD is read as signed before the formula: 0xFFFF counts as -1, and the first
        // formula makes (-1 + 10) * 2 = 18 of it.
        for (DWORD nAt : {CCreatureFileBaseStats::HIT_POINTS, CCreatureFileBaseStats::MAX_HIT_POINTS})
            m_baseStats.SetU16(nAt, (WORD)ClampShort(pfn((SHORT)m_baseStats.U16(nAt))));
    };
    // The spawn test has precedence over allegiance. From 20 hit points a sprite with m_bSpawned 2
    // gets (20 + 10) * 2 = 60, one with allegiance above 30 gets 20 * 3 + 80 = 140. Others return
    // here unchanged and without the mark.
    if (m_bSpawned == 2)
        hitPoints([](LONG n) { return (n + 10) * 2; });
    else if (GetAIType().m_nEnemyAlly > 30)
        hitPoints([](LONG n) { return n * 3 + 80; });
    else
        return FALSE;
    // Starts from the default scale, not the current one, so the increase does not add up. The
    // fraction is cut off: a default of 9 gives 12.7 and so 12.
    if (m_animation != nullptr)
        m_animation->SetMoveScale((BYTE)std::min<LONG>(255, (LONG)(m_animation->GetMoveScaleDefault() * 1.3 + 1)));
    // Zero is left at zero; other values gain 75.
    if (m_baseStats.U32(CCreatureFileBaseStats::STAT45) != 0)
        m_baseStats.SetU32(CCreatureFileBaseStats::STAT45, m_baseStats.U32(CCreatureFileBaseStats::STAT45) + 75);
    for (BYTE nClass = 1; nClass <= CDERIVEDSTATS_CLASSES; ++nClass) {
        const BYTE nLevel = m_baseStats.GetClassLevel(nClass);
        if (nLevel == 0)
            continue;
        // Twelve levels are added up to a limit of 30, and LEVEL_SUM moves by the real difference:
        // level 5 becomes 17 and adds 12, level 25 becomes 30 and adds 5. Classes without a level
        // gain none.
        const BYTE nRaised = (BYTE)std::min(30, nLevel + 12);
        m_baseStats.SetU8(CCreatureFileBaseStats::LEVEL_SUM,
                          (BYTE)std::min(255, m_baseStats.U8(CCreatureFileBaseStats::LEVEL_SUM) + nRaised - nLevel));
        m_baseStats.SetClassLevel(nClass, nRaised);
    }
    // The six abilities are consecutive bytes; each gains 10 and stops at 255 instead of wrapping,
    // so 18 becomes 28 and 250 becomes 255.
    for (DWORD nAt = CCreatureFileBaseStats::ABILITIES; nAt < CCreatureFileBaseStats::ABILITIES + 6; ++nAt)
        m_baseStats.SetU8(nAt, (BYTE)std::min(255, m_baseStats.U8(nAt) + 10));
    m_baseStats.SetU8(CCreatureFileBaseStats::HARDEST_BYTE,
                      (BYTE)std::min(255, m_baseStats.U8(CCreatureFileBaseStats::HARDEST_BYTE) + 10));
    m_baseStats.SetU8(CCreatureFileBaseStats::STRENGTHENED, m_baseStats.U8(CCreatureFileBaseStats::STRENGTHENED) | 1);
    return TRUE;
}

void CGameSprite::LoadScripts()
{
    struct Level {
        SHORT nLevel;
        DWORD nAt;
    };
    static const Level s_aLevels[] = {{0, CCreatureFileBaseStats::SCRIPT_LEVEL0}, {1, CCreatureFileBaseStats::SCRIPT_LEVEL1},
                                      {2, CCreatureFileBaseStats::SCRIPT_LEVEL2}, {3, CCreatureFileBaseStats::SCRIPT_LEVEL3},
                                      {4, CCreatureFileBaseStats::SCRIPT_LEVEL4}, {5, CCreatureFileBaseStats::SCRIPT_LEVEL5},
                                      {6, CCreatureFileBaseStats::SCRIPT_LEVEL6}};
    // Levels 1 and 2 are emptied first, so they end without a script if their names yield none.
    // The other levels are not touched unless a script with content is found for them.
    CGameAIBase::SetScript(1, nullptr);
    CGameAIBase::SetScript(2, nullptr);
    for (const Level& level : s_aLevels) {
        const CResRef name = m_baseStats.GetResRef(level.nAt);
        // Noted before the empty test, so that an empty name replaces the former one as well.
        if (level.nLevel == 2)
            m_level2ScriptRef = name;
        if (name.IsEmpty())
            continue;
        CScript* pScript = new CScript(name);
        // A script without content is deleted here and never reaches SetScript; the others are
        // handed over and not deleted by this method.
        if (pScript->GetCount() == 0) {
            delete pScript;
            continue;
        }
        CGameAIBase::SetScript(level.nLevel, pScript);
    }
}

void CGameSprite::MarshalCopy(std::vector<BYTE>& aData, BOOL bSaveAll, BOOL bEquipAll) const
{
    // Everything that differs from the live sprite is changed in this copy. With 45 live hit
    // points and a bonus of 5, 40 is written and the sprite keeps its 45.
    CCreatureFileBaseStats base(m_baseStats);
    // The bonus last applied comes off what is written, never off the live values.
    base.SetU16(CCreatureFileBaseStats::HIT_POINTS, (WORD)ClampShort(m_nHitPoints - m_hitPointBonus));
    base.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS,
                (WORD)ClampShort((SHORT)m_baseStats.U16(CCreatureFileBaseStats::MAX_HIT_POINTS) - m_hitPointBonus));
    // Declares the full 264-byte effect form, which is the form appended below and the one
    // CheckLayout will measure with.
    base.SetU8(CCreatureFileBaseStats::EFFECT_FORM, 1);
    base.SetU8(CCreatureFileBaseStats::SUBRACE, m_defaultTypeAI.m_nSubRace);
    base.SetU8(CCreatureFileBaseStats::REMOVE_ON_UPDATE, m_bRemoveOnNextUpdate);

    CCreatureFileEquipment equipment;
    std::vector<CItemRecord> aItems;
    const_cast<CGameSpriteEquipment&>(m_equipment).Save(equipment, aItems, bEquipAll);
    if (!bSaveAll) // a creature left in an area keeps no override weapon
        equipment.m_miscItem[27] = CCreatureFileEquipment::EMPTY;

    // The effects: the timed list (in the restricted form only what timing 9 keeps), and with
    // bSaveAll the locals.
    std::vector<BYTE> aEffects;
    BYTE* pMarshalled = nullptr;
    const DWORD nMarshalled = m_aEffects.Marshal(&pMarshalled, TRUE, !bSaveAll);
    if (nMarshalled != 0)
        aEffects.assign(pMarshalled, pMarshalled + nMarshalled);
    // The array from Marshal belongs to this method once returned; deleting it is harmless when
    // the pointer is still null.
    delete[] pMarshalled;
    auto append = [&](const CGameEffectBase& effect) {
        BYTE aRecord[EFFECT_BYTES];
        CByteWriter writer(aRecord, sizeof(aRecord));
        effect.Write(writer);
        aEffects.insert(aEffects.end(), aRecord, aRecord + EFFECT_BYTES);
    };
    // Each local variable is turned into an effect record and joins the same block, so the format
    // needs no section for variables. The temporary effect is freed at the end of each pass.
    if (bSaveAll && m_pLocalVariables != nullptr) {
        CVariable* pVariables = nullptr;
        WORD nVariables = 0;
        m_pLocalVariables->Marshal(&pVariables, &nVariables);
        for (WORD n = 0; n < nVariables; ++n) {
            std::unique_ptr<CGameEffect> pEffect(CGameVariableArray::MakeVariableEffect(pVariables[n], m_pos, m_id));
            if (pEffect != nullptr)
                append(*pEffect);
        }
        delete[] pVariables;
    }

    // The size is worked out completely before anything is written, since the buffer is allocated
    // once. A part added to the body below must be counted here as well.
    uint64_t nSize = Header::BYTES + CCreatureFileEquipment::BYTES + aItems.size() * CItemRecord::BYTES + aEffects.size();
    const CSpellListLevel* apLevels[LISTS];
    for (int n = 0; n < LISTS; ++n) {
        // Follows the same numbering as ReadSpellLists, 72 innate, 73 songs and 74 shapes; a
        // different order would load lists into the wrong place.
        apLevels[n] = n < CLASS_LISTS                ? &m_spells[n / 9].GetLevel(n % 9)
                      : n < CLASS_LISTS + DOMAIN_LISTS ? &m_domainSpells.GetLevel(n - CLASS_LISTS)
                      : n == LISTS - 3               ? &m_innateSpells
                      : n == LISTS - 2               ? &m_songs
                                                     : &m_shapes;
        nSize += (uint64_t)apLevels[n]->GetCount() * CSPELLLISTENTRY_BYTES + LIST_POOL_BYTES;
    }
    // Filled with zeros, so header fields that are not written later, such as the item offset and
    // count of a creature without items, read as none.
    aData.assign(nSize, 0);
    BYTE* pData = aData.data();
    CByteWriter writer(pData, nSize);
    auto put32 = [&](DWORD nAt, DWORD n) {
        CByteWriter field(pData + nAt, 4);
        field.WriteU32(n);
    };
    // The signature is set in the copy, whose first 8 bytes are where it stands in the file.
    memcpy(base.m_aBytes, s_pszSignature, 8);
    writer.WriteBytes(base.m_aBytes, CCreatureFileBaseStats::END);
    const CAIObjectType& type = m_defaultTypeAI;
    // Written in sequence, so the order must follow the Header offsets: six bytes from 0x384, five
    // special bytes, the alignment at 0x38f, m_id at 0x390 and the name at 0x394.
    for (BYTE n : {type.m_nEnemyAlly, m_baseTypeAI.m_nGeneral, type.m_nRace, type.m_nClass, type.m_nSpecific,
                   type.m_nGender})
        writer.WriteU8(n);
    writer.WriteBytes(type.m_aSpecialCase, SPECIAL_BYTES);
    writer.WriteU8(type.m_nAlignment);
    writer.WriteS32(m_id);
    char aName[SCRIPT_NAME_BYTES] = {};
    // A name of 32 characters fills the field without a terminating zero; ReadTypeAI bounds its
    // length for that case.
    strncpy(aName, m_scriptName, std::min<size_t>(SCRIPT_NAME_BYTES, sizeof(m_scriptName)));
    writer.WriteBytes(aName, SCRIPT_NAME_BYTES);
    writer.WriteU8(type.m_nAVClass);
    // Fills the byte at 0x3b5, so that the class mask lands on 0x3b6.
    writer.WriteU8(0);
    writer.WriteU32(type.m_dwClassMask);
    m_aDialog[0].CopyToResRef(pData + Header::DIALOG);

    CByteWriter body(pData + Header::BYTES, nSize - Header::BYTES);
    // Turns the position in the body into an offset from the start of the data, as the header
    // stores it. The first list is at 1582 and, if it is empty, the second at 1590.
    auto at = [&] { return (DWORD)(Header::BYTES + body.GetPosition()); };
    for (int n = 0; n < LISTS; ++n) {
        const CSpellListLevel& level = *apLevels[n];
        put32(ListOffsetField(n), at());
        put32(ListCountField(n), level.GetCount());
        for (DWORD i = 0; i < level.GetCount(); ++i) {
            const CSpellListEntry& entry = level.GetAt(i);
            for (DWORD w : {entry.m_nId, entry.m_nMax, entry.m_nRemaining, entry.m_nExtra})
                body.WriteU32(w);
        }
        // Maximum first, then the current pool, in the order ReadSpellLists takes them.
        body.WriteU32(level.m_nPoolMax);
        body.WriteU32(level.m_nPool);
    }
    put32(Header::EQUIPMENT, at());
    equipment.Write(body);
    if (!aItems.empty()) {
        put32(Header::ITEMS, at());
        put32(Header::ITEMS + 4, (DWORD)aItems.size());
        for (const CItemRecord& record : aItems)
            record.Write(body);
    }
    if (!aEffects.empty()) {
        put32(Header::EFFECTS, at());
        // The count comes from the byte length, which works because both sources of aEffects
        // deliver full 264-byte records: 528 bytes make 2.
        put32(Header::EFFECTS + 4, (DWORD)(aEffects.size() / EFFECT_BYTES));
        body.WriteBytes(aEffects.data(), aEffects.size());
    }
    // Checks that the size worked out beforehand was filled exactly; CheckLayout would refuse a
    // creature whose parts do not add up to its size.
    SN_ASSERT(!body.Failed() && !writer.Failed() && at() == nSize, "cnt2 == (DWORD)*creatureSize");
}

void CGameSprite::Marshal(std::vector<BYTE>& aData, SHORT& nFacing, BOOL bSaveAll, BOOL bEquipAll)
{
    // The copy is taken before the effects are removed below, so a pending move is still in the
    // saved data while the live sprite loses it. Unlike MarshalCopy, this method therefore changes
    // the sprite.
    MarshalCopy(aData, bSaveAll, bEquipAll);
    nFacing = m_nDirection;
    // A pending move into another area is stored once.
    m_aEffects.RemoveAllOfType(this, CGAMEEFFECT_OPCODE_MOVE_TO_AREA, nullptr, -1);
    m_equippedEffects.RemoveAllOfType(this, CGAMEEFFECT_OPCODE_MOVE_TO_AREA, nullptr, -1);
}
