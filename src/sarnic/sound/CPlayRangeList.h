// CPlayRangeList.h — what each stretch of a streamed voice's ring buffer holds: bytes
// start .. start + length - 1 hold data of that song and section from that offset within the
// section. Kept sorted by start and without overlaps; the newest insert wins where ranges
// meet. Not locked: the voice's owner holds the stream library's lock.
#pragma once
#include <vector>

#include "platform/WinTypes.h"

class CPlayRangeList {
public:
    struct CPlayRange {
        int nSong;
        int nSection;
        LONG nStart;
        LONG nLength;
        LONG nOffset;
        bool operator==(const CPlayRange&) const = default;
    };

    CPlayRangeList() = default;
    virtual ~CPlayRangeList() = default;

    // The new range replaces what it covers: ranges it overlaps lose their head or tail, a
    // range it lies strictly inside is split around it, an equal one goes.
    void Insert(int nSong, int nSection, LONG nStart, LONG nLength, LONG nOffset);
    void Clear() { m_aRanges.clear(); }
    // -1 when no range holds the position, or (SongAt) when its section is negative.
    int SongAt(LONG nPosition) const;
    int SectionAt(LONG nPosition) const;
    // The offset within the section of the byte at nPosition, -1 when none.
    LONG OffsetAt(LONG nPosition) const;
    const std::vector<CPlayRange>& GetRanges() const { return m_aRanges; }

private:
    const CPlayRange* Find(LONG nPosition) const;

    std::vector<CPlayRange> m_aRanges;
};
