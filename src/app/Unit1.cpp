// The main window.
#include "Unit1.h"

#include "EventBoundary.h"
#include "JapaneseFont.h"
#include "LaunchCounter.h"
#include "Milestone.h"
#include "ModalBox.h"
#include "Texts.h"

#include <QCloseEvent>
#include <QIcon>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

using kisera::EventBoundary;
using kisera::Wish;

TForm1* Form1 = nullptr;

namespace {

constexpr int FormFontHeight = 12;
constexpr int WishFontHeight = 10;
constexpr int TitleFontHeight = 15;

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

// Read by Qt's own PNG reader alone: a QIcon made from the file name would have every image
// plugin asked about it, and loaded with its libraries, before the window is up.
QIcon programIcon()
{
    QImageReader reader(QStringLiteral(":/kisera/kisera.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

} // namespace

TForm1::TForm1()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      Image1(QRect(0, 0, ClientWidth, PictureHeight)),
      Timer(StartInterval, false, [this] { EventBoundary::run([this] { TimerTimer(); },
                                                                EventBoundary::Report::AfterHandler); }),
      Label1(makeWish(Label1Place)),
      Label2(makeWish(Label2Place)),
      Label3(makeWish(Label3Place)),
      Panel1(new kisera::TitlePanel(toQString(kisera::text::TitleCaption),
                                    kisera::JapaneseFont::make(TitleFontHeight, true), this,
                                    [this] { EventBoundary::run([this] { Panel1Click(); }); })),
      game_(*this),
      clicks_({
          {[this] { return Image1.place(); }, [] { return true; },
           [this] { EventBoundary::run([this] { Image1Click(); }); }},
          wishControl(Label1, [this] { Label1Click(); }),
          wishControl(Label2, [this] { Label2Click(); }),
          wishControl(Label3, [this] { Label3Click(); }),
      })
{
    Form1 = this;
    setWindowTitle(toQString(kisera::text::FormCaption));
    setWindowIcon(programIcon());
    setFont(kisera::JapaneseFont::make(FormFontHeight));
    setFixedSize(ClientWidth, ClientHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    move(0, 0);
    Panel1->setGeometry(0, 0, ClientWidth, ClientHeight);

    EventBoundary::run([this] { FormCreate(); });
}

TForm1::~TForm1()
{
    EventBoundary::run([this] { FormDestroy(); });
    if (Form1 == this)
        Form1 = nullptr;
}

kisera::ClickTracker::Control TForm1::wishControl(const kisera::LabelControl& wish, std::function<void()> handler)
{
    return {[&wish] { return wish.place(); }, [&wish] { return wish.visible(); },
            [handler = std::move(handler)] { EventBoundary::run(handler); }};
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

void TForm1::Panel1Click()
{
    game_.Panel1Click();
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
    setWindowTitle(QString::fromStdString(text));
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
    Panel1->hide();
}

// ---- painting and input

void TForm1::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    Image1.paint(painter);
    for (const kisera::LabelControl* wish : wishes_)
        wish->paint(painter);
}

void TForm1::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        clicks_.press(event->position().toPoint());
}

void TForm1::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        clicks_.doubleClick();
}

void TForm1::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        clicks_.release(event->position().toPoint());
}

void TForm1::closeEvent(QCloseEvent* event)
{
    EventBoundary::run([this] { FormClose(); });
    event->accept();
}
