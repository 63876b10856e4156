// The game-message dispatcher's test of received buffers, which the network layer asks
// through the application.
#include <gtest/gtest.h>

#include <vector>

#include "Tarsen/messages/CMessageDispatcher.h"
#include "support/TestApplication.h"

TEST(CMessageDispatcher, KnowsGameMessagesByMarkAndKind)
{
    struct Case { const char* pszName; std::vector<BYTE> aData; BOOL bGame; };
    // A buffer needs the mark 0xFF, the class 'C' and a kind byte. The kind must also be one that
    // is accepted: 2 lies between 0 and 58 and is still turned down.
    const Case aCases[] = {
        {"first kind", {0xFF, 'C', 0}, TRUE},
        {"last kind, with a body", {0xFF, 'C', 58, 1, 2, 3}, TRUE},
        {"kind in the middle", {0xFF, 'C', 27}, TRUE},
        {"kind not a game one", {0xFF, 'C', 2}, FALSE},
        {"kind past the last", {0xFF, 'C', 59}, FALSE},
        {"another mark", {0xFE, 'C', 0}, FALSE},
        {"another class", {0xFF, 'S', 0}, FALSE},
        {"no kind byte", {0xFF, 'C'}, FALSE},
        {"empty", {}, FALSE},
    };
    CTestApplication app;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(app.App().KeepMessageForHost(c.aData.data(), (DWORD)c.aData.size()), c.bGame);
    }
    // The length claims three bytes, so the missing pointer has to be noticed by itself, before
    // anything is read.
    EXPECT_FALSE(CMessageDispatcher::ShouldRedirect(nullptr, 3));
}
