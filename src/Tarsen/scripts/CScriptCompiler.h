// CScriptCompiler.h — turns script source (dialogue conditions and actions, and whole blocks of IF,
// THEN, RESPONSE and END) into the compiled-script model. Names get their numbers and signatures
// from the id lists "TRIGGER", "ACTION" and "OBJECT"; every argument is placed by the kind its
// signature sorts into. Errors are recorded as text lines; nothing stops a compile.
#pragma once
#include <map>
#include <memory>

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "sarnic/res/CIdsTable.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "Tarsen/scripts/CScript.h"
#include "Tarsen/scripts/CScriptAction.h"

// Object functions inside one another, and actions carried by objects inside one another, are
// followed this deep; the text comes from users' files and must not exhaust the stack.
constexpr int CSCRIPTCOMPILER_NESTING_MAX = 32;
constexpr int CSCRIPTCOMPILER_TYPE_FIELDS = 10; // fields of a type pattern "[EA.GENERAL...]"

class CScriptCompiler {
public:
    enum : SHORT { MODE_ERROR = -1, MODE_OUTSIDE = 0, MODE_TRIGGERS = 1, MODE_ACTIONS = 2 };

    // Loads the three id lists from their resources; a missing one stays empty, and every name is
    // then reported as not found.
    CScriptCompiler();
    ~CScriptCompiler();
    CScriptCompiler(const CScriptCompiler&) = delete;
    CScriptCompiler& operator=(const CScriptCompiler&) = delete;

    // A text of trigger lines: afterwards m_pCondition holds one trigger per accepted line.
    void CompileCondition(const CString& sText);
    // A text of action lines: afterwards m_pResponse holds one action per action line, weight 100.
    // Keyword lines can move the response into a block of m_pScript; an empty response is left in its
    // place, so the field is never null after this call.
    void CompileResponse(const CString& sText);
    // Compiles one line by the mode and returns the mode after it.
    SHORT ParseStatement(const CString& sLine);
    void Reset();
    // Appends the message, " Line Number:" and the line number with a line feed.
    void ReportError(const CString& sMessage);

    // The low 16 bits of the name's number, -1 (reported) when the list lacks it.
    SHORT GetTriggerId(const CString& sName);
    SHORT GetActionId(const CString& sName);
    // The low 8 bits of the name's number, 255 (reported) when the list lacks it.
    BYTE GetObjectId(const CString& sName);
    // The whole entry text of the name, or empty; nothing is reported.
    CString GetSignature(const CIdsTable& list, const CString& sName) const;
    // The number of the text's name in the named list, else its decimal value (32 bits, saturating; 0
    // without digits). Each list is loaded once for the compiler's life.
    LONG GetIdsValue(const CString& sText, const CString& sListName);

    // The n-th parameter (from 1; n <= 0 gives the first) of a signature or call, trimmed.
    static CString GetArgument(const CString& sText, int n);
    // The text before the parameter's first colon, trimmed.
    static CString GetParamType(const CString& sParameter);
    // The text after the parameter's first asterisk: an IDS list name, or empty.
    static CString GetParamList(const CString& sParameter);
    // The signature kind 1-44, or -1 (count 0) for one that fits none; nCount is the number of
    // arguments the kind declares, -1 for kind 10, which is not counted.
    static int ClassifySignature(const CString& sSignature, int& nCount);
    // Argument k (from 1) of a call's argument text: between the (k-1)-th and k-th comma, to the end
    // without a k-th; empty without a (k-1)-th.
    static CString GetPiece(const CString& sArguments, int k);
    // The text after the (k-1)-th comma (all of it for k = 1), later commas included; empty without a
    // (k-1)-th.
    static CString GetRest(const CString& sArguments, int k);
    // str(x): without its first character (the opening quote, whatever it is), up to the next double
    // quote or the end.
    static CString GetQuoted(const CString& sArgument);
    // Records a warning when the statement's commas do not fit the count; never refuses.
    void CheckParameterCount(const CString& sStatement, int nCount);

    // Appends the trigger to m_pCondition: 1, or -1 when none was appended.
    LONG ParseTrigger(const CString& sStatement);
    // The action, whatever happened: id -1 for an unknown name, default fields after errors.
    CScriptAction ParseAction(const CString& sStatement);
    // "[X.Y]", each cut to 16 bits; (0, 0), reported, when malformed.
    POINT ParsePoint(const CString& sText);

    // A type pattern, a quoted script name, a special object or a function of another specifier, with
    // an optional area; empty text is "Myself". Never fails.
    CAIObjectType ParseObject(const CString& sText);
    CAIObjectType ParseObjectFunction(const CString& sText);
    CAIObjectType ParseObjectName(const CString& sName);

    SHORT m_mode = MODE_OUTSIDE;
    LONG m_nLineNumber = 0;
    CScript* m_pScript = nullptr;                 // owned; finished blocks
    CScriptResponseSet* m_pResponseSet = nullptr; // owned, or null
    CScriptCondition* m_pCondition = nullptr;     // owned, or null
    CScriptResponse* m_pResponse = nullptr;       // owned, or null
    CString m_sErrorText;
    CIdsTable m_actionList;
    CIdsTable m_triggerList;
    CIdsTable m_objectList;

private:
    // Upper-cased name parts (before "(", trimmed) to the first entry of each: the answers of
    // CIdsTable::FindByName without a scan of the list per name.
    using CNameIndex = std::map<CString, const CIdsEntry*>;
    struct CKeptList {
        std::unique_ptr<CIdsTable> pList;
        CNameIndex index;
    };
    static void IndexNames(const CIdsTable& list, CNameIndex& index);
    static const CIdsEntry* FindName(const CNameIndex& index, const CString& sName);

    void LoadIdLists();
    // The statement level's four keywords; each records its own misplacement.
    void ParseIf();
    void ParseThen();
    void ParseResponseLine(const CString& sLine);
    void ParseEnd();
    // Splits the text at line feeds and hands each line to ParseStatement.
    void CompileLines(const CString& sText);
    // Fills the trigger's fields by kind; FALSE when a check stops the trigger.
    BOOL FillTrigger(CScriptTrigger& trigger, int nKind, const CString& sSignature, const CString& sArguments);
    // Fills the action's fields by kind; FALSE when a check stops the action.
    BOOL FillAction(CScriptAction& action, int nKind, const CString& sSignature, const CString& sArguments);
    // Reports the message when the argument is empty: TRUE then.
    BOOL IsMissing(const CString& sArgument, const char* pszMessage);
    // val(x, k): the argument read through the list that signature parameter k names.
    LONG GetArgumentValue(const CString& sText, const CString& sSignature, int nParameter);
    // Reads "a.b[.c[.d]]" into the selector's area; fewer than two numbers leave none.
    static void SetAreaFromText(CAIObjectType& object, const CString& sArea);

    CNameIndex m_triggerNames;
    CNameIndex m_actionNames;
    CNameIndex m_objectNames;
    // One list per resource name, for the compiler's life.
    std::map<CString, CKeptList> m_idsLists;
    int m_nFunctionDepth = 0;
    int m_nActionDepth = 0;
};
