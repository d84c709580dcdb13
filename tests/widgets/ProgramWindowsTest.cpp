// The program's own windows: every caption fits its control in the screens'
// font, at the design size and on the screens the front page is scaled to,
// and the front page shows the logo.
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>

#include "ProgramWindow.h"
#include "frontpage/KavaroLogo.h"
#include "tests/TestProgram.h"
#include "toolkit/qt/FormView.h"
#include "toolkit/qt/Jpeg.h"

namespace {

class ProgramWindows : public ProgramWindowTest {
protected:
    void SetUp() override
    {
        ProgramWindowTest::SetUp();
        // The front page at the size it was designed for, whatever the
        // screen here.
        p.front().setMaximized(false);
        p.front().resize(1285, 805);
        p.settings().showFrom(p.front());
    }
};

// Where a caption must fit: the widget less the room its style takes for
// frames, margins and indicators.
QSize roomForCaption(const QWidget& w)
{
    const QStyle& style = *w.style();
    auto metric = [&](QStyle::PixelMetric m) { return style.pixelMetric(m, nullptr, &w); };
    if (qobject_cast<const QCheckBox*>(&w))
        return w.size() - QSize(metric(QStyle::PM_IndicatorWidth) + metric(QStyle::PM_CheckBoxLabelSpacing), 0);
    if (qobject_cast<const QRadioButton*>(&w))
        return w.size()
            - QSize(metric(QStyle::PM_ExclusiveIndicatorWidth) + metric(QStyle::PM_RadioButtonLabelSpacing), 0);
    if (qobject_cast<const QPushButton*>(&w)) {
        const int frame = metric(QStyle::PM_DefaultFrameWidth);
        return w.size() - QSize(2 * (frame + metric(QStyle::PM_ButtonMargin)), 2 * frame);
    }
    return w.contentsRect().size(); // labels and panels, inside their frame
}

QString captionOf(const QWidget& w)
{
    if (auto* label = qobject_cast<const QLabel*>(&w))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&w))
        return button->text();
    return {};
}

// Each caption on `window` that does not fit, as "name 'caption' WxH in WxH".
// Controls that are never shown have no rectangle and are passed over.
QStringList captionsThatDoNotFit(const QWidget& window)
{
    QStringList cut;
    // A control's own parts (a radio group's buttons, in Qt's widgets of
    // its own) go by the control's name.
    auto nameOf = [](const QWidget& w) {
        const QWidget* named = &w;
        while ((named->objectName().isEmpty() || named->objectName().startsWith(u"qt_")) && named->parentWidget())
            named = named->parentWidget();
        return named->objectName();
    };
    auto report = [&](const QWidget& w, const QString& text, QSize needed, QSize room) {
        if (needed.width() > room.width() || needed.height() > room.height())
            cut << QStringLiteral("%1 '%2' %3x%4 in %5x%6")
                       .arg(nameOf(w), text)
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(room.width())
                       .arg(room.height());
    };
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (w->width() <= 0 || w->height() <= 0 || !w->isVisibleTo(&window))
            continue;
        const QFontMetrics metrics(w->font());
        if (auto* box = qobject_cast<const QGroupBox*>(w)) {
            // The title where the style draws it, within the box.
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect title
                = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            const QRect inside = box->rect().intersected(title);
            report(*box, box->title(), title.size(), inside.size());
            continue;
        }
        if (!qobject_cast<const QLabel*>(w) && !qobject_cast<const QAbstractButton*>(w))
            continue;
        const QString text = captionOf(*w);
        if (text.isEmpty())
            continue; // nothing to cut (the menu bar's overflow button)
        report(*w, text, QSize(metrics.horizontalAdvance(text), metrics.height()), roomForCaption(*w));
    }
    return cut;
}

TEST_F(ProgramWindows, EveryCaptionFitsItsControlInTheScreensFont)
{
    // Deterministic only in the font chosen: a missing font package shows
    // here rather than as captions cut elsewhere.
    for (const tk::Form* form : { static_cast<tk::Form*>(&p.front()), static_cast<tk::Form*>(&p.settings()) })
        EXPECT_EQ(QFontInfo(window(*form).font()).family(), QString::fromLatin1(tk::qt::FormView::FontFamily));

    QWidget& front = window(p.front());
    ASSERT_EQ(front.findChild<QWidget*>(QStringLiteral("RGRankType"))->geometry(), QRect(837, 2, 220, 33));
    const QStringList cut = captionsThatDoNotFit(front) + captionsThatDoNotFit(window(p.settings()));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();

    // The front page scaled to the screens it meets: a 4:3 projector, a
    // laptop, a full HD projector, twice the design.
    for (QSize size : { QSize(960, 700), QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080), QSize(2570, 1610) }) {
        p.front().resize(size.width(), size.height());
        const QStringList scaledCut = captionsThatDoNotFit(front);
        EXPECT_TRUE(scaledCut.isEmpty()) << size.width() << 'x' << size.height() << '\n'
                                         << scaledCut.join(u'\n').toStdString();
    }
}

// The measure itself: a caption too long for its control is reported, for
// each kind of control.
TEST_F(ProgramWindows, ACaptionTooLongForItsControlIsReported)
{
    kv::TFKVForside& f = p.front();
    f.RGRankType.setItems({ QStringLiteral("Kamppoint og procent"), QStringLiteral("Procent") });
    f.RGAktRunde.setCaption(QStringLiteral("Aktuel runde for aftenen"));
    f.CBSlagTr.setCaption(QStringLiteral("Slagtræning for begyndere"));
    f.Label9.setCaption(QStringLiteral("Tidligere kampe i denne omgang:"));
    p.settings().btnClose.setCaption(QStringLiteral("Luk indstillinger og gem dem"));
    const QStringList cut = captionsThatDoNotFit(window(f)) + captionsThatDoNotFit(window(p.settings()));
    EXPECT_EQ(cut.size(), 5) << cut.join(u'\n').toStdString();
    for (const char* name :
        { "RGRankType 'Kamppoint og procent'", "RGAktRunde 'Aktuel", "CBSlagTr", "Label9", "btnClose 'Luk" })
        EXPECT_EQ(cut.filter(QString::fromUtf8(name)).size(), 1) << name;
}

TEST_F(ProgramWindows, TheFrontPageShowsTheLogo)
{
    // Drawn at the control's proportions, so it fills it.
    const QImage logo = tk::qt::decodeJpeg(kv::kavaroLogoJpeg());
    EXPECT_EQ(logo.width() * 145, logo.height() * 185);

    QWidget* widget = window(p.front()).findChild<QWidget*>(QStringLiteral("imLogo"));
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->size(), QSize(185, 145));
    const QImage shot = widget->grab().toImage();
    // Its light ground and dark ink, where the page's green would be.
    int light = 0, dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            light += std::min({ c.red(), c.green(), c.blue() }) > 200;
            dark += std::max({ c.red(), c.green(), c.blue() }) < 100;
        }
    const int all = shot.width() * shot.height();
    EXPECT_GT(light, all / 2);
    EXPECT_GT(dark, all / 50);
}

} // namespace

namespace {

// Windows are made when first shown; the engine screen, shown only for a
// moment at start, gives its window back once hidden and gets a new one
// when the organiser goes back to it.
TEST_F(ProgramWindowTest, WindowsAreMadeWhenShownAndTheEngineScreenIsReleasedWhenHidden)
{
    QWidget& engine = window(p.engine());
    EXPECT_FALSE(p.engine().visible());
    EXPECT_FALSE(engine.testAttribute(Qt::WA_WState_Created));
    EXPECT_TRUE(window(p.front()).isVisible());

    p.dialogs.expectConfirm(true);
    p.front().Label1DblClick();
    EXPECT_TRUE(p.engine().visible());
    EXPECT_TRUE(engine.isVisible());
    EXPECT_EQ(engine.windowTitle(), p.engine().caption());
}

} // namespace

// With no team open the empty active list shows its hint, grey on the list's
// own colour; an open team's empty list shows nothing.
TEST_F(ProgramWindowTest, TheEmptyActiveListExplainsAFirstStart)
{
    auto* list = widgetOn<QListWidget>(p.front(), "LBAktSpillere");
    ASSERT_NE(list, nullptr);
    window(p.front()).show();
    auto inked = [&] {
        const QImage image = list->viewport()->grab().toImage();
        const QRgb base = image.pixel(1, 1);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) != base;
        return n;
    };
    EXPECT_GT(inked(), 50);
    p.newTemplateTeam();
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(inked(), 0);
}
