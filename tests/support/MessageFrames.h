// MessageFrames.h — game-message frames for the tests: a message's whole frame as the
// dispatcher would send it, the writer's frame of a description, and description lines for
// the shared records.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tarsen/messages/CMessage.h"
#include "Tarsen/messages/CMessageFactory.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "fixtures/GameMessageWriter.h"

// The header and the payload Marshal writes into a marshal buffer; empty when it writes none.
inline std::vector<BYTE> MarshalFrame(CMessage& message)
{
    std::vector<BYTE> aBuffer(CMESSAGE_STATICBUFFERSIZE);
    BYTE* pData = aBuffer.data();
    DWORD nSize = 0;
    message.Marshal(&pData, &nSize);
    if (nSize == 0)
        return {};
    std::vector<BYTE> aFrame{CMESSAGE_MARKER, message.GetMsgType(), message.GetMsgSubType()};
    aFrame.insert(aFrame.end(), pData, pData + nSize);
    return aFrame;
}

inline std::vector<BYTE> WrittenFrame(const std::string& sDescription,
                                      fixtures::GameMessageFault fault = fixtures::GameMessageFault::None)
{
    fixtures::Bytes frame;
    std::string sError;
    EXPECT_TRUE(fixtures::WriteGameMessage(sDescription, frame, fault, &sError)) << sError;
    return std::vector<BYTE>(frame.begin(), frame.end());
}

// The frame of a message marshalled on its sending side; it must be nLength bytes, the writer's
// bytes of sDescription.
inline std::vector<BYTE> SentFrameOf(CMessage& message, size_t nLength, const std::string& sDescription)
{
    const std::vector<BYTE> aFrame = MarshalFrame(message);
    EXPECT_EQ(aFrame.size(), nLength);
    EXPECT_EQ(aFrame, WrittenFrame(sDescription));
    return aFrame;
}

// The description with every "%T" replaced by the object pair (player, object).
inline std::string WithPair(std::string s, LONG nPlayer, LONG nObject)
{
    const std::string sPair = "pair " + std::to_string(nPlayer) + " " + std::to_string(nObject);
    for (size_t n = s.find("%T"); n != std::string::npos; n = s.find("%T"))
        s.replace(n, 2, sPair);
    return s;
}

// A frame read as the receive step reads it; null, and a test failure, when it is refused.
inline std::unique_ptr<CMessage> ReadFrame(const std::vector<BYTE>& aFrame)
{
    std::unique_ptr<CMessage> pMessage(CMessageFactory::Create(aFrame[2]));
    EXPECT_NE(pMessage, nullptr);
    if (pMessage != nullptr && !pMessage->Unmarshal(aFrame.data(), (DWORD)aFrame.size())) {
        ADD_FAILURE() << pMessage->GetRefusal();
        pMessage.reset();
    }
    return pMessage;
}

// A frame the receive step must refuse, with a reason for the log.
inline void ExpectRefusedFrame(const std::vector<BYTE>& aFrame)
{
    std::unique_ptr<CMessage> pMessage(CMessageFactory::Create(aFrame[2]));
    ASSERT_NE(pMessage, nullptr);
    EXPECT_FALSE(pMessage->Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
    EXPECT_NE(pMessage->GetRefusal(), nullptr);
}

// A selector with every type field set apart (the values the Object line writes).
inline CAIObjectType TestSelector(const char* pszName, LONG nInstance)
{
    CAIObjectType type;
    type.m_sName = pszName;
    type.m_nEnemyAlly = 2;
    type.m_nGeneral = 3;
    type.m_nRace = 4;
    type.m_nSubRace = 5;
    type.m_nClass = 6;
    type.m_nSpecific = 7;
    type.m_nGender = 8;
    type.m_nAlignment = 9;
    type.m_nAVClass = 10;
    type.m_dwClassMask = 0x401;
    type.m_nInstance = nInstance;
    for (int i = 0; i < CAIOBJECTTYPE_CHAIN_LENGTH; ++i)
        type.m_aSpecialCase[i] = (BYTE)(i + 1);
    return type;
}

// The description line of TestSelector with its instance written as the pair.
inline std::string ObjectLine(const char* pszName, LONG nPlayer, LONG nObject)
{
    return std::string("object ") + (*pszName ? pszName : "-") + " 2 3 4 5 6 7 8 9 10 0x401 " +
           std::to_string(nPlayer) + " " + std::to_string(nObject) + " 1 2 3 4 5\n";
}
