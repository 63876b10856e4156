// CRes.h — the resource object of one key-table entry.
// Created by the application (CSarnic::CreateResObject) on first use and owned by its
// key-table slot. The resource manager loads and frees its data and keeps it on one of
// its lists; every Demand is matched by a Release and every Request by a CancelRequest.
#pragma once
#include <atomic>

#include "platform/CCriticalSection.h"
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
    LONG GetDemands() const { return m_nDemands; }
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
    CCriticalSection m_csRes;   // held while compressed data are inflated
    LONG m_nDemands = 0;
    LONG m_nRequests = 0;
    DWORD m_nLocator = 0xFFFFFFFF;
    BOOL m_bOutsideBudget = FALSE; // data read outside the budget (pictures of saved games)

private:
    // Replaces stored data whose fourth byte is 'C' by their inflated form; FALSE when the
    // stream is corrupt or inflates to another length than its header says.
    BOOL InflateIfCompressed();
};
