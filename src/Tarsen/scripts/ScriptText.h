// ScriptText.h — the text functions of compiled scripts and of the script compiler: taking
// a section between two markers, the text before a separator, a compiler line stripped to
// the characters it reads, the number scans of the script format, and the distance that
// range tests use.
//
// The reader works on views of one text: a section is found by offsets and taken by moving
// the view's start, so loading a script stays linear in its size.
#pragma once
#include <string_view>

#include "platform/CString.h"
#include "platform/WinTypes.h"

// The text between the first and second occurrence of the marker, everything up to and
// including the second removed from sSource. Marker once: all the text after it, sSource
// unchanged. Marker absent, or sSource shorter than it: empty, sSource unchanged.
CString ScriptTextSection(CString& sSource, const CString& sMarker);
// The text before the first sSeparator, with bConsume also removed from sSource with the
// separator. sSource shorter than the separator: the whole of it; separator absent: empty.
CString ScriptTextBefore(CString& sSource, const CString& sSeparator, BOOL bConsume);
// The line's letters and digits (of the code page) and ! " # ( ) * , - . [ ] _, in order,
// up to its first "//".
CString ScriptTextStrip(const CString& sLine);
// max(|ax - bx|, |ay - by|), in 64 bits so far points cannot wrap; saturated to 32 bits.
LONG ChebyshevDistance(const POINT& a, const POINT& b);

// ScriptTextSection over a view. TRUE when a closed section was taken and the source
// moved past its closing marker; FALSE otherwise (section then empty, or everything after
// a lone marker), with the source unchanged.
BOOL ScriptTextNextSection(std::string_view& source, std::string_view marker, std::string_view& section);
// ScriptTextBefore over a view, never consuming.
std::string_view ScriptTextViewBefore(std::string_view source, std::string_view separator);
// One number of a scan: skips white space, reads a sign and decimal digits, saturates to 32
// bits as the run-time library's conversion does, and moves the view past it. FALSE, with
// nValue and the view's position after the white space left as they were, when no digit
// follows.
BOOL ScriptTextScanNumber(std::string_view& text, LONG& nValue);
// Takes ch if it comes next (after white space, with bSkipSpace); FALSE when it does not.
BOOL ScriptTextScanChar(std::string_view& text, char ch, BOOL bSkipSpace);
// The decimal value of a text as the run-time library reads one; 0 without digits.
LONG ScriptTextNumber(std::string_view text);
// The text between the next two double quotes, the view moved past the second. FALSE, the
// view unchanged, when there are not two.
BOOL ScriptTextScanQuoted(std::string_view& text, std::string_view& quoted);

// Hands each section of the marker in the text, in order, to fn until an empty one. A
// section whose closing marker is missing is read once and ends the list: the source
// would not shrink, and the same section would come back for ever.
template <class F> void ScriptTextForEachSection(std::string_view text, std::string_view marker, F fn)
{
    for (;;) {
        std::string_view section;
        const BOOL bTaken = ScriptTextNextSection(text, marker, section);
        if (section.empty())
            return;
        fn(section);
        if (!bTaken)
            return;
    }
}
