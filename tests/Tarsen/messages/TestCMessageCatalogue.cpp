// The catalogue against the rest of the system: every class the receive factory builds
// answers its row's subtype, kind and type letter; the kind counts; the subtypes without a
// class; and the notes against the dispatcher's own sets and the classes' sender rules.
// Building and destroying every class leaves nothing behind (the debug build's leak check).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Tarsen/messages/CMessageCatalogue.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageFactory.h"
#include "support/TestWorld.h"

namespace {

// Restores the debug switch whatever the test does.
class CUnsentClassesSwitch {
public:
    CUnsentClassesSwitch() : m_bWas(CMessage::s_bAcceptUnsentClasses) {}
    ~CUnsentClassesSwitch() { CMessage::s_bAcceptUnsentClasses = m_bWas; }

private:
    BOOL m_bWas;
};

} // namespace

TEST(CMessageCatalogue, EveryBuiltClassAnswersItsRowsSubtypeKindAndLetter)
{
    CTestWorld world;
    int nRows = 0;
    std::string sMarksToDrop;
    for (const CMessageCatalogueEntry* p = CMessageCatalogue::Begin(); p != CMessageCatalogue::End(); ++p) {
        SCOPED_TRACE(std::to_string(p->m_nSubType) + " " + p->m_pszClass);
        // Rows run in subtype order, 119 left out.
        EXPECT_EQ(p->m_nSubType, nRows < CMESSAGECATALOGUE_NO_CLASS ? nRows : nRows + 1);
        EXPECT_EQ(CMessageCatalogue::Find(p->m_nSubType), p);
        ++nRows;
        std::unique_ptr<CMessage> pMessage(CMessageFactory::Create(p->m_nSubType));
        const bool bMarked = (p->m_dwNotes & CMESSAGECATALOGUE_NOT_BUILT) != 0;
        if (pMessage == nullptr) {
            EXPECT_TRUE(bMarked) << "the factory builds nothing for it";
            continue;
        }
        if (bMarked)
            sMarksToDrop += " " + std::to_string(p->m_nSubType);
        EXPECT_EQ(pMessage->GetMsgSubType(), p->m_nSubType);
        EXPECT_EQ(pMessage->GetCommType(), p->m_nCommType);
        EXPECT_EQ(pMessage->GetMsgType(), 'C');
    }
    EXPECT_EQ(nRows, CMESSAGECATALOGUE_CLASSES);
    // Every class is built: a mark left on a row is out of date.
    EXPECT_EQ(sMarksToDrop, "") << "catalogue rows whose classes exist but keep the mark";
}

TEST(CMessageCatalogue, KindsAreSpreadAsTheClassesAre)
{
    EXPECT_EQ(CMessageCatalogue::CountOfKind(CMESSAGE_TO_CONTROLLER), 26);
    EXPECT_EQ(CMessageCatalogue::CountOfKind(CMESSAGE_HERE_AND_IF_CONTROLLED), 31);
    EXPECT_EQ(CMessageCatalogue::CountOfKind(CMESSAGE_PEERS_IF_CONTROLLED), 20);
    EXPECT_EQ(CMessageCatalogue::CountOfKind(CMESSAGE_HERE_AND_PEERS), 24);
    EXPECT_EQ(CMessageCatalogue::CountOfKind(CMESSAGE_PEERS_ONLY), 20);
}

TEST(CMessageCatalogue, SubtypesWithoutAClassBuildNothingAnd118BuildsItsOwn)
{
    CTestWorld world;
    for (int n : {119, 123, 150, 254, 255}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(CMessageCatalogue::Find((BYTE)n), nullptr);
        std::unique_ptr<CMessage> pMessage(CMessageFactory::Create((BYTE)n));
        EXPECT_EQ(pMessage, nullptr);
    }
    std::unique_ptr<CMessage> p118(CMessageFactory::Create(118));
    ASSERT_NE(p118, nullptr);
    EXPECT_EQ(p118->GetMsgSubType(), 118);
    EXPECT_STREQ(CMessageCatalogue::Find(118)->m_pszClass, "CMessageSetSpellLevelImmunity");
    EXPECT_STREQ(CMessageCatalogue::Find(104)->m_pszClass, "CMessageAddProjectileImmunities");
    // The receive step drops such frames unread, and refuses nothing for them.
    world.SetMode(CTestWorld::Mode::Client);
    world.Game().m_cMultiplayerSettings.SetPlayerID(0, CTestWorld::HOST_PLAYER);
    world.Game().m_cMultiplayerSettings.SetPlayerID(1, CTestWorld::CLIENT_PLAYER);
    for (BYTE n : {(BYTE)119, (BYTE)123, (BYTE)255}) {
        const BYTE aFrame[] = {CMESSAGE_MARKER, CMESSAGE_TYPE_GAME, n, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
        world.App().m_cMessageDispatcher.ReceiveFrame(0, aFrame, sizeof(aFrame));
    }
    EXPECT_EQ(world.App().m_cMessageDispatcher.GetRefusedCount(), 0u);
    EXPECT_TRUE(world.App().m_cMessageDispatcher.GetRunList().IsEmpty());
}

TEST(CMessageCatalogue, NotesAgreeWithTheDispatchersSetsAndTheSenderRules)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::Client);
    CUnsentClassesSwitch restore;
    for (int n = 0; n < 256; ++n) {
        SCOPED_TRACE(n);
        const BYTE nSubType = (BYTE)n;
        const BYTE aFrame[] = {CMESSAGE_MARKER, CMESSAGE_TYPE_GAME, nSubType};
        EXPECT_EQ(CMessageDispatcher::ShouldRedirect(aFrame, sizeof(aFrame)),
                  CMessageCatalogue::Has(nSubType, CMESSAGECATALOGUE_REDIRECTED));
        EXPECT_EQ(CMessageDispatcher::RunsWhileDeferring(nSubType),
                  CMessageCatalogue::Has(nSubType, CMESSAGECATALOGUE_RUNS_WHILE_DEFERRING));
        EXPECT_EQ(CMessageDispatcher::DroppedWhileDeferring(nSubType),
                  CMessageCatalogue::Has(nSubType, CMESSAGECATALOGUE_DROPPED_WHILE_DEFERRING));
        std::unique_ptr<CMessage> pMessage(CMessageFactory::Create(nSubType));
        if (pMessage == nullptr)
            continue;
        // A class that no machine sends is refused from everyone unless the debug switch
        // lets it through; a class that does not hang on the switch has senders.
        CMessage::s_bAcceptUnsentClasses = FALSE;
        const BOOL bRefused = !pMessage->MayRunFrom(CTestWorld::HOST_PLAYER);
        CMessage::s_bAcceptUnsentClasses = TRUE;
        const BOOL bHangsOnSwitch = bRefused && pMessage->MayRunFrom(CTestWorld::HOST_PLAYER);
        if (CMessageCatalogue::Has(nSubType, CMESSAGECATALOGUE_NO_SENDER)) {
            EXPECT_TRUE(bRefused);
        } else {
            EXPECT_FALSE(bHangsOnSwitch);
        }
    }
    // The redirected subtypes all act where their target is controlled, but the state delta.
    for (const CMessageCatalogueEntry* p = CMessageCatalogue::Begin(); p != CMessageCatalogue::End(); ++p)
        if ((p->m_dwNotes & CMESSAGECATALOGUE_REDIRECTED) != 0 && p->m_nSubType != 57) {
            EXPECT_EQ(p->m_nCommType, CMESSAGE_TO_CONTROLLER) << (int)p->m_nSubType;
        }
}

TEST(CMessageCatalogue, EveryClassIsBuiltAndDestroyedWithNothingLeft)
{
    CTestWorld world;
    for (const CMessageCatalogueEntry* p = CMessageCatalogue::Begin(); p != CMessageCatalogue::End(); ++p) {
        CMessage* pMessage = CMessageFactory::Create(p->m_nSubType);
        if (pMessage == nullptr)
            continue;
        // A received message is described in the trace before it is dropped.
        EXPECT_FALSE(pMessage->Describe().IsEmpty()) << (int)p->m_nSubType;
        delete pMessage;
    }
    world.ExpectNoHolds();
}

TEST(CMessageCatalogue, EveryClassFitsTheReceiveStepsTemporaryAndASecondOneLivesApart)
{
    CTestWorld world;
    CMessage* pFirst = CMessageFactory::CreateTemporary(0);
    ASSERT_NE(pFirst, nullptr);
    const void* pStorage = pFirst;
    // While the temporary is held, another message is an object of its own.
    CMessage* pSecond = CMessageFactory::CreateTemporary(5);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE((const void*)pSecond, pStorage);
    delete pSecond;
    delete pFirst;
    for (const CMessageCatalogueEntry* p = CMessageCatalogue::Begin(); p != CMessageCatalogue::End(); ++p) {
        CMessage* pMessage = CMessageFactory::CreateTemporary(p->m_nSubType);
        if (pMessage == nullptr)
            continue;
        EXPECT_EQ((const void*)pMessage, pStorage) << (int)p->m_nSubType;
        EXPECT_LE(CMessageFactory::GetTemporaryBytes(), CMESSAGEFACTORY_TEMPORARY_BYTES);
        delete pMessage;
    }
}
