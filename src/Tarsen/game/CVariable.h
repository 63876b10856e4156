// CVariable.h — one named game variable and its integer value.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CVariable {
public:
    CString m_sName; // blanks removed, upper case
    LONG m_intValue = 0;
};
