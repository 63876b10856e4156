// Chains are walked and deleted with loops, never by recursion: a script can name many
// objects alike, and the chain of one bucket must not run the stack out.
#include "Tarsen/game/CGameObjectNameTable.h"

#include <cstring>

#include "sarnic/core/SnUtil.h"

namespace {

// Keeps script variables by name in a hash table of linked chains. Add, FindKey and Remove first
// turn the name into a fixed-size key with BuildKey, hash it with the current size to pick a
// bucket, then compare along that chain. The bucket array and m_nSize must change together, since
// a node can only be found under the size it was hashed with. A size of 0 means there is no array
// yet, and Add then makes the first one.
constexpr int CGAMEOBJECTNAMETABLE_FIRST_SIZE = 16;

// Both are zero-padded 32-character fields.
BOOL SameName(const char* pName, const char* pKey)
{
    for (int i = 0; i < CVARIABLE_NAME_LENGTH; ++i) {
        if (CGameVariableTable::UpperAscii(pName[i]) != CGameVariableTable::UpperAscii(pKey[i]))
            return FALSE;
        if (pName[i] == '\0')
            return TRUE;
    }
    return TRUE;
}

} // namespace

CGameObjectNameTable::CGameObjectNameTable(int nBuckets)
{
    SN_ASSERT(IsPowerOfTwo(nBuckets), "CGameObjectNameTable: a size that is a power of two");
    m_ppBuckets = NewArray<CGameObjectNameNode*>((size_t)nBuckets);
    // The size is set only once the array exists, so a failed allocation is not indexed later. The
    // links are zeroed because every chain walk stops at a null.
    if (m_ppBuckets != nullptr) {
        m_nSize = nBuckets;
        memset(m_ppBuckets, 0, sizeof(CGameObjectNameNode*) * (size_t)nBuckets);
    }
}

CGameObjectNameTable::~CGameObjectNameTable()
{
    // Nodes go first: deleting the array frees only the pointers in it.
    Clear();
    delete[] m_ppBuckets;
}

void CGameObjectNameTable::DeleteChain(CGameObjectNameNode* pNode)
{
    while (pNode != nullptr) {
        // The next link is read before the delete, as the node cannot be read afterwards.
        CGameObjectNameNode* pNext = pNode->m_pNext;
        delete pNode;
        pNode = pNext;
    }
}

void CGameObjectNameTable::Append(CGameObjectNameNode* pNode)
{
    // A node arriving from Resize still points at its old neighbours; without this reset it would
    // pull them into the new chain.
    pNode->m_pNext = nullptr;
    const DWORD dwBucket = Hash(pNode->m_variable.m_name, pNode->m_variable.GetNameLength(), m_nSize);
    CGameObjectNameNode** ppLink = &m_ppBuckets[dwBucket];
    while (*ppLink != nullptr)
        ppLink = &(*ppLink)->m_pNext;
    *ppLink = pNode;
}

// Overwrites the entry of that name or hangs a new node at the chain's end. TRUE means an existing
// entry was replaced; a new entry gives FALSE, as do an empty key and a failed allocation.
BOOL CGameObjectNameTable::Add(CVariable* pVariable)
{
    char aKey[CVARIABLE_NAME_LENGTH];
    const int nLength = BuildKey(pVariable->GetName(), aKey);
    if (nLength == 0)
        return FALSE;
    // The caller's variable takes the key form of its name, so the copy stored below holds the
    // same bytes that were hashed.
    memcpy(pVariable->m_name, aKey, sizeof(aKey));
    if (m_nSize == 0) {
        Resize(CGAMEOBJECTNAMETABLE_FIRST_SIZE);
        if (m_nSize == 0)
            return FALSE;
    }
    const DWORD dwBucket = Hash(aKey, nLength, m_nSize);
    CGameObjectNameNode** ppLink = &m_ppBuckets[dwBucket];
    for (; *ppLink != nullptr; ppLink = &(*ppLink)->m_pNext) {
        CVariable& entry = (*ppLink)->m_variable;
        if (SameName(entry.m_name, aKey)) {
            // The caller may pass a variable that already lives in the table, which needs no copy
            // onto itself.
            if (&entry != pVariable)
                entry = *pVariable;
            return TRUE;
        }
    }
    CGameObjectNameNode* pNode = NewOne<CGameObjectNameNode>();
    if (pNode == nullptr)
        return FALSE;
    pNode->m_variable = *pVariable;
    *ppLink = pNode;
    return FALSE;
}

CVariable* CGameObjectNameTable::FindKey(const CString& sName, BOOL bMatchValue, LONG nValue)
{
    char aKey[CVARIABLE_NAME_LENGTH];
    const int nLength = BuildKey(sName, aKey);
    if (nLength == 0 || m_nSize == 0)
        return nullptr;
    // With bMatchValue set, a name that matches with another value does not end the search. The
    // result points into the node itself and is valid only while that node exists.
    for (CGameObjectNameNode* pNode = m_ppBuckets[Hash(aKey, nLength, m_nSize)]; pNode != nullptr;
         pNode = pNode->m_pNext)
        if (SameName(pNode->m_variable.m_name, aKey) && (!bMatchValue || pNode->m_variable.m_intValue == nValue))
            return &pNode->m_variable;
    return nullptr;
}

CVariable* CGameObjectNameTable::Find(const CString& sName)
{
    return FindKey(sName, FALSE, 0);
}

CVariable* CGameObjectNameTable::FindWithValue(const CString& sName, LONG nValue)
{
    return FindKey(sName, TRUE, nValue);
}

void CGameObjectNameTable::Marshal(CVariable** ppVariables, WORD* pCount)
{
    *ppVariables = nullptr;
    *pCount = 0;
}

// The bucket array stays and its links become null, so the table can be filled again at the same
// size.
void CGameObjectNameTable::Clear()
{
    if (m_ppBuckets == nullptr)
        return;
    for (int i = 0; i < m_nSize; ++i) {
        DeleteChain(m_ppBuckets[i]);
        m_ppBuckets[i] = nullptr;
    }
}

void CGameObjectNameTable::Resize(int nBuckets)
{
    SN_ASSERT(IsPowerOfTwo(nBuckets), "CGameObjectNameTable::Resize: a size that is a power of two");
    // The new array is allocated before anything is touched, so a failure leaves the table as it
    // was.
    CGameObjectNameNode** ppNew = NewArray<CGameObjectNameNode*>((size_t)nBuckets);
    if (ppNew == nullptr)
        return;
    memset(ppNew, 0, sizeof(CGameObjectNameNode*) * (size_t)nBuckets);
    CGameObjectNameNode** ppOld = m_ppBuckets;
    const int nOldSize = m_nSize;
    // Both members switch before the nodes move, because Append hashes and links through them.
    // Nodes are relinked, not copied.
    m_ppBuckets = ppNew;
    m_nSize = nBuckets;
    for (int i = 0; i < nOldSize; ++i) {
        CGameObjectNameNode* pNode = ppOld[i];
        if (i >= nBuckets) {
            DeleteChain(pNode);
            continue;
        }
        while (pNode != nullptr) {
            CGameObjectNameNode* pNext = pNode->m_pNext;
            Append(pNode);
            pNode = pNext;
        }
    }
    delete[] ppOld;
}

BOOL CGameObjectNameTable::Remove(const CString& sName, BOOL bMatchValue, LONG nValue)
{
    char aKey[CVARIABLE_NAME_LENGTH];
    const int nLength = BuildKey(sName, aKey);
    if (nLength == 0 || m_nSize == 0)
        return FALSE;
    // Walking the address of each link lets the first node and a later one be unlinked alike. Only
    // the first match goes, and returning at once keeps the loop from stepping through the deleted
    // node.
    for (CGameObjectNameNode** ppLink = &m_ppBuckets[Hash(aKey, nLength, m_nSize)]; *ppLink != nullptr;
         ppLink = &(*ppLink)->m_pNext) {
        CGameObjectNameNode* pNode = *ppLink;
        if (SameName(pNode->m_variable.m_name, aKey) && (!bMatchValue || pNode->m_variable.m_intValue == nValue)) {
            *ppLink = pNode->m_pNext;
            delete pNode;
            return TRUE;
        }
    }
    return FALSE;
}
