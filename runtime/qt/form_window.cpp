#include "form_window.h"

#include "arrow_scroll_bar.h"
#include "command_button.h"
#include "conversions.h"
#include "drawn_control.h"
#include "font.h"
#include "form.h"
#include "form_accessible.h"
#include "h_scroll_bar.h"
#include "qt_canvas.h"
#include "qt_frame_clock.h"
#include "text_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace form::qt {

namespace {

// A picture of one factor only is scaled up smoothly, and blurs, on a high-DPI screen; a button's
// is scaled nearest-neighbour, one for each whole factor.
QIcon iconOf(const Picture& picture) {
    const QImage image = imageOf(picture);
    QIcon icon;
    for (int factor = 1; factor <= 3; ++factor) {
        QPixmap pixmap = QPixmap::fromImage(
            image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        pixmap.setDevicePixelRatio(factor);
        icon.addPixmap(pixmap);
    }
    return icon;
}

QAccessible::Event eventOf(AccessibleEvent event) {
    switch (event) {
    case AccessibleEvent::Shown:
        return QAccessible::ObjectShow;
    case AccessibleEvent::Hidden:
        return QAccessible::ObjectHide;
    case AccessibleEvent::NameChanged:
        break;
    }
    return QAccessible::NameChanged;
}

} // namespace

FormWindow::FormWindow(Form& form, FrameClock& frameClock)
    : m_form(form)
    , m_frameClock(frameClock) {
    setObjectName(toQString(form.name()));
    setWindowTitle(toQString(form.caption()));
    setFont(formFont());
    // The window paints its own colour: set in the palette, it would pass to the standard
    // controls, and the style would draw their edges and faces from it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(toQRect(form.clientArea()).size());
    m_standard.reserve(16);
    for (QAccessible::Id& notice : m_notices)
        notice = QAccessible::registerAccessibleInterface(new NoticeAccessible(this));
    // A click, the window coming to the front or Qt itself may move the focus too.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this] { reportFocus(); });
}

FormWindow::~FormWindow() {
    // Destroying the widgets moves the focus, which this window no longer reports.
    disconnect(m_focusWatch);
    for (const QAccessible::Id notice : m_notices)
        QAccessible::deleteAccessibleInterface(notice);
}

std::optional<Color> FormWindow::platformWindowColour() const {
    return fromQColor(palette().color(QPalette::Window));
}

FormWindow::StandardWidget& FormWindow::shown(const StandardControl& control) {
    return *std::ranges::find(m_standard, &control, &StandardWidget::control);
}

QWidget* FormWindow::widgetOf(const StandardControl& control) const {
    const auto it = std::ranges::find(m_standard, &control, &StandardWidget::control);
    return it == m_standard.end() ? nullptr : it->widget;
}

const QImage& FormWindow::imageOf(const Picture& picture) {
    auto [it, inserted] = m_images.try_emplace(&picture);
    if (inserted)
        it->second = qt::imageOf(picture);
    return it->second;
}

const QFont& FormWindow::fontOf(int pixelSize) {
    auto [it, inserted] = m_fonts.try_emplace(pixelSize);
    if (inserted)
        it->second = formFontOfPixels(pixelSize);
    return it->second;
}

// Makes the widget that shows a standard control, passes on what the user does with it, and knows
// how to show the control's properties on it.
class FormWindow::WidgetMaker final : public StandardControlVisitor {
public:
    explicit WidgetMaker(FormWindow& window)
        : m_window(window) {}

    QWidget* widget = nullptr;
    std::function<void()> show;

    void visit(CommandButton& commandButton) override {
        auto* button = new QPushButton(&m_window);
        if (!commandButton.picture().isNull()) {
            button->setIcon(iconOf(commandButton.picture()));
            button->setIconSize({commandButton.picture().width, commandButton.picture().height});
        }
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked,
                         [&commandButton] { commandButton.click(); });
        widget = button;
        show = [button, &commandButton] {
            if (commandButton.captionToShow())
                button->setText(toQString(commandButton.Caption()));
            button->setEnabled(commandButton.Enabled());
            button->setHidden(!commandButton.Visible());
        };
    }

    void visit(TextBox& textBox) override {
        auto* edit = new QLineEdit(&m_window);
        // Whatever the user types or pastes is kept whole, however long.
        edit->setMaxLength(std::numeric_limits<int>::max());
        // A keyboard on the screen starts on its digits; what may be typed stays the same.
        if (textBox.takesNumbers())
            edit->setInputMethodHints(Qt::ImhPreferNumbers);
        // A locked box still shows its text plainly: a program locks a box to show a figure of
        // its own, which is read, not typed.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Disabled, QPalette::Text,
                         palette.color(QPalette::Active, QPalette::Text));
        palette.setColor(QPalette::Disabled, QPalette::Base,
                         palette.color(QPalette::Active, QPalette::Window));
        edit->setPalette(palette);
        // Every change of the widget's text, typed, pasted or made by a screen reader, is the
        // box's text at once, less what the box does not keep; the widget then shows what is
        // kept, the cursor where it was among the kept characters.
        FormWindow* const window = &m_window;
        QObject::connect(
            edit, &QLineEdit::textChanged, [window, edit, &textBox](const QString& text) {
                if (window->m_showingText)
                    return;
                const QString kept = keptOfTyped(text);
                if (kept != text) {
                    const auto cursor = keptOfTyped(text.left(edit->cursorPosition())).size();
                    const QScopedValueRollback showing(window->m_showingText, true);
                    edit->setText(kept);
                    edit->setCursorPosition(static_cast<int>(cursor));
                }
                textBox.enterText(fromQString(kept));
            });
        widget = edit;
        show = [window, edit, &textBox] {
            if (textBox.textToShow()) {
                const QScopedValueRollback showing(window->m_showingText, true);
                edit->setText(toQString(textBox.Text()));
                // A text longer than its box shows from its start, as it is read, not from its
                // end.
                edit->setCursorPosition(0);
            }
            edit->setEnabled(textBox.Enabled());
        };
    }

    void visit(HScrollBar& hScrollBar) override {
        auto* bar = new ArrowScrollBar(Qt::Horizontal, &m_window);
        bar->setRange(hScrollBar.Min(), hScrollBar.Max());
        bar->setSingleStep(hScrollBar.SmallChange());
        bar->setPageStep(hScrollBar.LargeChange());
        bar->setValue(hScrollBar.Value());
        QObject::connect(bar, &QScrollBar::valueChanged,
                         [&hScrollBar](int value) { hScrollBar.enterValue(value); });
        widget = bar;
        // Only the user moves it: the program reads its value and sets nothing.
        show = [] {};
    }

private:
    FormWindow& m_window;
};

void FormWindow::addStandard(StandardControl& control) {
    WidgetMaker maker(*this);
    control.accept(maker);
    QWidget* widget = maker.widget;
    m_standard.push_back({&control, widget, std::move(maker.show)});
    widget->setAccessibleName(toQString(control.description()));
    widget->setObjectName(toQString(control.name()));
    widget->setGeometry(toQRect(control.pixelBounds()));
    // Widgets made earlier lie above later ones.
    widget->lower();
    widget->setFocusPolicy(control.tabIndex() >= 0 ? Qt::StrongFocus : Qt::NoFocus);
}

void FormWindow::showStandard(StandardControl& control) {
    shown(control).show();
}

void FormWindow::restack() {
    update();
}

void FormWindow::repaint(const PixelRect& pixels) {
    // At a fractional scale (125 %, 1.35) the screen kept some device pixels at the edges of a
    // repainted place as they were: a car painted over left a seam of its colours at each place
    // of its race. A logical pixel more on each side takes them in.
    const double ratio = devicePixelRatioF();
    const int margin = ratio == std::round(ratio) ? 0 : 1;
    update(toQRect(pixels).adjusted(-margin, -margin, margin, margin));
}

void FormWindow::removeDrawn(const DrawnControl& control) {
    // The control's picture, if it has one, may leave its place to another picture.
    m_images.clear();
    if (const auto it = m_accessibleIds.find(&control); it != m_accessibleIds.end()) {
        // The control's own part is gone already; its interface must not call into it.
        static_cast<DrawnControlAccessible*>(QAccessible::accessibleInterface(it->second))
            ->forgetControl();
        QAccessible::deleteAccessibleInterface(it->second);
        m_accessibleIds.erase(it);
    }
}

QAccessibleInterface* FormWindow::accessibleInterfaceOf(const DrawnControl* control) {
    auto [it, inserted] = m_accessibleIds.try_emplace(control, 0);
    if (inserted)
        it->second =
            QAccessible::registerAccessibleInterface(new DrawnControlAccessible(this, control));
    return QAccessible::accessibleInterface(it->second);
}

void FormWindow::announce(const DrawnControl& control, AccessibleEvent event) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent accessibleEvent(accessibleInterfaceOf(&control), eventOf(event));
    QAccessible::updateAccessibility(&accessibleEvent);
}

void FormWindow::say(const std::string& text) {
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* notice = QAccessible::accessibleInterface(m_notices[m_nextNotice]);
    m_nextNotice = (m_nextNotice + 1) % m_notices.size();
    static_cast<NoticeAccessible*>(notice)->setNotice(toQString(text));
    QAccessibleEvent shownEvent(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shownEvent);
}

void FormWindow::reportFocus() {
    // The window's own focus, which Qt keeps also while another window is active.
    const QWidget* focused = focusWidget();
    const auto it = std::ranges::find(m_standard, focused, &StandardWidget::widget);
    m_form.focusMoved(it == m_standard.end() ? nullptr : it->control, focused == this);
}

void FormWindow::focus(StandardControl& control) {
    widgetOf(control)->setFocus(Qt::OtherFocusReason);
    reportFocus();
}

void FormWindow::tabTo(StandardControl& control) {
    widgetOf(control)->setFocus(Qt::TabFocusReason);
    reportFocus();
}

void FormWindow::focusWindow() {
    setFocus(Qt::OtherFocusReason);
    reportFocus();
}

void FormWindow::open(const std::vector<StandardControl*>&) {
    const auto& shortcuts = m_form.shortcuts();
    for (std::size_t i = 0; i < shortcuts.size(); ++i) {
        const auto key =
            Qt::Key(std::toupper(static_cast<unsigned char>(shortcuts[i].keys.letter)));
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | key), this);
        QObject::connect(shortcut, &QShortcut::activated,
                         [this, i] { m_form.program().raise(m_form.shortcuts()[i].handler); });
    }
    setGeometry(toQRect(m_form.clientArea()));
    show();
    // Shown, the window has its screen, which sets the pace from now on.
    m_frameClock.followScreenOf(*windowHandle());
}

void FormWindow::close() {
    QWidget::close();
}

bool FormWindow::focusNextPrevChild(bool next) {
    return m_form.tab(next ? TabDirection::Forwards : TabDirection::Backwards);
}

void FormWindow::paintEvent(QPaintEvent* event) {
    // Qt merges the places of repaint() into a region of its own. Each of its rectangles is
    // painted on its own: their bounding rectangle would take in every control between them, as
    // the lines between the lanes of cars that move side by side.
    QPainter painter(this);
    QtCanvas canvas(*this, painter);
    m_painter.look(m_form);
    for (const QRect& place : event->region())
        m_painter.paint(canvas, fromQRect(place));
}

void FormWindow::closeEvent(QCloseEvent* event) {
    m_form.program().end();
    event->accept();
}

} // namespace form::qt
