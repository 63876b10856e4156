// Hands arbitrary compiled-script text to the scripted objects of a small world: every
// action of every response runs one step of ExecuteAction on an object, a creature, a
// container and a door (beside a region, a tiled object, a spawn point and a static), each
// answering a defined status with every hold released; a creature also takes them as its
// queue and thinks a few ticks; then the script is evaluated (its
// status triggers asked) and stepped as a level of each. Holds and statuses out of line abort.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/areas/CGameSpawning.h"
#include "Tarsen/areas/CGameStatic.h"
#include "Tarsen/areas/CGameTiledObject.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/scripts/CScript.h"
#include "fixtures/GameFileWriter.h"
#include "support/ActionFixture.h"
#include "support/FrameTaker.h"
#include "support/TestWorld.h"

namespace {

void Step(CTestWorld& world, CGameAIBase* pActor, const CScriptAction& action)
{
    pActor->SetCurrentAction(action);
    const SHORT nStatus = pActor->ExecuteAction();
    if (nStatus < CGameAIBase::ACTION_STATUS_ABORTED || nStatus > CGameAIBase::ACTION_STATUS_IDLE ||
        pActor->m_lastActionStatus != nStatus || world.Objects().CountHolds() != 0)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static std::vector<LONG> s_aActors;
    static std::unique_ptr<CFrameTaker> s_pFrameTaker;
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        // A spell of every target kind, an item, an item list and a party member for the
        // spell, item and gold actions.
        fixtures::AbilityFile spell;
        spell.bSpell = true;
        spell.aAbilities = {fixtures::AbilityRecord{}, fixtures::AbilityRecord{}};
        spell.aAbilities[1].nMinLevel = 5;
        spell.aAbilities[1].nCastingSpeed = 2;
        spell.aAbilities[1].nProjectile = 304;
        spell.aAbilityEffects = {9, 1};
        for (uint8_t nKind = 0; nKind <= 9; ++nKind)
            spell.aEffects.push_back(fixtures::EffectRecord{(uint16_t)(200 + nKind), 0, 0, 0, nKind});
        pWorld->Resources().Add("FUZZ.SPL", fixtures::WriteAbilityFile(spell));
        fixtures::AbilityFile item;
        item.item.nMaxStack = 20;
        item.dwFlags = 0x4;
        pWorld->Resources().Add("GEM.ITM", fixtures::WriteAbilityFile(item));
        const std::string sList = "2DA V1.0\nGEM\nRESREF\nR0 GEM\nR1 NOSUCH\n";
        pWorld->Resources().Add("FUZZLIST.2DA", fixtures::Bytes(sList.begin(), sList.end()));
        pWorld->Resources().Load();
        CGameArea* pArea = pWorld->AddArea("AR0100");
        pWorld->SetClock(1000);
        s_aActors.push_back(pWorld->Place(new CGameAIBase, pArea, {100, 100}, CAIObjectType::INACTIVE));
        s_aActors.push_back(pWorld->AddNamedCreature(pArea, {200, 100}, CAIObjectType(2, 2, 1), "Guard"));
        s_aActors.push_back(pWorld->AddContainer(pArea, {300, 100}));
        pWorld->AddPartyMember(pWorld->AddCreature(pArea, {150, 150}, CAIObjectType(255, 2, 1)));
        // The area's objects the actions act on, by name; a door also acts itself, and the
        // region answers the status triggers only regions answer.
        s_aActors.push_back(PlaceNamed(*pWorld, new CGameDoor, pArea, {400, 100}, "Door"));
        CGameTrigger* pRegion = new CGameTrigger;
        s_aActors.push_back(PlaceNamed(*pWorld, pRegion, pArea, {500, 100}, "Region"));
        pRegion->SetPolygon({{450, 50}, {650, 50}, {650, 250}, {450, 250}});
        PlaceNamed(*pWorld, new CGameTiledObject, pArea, {0, 0}, "Tiled");
        PlaceNamed(*pWorld, new CGameSpawning, pArea, {600, 100}, "Spawn");
        PlaceNamed(*pWorld, new CGameStatic, pArea, {700, 100}, "Statue");
        pWorld->AddPartyMember(pWorld->AddCreature(pArea, {160, 150}, CAIObjectType(2, 2, 1)));
        // A save action waits for the frame of its loading bar: something takes it, as the
        // program's main loop would.
        s_pFrameTaker = std::make_unique<CFrameTaker>(pWorld->App());
        return pWorld;
    }();
    CScript script;
    script.Read(std::string_view(reinterpret_cast<const char*>(pData), nSize));
    for (LONG nId : s_aActors) {
        CGameAIBase* pActor = s_pWorld->Get<CGameAIBase>(nId);
        for (int b = 0; b < script.GetCount(); ++b) {
            const CScriptResponseSet& set = script.GetBlock(b)->m_responseSet;
            for (int r = 0; r < set.GetCount(); ++r)
                for (int a = 0; a < set.GetResponse(r)->GetCount(); ++a)
                    Step(*s_pWorld, pActor, *set.GetResponse(r)->GetAction(a));
        }
        // A creature takes the actions as its queue, and its own per-tick AI works through it.
        if (pActor->GetObjectType() == CGameObject::TYPE_SPRITE) {
            for (int b = 0; b < script.GetCount(); ++b) {
                const CScriptResponseSet& set = script.GetBlock(b)->m_responseSet;
                for (int r = 0; r < set.GetCount(); ++r)
                    for (int a = 0; a < set.GetResponse(r)->GetCount(); ++a)
                        pActor->AddAction(*set.GetResponse(r)->GetAction(a));
            }
            for (int i = 0; i < 8; ++i)
                pActor->UpdateScripts();
            if (s_pWorld->Objects().CountHolds() != 0)
                abort();
        }
        // The same text as a script level, evaluated and stepped a few updates.
        CScript* pLevel = new CScript;
        pLevel->Read(std::string_view(reinterpret_cast<const char*>(pData), nSize));
        pActor->SetScript(1, pLevel);
        pActor->m_forceEvaluation = TRUE;
        for (int i = 0; i < 4; ++i)
            pActor->UpdateScripts();
        if (s_pWorld->Objects().CountHolds() != 0)
            abort();
        pActor->SetScript(1, nullptr);
    }
    s_pWorld->Pump();
    for (LONG nId : s_aActors)
        s_pWorld->Get<CGameAIBase>(nId)->ClearAI(FALSE);
    s_pWorld->ClearMessages();
    return 0;
}
