// TLK files are read-only game data: the length is the one taken at open, and every entry and
// text position is checked against it in 64 bits before a read, so a damaged file gives
// FALSE, never an overrun or a stop. Entries and texts are read at their offsets, one call
// each, without a seek.
#include "sarnic/res/CTlkFile.h"

#include <climits>
#include <cstring>

#include "sarnic/core/CByteReader.h"
#include "platform/Log.h"

BOOL CTlkFile::OpenTlk()
{
    if (!Open(m_sFileName, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return FALSE;
    BYTE aHeader[CTLKFILE_HEADER_BYTES]{};
    UINT nRead = Seek(0, CFile::begin) == 0 ? Read(aHeader, sizeof(aHeader)) : 0;
    CByteReader rd(aHeader, nRead);
    BYTE aSignature[4];
    rd.ReadBytes(aSignature, 4); // 0x00
    rd.Skip(10);                 // 0x04, not ours to read
    DWORD nDataOffset = rd.ReadU32(); // 0x0E
    if (rd.Failed() || std::memcmp(aSignature, "TLK ", 4) != 0) {
        LogPrintf("Talk table %s: not a TLK file\n", m_sFileName.GetString());
        Close();
        return FALSE;
    }
    std::memcpy(m_aHeader, aHeader, sizeof(m_aHeader));
    m_nStringDataOffset = nDataOffset;
    m_bOpen = TRUE;
    return TRUE;
}

void CTlkFile::CloseTlk()
{
    if (m_bOpen)
        Close();
    m_bOpen = FALSE;
}

BOOL CTlkFile::ReadWhole(void* pBuffer, UINT nCount, uint64_t nOffset)
{
    // One system call, its answer back here directly; a second only after a short answer.
    const int64_t nFirst = ReadAtOnce(pBuffer, nCount, nOffset);
    if (nFirst == (int64_t)nCount)
        return TRUE;
    if (nFirst <= 0)
        return FALSE;
    const UINT nRest = nCount - (UINT)nFirst;
    return ReadAt((BYTE*)pBuffer + nFirst, nRest, nOffset + (uint64_t)nFirst) == nRest;
}

BOOL CTlkFile::ReadEntry(DWORD nIndex, CTlkFileEntry& entry)
{
    uint64_t nPosition = CTLKFILE_HEADER_BYTES + (uint64_t)CTLKFILE_ENTRY_BYTES * nIndex;
    if (nPosition + CTLKFILE_ENTRY_BYTES > GetLengthAtOpen())
        return FALSE;
    BYTE aEntry[CTLKFILE_ENTRY_BYTES];
    if (!ReadWhole(aEntry, sizeof(aEntry), nPosition))
        return FALSE;
    CByteReader rd(aEntry, sizeof(aEntry));
    entry.wFlags = rd.ReadU16();          // 0x00
    rd.ReadBytes(entry.aSound, 8);        // 0x02
    entry.nVolumeVariance = rd.ReadU32(); // 0x0A
    entry.nPitchVariance = rd.ReadU32();  // 0x0E
    entry.nOffset = rd.ReadU32();         // 0x12
    entry.nSize = rd.ReadU32();           // 0x16
    return !rd.Failed();
}

BOOL CTlkFile::ReadText(const CTlkFileEntry& entry, std::vector<char>& aText, size_t nSlack)
{
    const uint64_t nPosition = (uint64_t)m_nStringDataOffset + entry.nOffset;
    const uint64_t nLength = GetLengthAtOpen();
    if (nPosition > nLength || entry.nSize > nLength - nPosition || entry.nSize > (DWORD)INT_MAX) {
        aText.clear();
        return FALSE;
    }
    // Straight into the buffer, over whatever it held: a fetch reads a text for nearly every
    // line the game shows.
    aText.resize(entry.nSize + nSlack);
    if (!ReadWhole(aText.data(), entry.nSize, nPosition)) {
        aText.clear();
        return FALSE;
    }
    return TRUE;
}
