// CScript.h — a compiled AI script: the blocks of one script resource (type 1007, else
// 1017), in order. Every scripted object holds its own instances, since evaluation writes
// resolved selectors back into their triggers. It owns its blocks.
#pragma once
#include <string_view>

#include "platform/CPtrList.h"
#include "sarnic/res/CResRef.h"
#include "Tarsen/scripts/CScriptBlock.h"

constexpr DWORD CSCRIPT_YIELD_MASK = 0x1F; // every 32nd block read while loading
constexpr DWORD CSCRIPT_YIELD_MSEC = 25;

class CScript {
public:
    CScript() = default;
    // Stores the name and loads the script (1007, else 1017).
    explicit CScript(const CResRef& resRef);
    ~CScript();
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    // Empties the script, then reads it from its resource: with bBSOnly only type 1017,
    // otherwise 1007 and, missing that, 1017. A missing resource leaves it empty; damaged
    // text reads as far as it goes and gives defaults for the rest. While a saved game or
    // an area loads, every 32nd block read sleeps 25 ms to let the other threads run.
    void Load(const CResRef& resRef, BOOL bBSOnly);
    // Reads compiled script text: the blocks of its first script section.
    void Read(std::string_view text);
    // Appends a block of deep copies of both.
    void AddBlockCopy(const CScriptCondition& condition, const CScriptResponseSet& responseSet);
    void RemoveAll();

    int GetCount() const { return m_blockList.GetCount(); }
    CScriptBlock* GetBlock(int nIndex) const;

    CResRef m_resRef;
    CPtrList m_blockList{10}; // of CScriptBlock*, owned
};
