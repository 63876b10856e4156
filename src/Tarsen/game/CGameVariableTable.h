// CGameVariableTable.h — what every table of named variables answers: the game's, an
// area's and a creature's variables (CGameVariableArray) and the script-name tables of
// objects (CGameObjectNameTable). Sizes are powers of two; the hash relies on it.
//
// Tables have no lock of their own: they are used on the update thread, and by loading.
#pragma once
#include <new>

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "Tarsen/game/CVariable.h"

class CGameAIBase;

class CGameVariableTable {
public:
    // Stores a copy under the record's name, replacing the entry of that name; the name is
    // normalised first and written back into the caller's record. FALSE for an empty name.
    virtual BOOL Add(CVariable* pVariable) = 0;
    // The stored entry of that name, or null; callers change its value through it.
    virtual CVariable* Find(const CString& sName) = 0;
    // The same, only when its value equals nValue.
    virtual CVariable* FindWithValue(const CString& sName, LONG nValue) = 0;
    // New copies of the saved entries for the caller to delete[], with their count; with a
    // count of 0 *ppVariables is left as it was.
    virtual void Marshal(CVariable** ppVariables, WORD* pCount) = 0;
    // Hands every entry to the object as an effect and empties the table.
    virtual void MoveToObjectEffects(CGameAIBase* pObject) = 0;
    virtual void Clear() = 0;
    // Moves every entry into storage of nSize entries (a power of two). When that storage
    // cannot be had, the table keeps its old size and storage.
    virtual void Resize(int nSize) = 0;
    // Deletes the entry of that name (and value, with bMatchValue); FALSE when there is none.
    virtual BOOL Remove(const CString& sName, BOOL bMatchValue, LONG nValue) = 0;

    // The entry of that name takes the value, made with it when missing.
    void SetValue(const CString& sName, LONG nValue);

    int GetSize() const { return m_nSize; }

    // The slot or bucket of a key of nLength bytes (only the first 32 count) in a table of
    // nSize entries; nSize is a power of two. The empty key gives 1 & (nSize - 1).
    static DWORD Hash(const char* pKey, int nLength, int nSize);

    // Names are ASCII in the game data, so upper-casing folds ASCII letters only.
    static char UpperAscii(char ch) { return (ch >= 'a' && ch <= 'z') ? (char)(ch - 0x20) : ch; }
    // Writes the name without blanks, upper-cased, into aKey (zero-padded to 32) and returns
    // the whole length of that key, which may exceed 32: only the first 32 characters are kept.
    static int BuildKey(const CString& sName, char (&aKey)[CVARIABLE_NAME_LENGTH]);
    // The same from nLength characters at pName.
    static int BuildKey(const char* pName, int nLength, char (&aKey)[CVARIABLE_NAME_LENGTH]);

protected:
    CGameVariableTable() = default;
    // Not virtual: owners destroy the concrete table.
    ~CGameVariableTable() = default;
    CGameVariableTable(const CGameVariableTable&) = delete;
    CGameVariableTable& operator=(const CGameVariableTable&) = delete;

    // new[] of nCount elements, null when the memory cannot be had.
    template <class T> static T* NewArray(size_t nCount)
    {
        return TakeAllocationFailure() ? nullptr : new (std::nothrow) T[nCount];
    }
    template <class T> static T* NewOne() { return TakeAllocationFailure() ? nullptr : new (std::nothrow) T; }

    static BOOL IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

    int m_nSize = 0; // slots of an array, buckets of a chained table

private:
    // TRUE when a test asked this allocation to fail (CGameVariableTableTest.h).
    static BOOL TakeAllocationFailure();
};
