// Action statements: "Name(arguments)". Every path returns an action, which the statement level
// appends: a failed stop check leaves only the id, so half-parsed values never reach a handler. An
// action carried out by another object (kind 10) parses its inner statement by recursion, bounded
// so that hostile nesting reports instead of exhausting the stack.
#include "Tarsen/scripts/CScriptCompiler.h"

#include <string_view>

#include "sarnic/core/SnText.h"
#include "Tarsen/scripts/ScriptText.h"

namespace {

const char s_szTooFew[] = "Too few Parameters";
const char s_szFileName[] = "Must specify file name";

// The view carries the length with it, so no copy of the text is made and the scan does not depend
// on a terminator.
LONG Number(const CString& s)
{
    return ScriptTextNumber(std::string_view(s.GetString(), (size_t)s.GetLength()));
}

} // namespace

// Splits the statement at the first '(' into name and arguments, looks up id and signature, and
// lets FillAction read the arguments by the signature's kind. The id is set before the later
// checks, so each return after that point still carries it.
CScriptAction CScriptCompiler::ParseAction(const CString& sStatement)
{
    CScriptAction action;
    const CString sName = TextBeforeChar(sStatement, '(');
    const CString sArguments = TextAfterChar(sStatement, '(');
    if (sName.IsEmpty()) {
        ReportError("Invalid action: No Opening bracket '('");
        return action;
    }
    action.m_nActionId = GetActionId(sName);
    const CString sSignature = GetSignature(m_actionList, sName);
    if (action.m_nActionId < 0)
        return action;
    if (sArguments.IsEmpty()) {
        ReportError("Invalid action: Nothing after opening bracket '('");
        return action;
    }
    // The last character goes without being looked at, as the closing parenthesis. "Name()"
    // reaches this line with ")" and leaves empty text here, which is how an action without
    // parameters passes the check above.
    const CString a = sArguments.Left(sArguments.GetLength() - 1);
    int nCount = 0;
    // A signature that fits no kind gives -1 with a count of 0, so a statement with commas then
    // reports too many parameters as well as the unknown action. Kind 10 gives a count of -1,
    // which skips the comma check.
    const int nKind = ClassifySignature(sSignature, nCount);
    CheckParameterCount(sStatement, nCount);
    // 26, 31 and 32 are real results of the classifier (two strings and a point, four strings,
    // three strings), but FillAction has no case for them. They must be refused here, since its
    // default case would return TRUE with nothing filled.
    if (nKind == 26 || nKind == 31 || nKind == 32 || nKind < 1 || nKind > 44) {
        ReportError("Unknown Action:" + sName);
        return action;
    }
    // In "A(x,B(1,2))" the text is "x,B(1,2)": piece 1 is the object "x" and the rest from 2 is
    // the whole inner statement "B(1,2)". It keeps its own closing parenthesis, which the
    // recursive call takes off.
    if (nKind == 10) {
        if (GetPiece(a, 1).IsEmpty() || GetRest(a, 2).IsEmpty()) {
            ReportError(s_szTooFew);
            return action;
        }
        if (m_nActionDepth >= CSCRIPTCOMPILER_NESTING_MAX) {
            ReportError("Too many nested functions.");
            return action;
        }
        // Held in a local because the recursive result overwrites the whole action, the id set
        // above included. For "A(x,B())" the returned action has the id of B and x as its actor;
        // the id of A is lost on purpose of the assignment.
        const CAIObjectType actor = ParseObject(GetPiece(a, 1));
        ++m_nActionDepth;
        action = ParseAction(GetRest(a, 2));
        --m_nActionDepth;
        // Each level puts its own object last, so the outermost carrier wins.
        action.m_actor = actor;
        return action;
    }
    // FillAction works on a copy, so whatever it has set when it refuses is dropped and the caller
    // still gets an action that holds just its id.
    CScriptAction parsed = action;
    if (!FillAction(parsed, nKind, sSignature, a))
        return action;
    return parsed;
}

// Fills the fields that belong to the kind and returns FALSE when a stop check refuses. In each
// case the stop checks come before the first field is set. b(k) is one argument and e(k) is
// everything from it onward: for "1,2,3", b(2) is "2" and e(2) is "2,3". The k given to val must
// be the argument's place in the signature, because the list of symbolic names is looked up there.
BOOL CScriptCompiler::FillAction(CScriptAction& action, int nKind, const CString& sSignature, const CString& a)
{
    // Stop checks refuse the fields (the caller keeps only the id); go-on checks only report.
    auto stop = [this](const CString& sText, const char* pszMessage) { return IsMissing(sText, pszMessage); };
    auto check = [this](const CString& sText, const char* pszMessage) { IsMissing(sText, pszMessage); };
    auto b = [&a](int k) { return GetPiece(a, k); };
    auto e = [&a](int k) { return GetRest(a, k); };
    auto val = [&](const CString& sText, int k) { return GetArgumentValue(sText, sSignature, k); };
    auto str = [](const CString& sText) { return GetQuoted(sText); };
    // Stops at the first empty text, so one call reports at most once however many arguments are
    // absent.
    auto tooFew = [&](std::initializer_list<CString> aTexts) {
        for (const CString& s : aTexts)
            if (stop(s, s_szTooFew))
                return true;
        return false;
    };

    switch (nKind) {
    case 1:
        action.m_ptTarget = ParsePoint(a);
        break;
    // The point must be present, but the integer is not checked: without a second argument e(2) is
    // empty and val gets empty text.
    case 2:
        if (tooFew({b(1)}))
            return FALSE;
        action.m_ptTarget = ParsePoint(b(1));
        action.m_nParam1 = val(e(2), 2);
        break;
    case 3:
        if (tooFew({b(1), b(2), b(3)}))
            return FALSE;
        action.m_object2 = ParseObject(b(1));
        action.m_nParam1 = val(b(2), 2);
        action.m_object3 = ParseObject(b(3));
        break;
    // No check is made, and ParseObject reads empty text as "Myself", so "Name()" of this kind
    // targets the object itself instead of being refused.
    case 4:
        action.m_object2 = ParseObject(a);
        break;
    case 5:
        break;
    case 6:
        action.m_nParam1 = val(a, 1);
        break;
    case 7:
        if (tooFew({b(1), e(2)}))
            return FALSE;
        action.m_object2 = ParseObject(b(1));
        action.m_ptTarget = ParsePoint(e(2));
        break;
    case 8:
        if (tooFew({b(1), e(2)}))
            return FALSE;
        action.m_object2 = ParseObject(b(1));
        action.m_object3 = ParseObject(e(2));
        break;
    case 9:
        if (tooFew({b(1), e(2)}))
            return FALSE;
        action.m_object2 = ParseObject(b(1));
        action.m_nParam1 = val(e(2), 2);
        break;
    case 11:
        action.SetString1(str(a));
        break;
    // A missing name is reported but does not refuse the action, which goes on with an empty
    // string and its integer.
    case 12:
        check(b(1), s_szFileName);
        action.SetString1(str(b(1)));
        action.m_nParam1 = val(e(2), 2);
        break;
    case 13:
        // Scope and name in one string, the scope first: handlers read it from the first six
        // characters.
        check(b(1), "Must specify first name");
        check(b(2), "Must specify second name");
        // Arguments "Door","LOCALS",1 give "LOCALSDoor", with no separator between the parts.
        // Kinds 30, 33 and 34 put a colon there, so the two layouts are not interchangeable.
        action.SetString1(str(b(2)) + str(b(1)));
        action.m_nParam1 = val(e(3), 3);
        break;
    case 14:
        if (tooFew({b(1), e(2)}))
            return FALSE;
        action.m_nParam1 = val(b(1), 1);
        action.m_nParam2 = val(e(2), 2);
        break;
    // The object's absence refuses the action, while an absent string is just reported. If both
    // are absent, both messages appear.
    case 15:
        check(b(1), s_szFileName);
        if (tooFew({e(2)}))
            return FALSE;
        action.SetString1(str(b(1)));
        action.m_object2 = ParseObject(e(2));
        break;
    case 16:
        if (tooFew({b(1), e(2)}))
            return FALSE;
        action.SetString1(str(b(1)));
        action.m_ptTarget = ParsePoint(e(2));
        break;
    case 17:
        if (tooFew({b(1), b(2)}))
            return FALSE;
        action.SetString1(str(b(1)));
        action.m_ptTarget = ParsePoint(b(2));
        action.m_nParam1 = val(e(3), 3);
        break;
    case 18:
        check(b(1), "Must specify first name");
        check(b(2), "Must specify second name");
        action.SetString1(str(b(1)));
        action.SetString2(str(b(2)));
        break;
    case 19:
        if (tooFew({b(1), b(2), e(3)}))
            return FALSE;
        action.m_object2 = ParseObject(b(1));
        action.m_nParam1 = val(b(2), 2);
        action.m_nParam2 = val(e(3), 3);
        break;
    // Both kinds read a string and integers; 21 has one integer more. All of them are taken with
    // b, so text after the last comma read is dropped, and an absent integer is not reported.
    case 20:
    case 21:
        check(b(1), s_szFileName);
        action.SetString1(str(b(1)));
        action.m_nParam1 = val(b(2), 2);
        action.m_nParam2 = val(b(3), 3);
        if (nKind == 21)
            action.m_nParam3 = val(b(4), 4);
        break;
    case 22:
    case 23:
    case 24:
        check(b(1), s_szFileName);
        if (tooFew({b(2)}))
            return FALSE;
        action.SetString1(str(b(1)));
        action.m_object2 = ParseObject(b(2));
        // The last integer of each kind is taken with e and the ones before it with b. Using e for
        // an earlier one would hand val the later arguments too.
        if (nKind == 22) {
            action.m_nParam1 = val(e(3), 3);
        } else if (nKind == 23) {
            action.m_nParam1 = val(b(3), 3);
            action.m_nParam2 = val(e(4), 4);
        } else {
            action.m_nParam1 = val(b(3), 3);
            action.m_nParam2 = val(b(4), 4);
            action.m_nParam3 = val(e(5), 5);
        }
        break;
    case 25:
        if (tooFew({b(1), b(2), b(3)}))
            return FALSE;
        action.SetString1(str(b(1)));
        action.SetString2(str(b(2)));
        action.m_ptTarget = ParsePoint(b(3));
        action.m_nParam1 = val(e(4), 4);
        break;
    case 27:
        check(b(1), s_szFileName);
        if (tooFew({b(2)}))
            return FALSE;
        action.SetString1(str(b(1)));
        action.m_object2 = ParseObject(b(2));
        action.m_ptTarget = ParsePoint(e(3));
        break;
    case 28:
        if (tooFew({b(1), b(2), e(3)}))
            return FALSE;
        action.m_nParam1 = val(b(1), 1);
        action.m_nParam2 = val(b(2), 2);
        action.m_nParam3 = val(e(3), 3);
        break;
    case 29:
        if (tooFew({b(1)}))
            return FALSE;
        action.m_object2 = ParseObject(b(1));
        action.m_nParam1 = val(b(2), 2);
        action.m_nParam2 = val(b(3), 3);
        action.m_nParam3 = val(e(4), 4);
        break;
    case 30:
    case 34:
        // Two "scope:name" pairs, each written name first.
        if (stop(b(1), "Must specify first string"))
            return FALSE;
        check(b(2), "Must specify second string");
        if (stop(b(3), "Must specify third string"))
            return FALSE;
        check(b(4), "Must specify fourth string");
        if (nKind == 30)
            check(b(5), "Must specify integer!");
        // Arguments "Door","LOCALS","Gate","GLOBAL",3 give "LOCALS:Door" and "GLOBAL:Gate". An
        // absent scope is reported and leaves a string that starts with the colon.
        action.SetString1(str(b(2)) + ":" + str(b(1)));
        action.SetString2(str(b(4)) + ":" + str(b(3)));
        action.m_nParam1 = val(b(5), 5);
        if (nKind == 34)
            action.m_nParam2 = val(b(6), 6);
        break;
    case 33:
        if (stop(b(1), "Must specify first string"))
            return FALSE;
        check(b(2), "Must specify second string");
        action.SetString1(str(b(2)) + ":" + str(b(1)));
        action.m_nParam1 = val(b(3), 3);
        action.m_nParam2 = val(b(4), 4);
        break;
    case 35:
    case 36:
        // The fourth argument is tested for kind 36 alone; testing it for 35, which declares
        // three, would refuse correct statements.
        if (tooFew({b(1), b(2), b(3)}) || (nKind == 36 && tooFew({b(4)})))
            return FALSE;
        action.m_object2 = ParseObject(b(1));
        action.m_object3 = ParseObject(b(2));
        action.m_nParam1 = val(b(3), 3);
        if (nKind == 36)
            action.m_nParam2 = val(b(4), 4);
        break;
    case 37:
        if (tooFew({b(1)}) || stop(b(2), "Must specify first string"))
            return FALSE;
        action.m_object2 = ParseObject(b(1));
        action.SetString1(str(b(2)));
        break;
    case 38:
        if (tooFew({b(1)}) || stop(b(2), "Must specify first string") || stop(b(3), "Must specify first string"))
            return FALSE;
        action.m_object2 = ParseObject(b(1));
        action.SetString1(str(b(2)));
        action.SetString2(str(b(3)));
        break;
    case 39:
    case 40:
    case 41:
    case 42: {
        if (tooFew({b(1)}) || stop(b(2), "Must specify first string") || stop(b(3), "Must specify first string") ||
            stop(b(4), "Must specify first string"))
            return FALSE;
        // The integers follow the strings: 40 reads one, 41 two, 42 three.
        const int nIntegers = nKind - 39;
        // All integers are tested before any field is set, so a statement that lacks its last one
        // is refused as a whole. Kind 39 has none, and both loops are skipped.
        for (int i = 0; i < nIntegers; ++i)
            if (tooFew({b(5 + i)}))
                return FALSE;
        action.m_object2 = ParseObject(b(1));
        action.SetString1(str(b(2)));
        // The third argument goes in front here, in the order written, whereas kinds 30, 33 and 34
        // swap the two.
        action.SetString2(str(b(3)) + ":" + str(b(4)));
        // Three entries match the largest count, 42 - 39 = 3, so the index stays in range. For
        // kind 41, argument 5 goes to m_nParam1 and argument 6 to m_nParam2. A further integer
        // kind would need another entry.
        LONG* apnIntegers[] = {&action.m_nParam1, &action.m_nParam2, &action.m_nParam3};
        for (int i = 0; i < nIntegers; ++i)
            *apnIntegers[i] = val(b(5 + i), 5 + i);
        break;
    }
    case 43:
    case 44:
        if (tooFew({b(1), b(2), b(3)}) || (nKind == 44 && tooFew({b(4)})))
            return FALSE;
        action.m_object2 = ParseObject(b(1));
        action.m_ptTarget = ParsePoint(b(2));
        action.m_nParam1 = val(b(3), 3);
        if (nKind == 44)
            action.m_nParam2 = val(b(4), 4);
        break;
    default:
        // The caller has refused every other kind already.
        break;
    }
    return TRUE;
}

// Reads "[X.Y]": "[12.34]" becomes "12.34]", then "12" and "34". The first and last characters are
// dropped without being compared with brackets. Text that lacks a coordinate, such as "[.7]" or
// "[5.]", is reported and gives 0,0, and the caller goes on with that point.
POINT CScriptCompiler::ParsePoint(const CString& sText)
{
    // Both coordinates are read in 32 bits, saturating, before the cut to 16.
    const CString s = sText.Mid(1);
    const CString sX = TextBeforeChar(s, '.');
    const CString sAfter = TextAfterChar(s, '.');
    const CString sY = sAfter.Left(sAfter.GetLength() - 1);
    if (s.IsEmpty() || sX.IsEmpty() || sAfter.IsEmpty() || sY.IsEmpty()) {
        ReportError("Illegal Point.  Proper format: [X.Y]");
        return POINT{0, 0};
    }
    // The cut wraps instead of clamping: 70000 becomes 4464 and 40000 becomes -25536.
    return POINT{(SHORT)(WORD)Number(sX), (SHORT)(WORD)Number(sY)};
}
