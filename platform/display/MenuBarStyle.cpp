/*
 * Gives single menu bar titles their own font and text colour and leaves every other element to
 * FocusStyle. SetTitleLook fills a map keyed by the title's exact text, access-key marks included,
 * and both the measuring and the drawing look each title up there, so both have to see the same
 * look for a title to fit its text.
 */
#include "platform/display/MenuBarStyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace platform {

MenuBarStyle::MenuBarStyle() = default;

void MenuBarStyle::SetTitleLook(const QString& text, const QFont& font, const QColor& colour)
{
    // QMap::insert replaces an earlier look for the same text, so titles with equal text all take
    // the last look set.
    looks_.insert(text, Look{font, colour});
}

QSize MenuBarStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                     const QWidget* widget) const
{
    if (type == CT_MenuBarItem) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            auto it = looks_.find(item->text);
            if (it != looks_.end()) {
                // Measures the text in the title's own font, with "&" counted as an access-key
                // mark rather than a letter; the base style then adds its margins around that
                // size.
                const QSize own = QFontMetrics(it->font).size(Qt::TextShowMnemonic, item->text);
                return FocusStyle::sizeFromContents(type, option, own, widget);
            }
        }
    }
    return FocusStyle::sizeFromContents(type, option, size, widget);
}

void MenuBarStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    if (element == CE_MenuBarItem) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            auto it = looks_.find(item->text);
            if (it != looks_.end()) {
                QStyleOptionMenuItem own = *item;
                // An invalid colour leaves the bar's palette untouched, so only the font changes.
                if (it->colour.isValid()) {
                    own.palette.setColor(QPalette::ButtonText, it->colour);
                    own.palette.setColor(QPalette::WindowText, it->colour);
                }
                // Saving and restoring the painter keeps this title's font from reaching the
                // titles drawn after it.
                painter->save();
                painter->setFont(it->font);
                FocusStyle::drawControl(element, &own, painter, widget);
                painter->restore();
                return;
            }
        }
    }
    FocusStyle::drawControl(element, option, painter, widget);
}

}  // namespace platform
