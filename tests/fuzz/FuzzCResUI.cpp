// Hands arbitrary bytes to the panel-file kind as loaded data and walks the first controls
// of every panel (a panel may claim 65535, which would make each run slow for nothing). The
// text displays and scroll bars among them are built, and the input from the control table on
// drives them: texts to display and the scroll, hover, removal and thumb calls.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/res/CResUI.h"

namespace {

// One call per command byte; texts take a length byte and that many bytes.
void Drive(CUIPanel& panel, const uint8_t* pData, size_t nSize)
{
    std::vector<CUIControlTextDisplay*> aDisplays;
    std::vector<CUIControlScrollBar*> aBars;
    for (CUIControlBase* pControl : panel.GetControls()) {
        if (auto* pDisplay = dynamic_cast<CUIControlTextDisplay*>(pControl))
            aDisplays.push_back(pDisplay);
        if (auto* pBar = dynamic_cast<CUIControlScrollBar*>(pControl))
            aBars.push_back(pBar);
    }
    if (aDisplays.empty() && aBars.empty())
        return;
    for (size_t i = 0; i < nSize;) {
        const uint8_t nCommand = pData[i++];
        const uint8_t nArgument = i < nSize ? pData[i] : 0;
        CUIControlTextDisplay* pDisplay = aDisplays.empty() ? nullptr : aDisplays[nCommand % aDisplays.size()];
        CUIControlScrollBar* pBar = aBars.empty() ? nullptr : aBars[nCommand % aBars.size()];
        switch ((nCommand >> 4) % 8) {
        case 0: {
            size_t nLength = nArgument;
            ++i;
            nLength = nLength < nSize - std::min(i, nSize) ? nLength : nSize - std::min(i, nSize);
            CString sText(std::string((const char*)pData + std::min(i, nSize), nLength));
            i += nLength;
            if (pDisplay != nullptr) {
                pDisplay->m_bLabelIndent = nCommand & 1;
                pDisplay->m_nIndentedLines = (nCommand >> 1) & 3;
                pDisplay->DisplayString(nCommand & 2 ? "Label" : "", sText, 0, 0, nArgument, nCommand & 4, nCommand & 8);
            }
            break;
        }
        case 1:
            if (pDisplay != nullptr)
                (nCommand & 1) ? pDisplay->ScrollUp(nArgument) : pDisplay->ScrollDown(nArgument | (nCommand << 24));
            ++i;
            break;
        case 2:
            if (pDisplay != nullptr) {
                (nCommand & 1) ? pDisplay->StartScrollUp() : pDisplay->StartScrollDown();
                for (int n = 0; n < (nArgument & 31); ++n)
                    pDisplay->OnMouseHover(FALSE);
            }
            ++i;
            break;
        case 3:
            if (pDisplay != nullptr && pDisplay->FindItemByIndex(nArgument) != nullptr)
                pDisplay->RemoveString(pDisplay->FindItemByIndex(nArgument));
            ++i;
            break;
        case 4:
            if (pBar != nullptr) {
                pBar->UpdateScrollBar(nArgument, nCommand, nCommand & 15);
                pBar->OnThumbDrag();
                (nCommand & 1) ? pBar->OnPageUp(CUICONTROLSCROLLBAR_PAGE) : pBar->OnPageDown(nArgument);
            }
            ++i;
            break;
        case 5:
            if (pDisplay != nullptr) {
                POSITION pos = pDisplay->GetItemPosAt(nArgument);
                if (pos != nullptr) {
                    pDisplay->HighlightItem(pos);
                    pDisplay->SetItemTextColor(pos, nCommand);
                    pDisplay->GetItemLineCount(pos);
                }
                pDisplay->OnMouseMove(pDisplay->m_nX, pDisplay->m_nY + nArgument);
                pDisplay->OnLButtonUp(pDisplay->m_nX, pDisplay->m_nY + nArgument);
            }
            ++i;
            break;
        case 6:
            if (pDisplay != nullptr && aDisplays.size() > 1)
                pDisplay->CopyDisplayState(aDisplays[nArgument % aDisplays.size()]);
            else if (pDisplay != nullptr)
                (nCommand & 1) ? pDisplay->ScrollToBottom() : pDisplay->RemoveAll();
            ++i;
            break;
        default:
            // Presses in the track only: an arrow's press plays a sound.
            if (pBar != nullptr && pBar->m_nTrackLength > 0) {
                const LONG y = pBar->TrackTop() + nArgument % pBar->m_nTrackLength;
                pBar->OnLButtonDown(pBar->m_nX + 1, y);
                pBar->OnMouseMove(pBar->m_nX + 1, y - nCommand);
                pBar->OnLButtonUp(pBar->m_nX + 1, y);
                pBar->GetManager()->ReleaseCapture();
            }
            ++i;
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CResUI ui;
    ui.m_pData = new BYTE[nSize + 1];
    std::memcpy(ui.m_pData, pData, nSize);
    ui.m_nResSize = (DWORD)nSize;
    ui.m_dwFlags = CRES_LOADED;
    if (ui.Demand() == nullptr)
        return 0;
    CUIManager manager;
    manager.m_bLoaded = TRUE;
    UI_CONTROL_INFO info;
    // The commands follow the control table (the writer puts it last).
    uint64_t nCommands = nSize >= 16 ? (pData[12] | pData[13] << 8 | pData[14] << 16 | (uint64_t)pData[15] << 24) : nSize;
    for (DWORD nPanel = 0; nPanel < ui.GetPanelCount(); ++nPanel)
        nCommands += (uint64_t)CRESUI_CONTROL_ENTRY_BYTES * ui.GetControlCount(nPanel);
    for (DWORD nPanel = 0; nPanel < ui.GetPanelCount(); ++nPanel) {
        std::unique_ptr<CUIPanel> pPanel = std::make_unique<CUIPanel>(&manager, ui.GetPanel(nPanel));
        for (DWORD nControl = 0; nControl < ui.GetControlCount(nPanel) && nControl < 256; ++nControl) {
            if (!ui.GetControlInfo(nPanel, nControl, info))
                continue;
            if (info.nKind == 5)
                pPanel->AddControl(BuildGameControl<CUIControlTextDisplay>(pPanel.get(), &info));
            else if (info.nKind == 7)
                pPanel->AddControl(BuildGameControl<CUIControlScrollBar>(pPanel.get(), &info));
        }
        ui.GetControlInfo(nPanel, (DWORD)ui.GetControlCount(nPanel) - 1, info);
        if (nCommands < nSize)
            Drive(*pPanel, pData + nCommands, nSize - (size_t)nCommands);
    }
    ui.Release();
    return 0;
}
