// CRes.h — the resource object of one key-table entry.
// Created by the application (CSarnic::CreateResObject) on first use and owned by its
// key-table slot. Demand counting, loading and the resource kinds build on this base.
#pragma once
#include "CResRef.h"
#include "WinTypes.h"

struct CKeyTableEntry;

class CRes {
public:
    CRes() = default;
    virtual ~CRes() = default;
    CRes(const CRes&) = delete;
    CRes& operator=(const CRes&) = delete;

    // Drops the loaded data; the object stays and can load again from its location.
    virtual void Dump();

    CKeyTableEntry* m_pKeyEntry = nullptr; // back pointer to the owning slot
    CResRef m_resRef;
    WORD m_nResType = 0xFFFF;
    DWORD m_nLocator = 0xFFFFFFFF;
    LONG m_nDemands = 0;
    // Set when the slot's location changed while the resource was demanded: the data is
    // dumped and the new location taken at the last release.
    BOOL m_bRepoint = FALSE;
};
