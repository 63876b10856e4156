#include "Tarsen/effects/CTimedObjectList.h"

#include <gtest/gtest.h>

#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CTimedObject.h"
#include "support/TestWorld.h"

namespace {

// Finishes, expires or kills the creature on the update given; counts its updates and its
// deletion.
class CStepObject : public CTimedObject {
public:
    enum class Ends { Finishes, Expires, Kills, Never };
    CStepObject(Ends ends, int nOnUpdate, std::vector<int>& aDeleted, int nName)
        : m_ends(ends), m_nOnUpdate(nOnUpdate), m_aDeleted(aDeleted), m_nName(nName) {}
    ~CStepObject() override { m_aDeleted.push_back(m_nName); }
    void Update(CGameSprite* pSprite, LONG) override
    {
        if (++m_nUpdates != m_nOnUpdate)
            return;
        if (m_ends == Ends::Finishes)
            m_bFinished = 1;
        else if (m_ends == Ends::Expires)
            m_bExpired = 1;
        else if (m_ends == Ends::Kills)
            pSprite->m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
    }
    int m_nUpdates = 0;

private:
    Ends m_ends;
    int m_nOnUpdate;
    std::vector<int>& m_aDeleted;
    int m_nName;
};

} // namespace

TEST(CTimedObjectList, DropsWhatEndsInTheSamePass)
{
    CTestWorld world;
    std::vector<int> aDeleted; // outlives the creature, which deletes what is left
    CGameSprite sprite;
    CTimedObjectList& list = sprite.m_timedObjects;
    using Ends = CStepObject::Ends;
    list.Add(new CStepObject(Ends::Expires, 1, aDeleted, 1));
    list.Add(new CStepObject(Ends::Finishes, 2, aDeleted, 2));
    CStepObject* pKeeps = new CStepObject(Ends::Never, 0, aDeleted, 3);
    list.Add(pKeeps);
    CStepObject* pFinished = new CStepObject(Ends::Never, 0, aDeleted, 4);
    pFinished->m_bFinished = 1; // already done: deleted without an update
    list.Add(pFinished);
    list.Update(&sprite, 0);
    EXPECT_EQ(aDeleted, (std::vector<int>{1, 4}));
    EXPECT_EQ(list.GetCount(), 2);
    list.Update(&sprite, 0);
    EXPECT_EQ(aDeleted, (std::vector<int>{1, 4, 2}));
    EXPECT_EQ(pKeeps->m_nUpdates, 2);
    EXPECT_EQ(list.GetPasses(), 2u);

    // A creature that dies in an update stops the pass, uncounted.
    CStepObject* pKiller = new CStepObject(Ends::Kills, 1, aDeleted, 5);
    list.Add(pKiller);
    CStepObject* pAfter = new CStepObject(Ends::Never, 0, aDeleted, 6);
    list.Add(pAfter);
    list.Update(&sprite, 0);
    EXPECT_EQ(pAfter->m_nUpdates, 0);
    EXPECT_EQ(list.GetPasses(), 2u);
}
