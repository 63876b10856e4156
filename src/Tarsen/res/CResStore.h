// CResStore.h — a store file (type 1014, STO). Only the header is checked here; the
// records belong to the subsystem that reads them.
#pragma once
#include "sarnic/res/CResParsed.h"

class CResStore : public CResParsed {
public:
    CResStore();
    ~CResStore() override;

protected:
    // Accepts "STORV9.0" or "STOOV9.0".
    BOOL Parse(BYTE* pData, DWORD nSize, CString& sReason) override;
};
