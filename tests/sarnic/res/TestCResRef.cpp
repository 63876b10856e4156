// Resource names: the normalised 8 bytes every assignment stores, comparisons with texts
// of any length, and the conversions that never read past the 8 bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sarnic/res/CResRef.h"

namespace {

// The length is given outright because a name may have NULs inside the 8 bytes or none at all; a
// string built from the pointer alone would stop early or run on.
std::string Bytes(const CResRef& ref)
{
    return std::string((const char*)ref.GetResRef(), CRESREF_LENGTH);
}

// The 8 bytes written out, NUL padding included.
std::string Padded(const char* pszName)
{
    std::string s(pszName);
    s.resize(CRESREF_LENGTH, '\0');
    return s;
}

} // namespace

TEST(CResRef, StoresTheNormalisedName)
{
    // Bytes behind the first NUL must not survive: names are compared and hashed over all 8 bytes,
    // so leftovers would make two equal names differ.
    const BYTE aRawWithTail[8] = {'s', 'w', 'o', 'r', 'd', 0, 'x', 'y'};
    const BYTE aRawFull[8] = {'a', 'r', '0', '6', '0', '1', 'z', 'z'};
    const BYTE aRawEmpty[8] = {0, 'q', 'q', 0, 0, 0, 0, 'q'};
    struct Case {
        const char* pszName;
        CResRef ref;
        std::string sBytes;
    };
    // The literal with the high bytes is split before the b because a hexadecimal escape would
    // otherwise take that letter as one more digit.
    const Case aCases[] = {
        {"short text", CResRef("ar0601"), Padded("AR0601")},
        {"long text cut to 8", CResRef("ThisNameIsLong"), "THISNAME"},
        {"string object", CResRef(CString("ThisNameIsLong")), "THISNAME"},
        {"short string object", CResRef(CString("mus_01")), Padded("MUS_01")},
        {"other bytes unchanged", CResRef("a_#*9\xE4\xC4" "b"), "A_#*9\xE4\xC4" "B"},
        {"empty text", CResRef(""), Padded("")},
        {"null text", CResRef((LPCSTR)nullptr), Padded("")},
        {"default", CResRef(), Padded("")},
        {"raw name, bytes after the NUL dropped", CResRef(aRawWithTail), Padded("SWORD")},
        {"raw name without NUL", CResRef(aRawFull), "AR0601ZZ"},
        {"raw name starting with NUL", CResRef(aRawEmpty), Padded("")},
        {"joined", [] { CResRef r("ar1000"); r += "n"; return r; }(), Padded("AR1000N")},
        {"joined and cut", [] { CResRef r("ABCDEFG"); r += "xyz"; return r; }(), "ABCDEFGX"},
        {"joined to a full name", [] { CResRef r("ABCDEFGH"); r += "I"; return r; }(), "ABCDEFGH"},
        {"joined to nothing", [] { CResRef r; r += "low"; return r; }(), Padded("LOW")},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(Bytes(c.ref), c.sBytes);
    }

    CResRef ref("old");
    // The result of += is copied here, which shows that it yields the joined name and not the old
    // one.
    CResRef joined = (ref += "er");
    EXPECT_EQ(Bytes(joined), Padded("OLDER"));
    ref = "ThisNameIsLong";
    EXPECT_EQ(Bytes(ref), "THISNAME");
    // The name held before fills all 8 bytes, so this also shows that a shorter name clears the
    // rest: the last three bytes must become NUL again.
    ref = aRawWithTail;
    EXPECT_EQ(Bytes(ref), Padded("SWORD"));
    ref = CString("x");
    EXPECT_EQ(Bytes(ref), Padded("X"));
}

TEST(CResRef, ComparesWithTextsWithoutRegardToCase)
{
    struct Case {
        const char* pszName;
        const char* pszRef;
        const char* pszText;
        bool bEqual;
    };
    // A text is judged as the name it would be stored as. Only its first 8 characters count, so
    // abcdefghIJK matches ABCDEFGH, while ABCD differs from ABC because the fourth byte is NUL in
    // one and D in the other.
    const Case aCases[] = {
        {"lower-case text", "ABCDEFGH", "abcdefgh", true},
        {"same text", "ABCDEFGH", "ABCDEFGH", true},
        {"longer text, first 8 match", "ABCDEFGH", "abcdefghIJK", true},
        {"shorter text", "ABCDEFGH", "abcdefg", false},
        {"text one longer than the name", "ABC", "ABCD", false},
        {"text one shorter than the name", "ABCD", "ABC", false},
        {"short names", "ABC", "abc", true},
        {"empty name, empty text", "", "", true},
        {"empty name, some text", "", "A", false},
        {"some name, empty text", "ABC", "", false},
        {"only ASCII folds", "\xE4", "\xC4", false},
        {"high bytes equal themselves", "\xE4x", "\xE4X", true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CResRef ref(c.pszRef);
        EXPECT_EQ(ref == c.pszText, c.bEqual);
        // Both operators are checked for every case, with a plain text and with a string object,
        // since they must stay exact opposites.
        EXPECT_EQ(ref != c.pszText, !c.bEqual);
        EXPECT_EQ(ref == CString(c.pszText), c.bEqual);
        EXPECT_EQ(ref != CString(c.pszText), !c.bEqual);
    }
    // A null text counts as the empty name, just as it does when a name is made from it.
    EXPECT_TRUE(CResRef() == (LPCSTR)nullptr);
}

TEST(CResRef, ComparesNamesByTheirBytes)
{
    EXPECT_TRUE(CResRef("sword") == CResRef("SWORD"));
    EXPECT_FALSE(CResRef("SWORD") != CResRef("sword"));
    EXPECT_TRUE(CResRef("SWORD") != CResRef("SWORD1"));
    EXPECT_TRUE(CResRef("") == CResRef());
    // The key table hashes the two little-endian halves.
    CResRef ref("ABCDEFGH");
    // The first character is the lowest byte: A is 0x41 and D is 0x44, which gives 0x44434241.
    EXPECT_EQ(ref.GetLow(), 0x44434241u);
    EXPECT_EQ(ref.GetHigh(), 0x48474645u);
    // AB fills only the first two bytes, so the upper half is all padding. That holds only while
    // unused bytes are kept at NUL.
    EXPECT_EQ(CResRef("AB").GetHigh(), 0u);
}

TEST(CResRef, ConvertsWithinItsEightBytes)
{
    struct Case {
        const char* pszName;
        const char* pszRef;
        const char* pszText;
        BOOL bValid;
    };
    const Case aCases[] = {
        {"full name", "ABCDEFGH", "ABCDEFGH", TRUE},
        {"short name", "ar0601", "AR0601", TRUE},
        {"empty", "", "", FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Bytes on both sides of the object catch a read past the name.
        struct {
            char aBefore[8];
            CResRef ref;
            char aAfter[8];
        } guarded;
        // The filling has no NUL. A full name has none either, so a conversion that looked for an
        // end mark would run on into aAfter and return too long a text.
        memset(guarded.aBefore, 'x', sizeof(guarded.aBefore));
        memset(guarded.aAfter, 'x', sizeof(guarded.aAfter));
        // Assigned after the filling, through the normalising assignment; the bytes on both sides
        // keep their x.
        guarded.ref = c.pszRef;

        CString s;
        guarded.ref.GetResRefStr(s);
        EXPECT_EQ(s, c.pszText);
        EXPECT_EQ(guarded.ref.FormatResRef(), c.pszText);
        // This comparison needs a closing NUL, which the 8 bytes of a full name do not contain, so
        // the buffer has to supply one.
        EXPECT_STREQ(guarded.ref.GetResRefBuffer(), c.pszText);
        EXPECT_EQ(guarded.ref.IsValid(), c.bValid);
        // Valid and empty are opposites: only the name without any character is invalid.
        EXPECT_EQ(guarded.ref.IsEmpty(), !c.bValid);

        // Two bytes longer than a name and filled with a value no case contains. Byte 8 must keep
        // it, since the copy writes exactly 8 bytes and adds no NUL.
        BYTE aField[10];
        memset(aField, 0xCC, sizeof(aField));
        guarded.ref.CopyToResRef(aField);
        EXPECT_EQ(std::string((const char*)aField, 8), Bytes(guarded.ref));
        EXPECT_EQ(aField[8], 0xCC);
    }
}
