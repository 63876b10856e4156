/*
 * Splits at the first match from SnFindChar, leaving the separator out of both parts: "a=b" gives
 * "a" and "b".
 */
#include "sarnic/core/SnText.h"

#include "sarnic/core/SnUtil.h"

CString TextBeforeChar(const CString& sText, char ch)
{
    int nAt = SnFindChar(sText, ch);
    return nAt < 0 ? sText : sText.Left(nAt);
}

CString TextAfterChar(const CString& sText, char ch)
{
    int nAt = SnFindChar(sText, ch);
    return nAt < 0 ? CString() : sText.Mid(nAt + 1);
}
