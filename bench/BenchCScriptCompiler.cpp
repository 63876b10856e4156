// Compiling 10,000 action statements whose integer arguments are names from id lists, with
// the sample set's lists: the compiler keeps one loaded list per name, beside the same
// compile plus what reading each argument through a list built, loaded and dropped for it
// costs on top (the form that keeps no list, whose price grows with every argument).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "Tarsen/scripts/CScriptCompiler.h"
#include "support/SampleIdLists.h"

namespace {

constexpr int BENCH_STATEMENTS = 10000;

// Each statement has one integer argument, a name read through its list.
struct CStatementKind {
    const char* pszFormat; // %s: the argument
    const char* pszList;
    const char* pszName;
};

const CStatementKind s_aKinds[] = {
    {"SetTargetGender(Myself,%s)", "GENDER", "FEMALE"},
    {"SetTargetRace(Myself,%s)", "RACE", "HALF_ORC"},
    {"SetTargetAlignment(Myself,%s)", "ALIGN", "CHAOTIC_EVIL"},
    {"SetTargetEA(Myself,%s)", "EA", "ENEMY"},
    {"SetTargetClass(Myself,%s)", "CLASS", "WIZARD"},
};

std::string MakeText(int& nArguments)
{
    std::string sText;
    nArguments = 0;
    char szLine[128];
    for (int n = 0; n < BENCH_STATEMENTS; ++n) {
        const CStatementKind& kind = s_aKinds[n % 5];
        snprintf(szLine, sizeof(szLine), kind.pszFormat, kind.pszName);
        sText += szLine;
        sText += "\n";
        ++nArguments;
    }
    return sText;
}

class CBenchLists {
public:
    CBenchLists() { m_bReady = LoadSampleIdLists(m_app); }
    bool Ready() const { return m_bReady; }

private:
    CTestApplication m_app;
    bool m_bReady = false;
};

// Compiles the statements once an iteration; bTemporaryLists adds a list per argument.
void Compile(benchmark::State& state, bool bTemporaryLists)
{
    CBenchLists lists;
    if (!lists.Ready()) {
        state.SkipWithError("the sample lists did not load");
        return;
    }
    int nArguments = 0;
    const CString sText(MakeText(nArguments));
    CScriptCompiler compiler;
    for (auto _ : state) {
        compiler.CompileResponse(sText);
        for (int n = 0; bTemporaryLists && n < nArguments; ++n) {
            const CStatementKind& kind = s_aKinds[n % 5];
            CIdsTable temporary(CResRef(kind.pszList));
            benchmark::DoNotOptimize(temporary.FindByName(kind.pszName, FALSE));
        }
        benchmark::DoNotOptimize(compiler.m_pResponse->GetCount());
    }
    state.SetItemsProcessed(state.iterations() * BENCH_STATEMENTS);
}

void BM_CompileKeptLists(benchmark::State& state)
{
    Compile(state, false);
}
BENCHMARK(BM_CompileKeptLists)->Unit(benchmark::kMillisecond);

// The same compile, and for every integer argument a temporary list of its resource built,
// loaded and searched, as a compiler that keeps no list does.
void BM_CompileTemporaryListPerArgument(benchmark::State& state)
{
    Compile(state, true);
}
BENCHMARK(BM_CompileTemporaryListPerArgument)->Unit(benchmark::kMillisecond);

} // namespace
