#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <tuple>
#include <QMenuBar>
#include <QPointer>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QToolTip>
#include <QWheelEvent>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include "boxanswerer.h"
#include "charts/censuswindow.h"
#include "charts/itinerarywindow.h"
#include "selvane.h"
#include "textpane.h"
#include "windowtest.h"

namespace {

// The threads of this process that have no name of their own, as the core's threads have none:
// the tasks of the charts must leave as many as they found. Qt names its threads (the file
// dialog's, the thread pool's), which come and go at Qt's pace.
int threadCount()
{
    // On Linux a new thread inherits the name of the one that creates it, so a thread that was
    // never renamed still carries the process's own name. The main thread is counted too.
    QFile self(QStringLiteral("/proc/self/comm"));
    // Without /proc the count is -1 both before and after, and the thread test then fails at its
    // check that a census raises the count.
    if (!self.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = self.readAll();
    int count = 0;
    const QString tasks = QStringLiteral("/proc/self/task");
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks + u'/' + task + QStringLiteral("/comm"));
        // A thread may end between the listing and this point; its file then no longer opens and
        // it is not counted.
        if (comm.open(QIODevice::ReadOnly) && comm.readAll() == name)
            ++count;
    }
    return count;
}

// Runs act on the modal dialog of the given name once it is open.
void whenModal(const QString& name, std::function<void(QWidget&)> act)
{
    // A modal dialog runs its own event loop inside the call that opens it, so the caller is stuck
    // until it closes. The timer keeps firing in that inner loop and finds the dialog there. It
    // serves one dialog, so it must be armed again for the next.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != name || !modal->isVisible())
            return;
        // Stopped before act runs, because act may itself run an event loop in which the timer
        // would fire a second time. Deletion is deferred since this is the timer's own slot.
        timer->stop();
        timer->deleteLater();
        act(*modal);
    });
    timer->start();
}

// Gives Qt's file dialog the file path, in its folder and its name field. selectFile() leaves the
// field as it is when it has the focus, which a shown dialog gives it or not as the activation of
// its window comes: the dialog then kept its folder for an answer and did not close. The name is
// typed in, as a user would.
void chooseFile(QWidget& dialog, const QString& path)
{
    static_cast<QFileDialog&>(dialog).selectFile(path);
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(QFileInfo(path).fileName());
}

QChart* chartOf(QWidget& window) { return window.findChild<QChartView*>()->chart(); }

// The export button is the sign of a finished drawing: it is still disabled while a chart computes
// and after a cancelled one.
bool drawn(QWidget& window) { return button(window, "cmdExporter")->isEnabled(); }

// The pointer moved over the view, as the window system reports it to the widget under it.
void moveOver(QChartView& view, QPoint pixel)
{
    // Sent straight to the viewport, so it is handled before sendEvent returns. No button is held,
    // which makes it a hover and not the drag of a rubber band.
    QMouseEvent move(QEvent::MouseMove, pixel, view.viewport()->mapToGlobal(pixel), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
}

QString status(QWidget& window) { return window.findChild<QLabel*>(QStringLiteral("lblEtat"))->text(); }

} // namespace

// The menu "&Graphiques" and its two charts through the real window: opened from the menu,
// computed off the window's thread, cancelled, exported and copied.
class ChartsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    // Sets the fields, picks "&Itinéraire de p" and waits until its chart is drawn or ended.
    ItineraryWindow* openItinerary(Selvane& w, const QString& k, const QString& p)
    {
        field(w, "ordrek")->setText(k);
        field(w, "entier")->setText(p);
        // Earlier chart windows stay among the children, so the new one is recognised by its
        // absence from this list. It is returned as soon as the trigger comes back, perhaps before
        // it has any points; a caller that reads them waits for drawn().
        const auto before = w.findChildren<ItineraryWindow*>();
        action(w, "mnuGraphItineraire")->trigger();
        const auto after = w.findChildren<ItineraryWindow*>();
        for (ItineraryWindow* window : after) {
            if (!before.contains(window))
                return window;
        }
        // Reached when the fields were refused: a box came up and no window was made.
        return nullptr;
    }

    // Picks "&Recensement des cycles" and answers its dialog with the range.
    CensusWindow* openCensus(Selvane& w, int from, int to)
    {
        // Armed before the trigger below, which does not return until this dialog has closed.
        whenModal(QStringLiteral("dlgRecensement"), [from, to](QWidget& dialog) {
            dialog.findChild<QSpinBox*>(QStringLiteral("spinDe"))->setValue(from);
            dialog.findChild<QSpinBox*>(QStringLiteral("spinA"))->setValue(to);
            button(dialog, "cmdOK")->click();
        });
        const auto before = w.findChildren<CensusWindow*>();
        action(w, "mnuGraphRecensement")->trigger();
        for (CensusWindow* window : w.findChildren<CensusWindow*>()) {
            if (!before.contains(window))
                return window;
        }
        return nullptr;
    }

private slots:
    void menuStandsBeforeTheHelpMenu()
    {
        auto w = makeWindow(m_folder);
        const QList<QAction*> menus = w->menuBar()->actions();
        // The sizes are checked before the entries, so an added or missing menu fails here and the
        // indexes below stay in range.
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus[0]->menu()->objectName(), QStringLiteral("mnuGraphiques"));
        QCOMPARE(menus[0]->text(), QStringLiteral("&Graphiques"));
        QCOMPARE(menus[1]->menu()->objectName(), QStringLiteral("mnuAide"));
        const QList<QAction*> entries = menus[0]->menu()->actions();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0]->objectName(), QStringLiteral("mnuGraphItineraire"));
        QCOMPARE(entries[0]->text(), QStringLiteral("&Itinéraire de p"));
        QCOMPARE(entries[1]->objectName(), QStringLiteral("mnuGraphRecensement"));
        QCOMPARE(entries[1]->text(), QStringLiteral("&Recensement des cycles"));
    }

    void itineraryIsDrawnFromItsMenuEntry_data()
    {
        QTest::addColumn<QString>("k");
        QTest::addColumn<QString>("p");
        QTest::addColumn<int>("lastStep");
        QTest::addColumn<int>("toCycle");
        QTest::addColumn<QString>("title");
        // The last step is the one that returns to the cycle's entry, so it equals toCycle plus
        // the cycle's length. 789 goes to 1584, 702, 351 and 153 in 4 steps, and a fifth gives 153
        // again. 136 is on its cycle from step 0 and returns through 244 at step 2. In the last
        // row the cycle has 428,677 - 359,756 = 68,921 members.
        QTest::newRow("789 falls on 153") << "3" << "789" << 5 << 4 << "Itinéraire de p = 789 pour k = 3";
        QTest::newRow("136 on its cycle") << "3" << "136" << 2 << 0 << "Itinéraire de p = 136 pour k = 3";
        QTest::newRow("the longest search of the million") << "220" << "2" << 428677 << 359756
                                                           << "Itinéraire de p = 2 pour k = 220";
    }
    void itineraryIsDrawnFromItsMenuEntry()
    {
        QFETCH(QString, k);
        QFETCH(QString, p);
        QFETCH(int, lastStep);
        QFETCH(int, toCycle);
        QFETCH(QString, title);
        auto w = makeWindow(m_folder);
        ItineraryWindow* chart = openItinerary(*w, k, p);
        QVERIFY(chart);
        QVERIFY(chart->isVisible());
        // Not modal, so the main window keeps taking clicks while the chart is open.
        QVERIFY(!chart->isModal());
        QCOMPARE(chart->objectName(), QStringLiteral("frmGraphItineraire"));
        QCOMPARE(chart->windowTitle(), title);
        // The window exists before its points do; this wait keeps the event loop running so that
        // they can arrive from the other thread.
        QTRY_VERIFY_WITH_TIMEOUT(drawn(*chart), 20000);
        QCOMPARE(chart->series().lastStep(), lastStep);
        QCOMPARE(chart->series().toCycle, toCycle);
        // The itinerary, the cycle's shade and its entry.
        const QList<QAbstractSeries*> series = chartOf(*chart)->series();
        QCOMPARE(series.size(), 3);
        auto* line = qobject_cast<QLineSeries*>(series[0]);
        QVERIFY(line);
        QCOMPARE(series[2]->name(), QStringLiteral("entrée dans le cycle (étape %1)").arg(toCycle));
        // Device pixels rather than logical ones: a plot 600 wide at a ratio of 2 has 1200
        // columns.
        const int columns = static_cast<int>(chartOf(*chart)->plotArea().width() * chart->devicePixelRatioF());
        QVERIFY(line->count() <= 2 * columns);
        // Steps start at 0, so there is one point more than lastStep. The 6 points of 789 are all
        // drawn, while the 428,678 of the long search are thinned to two per column, 1200 for 600
        // columns.
        QCOMPARE(line->count(), std::min(lastStep + 1, 2 * columns));
        QCOMPARE(line->count(), static_cast<int>(chart->drawn().size()));
        chart->close();
    }

    void eachClickOpensAWindowAndTheFieldsAreRefusedAsTheSearchRefusesThem()
    {
        auto w = makeWindow(m_folder);
        // A QPointer becomes null when its window is destroyed, so the check below also shows that
        // opening the second left the first in place.
        QPointer<ItineraryWindow> first = openItinerary(*w, "3", "789");
        QPointer<ItineraryWindow> second = openItinerary(*w, "3", "789");
        QVERIFY(first && second && first != second);
        QVERIFY(!QApplication::activeModalWidget());

        BoxAnswerer boxes;
        const QString caption = w->windowTitle();
        QVERIFY(!openItinerary(*w, "trois", "789"));
        QVERIFY(!openItinerary(*w, "3", "78a9"));
        QCOMPARE(boxes.shown().size(), 2);
        // The title quotes k as it was typed, even when k is the very field refused.
        QCOMPARE(boxes.shown()[0].title, caption + " Puissance k= trois");
        QCOMPARE(boxes.shown()[0].text,
                 QStringLiteral("La puissance k « trois » n'est pas un nombre. Tapez un nombre entier, par exemple 3."));
        // Here k is valid and p is not. Positions are counted from 1: in "78a9" the "a" is the
        // third character.
        QCOMPARE(boxes.shown()[1].title, caption + " Puissance k= 3");
        QCOMPARE(boxes.shown()[1].text, QStringLiteral("Le nombre p ne doit contenir que des chiffres de 0 à 9 : le "
                                                       "caractère « a » (position 3) n'en est pas un."));
        // An empty p, as the search reads it: a box, then p = 1.
        ItineraryWindow* one = openItinerary(*w, "3", "");
        QVERIFY(one);
        QCOMPARE(boxes.shown().size(), 3);
        QCOMPARE(boxes.shown()[2].text, QStringLiteral("Choisissez un nombre à étudier!"));
        QCOMPARE(field(*w, "entier")->text(), QStringLiteral("1"));
        QCOMPARE(one->windowTitle(), QStringLiteral("Itinéraire de p = 1 pour k = 3"));
        QVERIFY(boxes.failure().isEmpty());
    }

    void censusIsDrawnFromItsMenuEntry()
    {
        auto w = makeWindow(m_folder);
        // The range asked first: 1 to 20, within 1 to 38; "Annuler" opens nothing.
        whenModal(QStringLiteral("dlgRecensement"), [](QWidget& dialog) {
            auto* from = dialog.findChild<QSpinBox*>(QStringLiteral("spinDe"));
            auto* to = dialog.findChild<QSpinBox*>(QStringLiteral("spinA"));
            QCOMPARE(from->value(), 1);
            QCOMPARE(to->value(), 20);
            QCOMPARE(from->minimum(), 1);
            QCOMPARE(to->maximum(), 38);
            button(dialog, "cmdAnnuler")->click();
        });
        // The trigger returns only after the dialog was cancelled, so a window opened in spite of
        // that would already be among the children.
        action(*w, "mnuGraphRecensement")->trigger();
        QVERIFY(w->findChildren<CensusWindow*>().isEmpty());

        CensusWindow* chart = openCensus(*w, 1, 3);
        QVERIFY(chart);
        QCOMPARE(chart->objectName(), QStringLiteral("frmGraphRecensement"));
        QVERIFY(chart->windowTitle().contains(QStringLiteral("Recensement")));
        QTRY_VERIFY_WITH_TIMEOUT(drawn(*chart), 20000);
        // 9 fixed points of T_1, one cycle of T_2 and its fixed point 1, nine cycles of T_3.
        const QList<QAbstractSeries*> series = chartOf(*chart)->series();
        QCOMPARE(series.size(), 2);
        QCOMPARE(series[0]->name(), QStringLiteral("points fixes"));
        QCOMPARE(series[1]->name(), QStringLiteral("cycles de 1 à 9 chiffres"));
        // The points are shared out by cycle length. Length 1: the digits 1 to 9 for k = 1, the
        // number 1 for k = 2, and 1, 153, 370, 371 and 407 for k = 3. Longer: the cycle of 4 for k
        // = 2, and those of 55, 136, 160 and 919 for k = 3.
        QCOMPARE(qobject_cast<QScatterSeries*>(series[0])->count(), 9 + 1 + 5);
        QCOMPARE(qobject_cast<QScatterSeries*>(series[1])->count(), 1 + 4);

        // A click on the point of the cycle 136, 244 copies its members.
        QApplication::clipboard()->clear();
        // The place is taken from the row itself, so the test does not depend on how the points of
        // one power are laid out. Within 1 to 3 only one cycle has 136 as its smallest member.
        QPointF at;
        for (const velorin::CensusRow& row : chart->rows()) {
            if (row.smallest == "136")
                at = QPointF(row.x, row.order);
        }
        auto* view = chart->findChild<QChartView*>();
        // Two conversions: the data values to a position in the chart, through the axes of the
        // series of longer cycles, then from the scene to pixels of the view.
        const QPoint pixel = view->mapFromScene(chartOf(*chart)->mapToPosition(at, series[1]));
        // Pointed at, it names itself.
        moveOver(*view, pixel - QPoint(30, 30));
        // The move before it, 30 pixels off in both directions, makes this one an arrival on the
        // point.
        moveOver(*view, pixel);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("k = 3, ordre 2 ; plus petit membre : 136 (3 chiffres)"));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, pixel);
        QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("136, 244"));
        QCOMPARE(status(*chart), QStringLiteral("Membres du cycle copiés (k = 3, ordre 2)."));
        chart->close();
    }

    void dataAreCopiedAsTabSeparatedText()
    {
        auto w = makeWindow(m_folder);
        ItineraryWindow* itinerary = openItinerary(*w, "3", "0789");
        QTRY_VERIFY_WITH_TIMEOUT(drawn(*itinerary), 20000);
        button(*itinerary, "cmdCopierDonnees")->click();
        // The p column keeps the text as typed, leading zero included, while the iterate of step 0
        // is the number 789 with its 3 digits. The last row repeats 153, the step that closes the
        // cycle.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("k\tp\tstep\titerate\tdigits\n3\t0789\t0\t789\t3\n3\t0789\t1\t1584\t4\n3\t0789\t2\t702\t3\n"
                                "3\t0789\t3\t351\t3\n3\t0789\t4\t153\t3\n3\t0789\t5\t153\t3\n"));
        QCOMPARE(status(*itinerary), QStringLiteral("Données copiées dans le presse-papiers."));

        CensusWindow* census = openCensus(*w, 2, 3);
        QTRY_VERIFY_WITH_TIMEOUT(drawn(*census), 20000);
        button(*census, "cmdCopierDonnees")->click();
        // Rows go by power, then by smallest member. The members follow the iteration from the
        // smallest one and are not sorted: 4, 16, 1 + 36 = 37, 9 + 49 = 58, and so on to 20, which
        // leads back to 4.
        QCOMPARE(QApplication::clipboard()->text(),
                 // As velorin-cli census 2-3 --format tsv writes it.
                 QStringLiteral("k\torder\tmembers\tsmallest\tlargest\tlargest_digits\n"
                                "2\t1\t1\t1\t1\t1\n"
                                "2\t8\t4,16,37,58,89,145,42,20\t4\t145\t3\n"
                                "3\t1\t1\t1\t1\t1\n"
                                "3\t3\t55,250,133\t55\t250\t3\n"
                                "3\t2\t136,244\t136\t244\t3\n"
                                "3\t1\t153\t153\t153\t3\n"
                                "3\t3\t160,217,352\t160\t352\t3\n"
                                "3\t1\t370\t370\t370\t3\n"
                                "3\t1\t371\t371\t371\t3\n"
                                "3\t1\t407\t407\t407\t3\n"
                                "3\t2\t919,1459\t919\t1459\t4\n"));
    }

    void chartsAreExportedAsPngAndSvg()
    {
        QTemporaryDir out;
        auto w = makeWindow(m_folder);
        ItineraryWindow* chart = openItinerary(*w, "220", "2");
        QTRY_VERIFY_WITH_TIMEOUT(drawn(*chart), 20000);
        auto* view = chart->findChild<QChartView*>();
        for (const QString& name : {QStringLiteral("itineraire.png"), QStringLiteral("itineraire.svg")}) {
            const QString path = out.filePath(name);
            whenModal(QStringLiteral("dlgExporter"), [path](QWidget& dialog) {
                // Qt's own dialog, in French.
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Exporter le graphique"));
                QStringList captions;
                for (QPushButton* b : dialog.findChildren<QPushButton*>())
                    captions << b->text();
                QVERIFY2(captions.contains(QStringLiteral("&Enregistrer")), qPrintable(captions.join(u'|')));
                chooseFile(dialog, path);
                static_cast<QDialog&>(dialog).accept(); // as "Enregistrer" does
            });
            button(*chart, "cmdExporter")->click();
            QVERIFY2(QFile::exists(path), qPrintable(path));
        }
        const QImage png(out.filePath(QStringLiteral("itineraire.png")));
        QVERIFY(!png.isNull());
        QCOMPARE(png.size(), view->size() * view->devicePixelRatioF());
        // Not blank: the line of the itinerary is drawn in blue.
        bool blue = false;
        for (int y = 0; y < png.height() && !blue; ++y) {
            for (int x = 0; x < png.width() && !blue; ++x)
                blue = png.pixelColor(x, y) == QColor(20, 60, 160);
        }
        QVERIFY(blue);
        QSvgRenderer svg(out.filePath(QStringLiteral("itineraire.svg")));
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBox(), QRect(QPoint(0, 0), view->size()));
        QVERIFY(fileBytes(out.filePath(QStringLiteral("itineraire.svg"))).contains("entr\xC3\xA9" "e dans le cycle"));

        // Another extension is refused in a box.
        BoxAnswerer boxes;
        const QString jpeg = out.filePath(QStringLiteral("itineraire.jpg"));
        whenModal(QStringLiteral("dlgExporter"), [jpeg](QWidget& dialog) {
            chooseFile(dialog, jpeg);
            static_cast<QDialog&>(dialog).accept();
        });
        button(*chart, "cmdExporter")->click();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].text, QStringLiteral("Le graphique est exporté en PNG ou en SVG : le nom « %1 » doit finir "
                                                       "par .png ou .svg.").arg(jpeg));
        QVERIFY(!QFile::exists(jpeg));
    }

    void zoomAndReset()
    {
        auto w = makeWindow(m_folder);
        ItineraryWindow* chart = openItinerary(*w, "220", "2");
        QTRY_VERIFY_WITH_TIMEOUT(drawn(*chart), 20000);
        auto* axis = qobject_cast<QValueAxis*>(chartOf(*chart)->axes(Qt::Horizontal).constFirst());
        QCOMPARE(axis->max(), 428677.0);
        auto* view = chart->findChild<QChartView*>();
        const QPointF centre = view->rect().center();
        // Qt counts 120 for one notch of an ordinary wheel, so 600 is five notches. The pointer is
        // at the centre of the view, and the range of steps must shrink to less than half.
        QWheelEvent wheel(centre, view->mapToGlobal(centre), {}, QPoint(0, 600), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        QVERIFY(axis->max() - axis->min() < 428677.0 / 2);
        // The steps only: the values stay in sight.
        auto* values = qobject_cast<QValueAxis*>(chartOf(*chart)->axes(Qt::Vertical).constFirst());
        QCOMPARE(values->min(), 0.0);
        QCOMPARE(values->max(), 300.0);
        // Zoomed in, the visible steps are drawn two per pixel column at most, and all of them
        // when they are few.
        const int columns = static_cast<int>(chartOf(*chart)->plotArea().width() * chart->devicePixelRatioF());
        // The visible part still holds more steps than the plot can show, so the points are
        // thinned afresh for the new range and fill the two per column again.
        QCOMPARE(chart->drawn().size(), static_cast<std::size_t>(2 * columns));
        // The steps that one pixel column stands for: 200,000 visible steps over 800 columns make
        // 250. The first and last points must lie within one such width of the plot's edges, and
        // at most 2 steps beyond them, so that the line spans the whole plot.
        const double column = (axis->max() - axis->min()) / columns;
        QVERIFY(chart->drawn().front().step >= axis->min() - 2);
        QVERIFY(chart->drawn().front().step <= axis->min() + column);
        QVERIFY(chart->drawn().back().step <= axis->max() + 2);
        QVERIFY(chart->drawn().back().step >= axis->max() - column);
        // The tooltip of a drawn point: its step, its first 20 digits and its digit count.
        const velorin::ChartPoint point = chart->drawn()[chart->drawn().size() / 2];
        const QPoint pixel = view->mapFromScene(chartOf(*chart)->mapToPosition(QPointF(point.step, point.y)));
        // Two pixels above the point: the tooltip must come without an exact hit.
        moveOver(*view, pixel - QPoint(0, 2));
        QTRY_VERIFY(QToolTip::text().startsWith(QStringLiteral("étape ")));
        // Matches a digit count such as 212. Only its start is tested, because which point is in
        // the middle depends on the width of the plot.
        QVERIFY(QToolTip::text().contains(QStringLiteral("… (21")));
        button(*chart, "cmdReinitialiser")->click();
        QCOMPARE(axis->min(), 0.0);
        QCOMPARE(axis->max(), 428677.0);

        // A rubber band over the middle tenth of the plot.
        const QRectF plot = chartOf(*chart)->plotArea();
        const QPoint from = view->mapFromScene(QPointF(plot.left() + plot.width() * 0.45, plot.top() + 10));
        const QPoint to = view->mapFromScene(QPointF(plot.left() + plot.width() * 0.55, plot.bottom() - 10));
        // A drag is a press, a move and a release. The last member of each tuple is the set of
        // buttons held once the event has happened, so it is empty for the release.
        for (const auto& [type, at, buttons] : {std::tuple{QEvent::MouseButtonPress, from, Qt::LeftButton},
                                                std::tuple{QEvent::MouseMove, to, Qt::LeftButton},
                                                std::tuple{QEvent::MouseButtonRelease, to, Qt::NoButton}}) {
            QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &event);
        }
        // The band runs from 45% to 55% of the plot, about steps 192,900 to 235,800. The limits of
        // 40% and 60%, about 171,500 and 257,200, leave room for rounding to pixels.
        QVERIFY(axis->min() > 428677.0 * 0.4);
        QVERIFY(axis->max() < 428677.0 * 0.6);
        button(*chart, "cmdReinitialiser")->click();
        QCOMPARE(axis->max(), 428677.0);
        // The band was drawn across the height of the plot too, so the axis of values has to come
        // back as well.
        QCOMPARE(values->max(), 300.0);
    }

    void cancellingOrClosingLeavesNoThread()
    {
        auto w = makeWindow(m_folder);
        // Counted once the main window exists and before any chart, so that what is compared later
        // comes from the charts.
        const int threads = threadCount();
        // A range long enough for the computation to be still running when the button is clicked.
        CensusWindow* cancelled = openCensus(*w, 30, 38);
        QVERIFY(cancelled);
        QVERIFY(threadCount() > threads); // the census's own
        QVERIFY(button(*cancelled, "cmdAnnuler")->isVisible());
        button(*cancelled, "cmdAnnuler")->click();
        QTRY_COMPARE_WITH_TIMEOUT(status(*cancelled), QStringLiteral("Calcul annulé."), 10000);
        QVERIFY(!drawn(*cancelled));
        QVERIFY(!button(*cancelled, "cmdAnnuler")->isVisible());
        // Retried, because the thread may end a little after the label has changed. The cancelled
        // window stays open until the end of the test, so it is the cancelling that ends the
        // thread and not the closing.
        QTRY_COMPARE(threadCount(), threads);

        QPointer<CensusWindow> closed = openCensus(*w, 30, 38);
        QPointer<ItineraryWindow> itinerary = openItinerary(*w, "220", "2");
        QVERIFY(closed && itinerary);
        closed->close();
        itinerary->close();
        // Closing destroys these windows, which the QPointers show by becoming null; their threads
        // must then end although neither computation was cancelled first.
        QTRY_VERIFY(!closed && !itinerary);
        QTRY_COMPARE(threadCount(), threads);
        cancelled->close();
    }

    // A command of the window runs as before while a chart computes, boxes and all.
    void commandsWorkWhileAChartComputes()
    {
        QTemporaryDir folder;
        auto w = makeWindow(folder);
        QPointer<CensusWindow> census = openCensus(*w, 28, 38);
        BoxAnswerer boxes;
        button(*w, "Command10")->click();
        // Command10 replaces p by the sum of its digits' powers: from 789 with k = 3, 343 + 512 +
        // 729 = 1584. That is why p is set back to 789 before the search.
        QCOMPARE(field(*w, "entier")->text(), QStringLiteral("1584"));
        field(*w, "entier")->setText(QStringLiteral("789"));
        button(*w, "Command4")->click();
        QCOMPARE(boxes.shown().size(), 2); // the timing box and the record (Command10 shows none)
        // The first 22 characters end just before the number, so this shows that the record of a
        // search for k = 3 reached the pane.
        QCOMPARE(w->pane()->exactText().left(22), QStringLiteral(" Puissance k= 3. Pour "));
        QVERIFY(census);
        QVERIFY(!drawn(*census)); // still computing: the census of 28 to 38 takes seconds
        // Closed in the middle of its computation; the window must still go away.
        census->close();
        QTRY_VERIFY(!census);
        QVERIFY(boxes.failure().isEmpty());
    }
};

VELORIN_WINDOW_TEST_MAIN(ChartsTest)
#include "test_charts.moc"
