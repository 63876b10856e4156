// Object specifiers: the form is chosen by the first character (a quote: a script name; a bracket:
// a type pattern) and then by the last (a closing parenthesis: a function of an inner specifier);
// anything else names a special object. Functions list innermost first, as resolution applies them.
// The y values of an area are kept as written: only the compiled text form scales them.
#include "Tarsen/scripts/CScriptCompiler.h"

#include <cstring>
#include <string_view>

#include "sarnic/core/SnText.h"
#include "Tarsen/scripts/ScriptText.h"

namespace {

// The lists of a type pattern's fields, in field order.
const char* const s_apszTypeLists[CSCRIPTCOMPILER_TYPE_FIELDS] = {
    "EA", "GENERAL", "RACE", "SUBRACE", "CLASS", "SPECIFIC", "GENDER", "ALIGN", "AVCLASS", "CLASSMSK",
};

} // namespace

CAIObjectType CScriptCompiler::ParseObject(const CString& sRawText)
{
    const CString sText = sRawText.IsEmpty() ? CString("Myself") : sRawText;
    CAIObjectType result;
    CString sArea;
    const char chFirst = sText.GetAt(0);
    if (chFirst == '"') {
        const CString sAfterQuote = sText.Mid(1);
        result.SetName(TextBeforeChar(sAfterQuote, '"'));
        // An area counts only when its brackets follow the closing quote.
        const int nQuote = sText.ReverseFind('"');
        const int nOpen = sText.ReverseFind('[');
        const int nClose = sText.ReverseFind(']');
        if (nQuote >= 0 && nQuote < nOpen && nOpen < nClose)
            sArea = TextAfterChar(sText, '[');
    } else if (chFirst == '[') {
        CString s = sText.Mid(1);
        sArea = TextAfterChar(s, '[');
        s = TextBeforeChar(s, ']');
        BYTE aValues[CSCRIPTCOMPILER_TYPE_FIELDS] = {};
        for (int i = 0;; ++i) {
            if (i == CSCRIPTCOMPILER_TYPE_FIELDS) {
                ReportError("Too many parameters provided for this object.");
                break;
            }
            aValues[i] = (BYTE)GetIdsValue(TextBeforeChar(s, '.'), s_apszTypeLists[i]);
            s = TextAfterChar(s, '.');
            if (s.IsEmpty())
                break;
        }
        result = CAIObjectType(aValues[0], aValues[1], aValues[2], aValues[3], aValues[4], aValues[5], aValues[6],
                               aValues[7], -1, aValues[8], aValues[9]);
    } else if (sText.GetAt(sText.GetLength() - 1) == ')') {
        return ParseObjectFunction(sText);
    } else {
        sArea = TextAfterChar(sText, '[');
        result = ParseObjectName(TextBeforeChar(sText, '['));
    }
    SetAreaFromText(result, sArea);
    return result;
}

CAIObjectType CScriptCompiler::ParseObjectFunction(const CString& sText)
{
    const CString sFunction = TextBeforeChar(sText, '(');
    const CString sAfter = TextAfterChar(sText, '(');
    const CString sInner = sAfter.Left(sAfter.GetLength() - 1);
    CAIObjectType result;
    if (m_nFunctionDepth >= CSCRIPTCOMPILER_NESTING_MAX) {
        // Far past what the chain holds: the rest is not read, and the selector names no object
        // (function 255 fails to resolve).
        ReportError("Too many nested functions.");
        const BYTE aFailing[CAIOBJECTTYPE_CHAIN_LENGTH] = {255, 255, 255, 255, 255};
        result.SetChain(aFailing);
        return result;
    }
    ++m_nFunctionDepth;
    result = ParseObject(sInner);
    --m_nFunctionDepth;
    const BYTE nFunction = GetObjectId(sFunction);
    BYTE aChain[CAIOBJECTTYPE_CHAIN_LENGTH];
    memcpy(aChain, result.m_aSpecialCase, sizeof(aChain));
    for (BYTE& nEntry : aChain) {
        if (nEntry == 0) {
            nEntry = nFunction;
            result.SetChain(aChain);
            return result;
        }
    }
    ReportError("Too many nested functions.");
    return result;
}

CAIObjectType CScriptCompiler::ParseObjectName(const CString& sName)
{
    CAIObjectType result;
    const BYTE aChain[CAIOBJECTTYPE_CHAIN_LENGTH] = {GetObjectId(sName), 0, 0, 0, 0};
    result.SetChain(aChain);
    return result;
}

void CScriptCompiler::SetAreaFromText(CAIObjectType& object, const CString& sArea)
{
    // Read as "%d.%d.%d.%d" reads: each number after blanks, each full stop exactly, up to the first
    // character that does not fit; numbers saturate at 32 bits.
    std::string_view text(sArea.GetString(), (size_t)sArea.GetLength());
    LONG aNumbers[4] = {};
    int nRead = 0;
    while (nRead < 4 && ScriptTextScanNumber(text, aNumbers[nRead])) {
        ++nRead;
        if (nRead < 4 && !ScriptTextScanChar(text, '.', FALSE))
            break;
    }
    if (nRead == 4) {
        object.SetRectArea(RECT{aNumbers[0], aNumbers[1], aNumbers[2], aNumbers[3]});
    } else if (nRead >= 2) {
        object.SetPointArea(POINT{aNumbers[0], aNumbers[1]});
        object.m_nRadius = nRead == 3 ? aNumbers[2] : 0;
    } else {
        object.m_nAreaKind = CAIObjectType::AREA_NONE;
    }
}
