// CResHelper.h — holds one named resource of one kind for the subsystem that embeds it.
// The object belongs to the key table; the holder counts one key-table reference for the
// object it holds at its destruction and, while keep-requested is set, one request on it.
#pragma once
#include <utility>

#include "sarnic/res/CRes.h"
#include "sarnic/res/CResRef.h"
#include "platform/WinTypes.h"

// The holder's two calls into the application's key table, kept out of line so that every
// header holding a resource does not see the application. Without the application (before it
// is made, or after it is gone with its key table) there is nothing to hold: the first gives
// nullptr and the second does nothing.
// The key table's object for the name and type (GetResObject), nullptr when it lacks one.
CRes* CResHelperGetResObject(const CResRef& resRef, WORD nType, BOOL bReportMissing);
// Cancels one request on the object first when bCancelRequest, then drops one key-table
// reference of it (ReleaseResObject).
void CResHelperReleaseResObject(CRes* pRes, BOOL bCancelRequest);

template <class T, WORD NTYPE> class CResHelper {
public:
    CResHelper() = default;
    // As the default holder followed by SetResRef(resRef, TRUE, TRUE).
    explicit CResHelper(const CResRef& resRef) { SetResRef(resRef, TRUE, TRUE); }
    // Cancels this holder's request and drops the key-table reference of the held object.
    ~CResHelper()
    {
        // Without the application its key table, and the objects in it, may be gone already
        // (holders inside the application's own members go after it): the release does nothing.
        if (m_pRes != nullptr && !m_resRef.IsEmpty()) {
            CResHelperReleaseResObject(m_pRes, m_bKeepRequested);
            m_bKeepRequested = FALSE;
        }
        m_pRes = nullptr;
    }
    // Each holder counts its own reference and request, so it is not copied.
    CResHelper(const CResHelper&) = delete;
    CResHelper& operator=(const CResHelper&) = delete;

    // The name already held changes nothing. Otherwise a request of this holder on the old
    // object is cancelled and the name's object is held (none for the empty name or a name
    // the key table lacks), requested when bRequest is TRUE. The old object stays valid: its
    // reference is kept, since its owner may still release demands on it.
    void SetResRef(const CResRef& resRef, BOOL bRequest, BOOL bReportMissing)
    {
        if (resRef == m_resRef)
            return;
        if (m_pRes != nullptr && !m_resRef.IsEmpty() && m_bKeepRequested)
            m_pRes->CancelRequest();
        BOOL bRequested = FALSE;
        m_pRes = nullptr;
        m_resRef = CResRef();
        if (!resRef.IsEmpty()) {
            CRes* pRes = CResHelperGetResObject(resRef, NTYPE, bReportMissing);
            // The application makes the kind from the type code; another kind is not ours to use.
            T* pKind = dynamic_cast<T*>(pRes);
            if (pKind != nullptr) {
                m_pRes = pKind;
                m_resRef = resRef;
                if (bRequest) {
                    m_pRes->Request();
                    bRequested = TRUE;
                }
            } else if (pRes != nullptr) {
                CResHelperReleaseResObject(pRes, FALSE);
            }
        }
        m_bKeepRequested = bRequested;
    }

    // The held kind's own demand; its null value when nothing is held.
    auto Demand() -> decltype(std::declval<T&>().Demand())
    {
        using Result = decltype(std::declval<T&>().Demand());
        return m_pRes != nullptr ? m_pRes->Demand() : Result{};
    }
    void Release()
    {
        if (m_pRes != nullptr)
            m_pRes->Release();
    }
    // The size of the data after inflation; 0 when nothing is held or no data can be had.
    // The base demand is used: it inflates without any kind's parse.
    DWORD GetCount()
    {
        if (m_pRes == nullptr)
            return 0;
        CRes* pRes = m_pRes;
        if (pRes->CRes::Demand() == nullptr)
            return 0;
        DWORD nCount = pRes->m_nResSizeActual;
        pRes->CRes::Release();
        return nCount;
    }

    T* GetRes() const { return m_pRes; }
    const CResRef& GetResRef() const { return m_resRef; }
    BOOL IsKeepRequested() const { return m_bKeepRequested; }

    BOOL m_bKeepRequested = FALSE; // the held object carries a request of this holder
    T* m_pRes = nullptr;           // not owned: the object belongs to the key table
    CResRef m_resRef;              // empty when nothing is held
};
