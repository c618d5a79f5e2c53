// The main window.
#include "Unit1.h"

#include "EventBoundary.h"
#include "JapaneseFont.h"
#include "LaunchCounter.h"
#include "Milestone.h"
#include "ModalBox.h"

#include <QCloseEvent>
#include <QIcon>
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

// Controls on the form's surface, bottom to top, as the click tracker numbers them.
enum Control { Image1Control, Label1Control, Label2Control, Label3Control };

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
    return kisera::LabelControl(TForm1::WishCaption, kisera::JapaneseFont::make(WishFontHeight),
                                toQColor(kisera::clYellow), toQColor(kisera::clBlack), at);
}

} // namespace

TForm1::TForm1()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      Image1(QRect(0, 0, ClientWidth, PictureHeight)),
      Timer(StartInterval, false, [this] { EventBoundary::run([this] { TimerTimer(); },
                                                                EventBoundary::Report::AfterHandler); }),
      Label1(makeWish(Label1Place)),
      Label2(makeWish(Label2Place)),
      Label3(makeWish(Label3Place)),
      Panel1(new kisera::TitlePanel(TitleCaption, kisera::JapaneseFont::make(TitleFontHeight, true), this,
                                    [this] { EventBoundary::run([this] { Panel1Click(); }); })),
      game_(*this),
      clicks_({
          {[this] { return Image1.place(); }, [] { return true; }},
          {[this] { return Label1.place(); }, [this] { return Label1.visible(); }},
          {[this] { return Label2.place(); }, [this] { return Label2.visible(); }},
          {[this] { return Label3.place(); }, [this] { return Label3.visible(); }},
      })
{
    Form1 = this;
    setWindowTitle(Caption);
    setWindowIcon(QIcon(QStringLiteral(":/kisera/kisera.png")));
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

const kisera::LabelControl& TForm1::wishLabel(Wish wish) const
{
    return const_cast<TForm1*>(this)->label(wish);
}

kisera::LabelControl& TForm1::label(Wish wish)
{
    switch (wish) {
    case Wish::Label1:
        return Label1;
    case Wish::Label2:
        return Label2;
    case Wish::Label3:
        break;
    }
    return Label3;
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
    kisera::ModalBox::show(QMessageBox::NoIcon, ClosingWish);
    kisera::ModalBox::show(QMessageBox::NoIcon, ClosingDawn);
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
    update(l.place());
}

void TForm1::setWishPlace(Wish wish, int left, int top)
{
    kisera::LabelControl& l = label(wish);
    update(l.place());
    l.moveTo(QPoint(left, top));
    update(l.place());
}

kisera::Colour TForm1::wishColour(Wish wish) const
{
    return fromQColor(wishLabel(wish).colour());
}

void TForm1::setWishColour(Wish wish, kisera::Colour colour)
{
    kisera::LabelControl& l = label(wish);
    l.setColour(toQColor(colour));
    update(l.place());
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
    Label1.paint(painter);
    Label2.paint(painter);
    Label3.paint(painter);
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
        click(clicks_.release(event->position().toPoint()));
}

void TForm1::click(int control)
{
    switch (control) {
    case Image1Control:
        EventBoundary::run([this] { Image1Click(); });
        break;
    case Label1Control:
        EventBoundary::run([this] { Label1Click(); });
        break;
    case Label2Control:
        EventBoundary::run([this] { Label2Click(); });
        break;
    case Label3Control:
        EventBoundary::run([this] { Label3Click(); });
        break;
    default:
        break;
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    EventBoundary::run([this] { FormClose(); });
    event->accept();
}
