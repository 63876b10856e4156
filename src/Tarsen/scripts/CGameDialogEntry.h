// CGameDialogEntry.h — one state of a dialogue: the owner's text, the condition that opens a
// conversation with it, and its replies in file order, which it owns.
#pragma once
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "Tarsen/scripts/CGameDialogReply.h"
#include "Tarsen/scripts/CScriptCondition.h"

class CGameAIBase;

class CGameDialogEntry {
public:
    // Shows the state in the world screen's dialogue display: the owner's text, then the
    // replies that qualify (those marked first, then all), numbered from 1; a reply without text
    // becomes the continue or end line and answers the continue button; none at all gives the
    // line "NO VALID REPLIES OR LINKS" and an end button. The voice starts once. The caller
    // holds the owner. nFlag is the byte the enter-state message carries. Update thread.
    void Display(CGameAIBase* pOwner, COLORREF rgbLabel, BYTE nFlag);
    // Takes the listed replies out of the display (those marked first stay) and, for an
    // ordinary reply k, prints its text under the initiator's name.
    void ShowChosenReply(LONG nReply, COLORREF rgbLabel, const CString& sName);
    // Every reply line of the state takes the colour.
    void SetReplyColours(COLORREF rgbText);
    // Forgets a display line that the display let go.
    void ForgetLine(POSITION posLine);

    int GetReplyCount() const { return (int)m_aReplies.size(); }
    // Reply n from 0; null outside the state.
    CGameDialogReply* GetReply(LONG nIndex) const;

    DWORD m_nText = 0xFFFFFFFF;
    CScriptCondition m_condition;    // the starting condition
    DWORD m_bReplyTaken = 0;
    DWORD m_nConditionIndex = 0xFFFFFFFF; // the key of the trigger-ordered array
    LONG m_nFileIndex = 0;
    BYTE m_bEndLine = 0;             // shows a continue or end line, or no valid reply
    std::vector<std::unique_ptr<CGameDialogReply>> m_aReplies;

private:
    // Prints one qualifying reply as number n, or as the continue or end line.
    void ListReply(CGameDialogReply& reply, LONG nIndex, LONG nNumber, COLORREF rgbLabel, BOOL bSecondPass);
};
