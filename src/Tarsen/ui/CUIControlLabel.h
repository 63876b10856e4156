// CUIControlLabel.h — a static text in one font, aligned by its flags: the talk-table text of
// its record at first, replaced by the screens.
#pragma once
#include <vector>

#include "platform/CString.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "sarnic/video/CVidFont.h"

constexpr DWORD CUICONTROLLABEL_RECORD_BYTES = 36;
// Flags of the record.
constexpr WORD CUICONTROLLABEL_USE_COLORS = 0x01;
constexpr WORD CUICONTROLLABEL_CENTER = 0x04;
constexpr WORD CUICONTROLLABEL_LEFT = 0x08;
constexpr WORD CUICONTROLLABEL_RIGHT = 0x10;
constexpr WORD CUICONTROLLABEL_TOP = 0x20;
constexpr WORD CUICONTROLLABEL_BOTTOM = 0x80;
constexpr WORD CUICONTROLLABEL_WRAP = 0x100;

class CUIControlLabel : public CUIControlBase {
public:
    // Asserts "pPanel != NULL && pControlInfo != NULL" and a font name: the factory checked
    // the record.
    CUIControlLabel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

    // A label record is 36 bytes and names its font.
    static BOOL CheckRecord(const UI_CONTROL_INFO& info, CString& sReason);

    // Wrapped into the width (one line without the wrap flag); a line break ends the last line.
    void SetText(const CString& sText);
    // Only for a label whose record gives colours, and only when the colour changes.
    void SetForegroundColor(COLORREF rgbColor);
    int GetLinesUsed() const { return m_nLinesUsed; }
    const CString& GetLine(int n) const { return m_aText[(size_t)n]; }

    CVidFont m_font;
    WORD m_nLineHeight = 0;
    WORD m_wFlags = 0;
    WORD m_nLinesUsed = 0;
    BYTE m_nMaxLines = 1;
    CString m_sText; // the text as given

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    std::vector<CString> m_aText;
};
