// CGameVariableArray.h — named variables in one flat array: open addressing with linear
// probing, no removal, so a probe sequence never has a hole before its entry. A slot is in
// use when its name's first byte is not zero. A full table doubles.
#pragma once
#include <vector>

#include "Tarsen/game/CGameVariableTable.h"

class CGameEffect;

class CGameVariableArray final : public CGameVariableTable {
public:
    // nSize slots, a power of two. When they cannot be allocated the table has none and
    // takes 16 on its first Add.
    explicit CGameVariableArray(int nSize);
    ~CGameVariableArray();

    // TRUE once stored; FALSE for an empty name field, or when a full table cannot grow.
    // While the game's variable-loading flag is set, a probe of every 256th slot sleeps 10 ms.
    BOOL Add(CVariable* pVariable) override;
    // Blanks removed and upper-cased, compared whole: an empty key, or one longer than 32
    // characters, finds nothing. The pointer lasts until the table grows or is resized.
    CVariable* Find(const CString& sName) override;
    CVariable* FindWithValue(const CString& sName, LONG nValue) override;
    // Copies in slot order, the count cut to 16 bits.
    void Marshal(CVariable** ppVariables, WORD* pCount) override;
    // One local-variable effect per entry, in slot order; a slot whose effect cannot be
    // built keeps its entry.
    void MoveToObjectEffects(CGameAIBase* pObject) override;
    // The local-variable effect (opcode 187) of one entry, the caller's; null when none can
    // be built.
    static CGameEffect* MakeVariableEffect(const CVariable& slot, const POINT& ptSource, LONG nSourceId);
    void Clear() override;
    void Resize(int nSize) override;
    // Entries are never removed one by one: FALSE.
    BOOL Remove(const CString& sName, BOOL bMatchValue, LONG nValue) override { return FALSE; }

    // The key of a name: blanks removed, ASCII letters upper-cased, no length limit.
    static CString NormaliseName(const CString& sName);
    // How long an add sleeps every 256 probed slots while the game reads its variables (ms),
    // so the loading screen draws; 10 in the game.
    static DWORD s_nLoadYieldMs;
    // The sleeps those yields have added up to (ms), for the measurements of a load.
    static DWORD s_nLoadSleptMs;

private:
    // The slot holding the key of nLength characters (at most 32), with bMatchValue also
    // the value; null when none.
    CVariable* FindKey(const char* pKey, int nLength, BOOL bMatchValue, LONG nValue);
    CVariable* FindNormalised(const CString& sName, BOOL bMatchValue, LONG nValue);
    // The slot where Add's probe from nStart stops, found without walking the run of used slots
    // before it; m_nSize when the table is full. Only while m_aToEmpty is kept.
    int FindProbeEnd(const char* pKey, int nLength, DWORD nStart);
    // The first empty slot at or after nSlot (cyclically): the table must not be full.
    int FindEmptyFrom(int nSlot);
    // m_aToEmpty for a table whose slots are all empty.
    void ResetEmptyRuns();

    CVariable* m_pVariables = nullptr;
    // Kept while no entry has been emptied since the table was last all empty, so that the run
    // of used slots before an empty one never has a hole: for each slot, one at or before the
    // first empty slot from it (itself when empty). Empty while not kept.
    std::vector<int> m_aToEmpty;
    int m_nUsed = 0; // used slots, while m_aToEmpty is kept
};
