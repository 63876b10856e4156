// Matching a candidate type against a pattern selector: the allegiance and class groups,
// the alignment halves, names without blanks or case, instance ids and the default type.
#include <gtest/gtest.h>

#include "Tarsen/scripts/CAIObjectType.h"

namespace {

// Sets the allegiance alone; the other fields keep the constructor's defaults, so the allegiance
// decides the match.
CAIObjectType EnemyAlly(BYTE nEnemyAlly)
{
    return CAIObjectType(nEnemyAlly);
}

// With dwMask left at 0 the constructor derives the bit from the class; a non-zero mask describes
// a multi-class candidate, such as class 1 with 0x3.
CAIObjectType OfClass(BYTE nClass, DWORD dwMask = 0)
{
    return CAIObjectType(0, 0, 0, 0, nClass, 0, 0, 0, -1, 0, dwMask);
}

// The alignment's two hex digits are matched separately, and a zero digit in the pattern accepts
// any value there: 0x20 takes 0x21 and 0x23, 2 takes 0x32, but 0x22 needs both digits.
CAIObjectType OfAlignment(BYTE nAlignment)
{
    return CAIObjectType(0, 0, 0, 0, 0, 0, 0, nAlignment);
}

// Keeps the name as written, blanks and case included, so that ignoring them is left to Matches.
// An instance of -1 stands for no particular object.
CAIObjectType Named(const char* pszName, LONG nInstance = -1)
{
    CAIObjectType type(0, 0, 0, 0, 0, 0, 0, 0, nInstance);
    type.m_sName = pszName;
    return type;
}

} // namespace

// Runs each candidate through Matches against one pattern. Most rows vary a single field and leave
// the others at values that do not restrict the match, so a wrong result points at one rule.
TEST(CAIObjectType, MatchesPatternsByGroupsNamesAndIds)
{
    struct Case {
        const char* pszName;
        // The two sides are not interchangeable: groups are read from the pattern. Candidate 77
        // fits pattern 126, which stands for a group, whereas a pattern of 5 takes only 5.
        CAIObjectType candidate;
        CAIObjectType pattern;
        // These flags matter for the default type, INACTIVE. It fits the empty pattern only when
        // allowed, and exclusion wins both over that permission and over a pattern naming its own
        // allegiance, 127. NOONE refuses the empty pattern even with the default allowed.
        BOOL bAllowDefault, bExcludeDefault;
        bool bMatches;
    };
    // Allegiance rows sit on both sides of each group's limit: 30 and 31, 199 and 200. Class rows
    // go through the mask: class 5 has bit 0x10, which group 205 accepts, and class 2 has 0x2,
    // which it refuses; mask 0x1 against 0x6 shares no bit. In the id rows the ids always differ,
    // 9 against 7, so the names decide: both empty or equal without case match, "Bob" against an
    // empty name does not.
    const Case aCases[] = {
        {"EA 4 takes 0", EnemyAlly(0), EnemyAlly(4), FALSE, FALSE, true},
        {"EA 4 takes 30", EnemyAlly(30), EnemyAlly(4), FALSE, FALSE, true},
        {"EA 4 refuses 31", EnemyAlly(31), EnemyAlly(4), FALSE, FALSE, false},
        {"EA 30 takes 2", EnemyAlly(2), EnemyAlly(30), FALSE, FALSE, true},
        {"EA 30 refuses 31", EnemyAlly(31), EnemyAlly(30), FALSE, FALSE, false},
        {"EA 31 takes 255", EnemyAlly(255), EnemyAlly(31), FALSE, FALSE, true},
        {"EA 31 refuses 30", EnemyAlly(30), EnemyAlly(31), FALSE, FALSE, false},
        {"EA 199 takes 0", EnemyAlly(0), EnemyAlly(199), FALSE, FALSE, true},
        {"EA 199 refuses 200", EnemyAlly(200), EnemyAlly(199), FALSE, FALSE, false},
        {"EA 200 takes 255", EnemyAlly(255), EnemyAlly(200), FALSE, FALSE, true},
        {"EA 200 refuses 199", EnemyAlly(199), EnemyAlly(200), FALSE, FALSE, false},
        {"EA 255 takes 200", EnemyAlly(200), EnemyAlly(255), FALSE, FALSE, true},
        {"EA 126 takes 77", EnemyAlly(77), EnemyAlly(126), FALSE, FALSE, true},
        {"EA 5 takes 5", EnemyAlly(5), EnemyAlly(5), FALSE, FALSE, true},
        {"EA 5 refuses 6", EnemyAlly(6), EnemyAlly(5), FALSE, FALSE, false},
        {"General differs", CAIObjectType(0, 3), CAIObjectType(0, 2), FALSE, FALSE, false},
        {"Class 205 by mask 0x10", OfClass(5), OfClass(205), FALSE, FALSE, true},
        {"Class 205 refuses mask 0x2", OfClass(2), OfClass(205), FALSE, FALSE, false},
        {"Class 209 takes class 10", OfClass(10), OfClass(209), FALSE, FALSE, true},
        {"Class 209 refuses class 1", OfClass(1), OfClass(209), FALSE, FALSE, false},
        {"Class 2 in a multi-class mask", OfClass(1, 0x3), OfClass(2), FALSE, FALSE, true},
        {"Class 3 refuses class 2", OfClass(2), OfClass(3), FALSE, FALSE, false},
        {"Class 12 passes any", OfClass(3), OfClass(12), FALSE, FALSE, true},
        {"class masks share no bit", OfClass(1), OfClass(0, 0x6), FALSE, FALSE, false},
        {"Alignment 0x20 takes 0x21", OfAlignment(0x21), OfAlignment(0x20), FALSE, FALSE, true},
        {"Alignment 0x20 takes 0x23", OfAlignment(0x23), OfAlignment(0x20), FALSE, FALSE, true},
        {"Alignment 0x20 refuses 0x12", OfAlignment(0x12), OfAlignment(0x20), FALSE, FALSE, false},
        {"Alignment 2 takes 0x32", OfAlignment(0x32), OfAlignment(2), FALSE, FALSE, true},
        {"Alignment 2 refuses 0x13", OfAlignment(0x13), OfAlignment(2), FALSE, FALSE, false},
        {"Alignment 0x22 refuses 0x21", OfAlignment(0x21), OfAlignment(0x22), FALSE, FALSE, false},
        {"name without the blank, other case", Named("doorone"), Named("Door One"), FALSE, FALSE, true},
        {"name differs", Named("DoorTwo"), Named("Door One"), FALSE, FALSE, false},
        {"id 7, empty names, candidate 9", Named("", 9), Named("", 7), FALSE, FALSE, true},
        {"id 7 refuses a named 9", Named("Bob", 9), Named("", 7), FALSE, FALSE, false},
        {"bound name finds the object made again", Named("bob", 9), Named("BOB", 7), FALSE, FALSE, true},
        {"default type, empty pattern", CAIObjectType::INACTIVE, CAIObjectType::ANYONE, FALSE, FALSE, false},
        {"default type, allowed", CAIObjectType::INACTIVE, CAIObjectType::ANYONE, TRUE, FALSE, true},
        {"default type, excluded", CAIObjectType::INACTIVE, CAIObjectType::ANYONE, TRUE, TRUE, false},
        {"default type, its own EA excluded", CAIObjectType::INACTIVE, EnemyAlly(127), FALSE, TRUE, false},
        {"default type, its own EA", CAIObjectType::INACTIVE, EnemyAlly(127), FALSE, FALSE, true},
        {"none matches none", CAIObjectType::NOONE, CAIObjectType::NOONE, FALSE, FALSE, true},
        {"none refuses the empty pattern", CAIObjectType::NOONE, CAIObjectType::ANYONE, TRUE, FALSE, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Matches hands back a BOOL; comparing with FALSE turns any non-zero result into true
        // before it meets the bool in the table.
        EXPECT_EQ(c.candidate.Matches(c.pattern, c.bAllowDefault, c.bExcludeDefault) != FALSE, c.bMatches);
    }
}
