// MessageWindow.h — what the world screen's message window needs in a test world: the pause
// and message texts in a talk table (tools/fixtures TlkWriter from a readable table: "Paused",
// "Unpaused", the refusals, the save's wait, and entries of one, two and three lines), and the
// test font as "NORMAL", so the window's displays wrap and count their visible lines.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/ByteAppend.h"
#include "fixtures/TlkWriter.h"
#include "support/FontFixture.h"
#include "support/TestWorld.h"

constexpr DWORD PAUSETEXTS_ONE_LINE = 0;
constexpr DWORD PAUSETEXTS_TWO_LINES = 1;
constexpr DWORD PAUSETEXTS_THREE_LINES = 2;

inline void AddPauseTexts(CTestWorld& world)
{
    const std::string sTable = "text - 0 0 One line\n"
                               "text - 0 0 First line\\nsecond line\n"
                               "text - 0 0 First line\\nsecond line\\nthird line\n"
                               "at 16321\n"
                               "text - 0 0 Paused\n"
                               "text - 0 0 Unpaused\n"
                               "at 17122\n"
                               "text - 0 0 Not paused\n"
                               "at 19716\n"
                               "text - 0 0 Waiting to save\n"
                               "at 20701\n"
                               "text - 0 0 No permission to pause\n";
    std::vector<fixtures::TlkEntry> aEntries;
    std::string sError;
    ASSERT_TRUE(fixtures::ParseTlkTable(sTable, aEntries, &sError)) << sError;
    const std::string sTlk = world.Resources().Folder().Path() + "../pause.tlk";
    ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
    EXPECT_TRUE(world.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
}

// Before the world's folder is loaded (the displays take their font when they are made).
inline void AddMessageWindowFont(CTestWorld& world)
{
    const fixtures::FontFiles font = TestFontFiles();
    EXPECT_TRUE(world.Resources().Add("NORMAL.BAM", font.bam));
    EXPECT_TRUE(world.Resources().Add("NORMAL.BAH", font.bah));
}
