// CPtrList.h — the class library's doubly linked list of pointers.
// A POSITION names one node and stays valid until that node is removed, whatever else is
// added or removed; the list owns its nodes, never the pointers it holds.
#pragma once
#include "platform/WinTypes.h"

struct CPtrListNode {
    CPtrListNode* pNext;
    CPtrListNode* pPrev;
    void* pData;
};
typedef CPtrListNode* POSITION;

class CPtrList {
public:
    explicit CPtrList(int nBlockSize = 10);
    ~CPtrList();
    CPtrList(const CPtrList&) = delete;
    CPtrList& operator=(const CPtrList&) = delete;

    int GetCount() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    void* GetHead() const;
    void* GetTail() const;
    POSITION AddHead(void* p);
    POSITION AddTail(void* p);
    // Both return null on an empty list.
    void* RemoveHead();
    void* RemoveTail();
    void RemoveAll();

    POSITION GetHeadPosition() const { return m_pHead; }
    POSITION GetTailPosition() const { return m_pTail; }
    // Returns the element at pos and moves pos to the next (previous) node, null at the end.
    // Here, not in the source: every list walk of the game steps through them.
    void* GetNext(POSITION& pos) const
    {
        CPtrListNode* pNode = pos;
        pos = pNode->pNext;
        return pNode->pData;
    }
    void* GetPrev(POSITION& pos) const
    {
        CPtrListNode* pNode = pos;
        pos = pNode->pPrev;
        return pNode->pData;
    }
    void* GetAt(POSITION pos) const { return pos->pData; }
    void SetAt(POSITION pos, void* p) { pos->pData = p; }
    void RemoveAt(POSITION pos);
    POSITION InsertBefore(POSITION pos, void* p);
    POSITION InsertAfter(POSITION pos, void* p);

    // Null when absent.
    POSITION Find(void* p, POSITION posStartAfter = nullptr) const;
    POSITION FindIndex(int nIndex) const;

private:
    CPtrListNode* m_pHead = nullptr;
    CPtrListNode* m_pTail = nullptr;
    int m_nCount = 0;
};
