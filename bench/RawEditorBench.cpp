// The utility's raw editor showing a dictionary of 300,000 entries (about 19 MB, 600,000 lines):
// from the Modify command to the editor's first paint, in the real window with its event loop
// run, beside its floor, reading the same file and converting it to Unicode. The two alternate
// in each repetition, so that the machine's load weighs on both alike; the medians of each and
// their ratio are reported, and the median time until the whole text is in the editor, editable
// (loaded_ms: the editor takes a large text a part at a time, the window live meanwhile).
#include "BenchDictionary.h"
#include "ProbeRun.h"
#include "platform/FileContent.h"
#include "platform/Windows1252.h"
#include "utility/Index.h"
#include "utility/UtilityResources.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int EditorBenchEntryCount = 300'000;

using TClock = std::chrono::steady_clock;

// The dictionary, written once in a temporary folder and removed at exit.
struct TEditorBenchFolder {
    static const TEditorBenchFolder& Get()
    {
        static const TEditorBenchFolder instance;
        return instance;
    }
    ~TEditorBenchFolder() { std::filesystem::remove_all(Folder); }

    std::string Folder;
    std::string DictionaryPath;

private:
    TEditorBenchFolder()
    {
        Folder = bench::MakeBenchFolder("garvo_editor_bench");
        DictionaryPath = Folder + "mots.dat";
        bench::WriteBenchDictionary(DictionaryPath, EditorBenchEntryCount,
                                    "une d\xE9" "finition du mot num\xE9ro %d, assez longue");
    }
};

// Tells when Watched has painted since the last Reset.
class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(QWidget* watched) { watched->installEventFilter(this); }
    void Reset() { painted_ = false; }
    bool Painted() const { return painted_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted_ = true;
        return false;
    }

private:
    bool painted_ = false;
};

double Seconds(TClock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double FloorSeconds(const std::string& path)
{
    const auto start = TClock::now();
    const QString text = platform::AnsiToUnicode(platform::ReadWholeFile(path));
    benchmark::DoNotOptimize(text.size());
    return Seconds(TClock::now() - start);
}

struct TEditorTimes {
    double Shown = 0;
    double Loaded = 0;
};

// Modify, then the event loop until the editor has painted its first screen, and on until it
// holds the whole text.
TEditorTimes EditorSeconds(utility::TfrmIndex& window, TPaintWatch& watch)
{
    watch.Reset();
    const auto start = TClock::now();
    window.btnModifyClick();
    while (!watch.Painted())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    TEditorTimes times;
    times.Shown = Seconds(TClock::now() - start);
    while (window.EditorLoading())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    times.Loaded = Seconds(TClock::now() - start);
    return times;
}

void BM_RawEditorShowsLargeDictionary(benchmark::State& state)
{
    const std::string& path = TEditorBenchFolder::Get().DictionaryPath;
    const bench::TTemporaryFolder programFolder;
    utility::InitUtilityResources();
    utility::TfrmIndex window(programFolder.Path() + "/");
    utility::frmIndex = &window;
    window.FormCreate({path});
    TPaintWatch watch(window.rtxtEditor->viewport());
    std::vector<double> floors;
    std::vector<double> editors;
    std::vector<double> loads;
    for (auto _ : state) {
        floors.push_back(FloorSeconds(path));
        const TEditorTimes times = EditorSeconds(window, watch);
        editors.push_back(times.Shown);
        loads.push_back(times.Loaded);
        state.SetIterationTime(times.Shown);
        state.PauseTiming();
        window.ShowEditor(false);
        window.rtxtEditor->clear();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        state.ResumeTiming();
    }
    const double floor = Median(floors);
    const double editor = Median(editors);
    state.counters["floor_ms"] = floor * 1000;
    state.counters["editor_ms"] = editor * 1000;
    state.counters["ratio"] = floor > 0 ? editor / floor : 0;
    state.counters["loaded_ms"] = Median(loads) * 1000;
    utility::frmIndex = nullptr;
}

BENCHMARK(BM_RawEditorShowsLargeDictionary)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace
