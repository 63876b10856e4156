// CResParsed.h — a resource kind that checks its data on the first demand and keeps
// pointers into them until the last release.
#pragma once
#include "sarnic/res/CRes.h"

class CString;

// Kinds derive from this and implement Parse. Demand and Release hide those of CRes:
// callers hold the kind (CResHelper<Kind, ...>), so the kind's check always runs.
class CResParsed : public CRes {
public:
    CResParsed();
    ~CResParsed() override;

    // The data when they pass the kind's check, else null. A refused resource is treated as
    // a missing one: its demand is already given back, the caller releases nothing, and one
    // log line names the resource and its type. Any thread; takes m_csRes.
    void* Demand();
    // At the last release the kind forgets its pointers. Takes m_csRes.
    void Release();
    BOOL IsParsed() const { return m_bParsed; }

    // TRUE when the first eight bytes are the signature and version given (8 characters).
    static BOOL HasHeader(const BYTE* pData, DWORD nSize, const char* pszHeader);
    // TRUE when the data start with one of the headers; otherwise FALSE, and sReason names
    // them ("header is not A or B").
    static BOOL HasOneOfHeaders(const BYTE* pData, DWORD nSize, const char* const* apszHeaders, int nHeaders,
                                CString& sReason);
    template <int N>
    static BOOL HasOneOfHeaders(const BYTE* pData, DWORD nSize, const char* const (&apszHeaders)[N], CString& sReason)
    {
        return HasOneOfHeaders(pData, nSize, apszHeaders, N, sReason);
    }

protected:
    // Checks nSize valid bytes and sets the kind's pointers; FALSE refuses the data and
    // names the fault in sReason. Runs under m_csRes.
    virtual BOOL Parse(BYTE* pData, DWORD nSize, CString& sReason) = 0;
    // Drops the kind's pointers. Runs under m_csRes.
    virtual void Clear() {}

    BOOL m_bParsed = FALSE;
};
