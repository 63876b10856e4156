// CMemINIEntry.h — one key and its value of an in-memory INI section.
#pragma once
#include "platform/CString.h"

class CMemINIEntry {
public:
    CMemINIEntry(const CString& sKey, const CString& sValue) : m_sKey(sKey), m_sValue(sValue) {}

    CString m_sKey;
    CString m_sValue;
};
