// Reading 1,000 generated compiled scripts of a few blocks each, in bytes of text per
// second, beside the rule-table parse rate on a table of about the same total size: both
// read game text once at load, and a reader that is not linear shows as a lower rate.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Tarsen/scripts/CScript.h"
#include "fixtures/ScriptWriter.h"
#include "sarnic/res/C2daTable.h"

namespace {

constexpr int BENCH_SCRIPTS = 1000;

// Script n has 1 + n % 6 blocks of a trigger, an OR group and two responses.
std::vector<std::string> MakeScripts()
{
    std::vector<std::string> asScripts;
    for (int n = 0; n < BENCH_SCRIPTS; ++n) {
        std::string sSource;
        for (int b = 0; b <= n % 6; ++b) {
            sSource += "block\ntrigger 16521 " + std::to_string(b) + " 0 0 0 \"\" \"\"\n"
                       "object 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                       "trigger 16415 0 1 5 6 \"GLOBAL\" \"door open\"\n"
                       "object 200 2 1 3 0 1 17 0 8 1 0 0 0 area 10 30 -1 -1 \"Talon\" 3 4\n"
                       "response 60\naction 7 1 120 240 2 3 \"A\" \"B\"\n"
                       "object 0 0 0 0 0 0 0 0 1 0 0 0 0\nresponse 40\n";
        }
        fixtures::CompiledScript script;
        if (fixtures::ParseCompiledScript(sSource, script))
            asScripts.push_back(fixtures::WriteCompiledScript(script));
    }
    return asScripts;
}

void BM_CScriptRead(benchmark::State& state)
{
    const std::vector<std::string> asScripts = MakeScripts();
    int64_t nBytes = 0;
    for (const std::string& s : asScripts)
        nBytes += (int64_t)s.size();
    for (auto _ : state) {
        for (const std::string& s : asScripts) {
            CScript script;
            script.Read(s);
            benchmark::DoNotOptimize(script.GetCount());
        }
    }
    state.SetBytesProcessed(state.iterations() * nBytes);
}
BENCHMARK(BM_CScriptRead)->Unit(benchmark::kMillisecond);

// A table of 20 columns with as many bytes as the scripts together.
void BM_C2daTableParse(benchmark::State& state)
{
    int64_t nScriptBytes = 0;
    for (const std::string& s : MakeScripts())
        nScriptBytes += (int64_t)s.size();
    std::string sTable = "2DA V1.0\n****\n";
    for (int c = 0; c < 20; ++c)
        sTable += "COLUMN" + std::to_string(c) + " ";
    sTable += "\n";
    for (int r = 0; (int64_t)sTable.size() < nScriptBytes; ++r) {
        sTable += "ROW" + std::to_string(r);
        for (int c = 0; c < 20; ++c)
            sTable += "\t" + std::to_string((r * 31 + c * 7) % 100000);
        sTable += "\r\n";
    }
    const CString sText(sTable);
    for (auto _ : state) {
        C2daTable table;
        table.ParseText(sText);
        benchmark::DoNotOptimize(table.GetAt(0, 0).GetString());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * sText.GetLength());
}
BENCHMARK(BM_C2daTableParse)->Unit(benchmark::kMillisecond);

} // namespace
