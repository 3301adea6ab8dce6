#include "form_window.h"

#include "arrow_scroll_bar.h"
#include "command_button.h"
#include "conversions.h"
#include "drawn_control.h"
#include "font.h"
#include "form.h"
#include "form_accessible.h"
#include "h_scroll_bar.h"
#include "image.h"
#include "label.h"
#include "line.h"
#include "qt_frame_clock.h"
#include "shape.h"
#include "text_box.h"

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
#include <limits>

namespace form::qt {

namespace {

class WindowPainter final : public DrawnControlPainter {
public:
    WindowPainter(FormWindow& window, QPainter& painter)
        : m_window(window)
        , m_painter(painter) {}

    void paint(const Image& image) override {
        // The picture is never stretched; what does not fit the control is cut off.
        const QImage& picture = m_window.imageOf(image, image.picture());
        const QRect bounds = toQRect(image.pixelBounds());
        m_painter.drawImage(bounds.topLeft(), picture,
                            QRect(QPoint(0, 0), bounds.size()).intersected(picture.rect()));
    }

    void paint(const Label& label) override {
        const QRect bounds = toQRect(label.pixelBounds());
        if (!label.transparent())
            m_painter.fillRect(bounds, m_window.backColor());
        m_painter.setFont(m_window.fontOf(label.fontPoints()));
        m_painter.setPen(Qt::black);
        m_painter.drawText(bounds,
                           static_cast<int>(alignmentOf(label) | Qt::AlignTop | Qt::TextSingleLine),
                           toQString(label.Caption()));
    }

    void paint(const Line& line) override {
        // One pixel scaled by a whole factor: a pen of fractional width would give lines of one or
        // two device pixels by chance of position.
        QPen pen(Qt::black, std::max(1.0, std::round(m_painter.device()->devicePixelRatioF())));
        pen.setCosmetic(true);
        m_painter.setPen(pen);
        // Through the centres of the end pixels, so that a pen of whole device pixels covers the
        // device pixels of the line's own logical pixels, as a sprite's pixel does, and not half of
        // each neighbour.
        const QPointF centre(0.5, 0.5);
        m_painter.drawLine(QPointF(toPixels(line.X1()), toPixels(line.Y1())) + centre,
                           QPointF(toPixels(line.X2()), toPixels(line.Y2())) + centre);
    }

    void paint(const Shape& shape) override {
        const QRect bounds = toQRect(shape.pixelBounds());
        m_painter.fillRect(bounds, Qt::black);
        m_painter.fillRect(bounds.adjusted(1, 1, -1, -1), toQColor(shape.fill()));
    }

private:
    static Qt::Alignment alignmentOf(const Label& label) {
        switch (label.alignment()) {
        case Alignment::Right:
            return Qt::AlignRight;
        case Alignment::Center:
            return Qt::AlignHCenter;
        case Alignment::Left:
            break;
        }
        return Qt::AlignLeft;
    }

    FormWindow& m_window;
    QPainter& m_painter;
};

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
}

FormWindow::~FormWindow() {
    for (const QAccessible::Id notice : m_notices)
        QAccessible::deleteAccessibleInterface(notice);
}

QColor FormWindow::backColor() const {
    const std::optional<Color>& color = m_form.backColor();
    return color ? toQColor(*color) : palette().color(QPalette::Window);
}

FormWindow::StandardWidget& FormWindow::shown(const StandardControl& control) {
    return *std::ranges::find(m_standard, &control, &StandardWidget::control);
}

QWidget* FormWindow::widgetOf(const StandardControl& control) const {
    const auto it = std::ranges::find(m_standard, &control, &StandardWidget::control);
    return it == m_standard.end() ? nullptr : it->widget;
}

const QImage& FormWindow::imageOf(const DrawnControl& control, const Picture& picture) {
    auto [it, inserted] = m_images.try_emplace(&control);
    if (inserted)
        it->second = qt::imageOf(picture);
    return it->second;
}

const QFont& FormWindow::fontOf(double points) {
    auto [it, inserted] = m_fonts.try_emplace(points);
    if (inserted)
        it->second = formFont(points);
    return it->second;
}

QWidget* FormWindow::makeWidget(StandardControl& control) {
    switch (control.kind()) {
    case StandardControl::Kind::CommandButton: {
        auto& commandButton = static_cast<CommandButton&>(control);
        auto* button = new QPushButton(this);
        if (!commandButton.picture().isNull()) {
            button->setIcon(iconOf(commandButton.picture()));
            button->setIconSize({commandButton.picture().width, commandButton.picture().height});
        }
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked,
                         [&commandButton] { commandButton.click(); });
        return button;
    }
    case StandardControl::Kind::TextBox: {
        auto& textBox = static_cast<TextBox&>(control);
        auto* edit = new QLineEdit(this);
        // Whatever the user types or pastes is kept whole, however long.
        edit->setMaxLength(std::numeric_limits<int>::max());
        // A locked box still shows its text plainly: a program locks a box to show a figure of
        // its own, which is read, not typed.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Disabled, QPalette::Text,
                         palette.color(QPalette::Active, QPalette::Text));
        palette.setColor(QPalette::Disabled, QPalette::Base,
                         palette.color(QPalette::Active, QPalette::Window));
        edit->setPalette(palette);
        // Every change of the widget's text, typed, pasted or made by a screen reader, is the
        // box's text at once.
        QObject::connect(edit, &QLineEdit::textChanged, [this, &textBox](const QString& text) {
            if (!m_showingText)
                textBox.enterText(fromQString(text));
        });
        return edit;
    }
    case StandardControl::Kind::HScrollBar: {
        auto& hScrollBar = static_cast<HScrollBar&>(control);
        auto* bar = new ArrowScrollBar(Qt::Horizontal, this);
        bar->setRange(hScrollBar.Min(), hScrollBar.Max());
        bar->setSingleStep(hScrollBar.SmallChange());
        bar->setPageStep(hScrollBar.LargeChange());
        bar->setValue(hScrollBar.Value());
        QObject::connect(bar, &QScrollBar::valueChanged,
                         [&hScrollBar](int value) { hScrollBar.enterValue(value); });
        return bar;
    }
    }
    return nullptr;
}

void FormWindow::addStandard(StandardControl& control) {
    QWidget* widget = makeWidget(control);
    m_standard.push_back({&control, widget});
    showStandard(control);
    widget->setAccessibleName(toQString(control.description()));
    widget->setObjectName(toQString(control.name()));
    widget->setGeometry(toQRect(control.pixelBounds()));
    // Widgets made earlier lie above later ones.
    widget->lower();
    widget->setFocusPolicy(control.tabIndex() >= 0 ? Qt::StrongFocus : Qt::NoFocus);
}

void FormWindow::showStandard(StandardControl& control) {
    StandardWidget& standard = shown(control);
    switch (control.kind()) {
    case StandardControl::Kind::CommandButton: {
        const auto& commandButton = static_cast<const CommandButton&>(control);
        auto* button = static_cast<QPushButton*>(standard.widget);
        // Compared as kept, so that showing an unchanged caption costs nothing.
        if (standard.shownCaption != commandButton.Caption()) {
            standard.shownCaption = commandButton.Caption();
            button->setText(toQString(commandButton.Caption()));
        }
        button->setEnabled(commandButton.Enabled());
        button->setHidden(!commandButton.Visible());
        break;
    }
    case StandardControl::Kind::TextBox: {
        auto& textBox = static_cast<TextBox&>(control);
        auto* edit = static_cast<QLineEdit*>(standard.widget);
        if (textBox.takeTextToShow()) {
            const QScopedValueRollback showing(m_showingText, true);
            edit->setText(toQString(textBox.Text()));
            // A text longer than its box shows from its start, as it is read, not from its end.
            edit->setCursorPosition(0);
        }
        edit->setEnabled(textBox.Enabled());
        break;
    }
    case StandardControl::Kind::HScrollBar:
        // Only the user moves it: the program reads its value and sets nothing.
        break;
    }
}

void FormWindow::restack() {
    update();
}

void FormWindow::repaint(const PixelRect& pixels) {
    update(toQRect(pixels));
}

void FormWindow::removeDrawn(const DrawnControl& control) {
    m_images.erase(&control);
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

StandardControl* FormWindow::focusedControl() const {
    const QWidget* focused = focusWidget();
    const auto it = std::ranges::find(m_standard, focused, &StandardWidget::widget);
    return it == m_standard.end() ? nullptr : it->control;
}

void FormWindow::focus(StandardControl& control) {
    widgetOf(control)->setFocus(Qt::OtherFocusReason);
}

void FormWindow::tabTo(StandardControl& control) {
    widgetOf(control)->setFocus(Qt::TabFocusReason);
}

void FormWindow::focusWindow() {
    setFocus(Qt::OtherFocusReason);
}

bool FormWindow::windowHasFocus() const {
    return focusWidget() == this;
}

void FormWindow::open(const std::vector<StandardControl*>& tabOrder) {
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(widgetOf(*tabOrder[i - 1]), widgetOf(*tabOrder[i]));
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

void FormWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), backColor());
    WindowPainter windowPainter(*this, painter);
    const auto& frontToBack = m_form.drawnFrontToBack();
    for (auto it = frontToBack.rbegin(); it != frontToBack.rend(); ++it) {
        const DrawnControl& control = **it;
        if (control.Visible() && event->region().intersects(toQRect(control.pixelBounds())))
            control.paintWith(windowPainter);
    }
}

void FormWindow::closeEvent(QCloseEvent* event) {
    m_form.program().end();
    event->accept();
}

} // namespace form::qt
