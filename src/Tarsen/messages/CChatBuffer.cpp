#include "Tarsen/messages/CChatBuffer.h"

#include <algorithm>

#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "sarnic/core/SnUtil.h"

void CChatBuffer::AddMessage(const CString& sLine)
{
    CString sClean;
    const int nLength = std::min(sLine.GetLength(), CCHATBUFFER_MAX_LINE_BYTES);
    for (int i = 0; i < nLength; ++i) {
        const unsigned char ch = (unsigned char)sLine[i];
        // A peer's tab, line break or escape would lay the display out its own way.
        if (ch >= 0x20 && ch != 0x7F)
            sClean += (char)ch;
    }
    m_lLines.push_back(sClean);
    if ((int)m_lLines.size() > CCHATBUFFER_MAX_LINES)
        m_lLines.pop_front();
    ++m_nTotal;
}

void CChatBuffer::ClearMessages()
{
    m_lLines.clear();
    m_nTotal = 0;
}

DWORD CChatBuffer::UpdateTextDisplay(CUIControlTextDisplay* pText, DWORD nShown)
{
    SN_ASSERT(pText != nullptr, "pText != NULL");
    // A count remembered from before a reset is larger than the total: nothing new.
    const DWORD nNew = m_nTotal > nShown ? std::min<DWORD>(m_nTotal - nShown, (DWORD)m_lLines.size()) : 0;
    for (size_t i = m_lLines.size() - nNew; i < m_lLines.size(); ++i)
        pText->DisplayString(CString(), m_lLines[i], pText->m_rgbLabelColor, CCHATBUFFER_TEXT_COLOR, -1, FALSE, TRUE);
    return m_nTotal;
}
