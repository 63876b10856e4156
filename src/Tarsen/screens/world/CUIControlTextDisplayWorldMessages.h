// CUIControlTextDisplayWorldMessages.h — the message window of the world screen's dialogue and
// chat panels (control 1 of "GUIW" panels 7, 19 and 21): it shows the list the world screen
// hands over, and lets the player who conducts the conversation pick a reply line.
#pragma once
#include "Tarsen/ui/CUIControlTextDisplay.h"

// Picks closer together than this are one pick: a double click must not answer twice.
constexpr DWORD CUICONTROLTEXTDISPLAYWORLDMESSAGES_PICK_GUARD_MS = 600;

class CUIControlTextDisplayWorldMessages : public CUIControlTextDisplay {
public:
    // No list of its own; mouse moves on, for the control and its panel.
    CUIControlTextDisplayWorldMessages(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

    // Lines are highlighted only for the player whose conversation it is.
    void HighlightItem(POSITION posBoss) override;
    void ClearHighlight() override;
    // The reply of the line becomes the chosen one (-1 at once, any other value only past
    // the guard since the last pick); nothing unless the conversation is this player's.
    void OnItemSelected(LONG nValue) override;
};
