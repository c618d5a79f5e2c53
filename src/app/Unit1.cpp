// The main window.
#include "Unit1.h"

#include "boxes/EventBoundary.h"
#include "controls/FocusMark.h"
#include "access/HostAccessible.h"
#include "controls/JapaneseFont.h"
#include "LaunchCounter.h"
#include "ListeningPace.h"
#include "Milestone.h"
#include "boxes/ModalBox.h"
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

using kisera::EventBoundary;
using kisera::HostAccessible;
using kisera::Wish;

TForm1* Form1 = nullptr;

namespace {

constexpr int FormFontHeight = 12;
constexpr int WishFontHeight = 10;
constexpr int TitleFontHeight = 15;
// How long a greeting waits for the music's output to open (some 25 ms on a sound server); without
// a sound device the playback ends at once and nothing waits.
constexpr std::chrono::milliseconds GreetingWaitsForMusic{200};

constexpr Wish AllWishes[] = {Wish::Label1, Wish::Label2, Wish::Label3};
// Each wish's click handler, in the game's order.
constexpr std::array<void (TForm1::*)(), kisera::WishCount> WishClicks{&TForm1::Label1Click, &TForm1::Label2Click,
                                                                       &TForm1::Label3Click};
// The windowless controls as assistive technology numbers them: the picture, then the wishes.
std::size_t wishControlIndex(Wish wish)
{
    return 1 + static_cast<std::size_t>(wish);
}
constexpr std::size_t FirstAnnouncementIndex = 1 + kisera::WishCount; // after the wishes

// Where the wishes stand before start-up hides them; every star places them anew.
constexpr QPoint Label1Place(39, 144);
constexpr QPoint Label2Place(13, 140);
constexpr QPoint Label3Place(65, 144);

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor toQColor(kisera::Colour colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

kisera::Colour fromQColor(const QColor& colour)
{
    return static_cast<kisera::Colour>(colour.red()) | static_cast<kisera::Colour>(colour.green()) << 8 |
           static_cast<kisera::Colour>(colour.blue()) << 16;
}

kisera::LabelControl makeWish(QPoint at)
{
    return kisera::LabelControl(toQString(kisera::text::WishCaption), kisera::JapaneseFont::make(WishFontHeight),
                                toQColor(kisera::clYellow), toQColor(kisera::clBlack), at);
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
      Image1(QRect(0, 0, ClientWidth, PictureHeight)),
      Timer(StartInterval, false,
            [this] {
                EventBoundary::run([this] { TimerTimer(); }, EventBoundary::Report::AfterHandler);
                followWishes();
            }),
      Label1(makeWish(Label1Place)),
      Label2(makeWish(Label2Place)),
      Label3(makeWish(Label3Place)),
      Panel1(new kisera::TitlePanel(toQString(kisera::text::TitleCaption),
                                    kisera::JapaneseFont::make(TitleFontHeight, true), this,
                                    [this](kisera::TitlePanel::By by) {
                                        // A night begun by key or by assistive technology is one to
                                        // follow by ear: its stars fly at the gentle pace.
                                        const auto pace = by == kisera::TitlePanel::By::Mouse
                                                              ? kisera::Pace::asDrawn()
                                                              : kisera::ListeningPace::gentle();
                                        EventBoundary::run([this, pace] { Panel1Click(pace); });
                                    })),
      game_(*this),
      clicks_({
          {[this] { return Image1.place(); }, [] { return true; },
           [this] {
               EventBoundary::run([this] { Image1Click(); });
               followWishes();
           }},
          wishControl(Wish::Label1),
          wishControl(Wish::Label2),
          wishControl(Wish::Label3),
      }),
      // The game places Label1 left of Label2 and Label2 left of Label3: the focus goes left to right.
      focus_({
          focusControl(Wish::Label1),
          focusControl(Wish::Label2),
          focusControl(Wish::Label3),
      }),
      announcer_(*this, wishControlIndex(Wish::Label1), FirstAnnouncementIndex)
{
    Form1 = this;
    setWindowTitle(toQString(kisera::text::FormCaption));
    // The figure for now, for the window and for a box start-up may show; the square set follows
    // once the window is up.
    const QIcon figure = programIcon(false);
    setWindowIcon(figure);
    QApplication::setWindowIcon(figure);
    setFont(kisera::JapaneseFont::make(FormFontHeight));
    setFixedSize(ClientWidth, ClientHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    move(0, 0);
    Panel1->setGeometry(0, 0, ClientWidth, ClientHeight);
    Panel1->setAccessibleDescription(QString::fromStdString(kisera::SpokenText::lastWords(kisera::text::TitleDescription)));

    // The keyboard: the panel has the focus until it is pressed; Ctrl+Q closes the window as its
    // close box does.
    Panel1->setFocus();
    Panel1->installEventFilter(this);
    installEventFilter(this);
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    QObject::connect(quit, &QShortcut::activated, this, [this] { close(); });

    // The sound output opens once the window is on the screen (windowIsUp, at its first paint):
    // the window does not wait behind the sound libraries and the sound server.
    MediaPlayer.deferOutput();
    EventBoundary::run([this] { FormCreate(); });
}

TForm1::~TForm1()
{
    HostAccessible::release(this);
    EventBoundary::run([this] { FormDestroy(); });
    if (Form1 == this)
        Form1 = nullptr;
}

kisera::WindowlessControl TForm1::wishControl(Wish wish)
{
    const kisera::LabelControl& label = wishLabel(wish);
    const auto click = WishClicks[static_cast<std::size_t>(wish)];
    return {[&label] { return label.place(); }, [&label] { return label.visible(); },
            [this, click] { EventBoundary::run([this, click] { (this->*click)(); }); }};
}

kisera::KeyboardFocus::Control TForm1::focusControl(Wish wish)
{
    kisera::WindowlessControl control = wishControl(wish);
    return {control.shown, control.click, [this, wish] { return wishMade(wish); }};
}

// ---- the event handlers

void TForm1::FormCreate()
{
    game_.initialise();
    const std::int32_t count = kisera::LaunchCounter().update();
    MediaPlayer.setFileName(MusicFile);
    MediaPlayer.open();
    MediaPlayer.play();
    if (const auto milestone = kisera::Milestone::forCount(count)) {
        // The greeting stands for the window: the music is already playing when it shows.
        windowIsUp();
        MediaPlayer.waitUntilSounding(GreetingWaitsForMusic);
        kisera::ModalBox::show(QMessageBox::NoIcon, QString::fromStdString(milestone->message));
        if (milestone->endsProgram)
            endRequested_ = true;
    }
}

void TForm1::FormClose()
{
    if (!game_.Cleared())
        return;
    kisera::ModalBox::show(QMessageBox::NoIcon, toQString(kisera::text::ClosingWish));
    kisera::ModalBox::show(QMessageBox::NoIcon, toQString(kisera::text::ClosingDawn));
}

void TForm1::FormDestroy()
{
    MediaPlayer.stop();
    MediaPlayer.close();
}

void TForm1::TimerTimer()
{
    game_.TimerTimer();
}

void TForm1::Panel1Click(kisera::Pace pace)
{
    game_.Panel1Click(pace);
}

void TForm1::Image1Click()
{
    game_.Image1Click();
}

void TForm1::Label1Click()
{
    game_.Label1Click();
}

void TForm1::Label2Click()
{
    game_.Label2Click();
}

void TForm1::Label3Click()
{
    game_.Label3Click();
}

// ---- the view

void TForm1::loadPicture(const std::string& path)
{
    Image1.load(path);
    update(Image1.place());
}

void TForm1::repaintPicture()
{
    repaint(Image1.place());
}

void TForm1::setWishVisible(Wish wish, bool visible)
{
    kisera::LabelControl& l = label(wish);
    l.setVisible(visible);
    updateWish(l);
    narrateSoon();
    HostAccessible::notify(this, wishControlIndex(wish), visible ? QAccessible::ObjectShow : QAccessible::ObjectHide);
}

void TForm1::setWishPlace(Wish wish, int left, int top)
{
    kisera::LabelControl& l = label(wish);
    updateWish(l);
    l.moveTo(QPoint(left, top));
    updateWish(l);
}

kisera::Colour TForm1::wishColour(Wish wish) const
{
    return fromQColor(wishLabel(wish).colour());
}

void TForm1::setWishColour(Wish wish, kisera::Colour colour)
{
    kisera::LabelControl& l = label(wish);
    l.setColour(toQColor(colour));
    updateWish(l);
    narrateSoon();
    QAccessible::State checked;
    checked.checked = true;
    HostAccessible::notifyState(this, wishControlIndex(wish), checked);
    HostAccessible::notify(this, wishControlIndex(wish), QAccessible::DescriptionChanged);
}

void TForm1::updateWish(const kisera::LabelControl& wish)
{
    // Before the window is shown there is nothing on screen to refresh, and asking for the
    // wish's place would load its font ahead of the window (start-up hides the wishes).
    if (isVisible())
        update(wish.place());
}

void TForm1::setCaption(const std::string& text)
{
    const QString caption = QString::fromStdString(text);
    if (caption == windowTitle())
        return; // the cleared game sets it on every tick: assistive technology hears of it once
    kisera::Announcer::retitle(*this, caption);
}

void TForm1::setTimerInterval(int milliseconds)
{
    Timer.setInterval(milliseconds);
}

void TForm1::setTimerEnabled(bool enabled)
{
    Timer.setEnabled(enabled);
}

void TForm1::hideTitlePanel()
{
    // The window takes the keyboard focus before the panel goes, so that Qt does not pass it on
    // to a control of its own choosing.
    // Assistive technology is not told: the first wish takes the focus next, and is said at once.
    kisera::Announcer::withoutWindowFocus(*this, [this] {
        setFocus(Qt::OtherFocusReason);
        Panel1->hide();
    });
}

// ---- the keyboard and assistive technology

std::vector<kisera::WindowlessAccessible::Description> TForm1::windowlessControls()
{
    std::vector<kisera::WindowlessAccessible::Description> controls;
    controls.push_back({QAccessible::Graphic, toQString(kisera::text::PictureName),
                        {[this] { return Image1.place(); }, [] { return true; }, {}}, {}, {}, {}});
    for (Wish wish : AllWishes) {
        controls.push_back({QAccessible::Button, toQString(kisera::text::WishCaption), wishControl(wish),
                            [this, wish] { return wishHasFocus(wish); }, [this, wish] { return wishMade(wish); },
                            [this, wish] {
                                return announcer_.wishDescription(static_cast<std::size_t>(wish), wishMade(wish));
                            }});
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

std::optional<Wish> TForm1::focusedWish() const
{
    if (const auto i = focus_.current())
        return static_cast<Wish>(*i);
    return std::nullopt;
}

bool TForm1::wishMade(Wish wish) const
{
    return wishColour(wish) == kisera::clWhite; // a click turns a wish white
}

bool TForm1::wishHasFocus(Wish wish) const
{
    return hasFocus() && focusedWish() == wish;
}

void TForm1::moveFocus(const std::function<void()>& move)
{
    const auto before = focusedWish();
    move();
    const auto after = focusedWish();
    if (before == after)
        return;
    for (const auto& wish : {before, after})
        if (wish)
            updateWish(wishLabel(*wish));
    if (!hasFocus())
        return;
    if (!after) {
        // The star has gone, and the focus is back with the window. A screen reader hears of it
        // when the star went without a clear: the next star's first wish is then a new focus
        // to it, which it says (it says nothing of a focus it believes it has). After a clear
        // there is no next star, and the window's name would only delay "クリア".
        if (!game_.Cleared()) {
            QAccessibleEvent back(this, QAccessible::Focus);
            QAccessible::updateAccessibility(&back);
        }
        return;
    }
    // The words for this change go with the wish that takes the focus, told first.
    announcer_.tell(scene(), static_cast<std::size_t>(*after));
    HostAccessible::notify(this, wishControlIndex(*after), QAccessible::Focus);
}

void TForm1::narrateSoon()
{
    // After the event that changed the scene has run to its end, and so after the focus has
    // moved: a screen reader cuts short what it was saying when the focus moves.
    if (std::exchange(narrationDue_, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            narrationDue_ = false;
            announcer_.tell(scene(), std::nullopt);
        },
        Qt::QueuedConnection);
}

kisera::Narration::Scene TForm1::scene() const
{
    kisera::Narration::Scene scene;
    for (Wish wish : AllWishes)
        if (wishLabel(wish).visible()) {
            scene.starUp = true;
            scene.wishesLeft += wishMade(wish) ? 0 : 1;
        }
    scene.cleared = game_.Cleared();
    return scene;
}

void TForm1::followWishes()
{
    moveFocus([this] { focus_.follow(); });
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

void TForm1::keyboardUsed()
{
    if (std::exchange(keyboardUsed_, true))
        return;
    Panel1->showFocusMark();
    if (const auto wish = focusedWish())
        updateWish(wishLabel(*wish));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        keyboardUsed();
    if (event->type() == QEvent::Paint)
        windowIsUp();
    return QWidget::eventFilter(watched, event);
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // Until the panel is pressed it has the focus: a key that reaches the window now is one the
    // panel passed on, and the wishes take none.
    if (kisera::FocusMark::isPressKey(*event) && !Panel1->isVisible())
        moveFocus([this] { focus_.press(); });
    else
        QWidget::keyPressEvent(event);
}

bool TForm1::focusNextPrevChild(bool next)
{
    if (!Panel1->isVisible())
        moveFocus([this, next] { focus_.step(next); });
    return true; // the panel keeps the focus until it is pressed
}

// ---- painting and input


void TForm1::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    Image1.paint(painter);
    for (const kisera::LabelControl* wish : wishes_)
        wish->paint(painter);
    if (const auto wish = focusedWish(); wish && keyboardUsed_)
        kisera::FocusMark::paint(painter, wishLabel(*wish).place(), wishLabel(*wish).colour());
}

void TForm1::mousePressEvent(QMouseEvent* event)
{
    clicks_.mouse(*event);
}

void TForm1::mouseDoubleClickEvent(QMouseEvent* event)
{
    clicks_.mouse(*event);
}

void TForm1::mouseReleaseEvent(QMouseEvent* event)
{
    clicks_.mouse(*event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    EventBoundary::run([this] { FormClose(); });
    event->accept();
}
