// CTimedObjectList.h — a creature's timed objects, which it owns, updated in order once a
// tick; a finished or expired one goes in the same pass. Update thread.
#pragma once
#include "platform/CPtrList.h"
#include "platform/WinTypes.h"

class CGameSprite;
class CTimedObject;

class CTimedObjectList {
public:
    CTimedObjectList() = default;
    // Deletes what is left.
    ~CTimedObjectList();
    CTimedObjectList(const CTimedObjectList&) = delete;
    CTimedObjectList& operator=(const CTimedObjectList&) = delete;

    // Takes ownership.
    void Add(CTimedObject* pObject) { m_list.AddTail(pObject); }
    // Updates each unfinished object; deletes each that was or becomes finished or expired.
    // A creature that dies (state 0x800) during an update stops the pass, which then does
    // not count.
    void Update(CGameSprite* pSprite, LONG nArgument);
    int GetCount() const { return m_list.GetCount(); }
    DWORD GetPasses() const { return m_nPasses; }

private:
    CPtrList m_list{10};
    DWORD m_nPasses = 0;
};
