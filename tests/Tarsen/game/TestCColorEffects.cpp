// The colour lists: their byte forms, their copies, and the calls they make on the animation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CColorEffects.h"
#include "support/ColorRecordingAnimation.h"

namespace {

// A recording animation is put in a sprite, and the tests compare the calls that Apply makes on
// it, kept as text in m_aCalls, with the calls expected. Lists are filled either from bytes by
// Unmarshal or entry by entry with AddTail, and Marshal is checked byte for byte against the same
// layout. The helper gives the sprite ownership of the recorder through reset and returns a plain
// pointer, which is good as long as the sprite lives and keeps that animation.
CColorRecordingAnimation* GiveAnimation(CGameSprite& sprite)
{
    CColorRecordingAnimation* pAnimation = new CColorRecordingAnimation;
    sprite.m_animation.reset(pAnimation);
    return pAnimation;
}

} // namespace

TEST(CColorEffects, RangesFromBytesApplyInOrder)
{
    // Pairs of range and colour. 05 1E becomes "range 5 30", range FF stands for all ranges so FF
    // 02 becomes "all 2", 07 09 makes no call, and 63 is the odd ninth byte without a partner.
    const BYTE aBytes[] = {0x05, 0x1E, 0xFF, 0x02, 0x07, 0x09, 0x03, 0x04, 0x63};
    struct Case {
        const char* pszName;
        DWORD nSize;
        std::vector<std::string> aCalls;
    };
    const Case aCases[] = {
        {"nothing", 0, {}},
        {"05 1E", 2, {"range 5 30"}},
        {"five bytes: two ranges, the fifth byte ignored", 5, {"range 5 30", "all 2"}},
        {"a range of 7 from a peer is dropped", 8, {"range 5 30", "all 2", "range 3 4"}},
        {"a trailing byte is ignored", 9, {"range 5 30", "all 2", "range 3 4"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CColorRanges ranges;
        ranges.Unmarshal(aBytes, c.nSize);
        CGameSprite sprite;
        CColorRecordingAnimation* pAnimation = GiveAnimation(sprite);
        ranges.Apply(&sprite);
        EXPECT_EQ(pAnimation->m_aCalls, c.aCalls);
    }
}

TEST(CColorEffects, EffectsRoundTripUnalignedAndApply)
{
    CColorEffects effects;
    effects.AddTail({2, 255, 0x00112233, 9});
    effects.AddTail({1, 4, 0xFFFFFFFF, 0});
    BYTE* pData = nullptr;
    DWORD nSize = 0;
    effects.Marshal(&pData, &nSize);
    // Marshal hands over an array the caller must free. Holding it here frees it even when the
    // ASSERT below leaves the test early.
    std::unique_ptr<BYTE[]> pOwned(pData);
    ASSERT_EQ(nSize, 16u);
    // The 32-bit value sits at offset 2, lowest byte first, so 0x00112233 is written 33 22 11 00.
    // The last byte pads the entry to 8.
    const BYTE aFirst[8] = {2, 255, 0x33, 0x22, 0x11, 0x00, 9, 0};
    EXPECT_EQ(std::vector<BYTE>(pData, pData + 8), std::vector<BYTE>(aFirst, aFirst + 8));

    // 16 good bytes, a bad entry of 8 and one stray byte make 25. The list must come out with 2
    // entries, neither failing as a whole nor reading past the end.
    std::vector<BYTE> aHostile(pData, pData + nSize);
    const BYTE aBad[8] = {1, 200, 1, 2, 3, 4, 5, 6}; // range 200: dropped
    aHostile.insert(aHostile.end(), aBad, aBad + 8);
    aHostile.push_back(0x77);
    CColorEffects received;
    received.Unmarshal(aHostile.data(), (DWORD)aHostile.size());
    ASSERT_EQ(received.GetCount(), 2);
    CGameSprite sprite;
    CColorRecordingAnimation* pAnimation = GiveAnimation(sprite);
    received.Apply(&sprite);
    EXPECT_EQ(pAnimation->m_aCalls, (std::vector<std::string>{"effect all 2 1122867 9", "effect 1 4 4294967295 0"}));

    // pData still holds the address of the earlier block, so the null below shows that Marshal
    // overwrites both outputs for an empty list.
    CColorEffects empty;
    empty.Marshal(&pData, &nSize);
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(nSize, 0u);
}

TEST(CColorEffects, AssignmentReplacesTheList)
{
    CColorRanges three;
    for (BYTE n = 0; n < 3; ++n)
        three.AddTail({n, (BYTE)(10 + n)});
    CColorRanges five;
    for (BYTE n = 0; n < 5; ++n)
        five.AddTail({6, n});
    // The target starts longer than the source. Appending would give 8 entries and overwriting in
    // place would leave 5.
    five = three;
    ASSERT_EQ(five.GetCount(), 3);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(five.GetAt(n).m_range, three.GetAt(n).m_range);
        EXPECT_EQ(five.GetAt(n).m_color, three.GetAt(n).m_color);
    }
    CColorRange fresh;
    CColorEffect freshEffect;
    EXPECT_EQ(fresh.m_range + fresh.m_color, 0);
    EXPECT_EQ(freshEffect.m_effectType, 255);
    EXPECT_EQ(freshEffect.m_periodLength, 1);
}
