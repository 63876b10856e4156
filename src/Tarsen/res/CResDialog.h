// CResDialog.h — a dialogue file (type 1011, DLG). Only the header is checked here; the
// records belong to the subsystem that reads them.
#pragma once
#include "sarnic/res/CResParsed.h"

class CResDialog : public CResParsed {
public:
    CResDialog();
    ~CResDialog() override;

protected:
    // Accepts "DLG V1.0".
    BOOL Parse(BYTE* pData, DWORD nSize, CString& sReason) override;
};
