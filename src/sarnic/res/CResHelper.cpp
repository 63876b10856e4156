/*
 * Passes a holder's lookups and releases to the application's key table, cancelling a request
 * while the caller's reference still counts.
 */
#include "sarnic/res/CResHelper.h"

#include "sarnic/app/CSarnic.h"

CRes* CResHelperGetResObject(const CResRef& resRef, WORD nType, BOOL bReportMissing)
{
    if (g_pSarnic == nullptr)
        return nullptr;
    return g_pSarnic->cDimm.GetResObject(resRef, nType, bReportMissing);
}

void CResHelperReleaseResObject(CRes* pRes, BOOL bCancelRequest)
{
    if (g_pSarnic == nullptr)
        return;
    // pRes must not be null here.
    if (bCancelRequest)
        pRes->CancelRequest();
    g_pSarnic->cDimm.ReleaseResObject(pRes);
}
