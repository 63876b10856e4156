// Lists keep a POSITION valid until its own node goes: the engine holds positions of
// objects across inserts and removes elsewhere in the list.
#include <gtest/gtest.h>

#include <vector>

#include "platform/CPtrList.h"

namespace {

std::vector<void*> Contents(const CPtrList& list)
{
    std::vector<void*> a;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        a.push_back(list.GetNext(pos));
    return a;
}

} // namespace

TEST(CPtrList, PositionsSurviveChangesElsewhere)
{
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    CPtrList list;
    POSITION posA = list.AddTail(&a);
    POSITION posB = list.AddTail(&b);
    POSITION posC = list.AddTail(&c);
    list.InsertBefore(posB, &d);
    list.InsertAfter(posB, &e);
    list.AddHead(&e);
    EXPECT_EQ(Contents(list), (std::vector<void*>{&e, &a, &d, &b, &e, &c}));

    list.RemoveAt(posA);
    list.RemoveAt(posC);
    list.RemoveHead();
    EXPECT_EQ(list.GetAt(posB), &b);
    EXPECT_EQ(Contents(list), (std::vector<void*>{&d, &b, &e}));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.Find(&b), posB);
    EXPECT_EQ(list.Find(&b, posB), nullptr);
    EXPECT_EQ(list.FindIndex(1), posB);
    EXPECT_EQ(list.FindIndex(3), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
}

TEST(CPtrList, RemovesWhileWalking)
{
    int a[5] = {};
    CPtrList list;
    for (int& n : a)
        list.AddTail(&n);
    // The walk saves the next position before it removes the current node.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        POSITION posCurrent = pos;
        void* p = list.GetNext(pos);
        if (p == &a[0] || p == &a[2] || p == &a[4])
            list.RemoveAt(posCurrent);
    }
    EXPECT_EQ(Contents(list), (std::vector<void*>{&a[1], &a[3]}));
    EXPECT_EQ(list.GetHead(), &a[1]);
    EXPECT_EQ(list.GetTail(), &a[3]);

    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.RemoveHead(), nullptr);
    EXPECT_EQ(list.RemoveTail(), nullptr);
    EXPECT_EQ(list.GetHead(), nullptr);
}
