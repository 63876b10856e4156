// The saved-game file: the whole game outside the areas and the world map in one image.
// The writer sizes the image in a first pass (which also builds every creature's data) and
// only copies in the second, so the image is one allocation. The reader works on outside
// data (save folders, the game's resources, a host): it reads the layout through in a first
// pass that checks every offset, count and record in 64 bits, and applies nothing until the
// whole image has passed; a creature that then cannot be built tears the game down again.
// Entries of the older versions are converted into two scratch records reused for each.
#include "Tarsen/game/COrvGame.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSaveCharacter.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/res/CResCreature.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Log.h"
#include "platform/Timing.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

// The time in milliseconds that the reader sleeps after asking for a redraw while a game loads. At
// 0 it still asks for the redraw but does not sleep.
DWORD COrvGame::s_nLoadYieldMs = 60;
// Adds up the sleeps asked for by the reader. Unmarshal only adds to it, so it covers successive
// loads, not just the last one.
DWORD COrvGame::s_nLoadSleptMs = 0;

namespace {

constexpr char GAMEFILE_SIGNATURE[] = "GAMEV2.2";
constexpr char GAMEFILE_SIGNATURE21[] = "GAMEV2.1";
constexpr char GAMEFILE_SHORT_VERSION[] = "V1.1"; // ends the image after the familiar names
// The party entries begin right behind the header, so this is also the entry offset the writer
// stores at 32 and the place where the reader starts its count of section sizes.
constexpr DWORD GAMEFILE_HEADER_BYTES = 180;
constexpr DWORD GAMEFILE_ENTRY20 = 384;
constexpr DWORD GAMEFILE_ENTRY21 = 544;
constexpr DWORD GAMEFILE_ENTRY22 = 832;
constexpr DWORD GAMEFILE_SKIPPED_RECORD = 20;  // counted at offset 44, never read
constexpr DWORD GAMEFILE_RESREF = 8;
// Fixed by what the writer puts down: the default creature of each alignment at 8 bytes, a 4-byte
// offset and a 4-byte count for each pool. If either dimension of the pools changes, this number
// has to change too, because the names are looked for exactly this far behind the block's start.
constexpr DWORD GAMEFILE_FAMILIAR_BLOCK = 400;
constexpr int GAMEFILE_POOLS = CORVGAME_RANDOM_ALIGNMENTS * CORVGAME_RANDOM_LEVELS;
constexpr DWORD GAMEFILE_ADJUSTMENT_FIXED = 24;   // after the size field: L, flags, value, reserved
constexpr DWORD GAMEFILE_ADJUSTMENT_MAX_TEXT = 32;
constexpr DWORD GAMEFILE_REVISION = 3;
// The experience caps applied on load: 89000 for an image of revision 0 and 161000 for revision 1.
// From revision 2 on there is no cap.
constexpr DWORD GAMEFILE_CAP_REVISION0 = 89000;
constexpr DWORD GAMEFILE_CAP_REVISION1 = 161000;
constexpr LONG GAMEFILE_REPUTATION_RESET = 100;
constexpr int GAMEFILE_HARDEST_DIFFICULTY = 5;
constexpr BYTE GAMEFILE_FAMILIAR_ALLEGIANCE = 3;
constexpr DWORD GAMEFILE_EXPERIENCE_AT = 0x18; // the creature's base experience
// ReadEntries takes the data offset, size and creature file straight from an unconverted entry.
// That works because both move tables keep at least the first 140 bytes in place, so these fields
// sit at 4, 8 and 12 in all three layouts.
constexpr DWORD GAMEFILE_DATA_OFFSET_AT = 4;    // in an entry of any version
constexpr int GAMEFILE_VARIABLES_PER_YIELD = 16;
constexpr DWORD GAMEFILE_REDRAW_MS = 250; // the loading screen's redraw timer

// The "off" and "hidden" bits are set for the departure from the usual state, so a flags word of 0
// means map notes on and the whole interface shown.
constexpr DWORD FLAG_PARTY_AI_OFF = 0x01;
constexpr DWORD FLAG_MESSAGE_BUTTON_ACTIVE = 0x06;
constexpr DWORD FLAG_INTERFACE_HIDDEN = 0x10;
constexpr DWORD FLAG_BOTTOM_HIDDEN = 0x20;
constexpr DWORD FLAG_MULTIPLAYER_BAR_HIDDEN = 0x40;
constexpr DWORD FLAG_MAP_NOTES_OFF = 0x80;

// Loading-bar shares.
constexpr DWORD WRITE_CHARACTERS_SHARE = 2187500;
constexpr DWORD WRITE_CLOSING_STEP = 312500;
constexpr DWORD WRITE_CLOSING_ALONE = 2500000;
constexpr DWORD READ_CHARACTERS_SHARE = 4375000;
// The reader takes this step four times: at the start, after the characters, after the variables
// and at the end. 4 * 156250 plus the characters' 4375000 makes 5000000, the same total as 4 *
// 1250000 when there are no characters. Another step or a dropped one must be balanced in these
// shares.
constexpr DWORD READ_SECTION_STEP = 156250;
constexpr DWORD READ_SECTION_ALONE = 1250000;

// One range of an older entry and where the next version keeps it.
struct CEntryMove {
    // Byte offsets from the start of the old and the new entry, and the length of the range
    // between them.
    DWORD nFrom, nBytes, nTo;
};
// The sources cover all 384 bytes without a gap, and the targets end at 544. Target bytes that no
// row names, such as 148 to 155 and 232 to 351, keep the zeros of the scratch record.
constexpr CEntryMove ENTRY_20_TO_21[] = {
    {0, 140, 0},     {140, 8, 140},   {148, 8, 156},   {156, 24, 172},  {180, 6, 220},
    {186, 6, 226},   {192, 32, 352},  {224, 40, 384},  {264, 32, 424},  {296, 8, 456},
    {304, 32, 464},  {336, 16, 496},  {352, 32, 512},
};
// The targets end at 638 of 832 bytes, and the rest stays zero. An oldest entry goes through both
// tables: its bytes at 336 move to 496 in the first and from there to 590 in the second.
constexpr CEntryMove ENTRY_21_TO_22[] = {
    {0, 172, 0},     {172, 48, 172},  {220, 6, 254},   {226, 6, 260},   {232, 48, 266},
    {280, 48, 338},  {328, 24, 410},  {352, 32, 446},  {384, 40, 478},  {424, 32, 518},
    {456, 8, 550},   {464, 32, 558},  {496, 16, 590},  {512, 32, 606},
};

// Copies only the listed ranges and clears nothing, so the target must start out zeroed. The same
// table writes the same ranges for each entry, which is why one scratch record can serve them all
// without being cleared in between.
template <size_t N>
void MoveEntry(const BYTE* pFrom, BYTE* pTo, const CEntryMove (&aMoves)[N])
{
    // No bounds are checked here: the rows must lie within the entry sizes, and the two buffers
    // must not overlap.
    for (const CEntryMove& move : aMoves)
        memcpy(pTo + move.nTo, pFrom + move.nFrom, move.nBytes);
}

// One character entry as the first pass found it.
struct CImageEntry {
    DWORD nAt = 0;          // where the entry begins
    // Counted from the start of the image, not from the entry.
    DWORD nDataAt = 0;
    DWORD nDataSize = 0;
    CResRef creatureFile;   // empty when the data are embedded
};

struct CImageAdjustment {
    CAreaDifficultyChange change;
    DWORD nTextBytes = 0;
};

// What the first pass read of an image that is whole.
struct CImageLayout {
    DWORD nEntryBytes = GAMEFILE_ENTRY22;
    BOOL bShort = FALSE;    // "V1.1": no adjustments section
    DWORD nSeconds = 0;
    WORD nFormationIndex = 0;
    WORD aFormations[CORVGAME_FORMATION_SLOTS] = {};
    DWORD nGold = 0;
    // The place in the party whose character decides the visible area after the load.
    WORD nPartyPlace = 0;
    WORD wWeather = 0;
    std::vector<CImageEntry> aParty;
    std::vector<CImageEntry> aNonParty;
    // Kept only so that their bytes enter the sum of the sections.
    DWORD nSkippedRecords = 0;
    DWORD nVariablesAt = 0, nVariables = 0;
    CResRef travelArea;
    LONG nTravelEntry = -1;
    DWORD nJournalAt = 0, nJournal = 0;
    WORD nReputation = 0;
    CResRef visibleArea;
    DWORD dwFlags = 0;
    DWORD nRevision = 0;
    // 0 means that the image has no familiar block, and the reader then leaves the game's pools as
    // they are.
    DWORD nFamiliarAt = 0;
    DWORD nHardest = 0;
    DWORD nFamiliarNames = 0;
    std::vector<CImageAdjustment> aAdjustments;
};

// Takes eight bytes at the reader's position and moves past them. The header's sequential reads
// depend on that advance.
CResRef ReadResRef(CByteReader& rd)
{
    BYTE aRaw[GAMEFILE_RESREF] = {};
    rd.ReadBytes(aRaw, sizeof(aRaw));
    return CResRef(aRaw);
}

void WriteResRef(CByteWriter& wr, const CResRef& resRef)
{
    // Zeroed first, so a byte that CopyToResRef leaves alone goes out as 0 and not as stack
    // contents.
    BYTE aRaw[GAMEFILE_RESREF] = {};
    resRef.CopyToResRef(aRaw);
    wr.WriteBytes(aRaw, sizeof(aRaw));
}

// The running total of the sections' sizes; each addition is checked against the image.
class CImageCount {
public:
    explicit CImageCount(DWORD nImage) : m_nImage(nImage) {}
    BOOL Add(uint64_t nBytes)
    {
        // The callers stop at the first FALSE, so before each addition the total is at most the
        // image's 32-bit size, and the 64-bit sum has room for a 32-bit count times a record size.
        m_nCount += nBytes;
        return m_nCount <= m_nImage;
    }
    uint64_t Get() const { return m_nCount; }

private:
    // Starts with the header already counted, so that after the last section the total can be
    // compared directly with the size of the image.
    uint64_t m_nCount = GAMEFILE_HEADER_BYTES;
    DWORD m_nImage;
};

// Reads a list of entries and accounts for two things separately: Holds shows that a range lies
// inside the image, and the count collects its bytes for the final comparison. On FALSE, sReason
// is set and aEntries may hold the entries read so far.
BOOL ReadEntries(CByteReader& rd, DWORD nAt, DWORD nCount, DWORD nEntryBytes, CImageCount& count,
                 std::vector<CImageEntry>& aEntries, CString& sReason)
{
    // The whole block is checked before the loop, so a huge count is refused before the vector
    // grows. The product is taken in 64 bits, since a 32-bit one could wrap to a small number and
    // pass.
    if (!rd.Holds(nAt, (uint64_t)nCount * nEntryBytes)) {
        sReason = "character entries past the end";
        return FALSE;
    }
    for (DWORD n = 0; n < nCount; ++n) {
        CImageEntry entry;
        // Cannot wrap in 32 bits, because the block has been shown to lie inside the image. With
        // 832-byte entries at 180, the first three begin at 180, 1012 and 1844.
        entry.nAt = nAt + n * nEntryBytes;
        rd.Seek(entry.nAt + GAMEFILE_DATA_OFFSET_AT);
        entry.nDataAt = rd.ReadU32();
        entry.nDataSize = rd.ReadU32();
        entry.creatureFile = ReadResRef(rd);
        if (!count.Add(nEntryBytes)) {
            sReason = "character entries past the end";
            return FALSE;
        }
        // An entry has one source for its creature. The later build step looks at the file name
        // first and would silently ignore embedded data, so an entry with both is refused here.
        if (!entry.creatureFile.IsEmpty()) {
            if (entry.nDataSize != 0) {
                sReason = "an entry names a creature file and carries data";
                return FALSE;
            }
        } else if (!count.Add(entry.nDataSize) || !rd.Holds(entry.nDataAt, entry.nDataSize)) {
            sReason = "creature data past the end";
            return FALSE;
        }
        aEntries.push_back(entry);
    }
    return TRUE;
}

// The header holds no offset for this section. Its place is the sum of all the sections before it,
// so this has to run after every other section has been counted, and it relies on the sections
// lying end to end.
BOOL ReadAdjustments(CByteReader& rd, CImageCount& count, CImageLayout& layout, CString& sReason)
{
    const uint64_t nAt = count.Get();
    rd.Seek(nAt);
    // Signed: with a count of 0 or less the loop does not run, and only the four bytes of the
    // count itself are added.
    const LONG nEntries = rd.ReadS32();
    if (rd.Failed() || !count.Add(4)) {
        sReason = "the difficulty changes past the end";
        return FALSE;
    }
    uint64_t nEntryAt = nAt + 4;
    for (LONG n = 0; n < nEntries; ++n) {
        rd.Seek(nEntryAt);
        const DWORD nSize = rd.ReadU32();
        const DWORD nText = rd.ReadU32();
        CImageAdjustment adjustment;
        adjustment.change.dwFlags = rd.ReadU32();
        // The byte is signed, so 0xFF becomes -1. The writer casts it back to a byte.
        adjustment.change.nValue = (signed char)rd.ReadU8();
        rd.ReadBytes(adjustment.change.aReserved, sizeof(adjustment.change.aReserved));
        // The text limit comes before the sums, so nText + 24 cannot wrap and the text fits the
        // buffer below. A text of 6 bytes needs a size field of 30, and the record takes 34 bytes
        // with that field included.
        if (rd.Failed() || nText > GAMEFILE_ADJUSTMENT_MAX_TEXT || nSize != nText + GAMEFILE_ADJUSTMENT_FIXED ||
            !rd.Holds(rd.GetPosition(), nText) || !count.Add((uint64_t)nText + GAMEFILE_ADJUSTMENT_FIXED + 4)) {
            sReason = "a difficulty change is damaged";
            return FALSE;
        }
        char szText[GAMEFILE_ADJUSTMENT_MAX_TEXT + 1] = {};
        rd.ReadBytes(szText, nText);
        // The text ends at its first zero byte, if it has one: five stored bytes "AB", 0, "CD"
        // give "AB". The area name below is taken from this shortened text.
        adjustment.change.sText = CString(szText, (int)strnlen(szText, nText));
        adjustment.change.area = CResRef(adjustment.change.sText);
        adjustment.nTextBytes = nText;
        layout.aAdjustments.push_back(adjustment);
        // The next record is found from the size field, which the check above has tied to the text
        // length, so this agrees with the bytes just read.
        nEntryAt += (uint64_t)nSize + 4;
    }
    return TRUE;
}

// The first pass: the whole layout checked against the image, nothing applied.
BOOL ReadLayout(const BYTE* pData, DWORD nData, CImageLayout& layout, CString& sReason)
{
    CByteReader rd(pData, nData);
    // Comes before anything is read: the signature comparison and the header reads below count on
    // at least 180 bytes being there. A bare header is refused as well.
    if (nData <= GAMEFILE_HEADER_BYTES) {
        sReason = "shorter than its header";
        return FALSE;
    }
    // Only the two newer signatures are recognised. Anything else is read with the 384-byte
    // entries, and it is then up to the size checks below whether the image holds together.
    layout.nEntryBytes = memcmp(pData, GAMEFILE_SIGNATURE, 8) == 0     ? GAMEFILE_ENTRY22
                         : memcmp(pData, GAMEFILE_SIGNATURE21, 8) == 0 ? GAMEFILE_ENTRY21
                                                                       : GAMEFILE_ENTRY20;
    // Compares bytes 4 to 7, the part of the signature behind "GAME", without regard to case.
    layout.bShort = CString((const char*)pData + 4, 4).CompareNoCase(GAMEFILE_SHORT_VERSION) == 0;
    // The fields from here on are read one after another without seeking, so the order of the
    // statements is the layout. A read added or dropped would shift all the fields after it, which
    // is why unused fields are read too.
    rd.Seek(8);
    layout.nSeconds = rd.ReadU32();                  // 8
    layout.nFormationIndex = rd.ReadU16();           // 12
    for (WORD& nFormation : layout.aFormations)      // 14
        nFormation = rd.ReadU16();
    layout.nGold = rd.ReadU32();                     // 24
    layout.nPartyPlace = rd.ReadU16();               // 28
    layout.wWeather = rd.ReadU16();                  // 30
    rd.ReadU32();                                    // 32: always 180; the entries are read there
    const DWORD nParty = rd.ReadU32();               // 36
    rd.ReadU32();                                    // 40: the 20-byte records, never read
    layout.nSkippedRecords = rd.ReadU32();           // 44
    const DWORD nNonPartyAt = rd.ReadU32();          // 48
    const DWORD nNonParty = rd.ReadU32();            // 52
    layout.nVariablesAt = rd.ReadU32();              // 56
    layout.nVariables = rd.ReadU32();                // 60
    layout.travelArea = ReadResRef(rd);              // 64
    layout.nTravelEntry = rd.ReadS32();              // 72
    layout.nJournal = rd.ReadU32();                  // 76
    layout.nJournalAt = rd.ReadU32();                // 80
    // Stored as 32 bits, of which the low 16 are kept. A reputation of -5 is written as
    // 0xFFFFFFFB, kept as 0xFFFB and turned back into -5 by the cast to SHORT in Unmarshal.
    layout.nReputation = (WORD)rd.ReadU32();         // 84
    layout.visibleArea = ReadResRef(rd);             // 88
    layout.dwFlags = rd.ReadU32();                   // 96
    layout.nRevision = rd.ReadU32();                 // 100
    layout.nFamiliarAt = rd.ReadU32();               // 104
    layout.nHardest = rd.ReadU32();                  // 108
    // The entry's position becomes the party slot and the portrait number in Unmarshal, so the
    // count must stay within the party's places.
    if (nParty > CORVGAME_MAXCHARACTERS) {
        sReason = "more than six party characters";
        return FALSE;
    }
    // Unmarshal indexes the formation slots with this value and does not check it again.
    if (layout.nFormationIndex >= CORVGAME_FORMATION_SLOTS) {
        sReason = "a formation index past the five slots";
        return FALSE;
    }
    CImageCount count(nData);
    if (!ReadEntries(rd, nNonPartyAt, nNonParty, layout.nEntryBytes, count, layout.aNonParty, sReason) ||
        !ReadEntries(rd, GAMEFILE_HEADER_BYTES, nParty, layout.nEntryBytes, count, layout.aParty, sReason))
        return FALSE;
    // These records are not located, only counted, so that an image which has them can still add
    // up. The writer stores a count of 0.
    if (!count.Add((uint64_t)layout.nSkippedRecords * GAMEFILE_SKIPPED_RECORD)) {
        sReason = "the skipped records past the end";
        return FALSE;
    }
    // With no variables the offset is not looked at; the writer stores 0 there in that case.
    // Otherwise both tests are needed: the range must lie inside the image, and its bytes must fit
    // the running total.
    if ((layout.nVariables != 0 && !rd.Holds(layout.nVariablesAt, (uint64_t)layout.nVariables * CVARIABLE_BYTES)) ||
        !count.Add((uint64_t)layout.nVariables * CVARIABLE_BYTES)) {
        sReason = "the variables past the end";
        return FALSE;
    }
    if ((layout.nJournal != 0 && !rd.Holds(layout.nJournalAt, (uint64_t)layout.nJournal * CGAMEJOURNAL_SAVED_BYTES)) ||
        !count.Add((uint64_t)layout.nJournal * CGAMEJOURNAL_SAVED_BYTES)) {
        sReason = "the journal past the end";
        return FALSE;
    }
    // The chapter is a 16-bit value at byte 8 of a saved entry. It is checked here because a bad
    // one found in the second pass would come after the game had already been changed.
    for (DWORD n = 0; n < layout.nJournal; ++n) {
        rd.Seek((uint64_t)layout.nJournalAt + (uint64_t)n * CGAMEJOURNAL_SAVED_BYTES + 8);
        if (rd.ReadU16() >= CGAMEJOURNAL_CHAPTERS) {
            sReason = "a journal entry names a chapter past 6";
            return FALSE;
        }
    }
    if (layout.nFamiliarAt != 0) {
        if (!rd.Holds(layout.nFamiliarAt, GAMEFILE_FAMILIAR_BLOCK)) {
            sReason = "the familiar block past the end";
            return FALSE;
        }
        // Steps over the default creatures and the 4-byte offset behind them to reach the pool
        // counts.
        rd.Seek((uint64_t)layout.nFamiliarAt + CORVGAME_RANDOM_ALIGNMENTS * GAMEFILE_RESREF + 4);
        // Summed in 64 bits, so that large 32-bit counts cannot wrap into a small total that would
        // pass the check below.
        uint64_t nNames = 0;
        for (int n = 0; n < GAMEFILE_POOLS; ++n)
            nNames += rd.ReadU32();
        // The names are expected directly behind the block, and the offset stored in the block is
        // not consulted. Once they are known to fit the image, their number also fits the DWORD
        // below.
        if (!rd.Holds((uint64_t)layout.nFamiliarAt + GAMEFILE_FAMILIAR_BLOCK, nNames * GAMEFILE_RESREF) ||
            !count.Add(GAMEFILE_FAMILIAR_BLOCK + nNames * GAMEFILE_RESREF)) {
            sReason = "the familiar names past the end";
            return FALSE;
        }
        layout.nFamiliarNames = (DWORD)nNames;
    }
    // Has to be the last section, because its start is the count reached so far.
    if (!layout.bShort && !ReadAdjustments(rd, count, layout, sReason))
        return FALSE;
    // The sum must match exactly, so an image with bytes left over at its end is refused as well.
    if (count.Get() != nData) {
        sReason = "the sections do not add up to the image";
        return FALSE;
    }
    return TRUE;
}

// Without an application object or an open session this and IsSessionHost are both FALSE, so a
// game played alone is neither client nor host and takes the formations and the interface from the
// image.
BOOL IsSessionClient()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen() &&
           !g_pTarsenSarnic->cNetwork.GetSessionHosting();
}

BOOL IsSessionHost()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen() &&
           g_pTarsenSarnic->cNetwork.GetSessionHosting();
}

CScreenWorld* GameFileWorldScreen()
{
    return ScreenOf<CScreenWorld>();
}

// The message panels, the dialogue's and then the session chat's: the first of them that is
// active gives the state of its control 0. The reader leaves both bits alone.
BOOL GameFileMessageButtonActive(CScreenWorld* pWorld)
{
    // Panel 7 is asked before 19. Once an active panel is found its answer stands, even if its
    // control 0 does not exist or is inactive; panel 19 counts only when 7 does not exist or is
    // not active.
    for (DWORD nPanel : {7u, 19u}) {
        const CUIPanel* pPanel = pWorld->GetUIManager()->GetPanel(nPanel);
        if (pPanel == nullptr || !pPanel->m_bActive)
            continue;
        const CUIControlBase* pControl = pPanel->GetControl(0);
        return pControl != nullptr && pControl->m_bActive != 0;
    }
    return FALSE;
}

// One party or other character taken into the image: its entry and its data.
struct CMarshalledCharacter {
    // Stays empty when the character could not be had or is not a sprite. The callers test this,
    // because a null area also comes back for a character that stands in no area.
    std::vector<BYTE> aEntry;
    std::vector<BYTE> aData;
};

} // namespace

// Brings an entry of any layout to the 832-byte one. The result points either into the image or
// into pScratch22, so it holds only until the next call with the same scratch records. These must
// be 544 and 832 bytes long and zeroed before their first use.
const BYTE* COrvGame::ConvertSaveEntry(const BYTE* pEntry, DWORD nEntryBytes, BYTE* pScratch21, BYTE* pScratch22)
{
    if (nEntryBytes == GAMEFILE_ENTRY20) {
        MoveEntry(pEntry, pScratch21, ENTRY_20_TO_21);
        pEntry = pScratch21;
    }
    // nEntryBytes still holds the original size here, so a 384-byte entry goes through this step
    // as well, starting from the scratch record filled above.
    if (nEntryBytes != GAMEFILE_ENTRY22) {
        MoveEntry(pEntry, pScratch22, ENTRY_21_TO_22);
        pEntry = pScratch22;
    }
    return pEntry;
}

// The image is allocated with new[], and the caller has to free it with delete[].
BOOL COrvGame::Marshal(BYTE** ppGame, DWORD* pnGame, BYTE bProgress)
{
    if (ppGame == nullptr || pnGame == nullptr)
        SnAssert(__LINE__, __FILE__, "pGame != NULL && nGame != NULL", nullptr);
    *ppGame = nullptr;
    *pnGame = 0;
    return MarshalImage(nullptr, *ppGame, *pnGame, bProgress);
}

// The image stays in aImage, which keeps its memory for the next save. The pointer and size that
// come back are not needed, since the vector holds both.
BOOL COrvGame::Marshal(std::vector<BYTE>& aImage, BYTE bProgress)
{
    BYTE* pImage = nullptr;
    DWORD nImage = 0;
    return MarshalImage(&aImage, pImage, nImage, bProgress);
}

// Without pReuse, pGame is a new allocation that passes to the caller. With it, pGame points into
// the vector and is good only until the vector is changed or destroyed.
BOOL COrvGame::MarshalImage(std::vector<BYTE>* pReuse, BYTE*& pGame, DWORD& nGame, BYTE bProgress)
{
    const size_t nCharacters = (size_t)m_nCharacters + m_aNonPartyIds.size();
    const DWORD nStep = nCharacters != 0 ? WRITE_CHARACTERS_SHARE / (DWORD)nCharacters : 0;
    const DWORD nClosing = nCharacters != 0 ? WRITE_CLOSING_STEP : WRITE_CLOSING_ALONE;
    auto advance = [&](DWORD nUnits) {
        if (bProgress)
            UpdateProgress(nUnits, FALSE);
    };
    if (bProgress)
        UpdateProgress(0, TRUE);

    // Sizing pass: every character's entry and data are built now.
    auto take = [&](LONG nId, DWORD nWaitMs, CMarshalledCharacter& character) {
        CGameObject* pObject = nullptr;
        // If the share is refused, the character is left with an empty entry, and there is nothing
        // to free.
        if (m_cObjectArray.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, nWaitMs) !=
            CGameObjectArray::SUCCESS)
            return (CGameArea*)nullptr;
        CGameArea* pArea = nullptr;
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
            auto* pSprite = static_cast<CGameSprite*>(pObject);
            CGameSaveCharacter record;
            pSprite->MarshalSaveCharacter(record, character.aData, FALSE);
            record.Write(character.aEntry);
            // Pads the record to the fixed entry size, since the reader steps from entry to entry
            // by 832 bytes.
            character.aEntry.resize(GAMEFILE_ENTRY22, 0);
            pArea = pSprite->GetArea();
        }
        // Also reached for an object that is not a sprite, so a share that was granted is given
        // back on both paths.
        m_cObjectArray.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        return pArea;
    };
    // The entries of the whole party are counted here in advance, so the loop below adds only the
    // creature data. The other characters add entry and data together, because some of them may be
    // left out.
    uint64_t nSize = GAMEFILE_HEADER_BYTES + (uint64_t)GAMEFILE_ENTRY22 * m_nCharacters;
    std::vector<CMarshalledCharacter> aParty;
    WORD nPartyPlace = 0;
    for (int nPlace = 0; nPlace < CORVGAME_MAXCHARACTERS; ++nPlace) {
        const LONG nId = m_aCharacterIds[nPlace];
        if (nId == -1)
            continue;
        advance(nStep);
        CMarshalledCharacter character;
        // Waits without limit. The size above and the count in the header both use m_nCharacters,
        // so a party member cannot be left out the way another character can.
        CGameArea* pArea = take(nId, CGameObjectArray::WAIT_FOREVER, character);
        if (character.aEntry.empty())
            SnAssert(__LINE__, __FILE__, "FALSE", "a party member cannot be had");
        // If several members stand in the visible area the last of them is taken, and if none does
        // the place stays 0.
        if (pArea != nullptr && pArea == m_pVisibleArea)
            nPartyPlace = (WORD)nPlace;
        nSize += character.aData.size();
        aParty.push_back(std::move(character));
    }
    if (aParty.size() != m_nCharacters)
        SnAssert(__LINE__, __FILE__, "cnt3 == m_nCharacters", nullptr);
    std::vector<CMarshalledCharacter> aNonParty;
    for (LONG nId : m_aNonPartyIds) {
        advance(nStep);
        CMarshalledCharacter character;
        take(nId, CORVGAME_PARTY_WAIT_MS, character);
        // A zero entry would make the save unloadable: a character that stays busy is left
        // out, with a log line.
        if (character.aEntry.empty()) {
            LogPrintf("Game file (GAM): character %ld cannot be had, left out of the save\n", (long)nId);
            continue;
        }
        nSize += GAMEFILE_ENTRY22 + character.aData.size();
        aNonParty.push_back(std::move(character));
    }
    CVariable* pVariables = nullptr;
    WORD nVariables = 0;
    // Hands back an array that this method frees with delete[] once the variables are written.
    m_cVariables.Marshal(&pVariables, &nVariables);
    const WORD nJournal = m_cJournal.CountEntries();
    uint64_t nFamiliarNames = 0;
    for (const std::vector<CResRef>& pool : m_aRandomCreatures)
        nFamiliarNames += pool.size();
    nSize += (uint64_t)nVariables * CVARIABLE_BYTES + (uint64_t)nJournal * CGAMEJOURNAL_SAVED_BYTES +
             GAMEFILE_FAMILIAR_BLOCK + nFamiliarNames * GAMEFILE_RESREF;
    advance(nClosing);
    // The count in front of the difficulty changes, which is written even when there are none.
    nSize += 4;
    // Must cut the text at the same length as the writing loop further down. A text of 40
    // characters counts as 32, plus 24 fixed bytes and the 4-byte size field, 60 in all.
    for (const CAreaDifficultyChange& change : m_aDifficultyChanges)
        nSize += std::min<DWORD>((DWORD)change.GetText().GetLength(), GAMEFILE_ADJUSTMENT_MAX_TEXT) +
                 GAMEFILE_ADJUSTMENT_FIXED + 4;
    // The offsets in the header and in the entries are 32 bits wide, as is the size returned to
    // the caller.
    SN_ASSERT(nSize <= 0xFFFFFFFFu, "the game file fits in 32 bits");

    // A kept buffer is zeroed again, not allocated: a fresh block this large comes from the
    // system page by page, and its faults cost a save more than the copying.
    BYTE* pImage = nullptr;
    if (pReuse != nullptr) {
        pReuse->assign((size_t)nSize, 0);
        pImage = pReuse->data();
    } else {
        // The empty parentheses zero the block, matching what assign does for a kept buffer.
        pImage = new BYTE[(size_t)nSize]();
    }
    CByteWriter wr(pImage, nSize);
    wr.WriteBytes(GAMEFILE_SIGNATURE, 8);
    // Whole seconds are stored, so the part of a second that has passed is lost over a save and a
    // load.
    wr.WriteU32(m_worldTime.m_gameTime / CTimerWorld::TIMESCALE_MSEC_PER_SEC); // 8
    WORD nFormationIndex = 0;
    // Runs downwards so that the lowest slot wins when two hold the same formation. If no slot
    // holds the current one, index 0 is stored.
    for (int n = CORVGAME_FORMATION_SLOTS - 1; n >= 0; --n)
        if (m_aFormationSlots[n] == m_nCurrentFormation)
            nFormationIndex = (WORD)n;
    wr.WriteU16(nFormationIndex);                    // 12
    for (WORD nFormation : m_aFormationSlots)        // 14
        wr.WriteU16(nFormation);
    wr.WriteU32(m_nPartyGold);                       // 24
    wr.WriteU16(nPartyPlace);                        // 28
    CScreenWorld* pWorld = GameFileWorldScreen();
    // The mask drops bits 4 and 5 and everything above bit 8 of the packed weather. Without a
    // world screen the word is 0.
    wr.WriteU16(pWorld != nullptr ? (WORD)(pWorld->m_cWeather.GetPacked() & 0x1CF) : 0); // 30
    wr.WriteU32(GAMEFILE_HEADER_BYTES);              // 32
    wr.WriteU32(m_nCharacters);                      // 36
    wr.WriteU32(0);                                  // 40
    wr.WriteU32(0);                                  // 44
    // Where the party's section ends and the other entries begin. Two members with 1000 and 1500
    // bytes of data give 180 + 2 * 832 + 2500 = 4344. The header needs these offsets before the
    // sections are written, and the asserts in the copy pass compare them with the real positions.
    const uint64_t nPartyDataEnd = [&] {
        uint64_t n = GAMEFILE_HEADER_BYTES + (uint64_t)GAMEFILE_ENTRY22 * aParty.size();
        for (const CMarshalledCharacter& character : aParty)
            n += character.aData.size();
        return n;
    }();
    wr.WriteU32((DWORD)nPartyDataEnd);               // 48
    wr.WriteU32((DWORD)aNonParty.size());            // 52
    const uint64_t nVariablesAt = [&] {
        uint64_t n = nPartyDataEnd + (uint64_t)GAMEFILE_ENTRY22 * aNonParty.size();
        for (const CMarshalledCharacter& character : aNonParty)
            n += character.aData.size();
        return n;
    }();
    wr.WriteU32(nVariables != 0 ? (DWORD)nVariablesAt : 0); // 56
    wr.WriteU32(nVariables);                         // 60
    WriteResRef(wr, m_worldMapTravelArea);           // 64
    wr.WriteS32(m_nWorldMapTravelEntry);             // 72
    const uint64_t nJournalAt = nVariablesAt + (uint64_t)nVariables * CVARIABLE_BYTES;
    wr.WriteU32(nJournal);                           // 76
    wr.WriteU32((DWORD)nJournalAt);                  // 80
    wr.WriteS32((SHORT)m_nReputation);               // 84
    // With no visible area an empty name is stored, and the reader then loads no area before the
    // party.
    WriteResRef(wr, m_pVisibleArea != nullptr ? m_pVisibleArea->m_resRef : CResRef()); // 88
    DWORD dwFlags = m_bPartyAI ? 0 : FLAG_PARTY_AI_OFF;
    if (pWorld != nullptr) {
        if (GameFileMessageButtonActive(pWorld))
            dwFlags |= FLAG_MESSAGE_BUTTON_ACTIVE;
        if (pWorld->IsInterfaceHidden())
            dwFlags |= FLAG_INTERFACE_HIDDEN;
        // The layout the interface key left: the bottom panel (the action bar) hidden, or the
        // command bar hidden with the action bar moved down in its place.
        if (!pWorld->m_bPortraitBarShown)
            dwFlags |= FLAG_BOTTOM_HIDDEN;
        else if (!pWorld->m_bCommandBarShown)
            dwFlags |= FLAG_MULTIPLAYER_BAR_HIDDEN;
    }
    if (!m_bMapNotes)
        dwFlags |= FLAG_MAP_NOTES_OFF;
    wr.WriteU32(dwFlags);                            // 96
    wr.WriteU32(GAMEFILE_REVISION);                  // 100
    const uint64_t nFamiliarAt = nJournalAt + (uint64_t)nJournal * CGAMEJOURNAL_SAVED_BYTES;
    wr.WriteU32((DWORD)nFamiliarAt);                 // 104
    wr.WriteU32(m_nNightmareMode == 1 ? 1 : 0);      // 108
    // The fields end at 112, and 68 zero bytes fill the header up to 180.
    const BYTE aReserved[GAMEFILE_HEADER_BYTES - 112] = {};
    wr.WriteBytes(aReserved, sizeof(aReserved));       // 112

    // Copy pass, in section order: each list's entries, then their data behind them.
    auto writeCharacters = [&](std::vector<CMarshalledCharacter>& aList) {
        // The first creature's data lie behind all the entries of the list, not behind its own
        // entry. For two members the entries start at 180 and the data at 180 + 1664 = 1844; if
        // the first has 1000 bytes, the second's begin at 2844.
        uint64_t nData = wr.GetPosition() + (uint64_t)GAMEFILE_ENTRY22 * aList.size();
        for (CMarshalledCharacter& character : aList) {
            // The data offset could not be known when the entry was built, so it is patched in
            // just before the entry is copied.
            CByteWriter offset(character.aEntry.data() + GAMEFILE_DATA_OFFSET_AT, sizeof(DWORD));
            offset.WriteU32(character.aData.empty() ? 0 : (DWORD)nData);
            wr.WriteBytes(character.aEntry.data(), character.aEntry.size());
            nData += character.aData.size();
        }
        for (CMarshalledCharacter& character : aList) {
            wr.WriteBytes(character.aData.data(), character.aData.size());
            // Swapping with an empty vector gives the memory back at once, so the creature data
            // are not all held twice until the end of the save.
            std::vector<BYTE>().swap(character.aData);
            SN_ASSERT(!wr.Failed() && wr.GetPosition() <= nSize, "cnt <= (DWORD)*nGame");
        }
    };
    writeCharacters(aParty);
    SN_ASSERT(wr.GetPosition() == nPartyDataEnd, "cnt <= (DWORD)*nGame");
    writeCharacters(aNonParty);
    SN_ASSERT(wr.GetPosition() == nVariablesAt, "cnt <= (DWORD)*nGame");
    for (WORD n = 0; n < nVariables; ++n)
        pVariables[n].Write(wr);
    delete[] pVariables;
    SN_ASSERT(wr.GetPosition() == nJournalAt, "cnt <= (DWORD)*nGame");
    const DWORD nJournalBytes = (DWORD)nJournal * CGAMEJOURNAL_SAVED_BYTES;
    if (nJournalBytes != 0) {
        std::vector<BYTE> aJournal(nJournalBytes);
        m_cJournal.WriteEntries(aJournal.data(), nJournalBytes);
        wr.WriteBytes(aJournal.data(), nJournalBytes);
    }
    SN_ASSERT(wr.GetPosition() == nFamiliarAt, "cnt <= (DWORD)*nGame");
    for (const CResRef& resRef : m_aRandomCreatureDefaults)
        WriteResRef(wr, resRef);
    wr.WriteU32((DWORD)(nFamiliarAt + GAMEFILE_FAMILIAR_BLOCK));
    // All the counts come first and the names follow in the same pool order. The reader can divide
    // the names among the pools only by these counts.
    for (const std::vector<CResRef>& pool : m_aRandomCreatures)
        wr.WriteU32((DWORD)pool.size());
    for (const std::vector<CResRef>& pool : m_aRandomCreatures)
        for (const CResRef& resRef : pool)
            WriteResRef(wr, resRef);
    wr.WriteS32((LONG)m_aDifficultyChanges.size());
    for (const CAreaDifficultyChange& change : m_aDifficultyChanges) {
        const CString sText = change.GetText().Left((int)GAMEFILE_ADJUSTMENT_MAX_TEXT);
        wr.WriteU32((DWORD)sText.GetLength() + GAMEFILE_ADJUSTMENT_FIXED);
        wr.WriteU32((DWORD)sText.GetLength());
        wr.WriteU32(change.dwFlags);
        wr.WriteU8((BYTE)change.nValue);
        wr.WriteBytes(change.aReserved, sizeof(change.aReserved));
        wr.WriteBytes(sText.GetString(), (uint64_t)sText.GetLength());
    }
    advance(nClosing);
    // Shows that the sizing pass and the copy pass agree. A field added to one of them has to be
    // added to the other.
    SN_ASSERT(!wr.Failed() && wr.GetPosition() == nSize, "cnt == (DWORD)*nGame");
    pGame = pImage;
    nGame = (DWORD)nSize;
    return TRUE;
}

// Runs the first pass alone, so the game is not touched. On FALSE, sReason tells what was wrong.
BOOL COrvGame::CheckGameImage(const BYTE* pData, DWORD nData, CString& sReason)
{
    CImageLayout layout;
    if (pData == nullptr) {
        sReason = "no image";
        return FALSE;
    }
    return ReadLayout(pData, nData, layout, sReason);
}

// A refusal by the first pass leaves the game as it was. Later failures go through refuse, which
// destroys the partly loaded game. The other characters are built first, then the visible area,
// then the party, and only after that are the variables, journal, familiars and difficulty changes
// applied.
BOOL COrvGame::Unmarshal(const BYTE* pData, DWORD nData, BYTE bProgress)
{
    CImageLayout layout;
    CString sReason;
    if (pData == nullptr || !ReadLayout(pData, nData, layout, sReason)) {
        LogPrintf("Game file (GAM): refused, %s\n", pData == nullptr ? "no image" : sReason.GetString());
        return FALSE;
    }
    CTarsenSarnic* pApp = g_pTarsenSarnic;

    // Header.
    m_worldTime.m_gameTime = layout.nSeconds * CTimerWorld::TIMESCALE_MSEC_PER_SEC;
    m_worldTime.UpdateTimeOfDay();
    // A client keeps the formation it has.
    if (!IsSessionClient()) {
        std::copy(std::begin(layout.aFormations), std::end(layout.aFormations), m_aFormationSlots);
        m_nCurrentFormation = m_aFormationSlots[layout.nFormationIndex];
    }
    m_worldMapTravelArea = layout.travelArea;
    m_nWorldMapTravelEntry = layout.nTravelEntry;
    m_nPartyGold = layout.nGold;
    m_nNightmareMode = layout.nHardest == 1 ? 1 : 0;
    m_cOptions.m_bNightmareMode = m_nNightmareMode;
    // The hardest mode is this game's: the player's own difficulty setting stays as it is.
    if (layout.nHardest == 1)
        m_cOptions.m_nDifficultyLevel = GAMEFILE_HARDEST_DIFFICULTY;
    m_bMapNotes = (layout.dwFlags & FLAG_MAP_NOTES_OFF) ? 0 : 1;
    m_nReputation = (SHORT)layout.nReputation;

    const size_t nCharacters = layout.aParty.size() + layout.aNonParty.size();
    const DWORD nStep = nCharacters != 0 ? READ_CHARACTERS_SHARE / (DWORD)nCharacters : 0;
    const DWORD nSection = nCharacters != 0 ? READ_SECTION_STEP : READ_SECTION_ALONE;
    auto advance = [&](DWORD nUnits) {
        if (bProgress)
            UpdateProgress(nUnits, FALSE);
    };
    if (bProgress && pApp != nullptr) {
        UpdateProgress(0, TRUE);
        // Extends the bar by one area share for each member after the first and one more for the
        // visible area. Four members and a visible area add 3 + 1 = 4 shares.
        if (layout.aParty.size() > 1)
            pApp->m_cProgressBar.AddActionTarget(CORVGAME_AREA_LOAD_SHARE * (DWORD)(layout.aParty.size() - 1));
        advance(nSection);
        if (!layout.visibleArea.IsEmpty())
            pApp->m_cProgressBar.AddActionTarget(CORVGAME_AREA_LOAD_SHARE);
    }
    CScreenWorld* pWorld = GameFileWorldScreen();
    if (pWorld != nullptr)
        pWorld->m_cWeather.SetPacked(layout.wWeather);

    // The loading screen draws at its redraw period: the reader yields once a period has
    // passed, not at every character or block of variables, which would add a second of sleep
    // to every fifteen characters.
    DWORD dwLastYield = GetTickCount();
    auto yieldToScreen = [&] {
        // The tick counter wraps, but the unsigned difference stays right: from 0xFFFFFF9C to 0x64
        // is 200 ms, still short of the 250 ms period.
        if (!bProgress || pApp == nullptr || GetTickCount() - dwLastYield < GAMEFILE_REDRAW_MS)
            return;
        pApp->RequestDraw();
        if (s_nLoadYieldMs != 0) {
            Sleep(s_nLoadYieldMs);
            s_nLoadSleptMs += s_nLoadYieldMs;
        }
        dwLastYield = GetTickCount();
    };
    // The host answers its clients' demands while it reads.
    auto serve = [&] {
        if (!bProgress || pApp == nullptr)
            return;
        // Serves resource demands until none is left, so that clients do not have to wait for the
        // end of the load. Other messages stay in the queue.
        if (IsSessionHost())
            while (pApp->m_cTarsenMessage.ServeSpecificMessage(CTarsenMessage::TYPE_RESOURCE,
                                                               CTarsenMessage::SUBTYPE_RESOURCE_DEMAND)) {
            }
        yieldToScreen();
    };
    // Zeroed once and used for all entries; ConvertSaveEntry relies on these zeros for the fields
    // that older entries do not have.
    std::array<BYTE, GAMEFILE_ENTRY21> aScratch21{};
    std::array<BYTE, GAMEFILE_ENTRY22> aScratch22{};
    auto convert = [&](const CImageEntry& entry, CGameSaveCharacter& record) {
        record.Read(ConvertSaveEntry(pData + entry.nAt, layout.nEntryBytes, aScratch21.data(), aScratch22.data()),
                    GAMEFILE_ENTRY22);
        // A song the game's list does not hold is no song.
        if (record.m_aActionBarBytes[2] >= m_songs.GetCount())
            record.m_aActionBarBytes[2] = 0;
    };
    auto build = [&](const CImageEntry& entry) -> CGameSprite* {
        // Builds the creature from the embedded data, or from the creature file when the entry
        // names one. Null means failure, and the callers then refuse the whole image.
        BYTE nStatus = 0;
        CString sWhy;
        if (entry.creatureFile.IsEmpty())
            return CGameSprite::Create(pData + entry.nDataAt, entry.nDataSize, FALSE, 0, -1, 0, 0, 0xFFFFFF, -1, -1,
                                       0, nStatus, &sWhy);
        CRes* pRes = pApp != nullptr ? pApp->cDimm.GetResObject(entry.creatureFile, TARSEN_RESTYPE_CRE, TRUE)
                                     : nullptr;
        auto* pCreature = dynamic_cast<CResCreature*>(pRes);
        // The resource's bytes are held from here until Release, so Create has to be called in
        // between.
        const BYTE* pCreatureData = pCreature != nullptr ? (const BYTE*)pCreature->Demand() : nullptr;
        CGameSprite* pSprite = nullptr;
        if (pCreatureData == nullptr) {
            LogPrintf("Game file (GAM): creature file %s not found\n", entry.creatureFile.FormatResRef().GetString());
        } else {
            const DWORD nSize = pCreature->GetValidSize();
            pSprite = CGameSprite::Create(pCreatureData, nSize, FALSE, 0, -1, 0, 0, 0xFFFFFF, -1, -1, 0, nStatus,
                                          &sWhy);
            pCreature->Release();
        }
        // Done whether or not the resource proved to be a creature with data, since it was
        // obtained either way. A non-null pRes also means that pApp is not null.
        if (pRes != nullptr)
            pApp->cDimm.ReleaseResObject(pRes);
        return pSprite;
    };
    auto capAndRegister = [&](CGameSprite& sprite) {
        // The cap follows the revision, with 0 for none. In an image of revision 1, a base
        // experience of 200000 becomes 161000, and the derived value is lowered to that as well if
        // it is above it.
        const DWORD nCap = layout.nRevision == 0   ? GAMEFILE_CAP_REVISION0
                           : layout.nRevision == 1 ? GAMEFILE_CAP_REVISION1
                                                   : 0;
        if (nCap != 0 && sprite.m_baseStats.U32(GAMEFILE_EXPERIENCE_AT) > nCap) {
            sprite.m_baseStats.SetU32(GAMEFILE_EXPERIENCE_AT, nCap);
            sprite.m_derivedStats.m_nXP = std::min(sprite.m_derivedStats.m_nXP, nCap);
        }
        CVariable name;
        // The length is bounded because the script name may fill its whole field without a
        // terminating zero. The name is entered with the object's id as its value, and a character
        // without a name is not entered.
        name.SetName(CString(sprite.GetScriptName(), (int)strnlen(sprite.GetScriptName(), CVARIABLE_NAME_LENGTH)));
        name.m_intValue = sprite.GetId();
        if (!name.IsEmpty())
            m_cObjectNameTable.Add(&name);
    };
    // The common way out once the game has been changed. It lowers both loading flags, destroys
    // what was built and clears the variables, journal, familiars and gold, then returns FALSE so
    // that callers can return its result directly.
    auto refuse = [&](const char* pszWhy) {
        LogPrintf("Game file (GAM): refused, %s\n", pszWhy);
        m_bBuildingParty = 0;
        m_bInLoadGame = 0;
        DestroyGame(0, 0);
        m_cVariables.Clear();
        m_cJournal.ClearAll();
        m_aFamiliars.clear();
        m_nPartyGold = 0;
        return FALSE;
    };

    // Stays up while characters and areas are built. It comes down either after the last party
    // member or in refuse.
    m_bInLoadGame = 1;
    CGameSaveCharacter record;
    for (const CImageEntry& entry : layout.aNonParty) {
        convert(entry, record);
        advance(nStep);
        serve();
        CGameSprite* pSprite = build(entry);
        if (pSprite == nullptr)
            return refuse("a character's creature cannot be built");
        pSprite->UnmarshalSaveCharacter(record, FALSE, FALSE);
        pSprite->m_resRef = entry.creatureFile;
        m_aNonPartyIds.push_back(pSprite->GetId());
        const LONG nId = pSprite->GetId();
        // A character with this allegiance is listed as a familiar unless it is already in the
        // party, among the party's summons or in the list, so nobody is entered twice.
        if (pSprite->m_defaultTypeAI.m_nEnemyAlly == GAMEFILE_FAMILIAR_ALLEGIANCE &&
            GetCharacterSlotByOrder(nId) == -1 &&
            std::find(m_aPartySummons.begin(), m_aPartySummons.end(), nId) == m_aPartySummons.end() &&
            std::find(m_aFamiliars.begin(), m_aFamiliars.end(), nId) == m_aFamiliars.end())
            m_aFamiliars.push_back(nId);
        capAndRegister(*pSprite);
    }
    if (!layout.visibleArea.IsEmpty()) {
        CGameArea* pArea = LoadArea(layout.visibleArea, 255, 0, bProgress);
        if (pArea == nullptr)
            return refuse("the visible area does not load");
        // Only a provisional choice: the area of the party member at the saved place replaces it
        // in the loop below.
        if (m_pVisibleArea == nullptr)
            m_pVisibleArea = pArea;
    }
    for (size_t nPlace = 0; nPlace < layout.aParty.size(); ++nPlace) {
        const CImageEntry& entry = layout.aParty[nPlace];
        convert(entry, record);
        advance(nStep);
        serve();
        // Raised before the creature is built and lowered once the character has been placed. A
        // failure in between leaves through refuse, which lowers it too.
        m_bBuildingParty = 1;
        CGameSprite* pSprite = build(entry);
        if (pSprite == nullptr)
            return refuse("a party character's creature cannot be built");
        pSprite->m_resRef = entry.creatureFile;
        EnablePortrait((SHORT)nPlace, TRUE);
        // The party fills in the entries' order, whatever place a damaged entry names.
        record.m_nPartySlot = (WORD)nPlace;
        if (!pSprite->UnmarshalSaveCharacter(record, TRUE, bProgress))
            return refuse("a party character's area does not load");
        m_bBuildingParty = 0;
        if (nPlace == layout.nPartyPlace && pSprite->GetArea() != nullptr)
            m_pVisibleArea = pSprite->GetArea();
        const LONG nId = pSprite->GetId();
        CGameObject* pObject = nullptr;
        // The changes to the experience and the name table are made under exclusive access,
        // because the character is already in the object table by now.
        if (m_cObjectArray.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) ==
            CGameObjectArray::SUCCESS) {
            capAndRegister(*pSprite);
            m_cObjectArray.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
    }
    m_bInLoadGame = 0;
    UpdateActionBar();
    SetCharacterTokens(m_aCharacterIds[0]);
    // Runs after the party is in place, and only for an image whose revision is not the one
    // written now.
    if (layout.nRevision != GAMEFILE_REVISION)
        ChangeReputation(GAMEFILE_REPUTATION_RESET, TRUE);

    // The interface as it was left; a client keeps its own.
    if (pWorld != nullptr && !IsSessionClient()) {
        pWorld->RestoreInterfaceLayout((layout.dwFlags & FLAG_BOTTOM_HIDDEN) != 0,
                                       (layout.dwFlags & FLAG_MULTIPLAYER_BAR_HIDDEN) != 0);
        if (layout.dwFlags & FLAG_INTERFACE_HIDDEN)
            pWorld->HideInterface();
    }
    advance(nSection);

    CByteReader rd(pData, nData);
    // The earlier value is put back afterwards instead of 0, so a load inside another one does not
    // lower the flag too soon.
    const BYTE bWasLoading = m_bLoadingVariables;
    m_bLoadingVariables = 1;
    rd.Seek(layout.nVariablesAt);
    for (DWORD n = 0; n < layout.nVariables; ++n) {
        // Looks at the clock at variables 0, 16, 32 and so on. Whether it really yields still
        // depends on the redraw period.
        if (n % GAMEFILE_VARIABLES_PER_YIELD == 0)
            yieldToScreen();
        CVariable variable;
        variable.Read(rd);
        m_cVariables.Add(&variable);
    }
    m_bLoadingVariables = bWasLoading;
    advance(nSection);

    // Cleared even when the image has no entries, so that nothing of an earlier game's journal
    // remains.
    m_cJournal.ClearAll();
    if (layout.nJournal != 0)
        m_cJournal.ReadEntries(pData + layout.nJournalAt, nData - layout.nJournalAt, layout.nJournal);

    if (layout.nFamiliarAt != 0) {
        rd.Seek(layout.nFamiliarAt);
        for (CResRef& resRef : m_aRandomCreatureDefaults)
            resRef = ReadResRef(rd);
        rd.ReadU32(); // the names follow the block, wherever this says they are
        // All the counts have to be read before the first name, because they lie together in front
        // of the names. The first pass has already shown that the image holds as many names as
        // they call for.
        DWORD aCounts[GAMEFILE_POOLS] = {};
        for (DWORD& nCount : aCounts)
            nCount = rd.ReadU32();
        for (int n = 0; n < GAMEFILE_POOLS; ++n) {
            m_aRandomCreatures[n].clear();
            for (DWORD i = 0; i < aCounts[n]; ++i)
                m_aRandomCreatures[n].push_back(ReadResRef(rd));
        }
    }
    // A short image has no such section, so the changes already in the game are kept. Otherwise
    // the image's list replaces them, even with an empty one.
    if (!layout.bShort) {
        m_aDifficultyChanges.clear();
        for (const CImageAdjustment& adjustment : layout.aAdjustments)
            m_aDifficultyChanges.push_back(adjustment.change);
    }
    advance(nSection);
    LogPrintf("Game file (GAM): read, %u party and %u other characters, %u variables, %u journal entries\n",
              (unsigned)layout.aParty.size(), (unsigned)layout.aNonParty.size(), (unsigned)layout.nVariables,
              (unsigned)layout.nJournal);
    return TRUE;
}
