/*
 * Parses the header, frames, cycles and lookup table of a cell resource and answers which frame a
 * cycle shows at a position. Read builds everything in local vectors and commits after its last
 * check, so a refused resource leaves the previous tables usable. A query goes from cycle to
 * lookup entry to frame, and the doubling overload builds on the plain one.
 */
#include "sarnic/res/CCellTables.h"

#include "sarnic/core/CByteReader.h"

namespace {

constexpr DWORD CCELLTABLES_VERSION = 0x20203156; // "V1  "

void ReadHeader(CByteReader& rd, CCellHeader& header)
{
    header.dwSignature = rd.ReadU32();
    header.dwVersion = rd.ReadU32();
    header.nFrames = rd.ReadU16();
    header.nCycles = rd.ReadU8();
    header.nTransparent = rd.ReadU8();
    header.dwFrameOffset = rd.ReadU32();
    header.dwPaletteOffset = rd.ReadU32();
    header.dwLookupOffset = rd.ReadU32();
}

void ReadFrame(CByteReader& rd, CCellFrame& frame)
{
    frame.nWidth = rd.ReadU16();
    frame.nHeight = rd.ReadU16();
    frame.nCenterX = rd.ReadS16();
    frame.nCenterY = rd.ReadS16();
    frame.dwData = rd.ReadU32();
}

} // namespace

BOOL CCellTables::Read(const BYTE* pData, DWORD nSize, DWORD dwSignature, BOOL bPixels)
{
    if (pData == nullptr)
        return FALSE;
    CByteReader rd(pData, nSize);
    CCellHeader header;
    ReadHeader(rd, header);
    if (rd.Failed() || header.dwSignature != dwSignature || header.dwVersion != CCELLTABLES_VERSION)
        return FALSE;
    // Counts and offsets come from the file: each table must fit before anything is sized by it.
    uint64_t nFrameBytes = (uint64_t)header.nFrames * CCELLTABLES_FRAME_BYTES;
    // The cycle table has no offset of its own and follows the last frame: 10 frames at offset 24
    // put it at 24 + 10 * 12 = 144.
    uint64_t nCycleOffset = (uint64_t)header.dwFrameOffset + nFrameBytes;
    if (!rd.Holds(header.dwFrameOffset, nFrameBytes) ||
        !rd.Holds(nCycleOffset, (uint64_t)header.nCycles * CCELLTABLES_CYCLE_BYTES))
        return FALSE;

    std::vector<CCellCycle> aCycles(header.nCycles);
    rd.Seek(nCycleOffset);
    DWORD nLookup = 0; // a sum of up to 255 16-bit counts: kept in 32 bits, it cannot wrap
    for (CCellCycle& cycle : aCycles) {
        cycle.nFrames = rd.ReadU16();
        cycle.nFirst = rd.ReadU16();
        nLookup += cycle.nFrames;
    }
    if (!rd.Holds(header.dwLookupOffset, (uint64_t)nLookup * 2))
        return FALSE;
    // The file stores no lookup length, so the sum of the cycle counts serves as one. Cycles may
    // share entries but not reach past the sum: counts 3 and 2 give 5 entries, and a first entry
    // of 3 with count 2 ends at 5, which fits.
    for (const CCellCycle& cycle : aCycles)
        if ((DWORD)cycle.nFirst + cycle.nFrames > nLookup)
            return FALSE;

    std::vector<WORD> aLookup(nLookup);
    rd.Seek(header.dwLookupOffset);
    for (WORD& nEntry : aLookup) {
        nEntry = rd.ReadU16();
        // The marker cannot collide with a real frame: even 0xFFFF frames end at index 0xFFFE.
        if (nEntry != CCELLTABLES_NO_FRAME && nEntry >= header.nFrames)
            return FALSE;
    }

    std::vector<CCellFrame> aFrames(header.nFrames);
    rd.Seek(header.dwFrameOffset);
    for (CCellFrame& frame : aFrames) {
        ReadFrame(rd, frame);
        if (!bPixels)
            continue;
        // A run-length frame without pixels may carry any offset, since there is nothing to
        // decode.
        uint64_t nOffset = frame.dwData & CCELLTABLES_OFFSET_MASK;
        uint64_t nPixels = (uint64_t)frame.nWidth * frame.nHeight;
        // A plain frame is read whole; a run-length one is decoded only up to the data's end.
        if ((frame.dwData & CCELLTABLES_PLAIN) ? !rd.Holds(nOffset, nPixels) : nPixels != 0 && nOffset >= nSize)
            return FALSE;
    }
    if (rd.Failed())
        return FALSE;

    // Assigning into the kept vectors reuses their memory while the counts stay the same.
    m_header = header;
    // Pointers handed out by GetFrame do not survive this: they then see the new frames, or freed
    // memory if the vector had to grow.
    m_aFrames.assign(aFrames.begin(), aFrames.end());
    m_aCycles.assign(aCycles.begin(), aCycles.end());
    m_aLookup.assign(aLookup.begin(), aLookup.end());
    m_bTables = TRUE;
    return TRUE;
}

void CCellTables::Clear()
{
    m_header = CCellHeader();
    m_aFrames = {};
    m_aCycles = {};
    m_aLookup = {};
    m_bTables = FALSE;
}

const CCellFrame* CCellTables::GetFrame(int nCycle, int nFrame) const
{
    if (!m_bTables || nCycle < 0 || nCycle >= (int)m_aCycles.size())
        return nullptr;
    const CCellCycle& cycle = m_aCycles[(size_t)nCycle];
    if (nFrame < 0 || nFrame >= cycle.nFrames)
        return nullptr;
    // Read has checked that nFirst + nFrames stays within the lookup table, so this index cannot
    // overrun it.
    WORD nEntry = m_aLookup[(size_t)cycle.nFirst + (size_t)nFrame];
    if (nEntry == CCELLTABLES_NO_FRAME || nEntry >= m_aFrames.size())
        return nullptr;
    return &m_aFrames[nEntry];
}

const CCellFrame* CCellTables::GetFrame(int nCycle, int nFrame, BOOL bDouble)
{
    const CCellFrame* pFrame = GetFrame(nCycle, nFrame);
    if (pFrame == nullptr || !bDouble)
        return pFrame;
    return DoubleFrame(*pFrame, m_doubledFrame) ? &m_doubledFrame : nullptr;
}

int CCellTables::GetCycleFrames(int nCycle) const
{
    // The vector is empty before the first Read and after Clear, so those cases answer 0 as well.
    if (nCycle < 0 || nCycle >= (int)m_aCycles.size())
        return 0;
    return m_aCycles[(size_t)nCycle].nFrames;
}

BOOL CCellTables::DoubleFrame(const CCellFrame& frame, CCellFrame& doubled)
{
    // These are the largest values that still fit once doubled: 0x7FFF gives 0xFFFE in a WORD,
    // while 0x3FFF gives 0x7FFE and -0x4000 gives -0x8000 in an int16_t. A centre of 0x4000 would
    // become 0x8000 and turn negative.
    if (frame.nWidth > 0x7FFF || frame.nHeight > 0x7FFF || frame.nCenterX < -0x4000 || frame.nCenterX > 0x3FFF ||
        frame.nCenterY < -0x4000 || frame.nCenterY > 0x3FFF)
        return FALSE;
    // Copying the whole record carries dwData over, so the doubled frame still names the original,
    // undoubled pixels.
    doubled = frame;
    doubled.nWidth = (WORD)(frame.nWidth * 2);
    doubled.nHeight = (WORD)(frame.nHeight * 2);
    doubled.nCenterX = (int16_t)(frame.nCenterX * 2);
    doubled.nCenterY = (int16_t)(frame.nCenterY * 2);
    return TRUE;
}
