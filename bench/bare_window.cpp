// The yardstick for the programs' start-up: a bare Qt main window, started and ended
// the same way as the programs under bench/startup.sh (it closes itself as soon as its
// window is exposed, when QUILLERY_EXIT_WHEN_SHOWN is set).

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QWindow>

#include <cstdlib>

namespace {
class CloseWhenShown : public QObject {
public:
    explicit CloseWhenShown(QMainWindow& w) : window_(w) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && qobject_cast<QWindow*>(watched) &&
            static_cast<QWindow*>(watched)->isExposed())
            window_.close();
        return false;
    }

private:
    QMainWindow& window_;
};
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(474, 351);  // the book frame's size: 316 x 216 dialog units
    CloseWhenShown closer(window);
    if (std::getenv("QUILLERY_EXIT_WHEN_SHOWN"))
        app.installEventFilter(&closer);
    window.show();
    return app.exec();
}
