// CUIControlEditSPChat.h — the party screen's chat line: Enter sends what was typed to every
// player and empties the line.
#pragma once
#include "Tarsen/ui/CUIControlEdit.h"

class CUIControlEditSPChat : public CUIControlEdit {
public:
    CUIControlEditSPChat(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlEdit(pPanel, pControlInfo) {}
    void OnEditReturn(const CString& sText) override;
};
