/*
 * Finds text that does not fit its widget and controls that cannot be seen whole, for the layout
 * tests to report on a window. ClippedTexts walks the window and its visible widgets and hands
 * each to Finder::check, which picks a per-type estimate of the pixels the text needs and the
 * pixels the widget gives it. Finder::compare turns each shortfall into a line naming the widget
 * through nameOf. UnreachableControls first lists scroll areas that scroll sideways, then scrolls
 * each control into view and lists those whose visible part is still not their whole rectangle.
 * Both return an empty list when nothing is found.
 */
#include "ui/layout/ClippedText.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>

namespace {

// The text as drawn: a mnemonic's "&" is not shown, "&&" shows one.
QString shownText(QString text)
{
    // Each "&&" is parked as the private-use character U+E000, so removing the single mnemonic "&"
    // leaves it alone, then it becomes one "&": "Save && &Quit" becomes "Save & Quit".
    text.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0xE000), QLatin1Char('&'));
    return text;
}

int widestLine(const QFontMetrics &fm, const QString &text)
{
    // Each line is measured on its own; an empty text gives 0.
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// "gbCropping/lblCropTop": the widget's name under its nearest named ancestor.
QString nameOf(const QWidget *w)
{
    // An unnamed widget is named by its class; ancestors named "qt_" are Qt's own and are passed
    // over, and the walk stops below the window, with one prefix at most.
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            return p->objectName() + u'/' + name;
    return name;
}

// Collects one report line for each text found short of room.
class Finder
{
public:
    QStringList found;

    void check(QWidget *w)
    {
        // Widgets of any type not named here are not checked.
        if (auto *label = qobject_cast<QLabel *>(w))
            checkLabel(label);
        else if (auto *box = qobject_cast<QCheckBox *>(w))
            compare(w, box->text(), box->sizeHint().width(), box->width());
        else if (auto *radio = qobject_cast<QRadioButton *>(w))
            compare(w, radio->text(), radio->sizeHint().width(), radio->width());
        else if (auto *button = qobject_cast<QPushButton *>(w))
            checkPushButton(button);
        else if (auto *tool = qobject_cast<QToolButton *>(w))
            checkToolButton(tool);
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            checkGroupBox(group);
        else if (auto *tabs = qobject_cast<QTabBar *>(w))
            checkTabBar(tabs);
        else if (auto *header = qobject_cast<QHeaderView *>(w))
            checkHeader(header);
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            checkCombo(combo);
    }

private:
    void compare(const QWidget *w, const QString &text, int needs, int has)
    {
        // An empty text is never reported, and a text that needs exactly the room it has fits.
        if (!text.isEmpty() && needs > has)
            found << QStringLiteral("%1: \"%2\" needs %3 px, has %4 px")
                         .arg(nameOf(w), shownText(text).simplified())
                         .arg(needs)
                         .arg(has);
    }

    void checkLabel(QLabel *label)
    {
        QString text = label->text();
        // A nonzero pixmap cache key means the label shows a picture, not its text.
        if (text.isEmpty() || label->pixmap().cacheKey() != 0)
            return;
        // Rich text is measured as its plain text, the tags left out.
        if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
            QTextDocument doc;
            doc.setHtml(text);
            text = doc.toPlainText();
        } else if (label->buddy()) {
            text = shownText(text);
        }
        // The room is the contents rectangle less the label's margin on each side.
        const QRect room =
            label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        const QFontMetrics fm = label->fontMetrics();
        // A wrapping label fits when the height it needs at its present width is no more than the
        // height it has.
        if (label->wordWrap()) {
            compare(label, text, label->heightForWidth(label->width()), label->height());
            return;
        }
        // A negative indent, as QLabel sets when none is chosen, counts as none.
        const int indent = label->indent() > 0 ? label->indent() : 0;
        compare(label, text, widestLine(fm, text) + indent, room.width());
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        // Three lines need the font's height plus two line spacings.
        compare(label, text, fm.height() + (lines - 1) * fm.lineSpacing(), room.height());
    }

    void checkPushButton(QPushButton *b)
    {
        const QStyle *st = b->style();
        // What the style adds around the contents of a button (its sizeHint adds a minimum width too).
        int needs = b->fontMetrics().horizontalAdvance(shownText(b->text()))
                    + st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b)
                    + 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        // An icon adds its width plus 4 pixels of spacing.
        if (!b->icon().isNull())
            needs += b->iconSize().width() + 4;
        if (b->menu())
            needs += st->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, b);
        compare(b, b->text(), needs, b->width());
    }

    void checkToolButton(QToolButton *b)
    {
        // Icon-only buttons and buttons without text show no text to clip.
        if (b->toolButtonStyle() == Qt::ToolButtonIconOnly || b->text().isEmpty())
            return;
        compare(b, b->text(), b->sizeHint().width(), b->width());
    }

    void checkGroupBox(QGroupBox *g)
    {
        const QStyle *st = g->style();
        // The title gets 12 pixels beyond its text width for the frame around it.
        int needs = g->fontMetrics().horizontalAdvance(shownText(g->title())) + 12;
        if (g->isCheckable())
            needs += st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, g)
                     + st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, g);
        compare(g, g->title(), needs, g->width());
    }

    void checkTabBar(QTabBar *bar)
    {
        const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        for (int i = 0; i < bar->count(); ++i) {
            // Hidden tabs take no room.
            if (!bar->isTabVisible(i))
                continue;
            int needs = bar->fontMetrics().horizontalAdvance(shownText(bar->tabText(i))) + space;
            if (!bar->tabIcon(i).isNull())
                needs += bar->iconSize().width() + 4;
            // Only the part inside the bar counts: a tab from 180 to 239 on a bar 200 wide has
            // min(239, 199) - max(180, 0) + 1 = 20 pixels.
            const QRect r = bar->tabRect(i);
            // A tab beyond the bar's end (scroll arrows) is not shown whole either.
            const int has = std::min(r.right(), bar->width() - 1) - std::max(r.left(), 0) + 1;
            compare(bar, bar->tabText(i), needs, has);
        }
    }

    void checkHeader(QHeaderView *h)
    {
        const QAbstractItemModel *model = h->model();
        // Only horizontal headers with a model carry column titles to check.
        if (!model || h->orientation() != Qt::Horizontal)
            return;
        const QStyle *st = h->style();
        const int margin = 2 * st->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        const int mark = st->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h);
        const int viewWidth = h->viewport()->width();
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i))
                continue;
            const QString text = model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
            int needs = h->fontMetrics().horizontalAdvance(text) + margin;
            // The sorted column also needs room for its sort mark.
            if (h->isSortIndicatorShown() && h->sortIndicatorSection() == i)
                needs += mark + margin / 2;
            const int left = h->sectionViewportPosition(i);
            // A section that runs past the viewport counts only up to its edge, as with tabs.
            const int has = std::min(left + h->sectionSize(i), viewWidth) - std::max(left, 0);
            compare(h, text, needs, has);
        }
    }

    void checkCombo(QComboBox *combo)
    {
        // Font names are the machine's; an editable list shows what is typed.
        if (qobject_cast<QFontComboBox *>(combo) || combo->isEditable())
            return;
        // The option is built as a fixed list, so the style gives the width of the text field that
        // shows the chosen item.
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = false;
        opt.frame = combo->hasFrame();
        const int has =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo).width();
        // Every item is checked, not only the current one, because each may be chosen and shown.
        for (int i = 0; i < combo->count(); ++i) {
            int needs = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
            if (!combo->itemIcon(i).isNull())
                needs += combo->iconSize().width() + 4;
            compare(combo, combo->itemText(i), needs, has);
        }
    }
};

}   // namespace

QStringList ClippedTexts(QWidget *window)
{
    Finder finder;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // findChildren leaves out the window itself, so it is put first.
    widgets.prepend(window);
    for (QWidget *w : std::as_const(widgets))
        if (w->isVisible() && w->window() == window)
            finder.check(w);
    // Only visible widgets that belong to this window are checked, so the widgets of separate
    // windows are left out.
    return finder.found;
}

namespace {

bool isControl(const QWidget *w)
{
    // A line edit inside a list or spin box belongs to its parent, which is checked as a whole.
    if (qobject_cast<const QLineEdit *>(w))   // the edit fields of lists and spin boxes are their parents'
        return !qobject_cast<const QComboBox *>(w->parentWidget())
               && !qobject_cast<const QAbstractSpinBox *>(w->parentWidget());
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QSlider *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTabBar *>(w);
}

QScrollArea *scrollAreaOf(const QWidget *w)
{
    // Only an ancestor area whose content widget holds the control counts, so the area's own
    // scroll bars are not treated as scrolled content.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p); area && area->widget() && area->widget()->isAncestorOf(w))
            return area;
    return nullptr;
}

}   // namespace

QStringList UnreachableControls(QWidget *window)
{
    QStringList found;
    // Sideways scrolling is reported per area, apart from the controls.
    for (QScrollArea *area : window->findChildren<QScrollArea *>())
        if (area->isVisible() && area->horizontalScrollBar()->isVisible())
            found << nameOf(area) + QStringLiteral(": scrolls sideways");
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Only visible controls of this window are checked.
        if (!w->isVisible() || w->window() != window || !isControl(w))
            continue;
        if (QScrollArea *area = scrollAreaOf(w)) {
            // The whole control scrolled into view (an editable list would only bring its cursor).
            const QPoint centre = w->mapTo(area->widget(), w->rect().center());
            // Margins of half the control's size plus one around its centre bring the whole
            // control into view, not just a point of it.
            area->ensureVisible(centre.x(), centre.y(), w->width() / 2 + 1, w->height() / 2 + 1);
            // Processing events lets the scroll take effect before the visible region is read.
            QApplication::processEvents();
        }
        const QRect shown = w->visibleRegion().boundingRect();
        // Anything short of the full rectangle means part of the control stays hidden, whether by
        // a scroll area or by a parent that clips it.
        if (shown != w->rect())
            found << QStringLiteral("%1: shows %2x%3 of its %4x%5")
                         .arg(nameOf(w))
                         .arg(shown.width())
                         .arg(shown.height())
                         .arg(w->width())
                         .arg(w->height());
    }
    return found;
}
