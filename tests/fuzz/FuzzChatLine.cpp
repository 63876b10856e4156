// Hands arbitrary bytes to the world screen's text line as an entered line, in a session of
// two players so that chat and whispers are sent: whatever is typed or pasted routes without
// a fault, and the history written for it holds no control byte.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Tarsen/screens/world/CUIControlEditChat.h"
#include "Tarsen/ui/CUIPanel.h"
#include "support/WorldScreenFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        pWorld->SetMode(CTestWorld::Mode::Host);
        return pWorld;
    }();
    static CWorldScreenFixture* s_pFixture = new CWorldScreenFixture(*s_pWorld);
    CUIPanel* pPanel = s_pFixture->m_screen.m_cUIManager.GetPanel(CSCREENWORLD_PANEL_CHAT_ENTRY);
    CUIControlEditChat* pEdit = pPanel != nullptr ? dynamic_cast<CUIControlEditChat*>(pPanel->GetControl(0)) : nullptr;
    if (pEdit == nullptr)
        __builtin_trap();
    const CString sLine((const char*)pData, (int)nSize);
    pEdit->m_bDebugDump = nSize > 0 && pData[0] == 0xFF ? 1 : 0;
    pEdit->Route(sLine);
    const CString sClean = CUIControlEditChat::CleanHistoryLine(sLine);
    for (int i = 0; i < sClean.GetLength(); ++i)
        if ((unsigned char)sClean[i] < 0x20)
            __builtin_trap();
    return 0;
}
