/*
 * Keeps ranges sorted by start and free of overlap, so that a position belongs to at most one of
 * them. Insert gives the new range priority: it trims, splits or drops what that range covers,
 * then puts it in order. The lookups walk the list through Find and give -1 for a position in no
 * range.
 */
#include "sarnic/sound/CPlayRangeList.h"

namespace {

// The range keeps only what lies past the new range's end.
void LoseHead(CPlayRangeList::CPlayRange& r, int64_t nNewEnd)
{
    // The offset moves with the start, so the positions that remain still map to the same offsets.
    int64_t nCut = nNewEnd - r.nStart;
    r.nLength = (LONG)(r.nLength - nCut);
    r.nOffset = (LONG)(r.nOffset + nCut);
    r.nStart = (LONG)nNewEnd;
}

} // namespace

void CPlayRangeList::Insert(int nSong, int nSection, LONG nStart, LONG nLength, LONG nOffset)
{
    const int64_t b = nStart, c = nLength;
    const int64_t e = b + c - 1; // the new range's last byte
    std::vector<CPlayRange> aKept;
    aKept.reserve(m_aRanges.size() + 2);
    for (CPlayRange r : m_aRanges) {
        const int64_t s = r.nStart, l = r.nLength;
        if (s > b || s + l - 1 < e) {
            // A range covered whole meets both cuts: its start moves past e, the second cut makes
            // its length negative, and it is dropped below.
            if (l > 0 && b <= s && s <= e)
                LoseHead(r, b + c);
            int64_t nLast = (int64_t)r.nStart + r.nLength - 1;
            if (nLast >= b && nLast <= e)
                r.nLength = (LONG)(b - r.nStart);
        } else if (s == b && l == c) {
            continue;
        } else if (s == b || s + l - 1 == e) {
            if (s + l - 1 != e)
                LoseHead(r, b + c);
            if (r.nStart < b)
                r.nLength = (LONG)(b - r.nStart);
        } else {
            // The new range lies strictly inside this one. Start 0, length 100, offset 0 with 40
            // to 59 inserted leaves 0 to 39 here and a tail at start 60, length 40, offset 60.
            aKept.push_back({r.nSong, r.nSection, r.nStart, (LONG)(b - s), r.nOffset});
            LoseHead(r, b + c);
        }
        if (r.nLength >= 1)
            aKept.push_back(r);
    }
    size_t nAt = 0;
    while (nAt < aKept.size() && aKept[nAt].nStart <= e)
        ++nAt;
    aKept.insert(aKept.begin() + (long)nAt, CPlayRange{nSong, nSection, nStart, nLength, nOffset});
    m_aRanges.swap(aKept);
}

const CPlayRangeList::CPlayRange* CPlayRangeList::Find(LONG nPosition) const
{
    for (const CPlayRange& r : m_aRanges)
        if (r.nStart <= nPosition && (int64_t)nPosition < (int64_t)r.nStart + r.nLength)
            return &r;
    return nullptr;
}

int CPlayRangeList::SongAt(LONG nPosition) const
{
    const CPlayRange* p = Find(nPosition);
    return p == nullptr || p->nSection < 0 ? -1 : p->nSong;
}

int CPlayRangeList::SectionAt(LONG nPosition) const
{
    const CPlayRange* p = Find(nPosition);
    return p == nullptr ? -1 : p->nSection;
}

LONG CPlayRangeList::OffsetAt(LONG nPosition) const
{
    const CPlayRange* p = Find(nPosition);
    return p == nullptr ? -1 : p->nOffset + nPosition - p->nStart;
}
