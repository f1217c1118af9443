// The settings window on Qt's offscreen platform: a keystroke against writing its results
// straight into the controls, with the frame view open on M31 against closed and with the view's
// Exposure section open against closed, the view's picture repainted alone against the keystroke,
// loading large camera lists against reading and splitting their lines, checking a pasted text of
// a million characters, the frame view's first look-up in the deep-sky catalogue against 100 ms
// and its first paint against a frame's 16 ms.
#include "app/application.h"
#include "calc/numtext.h"
#include "figures.h"
#include "frameview/DeepSky.h"
#include "frameview/FrameDeepSky.h"
#include "frameview/FrameExposure.h"
#include "frameview/FrameView.h"
#include "frameview/FrameViewHost.h"
#include "settingswindow/Optic.h"

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>
#include <QSignalBlocker>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using skyframe::TConfigform;

constexpr const char *dataFiles[] = { "sensordata.txt", "objdata.txt", "optidata.txt" };

fs::path g_root; // the run's temporary folder
TConfigform *g_window; // shown and past its first focus, with the example data
TConfigform *g_loader; // hidden; loads the generated camera lists
skyframe::FrameView *g_frameView; // beside g_window, hidden but while its benchmark runs
QString g_focalLength; // Edit2 as the example data fill it

// A working folder with the example data files.
fs::path exampleFolder()
{
    const fs::path folder = g_root / "example";
    if (!fs::exists(folder)) {
        fs::create_directory(folder);
        for (const char *name : dataFiles)
            fs::copy_file(fs::path(SKYFRAME_DATA_DIR) / name, folder / name);
    }
    return folder;
}

// A working folder whose camera list has `records` entries, the other lists the examples.
fs::path recordsFolder(long records)
{
    const fs::path folder = g_root / ("records-" + std::to_string(records));
    if (!fs::exists(folder)) {
        fs::create_directory(folder);
        std::ofstream out(folder / "sensordata.txt", std::ios::binary);
        for (long i = 0; i < records; ++i)
            out << "Camera " << i << "\r\n"
                << 1000 + i % 5000 << "\r\n"
                << 800 + i % 3000 << "\r\n5." << i % 10 << "\r\n4." << i % 10 << "\r\n";
        for (const char *name : { "objdata.txt", "optidata.txt" })
            fs::copy_file(exampleFolder() / name, folder / name);
    }
    return folder;
}

// The texts of every label and box of a window.
struct Texts {
    std::vector<std::pair<QLabel *, QString>> labels;
    std::vector<std::pair<QLineEdit *, QString>> boxes;
};

Texts capture(const QWidget *window)
{
    Texts texts;
    for (QLabel *label : window->findChildren<QLabel *>())
        texts.labels.emplace_back(label, label->text());
    for (QLineEdit *box : window->findChildren<QLineEdit *>())
        texts.boxes.emplace_back(box, box->text());
    return texts;
}

// The entries of `after` whose text differs from `before`'s.
Texts changes(const Texts &before, const Texts &after)
{
    Texts changed;
    for (std::size_t i = 0; i < after.labels.size(); ++i) {
        if (after.labels[i].second != before.labels[i].second)
            changed.labels.push_back(after.labels[i]);
    }
    for (std::size_t i = 0; i < after.boxes.size(); ++i) {
        if (after.boxes[i].second != before.boxes[i].second)
            changed.boxes.push_back(after.boxes[i]);
    }
    return changed;
}

void write(const Texts &texts)
{
    // A label takes its text as the window's labels do: sized to it, which lays the text out
    // once for the paint as well.
    for (const auto &[label, text] : texts.labels) {
        const QSignalBlocker blocker(label);
        if (auto *fitted = dynamic_cast<skyframe::Label *>(label))
            fitted->write(text);
        else
            label->setText(text);
    }
    for (const auto &[box, text] : texts.boxes) {
        const QSignalBlocker blocker(box);
        box->setText(text);
    }
}

// The event loop run until it has nothing left to do, the windows' repaints included (main has
// Qt paint at the loop's next turn rather than 5 ms later), as between a user's keystrokes.
void settle()
{
    QAbstractEventDispatcher *loop = QAbstractEventDispatcher::instance();
    for (int turn = 0; turn < 100 && loop->processEvents(QEventLoop::AllEvents); ++turn) { }
}

// Edit2 back to the example's value, with the caret at its end.
void resetFocalLength()
{
    g_window->Edit2->write(g_focalLength);
    g_window->Edit2->setFocus();
    g_window->Edit2->end(false);
    settle();
}

// A digit typed and taken back. With `events`, the event loop runs until idle after each key, as
// between a user's keystrokes: the windows' queued work and their repaints are part of it.
void typeAndUndo(benchmark::State &state, bool events)
{
    resetFocalLength();
    QLineEdit *box = g_window->Edit2;
    for (auto _ : state) {
        for (Qt::Key key : { Qt::Key_5, Qt::Key_Backspace }) {
            QTest::keyClick(box, key);
            if (events)
                settle();
        }
    }
    if (box->text() != g_focalLength)
        state.SkipWithError("the keystroke was not undone");
}

// With argument 1 the event loop after each key is part of the keystroke.
void BM_keystroke(benchmark::State &state)
{
    typeAndUndo(state, state.range(0) != 0);
}
BENCHMARK(BM_keystroke)->Arg(0)->Arg(1);

// The frame view closed (0), open (1) or open with its Exposure section open too (2), as a user
// sees it once the catalogue is read and the photograph decoded.
void showFrameView(int shown)
{
    g_frameView->exposure().setOpen(shown == 2);
    g_frameView->setVisible(shown != 0);
    g_window->activateWindow();
    settle();
    skyframe::programReads().finish();
    (void)QTest::qWaitFor(
        [] {
            const skyframe::SkyTexts &sky = g_frameView->skyTexts();
            return !g_frameView->isVisible() || sky.credit.isEmpty() || !sky.picture.photo.isNull();
        },
        60'000);
}

void hideFrameView()
{
    g_frameView->hide();
    g_frameView->exposure().setOpen(false);
}

// The keystroke with the frame view beside the window, closed (argument 0), open (1) or open
// with its Exposure section open too (2), the event loop after each key: the view's refresh and
// repaint follow the key as they do for a user.
void BM_keystrokeFrameView(benchmark::State &state)
{
    showFrameView(int(state.range(0)));
    typeAndUndo(state, true);
    hideFrameView();
}
BENCHMARK(BM_keystrokeFrameView)->Arg(0)->Arg(1)->Arg(2);

// The user's pick of an object in the size guide.
void pickObject(int index)
{
    g_window->ComboBox3->setCurrentIndex(index);
    emit g_window->ComboBox3->activated(index);
    settle();
}

// The same with a planet in the size guide: the view open shows tonight's sky for it, from a
// place.
void BM_keystrokeFrameViewPlanet(benchmark::State &state)
{
    const int before = g_window->ComboBox3->currentIndex();
    const int jupiter = g_window->ComboBox3->findText(QStringLiteral("Jupiter"));
    if (jupiter < 0) {
        state.SkipWithError("no Jupiter in the object list");
        return;
    }
    g_frameView->sky().setPlace(QStringLiteral("52.52 N, 13.40 E"));
    pickObject(jupiter);
    BM_keystrokeFrameView(state);
    pickObject(before);
}
BENCHMARK(BM_keystrokeFrameViewPlanet)->Arg(0)->Arg(1);

// The floor: the texts that the digit and its removal leave, written straight into the controls.
void BM_keystrokeTexts(benchmark::State &state)
{
    const bool repaint = state.range(0) != 0;
    resetFocalLength();
    QLineEdit *box = g_window->Edit2;
    const Texts before = capture(g_window);
    QTest::keyClick(box, Qt::Key_5);
    const Texts typed = capture(g_window);
    QTest::keyClick(box, Qt::Key_Backspace);
    const Texts removed = capture(g_window);
    const Texts typedChanges = changes(removed, typed);
    const Texts removedChanges = changes(typed, removed);
    if (typedChanges.boxes.empty() || !changes(before, removed).boxes.empty()) {
        state.SkipWithError("the keystroke changed nothing, or was not undone");
        return;
    }
    for (auto _ : state) {
        for (const Texts *texts : { &typedChanges, &removedChanges }) {
            write(*texts);
            if (repaint)
                settle();
        }
    }
    state.counters["labels"] = double(typedChanges.labels.size());
    state.counters["boxes"] = double(typedChanges.boxes.size());
}
BENCHMARK(BM_keystrokeTexts)->Arg(0)->Arg(1);

// The frame view's picture repainted as it is, twice: a digit typed and taken back change what it
// shows each time (the frames, the object, the panels), so this is the least any view spends on
// the two keys beside the settings window's keystroke.
void BM_framePictureRepaint(benchmark::State &state)
{
    showFrameView(1);
    resetFocalLength();
    auto *picture = g_frameView->findChild<QWidget *>(QStringLiteral("framePicture"));
    for (auto _ : state) {
        for (int key = 0; key < 2; ++key) {
            picture->repaint();
            settle();
        }
    }
    hideFrameView();
}
BENCHMARK(BM_framePictureRepaint);

// FormCreate's loading of the three lists.
void BM_load(benchmark::State &state)
{
    fs::current_path(recordsFolder(long(state.range(0))));
    for (auto _ : state)
        g_loader->loadDataFiles();
    if (g_loader->ComboBox4->count() != state.range(0))
        state.SkipWithError("the camera list was not loaded");
}
BENCHMARK(BM_load)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The floor: the camera file read and split into its lines, with no widget.
void BM_split(benchmark::State &state)
{
    const QString path
        = QString::fromStdString((recordsFolder(long(state.range(0))) / "sensordata.txt").string());
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the camera file");
            break;
        }
        const QStringList lines
            = QString::fromLocal8Bit(file.readAll()).split(QStringLiteral("\r\n"));
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(BM_split)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Argument 0: 0 for a text with no valid beginning (blanks to the end, then a letter), 1 for a
// valid beginning of 300 digits (followed by an exponent that overflows, then blanks). Either
// keeps the grammar alive to the last character. Argument 1: the length.
QString pastedText(benchmark::State &state)
{
    const auto length = qsizetype(state.range(1));
    if (state.range(0) == 0)
        return QString(length - 1, u' ') + u'x';
    return QString(300, u'5') + QStringLiteral("E9") + QString(length - 302, u' ');
}

void BM_longestValidPrefix(benchmark::State &state)
{
    const QString text = pastedText(state);
    const std::u16string_view view(reinterpret_cast<const char16_t *>(text.utf16()),
                                   std::size_t(text.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(skyframe::numtext::longestValidPrefix(view));
}
BENCHMARK(BM_longestValidPrefix)
    ->Args({ 0, 100'000 })
    ->Args({ 0, 1'000'000 })
    ->Args({ 1, 100'000 })
    ->Args({ 1, 1'000'000 });

// The paste into the focal length box: the box's handler checks the text and cuts it back.
void BM_paste(benchmark::State &state)
{
    const QString text = pastedText(state);
    resetFocalLength();
    QLineEdit *box = g_window->Edit2;
    for (auto _ : state) {
        box->selectAll();
        box->insert(text);
    }
    if (box->text().size() != (state.range(0) == 0 ? 0 : 301))
        state.SkipWithError("the pasted text was not cut back");
    resetFocalLength();
}
BENCHMARK(BM_paste)
    ->Args({ 0, 100'000 })
    ->Args({ 0, 1'000'000 })
    ->Args({ 1, 100'000 })
    ->Args({ 1, 1'000'000 })
    ->Unit(benchmark::kMillisecond);

// The catalogue read and the name matched, as the frame view's first need of it does.
void BM_firstCatalogueLookup(benchmark::State &state)
{
    for (auto _ : state) {
        skyframe::useCatalogueFile(QString());
        const skyframe::SkyMatch match
            = skyframe::matchObject(QStringLiteral("M31 Andromeda Galaxy"), QString(), {});
        if (match.found.size() != 1) {
            state.SkipWithError("M31 was not found");
            break;
        }
    }
}
BENCHMARK(BM_firstCatalogueLookup)->Unit(benchmark::kMillisecond);

// Whether a widget has been painted.
class Painted : public QObject {
public:
    explicit Painted(QWidget *widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }
};

// A frame view on M31 built and shown until its picture is first painted, the catalogue not read
// yet, as at the view's delay after the start.
void BM_frameViewFirstPaint(benchmark::State &state)
{
    for (auto _ : state) {
        skyframe::useCatalogueFile(QString());
        skyframe::FrameView view(*g_window);
        const Painted picture(view.findChild<QWidget *>(QStringLiteral("framePicture")));
        view.show();
        while (!picture.painted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // What is still being read comes to no view.
    skyframe::programReads().finish();
    settle();
}
BENCHMARK(BM_frameViewFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    std::string pattern = (fs::temp_directory_path() / "skyframe-bench-XXXXXX").string();
    g_root = mkdtemp(pattern.data());
    fs::create_directory(g_root / "config");
    fs::create_directory(g_root / "runtime");
    fs::permissions(g_root / "runtime", fs::perms::owner_all);
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((g_root / "config").string()));
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString((g_root / "runtime").string()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A user's keys come further apart than Qt's 5 ms wait before a repaint, so each is painted:
    // here the repaint comes at the event loop's next turn, and settle() waits for it.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");

    QApplication app(argc, argv);
    skyframe::setUpApplication(app);
    // An error box would wait for a click; the calculations' own errors are part of the work.
    skyframe::setErrorBox([](const QString &) {});
    fs::current_path(exampleFolder());
    int result = 1;
    {
        TConfigform window;
        TConfigform loader;
        auto *frames = new skyframe::FrameViewHost(window);
        window.show();
        window.activateWindow();
        // The frame view is built after the first focus, and left closed but while it is measured.
        if (QTest::qWaitForWindowActive(&window)
            && QTest::qWaitFor([frames] { return frames->view() != nullptr; })) {
            g_frameView = frames->view();
            g_frameView->hide();
            g_window = &window;
            g_loader = &loader;
            g_focalLength = window.Edit2->text();
            // The frame view shows M31 as the user picked it: its shape, mosaic and photograph.
            const int m31 = window.ComboBox3->findText(QStringLiteral("M31 Andromeda Galaxy"));
            window.ComboBox3->setCurrentIndex(m31);
            emit window.ComboBox3->activated(m31);
            using skyframe::bench::Figure;
            result = skyframe::bench::runBenchmarks(
                argc, argv,
                {
                    Figure { "keystroke / writing its texts", "BM_keystroke/0",
                             "BM_keystrokeTexts/0", 3.5 },
                    Figure { "keystroke / writing its texts, with repaint", "BM_keystroke/1",
                             "BM_keystrokeTexts/1", 1.8 },
                    Figure { "keystroke, frame view open on M31 / closed",
                             "BM_keystrokeFrameView/1", "BM_keystrokeFrameView/0", 1.1 },
                    Figure { "frame view's picture repainted alone / keystroke, view closed",
                             "BM_framePictureRepaint", "BM_keystrokeFrameView/0", 0.1 },
                    Figure { "keystroke, frame view open on M31 with its Exposure / closed",
                             "BM_keystrokeFrameView/2", "BM_keystrokeFrameView/0", 1.1 },
                    Figure { "keystroke, frame view on M31 with its Exposure / without",
                             "BM_keystrokeFrameView/2", "BM_keystrokeFrameView/1", 1.1 },
                    Figure { "keystroke, frame view open on Jupiter / closed",
                             "BM_keystrokeFrameViewPlanet/1", "BM_keystrokeFrameViewPlanet/0",
                             1.1 },
                    Figure { "load 1,000,000 cameras / 100 x 10,000", "BM_load/1000000",
                             "BM_load/10000", 1.3, 100 },
                    Figure { "load / read and split, 10,000 cameras", "BM_load/10000",
                             "BM_split/10000", 3 },
                    Figure { "load / read and split, 100,000 cameras", "BM_load/100000",
                             "BM_split/100000", 3 },
                    Figure { "load / read and split, 1,000,000 cameras", "BM_load/1000000",
                             "BM_split/1000000", 3 },
                    Figure { "longestValidPrefix 1M / 10 x 100k, no valid beginning",
                             "BM_longestValidPrefix/0/1000000", "BM_longestValidPrefix/0/100000",
                             1.3, 10 },
                    Figure { "longestValidPrefix 1M / 10 x 100k, 300 valid digits",
                             "BM_longestValidPrefix/1/1000000", "BM_longestValidPrefix/1/100000",
                             1.3, 10 },
                    Figure { "paste check 1M / 10 x 100k, no valid beginning", "BM_paste/0/1000000",
                             "BM_paste/0/100000", 1.3, 10 },
                    Figure { "paste check 1M / 10 x 100k, 300 valid digits", "BM_paste/1/1000000",
                             "BM_paste/1/100000", 1.3, 10 },
                    Figure { "first deep-sky catalogue look-up / 100 ms",
                             "BM_firstCatalogueLookup",
                             "",
                             1,
                             1,
                             {},
                             0.1 },
                    Figure { "frame view's first paint on M31, the catalogue unread / 16 ms",
                             "BM_frameViewFirstPaint",
                             "",
                             1,
                             1,
                             {},
                             0.016 },
                },
                9, 0.05);
        } else {
            std::fprintf(stderr, "the settings window never took the focus\n");
        }
        g_window = nullptr;
        g_loader = nullptr;
        g_frameView = nullptr;
    }
    fs::current_path(g_root.parent_path());
    fs::remove_all(g_root);
    return result;
}
