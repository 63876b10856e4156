// Static animations loaded from an area file: where they stand and start, when they advance,
// the frame flags they draw with and the record they write back.
#include <gtest/gtest.h>

#include "Tarsen/areas/CGameStatic.h"
#include "fixtures/AnimationWriter.h"
#include "support/LoadedArea.h"

namespace {

// Describes one static object for a test to load or write out. Tests change further fields of the
// returned value, such as height or hours, before handing it on.
fixtures::AreaObject Statue(uint16_t x, uint16_t y, uint32_t dwFlags, const std::string& sBam = "")
{
    fixtures::AreaObject o;
    o.kind = fixtures::AreaObjectKind::Static;
    o.sName = "Statue";
    o.x = x;
    o.y = y;
    o.dwFlags = dwFlags;
    o.statics.bWritten = true;
    o.statics.sBam = sBam;
    return o;
}

// Loads an area that holds just the given statue and keeps a pointer to the object made from it.
// With nFrames above 0 it first supplies animation files under the statue's own sBam; with 0 it
// supplies none, so a name without files behind it gives the missing animation case.
struct CStaticWorld : CLoadedArea {
    explicit CStaticWorld(const fixtures::AreaObject& statue, int nFrames = 0)
    {
        if (nFrames > 0) {
            fixtures::AnimationCells cells;
            cells.sPrefix = statue.statics.sBam;
            cells.aSuffixes = {""};
            cells.nFrames = nFrames;
            for (const auto& [sFile, data] : fixtures::WriteAnimationCells(cells))
                Add(sFile, data);
        }
        fixtures::AreaFile area;
        area.aObjects.push_back(statue);
        Load(area);
        pStatic = First<CGameStatic>();
    }
    // Saves the area again and cuts out the 76 bytes of its first static record, which is the
    // statue's because the area holds one object.
    fixtures::Bytes SavedRecord()
    {
        const fixtures::Bytes file = SavedAreaFile(pArea);
        // The table's offset is stored low byte first, so bytes 9C 02 00 00 give 0x29C, or 668.
        // The top byte is widened before its shift because a value of 0x80 or more would reach the
        // sign bit of an int.
        const size_t nAt = file[0xC0] | file[0xC1] << 8 | file[0xC2] << 16 | (size_t)file[0xC3] << 24;
        return fixtures::Bytes(file.begin() + (ptrdiff_t)nAt, file.begin() + (ptrdiff_t)(nAt + 76));
    }

    CGameStatic* pStatic = nullptr;
};

} // namespace

TEST(CGameStatic, StandsAtItsFootAndIsDrawnAtItsPoint)
{
    fixtures::AreaObject statue = Statue(40, 200, CGameStatic::FLAG_ON);
    statue.statics.nHeight = 10;
    CStaticWorld w(statue);
    ASSERT_NE(w.pStatic, nullptr);
    // The height moves the foot down from the file's point: 200 + 10 = 210. Drawing takes it off
    // again, which is why m_ptDrawn.y is 200.
    EXPECT_EQ(w.pStatic->m_pos.y, 210);
    EXPECT_EQ(w.pStatic->m_posZ, 10);
    EXPECT_EQ(w.pStatic->m_ptDrawn.y, 200);
    EXPECT_EQ(w.pStatic->GetVertListType(), CGameObject::LIST_FRONT);
    // The record must hold the drawn y, 200. If the foot's 210 were written, each load and save
    // would lower the statue by another 10.
    const fixtures::Bytes record = w.SavedRecord();
    EXPECT_EQ(record[0x22] | record[0x23] << 8, 200);
}

TEST(CGameStatic, StartFrameComesFromItsPoint)
{
    EXPECT_EQ(CGameStatic::StartFrame(10, 60, 20), 6);
    EXPECT_EQ(CGameStatic::StartFrame(100, 100, 5), 3);
    // Cycles of one frame or none have only frame 0 to start at, whatever the point.
    EXPECT_EQ(CGameStatic::StartFrame(10, 60, 1), 0);
    EXPECT_EQ(CGameStatic::StartFrame(10, 60, 0), 0);
    // Through the loader, with a cycle of 20 frames and with none.
    CStaticWorld w(Statue(10, 60, CGameStatic::FLAG_ON, "STATUE"), 20);
    ASSERT_NE(w.pStatic, nullptr);
    EXPECT_EQ(w.pStatic->m_nCurrentFrame, 6);
    // No frame count is passed, so no files exist for this name and the loader has no cycle to
    // choose from.
    CStaticWorld missing(Statue(10, 60, CGameStatic::FLAG_ON, "NOSUCH"));
    EXPECT_EQ(missing.pStatic->m_nCurrentFrame, 0);
}

TEST(CGameStatic, UpdatesOnlyWhenOnInItsHoursAndNotFrozen)
{
    struct Case {
        const char* pszName;
        uint32_t dwFlags;
        uint32_t dwHours;
        bool bTimeStop;
        BOOL bUpdates;
        bool bAdvances;
    };
    // Being due and advancing are separate answers. A frozen statue, or one under another object's
    // time stop, is still due, but its update leaves the frame alone.
    const Case aCases[] = {
        {"on", CGameStatic::FLAG_ON, 0xFFFFFF, false, TRUE, true},
        {"off", 0, 0xFFFFFF, false, FALSE, false},
        {"active hours 0", CGameStatic::FLAG_ON, 0, false, FALSE, false},
        {"frozen", CGameStatic::FLAG_ON | CGameStatic::FLAG_FROZEN, 0xFFFFFF, false, TRUE, false},
        {"another object's time stop", CGameStatic::FLAG_ON, 0xFFFFFF, true, TRUE, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::AreaObject statue = Statue(0, 0, c.dwFlags, "STATUE");
        statue.statics.dwHours = c.dwHours;
        // Eight frames let one advance show as a changed frame number.
        CStaticWorld w(statue, 8);
        ASSERT_NE(w.pStatic, nullptr);
        w.world.Game().m_bTimeStop = c.bTimeStop;
        // 12345 stands for an object other than the statue, so the statue does not own the time
        // stop.
        w.world.Game().m_nTimeStopObjectId = c.bTimeStop ? 12345 : -1;
        // Taken before the update because the start frame depends on the point and need not be 0.
        const SHORT nFrame = w.pStatic->m_nCurrentFrame;
        // As the area runs it: the update only when due.
        const BOOL bDue = w.pStatic->ShouldUpdate(TRUE, (DWORD)w.pStatic->GetId());
        EXPECT_EQ(bDue, c.bUpdates);
        if (bDue)
            w.pStatic->AIUpdate();
        EXPECT_EQ(w.pStatic->m_nCurrentFrame != nFrame, c.bAdvances);
    }
}

TEST(CGameStatic, FrameFlagsByItsSettings)
{
    struct Case {
        const char* pszName;
        DWORD dwFlags;
        WORD nTransparency;
        BOOL b3d;
        DWORD dwRender;
        DWORD dwBlt;
    };
    const DWORD B = CGameStatic::FLAG_BLENDED, T = CGameStatic::FLAG_TINTED;
    // Both functions agree in the first four rows. Tinting adds 0x30000 to the opaque 0x101; in
    // OpenGL the render flags keep only 0x20000 of that, while the blit flags keep it all and gain
    // the top bit.
    const Case aCases[] = {
        {"opaque", 0, 0, FALSE, 0x101, 0x101},
        {"blended", B, 0, FALSE, 0x88, 0x88},
        {"translucent", 0, 0x40, FALSE, 0x82, 0x82},
        {"tinted", T, 0, FALSE, 0x30101, 0x30101},
        {"tinted in OpenGL", T, 0, TRUE, 0x20101, 0x80030101},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(CGameStatic::GetRenderFlags(c.dwFlags, c.nTransparency, c.b3d), c.dwRender);
        EXPECT_EQ(CGameStatic::GetBltFlags(c.dwFlags, c.nTransparency, c.b3d), c.dwBlt);
    }
}

TEST(CGameStatic, WritesItsRecordBackByteForByte)
{
    fixtures::AreaObject statue = Statue(10, 60, CGameStatic::FLAG_ON | CGameStatic::FLAG_TINTED, "STATUE");
    // A negative height, a transparency filling both bytes and a cycle other than 0 would show up
    // a field that is narrowed, clamped or reset between loading and saving.
    statue.statics.nHeight = -4;
    statue.statics.nTransparency = 0x1234;
    statue.statics.nCycle = 3;
    fixtures::AreaFile area;
    area.aObjects.push_back(statue);
    // The expected bytes come straight from the fixture writer, without passing through the game's
    // loader or saver.
    const fixtures::Bytes file = fixtures::WriteAreaFile(area);
    const size_t nAt = file[0xC0] | file[0xC1] << 8 | file[0xC2] << 16 | (size_t)file[0xC3] << 24;
    const fixtures::Bytes original(file.begin() + (ptrdiff_t)nAt, file.begin() + (ptrdiff_t)(nAt + 76));
    CStaticWorld w(statue, 8);
    EXPECT_EQ(w.SavedRecord(), original);
    // A message's change goes back with it, and nothing else.
    w.pStatic->m_dwFlags |= CGameStatic::FLAG_FROZEN;
    fixtures::Bytes frozen = original;
    // The flags begin at 0x34 with their low byte first, so setting the bit in this one byte
    // matches the change to m_dwFlags.
    frozen[0x34] |= CGameStatic::FLAG_FROZEN;
    EXPECT_EQ(w.SavedRecord(), frozen);
}
