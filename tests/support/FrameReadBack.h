// FrameReadBack.h — a game message sent between the machines of a CTestPeers session in a
// table test: made on one machine, its frame checked against the writer's bytes, read back on
// the other and framed again to the same bytes.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/messages/CMessage.h"
#include "support/MessageFrames.h"
#include "support/TestPeers.h"

// A row of such a table: the message made for a target, the writer's description of its
// frame ("%T" the target's pair), the frame's length and whether it carries the target.
struct CFrameRow {
    const char* pszName;
    std::function<CMessage*(LONG nTarget)> make;
    std::string sDescription;
    size_t nLength;
    bool bTarget;
};

// The message made on `from`: its frame, which must be the writer's bytes of sDescription at
// nLength, read back on `to`; null, with the failure added, when it is refused.
inline std::unique_ptr<CMessage> ReadBackOn(CTestPeers& peers, CTestWorld& from, CTestWorld& to,
                                            const std::function<CMessage*()>& make, size_t nLength,
                                            const std::string& sDescription, std::vector<BYTE>& aFrame)
{
    peers.On(from);
    std::unique_ptr<CMessage> pSent(make());
    aFrame = SentFrameOf(*pSent, nLength, sDescription);
    peers.On(to);
    return ReadFrame(aFrame);
}

// Each row made on the host for its creature nHostId (describe puts that target into the
// row's description) and read back on the client, where a row's target is the client's copy
// nClientId, and framed again to the same bytes.
inline void ExpectRowsReadBackOnTheClient(CTestPeers& peers, LONG nHostId, LONG nClientId,
                                          const std::vector<CFrameRow>& aRows,
                                          const std::function<std::string(const std::string&)>& describe)
{
    for (const CFrameRow& row : aRows) {
        SCOPED_TRACE(row.pszName);
        std::vector<BYTE> aFrame;
        const std::unique_ptr<CMessage> pBack = ReadBackOn(
            peers, peers.Host(), peers.Client(), [&] { return row.make(nHostId); }, row.nLength,
            describe(row.sDescription), aFrame);
        ASSERT_NE(pBack, nullptr);
        if (row.bTarget) {
            EXPECT_EQ(pBack->m_targetId, nClientId);
        }
        EXPECT_EQ(MarshalFrame(*pBack), aFrame);
    }
}

// A row of a table of frames the receive step must refuse: the writer's description and the
// fault it writes into the frame.
struct CRefusedFrameRow {
    const char* pszName;
    std::string sFrame;
    fixtures::GameMessageFault fault;
};

// Each row's frame, the writer's bytes of its description as describe gives it (the
// description itself when describe is empty) with the row's fault, refused by the receive step.
inline void ExpectRowsRefused(const std::vector<CRefusedFrameRow>& aRows,
                              const std::function<std::string(const std::string&)>& describe = nullptr)
{
    for (const CRefusedFrameRow& row : aRows) {
        SCOPED_TRACE(row.pszName);
        ExpectRefusedFrame(WrittenFrame(describe ? describe(row.sFrame) : row.sFrame, row.fault));
    }
}

// A row of a table of session frames: the frame, the machine it reaches (the host or the
// client) and the player slot it comes from.
struct CSessionFrameRow {
    const char* pszName;
    bool bOnHost;
    int nSlot;
    std::vector<BYTE> aFrame;
};
