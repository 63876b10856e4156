// Hands arbitrary bytes to the panel-file kind as loaded data and walks the first controls
// of every panel (a panel may claim 65535, which would make each run slow for nothing).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sarnic/res/CResUI.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CResUI ui;
    ui.m_pData = new BYTE[nSize + 1];
    std::memcpy(ui.m_pData, pData, nSize);
    ui.m_nResSize = (DWORD)nSize;
    ui.m_dwFlags = CRES_LOADED;
    if (ui.Demand() != nullptr) {
        UI_CONTROL_INFO info;
        for (DWORD nPanel = 0; nPanel < ui.GetPanelCount(); ++nPanel) {
            for (DWORD nControl = 0; nControl < ui.GetControlCount(nPanel) && nControl < 256; ++nControl)
                ui.GetControlInfo(nPanel, nControl, info);
            ui.GetControlInfo(nPanel, (DWORD)ui.GetControlCount(nPanel) - 1, info);
        }
        ui.Release();
    }
    return 0;
}
