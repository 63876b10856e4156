// CRes.h — the resource object of one key-table entry.
// Created by the application (CSarnic::CreateResObject) on first use and owned by its
// key-table slot. The resource manager loads and frees its data and keeps it on one of
// its lists; every Demand is matched by a Release and every Request by a CancelRequest.
#pragma once
#include <atomic>

#include "platform/CCriticalSection.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/CPtrList.h"
#include "sarnic/res/CResRef.h"
#include "platform/WinTypes.h"

class CDimm;
struct CKeyTableEntry;

// Flag bits; bits 0-1 are the request priority, the rest belong to the resource manager.
constexpr DWORD CRES_PRIORITY_MASK = 0x0003;
constexpr DWORD CRES_LOADED = 0x0004;     // the data are complete
constexpr DWORD CRES_RELEASABLE = 0x0008; // on the releasable list
constexpr DWORD CRES_READING = 0x0010;    // the buffer exists but is not complete
constexpr DWORD CRES_HOOK_RUNNING = 0x0020;
constexpr DWORD CRES_HOOK_DONE = 0x0040;
constexpr DWORD CRES_REPOINT = 0x0100; // the slot moved while demanded: dump at the last release

constexpr int CRES_NO_LIST = -1;

class CRes {
public:
    CRes();
    virtual ~CRes();
    CRes(const CRes&) = delete;
    CRes& operator=(const CRes&) = delete;

    // TRUE makes the manager delete the object with its evicted data; no kind does.
    virtual BOOL DeleteWithData() { return FALSE; }
    // Runs once after the data first arrive.
    virtual void OnDataLoaded() {}
    // -1: the size comes from the archive entry or file; otherwise every resource of the
    // kind has this size and a loose file holds a run of them from GetFixedOffset on.
    virtual LONG GetFixedSize() { return -1; }
    virtual DWORD GetFixedOffset() { return 0; }
    // The key entry's name and type; the empty name and 0xFFFF without one.
    virtual CResRef GetResRef() const;
    virtual WORD GetType() const;

    // The data, null when none can be had (missing, unreadable, over the budget, or a
    // compressed variant that does not inflate). Any thread.
    void* Demand();
    void Release();
    void Request();
    void CancelRequest();
    void SetPriority(int nPriority);
    // Frees the data now; bRelease also forgets the requests.
    virtual void Dump(BOOL bRelease);
    LONG GetDemands() const { return m_nDemands.load(); }
    DWORD GetLocator() const { return m_nLocator; }
    // A new location frees the data held from the old one.
    void SetLocator(DWORD nLocator);
    // Writes the bytes as this resource's file into the folder and serves it from there on
    // (see CDimm::WriteResToDirectory). FALSE for a free-standing object or a failed write.
    BOOL WriteToDirectory(const CString& sDirectory, const BYTE* pData, DWORD nSize);

    std::atomic<DWORD> m_dwFlags{0}; // changed under the manager's list or read lock
    BYTE* m_pData = nullptr;
    int m_nList = CRES_NO_LIST; // which of the manager's lists holds the object
    POSITION m_posList = nullptr;
    CKeyTableEntry* m_pKeyEntry = nullptr;
    CDimm* m_pDimm = nullptr; // the manager that made the object; none for free-standing ones
    DWORD m_nResSize = 0;     // bytes as stored; the memory budget counts these
    BOOL m_bInflateOnDemand = FALSE;
    DWORD m_nResSizeActual = 0; // valid bytes after inflation
    // Held while compressed data are inflated and while a kind parses or forgets its data.
    // Always taken before the manager's list lock, never while holding it.
    CCriticalSection m_csRes;
    // Changed under the manager's list lock; the kinds read it under m_csRes, hence atomic.
    std::atomic<LONG> m_nDemands{0};
    LONG m_nRequests = 0;
    DWORD m_nLocator = 0xFFFFFFFF;
    BOOL m_bOutsideBudget = FALSE; // data read outside the budget (pictures of saved games)
    // Changes whenever the object gets new data, so that anything made from the old data
    // (a texture of a frame) knows it is stale even where the new data reuse the address.
    DWORD m_nDataSerial = 0;
    // The next serial for new data; any thread.
    static DWORD NextDataSerial();
    // The bytes of the data that are valid: after inflation, or as stored.
    DWORD GetValidSize() const { return m_nResSizeActual != 0 ? m_nResSizeActual : m_nResSize; }

protected:
    // Demand for a kind that checks its data: fnParse(pData, nSize, sReason) runs under m_csRes
    // with the valid bytes, unless bParsed is set and an earlier demand still holds the data
    // (a single demand may follow a reload). A refusal reads as a missing resource: the demand
    // is given back, the result is null and one log line names the resource, its type and sReason.
    template <class FnParse>
    void* DemandParsed(const BOOL& bParsed, FnParse fnParse)
    {
        void* pData = CRes::Demand();
        if (pData == nullptr)
            return nullptr;
        CString sReason;
        BOOL bOk;
        {
            CCriticalSectionGuard guard(m_csRes);
            bOk = (bParsed && GetDemands() > 1) || fnParse((BYTE*)pData, GetValidSize(), sReason);
        }
        if (bOk)
            return pData;
        RefuseDemand(sReason);
        return nullptr;
    }
    // Release for such a kind: fnForget drops its pointers under m_csRes once the last demand
    // is gone. Counted again under the lock: a demand on another thread parses under it after its
    // count rose, so it is either seen here or parses after the forgetting.
    template <class FnForget>
    void ReleaseParsed(FnForget fnForget)
    {
        CRes::Release();
        CCriticalSectionGuard guard(m_csRes);
        if (GetDemands() == 0)
            fnForget();
    }

private:
    // Logs the refusal of a demand and gives the demand back.
    void RefuseDemand(const CString& sReason);

    // Replaces stored data whose fourth byte is 'C' by their inflated form; FALSE when the
    // stream is corrupt or inflates to another length than its header says.
    BOOL InflateIfCompressed();
};
