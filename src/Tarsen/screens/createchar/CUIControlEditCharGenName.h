// CUIControlEditCharGenName.h — the name edit of the name pop-up (panel 5 control 2) and the
// file name edit of the export pop-up (panel 21 control 7): every key and Enter refresh the
// pop-up so that its done button follows the text; in the export pop-up they also take the
// choice from the list of files. A file name holds at most eight characters, since resource
// names do: that edit takes no more.
#pragma once
#include "Tarsen/ui/CUIControlEdit.h"

constexpr WORD CUICONTROLEDITCHARGENNAME_FILE_NAME_CHARACTERS = 8;

class CUIControlEditCharGenName : public CUIControlEdit {
public:
    CUIControlEditCharGenName(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnKeyDown(SHORT nKey) override;
    void OnEditReturn(const CString& sText) override;
};
