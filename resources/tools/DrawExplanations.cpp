// Draws the nine explanation pictures of the help menu and writes them as
// JPEG files into the folder given on the command line:
//
//     QT_QPA_PLATFORM=offscreen build/draw_explanations resources/help
//
// Each picture says what the factor is and how to choose A, B, C and D for
// it. Limit values are deliberately left out: they come from the regulations
// in force and from the measurement reports, which change.

#include "data/Jpeg.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

using risks::JpegImage;

namespace {

// Every picture is 940 by 660 pixels. drawTopic places most boxes at fixed pixel positions and
// uses Width and Height only for some spans, so a new size moves only those spans.
constexpr int Width = 940;
constexpr int Height = 660;
// Colours shared by drawTopic and the drawings: Ink for outlines and text, TitleBand behind the
// white title, SkyBlue behind the scale letters, MoneyGreen behind the closing note, Paper for the
// background.
const QColor Ink(30, 35, 45);
const QColor TitleBand(40, 70, 120);
const QColor SkyBlue(166, 202, 240);
const QColor MoneyGreen(192, 220, 192);
const QColor Paper(252, 252, 248);

// Every text uses this one family at a pixel size, so its size does not depend on the screen's
// resolution. If the family is missing, Qt substitutes another and the wrapped text may fit
// differently.
QFont font(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// One picture: the output file name, the title, the explanation and the texts for scales A to D as
// UTF-8 C strings, plus the drawing for the left box.
struct Topic
{
    const char *file;
    const char *title;
    const char *what;
    const char *a;
    const char *b;
    const char *c;
    const char *d;
    // Gets the painter and a box 10 inside the picture frame, with clipping already set to the
    // frame by drawTopic.
    std::function<void(QPainter &, const QRectF &)> draw;
};

// ---------------------------------------------------------------------------
// Small drawings, each in the box it is given.

void arcs(QPainter &p, QPointF centre, int count, double from, double step, double startDeg, double spanDeg)
{
    // Draws concentric arcs of growing radius: count 4, from 25 and step 18 give radii 25, 43, 61
    // and 79. Angles come in degrees and are multiplied by 16, because QPainter::drawArc takes
    // sixteenths of a degree.
    for (int i = 0; i < count; ++i) {
        const double r = from + i * step;
        p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), int(startDeg * 16), int(spanDeg * 16));
    }
}

// Draws an outline of three cubic curves from at, filled, with an inner arc. The brush is left at
// NoBrush for what the caller draws next.
void ear(QPainter &p, QPointF at)
{
    QPainterPath path;
    path.moveTo(at + QPointF(0, 40));
    path.cubicTo(at + QPointF(-5, -10), at + QPointF(45, -45), at + QPointF(55, 5));
    path.cubicTo(at + QPointF(60, 35), at + QPointF(30, 45), at + QPointF(30, 70));
    path.cubicTo(at + QPointF(30, 90), at + QPointF(10, 95), at + QPointF(5, 80));
    p.setBrush(QColor(245, 210, 180));
    p.drawPath(path);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(at + QPointF(12, 5), QSizeF(30, 35)), 0, 180 * 16);
}

void drawNoise(QPainter &p, const QRectF &box)
{
    p.setPen(QPen(Ink, 3));
    // A machine.
    const QRectF machine(box.left() + 10, box.center().y() - 45, 90, 90);
    p.setBrush(QColor(150, 160, 175));
    p.drawRoundedRect(machine, 8, 8);
    p.setBrush(QColor(90, 100, 115));
    p.drawEllipse(machine.center(), 25, 25);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 60, 40), 4));
    // The arcs centre 30 right of the machine's centre and run from -40 to +40 degrees, so they
    // open to the right, towards the ear.
    arcs(p, machine.center() + QPointF(30, 0), 4, 25, 18, -40, 80);
    p.setPen(QPen(Ink, 3));
    ear(p, QPointF(box.right() - 80, box.center().y() - 40));
}

void drawLighting(QPainter &p, const QRectF &box)
{
    p.setPen(QPen(Ink, 3));
    const QPointF lamp(box.center().x(), box.top() + 30);
    p.drawLine(lamp - QPointF(0, 30), lamp);
    p.setBrush(QColor(90, 100, 115));
    QPolygonF shade;
    // The shade's lower corners are also the top corners of the cone below. The cone is drawn
    // without a pen and with alpha 170, so it shows as translucent light under the shade.
    shade << lamp + QPointF(-35, 35) << lamp + QPointF(35, 35) << lamp + QPointF(12, 0) << lamp + QPointF(-12, 0);
    p.drawPolygon(shade);
    QPolygonF cone;
    cone << lamp + QPointF(-35, 35) << lamp + QPointF(35, 35) << QPointF(box.right() - 15, box.bottom() - 40)
         << QPointF(box.left() + 15, box.bottom() - 40);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 120, 170));
    p.drawPolygon(cone);
    p.setPen(QPen(Ink, 3));
    p.setBrush(QColor(170, 120, 70));
    p.drawRect(QRectF(box.left() + 10, box.bottom() - 40, box.width() - 20, 12));
    // An eye looking at the work.
    p.setBrush(Qt::white);
    const QPointF eye(box.left() + 55, box.center().y());
    p.drawEllipse(eye, 30, 16);
    p.setBrush(QColor(60, 110, 170));
    p.drawEllipse(eye, 9, 9);
}

void drawHandVibration(QPainter &p, const QRectF &box)
{
    p.setPen(QPen(Ink, 3));
    // A drill with its handle held by a hand.
    p.setBrush(QColor(230, 150, 40));
    p.drawRoundedRect(QRectF(box.left() + 40, box.center().y() - 40, 120, 50), 10, 10);
    p.drawRect(QRectF(box.left() + 70, box.center().y() + 10, 35, 70));
    p.setBrush(QColor(120, 120, 130));
    p.drawRect(QRectF(box.left() + 160, box.center().y() - 22, 60, 14));
    p.setBrush(QColor(245, 210, 180));
    p.drawRoundedRect(QRectF(box.left() + 60, box.center().y() + 25, 55, 40), 14, 14);
    // Vibration marks around it.
    p.setPen(QPen(QColor(200, 60, 40), 3));
    for (int side : {-1, 1}) {
        // On each side, x is 55 left or right of the handle's middle at left + 87. The zigzag goes
        // down six steps of 12, swinging 8 outward first and then back, mirrored by side.
        const double x = box.left() + 87 + side * 55;
        QPainterPath zig;
        zig.moveTo(x, box.center().y() + 5);
        for (int i = 1; i <= 6; ++i)
            zig.lineTo(x + (i % 2 ? 8 : -8) * side, box.center().y() + 5 + i * 12);
        p.setBrush(Qt::NoBrush);
        p.drawPath(zig);
    }
}

void drawBodyVibration(QPainter &p, const QRectF &box)
{
    p.setPen(QPen(Ink, 3));
    // Seat, person and arrows are all placed relative to floorY, 50 above the box bottom, so they
    // move together when it changes.
    const double floorY = box.bottom() - 50;
    // A seat on a vibrating floor and a seated person.
    p.setBrush(QColor(120, 130, 140));
    p.drawRect(QRectF(box.left() + 20, floorY, box.width() - 40, 14));
    p.setBrush(QColor(60, 70, 80));
    p.drawRect(QRectF(box.left() + 70, floorY - 60, 80, 16));
    p.drawRect(QRectF(box.left() + 135, floorY - 130, 16, 86));
    p.drawLine(QPointF(box.left() + 110, floorY - 44), QPointF(box.left() + 110, floorY));
    p.setBrush(QColor(70, 110, 170));
    p.drawEllipse(QPointF(box.left() + 120, floorY - 160), 18, 18);
    p.drawLine(QPointF(box.left() + 122, floorY - 140), QPointF(box.left() + 122, floorY - 64));
    p.drawLine(QPointF(box.left() + 122, floorY - 64), QPointF(box.left() + 75, floorY - 64));
    p.drawLine(QPointF(box.left() + 75, floorY - 64), QPointF(box.left() + 75, floorY - 10));
    p.drawLine(QPointF(box.left() + 122, floorY - 120), QPointF(box.left() + 80, floorY - 100));
    // Up-and-down arrows under the seat.
    p.setPen(QPen(QColor(200, 60, 40), 4));
    // Double-headed arrows stand 40 in from each side, running from 50 to 5 above the floor.
    for (double x : {box.left() + 40.0, box.right() - 40.0}) {
        p.drawLine(QPointF(x, floorY - 50), QPointF(x, floorY - 5));
        p.drawLine(QPointF(x, floorY - 50), QPointF(x - 8, floorY - 38));
        p.drawLine(QPointF(x, floorY - 50), QPointF(x + 8, floorY - 38));
        p.drawLine(QPointF(x, floorY - 5), QPointF(x - 8, floorY - 17));
        p.drawLine(QPointF(x, floorY - 5), QPointF(x + 8, floorY - 17));
    }
}

void drawLowFrequencyField(QPainter &p, const QRectF &box)
{
    p.setPen(QPen(Ink, 3));
    // A transformer with its field lines.
    const QRectF core(box.center().x() - 45, box.center().y() - 55, 90, 70);
    p.setBrush(QColor(150, 160, 175));
    p.drawRect(core);
    p.setBrush(QColor(200, 120, 50));
    p.drawRect(QRectF(core.left() + 10, core.top() + 12, 25, 46));
    p.drawRect(QRectF(core.right() - 35, core.top() + 12, 25, 46));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 110, 190), 2, Qt::DashLine));
    // Three dashed ellipses centre on the core, each growing 22 in x radius and 14 in y radius: 82
    // by 56, 104 by 70, then 126 by 84.
    for (int i = 1; i <= 3; ++i)
        p.drawEllipse(core.center(), 60.0 + i * 22, 42.0 + i * 14);
    p.setPen(QPen(Ink, 2));
    p.setFont(font(15, true));
    p.drawText(QRectF(box.left(), box.bottom() - 24, box.width(), 24), Qt::AlignCenter, u"50 Hz tīkls, motori, metināšana"_s);
}

void drawHighFrequencyField(QPainter &p, const QRectF &box)
{
    p.setPen(QPen(Ink, 3));
    // An antenna mast sending waves.
    const QPointF top(box.left() + 70, box.top() + 40);
    p.drawLine(top, QPointF(top.x() - 35, box.bottom() - 30));
    p.drawLine(top, QPointF(top.x() + 35, box.bottom() - 30));
    for (int i = 1; i <= 4; ++i) {
        const double y = top.y() + i * 40;
        // Each cross-bar takes the mast's half width at its height by proportion, 0 at the top and
        // 35 at the foot 30 above the box bottom, so both ends meet the legs.
        const double half = 35.0 * (y - top.y()) / (box.bottom() - 30 - top.y());
        p.drawLine(QPointF(top.x() - half, y), QPointF(top.x() + half, y));
    }
    p.setBrush(QColor(200, 60, 40));
    p.drawEllipse(top, 7, 7);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 60, 40), 3));
    arcs(p, top, 5, 25, 22, -50, 100);
}

// at is the top of the tube, which is 140 high, and the bulb is centred 150 below at. fill, from 0
// to 1, colours that share of the upper 130 plus 10 into the bulb; 0.55 reaches 71.5 above the
// tube bottom.
void thermometer(QPainter &p, QPointF at, double fill, const QColor &colour)
{
    p.setPen(QPen(Ink, 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(at.x() - 10, at.y(), 20, 140), 10, 10);
    p.setBrush(colour);
    p.drawEllipse(QPointF(at.x(), at.y() + 150), 18, 18);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(at.x() - 5, at.y() + 140 - 130 * fill, 10, 130 * fill + 10));
    p.setPen(QPen(Ink, 2));
    // Five ticks, every 22 from the top of the tube, on its right side.
    for (int i = 1; i <= 5; ++i)
        p.drawLine(QPointF(at.x() + 10, at.y() + i * 22), QPointF(at.x() + 18, at.y() + i * 22));
}

void drawMicroclimate(QPainter &p, const QRectF &box)
{
    // The three temperature drawings share thermometer: fill 0.55 here, 0.95 for heat and 0.12 for
    // cold.
    thermometer(p, QPointF(box.left() + 40, box.top() + 20), 0.55, QColor(210, 70, 50));
    // Humidity: a drop.
    p.setPen(QPen(Ink, 3));
    p.setBrush(QColor(90, 160, 230));
    QPainterPath drop;
    const QPointF d(box.left() + 120, box.top() + 40);
    drop.moveTo(d);
    // The drop is two mirrored cubic curves from its tip at d down to a bottom 75 below and back.
    drop.cubicTo(d + QPointF(-30, 45), d + QPointF(-25, 75), d + QPointF(0, 75));
    drop.cubicTo(d + QPointF(25, 75), d + QPointF(30, 45), d);
    p.drawPath(drop);
    // Moving air.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 110, 190), 3));
    for (int i = 0; i < 3; ++i) {
        QPainterPath wind;
        // Three wind lines at 150, 172 and 194 below the box top, each a single S-shaped cubic
        // curve.
        const double y = box.top() + 150 + i * 22;
        wind.moveTo(box.left() + 95, y);
        wind.cubicTo(box.left() + 140, y - 15, box.left() + 170, y + 15, box.left() + 215, y);
        p.drawPath(wind);
    }
    // Heat from a hot surface.
    p.setPen(QPen(QColor(210, 70, 50), 3));
    for (int i = 0; i < 3; ++i) {
        const double x = box.left() + 190 + i * 18;
        QPainterPath wave;
        wave.moveTo(x, box.top() + 110);
        wave.cubicTo(x - 10, box.top() + 90, x + 10, box.top() + 70, x, box.top() + 50);
        p.drawPath(wave);
    }
}

void clock(QPainter &p, QPointF centre, double radius, double workDeg, const QColor &work)
{
    p.setPen(QPen(Ink, 3));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(work);
    // The pie starts at 90 degrees, which is twelve o'clock, and a negative span runs clockwise,
    // both in sixteenths. workDeg 120 fills a third of the dial. The hands stay fixed at twelve
    // and three.
    p.drawPie(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 90 * 16, int(-workDeg * 16));
    p.setPen(QPen(Ink, 4));
    p.drawLine(centre, centre + QPointF(0, -radius * 0.7));
    p.drawLine(centre, centre + QPointF(radius * 0.5, 0));
}

void cup(QPainter &p, QPointF at)
{
    p.setPen(QPen(Ink, 3));
    p.setBrush(QColor(240, 240, 240));
    p.drawRoundedRect(QRectF(at.x(), at.y(), 40, 45), 5, 5);
    p.setBrush(Qt::NoBrush);
    // The arc runs from -90 to +90 degrees, so only the right half shows, as a handle beside the
    // 40 wide body.
    p.drawArc(QRectF(at.x() + 30, at.y() + 8, 22, 24), -90 * 16, 180 * 16);
}

void drawHeat(QPainter &p, const QRectF &box)
{
    thermometer(p, QPointF(box.left() + 35, box.top() + 20), 0.95, QColor(210, 60, 40));
    p.setPen(QPen(QColor(235, 170, 30), 3));
    p.setBrush(QColor(255, 210, 60));
    const QPointF sun(box.left() + 120, box.top() + 50);
    p.drawEllipse(sun, 24, 24);
    for (int i = 0; i < 8; ++i) {
        // Eight rays, every 45 degrees, run from 30 to 42 from the sun's centre, just outside its
        // radius of 24.
        const double a = i * M_PI / 4;
        p.drawLine(sun + QPointF(std::cos(a) * 30, std::sin(a) * 30), sun + QPointF(std::cos(a) * 42, std::sin(a) * 42));
    }
    // Heat and cold put the clock and the cup in the same spots. They differ only in the
    // thermometer's fill and colour, the sun or flake, and the pie colour.
    clock(p, QPointF(box.left() + 180, box.top() + 150), 42, 120, QColor(240, 150, 120));
    cup(p, QPointF(box.left() + 95, box.top() + 185));
}

void drawCold(QPainter &p, const QRectF &box)
{
    thermometer(p, QPointF(box.left() + 35, box.top() + 20), 0.12, QColor(60, 120, 210));
    p.setPen(QPen(QColor(60, 120, 210), 4));
    const QPointF flake(box.left() + 125, box.top() + 55);
    for (int i = 0; i < 3; ++i) {
        // Three lines through the centre at 0, 60 and 120 degrees give six arms.
        const double a = i * M_PI / 3;
        const QPointF dir(std::cos(a) * 32, std::sin(a) * 32);
        p.drawLine(flake - dir, flake + dir);
    }
    clock(p, QPointF(box.left() + 180, box.top() + 150), 42, 120, QColor(150, 190, 240));
    cup(p, QPointF(box.left() + 95, box.top() + 185));
}

// ---------------------------------------------------------------------------

const QList<Topic> &topics()
{
    // Built once, on the first call. The order of the entries is the order in which main writes
    // the files. The texts are UTF-8 and drawTopic reads them with QString::fromUtf8; file names
    // keep their letter case as written.
    static const QList<Topic> all{
        {"Troksnis.jpg", "Troksnis",
         "Troksnis ir nevēlama skaņa, ko darbā rada mašīnas, instrumenti, ventilācija un cilvēku darbība. "
         "Ilgstošs troksnis var neatgriezeniski bojāt dzirdi, izraisīt džinkstoņu ausīs un nogurumu, traucē "
         "sarunāties un sadzirdēt brīdinājuma signālus.",
         "Salīdzina izmērīto dienas trokšņa līmeni un lielāko skaņas spiedienu ar normatīvajos aktos noteiktajām "
         "vērtībām. Jo vairāk tās pārsniegtas, jo augstāka rinda.",
         "Cik bieži un cik ilgi darbinieks atrodas troksnī: reizēm, katru dienu, visu maiņu.",
         "Dzirdes pavājināšanās, arodslimība; neizdzirdēts signāls var beigties ar traumu.",
         "Visi trokšņa zonā, arī tie, kas troksni paši nerada.", drawNoise},
        {"Apgaismojums.jpg", "Apgaismojums",
         "Dabiskā un mākslīgā gaisma ļauj darbu veikt droši un bez acu sasprindzinājuma. Par vāja, žilbinoša, "
         "mirgojoša vai nevienmērīga gaisma nogurdina acis, izraisa galvassāpes un palielina kļūdu un "
         "negadījumu iespēju.",
         "Salīdzina izmērīto apgaismojumu darba virsmā ar normatīvajos aktos noteikto šim darbam; ņem vērā "
         "žilbināšanu, ēnas, mirgošanu un avārijas apgaismojumu.",
         "Cik ilgi strādā šādā gaismā: atsevišķos gadījumos, katru dienu, visu maiņu.",
         "Acu nogurums un redzes pasliktināšanās; krēslā - paklupšana, kritieni, traumas pie mašīnām.",
         "Visi, kas strādā vai pārvietojas šajā telpā.", drawLighting},
        {"Vibracija1.JPG", "Vibrācija rokām",
         "Vibrācija rokām rodas, strādājot ar vibrējošiem rokas instrumentiem (urbjmašīnām, slīpmašīnām, "
         "atskaldāmajiem āmuriem, motorzāģiem). Tā bojā roku asinsvadus, nervus, locītavas un muskuļus; "
         "aukstumā kaitējums ir lielāks.",
         "Salīdzina instrumenta vibrācijas paātrinājumu un lietošanas laiku maiņā ar normatīvajos aktos "
         "noteiktajām vērtībām; ņem vērā instrumenta stāvokli.",
         "Cik bieži un cik ilgi maiņā strādā ar vibrējošo instrumentu.",
         "Pirkstu balēšana un nejutīgums, locītavu slimības, ilgstoša darbspēju zaudēšana.",
         "Cik darbinieku lieto šos instrumentus.", drawHandVibration},
        {"Vibracija2.JPG", "Vibrācija ķermenim",
         "Vibrācija visam ķermenim pāriet caur sēdekli vai grīdu, vadot traktorus, iekrāvējus, kravas "
         "automašīnas un citas mašīnas vai stāvot uz vibrējošas platformas. Tā noslogo mugurkaulu un "
         "iekšējos orgānus.",
         "Salīdzina izmērīto vibrācijas paātrinājumu un iedarbības laiku ar normatīvajos aktos noteiktajām "
         "vērtībām; ņem vērā ceļa segumu, sēdekli un triecienus.",
         "Cik bieži un cik ilgi maiņā darbinieks brauc vai stāv uz vibrējošas virsmas.",
         "Muguras sāpes, starpskriemeļu disku bojājumi, nogurums.",
         "Vadītāji un citi, kas atrodas uz mašīnas vai platformas.", drawBodyVibration},
        {"Lauks1.JPG", "Elektromagnētiskais lauks (zemas frekvences)",
         "Zemas frekvences elektriskie un magnētiskie lauki rodas ap elektropārvades līnijām, "
         "apakšstacijām, transformatoriem, elektromotoriem, metināšanas un indukcijas iekārtām. Spēcīgs "
         "lauks var kairināt nervus un muskuļus un traucēt implantu (piem., sirds stimulatora) darbību.",
         "Salīdzina mērījumos noteikto elektriskā un magnētiskā lauka stiprumu darba vietā ar normatīvajos "
         "aktos noteiktajām vērtībām; ņem vērā attālumu līdz avotam.",
         "Cik bieži un cik ilgi darbinieks strādā avota tuvumā.",
         "Īslaicīgi veselības traucējumi; īpaši apdraudēti cilvēki ar implantiem un grūtnieces.",
         "Visi, kas strādā vai uzturas lauka zonā.", drawLowFrequencyField},
        {"Lauks2.JPG", "Elektromagnētiskais lauks (augstas frekvences)",
         "Augstas frekvences (radioviļņu un mikroviļņu) starojums rodas ap raidantenām, radiolokatoriem, "
         "augstfrekvences sildīšanas, metināšanas un kaltēšanas iekārtām. Tas sasilda ķermeņa audus, it "
         "īpaši acis, un var traucēt medicīnisko ierīču darbību.",
         "Salīdzina izmērīto lauka stiprumu vai jaudas plūsmas blīvumu ar normatīvajos aktos noteiktajām "
         "vērtībām; ņem vērā ekranējumu un attālumu līdz antenai.",
         "Cik bieži un cik ilgi darbinieks atrodas starojuma zonā: apkope, regulēšana, pastāvīgs darbs.",
         "Audu sasilšana, acu bojājumi, apdegumi no sakarsušiem metāla priekšmetiem.",
         "Visi, kas strādā vai uzturas starojuma zonā.", drawHighFrequencyField},
        {"Klimats.JPG", "Mikroklimats",
         "Mikroklimats ir darba vietas gaisa apstākļi: gaisa temperatūra, relatīvais mitrums, gaisa kustības "
         "ātrums un siltuma starojums no karstām virsmām. Nepiemērots mikroklimats pārkarsē vai atdzesē "
         "organismu, nogurdina un mazina uzmanību.",
         "Salīdzina izmērīto temperatūru, mitrumu un gaisa kustību ar normatīvajos aktos noteikto šim darba "
         "smagumam un gadalaikam.",
         "Cik bieži šādi apstākļi ir: atsevišķās dienās, sezonā, katru dienu.",
         "Saaukstēšanās, pārkaršana, sirds un asinsvadu slodze, nogurums.",
         "Visi, kas strādā šajā telpā vai vietā.", drawMicroclimate},
        {"Temperatura1.JPG", "Darba ilgums, ja temperatūra ir augstāka par normu",
         "Ja gaisa temperatūra darba vietā ir augstāka par normatīvajos aktos noteikto, nepārtrauktā darba "
         "laiks jāierobežo un jāparedz pārtraukumi vēsākā vietā, dzeramais ūdens un piemērots apģērbs. "
         "Pieļaujamo ilgumu nosaka pēc normatīvajiem aktiem un mērījumiem, ņemot vērā darba smagumu.",
         "Jo vairāk temperatūra pārsniedz normu un jo ilgāk strādā bez pārtraukuma, jo augstāka rinda.",
         "Cik bieži: karstās vasaras dienās, pie krāsnīm un kaltēm - katru dienu.",
         "Pārkaršana, siltuma dūriens, samaņas zudums, apdegumi.",
         "Cik darbinieku strādā karstumā.", drawHeat},
        {"Temperatura2.JPG", "Darba ilgums, ja temperatūra ir zemāka par normu",
         "Ja darbs notiek aukstumā (ārā ziemā, saldētavās, neapkurinātās telpās) un temperatūra ir zemāka "
         "par normatīvajos aktos noteikto, nepārtrauktā darba laiks jāierobežo, jāparedz sasilšanas "
         "pārtraukumi siltā telpā un silts aizsargapģērbs.",
         "Jo zemāka temperatūra, stiprāks vējš un ilgāks darbs bez sasilšanas, jo augstāka rinda.",
         "Cik bieži: ziemas mēnešos, katru dienu saldētavā, pastāvīgi.",
         "Saaukstēšanās, apsaldējumi, organisma atdzišana; sastinguši pirksti vairo traumu iespēju.",
         "Cik darbinieku strādā aukstumā.", drawCold},
    };
    return all;
}

void drawTopic(QPainter &p, const Topic &t)
{
    // The whole image is filled first, because a newly constructed QImage holds uninitialised
    // pixels.
    p.fillRect(QRect(0, 0, Width, Height), Paper);
    p.setRenderHint(QPainter::Antialiasing);

    // Title band.
    p.fillRect(QRect(0, 0, Width, 56), TitleBand);
    p.setPen(Qt::white);
    p.setFont(font(26, true));
    p.drawText(QRect(20, 0, Width - 40, 56), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(t.title));

    // The drawing and what the factor is.
    const QRectF picture(20, 72, 260, 250);
    p.setPen(QPen(QColor(200, 200, 200), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(picture, 10, 10);
    // save and restore keep the clip, pen and brush that the drawing sets from reaching the text
    // after it. The clip is 2 inside the frame, so the drawing stays off its rounded border.
    p.save();
    p.setClipRect(picture.adjusted(2, 2, -2, -2));
    t.draw(p, picture.adjusted(10, 10, -10, -10));
    p.restore();

    p.setPen(Ink);
    p.setFont(font(20, true));
    p.drawText(QRectF(300, 72, Width - 320, 28), Qt::AlignLeft | Qt::AlignVCenter, u"Kas tas ir"_s);
    p.setFont(font(18));
    // The explanation box runs from 104 to 254, just above the advice box that starts at 258.
    p.drawText(QRectF(300, 104, Width - 320, 150), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromUtf8(t.what));
    const QRectF advice(300, 258, Width - 320, 64);
    p.fillRect(advice, QColor(236, 242, 250));
    p.setFont(font(16));
    p.drawText(advice.adjusted(10, 4, -10, -4), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               u"Vērtē situāciju, kāda tā ir ar jau ieviestajiem aizsardzības pasākumiem. Katrā skalā izvēlas "
                 "vienu rindu; ja šaubās starp divām, izvēlas augstāko."_s);

    // How to choose the four scales.
    p.setFont(font(20, true));
    p.drawText(QRectF(20, 334, Width - 40, 28), Qt::AlignLeft | Qt::AlignVCenter,
               u"Kā izvēlēties skalu rindas (Līmenis = A × B × C × D)"_s);
    struct Scale
    {
        const char *letter;
        const char *name;
        const char *text;
    };
    const Scale scales[] = {{"A", "Iespējamība", t.a}, {"B", "Biežums", t.b}, {"C", "Kaitējums", t.c},
                            {"D", "Cilvēku skaits", t.d}};
    // Two columns of scale boxes, each (940 - 40 - 12) / 2 = 444 wide and 12 apart. The rows start
    // at 368 and 490, so the second ends at 602, 10 above the note at 612.
    const double boxWidth = (Width - 40 - 12) / 2.0;
    const double boxHeight = 112;
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row, so A and B share the first row and C and D the
        // second.
        const QRectF box(20 + (i % 2) * (boxWidth + 12), 368 + (i / 2) * (boxHeight + 10), boxWidth, boxHeight);
        p.setPen(QPen(QColor(150, 170, 190), 1));
        p.setBrush(Qt::white);
        p.drawRect(box);
        // The letter fills a 46 wide coloured column, and the name and text start 56 in from the
        // box's left edge.
        const QRectF head(box.left(), box.top(), 46, box.height());
        p.fillRect(head, SkyBlue);
        p.setPen(Ink);
        p.setFont(font(34, true));
        p.drawText(head, Qt::AlignCenter, QString::fromUtf8(scales[i].letter));
        p.setFont(font(17, true));
        p.drawText(QRectF(box.left() + 56, box.top() + 4, box.width() - 62, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(scales[i].name));
        p.setFont(font(16));
        p.drawText(QRectF(box.left() + 56, box.top() + 28, box.width() - 62, box.height() - 30),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromUtf8(scales[i].text));
    }

    // Where the figures come from.
    const QRectF note(20, Height - 48, Width - 40, 38);
    p.fillRect(note, MoneyGreen);
    p.setPen(Ink);
    p.setFont(font(15));
    p.drawText(note.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
               u"Robežvērtības ņem no spēkā esošajiem normatīvajiem aktiem un darba vides mērījumu protokoliem: "
                 "šeit tās nav dotas, jo tās mainās."_s);
}

bool writeJpeg(const QImage &image, const QString &path)
{
    // The image is converted to 8-bit RGB and copied row by row, width * 3 bytes each, because
    // QImage scan lines may carry padding. A width of 940 gives 2820 bytes per row.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    JpegImage out;
    out.width = rgb.width();
    out.height = rgb.height();
    out.rgb.reserve(qsizetype(out.width) * out.height * 3);
    for (int y = 0; y < rgb.height(); ++y)
        out.rgb.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), qsizetype(out.width) * 3);
    QFile file(path);
    // False when the file cannot be opened or nothing is written. WriteOnly truncates a file that
    // already exists.
    return file.open(QIODevice::WriteOnly) && file.write(risks::encodeJpeg(out, 90)) > 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The QGuiApplication must exist before fonts and QPainter text are used. With the offscreen
    // platform it needs no display.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    // Exactly one argument, the output folder, is accepted; anything else prints the usage and
    // exits with 2.
    if (argc != 2) {
        err << "usage: draw_explanations FOLDER\n";
        return 2;
    }
    // The folder is not created here. If it is missing, the first open fails and main exits with
    // 1, naming that path.
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const Topic &t : topics()) {
        QImage image(Width, Height, QImage::Format_RGB32);
        QPainter painter(&image);
        drawTopic(painter, t);
        // The painter is ended before writeJpeg reads the image, so all painting on it is
        // finished.
        painter.end();
        const QString path = folder.filePath(QString::fromUtf8(t.file));
        // The first failed file stops the run, and the pictures already written stay in the
        // folder.
        if (!writeJpeg(image, path)) {
            err << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
