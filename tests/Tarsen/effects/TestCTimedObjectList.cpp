#include "Tarsen/effects/CTimedObjectList.h"

#include <gtest/gtest.h>

#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CEffectEvent.h"
#include "support/TestWorld.h"

namespace {

// Finishes, is cancelled or kills the creature on the step given; counts its steps and its
// deletion.
class CStepObject : public CEffectEvent {
public:
    enum class Ends { Finishes, Cancels, Kills, Never };
    CStepObject(Ends ends, int nOnUpdate, std::vector<int>& aDeleted, int nName)
        : m_ends(ends), m_nOnUpdate(nOnUpdate), m_aDeleted(aDeleted), m_nName(nName) {}
    ~CStepObject() override { m_aDeleted.push_back(m_nName); }
    void Process(CGameSprite* pSprite, LONG) override
    {
        if (++m_nUpdates != m_nOnUpdate)
            return;
        if (m_ends == Ends::Finishes)
            m_bFinished = 1;
        else if (m_ends == Ends::Cancels)
            m_bCancelled = 1;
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

TEST(CTimedObjectList, EachListDropsByItsOwnRule)
{
    struct Case {
        const char* pszName;
        CTimedObjectList::Rule nRule;
        int nStepsAfterKiller; // steps of the event after the one that kills
        DWORD nPassesAfterKill;
    };
    // Both lists drop a cancelled event unstepped and one that finishes or is cancelled in its
    // step; the periodic list stops for the update, uncounted, when the creature is dead after
    // a step, and the event list goes on.
    const Case aCases[] = {
        {"event list", CTimedObjectList::RULE_EVENTS, 1, 3},
        {"periodic list", CTimedObjectList::RULE_PERIODIC, 0, 2},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        std::vector<int> aDeleted; // outlives the list, which deletes what is left
        {
            CGameSprite sprite;
            CTimedObjectList list(c.nRule);
            using Ends = CStepObject::Ends;
            list.Add(new CStepObject(Ends::Cancels, 1, aDeleted, 1));
            list.Add(new CStepObject(Ends::Finishes, 2, aDeleted, 2));
            CStepObject* pKeeps = new CStepObject(Ends::Never, 0, aDeleted, 3);
            list.Add(pKeeps);
            CStepObject* pFinished = new CStepObject(Ends::Never, 0, aDeleted, 4);
            pFinished->m_bFinished = 1;
            list.Add(pFinished);
            CStepObject* pCancelled = new CStepObject(Ends::Never, 0, aDeleted, 5);
            pCancelled->m_bCancelled = 1; // never stepped
            list.Add(pCancelled);
            list.Update(&sprite, 1);
            EXPECT_EQ(aDeleted, (std::vector<int>{1, 4, 5}));
            list.Update(&sprite, 1);
            EXPECT_EQ(aDeleted, (std::vector<int>{1, 4, 5, 2}));
            EXPECT_EQ(pKeeps->m_nUpdates, 2);
            EXPECT_EQ(list.GetPasses(), 2u);

            CStepObject* pKiller = new CStepObject(Ends::Kills, 1, aDeleted, 6);
            list.Add(pKiller);
            CStepObject* pAfter = new CStepObject(Ends::Never, 0, aDeleted, 7);
            list.Add(pAfter);
            list.Update(&sprite, 1);
            EXPECT_EQ(pAfter->m_nUpdates, c.nStepsAfterKiller);
            EXPECT_EQ(list.GetPasses(), c.nPassesAfterKill);
        }
    }
}
