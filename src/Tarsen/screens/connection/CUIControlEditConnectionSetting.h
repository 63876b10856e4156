// CUIControlEditConnectionSetting.h — a name, password, address or phone edit of the
// connection screen, tied to its [Multiplayer] key by kind: 0 "Session Name", 1 "Session
// Password", 2 "Player Name", 3 "TCP/IP Address", 4 "Phone Number". It starts with the key's
// value (the "+connect" address for kind 3 when given) and Enter writes its text back,
// cleaned and bounded; the password is never written. A remembered text is offered whole each
// time the edit takes the keyboard: a typed character replaces it, any other key keeps it to
// edit.
#pragma once
#include "Tarsen/ui/CUIControlEdit.h"

class CUIControlEditConnectionSetting : public CUIControlEdit {
public:
    CUIControlEditConnectionSetting(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo, int nKind);

    void SetFocus() override;
    void OnKeyDown(SHORT nKey) override;
    void OnEditReturn(const CString& sText) override;

    // The key of a kind; null for a kind that has none.
    static LPCSTR KeyOfKind(int nKind);
    int GetKind() const { return m_nKind; }

private:
    int m_nKind;
    BOOL m_bOffered = FALSE; // the text is offered whole: the next typed character replaces it
};

// The kind of each of the screen's edits, fixed by the factory's rows.
template <int KIND>
class CUIControlEditConnectionSettingOf : public CUIControlEditConnectionSetting {
public:
    CUIControlEditConnectionSettingOf(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlEditConnectionSetting(pPanel, pControlInfo, KIND)
    {
    }
};
