// The saved-character record, field by field in file order. The record comes from saves,
// character files and peers: texts are bounded and ended here, and the creature that applies
// the record checks each value against itself.
#include "Tarsen/creatures/CGameSaveCharacter.h"

#include <algorithm>
#include <cstring>

#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

namespace {

// nWidth may be at most CGAMESAVECHARACTER_TEXT_BYTES: the buffer holds 32 bytes and one more for
// the terminator. The callers here pass 8 or 32.
CString ReadText(CByteReader& reader, int nWidth)
{
    char szText[CGAMESAVECHARACTER_TEXT_BYTES + 1] = {};
    reader.ReadBytes(szText, (uint64_t)nWidth);
    szText[nWidth] = '\0';
    // The text ends at the first zero byte or at the field's width, so bytes after an early zero
    // are dropped, while a field without a zero gives its full width.
    return CString(szText, (int)strnlen(szText, (size_t)nWidth));
}

// The zeroed buffer pads a short text up to the field. A text that fills the field is stored
// without a terminator: a 32-character name takes all 32 bytes, and ReadText ends it again.
void WriteText(CByteWriter& writer, const CString& sText, int nWidth)
{
    BYTE aText[CGAMESAVECHARACTER_TEXT_BYTES] = {};
    // Copying by the smaller of length and width keeps a long text from running past aText; the
    // cut counts bytes.
    memcpy(aText, sText.GetString(), std::min<size_t>((size_t)sText.GetLength(), (size_t)nWidth));
    writer.WriteBytes(aText, (uint64_t)nWidth);
}

CResRef ReadResRef(CByteReader& reader)
{
    BYTE aRaw[8] = {};
    reader.ReadBytes(aRaw, sizeof(aRaw));
    return CResRef(aRaw);
}

void WriteResRef(CByteWriter& writer, const CResRef& resRef)
{
    BYTE aRaw[8] = {};
    resRef.CopyToResRef(aRaw);
    writer.WriteBytes(aRaw, sizeof(aRaw));
}

} // namespace

// The size is tested before any member changes, so a refused record leaves the object as it was.
// Bytes past the first 688 are ignored.
BOOL CGameSaveCharacter::Read(const BYTE* pData, DWORD nSize)
{
    if (pData == nullptr || nSize < CGAMESAVECHARACTER_BYTES)
        return FALSE;
    // The reader spans the record, not nSize, so the position test at the end measures the layout
    // alone.
    CByteReader rd(pData, CGAMESAVECHARACTER_BYTES);
    // The order of these reads is the file layout, and Write repeats it step by step; a field
    // changed in one must change in the other. The members cannot be copied as one block, since
    // the texts are CString objects.
    m_wFlags = rd.ReadU16();
    m_nPartySlot = rd.ReadU16();
    rd.ReadU32();                      // 0x004: the data travel beside the record
    m_nCreatureDataSize = rd.ReadU32();
    rd.Skip(8);                        // 0x00c
    m_nFacing = rd.ReadU32();
    m_area = ReadResRef(rd);
    for (WORD& n : m_aPosition)
        n = rd.ReadU16();
    for (WORD& n : m_aViewPosition)
        n = rd.ReadU16();
    m_nModalState = rd.ReadU16();
    m_nTriggerState = rd.ReadU16();
    for (DWORD& n : m_aTriggerWords)
        n = rd.ReadU32();
    for (WORD& n : m_aQuickWeaponSlots)
        n = rd.ReadU16();
    for (WORD& n : m_aQuickWeaponAbilities)
        n = rd.ReadU16();
    for (CResRef& res : m_aQuickSpells)
        res = ReadResRef(rd);
    rd.ReadBytes(m_aQuickSpellClasses, sizeof(m_aQuickSpellClasses));
    // The nine class bytes run from 0x0f4 to 0x0fc, so skipping one byte brings the reader to the
    // item slots at 0x0fe.
    rd.Skip(1);                        // 0x0fd: padding before the quick items
    for (WORD& n : m_aQuickItemSlots)
        n = rd.ReadU16();
    for (WORD& n : m_aQuickItemAbilities)
        n = rd.ReadU16();
    for (CResRef& res : m_aQuickAbilities)
        res = ReadResRef(rd);
    for (CResRef& res : m_aQuickSongs)
        res = ReadResRef(rd);
    for (DWORD& n : m_aQuickSlotKinds)
        n = rd.ReadU32();
    m_sName = ReadText(rd, CGAMESAVECHARACTER_TEXT_BYTES);
    m_dwKeptValue = rd.ReadU32();
    for (DWORD& n : m_aStats)
        n = rd.ReadU32();
    for (CResRef& res : m_aFavouriteSpells)
        res = ReadResRef(rd);
    for (WORD& n : m_aFavouriteSpellCounts)
        n = rd.ReadU16();
    for (CResRef& res : m_aFavouriteWeapons)
        res = ReadResRef(rd);
    for (WORD& n : m_aFavouriteWeaponCounts)
        n = rd.ReadU16();
    // The prefix field is 8 bytes wide, not 32; a wrong width here would shift every later field.
    m_sSoundSetPrefix = ReadText(rd, 8);
    m_sSoundSetFolder = ReadText(rd, CGAMESAVECHARACTER_TEXT_BYTES);
    m_aActionBarBytes[0] = rd.ReadU8(); // 0x27e
    m_aActionBarBytes[1] = rd.ReadU8();
    rd.ReadBytes(m_aQuickSpellLevels, sizeof(m_aQuickSpellLevels));
    m_nWeaponSet = rd.ReadU8();         // 0x289
    for (DWORD& n : m_aFeatUseLevels)
        n = rd.ReadU32();
    rd.ReadBytes(m_aQuickSpellKits, sizeof(m_aQuickSpellKits));
    rd.ReadBytes(m_aQuickWeaponAmmunition, sizeof(m_aQuickWeaponAmmunition));
    // This byte lies apart from the other two of its array: it follows the ammunition bytes and is
    // the last of the record, 0x2af + 1 = 688.
    m_aActionBarBytes[2] = rd.ReadU8(); // 0x2af
    SN_ASSERT(!rd.Failed() && rd.GetPosition() == CGAMESAVECHARACTER_BYTES, nullptr);
    return TRUE;
}

void CGameSaveCharacter::Write(std::vector<BYTE>& aOut) const
{
    // assign drops whatever the vector held and gives exactly 688 zero bytes; the writer then
    // fills this storage in place, so the vector must not be resized before the writer is done.
    aOut.assign(CGAMESAVECHARACTER_BYTES, 0);
    CByteWriter wr(aOut.data(), aOut.size());
    wr.WriteU16(m_wFlags);
    wr.WriteU16(m_nPartySlot);
    wr.WriteU32(0);                    // 0x004: the data travel beside the record
    wr.WriteU32(m_nCreatureDataSize);
    // Two zero words stand for the eight bytes that Read skips.
    wr.WriteU32(0);                    // 0x00c
    wr.WriteU32(0);
    wr.WriteU32(m_nFacing);
    WriteResRef(wr, m_area);
    for (WORD n : m_aPosition)
        wr.WriteU16(n);
    for (WORD n : m_aViewPosition)
        wr.WriteU16(n);
    wr.WriteU16(m_nModalState);
    wr.WriteU16(m_nTriggerState);
    for (DWORD n : m_aTriggerWords)
        wr.WriteU32(n);
    for (WORD n : m_aQuickWeaponSlots)
        wr.WriteU16(n);
    for (WORD n : m_aQuickWeaponAbilities)
        wr.WriteU16(n);
    for (const CResRef& res : m_aQuickSpells)
        WriteResRef(wr, res);
    wr.WriteBytes(m_aQuickSpellClasses, sizeof(m_aQuickSpellClasses));
    wr.WriteU8(0);                     // 0x0fd
    for (WORD n : m_aQuickItemSlots)
        wr.WriteU16(n);
    for (WORD n : m_aQuickItemAbilities)
        wr.WriteU16(n);
    for (const CResRef& res : m_aQuickAbilities)
        WriteResRef(wr, res);
    for (const CResRef& res : m_aQuickSongs)
        WriteResRef(wr, res);
    for (DWORD n : m_aQuickSlotKinds)
        wr.WriteU32(n);
    WriteText(wr, m_sName, CGAMESAVECHARACTER_TEXT_BYTES);
    wr.WriteU32(m_dwKeptValue);
    for (DWORD n : m_aStats)
        wr.WriteU32(n);
    for (const CResRef& res : m_aFavouriteSpells)
        WriteResRef(wr, res);
    for (WORD n : m_aFavouriteSpellCounts)
        wr.WriteU16(n);
    for (const CResRef& res : m_aFavouriteWeapons)
        WriteResRef(wr, res);
    for (WORD n : m_aFavouriteWeaponCounts)
        wr.WriteU16(n);
    WriteText(wr, m_sSoundSetPrefix, 8);
    WriteText(wr, m_sSoundSetFolder, CGAMESAVECHARACTER_TEXT_BYTES);
    wr.WriteU8(m_aActionBarBytes[0]);
    wr.WriteU8(m_aActionBarBytes[1]);
    wr.WriteBytes(m_aQuickSpellLevels, sizeof(m_aQuickSpellLevels));
    wr.WriteU8(m_nWeaponSet);
    for (DWORD n : m_aFeatUseLevels)
        wr.WriteU32(n);
    wr.WriteBytes(m_aQuickSpellKits, sizeof(m_aQuickSpellKits));
    wr.WriteBytes(m_aQuickWeaponAmmunition, sizeof(m_aQuickWeaponAmmunition));
    wr.WriteU8(m_aActionBarBytes[2]);
    // Ending exactly at 688 shows that the field widths add up; a field left out or widened would
    // stop elsewhere or fail the writer.
    SN_ASSERT(!wr.Failed() && wr.GetPosition() == CGAMESAVECHARACTER_BYTES, nullptr);
}
