// Object specifiers: type patterns read through their lists, quoted names, special objects and
// functions of them, with the areas that may follow.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Tarsen/scripts/CScriptCompiler.h"
#include "support/ScriptCompilerLists.h"

namespace {

// Parses object texts directly with ParseObject and compares the type fields, class mask, name,
// special-case chain and area of the object returned. Chain turns the fixed array into a vector so
// that all its places are compared and printed together. The area is compared by its kind, since a
// circle and a rectangle use different members. Each row has its own compiler, so the error text
// holds just that row's messages.
std::vector<int> Chain(const CAIObjectType& object)
{
    return std::vector<int>(object.m_aSpecialCase, object.m_aSpecialCase + CAIOBJECTTYPE_CHAIN_LENGTH);
}

} // namespace

TEST(CScriptCompiler, ObjectsFromPatternsNamesAndFunctions)
{
    CScriptCompilerLists lists;
    ASSERT_TRUE(lists.Ready());
    struct Case {
        const char* pszText;
        // These follow the order of the numbers in a bracketed pattern; places the pattern omits
        // stay 0, except that AVClass takes over the class when it is missing or 0.
        BYTE anFields[9]; // EA, General, Race, Subrace, Class, Specific, Gender,
                          // Alignment, AVClass
        DWORD dwClassMask;
        const char* pszName;
        // The innermost name comes first: Outer(Middle(Inner(Myself))) gives 1, 8, 9, 11. Unused
        // places are 0 and must be written out, because whole vectors are compared. With five
        // places, the sixth name, Fifth, is dropped with a message.
        std::vector<int> aChain;
        // The count of numbers picks the kind: four make a rectangle, three a circle, two a circle
        // of radius 0, and a single one no area.
        DWORD nAreaKind;
        LONG anArea[4]; // circle: x, y, radius; rectangle: left, top, right, bottom
        const char* pszErrors;
    };
    const Case aCases[] = {
        {"", {}, 0, "", {1, 0, 0, 0, 0}, 0, {}, ""},
        {"[ENEMY.0.dwarf]", {255, 0, 4}, 0, "", {0, 0, 0, 0, 0}, 0, {}, ""},
        {"[0.0.0.0.FIGHTER]", {0, 0, 0, 0, 5, 0, 0, 0, 5}, 0x10, "", {0, 0, 0, 0, 0}, 0, {}, ""},
        {"[1.2.3.4.5.6.7.8.9.10.11]",
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         10,
         "",
         {0, 0, 0, 0, 0},
         0,
         {},
         "Too many parameters provided for this object. Line Number:1\n"},
        // 256 keeps its low 8 bits, and a mask of 0 comes from the class.
        {"[0.0.0.0.WIZARD.0.0.0.0.256]", {0, 0, 0, 0, 11, 0, 0, 0, 11}, 0x400, "", {0, 0, 0, 0, 0}, 0, {}, ""},
        {"[0.0.0.255]", {}, 0, "", {0, 0, 0, 0, 0}, 0, {}, ""},
        {"\"BlackTalon\"[10.20.30]",
         {},
         0,
         "BlackTalon",
         {0, 0, 0, 0, 0},
         CAIObjectType::AREA_CIRCLE,
         {10, 20, 30},
         ""},
        {"\"a[1.2.3]\"", {}, 0, "a[1.2.3]", {0, 0, 0, 0, 0}, 0, {}, ""},
        {"\"open", {}, 0, "open", {0, 0, 0, 0, 0}, 0, {}, ""},
        {"[PC][0.0.100.75]", {2}, 0, "", {0, 0, 0, 0, 0}, CAIObjectType::AREA_RECT, {0, 0, 100, 75}, ""},
        {"Myself[5.6]", {}, 0, "", {1, 0, 0, 0, 0}, CAIObjectType::AREA_CIRCLE, {5, 6, 0}, ""},
        {"Myself[5]", {}, 0, "", {1, 0, 0, 0, 0}, 0, {}, ""},
        {"Outer(Middle(Inner(Myself)))", {}, 0, "", {1, 8, 9, 11, 0}, 0, {}, ""},
        {"Fifth(Fourth(Outer(Middle(Inner(Myself)))))",
         {},
         0,
         "",
         {1, 8, 9, 11, 13},
         0,
         {},
         "Too many nested functions. Line Number:1\n"},
        {"Inner([ENEMY])", {255}, 0, "", {8, 0, 0, 0, 0}, 0, {}, ""},
        {"Nowhere(Myself)",
         {},
         0,
         "",
         {1, 255, 0, 0, 0},
         0,
         {},
         "Special Case:Nowhere Not found.  Check for proper brackets. Line "
         "Number:1\n"},
        {"Nobody",
         {},
         0,
         "",
         {255, 0, 0, 0, 0},
         0,
         {},
         "Special Case:Nobody Not found.  Check for proper brackets. Line "
         "Number:1\n"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszText);
        CScriptCompiler compiler;
        // ParseObject is called without a compile step that would count lines, so the number its
        // messages end with is set by hand.
        compiler.m_nLineNumber = 1;
        const CAIObjectType object = compiler.ParseObject(c.pszText);
        // Lists the members in pattern order, so that index i means the same field in both arrays.
        const BYTE anGot[9] = {object.m_nEnemyAlly, object.m_nGeneral,   object.m_nRace,
                               object.m_nSubRace,   object.m_nClass,     object.m_nSpecific,
                               object.m_nGender,    object.m_nAlignment, object.m_nAVClass};
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(anGot[i], c.anFields[i]) << "field " << i;
        EXPECT_EQ(object.m_dwClassMask, c.dwClassMask);
        // No text in the table names a particular instance, so -1 is expected throughout.
        EXPECT_EQ(object.m_nInstance, -1);
        EXPECT_STREQ(object.GetName(), c.pszName);
        EXPECT_EQ(Chain(object), c.aChain);
        EXPECT_EQ(object.m_nAreaKind, c.nAreaKind);
        if (c.nAreaKind == CAIObjectType::AREA_CIRCLE) {
            EXPECT_EQ(object.m_ptCentre.x, c.anArea[0]);
            EXPECT_EQ(object.m_ptCentre.y, c.anArea[1]);
            EXPECT_EQ(object.m_nRadius, c.anArea[2]);
        } else if (c.nAreaKind == CAIObjectType::AREA_RECT) {
            const LONG anRect[4] = {object.m_rArea.left, object.m_rArea.top, object.m_rArea.right,
                                    object.m_rArea.bottom};
            // Both sides are plain arrays of four LONGs without padding, so a byte comparison is
            // exact.
            EXPECT_EQ(0, memcmp(anRect, c.anArea, sizeof(anRect)));
        }
        EXPECT_STREQ(compiler.m_sErrorText, c.pszErrors);
    }
}
