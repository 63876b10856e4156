// Trigger statements: "[!]Name(arguments)". The signature's kind decides which argument fills which
// field; a failed stop check drops the trigger, every other error keeps it. The argument text R
// keeps its closing parenthesis, so the last argument of a row is taken as a tail without its last
// character.
#include "Tarsen/scripts/CScriptCompiler.h"

#include "sarnic/core/SnText.h"

namespace {

const char s_szMissingFirst[] = "Missing First Parameter";

// t(k): the text after the (k-1)-th comma without its last character.
CString Tail(const CString& sArguments, int k)
{
    // For "a,b)" and k = 2 this gives "b". A lone ")" gives empty text, which the stop checks then
    // treat as missing. The empty test keeps a negative length from reaching Left.
    const CString sRest = CScriptCompiler::GetRest(sArguments, k);
    return sRest.IsEmpty() ? sRest : sRest.Left(sRest.GetLength() - 1);
}

// u: after the fourth comma, up to the first closing parenthesis after it.
CString AfterFourthComma(const CString& sArguments)
{
    // Cuts at a parenthesis instead of dropping the last character, so text after that parenthesis
    // does not enter the value.
    return TextBeforeChar(CScriptCompiler::GetRest(sArguments, 5), ')');
}

} // namespace

// Returns 1 once the trigger has been added to the current condition and -1 when nothing was
// added. A copy is added at the very end, so a refused statement leaves the condition as it was.
LONG CScriptCompiler::ParseTrigger(const CString& sRawStatement)
{
    CScriptTrigger trigger;
    CString sStatement = sRawStatement;
    DWORD dwNegate = 0;
    // The mark must go before the name is cut, or the lookup would search for "!Name". Just one is
    // taken: "!!Name" still has a '!' in its name.
    if (!sStatement.IsEmpty() && sStatement.GetAt(0) == '!') {
        sStatement = sStatement.Mid(1);
        dwNegate = CSCRIPTTRIGGER_FLAG_NEGATE;
    }
    const CString sName = TextBeforeChar(sStatement, '(');
    const CString sArguments = TextAfterChar(sStatement, '(');
    if (sName.IsEmpty()) {
        ReportError("Invlaid trigger: No Opening bracket '('");
        return -1;
    }
    trigger.m_nTriggerId = GetTriggerId(sName);
    const CString sSignature = GetSignature(m_triggerList, sName);
    if (trigger.m_nTriggerId < 0)
        return -1;
    // "Name()" passes this test because the closing parenthesis is still part of the argument
    // text.
    if (sArguments.IsEmpty()) {
        ReportError("Invalid trigger: Nothing after opening bracket '('");
        return -1;
    }
    int nCount = 0;
    const int nKind = ClassifySignature(sSignature, nCount);
    CheckParameterCount(sStatement, nCount);
    if (!FillTrigger(trigger, nKind, sSignature, sArguments))
        return -1;
    trigger.m_dwFlags = dwNegate;
    // Tested last, so the statement is parsed in full and its errors are reported even when there
    // is no condition to receive it.
    if (m_pCondition == nullptr)
        return -1;
    m_pCondition->AddCopy(trigger);
    return 1;
}

// Fills the trigger's fields by kind. Arguments in the middle come from GetPiece; the last comes
// from Tail, because GetPiece would leave the closing parenthesis on it. FALSE makes ParseTrigger
// drop the trigger.
BOOL CScriptCompiler::FillTrigger(CScriptTrigger& trigger, int nKind, const CString& sSignature, const CString& r)
{
    // A check that stops reports and refuses the trigger; one that goes on only reports.
    auto stop = [this](const CString& sText, const char* pszMessage) { return IsMissing(sText, pszMessage); };
    auto check = [this](const CString& sText, const char* pszMessage) { IsMissing(sText, pszMessage); };
    auto val = [&](const CString& sText, int k) { return GetArgumentValue(sText, sSignature, k); };
    // Serves kinds 15 and 22. With the string written, the commas keep their order and piece 2 is
    // the same as in r. If the string is absent, r starts with the comma and this cut removes it:
    // ",x)" becomes "x)", piece 2 is empty and the trigger is refused.
    const CString rQuoteless = r.Mid(1); // R': past the string argument's opening quote

    switch (nKind) {
    // Unlike the action of this kind, "Name()" is refused here before ParseObject can read the
    // empty text as "Myself".
    case 4:
        if (stop(Tail(r, 1), s_szMissingFirst))
            return FALSE;
        trigger.m_object = ParseObject(Tail(r, 1));
        break;
    case 5:
        break;
    case 6:
        if (stop(Tail(r, 1), s_szMissingFirst))
            return FALSE;
        trigger.m_nParam1 = val(Tail(r, 1), 1);
        break;
    case 9:
        if (stop(GetPiece(r, 1), s_szMissingFirst) || stop(Tail(r, 2), "Missing Second Parameter"))
            return FALSE;
        trigger.m_object = ParseObject(GetPiece(r, 1));
        trigger.m_nParam1 = val(Tail(r, 2), 2);
        break;
    // r can be passed with its closing parenthesis, since GetQuoted ends at the quote: "Door")
    // gives Door.
    case 11:
        trigger.m_sParam1 = GetQuoted(r);
        break;
    case 12:
        check(GetPiece(r, 1), "Must specify first name");
        trigger.m_sParam1 = GetQuoted(GetPiece(r, 1));
        trigger.m_nParam1 = val(Tail(r, 2), 2);
        break;
    case 13:
        // Scope and name in one string: the evaluation reads the scope from its first six characters.
        check(GetPiece(r, 1), "Must specify first name");
        check(GetPiece(r, 2), "Must specify second name");
        trigger.m_sParam1 = GetQuoted(GetPiece(r, 2)) + GetQuoted(GetPiece(r, 1));
        trigger.m_nParam1 = val(Tail(r, 3), 3);
        break;
    case 14:
        // Both arguments share one message, so the report does not tell which of them is absent.
        if (stop(GetPiece(r, 1), s_szMissingFirst) || stop(Tail(r, 2), s_szMissingFirst))
            return FALSE;
        trigger.m_nParam1 = val(GetPiece(r, 1), 1);
        trigger.m_nParam2 = val(Tail(r, 2), 2);
        break;
    case 15:
        if (stop(Tail(rQuoteless, 2), s_szMissingFirst))
            return FALSE;
        trigger.m_sParam1 = GetQuoted(r);
        trigger.m_object = ParseObject(Tail(rQuoteless, 2));
        break;
    case 18:
        check(GetPiece(r, 1), "Must specify first name");
        check(GetPiece(r, 2), "Must specify second name");
        trigger.m_sParam1 = GetQuoted(GetPiece(r, 1));
        trigger.m_sParam2 = GetQuoted(GetPiece(r, 2));
        break;
    case 19:
        if (stop(GetPiece(r, 1), s_szMissingFirst) || stop(GetPiece(r, 2), s_szMissingFirst) ||
            stop(Tail(r, 3), s_szMissingFirst))
            return FALSE;
        trigger.m_object = ParseObject(GetPiece(r, 1));
        trigger.m_nParam1 = val(GetPiece(r, 2), 2);
        trigger.m_nParam2 = val(Tail(r, 3), 3);
        break;
    case 22:
        if (stop(GetPiece(rQuoteless, 2), s_szMissingFirst) || stop(Tail(rQuoteless, 3), s_szMissingFirst))
            return FALSE;
        trigger.m_sParam1 = GetQuoted(r);
        trigger.m_object = ParseObject(GetPiece(rQuoteless, 2));
        trigger.m_nParam1 = val(Tail(rQuoteless, 3), 3);
        break;
    case 24:
        // An absent string is just reported, while the object and the three integers must all be
        // present. The checks run left to right and end at the first one missing.
        check(GetPiece(r, 1), "Must specify first name");
        if (stop(GetPiece(r, 2), s_szMissingFirst) || stop(GetPiece(r, 3), s_szMissingFirst) ||
            stop(GetPiece(r, 4), s_szMissingFirst) || stop(AfterFourthComma(r), s_szMissingFirst))
            return FALSE;
        trigger.m_sParam1 = GetQuoted(GetPiece(r, 1));
        trigger.m_object = ParseObject(GetPiece(r, 2));
        trigger.m_nParam1 = val(GetPiece(r, 3), 3);
        trigger.m_nParam2 = val(GetPiece(r, 4), 4);
        trigger.m_nParam3 = val(AfterFourthComma(r), 5);
        break;
    case 29:
        if (stop(GetPiece(r, 1), s_szMissingFirst) || stop(GetPiece(r, 2), s_szMissingFirst) ||
            stop(GetPiece(r, 3), s_szMissingFirst) || stop(Tail(r, 4), s_szMissingFirst))
            return FALSE;
        trigger.m_object = ParseObject(GetPiece(r, 1));
        trigger.m_nParam1 = val(GetPiece(r, 2), 2);
        trigger.m_nParam2 = val(GetPiece(r, 3), 3);
        trigger.m_nParam3 = val(Tail(r, 4), 4);
        break;
    // All four strings go on when missing, whereas the action of this kind is refused without its
    // first or third. A pair with both parts absent becomes ":".
    case 30:
        check(GetPiece(r, 1), "Must specify first string");
        check(GetPiece(r, 2), "Must specify second string");
        check(GetPiece(r, 3), "Must specify third string");
        check(GetPiece(r, 4), "Must specify fourth string");
        trigger.m_sParam1 = GetQuoted(GetPiece(r, 2)) + ":" + GetQuoted(GetPiece(r, 1));
        trigger.m_sParam2 = GetQuoted(GetPiece(r, 4)) + ":" + GetQuoted(GetPiece(r, 3));
        trigger.m_nParam1 = val(Tail(r, 5), 5);
        break;
    case 33:
        check(GetPiece(r, 1), "Must specify first string");
        check(GetPiece(r, 2), "Must specify second string");
        trigger.m_sParam1 = GetQuoted(GetPiece(r, 2)) + ":" + GetQuoted(GetPiece(r, 1));
        trigger.m_nParam1 = val(GetPiece(r, 3), 3);
        trigger.m_nParam2 = val(Tail(r, 4), 4);
        break;
    // Kinds that actions alone fill, such as 1 and 10, end up here together with signatures that
    // failed to classify, and the TRUE below still lets ParseTrigger add the trigger.
    default:
        // Kept with its id, its negation and default arguments.
        ReportError("Parser Error: Unknown statement");
        break;
    }
    return TRUE;
}

// Tests the raw argument text, before quotes are removed: a written "" has two characters and is
// not missing, and neither is a lone blank. The return value lets the caller choose between
// refusing and going on.
BOOL CScriptCompiler::IsMissing(const CString& sArgument, const char* pszMessage)
{
    if (!sArgument.IsEmpty())
        return FALSE;
    ReportError(pszMessage);
    return TRUE;
}

// Takes the list name from the signature's parameter and resolves the text against it. nParameter
// counts from 1 and must match the argument's place, or the text is looked up in another
// parameter's list.
LONG CScriptCompiler::GetArgumentValue(const CString& sText, const CString& sSignature, int nParameter)
{
    return GetIdsValue(sText, GetParamList(GetArgument(sSignature, nParameter)));
}
