// The override pair. The index is loaded whole at open into an open-addressed table;
// deleted entries keep their slot (and so the probe chains through them) until the next
// load, and Save leaves them out. Texts live in 524-byte blocks chained both ways; freed
// chains go to the head of a free list that new texts reuse first.
// Both files are written by the game and may be damaged: the entry count is bounded by the
// index length, every block offset is checked against the text file before a read, and a
// chain is followed at most (text length / block size) blocks, so a cycle cannot hang.
#include "sarnic/res/CTlkTableOverride.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "sarnic/core/CByteReader.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/sound/CTlkString.h"
#include "platform/Log.h"

namespace {

constexpr int CTLKTABLEOVERRIDE_NEW_SLOTS = 60;
constexpr int CTLKTABLEOVERRIDE_MIN_SLOTS = 150;
constexpr int BLOCK_PREVIOUS = 4;
constexpr int BLOCK_TEXT = 8;
constexpr int BLOCK_NEXT = 520;

void PutU32(BYTE* p, DWORD v)
{
    p[0] = (BYTE)v;
    p[1] = (BYTE)(v >> 8);
    p[2] = (BYTE)(v >> 16);
    p[3] = (BYTE)(v >> 24);
}

DWORD GetU32(const BYTE* p)
{
    CByteReader rd(p, 4);
    return rd.ReadU32();
}

void ReadEntry(CByteReader& rd, CTlkOverrideEntry& entry)
{
    entry.nStrref = rd.ReadU32();         // 0x00
    entry.dwFlags = rd.ReadU32();         // 0x04
    rd.ReadBytes(entry.aSound, 8);        // 0x08
    entry.nVolumeVariance = rd.ReadU32(); // 0x10
    entry.nPitchVariance = rd.ReadU32();  // 0x14
    entry.nOffset = rd.ReadU32();         // 0x18
}

void WriteEntry(BYTE* p, const CTlkOverrideEntry& entry)
{
    PutU32(p + 0x00, entry.nStrref);
    PutU32(p + 0x04, entry.dwFlags);
    std::memcpy(p + 0x08, entry.aSound, 8);
    PutU32(p + 0x10, entry.nVolumeVariance);
    PutU32(p + 0x14, entry.nPitchVariance);
    PutU32(p + 0x18, entry.nOffset);
}

} // namespace

CTlkTableOverride::CTlkTableOverride() : m_apSlots(CTLKTABLEOVERRIDE_NEW_SLOTS, nullptr) {}

CTlkTableOverride::~CTlkTableOverride()
{
    Close();
    FreeEntries();
}

void CTlkTableOverride::FreeEntries()
{
    for (CTlkOverrideEntry*& pEntry : m_apSlots) {
        delete pEntry;
        pEntry = nullptr;
    }
}

void CTlkTableOverride::Open(const CString& sIndexFile, const CString& sTextFile)
{
    Close();
    const UINT nMode = CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate | CFile::typeBinary;
    if (!m_cIndexFile.Open(sIndexFile, nMode))
        return;
    m_bIndexOpen = TRUE;
    if (!LoadIndex()) {
        LogPrintf("Corrupt Override file %s: overrides are off\n", sIndexFile.GetString());
        Close();
        FreeEntries();
        m_apSlots.assign(CTLKTABLEOVERRIDE_NEW_SLOTS, nullptr);
        return;
    }
    if (!m_cTextFile.Open(sTextFile, nMode))
        return;
    m_bTextOpen = TRUE;
    // A new text file starts with an empty free list; a damaged head is dropped.
    m_nFreeHead = ReadFreeHead();
    if (m_cTextFile.GetLength() < 4)
        WriteFreeHead(CTLKTABLEOVERRIDE_NONE);
}

BOOL CTlkTableOverride::LoadIndex()
{
    FreeEntries();
    std::memset(m_aIndexHeader, 0, sizeof(m_aIndexHeader));
    uint64_t nLength = m_cIndexFile.GetLength();
    if (nLength == 0) {
        m_apSlots.assign(CTLKTABLEOVERRIDE_MIN_SLOTS, nullptr);
        return TRUE;
    }
    BYTE aHeader[CTLKTABLEOVERRIDE_HEADER_BYTES]{};
    UINT nRead = m_cIndexFile.Seek(0, CFile::begin) == 0 ? m_cIndexFile.Read(aHeader, sizeof(aHeader)) : 0;
    CByteReader rd(aHeader, nRead);
    BYTE aSignature[4];
    rd.ReadBytes(aSignature, 4); // 0x00
    rd.Skip(8);                  // 0x04, kept as read
    DWORD nCount = rd.ReadU32(); // 0x0C
    rd.Skip(4);                  // 0x10, kept as read
    if (rd.Failed() || std::memcmp(aSignature, "TLK ", 4) != 0)
        return FALSE;
    // The count comes from the file: the whole table must lie inside it before we size anything.
    uint64_t nTableBytes = (uint64_t)nCount * CTLKTABLEOVERRIDE_ENTRY_BYTES;
    if (CTLKTABLEOVERRIDE_HEADER_BYTES + nTableBytes > nLength)
        return FALSE;
    std::vector<BYTE> aTable((size_t)nTableBytes);
    if (nTableBytes > 0 && m_cIndexFile.Read(aTable.data(), (UINT)nTableBytes) != nTableBytes)
        return FALSE;
    std::memcpy(m_aIndexHeader, aHeader, sizeof(m_aIndexHeader));
    uint64_t nSlots = std::max<uint64_t>(CTLKTABLEOVERRIDE_MIN_SLOTS, (uint64_t)nCount * 150 / 100);
    m_apSlots.assign((size_t)nSlots, nullptr);
    CByteReader table(aTable.data(), aTable.size());
    for (DWORD k = 0; k < nCount; ++k) {
        CTlkOverrideEntry* pEntry = new CTlkOverrideEntry;
        ReadEntry(table, *pEntry);
        Insert(pEntry);
    }
    return !table.Failed();
}

void CTlkTableOverride::Close()
{
    if (m_bIndexOpen)
        m_cIndexFile.Close();
    if (m_bTextOpen)
        m_cTextFile.Close();
    m_bIndexOpen = FALSE;
    m_bTextOpen = FALSE;
    m_nFreeHead = CTLKTABLEOVERRIDE_NONE;
}

void CTlkTableOverride::Insert(CTlkOverrideEntry* pEntry)
{
    size_t nSlots = m_apSlots.size();
    size_t nHome = pEntry->nStrref % nSlots;
    for (size_t n = 0; n < nSlots; ++n) {
        CTlkOverrideEntry*& pSlot = m_apSlots[(nHome + n) % nSlots];
        if (pSlot == nullptr || pSlot->nStrref == pEntry->nStrref) {
            delete pSlot;
            pSlot = pEntry;
            return;
        }
    }
    // Every slot holds another strref: the entry takes a new one. Lookups still find the old
    // ones, since a full table has no empty slot to stop a probe early.
    m_apSlots.push_back(pEntry);
}

CTlkOverrideEntry* CTlkTableOverride::Find(DWORD nStrref) const
{
    size_t nSlots = m_apSlots.size();
    size_t nHome = nStrref % nSlots;
    for (size_t n = 0; n < nSlots; ++n) {
        CTlkOverrideEntry* pSlot = m_apSlots[(nHome + n) % nSlots];
        if (pSlot == nullptr)
            return nullptr;
        if (pSlot->nStrref == nStrref)
            return (pSlot->dwFlags & CTLKTABLEOVERRIDE_FLAG_DELETED) ? nullptr : pSlot;
    }
    return nullptr;
}

void CTlkTableOverride::Delete(CTlkOverrideEntry* pEntry)
{
    pEntry->dwFlags |= CTLKTABLEOVERRIDE_FLAG_DELETED;
    if (pEntry->dwFlags & CTLKTABLEOVERRIDE_FLAG_TEXT)
        FreeText(pEntry->nOffset);
    pEntry->nOffset = CTLKTABLEOVERRIDE_NONE;
}

BOOL CTlkTableOverride::Fetch(DWORD nStrref, CTlkString& result)
{
    if (!IsOpen())
        return FALSE;
    CTlkOverrideEntry* pEntry = Find(nStrref);
    if (pEntry == nullptr)
        return FALSE;
    if (pEntry->dwFlags & CTLKTABLEOVERRIDE_FLAG_SOUND) {
        result.m_cSound.SetResRef(CResRef(pEntry->aSound));
        result.m_cSound.m_nVolumeVariance = pEntry->nVolumeVariance;
        result.m_cSound.m_nPitchVariance = pEntry->nPitchVariance;
    } else {
        result.m_cSound.SetResRef(CResRef());
        result.m_cSound.m_nVolumeVariance = 0;
        result.m_cSound.m_nPitchVariance = 0;
    }
    if (pEntry->dwFlags & CTLKTABLEOVERRIDE_FLAG_TEXT)
        result.m_sText = ReadText(pEntry->nOffset);
    else
        result.m_sText.Empty();
    return TRUE;
}

void CTlkTableOverride::Add(DWORD nStrref, const CTlkString& text)
{
    if (!IsOpen())
        return;
    CTlkOverrideEntry* pOld = Find(nStrref);
    if (pOld != nullptr)
        Delete(pOld);
    CTlkOverrideEntry* pEntry = new CTlkOverrideEntry{};
    pEntry->nStrref = nStrref;
    const CResRef& sound = text.m_cSound.GetResRef();
    if (!text.m_sText.IsEmpty())
        pEntry->dwFlags |= CTLKTABLEOVERRIDE_FLAG_TEXT;
    if (!sound.IsEmpty())
        pEntry->dwFlags |= CTLKTABLEOVERRIDE_FLAG_SOUND;
    sound.CopyToResRef(pEntry->aSound);
    pEntry->nVolumeVariance = text.m_cSound.m_nVolumeVariance;
    pEntry->nPitchVariance = text.m_cSound.m_nPitchVariance;
    pEntry->nOffset = text.m_sText.IsEmpty() ? CTLKTABLEOVERRIDE_NONE : WriteText(text.m_sText);
    Insert(pEntry);
}

void CTlkTableOverride::Remove(DWORD nStrref)
{
    if (!IsOpen())
        return;
    CTlkOverrideEntry* pEntry = Find(nStrref);
    if (pEntry != nullptr)
        Delete(pEntry);
}

DWORD CTlkTableOverride::AddString(const CString& sText)
{
    // Each live entry holds a slot, so the search ends within the slot count.
    DWORD nStrref = CTLKTABLEOVERRIDE_FIRST_STRREF;
    while (Find(nStrref) != nullptr)
        ++nStrref;
    if (IsOpen()) {
        CTlkOverrideEntry* pEntry = new CTlkOverrideEntry{};
        pEntry->nStrref = nStrref;
        pEntry->dwFlags = CTLKTABLEOVERRIDE_FLAG_TEXT;
        pEntry->nOffset = sText.IsEmpty() ? CTLKTABLEOVERRIDE_NONE : WriteText(sText);
        Insert(pEntry);
    }
    return nStrref;
}

void CTlkTableOverride::Save()
{
    if (!m_bIndexOpen)
        return;
    std::vector<BYTE> aFile(CTLKTABLEOVERRIDE_HEADER_BYTES);
    DWORD nCount = 0;
    for (const CTlkOverrideEntry* pEntry : m_apSlots) {
        if (pEntry == nullptr || (pEntry->dwFlags & CTLKTABLEOVERRIDE_FLAG_DELETED))
            continue;
        size_t nAt = aFile.size();
        aFile.resize(nAt + CTLKTABLEOVERRIDE_ENTRY_BYTES);
        WriteEntry(aFile.data() + nAt, *pEntry);
        ++nCount;
    }
    std::memcpy(aFile.data(), m_aIndexHeader, CTLKTABLEOVERRIDE_HEADER_BYTES);
    std::memcpy(aFile.data(), "TLK ", 4);
    PutU32(aFile.data() + 12, nCount);
    // Written over from the start and cut to the live entries. The index is a working file
    // that a save copies: it is not forced to the disc, nor truncated to nothing first, which
    // makes the file system flush it as it closes.
    const CString sPath = m_cIndexFile.GetFilePath();
    if (m_cIndexFile.Seek(0, CFile::begin) != 0 ||
        m_cIndexFile.Write(aFile.data(), (UINT)aFile.size()) != aFile.size() || !m_cIndexFile.SetLength(aFile.size()))
        LogPrintf("Override file %s: short write\n", sPath.GetString());
}

BOOL CTlkTableOverride::IsBlock(uint64_t nOffset) const
{
    // Blocks follow the 4-byte head back to back; anything else is damage.
    return nOffset >= 4 && (nOffset - 4) % CTLKTABLEOVERRIDE_BLOCK_BYTES == 0 &&
           nOffset + CTLKTABLEOVERRIDE_BLOCK_BYTES <= m_cTextFile.GetLength();
}

BOOL CTlkTableOverride::ReadBlock(DWORD nOffset, BYTE* pBlock)
{
    if (!IsBlock(nOffset) || m_cTextFile.Seek(nOffset, CFile::begin) != nOffset)
        return FALSE;
    return m_cTextFile.Read(pBlock, CTLKTABLEOVERRIDE_BLOCK_BYTES) == CTLKTABLEOVERRIDE_BLOCK_BYTES;
}

BOOL CTlkTableOverride::WriteBlock(DWORD nOffset, const BYTE* pBlock)
{
    if (m_cTextFile.Seek(nOffset, CFile::begin) != nOffset)
        return FALSE;
    return m_cTextFile.Write(pBlock, CTLKTABLEOVERRIDE_BLOCK_BYTES) == CTLKTABLEOVERRIDE_BLOCK_BYTES;
}

DWORD CTlkTableOverride::ReadFreeHead()
{
    BYTE aHead[4];
    if (m_cTextFile.Seek(0, CFile::begin) != 0 || m_cTextFile.Read(aHead, 4) != 4)
        return CTLKTABLEOVERRIDE_NONE;
    DWORD nHead = GetU32(aHead);
    return IsBlock(nHead) ? nHead : CTLKTABLEOVERRIDE_NONE;
}

BOOL CTlkTableOverride::WriteFreeHead(DWORD nHead)
{
    BYTE aHead[4];
    PutU32(aHead, nHead);
    m_nFreeHead = nHead;
    return m_cTextFile.Seek(0, CFile::begin) == 0 && m_cTextFile.Write(aHead, 4) == 4;
}

DWORD CTlkTableOverride::WriteText(const CString& sText)
{
    size_t nLength = (size_t)sText.GetLength();
    size_t nBlocks = nLength / CTLKTABLEOVERRIDE_BLOCK_TEXT + 1;
    uint64_t nFileLength = std::max<uint64_t>(m_cTextFile.GetLength(), 4);
    uint64_t nMaxBlocks = nFileLength / CTLKTABLEOVERRIDE_BLOCK_BYTES;
    BYTE aBlock[CTLKTABLEOVERRIDE_BLOCK_BYTES];

    // Plan the offsets first: free blocks from the head, then the end of the file. A free
    // list that runs into damage, a repeat or past its possible length is cut there.
    std::vector<DWORD> aOffsets;
    DWORD nFree = ReadFreeHead();
    uint64_t nEnd = nFileLength;
    uint64_t nFreeSeen = 0;
    while (aOffsets.size() < nBlocks) {
        if (nFree != CTLKTABLEOVERRIDE_NONE && nFreeSeen < nMaxBlocks &&
            std::find(aOffsets.begin(), aOffsets.end(), nFree) == aOffsets.end() && ReadBlock(nFree, aBlock)) {
            aOffsets.push_back(nFree);
            ++nFreeSeen;
            DWORD nNext = GetU32(aBlock + BLOCK_NEXT);
            nFree = IsBlock(nNext) ? nNext : CTLKTABLEOVERRIDE_NONE;
            continue;
        }
        nFree = CTLKTABLEOVERRIDE_NONE;
        if (nEnd + CTLKTABLEOVERRIDE_BLOCK_BYTES >= CTLKTABLEOVERRIDE_NONE)
            return 0;
        aOffsets.push_back((DWORD)nEnd);
        nEnd += CTLKTABLEOVERRIDE_BLOCK_BYTES;
    }
    if (nFree != CTLKTABLEOVERRIDE_NONE && std::find(aOffsets.begin(), aOffsets.end(), nFree) != aOffsets.end())
        nFree = CTLKTABLEOVERRIDE_NONE;

    for (size_t b = 0; b < nBlocks; ++b) {
        std::memset(aBlock, 0, sizeof(aBlock));
        PutU32(aBlock + BLOCK_PREVIOUS, b == 0 ? CTLKTABLEOVERRIDE_NONE : aOffsets[b - 1]);
        size_t nStart = b * CTLKTABLEOVERRIDE_BLOCK_TEXT;
        size_t nBytes = std::min<size_t>(CTLKTABLEOVERRIDE_BLOCK_TEXT, nLength - std::min(nLength, nStart));
        std::memcpy(aBlock + BLOCK_TEXT, sText.GetString() + nStart, nBytes);
        PutU32(aBlock + BLOCK_NEXT, b + 1 < nBlocks ? aOffsets[b + 1] : CTLKTABLEOVERRIDE_NONE);
        if (!WriteBlock(aOffsets[b], aBlock))
            return 0;
    }
    WriteFreeHead(nFree);
    return aOffsets[0];
}

void CTlkTableOverride::FreeText(DWORD nFirst)
{
    BYTE aBlock[CTLKTABLEOVERRIDE_BLOCK_BYTES];
    if (!ReadBlock(nFirst, aBlock))
        return;
    DWORD nOldHead = ReadFreeHead();
    uint64_t nMaxBlocks = m_cTextFile.GetLength() / CTLKTABLEOVERRIDE_BLOCK_BYTES;
    DWORD nOffset = nFirst;
    for (uint64_t n = 0;; ++n) {
        DWORD nNext = GetU32(aBlock + BLOCK_NEXT);
        std::memset(aBlock + BLOCK_TEXT, 0, CTLKTABLEOVERRIDE_BLOCK_TEXT);
        // The chain ends at its last block, at damage, or where it turns back on itself.
        BOOL bLast = nNext == CTLKTABLEOVERRIDE_NONE || nNext == nOffset || nNext == nFirst || n + 1 >= nMaxBlocks ||
                     !IsBlock(nNext);
        if (bLast)
            PutU32(aBlock + BLOCK_NEXT, nOldHead == nFirst ? CTLKTABLEOVERRIDE_NONE : nOldHead);
        if (!WriteBlock(nOffset, aBlock) || bLast || !ReadBlock(nNext, aBlock))
            break;
        nOffset = nNext;
    }
    WriteFreeHead(nFirst);
}

CString CTlkTableOverride::ReadText(DWORD nFirst)
{
    std::string sText;
    BYTE aBlock[CTLKTABLEOVERRIDE_BLOCK_BYTES];
    uint64_t nMaxBlocks = m_cTextFile.GetLength() / CTLKTABLEOVERRIDE_BLOCK_BYTES;
    DWORD nOffset = nFirst;
    for (uint64_t n = 0; n < nMaxBlocks && nOffset != CTLKTABLEOVERRIDE_NONE; ++n) {
        if (!ReadBlock(nOffset, aBlock))
            break;
        const char* pText = (const char*)aBlock + BLOCK_TEXT;
        sText.append(pText, strnlen(pText, CTLKTABLEOVERRIDE_BLOCK_TEXT));
        DWORD nNext = GetU32(aBlock + BLOCK_NEXT);
        if (nNext == nOffset)
            break;
        nOffset = nNext;
    }
    size_t nKeep = sText.find_last_not_of(" \t\n");
    sText.erase(nKeep == std::string::npos ? 0 : nKeep + 1);
    return CString(sText);
}
