// Signatures are sorted into kinds by their type letters alone, one fixed test order that both
// parsers rely on: where a test finds no kind, the next one looks at the same letter, so the order
// below is the classification and must not be tidied into a table.
#include "Tarsen/scripts/CScriptCompiler.h"

#include <string_view>

#include "sarnic/core/SnText.h"

namespace {

// The text without the blanks CString::Trim takes off either end.
std::string_view TrimmedView(std::string_view text)
{
    auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The parameters of one signature, asked by position.
class CSignatureParameters {
public:
    // Keeps a reference, not a copy, so the signature must outlive this object. ClassifySignature
    // meets that by holding it as a local for the length of one call.
    explicit CSignatureParameters(const CString& sSignature) : m_sSignature(sSignature) {}
    // TRUE for a position past the last parameter and also for one that holds nothing but blanks.
    // Positions count from 1.
    BOOL Absent(int n) const { return CScriptCompiler::GetArgument(m_sSignature, n).IsEmpty(); }
    CString Type(int n) const { return CScriptCompiler::GetParamType(CScriptCompiler::GetArgument(m_sSignature, n)); }

private:
    const CString& m_sSignature;
};

// Stores the declared parameter count along with the kind, so that each test can end in a single
// return. The count feeds CheckParameterCount, where -1 means that no check is made.
int Kind(int nKind, int nDeclared, int& nCount)
{
    nCount = nDeclared;
    return nKind;
}

int Fail(int& nCount)
{
    nCount = 0;
    return -1;
}

// Kinds whose first parameter is an object.
int ClassifyObjectFirst(const CSignatureParameters& p, int& nCount)
{
    if (p.Absent(2))
        return Kind(4, 1, nCount);
    // t moves on to later parameters inside the first two blocks, and the tests below then see
    // that later letter. For O,O,S it is "S" from position 3, so the string branch runs and gives
    // kind 38 with a count of 3. A fresh variable per block would change such results.
    CString t = p.Type(2);
    if (t == "O") {
        if (p.Absent(3))
            return Kind(8, 2, nCount);
        t = p.Type(3);
        if (t == "I") {
            if (p.Absent(4))
                return Kind(35, 3, nCount);
            t = p.Type(4);
            if (t == "I" && p.Absent(5))
                return Kind(36, 4, nCount);
        }
    }
    if (t == "P") {
        if (p.Absent(3))
            return Kind(7, 2, nCount);
        t = p.Type(3);
        if (t == "I") {
            if (p.Absent(4))
                return Kind(43, 3, nCount);
            t = p.Type(4);
            if (t == "I" && p.Absent(5))
                return Kind(44, 4, nCount);
        }
    }
    // The last parameter is a whole action with commas of its own, so no number of commas can be
    // expected and the count is -1.
    if (t == "A")
        return Kind(10, -1, nCount);
    if (t == "I") {
        if (p.Absent(3))
            return Kind(9, 2, nCount);
        // O,I,O is settled here whatever follows the third parameter. With integers in places 2 to
        // 4 the kind is 29, and a fifth parameter is not looked at.
        t = p.Type(3);
        if (t == "O")
            return Kind(3, 3, nCount);
        if (t != "I")
            return Fail(nCount);
        if (p.Absent(4))
            return Kind(19, 3, nCount);
        return p.Type(4) == "I" ? Kind(29, 4, nCount) : Fail(nCount);
    }
    if (t == "S") {
        if (p.Absent(3))
            return Kind(37, 2, nCount);
        // Strings, then integers: each further parameter must continue the run.
        static const struct {
            const char* pszType;
            int nKindWithout; // the kind when this parameter is absent
        } s_aRun[] = {{"S", 38}, {"S", 39}, {"I", 40}, {"I", 41}, {"I", 42}};
        for (int i = 0; i < 5; ++i) {
            if (p.Type(3 + i) != s_aRun[i].pszType)
                return Fail(nCount);
            if (p.Absent(4 + i))
                return Kind(s_aRun[i].nKindWithout, 3 + i, nCount);
        }
        return Fail(nCount);
    }
    return Fail(nCount);
}

// Kinds whose first two parameters are strings.
int ClassifyTwoStrings(const CSignatureParameters& p, int& nCount)
{
    if (p.Absent(3))
        return Kind(18, 2, nCount);
    CString t = p.Type(3);
    if (t == "I") {
        if (p.Absent(4))
            return Kind(13, 3, nCount);
        // t is reused on purpose of the tests below: S,S,I,S carries the "S" of position 4 into
        // the string branch, which finds "S" there again and returns kind 31.
        t = p.Type(4);
        if (t == "I")
            return Kind(33, 4, nCount);
    }
    if (t == "S") {
        if (p.Absent(4))
            return Kind(32, 3, nCount);
        if (p.Type(4) != "S")
            return Fail(nCount);
        if (p.Absent(5))
            return Kind(31, 4, nCount);
        if (p.Type(5) != "I")
            return Fail(nCount);
        if (p.Absent(6))
            return Kind(30, 5, nCount);
        return p.Type(6) == "I" ? Kind(34, 6, nCount) : Fail(nCount);
    }
    if (t == "P") {
        if (p.Absent(4))
            return Kind(26, 3, nCount);
        return p.Type(4) == "I" ? Kind(25, 4, nCount) : Fail(nCount);
    }
    return Fail(nCount);
}

// Kinds whose first parameter is a string.
int ClassifyStringFirst(const CSignatureParameters& p, int& nCount)
{
    if (p.Absent(2))
        return Kind(11, 1, nCount);
    // t stays fixed here, since each branch returns and no test below sees a later letter.
    const CString t = p.Type(2);
    if (t == "I") {
        if (p.Absent(3))
            return Kind(12, 2, nCount);
        if (p.Type(3) != "I")
            return Fail(nCount);
        if (p.Absent(4))
            return Kind(20, 3, nCount);
        return p.Type(4) == "I" ? Kind(21, 4, nCount) : Fail(nCount);
    }
    if (t == "P") {
        if (p.Absent(3))
            return Kind(16, 2, nCount);
        return p.Type(3) == "I" ? Kind(17, 3, nCount) : Fail(nCount);
    }
    if (t == "S")
        return ClassifyTwoStrings(p, nCount);
    if (t == "O") {
        if (p.Absent(3))
            return Kind(15, 2, nCount);
        const CString t3 = p.Type(3);
        if (t3 == "I") {
            if (p.Absent(4))
                return Kind(22, 3, nCount);
            if (p.Type(4) != "I")
                return Fail(nCount);
            if (p.Absent(5))
                return Kind(23, 4, nCount);
            return p.Type(5) == "I" ? Kind(24, 5, nCount) : Fail(nCount);
        }
        return t3 == "P" ? Kind(27, 3, nCount) : Fail(nCount);
    }
    return Fail(nCount);
}

} // namespace

// Returns parameter n, counted from 1, without its blanks, or empty text when there is no '(' or
// too few commas. From "Name(O:Who*,I:How*List)", n = 2 gives "I:How*List".
CString CScriptCompiler::GetArgument(const CString& sText, int n)
{
    // By position in one pass: cutting each argument off the front would copy the rest of
    // the text for every argument.
    const std::string_view text(sText.GetString(), (size_t)sText.GetLength());
    const size_t nOpen = text.find('(');
    if (nOpen == std::string_view::npos)
        return CString();
    std::string_view rest = TrimmedView(text.substr(nOpen + 1));
    if (rest.empty())
        return CString();
    // The trim has to come first, or a trailing blank would be removed in place of the bracket.
    // The empty test above matters too, because remove_suffix on an empty view is undefined.
    rest.remove_suffix(1); // the closing bracket
    for (int nTaken = 1; nTaken < n; ++nTaken) {
        const size_t nComma = rest.find(',');
        if (nComma == std::string_view::npos)
            return CString();
        rest.remove_prefix(nComma + 1);
    }
    const std::string_view parameter = TrimmedView(rest.substr(0, rest.find(',')));
    // The view is not terminated at the parameter's end, so the length must be passed along.
    return CString(parameter.data(), (int)parameter.size());
}

// "I:How*List" gives "I", the letter the classification compares.
CString CScriptCompiler::GetParamType(const CString& sParameter)
{
    CString sType = TextBeforeChar(sParameter, ':');
    sType.Trim();
    return sType;
}

// "I:How*List" gives "List", the name GetArgumentValue passes to GetIdsValue.
CString CScriptCompiler::GetParamList(const CString& sParameter)
{
    return TextAfterChar(sParameter, '*');
}

// Branches on the first parameter's letter and returns the kind, or -1 with a count of 0. A
// signature without '(' has no first parameter and so counts as kind 5, the same as an empty
// parameter list.
int CScriptCompiler::ClassifySignature(const CString& sSignature, int& nCount)
{
    const CSignatureParameters p(sSignature);
    if (p.Absent(1))
        return Kind(5, 0, nCount);
    const CString t = p.Type(1);
    if (t == "P") {
        if (p.Absent(2))
            return Kind(1, 1, nCount);
        return p.Type(2) == "I" ? Kind(2, 2, nCount) : Fail(nCount);
    }
    if (t == "O")
        return ClassifyObjectFirst(p, nCount);
    if (t == "I") {
        if (p.Absent(2))
            return Kind(6, 1, nCount);
        // With three or more parameters the second is not looked at.
        if (p.Absent(3))
            return p.Type(2) == "I" ? Kind(14, 2, nCount) : Fail(nCount);
        return p.Type(3) == "I" ? Kind(28, 3, nCount) : Fail(nCount);
    }
    if (t == "S")
        return ClassifyStringFirst(p, nCount);
    return Fail(nCount);
}

// Only reports; the parsers go on with the statement either way. Three declared parameters expect
// two commas, so "Name(1,2)" warns of too few. With none declared, "Name(5)" has no comma and
// passes without a message.
void CScriptCompiler::CheckParameterCount(const CString& sStatement, int nCount)
{
    if (nCount == -1)
        return;
    // Every comma counts, those inside quotes and nested calls too.
    int nCommas = 0;
    for (int i = 0; i < sStatement.GetLength(); ++i)
        nCommas += sStatement.GetAt(i) == ',' ? 1 : 0;
    if ((nCount > 0 && nCommas > nCount - 1) || (nCount == 0 && nCommas > 0))
        ReportError("Warning: Too many parameters:" + sStatement);
    else if (nCount > 0 && nCommas < nCount - 1)
        ReportError("Warning: Too few parameters:" + sStatement);
}

namespace {

// The offset just after the (k-1)-th comma, or -1 when there are fewer commas.
int PieceStart(const CString& sArguments, int k)
{
    // In "a,b,c", k = 3 finds commas at 1 and 3 and returns 4. k = 1 returns 0 without a search,
    // even for empty text.
    int nAt = 0;
    for (int i = 1; i < k; ++i) {
        const int nComma = sArguments.Find(',', nAt);
        if (nComma < 0)
            return -1;
        nAt = nComma + 1;
    }
    return nAt;
}

} // namespace

// Splits at commas inside quotes and brackets too: piece 1 of "f(a,b),3" is "f(a". An absent piece
// and an empty one both come back as empty text.
CString CScriptCompiler::GetPiece(const CString& sArguments, int k)
{
    const int nStart = PieceStart(sArguments, k);
    if (nStart < 0)
        return CString();
    const int nComma = sArguments.Find(',', nStart);
    return nComma < 0 ? sArguments.Mid(nStart) : sArguments.Mid(nStart, nComma - nStart);
}

// Keeps the later commas, which the inner statement of a kind 10 action needs to arrive whole.
CString CScriptCompiler::GetRest(const CString& sArguments, int k)
{
    const int nStart = PieceStart(sArguments, k);
    return nStart < 0 ? CString() : sArguments.Mid(nStart);
}

// Drops the first character unseen and stops at the next quote, or at the end if there is none.
// The search starts at 1 to pass the opening quote. Whatever follows the closing quote is ignored,
// so callers may pass a longer text.
CString CScriptCompiler::GetQuoted(const CString& sArgument)
{
    if (sArgument.IsEmpty())
        return CString();
    const int nClose = sArgument.Find('"', 1);
    return nClose < 0 ? sArgument.Mid(1) : sArgument.Mid(1, nClose - 1);
}
