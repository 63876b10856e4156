// CUIControlEditCharacterFileName.h — the name edit of the character-file export pop-up (13, 6).
#pragma once
#include "Tarsen/ui/CUIControlEdit.h"

class CUIControlEditCharacterFileName : public CUIControlEdit {
public:
    CUIControlEditCharacterFileName(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnKeyDown(SHORT nKey) override;
    void OnEditReturn(const CString& sText) override;

private:
    void FollowName();
};
