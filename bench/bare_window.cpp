// The yardstick for the programs' start-up: a plain Qt main window with the same kinds
// of widgets as a book's frame (a menu bar, two rows of tool buttons with icons, an
// MDI area with a wallpaper), its window icon, wallpaper and button icon read from the
// same picture files as book A's frame, started and ended the same way as the
// programs under bench/startup.sh: when QUILLERY_EXIT_WHEN_SHOWN is set it says
// "shown" on standard output as soon as its window is exposed, and closes itself.

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {
class CloseWhenShown : public QObject {
public:
    explicit CloseWhenShown(QMainWindow& w) : window_(w) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!done_ && event->type() == QEvent::Expose && qobject_cast<QWindow*>(watched) &&
            static_cast<QWindow*>(watched)->isExposed()) {
            done_ = true;
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            window_.close();
        }
        return false;
    }

private:
    QMainWindow& window_;
    bool done_ = false;
};

QPixmap picture(const char* name)
{
    return QPixmap(QStringLiteral(QUILLERY_BOOK_A_PICTURES "/") + QString::fromLatin1(name));
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(474, 351);  // the book frame's size: 316 x 216 dialog units
    window.setWindowIcon(picture("MUSIC_ICO.png"));

    QMenu* file = window.menuBar()->addMenu("&File");
    file->addAction("&Print Setup...");
    file->addSeparator();
    file->addAction("E&xit", &window, &QWidget::close);
    window.menuBar()->addMenu("&Window")->addAction("&Tile");
    window.menuBar()->addMenu("&Help")->addAction("&Contents");

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* toolbar = new QWidget;
    auto* rows = new QGridLayout(toolbar);
    for (int i = 0; i < 14; ++i) {
        auto* button = new QToolButton;
        button->setText(QString::number(i + 1));
        if (i % 7 == 6)
            button->setIcon(QIcon(picture("MUSICNOTE_ICO.png")));
        button->setIconSize(QSize(32, 32));
        button->setToolTip(QString("Page %1").arg(i + 1));
        rows->addWidget(button, i / 7, i % 7);
    }
    column->addWidget(toolbar);
    auto* pages = new QMdiArea;
    pages->setBackground(QBrush(picture("FLAG3_JPG.png").scaled(474, 250)));
    column->addWidget(pages, 1);
    window.setCentralWidget(body);

    CloseWhenShown closer(window);
    if (std::getenv("QUILLERY_EXIT_WHEN_SHOWN"))
        app.installEventFilter(&closer);
    window.show();
    return app.exec();
}
