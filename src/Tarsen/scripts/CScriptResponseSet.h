// CScriptResponseSet.h — the responses of a block with their total weight, one of which is
// picked at random by weight. It owns its responses; copies are deep.
#pragma once
#include <string_view>

#include "platform/CPtrList.h"
#include "Tarsen/scripts/CScriptResponse.h"

class CScriptResponseSet {
public:
    CScriptResponseSet() = default;
    CScriptResponseSet(const CScriptResponseSet& other) { Copy(other); }
    CScriptResponseSet& operator=(const CScriptResponseSet& other);
    ~CScriptResponseSet();

    // Appends a copy and adds its weight to the total.
    void AddCopy(const CScriptResponse& response);
    // Appends copies of the other's responses and takes its total.
    void Copy(const CScriptResponseSet& other);
    void RemoveAll();
    // Reads each response section of a response set's inner text, in order.
    void Read(std::string_view text);

    // One response by weight, drawn with CrtRand: r is 0 for a total of 0, else the draw
    // modulo the total; the first response whose running weight sum reaches r, its number
    // (1-based) written into it. Null when none does. Not a copy.
    CScriptResponse* PickResponse();

    int GetCount() const { return m_responseList.GetCount(); }
    CScriptResponse* GetResponse(int nIndex) const;

    LONG m_weightTotal = 0;
    CPtrList m_responseList{10}; // of CScriptResponse*, owned
};
