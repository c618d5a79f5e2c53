// The main window on Qt.
#include "Unit1.h"

#include "access/HostAccessible.h"
#include "boxes/ModalBox.h"
#include "controls/FocusMark.h"
#include "controls/JapaneseFont.h"
#include "controls/MouseInput.h"
#include "SpokenText.h"
#include "Texts.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

#include <utility>

using kisera::Form;
using kisera::HostAccessible;
using kisera::AllWishes;
using kisera::Wish;

TForm1* Form1 = nullptr;

namespace {

// How long a greeting waits for the music's output to open (some 25 ms on a sound server); without
// a sound device the playback ends at once and nothing waits.
constexpr std::chrono::milliseconds GreetingWaitsForMusic{200};

// The windowless controls as assistive technology numbers them: the picture, then the wishes.
std::size_t wishControlIndex(Wish wish)
{
    return 1 + static_cast<std::size_t>(wish);
}
constexpr std::size_t FirstAnnouncementIndex = 1 + kisera::WishCount; // after the wishes

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor toQColor(kisera::Colour colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QRect toQRect(kisera::Rect place)
{
    return QRect(place.left, place.top, place.width, place.height);
}

// The figure alone, or with the square set that task bars and window lists scale from. Read by
// Qt's own PNG reader alone: a QIcon made from the file names would have every image plugin asked
// about them, and loaded with its libraries, before the window is up.
QIcon programIcon(bool squareSet)
{
    static constexpr const char* Files[] = {
        "kisera.png",
        "hicolor/16x16/apps/kisera.png",
        "hicolor/22x22/apps/kisera.png",
        "hicolor/24x24/apps/kisera.png",
        "hicolor/32x32/apps/kisera.png",
        "hicolor/48x48/apps/kisera.png",
        "hicolor/64x64/apps/kisera.png",
        "hicolor/128x128/apps/kisera.png",
        "hicolor/256x256/apps/kisera.png",
    };
    QIcon icon;
    for (const char* file : Files) {
        QImageReader reader(QStringLiteral(":/kisera/") + QLatin1String(file), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
        if (!squareSet)
            break;
    }
    return icon;
}

} // namespace

TForm1::TForm1()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      Image1(toQRect(Form::PicturePlace)),
      Timer([this] { form_.tick(); }),
      wishLabel_(toQString(kisera::text::WishCaption), kisera::JapaneseFont::make(Form::WishFontHeight),
                 toQColor(kisera::clBlack)),
      Panel1(new kisera::TitlePanel(toQString(kisera::text::TitleCaption),
                                    kisera::JapaneseFont::make(Form::TitleFontHeight, true), this,
                                    [this](Form::By by) { form_.panelPressed(by); })),
      announcer_(*this, FirstAnnouncementIndex),
      form_(*this)
{
    Form1 = this;
    setWindowTitle(QString::fromStdString(form_.caption()));
    // The figure for now, for the window and for a box start-up may show; the square set follows
    // once the window is up.
    const QIcon figure = programIcon(false);
    setWindowIcon(figure);
    QApplication::setWindowIcon(figure);
    setFont(kisera::JapaneseFont::make(Form::FormFontHeight));
    setFixedSize(Form::ClientWidth, Form::ClientHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    move(0, 0);
    Panel1->setGeometry(0, 0, Form::ClientWidth, Form::ClientHeight);
    Panel1->setAccessibleDescription(QString::fromStdString(kisera::SpokenText::lastWords(kisera::text::TitleDescription)));

    // The keyboard: the panel has the focus until it is pressed; Ctrl+Q closes the window as its
    // close box does.
    Panel1->setFocus();
    Panel1->installEventFilter(this);
    installEventFilter(this);
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    QObject::connect(quit, &QShortcut::activated, this, [this] { form_.key(Form::Key::Close); });

    // The sound output opens once the window is on the screen (windowIsUp, at its first paint):
    // the window does not wait behind the sound libraries and the sound server.
    MediaPlayer.deferOutput();
    form_.create();
}

TForm1::~TForm1()
{
    HostAccessible::release(this);
    form_.destroy();
    if (Form1 == this)
        Form1 = nullptr;
}

QRect TForm1::wishPlace(Wish wish) const
{
    return toQRect(form_.wishPlace(wish));
}

// ---- the front end

void TForm1::loadPicture(const std::string& path)
{
    Image1.load(path);
}

void TForm1::redraw(kisera::Rect place, bool now)
{
    if (now)
        repaint(toQRect(place));
    else
        update(toQRect(place));
}

kisera::Size TForm1::wishSize()
{
    const QSize size = wishLabel_.size();
    return {size.width(), size.height()};
}

void TForm1::setCaption(const std::string& text)
{
    kisera::Announcer::retitle(*this, QString::fromStdString(text));
}

void TForm1::hidePanel()
{
    // The window takes the keyboard focus before the panel goes, so that Qt does not pass it on
    // to a control of its own choosing.
    // Assistive technology is not told: the first wish takes the focus next, and is said at once.
    kisera::Announcer::withoutWindowFocus(*this, [this] {
        setFocus(Qt::OtherFocusReason);
        Panel1->hide();
    });
}

void TForm1::showFocusMark()
{
    Panel1->showFocusMark();
}

void TForm1::showBox(BoxIcon icon, const std::string& text)
{
    kisera::ModalBox::show(icon == BoxIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                           QString::fromStdString(text));
}

void TForm1::awaitSong()
{
    // The greeting stands for the window: the music is already playing when it shows.
    windowIsUp();
    MediaPlayer.waitUntilSounding(GreetingWaitsForMusic);
}

void TForm1::soon()
{
    QMetaObject::invokeMethod(this, [this] { form_.afterEvent(); }, Qt::QueuedConnection);
}

void TForm1::tellWishShown(Wish wish, bool shown)
{
    HostAccessible::notify(this, wishControlIndex(wish), shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
}

void TForm1::tellWishState(Wish wish)
{
    QAccessible::State checked;
    checked.checked = true;
    HostAccessible::notifyState(this, wishControlIndex(wish), checked);
    HostAccessible::notify(this, wishControlIndex(wish), QAccessible::DescriptionChanged);
}

void TForm1::tellDescription(Wish wish)
{
    HostAccessible::notify(this, wishControlIndex(wish), QAccessible::DescriptionChanged);
}

void TForm1::tellFocus(std::optional<Wish> wish)
{
    if (wish) {
        HostAccessible::notify(this, wishControlIndex(*wish), QAccessible::Focus);
        return;
    }
    QAccessibleEvent back(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&back);
}

// ---- assistive technology

std::vector<kisera::WindowlessAccessible::Description> TForm1::windowlessControls()
{
    std::vector<kisera::WindowlessAccessible::Description> controls;
    controls.push_back({QAccessible::Graphic, toQString(kisera::text::PictureName),
                        {[this] { return Image1.place(); }, [] { return true; }, {}}, {}, {}, {}});
    for (Wish wish : AllWishes) {
        controls.push_back({QAccessible::Button, toQString(kisera::text::WishCaption),
                            {[this, wish] { return wishPlace(wish); }, [this, wish] { return form_.wish(wish).visible; },
                             [this, wish] { form_.pressWish(wish); }},
                            [this, wish] { return hasFocus() && form_.focusedWish() == wish; },
                            [this, wish] { return form_.wishMade(wish); },
                            [this, wish] { return QString::fromStdString(form_.wishDescription(wish)); }});
    }
    // Shown with each thing to say: screen readers speak a notification as it shows. They take no
    // room, so that a look at a point of the picture finds the picture.
    for (std::size_t i = 0; i < kisera::Announcer::Notifications; ++i)
        controls.push_back({QAccessible::Notification, QString(),
                            {[this] { return QRect(Image1.place().topLeft(), QSize()); },
                             [this, i] { return !announcer_.notification(i).isEmpty(); },
                             {}},
                            {},
                            {},
                            [this, i] { return announcer_.notification(i); }});
    return controls;
}

void TForm1::windowIsUp()
{
    // What the window need not wait for: the sound output (libraries, the sound server) and the
    // square icons (eight pictures to decode and hand to the window system). Both follow at once.
    if (std::exchange(windowUp_, true))
        return;
    MediaPlayer.allowOutput();
    const QIcon icon = programIcon(true);
    setWindowIcon(icon);
    QApplication::setWindowIcon(icon); // the boxes' too
}

// ---- the platform's events

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        form_.key(Form::Key::Other); // the first key shows the focus mark
    if (event->type() == QEvent::Paint)
        windowIsUp();
    return QWidget::eventFilter(watched, event);
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // While the panel stands it has the focus: a key that reaches the window now is one the panel
    // passed on, and the form gives the wishes none.
    if (kisera::FocusMark::isPressKey(*event))
        form_.key(Form::Key::Press);
    else
        QWidget::keyPressEvent(event);
}

bool TForm1::focusNextPrevChild(bool next)
{
    form_.key(next ? Form::Key::Tab : Form::Key::BackTab);
    return true; // the panel keeps the focus until it is pressed
}

void TForm1::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    Image1.paint(painter);
    for (Wish wish : AllWishes) {
        const Form::WishState& state = form_.wish(wish);
        if (!state.visible)
            continue;
        wishLabel_.paint(painter, wishPlace(wish), toQColor(state.colour));
        if (form_.focusMarkOn(wish))
            kisera::FocusMark::paint(painter, wishPlace(wish), toQColor(state.colour));
    }
}

void TForm1::mousePressEvent(QMouseEvent* event)
{
    kisera::passMouse(*event, form_);
}

void TForm1::mouseDoubleClickEvent(QMouseEvent* event)
{
    kisera::passMouse(*event, form_);
}

void TForm1::mouseReleaseEvent(QMouseEvent* event)
{
    kisera::passMouse(*event, form_);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    form_.close();
    event->accept();
}
