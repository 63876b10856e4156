// CGameObjectNameTable.h — script names of objects to their ids: buckets of singly linked
// chains, each node a CVariable whose value is the object id. Nodes are moved, never
// copied, when the table is resized, so a found entry stays valid until it is removed or
// the table is cleared. Names are never saved: objects add theirs as they are created.
#pragma once
#include "Tarsen/game/CGameVariableTable.h"

// A chain node; the table deletes the nodes of a chain from the front.
struct CGameObjectNameNode {
    CVariable m_variable;
    CGameObjectNameNode* m_pNext = nullptr;
};

class CGameObjectNameTable final : public CGameVariableTable {
public:
    // nBuckets, a power of two, all empty. When they cannot be allocated the table has
    // none and takes 16 on its first Add.
    explicit CGameObjectNameTable(int nBuckets);
    ~CGameObjectNameTable();

    // TRUE when an entry of that name was replaced, FALSE when one was appended (or the
    // name is empty, or no node could be allocated).
    BOOL Add(CVariable* pVariable) override;
    // Keys are the name's first 32 characters that are not blanks, upper-cased; names are
    // compared without regard to case. An empty key finds nothing.
    CVariable* Find(const CString& sName) override;
    CVariable* FindWithValue(const CString& sName, LONG nValue) override;
    // Nothing to save: null and 0.
    void Marshal(CVariable** ppVariables, WORD* pCount) override;
    void MoveToObjectEffects(CGameAIBase* pObject) override {}
    void Clear() override;
    // A smaller size deletes the chains of the buckets that go first.
    void Resize(int nBuckets) override;
    // Deletes the first entry of that name (and value, with bMatchValue) alone.
    BOOL Remove(const CString& sName, BOOL bMatchValue, LONG nValue) override;

private:
    CVariable* FindKey(const CString& sName, BOOL bMatchValue, LONG nValue);
    static void DeleteChain(CGameObjectNameNode* pNode);
    // Appends the node at the tail of its bucket's chain.
    void Append(CGameObjectNameNode* pNode);

    CGameObjectNameNode** m_ppBuckets = nullptr;
};
