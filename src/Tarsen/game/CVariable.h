// CVariable.h — one named game variable and its integer value.
#pragma once
#include "CString.h"
#include "WinTypes.h"

class CVariable {
public:
    CString m_sName; // blanks removed, upper case
    LONG m_intValue = 0;
};
