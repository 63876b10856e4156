// CUIControlTextDisplayConnectionSessions.h — the session lists of the connection screen:
// the list of pop-up 11 and, as CUIControlTextDisplayConnectionAddressSessions, the one
// beside the address edit of pop-up 5. A clicked line selects its session.
#pragma once
#include "Tarsen/ui/CUIControlTextDisplay.h"

class CUIControlTextDisplayConnectionSessions : public CUIControlTextDisplay {
public:
    CUIControlTextDisplayConnectionSessions(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnItemSelected(LONG nValue) override;

protected:
    // The pop-up the list lies in, which is updated after a choice.
    virtual DWORD ListPopup() const;
};

class CUIControlTextDisplayConnectionAddressSessions : public CUIControlTextDisplayConnectionSessions {
public:
    using CUIControlTextDisplayConnectionSessions::CUIControlTextDisplayConnectionSessions;

protected:
    DWORD ListPopup() const override;
};
