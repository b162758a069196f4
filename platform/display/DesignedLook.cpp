#include "platform/display/DesignedLook.h"

#include "platform/display/FocusStyle.h"
#include "platform/display/GuiBridge.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace platform::designedlook {
namespace {

// Puts the look back after the desktop's theme has changed something: a platform
// theme sets its palette and fonts per kind of widget when it (re)starts, and some
// set the application's font or style sheet a moment after the program started.
class Keeper : public QObject {
public:
    explicit Keeper(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ThemeChange:
            themeChanged_ = true;
            queue();
            break;
        case QEvent::ApplicationPaletteChange:
        case QEvent::ApplicationFontChange:
            if (watched == qApp)
                queue();
            break;
        case QEvent::StyleChange:
            queue();
            break;
        default:
            break;
        }
        return false;
    }

    // Sets whatever differs from the look, everything after a theme change (the
    // theme's palettes and fonts per kind of widget go with the application's).
    void Apply()
    {
        queued_ = false;
        const bool all = std::exchange(themeChanged_, false);
        if (!qApp->styleSheet().isEmpty())
            qApp->setStyleSheet(QString());
        FocusStyle::Install();
        const bool palette = all || QApplication::palette() != Palette();
        const bool font = all || QApplication::font() != Font();
        if (palette)
            QApplication::setPalette(Palette());
        if (font)
            QApplication::setFont(Font());
        if (palette)
            renew(QEvent::ApplicationPaletteChange);
        if (font)
            renew(QEvent::ApplicationFontChange);
    }

private:
    // Qt tells the widgets of a new palette or font in no particular order, and a
    // widget told before its parent takes the parent's old one: told again here,
    // each after its parent, every widget takes the new one.
    static void renew(QEvent::Type type)
    {
        const std::function<void(QWidget*)> tell = [&tell, type](QWidget* widget) {
            QEvent event(type);
            QCoreApplication::sendEvent(widget, &event);
            for (QObject* child : widget->children())
                if (child->isWidgetType())
                    tell(static_cast<QWidget*>(child));
        };
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!top->parentWidget())
                tell(top);
    }

    void queue()
    {
        if (queued_)
            return;
        queued_ = true;
        QMetaObject::invokeMethod(this, [this] { Apply(); }, Qt::QueuedConnection);
    }

    bool queued_ = false;
    bool themeChanged_ = false;
};

Keeper* g_keeper = nullptr;

}  // namespace

QPalette Palette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette light = fusion ? fusion->standardPalette() : QPalette(Qt::lightGray);
    // Each colour set one by one, into a palette of its own: it overrides the
    // desktop's in every role, and setting it anew always replaces the palettes a
    // theme gave kinds of widgets.
    QPalette all;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            all.setBrush(g, r, light.brush(g, r));
        }
    return all;
}

QFont Font()
{
    return QFont(QStringLiteral("Sans Serif"), 9);
}

void Install()
{
    gui::AssertGuiThread("designedlook::Install");
    if (g_keeper)
        return;
    // The desktop's icon themes are not searched, only the place Qt keeps for icons
    // built into a program (an empty list would mean Qt's default places): every
    // icon is Qt's own, as on a desktop without a theme, the style's stock icons and
    // the message boxes' alike.
    QIcon::setThemeSearchPaths({QStringLiteral(":/icons")});
    g_keeper = new Keeper(qApp);
    QObject::connect(qApp, &QObject::destroyed, [] { g_keeper = nullptr; });
    g_keeper->Apply();
    qApp->installEventFilter(g_keeper);
}

}  // namespace platform::designedlook
