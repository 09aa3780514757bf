// romaneio-bench: the benchmarks' table, then one line per comparison, "ratio NAME VALUE" (the time of the
// first against the second). Colours only when the output is a terminal.
#include "DatasetBench.h"
#include "ScreenBench.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// 0 when there is none.
double median(std::vector<double> t)
{
    if (t.empty())
        return 0;
    std::sort(t.begin(), t.end());
    const size_t n = t.size();
    return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
}

// The console table, and the real time of each benchmark by the name it was registered under.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.iterations <= 0 || r.error_occurred)
                continue;
            const double t = r.real_accumulated_time / double(r.iterations);
            if (r.run_type == Run::RT_Iteration)
                samples_[r.run_name.function_name].push_back(t);
            else if (r.aggregate_name == "mean" || r.aggregate_name == "median")
                aggregates_[r.run_name.function_name][r.aggregate_name] = t;
        }
    }

    // The median of the ratios of the runs of two benchmarks registered in turns, the k-th run of the one
    // against the k-th of the other; 0 when either did not run.
    double pairedRatio(const std::string& a, const std::string& b) const
    {
        const auto x = samples_.find(a);
        const auto y = samples_.find(b);
        if (x == samples_.end() || y == samples_.end())
            return 0;
        std::vector<double> ratios;
        for (size_t i = 0; i < std::min(x->second.size(), y->second.size()); ++i)
            if (y->second[i] > 0)
                ratios.push_back(x->second[i] / y->second[i]);
        return median(ratios);
    }

    // The median of its repetitions, else their mean, else the median of its runs (a benchmark registered
    // more than once, its runs in turn with another's); 0 when it did not run.
    double time(const std::string& name) const
    {
        if (const auto a = aggregates_.find(name); a != aggregates_.end()) {
            const auto median = a->second.find("median");
            return median != a->second.end() ? median->second : a->second.begin()->second;
        }
        const auto s = samples_.find(name);
        return s == samples_.end() ? 0 : median(s->second);
    }

private:
    std::map<std::string, std::vector<double>> samples_;
    std::map<std::string, std::map<std::string, double>> aggregates_;
};

} // namespace

int main(int argc, char** argv)
{
    // A GUI application (headless): the screens are built, and text is laid out with fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The databases are made before anything is timed.
    bench::prepareDatasetBench();
    bench::registerScreenBenchmarks();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::closeScreenDatabases();
    const auto ratio = [&](const std::string& name, const std::string& a, const std::string& b) {
        const double x = reporter.time(a);
        const double y = reporter.time(b);
        if (x > 0 && y > 0)
            std::printf("ratio %s %.2f\n", name.c_str(), x / y);
    };
    ratio("dataset_walk_vs_qsqlquery", "BM_DatasetOpenWalk", "BM_QSqlQueryWalk");
    ratio("dataset_walk_vs_sqlite3_step", "BM_DatasetOpenWalk", "BM_Sqlite3StepWalk");
    ratio("soap_envelopes_vs_raw_write", "BM_SoapEnvelopes", "BM_RawWriteEnvelopes");
    ratio("remessa240_vs_raw_write", "BM_Remessa240", "BM_RawWrite240");
    ratio("remessa400_vs_raw_write", "BM_Remessa400", "BM_RawWrite400");
    ratio("retorno240_vs_line_read", "BM_Retorno240", "BM_LineRead240");
    ratio("retorno400_vs_line_read", "BM_Retorno400", "BM_LineRead400");
    ratio("slips_pdf_vs_raw_write", "BM_BoletosPdf", "BM_RawWritePdf");
    for (const char* screen : bench::screenNames())
        if (const double r = reporter.pairedRatio(std::string("open_") + screen + "/large",
                                                  std::string("open_") + screen + "/small");
            r > 0)
            std::printf("ratio open_%s_large_vs_small %.2f\n", screen, r);
    if (const double r = median(bench::registerRefreshPairs()); r > 0)
        std::printf("ratio register_refresh_vs_statement %.2f\n", r);
    for (const auto& [screen, pairs] : bench::openingPairs())
        if (const double r = median(pairs); r > 0)
            std::printf("ratio open_%s_vs_statements %.2f\n", screen.c_str(), r);
    for (int rows : bench::registerRowLengths())
        if (const double r = reporter.pairedRatio("register_rows_" + std::to_string(rows) + "/grid",
                                                  "register_rows_" + std::to_string(rows) + "/qt");
            r > 0)
            std::printf("ratio register_refresh_vs_qt_view_%d_rows %.2f\n", rows, r);
    return 0;
}
