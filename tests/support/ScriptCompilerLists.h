// ScriptCompilerLists.h — a game-data folder whose override folder holds small id lists for the
// script compiler: a trigger and an action list whose signatures cover the signature kinds and the
// forms that fit none, an object list and the type-pattern lists. The compilers made while it lives
// read these lists.
#pragma once
#include <string>

#include "support/OverrideApplication.h"

// Names are Kind<n> after the kind their signature sorts into; the id is 0x4000 + n for triggers
// and n for actions (the kind-10 carrier is 110, so its own id cannot hide).
inline const char s_szCompilerTriggers[] = "IDS V1.0\n"
                                           "0x4004 Kind4(O:Object*)\n"
                                           "0x4005 Kind5()\n"
                                           "0x4006 Kind6(I:Value*EA)\n"
                                           "0x4009 Kind9(O:Object*,I:Value*GENDER)\n"
                                           "0x400B Kind11(S:Text*)\n"
                                           "0x400C Kind12(S:Name*,I:Value*)\n"
                                           "0x400D Kind13(S:Name*,S:Scope*,I:Value*)\n"
                                           "0x400E Kind14(I:First*,I:Second*)\n"
                                           "0x400F Kind15(S:Name*,O:Object*)\n"
                                           "0x4012 Kind18(S:First*,S:Second*)\n"
                                           "0x4013 Kind19(O:Object*,I:First*,I:Second*)\n"
                                           "0x4016 Kind22(S:Name*,O:Object*,I:Value*)\n"
                                           "0x4018 Kind24(S:Name*,O:Object*,I:A*,I:B*,I:C*GENDER)\n"
                                           "0x401D Kind29(O:Object*,I:A*,I:B*GENDER,I:C*)\n"
                                           "0x401E Kind30(S:A*,S:B*,S:C*,S:D*,I:Value*)\n"
                                           "0x4021 Kind33(S:A*,S:B*,I:X*,I:Y*)\n"
                                           "0x4001 Kind1(P:Point*)\n"
                                           "0x4030 Fits(A:Action*)\n"
                                           "0x4031 Cut(I:Two words*GENDER)\n";

inline const char s_szCompilerActions[] = "IDS V1.0\n"
                                          "1 Kind1(P:Point*)\n"
                                          "2 Kind2(P:Point*,I:Value*)\n"
                                          "3 Kind3(O:Object*,I:Value*,O:Other*)\n"
                                          "4 Kind4(O:Object*)\n"
                                          "5 Kind5()\n"
                                          "6 Kind6(I:Value*GENDER)\n"
                                          "7 Kind7(O:Object*,P:Point*)\n"
                                          "8 Kind8(O:Object*,O:Other*)\n"
                                          "9 Kind9(O:Object*,I:Value*)\n"
                                          "110 Kind10(O:Actor*,A:Action*)\n"
                                          "11 Kind11(S:Text*)\n"
                                          "12 Kind12(S:Text*,I:Value*)\n"
                                          "13 Kind13(S:Name*,S:Scope*,I:Value*)\n"
                                          "14 Kind14(I:First*,I:Second*)\n"
                                          "15 Kind15(S:Text*,O:Object*)\n"
                                          "16 Kind16(S:Text*,P:Point*)\n"
                                          "17 Kind17(S:Text*,P:Point*,I:Value*)\n"
                                          "18 Kind18(S:First*,S:Second*)\n"
                                          "19 Kind19(O:Object*,I:First*,I:Second*)\n"
                                          "20 Kind20(S:Text*,I:A*,I:B*)\n"
                                          "21 Kind21(S:Text*,I:A*,I:B*,I:C*)\n"
                                          "22 Kind22(S:Text*,O:Object*,I:A*)\n"
                                          "23 Kind23(S:Text*,O:Object*,I:A*,I:B*)\n"
                                          "24 Kind24(S:Text*,O:Object*,I:A*,I:B*,I:C*)\n"
                                          "25 Kind25(S:First*,S:Second*,P:Point*,I:A*)\n"
                                          "26 Kind26(S:First*,S:Second*,P:Point*)\n"
                                          "27 Kind27(S:Text*,O:Object*,P:Point*)\n"
                                          "28 Kind28(I:A*,I:B*,I:C*)\n"
                                          "29 Kind29(O:Object*,I:A*,I:B*GENDER,I:C*)\n"
                                          "30 Kind30(S:A*,S:B*,S:C*,S:D*,I:Value*)\n"
                                          "31 Kind31(S:A*,S:B*,S:C*,S:D*)\n"
                                          "32 Kind32(S:A*,S:B*,S:C*)\n"
                                          "33 Kind33(S:A*,S:B*,I:X*,I:Y*)\n"
                                          "34 Kind34(S:A*,S:B*,S:C*,S:D*,I:X*,I:Y*)\n"
                                          "35 Kind35(O:Object*,O:Other*,I:A*)\n"
                                          "36 Kind36(O:Object*,O:Other*,I:A*,I:B*)\n"
                                          "37 Kind37(O:Object*,S:Text*)\n"
                                          "38 Kind38(O:Object*,S:A*,S:B*)\n"
                                          "39 Kind39(O:Object*,S:A*,S:B*,S:C*)\n"
                                          "40 Kind40(O:Object*,S:A*,S:B*,S:C*,I:X*)\n"
                                          "41 Kind41(O:Object*,S:A*,S:B*,S:C*,I:X*,I:Y*)\n"
                                          "42 Kind42(O:Object*,S:A*,S:B*,S:C*,I:X*,I:Y*,I:Z*)\n"
                                          "43 Kind43(O:Object*,P:Point*,I:A*)\n"
                                          "44 Kind44(O:Object*,P:Point*,I:A*,I:B*)\n"
                                          "100 Fits(A:Action*)\n";

// The ids have gaps and the lines are not in id order: First, with id 2, comes last, after Fifth
// with 20. Position therefore cannot stand in for the id, since counting lines would give First 7.
// Keep that when adding names.
inline const char s_szCompilerObjects[] = "IDS V1.0\n"
                                          "1 Myself\n"
                                          "8 Inner\n"
                                          "9 Middle\n"
                                          "11 Outer\n"
                                          "13 Fourth\n"
                                          "20 Fifth\n"
                                          "2 First\n";

// The error text without a leading count warning, which the count-check test covers.
inline CString WithoutCountWarning(const CString& sErrors)
{
    // The warning counts only at the very start of the text; one further in leaves the text as it
    // is, and so does an empty text. One line goes, up to and with its newline: in "Warning:
    // x\nError" the newline is at 10, so Mid(11) gives "Error". A warning without a newline comes
    // back whole, because Find gives -1 and Mid starts at 0.
    return sErrors.Find("Warning:") == 0 ? sErrors.Mid(sErrors.Find('\n') + 1) : sErrors;
}

// All the work happens on construction, and a failure shows only in Ready(): nothing is asserted
// here. A test should check it before it makes a compiler, or a wrong result may come from lists
// that were not all written.
class CScriptCompilerLists {
public:
    // Writes the lists and loads the key table; Ready() says whether that worked.
    CScriptCompilerLists()
    {
        // The chain stops at the first failure, so later lists are then not added and the key
        // table is not loaded. Load stands last so that it runs with all seven lists in place. EA
        // and GENDER must stay because signatures above name them after a star, as Kind6 does.
        m_bReady = Add("TRIGGER", s_szCompilerTriggers) && Add("ACTION", s_szCompilerActions) &&
                   Add("OBJECT", s_szCompilerObjects) && Add("EA", "IDS V1.0\n255 ENEMY\n2 PC\n30 GOODCUTOFF\n") &&
                   Add("RACE", "IDS V1.0\n1 HUMAN\n4 DWARF\n") && Add("CLASS", "IDS V1.0\n5 FIGHTER\n11 WIZARD\n") &&
                   Add("GENDER", "IDS V1.0\n1 MALE\n2 FEMALE\n") && m_app.Load();
    }
    bool Ready() const { return m_bReady; }

private:
    // Takes the list's bare name and adds the extension, so "EA" is stored as EA.IDS.
    bool Add(const char* pszList, const std::string& sText)
    {
        // The bytes are copied from the string's own range, so no terminating zero gets into the
        // list: the RACE text of 25 characters gives 25 bytes.
        return m_app.Add(std::string(pszList) + ".IDS", fixtures::Bytes(sText.begin(), sText.end()));
    }

    // Held by value, so it is constructed before the constructor's body adds to it and ends with
    // this object; keep the object alive for as long as its lists are needed.
    COverrideApplication m_app;
    bool m_bReady = false;
};
