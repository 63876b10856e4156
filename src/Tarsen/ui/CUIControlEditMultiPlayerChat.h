// CUIControlEditMultiPlayerChat.h — a chat line of the multiplayer screen (27 of the main
// panel, 74 of the permissions pop-up): Enter sends what was typed to every player, control
// bytes dropped and at most 255 bytes, and empties the line.
#pragma once
#include "Tarsen/ui/CUIControlEdit.h"

// The most bytes a chat line sends.
constexpr int CUICONTROLEDITMULTIPLAYERCHAT_BYTES = 255;

class CUIControlEditMultiPlayerChat : public CUIControlEdit {
public:
    CUIControlEditMultiPlayerChat(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlEdit(pPanel, pControlInfo)
    {
    }
    void OnEditReturn(const CString& sText) override;
    // A chat line typed here: control bytes dropped, at most 255 bytes sent; FALSE for nothing.
    static BOOL PrepareChatLine(const CString& sTyped, CString& sLine);
};
