// The largest texts the window shows: a cycle record of about 88 MB on one line (k = 280 from
// p = 3, a cycle of order 314,024), through the pane and a message box, on the offscreen
// platform. The same record cut to 1 MB also goes into a bare QPlainTextEdit, the widget the
// pane is built on, as the reference that shows what laying out one long line costs. Each
// peak_rss_MB is the peak of that benchmark's own runs (the process's peak is reset before them),
// the benchmark's own 88 MB record included.
#include <benchmark/benchmark.h>

#include "peakmemory.h"
#include "windowbenchmain.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "appsetup.h"
#include "selvane.h"
#include "textpane.h"

namespace {

// A record shaped like the real one: a heading line, then every member of the cycle on one line.
std::string cycleRecord(std::size_t members)
{
    std::mt19937 random(280);
    std::string record = "Cycle d'ordre " + std::to_string(members) + " pour k = 280, p = 3\r\n(";
    record.reserve(members * 281 + 64);
    for (std::size_t m = 0; m < members; ++m) {
        if (m)
            record += ", ";
        record += static_cast<char>('1' + random() % 9);
        for (int d = 1; d < 278; ++d)
            record += static_cast<char>('0' + random() % 10);
    }
    record += ")";
    return record;
}

const std::string& hugeRecord()
{
    static const std::string record = cycleRecord(314024);
    return record;
}

double residentMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Window {
    QTemporaryDir folder;
    Selvane selvane{folder.path().toStdString()};
    Window() { selvane.show(); }
};

// Shows the text in the pane and paints it, as a command does.
void BM_PaneShowsRecord(benchmark::State& state)
{
    Window w;
    const std::string& record = hugeRecord();
    resetPeakMemory();
    for (auto _ : state) {
        w.selvane.port().setPane(record);
        state.PauseTiming();
        w.selvane.port().setPane(std::string());
        state.ResumeTiming();
    }
    state.counters["MB"] = static_cast<double>(record.size()) / 1e6;
    state.counters["peak_rss_MB"] = peakMemoryMB();
    w.selvane.port().setPane(record);
    state.counters["rss_after_MB"] = residentMegabytes();
}

// The user goes to the end of the record (Ctrl+End) and the pane paints it.
void BM_PaneScrollsToEnd(benchmark::State& state)
{
    Window w;
    w.selvane.port().setPane(hugeRecord());
    TextPane* pane = w.selvane.pane();
    for (auto _ : state) {
        pane->moveCursor(QTextCursor::End);
        pane->viewport()->repaint();
        state.PauseTiming();
        pane->moveCursor(QTextCursor::Start);
        pane->viewport()->repaint();
        state.ResumeTiming();
    }
    state.counters["end_shown"] = pane->viewport()->rect().contains(pane->cursorRect().center());
}

// Select all and copy: the clipboard receives the exact record.
void BM_PaneCopiesAll(benchmark::State& state)
{
    Window w;
    w.selvane.port().setPane(hugeRecord());
    TextPane* pane = w.selvane.pane();
    qsizetype copied = 0;
    resetPeakMemory();
    for (auto _ : state) {
        pane->selectAll();
        pane->copy();
        copied = QApplication::clipboard()->text().size();
    }
    state.counters["exact"] = copied == static_cast<qsizetype>(hugeRecord().size());
    state.counters["peak_rss_MB"] = peakMemoryMB();
    // The clipboard would keep the copy for the benchmarks after this one.
    QApplication::clipboard()->clear();
}

// The record in a message box, from the command's call until the box is open and painted, then
// closed by its OK button.
void BM_MessageBoxShowsRecord(benchmark::State& state)
{
    Window w;
    hugeRecord();
    resetPeakMemory();
    for (auto _ : state) {
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&closer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->repaint();
                closer.stop();
                box->accept();
            }
        });
        closer.start(0);
        w.selvane.port().show({"Cycle", hugeRecord(), velorin::Buttons::Ok});
    }
    state.counters["peak_rss_MB"] = peakMemoryMB();
}

// The reference: the start of the record, state.range(0) characters on one line, in a bare
// QPlainTextEdit; then the same in the pane.
void showOneLine(benchmark::State& state, QPlainTextEdit& edit, bool exactPane)
{
    const QString text = QString::fromStdString(hugeRecord().substr(0, static_cast<std::size_t>(state.range(0))));
    edit.resize(417, 153);
    edit.show();
    for (auto _ : state) {
        if (exactPane)
            static_cast<TextPane&>(edit).setExactText(text);
        else
            edit.setPlainText(text);
        edit.viewport()->repaint();
        state.PauseTiming();
        edit.clear();
        state.ResumeTiming();
    }
}

void BM_PlainEditReferenceShowsLine(benchmark::State& state)
{
    QPlainTextEdit edit;
    showOneLine(state, edit, false);
}

void BM_PaneShowsLine(benchmark::State& state)
{
    TextPane pane;
    showOneLine(state, pane, true);
}

// Three field texts of 4 million characters, far longer than any field shows, and the commands
// that refuse them: each click, from the press to its box (or boxes) answered and the window
// painted again. The fields keep their texts throughout; only the boxes come and go.
void BM_RefusalBoxesOverHugeFields(benchmark::State& state)
{
    Window w;
    const QString digits(4'000'000, u'7');
    const char* const fields[] = {"entier", "ordrek", "elem"};
    for (const char* name : fields)
        w.selvane.findChild<QLineEdit*>(QLatin1String(name))->setText(digits);
    w.selvane.repaint();
    // p, k and the start point refused in turn.
    const char* const commands[] = {"Command10", "Command8", "Command15", "Command7", "Command2", "Command6",
                                    "Command3", "Command11", "Command9"};
    int boxes = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&boxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->repaint();
            ++boxes;
            box->done(box->escapeButton() ? QMessageBox::No : QMessageBox::Ok);
        }
    });
    closer.start(0);
    for (auto _ : state) {
        for (const char* name : commands) {
            // As the mouse presses it: the button takes the focus first.
            QPushButton* control = w.selvane.findChild<QPushButton*>(QLatin1String(name));
            control->setFocus(Qt::MouseFocusReason);
            control->click();
            QApplication::processEvents();
        }
    }
    closer.stop();
    state.counters["boxes"] = boxes / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(BM_RefusalBoxesOverHugeFields)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PaneShowsRecord)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PaneScrollsToEnd)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PaneCopiesAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MessageBoxShowsRecord)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainEditReferenceShowsLine)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PaneShowsLine)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

VELORIN_WINDOW_BENCHMARK_MAIN()
