/*
 * Keeps untyped pointers in a chain of heap nodes linked both ways, with head, tail and count
 * updated together by each change. RemoveHead and RemoveTail go through RemoveAt, and the
 * insertions fall back on AddHead or AddTail when given no position. Deleting a node leaves the
 * object its pointer names untouched.
 */
#include "platform/CPtrList.h"

CPtrList::CPtrList(int /*nBlockSize*/) {}

CPtrList::~CPtrList()
{
    RemoveAll();
}

void* CPtrList::GetHead() const
{
    return m_pHead ? m_pHead->pData : nullptr;
}

void* CPtrList::GetTail() const
{
    return m_pTail ? m_pTail->pData : nullptr;
}

POSITION CPtrList::AddHead(void* p)
{
    CPtrListNode* pNode = new CPtrListNode{m_pHead, nullptr, p};
    // On an empty list the new node is the tail as well.
    if (m_pHead)
        m_pHead->pPrev = pNode;
    else
        m_pTail = pNode;
    m_pHead = pNode;
    ++m_nCount;
    return pNode;
}

POSITION CPtrList::AddTail(void* p)
{
    CPtrListNode* pNode = new CPtrListNode{nullptr, m_pTail, p};
    if (m_pTail)
        m_pTail->pNext = pNode;
    else
        m_pHead = pNode;
    m_pTail = pNode;
    ++m_nCount;
    return pNode;
}

void* CPtrList::RemoveHead()
{
    if (m_pHead == nullptr)
        return nullptr;
    // The pointer is copied out first because RemoveAt frees the node that holds it.
    void* p = m_pHead->pData;
    RemoveAt(m_pHead);
    return p;
}

void* CPtrList::RemoveTail()
{
    if (m_pTail == nullptr)
        return nullptr;
    void* p = m_pTail->pData;
    RemoveAt(m_pTail);
    return p;
}

void CPtrList::RemoveAll()
{
    CPtrListNode* pNode = m_pHead;
    while (pNode) {
        // The link is read before the delete, as the node is gone afterwards.
        CPtrListNode* pNext = pNode->pNext;
        delete pNode;
        pNode = pNext;
    }
    m_pHead = m_pTail = nullptr;
    m_nCount = 0;
}

// The position must name a live node of this list; null is not checked for. A missing neighbour
// means the node was an end, so m_pHead or m_pTail moves instead.
void CPtrList::RemoveAt(POSITION pos)
{
    if (pos->pPrev)
        pos->pPrev->pNext = pos->pNext;
    else
        m_pHead = pos->pNext;
    if (pos->pNext)
        pos->pNext->pPrev = pos->pPrev;
    else
        m_pTail = pos->pPrev;
    delete pos;
    --m_nCount;
}

POSITION CPtrList::InsertBefore(POSITION pos, void* p)
{
    if (pos == nullptr)
        return AddHead(p);
    CPtrListNode* pNode = new CPtrListNode{pos, pos->pPrev, p};
    if (pos->pPrev)
        pos->pPrev->pNext = pNode;
    else
        m_pHead = pNode;
    pos->pPrev = pNode;
    ++m_nCount;
    return pNode;
}

POSITION CPtrList::InsertAfter(POSITION pos, void* p)
{
    if (pos == nullptr)
        return AddTail(p);
    CPtrListNode* pNode = new CPtrListNode{pos->pNext, pos, p};
    if (pos->pNext)
        pos->pNext->pPrev = pNode;
    else
        m_pTail = pNode;
    pos->pNext = pNode;
    ++m_nCount;
    return pNode;
}

POSITION CPtrList::Find(void* p, POSITION posStartAfter) const
{
    // The search begins after the given node, so passing back the last result finds the next
    // duplicate.
    CPtrListNode* pNode = posStartAfter ? posStartAfter->pNext : m_pHead;
    for (; pNode; pNode = pNode->pNext)
        if (pNode->pData == p)
            return pNode;
    return nullptr;
}

POSITION CPtrList::FindIndex(int nIndex) const
{
    // With three elements the indices 0 to 2 pass, so the walk below cannot run off the end.
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    CPtrListNode* pNode = m_pHead;
    while (nIndex-- > 0)
        pNode = pNode->pNext;
    return pNode;
}
