// CScriptResponse.h — one weighted response of a block: the actions it runs in order, and
// where it came from once picked. It owns its actions; copies are deep.
#pragma once
#include <string_view>

#include "platform/CPtrList.h"
#include "Tarsen/scripts/CScriptAction.h"

class CScriptResponse {
public:
    CScriptResponse() = default;
    // Every field and deep copies of the actions.
    CScriptResponse(const CScriptResponse& other);
    // Drops its actions and takes the other's weight (only the weight among the four
    // numbers) and copies of its actions.
    CScriptResponse& operator=(const CScriptResponse& other);
    ~CScriptResponse();

    void AddAction(const CScriptAction& action);
    // Appends copies of the other's actions; each of the four numbers it takes only where
    // its own is still -1.
    void Append(const CScriptResponse& other);
    BOOL ContainsAction(SHORT nActionId) const;
    // FALSE without actions.
    BOOL LastActionIs(SHORT nActionId) const;
    void RemoveAll();
    // Reads a response's inner text: the weight before its first action marker (cut to 16
    // bits; a text shorter than the marker is the weight itself), then each action section.
    void Read(std::string_view text);

    int GetCount() const { return m_actionList.GetCount(); }
    CScriptAction* GetAction(int nIndex) const;

    SHORT m_weight = -1;
    SHORT m_responseNum = -1;    // 1-based place in its set, written when it is picked
    SHORT m_responseSetNum = -1; // 1-based place of its block in the script
    SHORT m_scriptNum = -1;      // the script level that produced it
    CPtrList m_actionList{10};   // of CScriptAction*, owned
};
