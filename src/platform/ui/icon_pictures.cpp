#include "platform/ui/icon_pictures.h"

#include <QIconEngine>
#include <QPainter>

namespace kalvero {
namespace {

/// The side of the square in which all shapes are given.
constexpr double kCanvas = 32;

constexpr QRgb kWhite = 0xffffff, kGrey = 0x7d8793, kDark = 0x424b57, kBlue = 0x1f63b5, kGreen = 0x2b8a3e;
constexpr QRgb kRed = 0xc92a2a, kOrange = 0xe07b00, kBrown = 0xc8922a, kYellow = 0xf5c95b;

void Stroke(QPainter& painter, QRgb colour, double width)
{
    painter.setPen(QPen(QColor(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
}

void Fill(QPainter& painter, QRgb colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(colour));
}

void Line(QPainter& painter, QRgb colour, double width, const QList<QPointF>& points)
{
    Stroke(painter, colour, width);
    painter.drawPolyline(points);
}

void Shape(QPainter& painter, QRgb colour, const QList<QPointF>& corners)
{
    Fill(painter, colour);
    painter.drawPolygon(corners);
}

void Box(QPainter& painter, QRgb colour, const QRectF& box, double radius)
{
    Fill(painter, colour);
    painter.drawRoundedRect(box, radius, radius);
}

void DrawFactory(QPainter& painter, QRgb ground)
{
    Box(painter, ground, {0, 0, 32, 32}, 6);
    Shape(painter, kWhite,
          {{4, 26}, {4, 16}, {12, 11}, {12, 16}, {20, 11}, {20, 16}, {22, 16}, {22, 6}, {27, 6}, {28, 26}});
    for (const double x : {8, 14, 20})
        Box(painter, ground, {x, 20, 4, 2}, 0);
}

void DrawHourglass(QPainter& painter)
{
    Box(painter, kOrange, {0, 0, 32, 32}, 6);
    Line(painter, kWhite, 2,
         {{9, 6}, {23, 6}, {22, 10}, {17, 16}, {22, 22}, {23, 26}, {9, 26}, {10, 22}, {15, 16}, {10, 10}, {9, 6}});
    Shape(painter, kWhite, {{10, 26}, {16, 20}, {22, 26}});
    Shape(painter, kWhite, {{11, 11}, {21, 11}, {16, 17}});
}

void DrawPrinter(QPainter& painter)
{
    Box(painter, kGrey, {8, 3, 16, 10}, 0);
    Box(painter, kDark, {2, 11, 28, 13}, 3);
    Box(painter, kGrey, {7, 17, 18, 13}, 0);
    Box(painter, kWhite, {9, 19, 14, 9}, 0);
}

void DrawLens(QPainter& painter)
{
    Line(painter, kBlue, 4, {{20, 20}, {28, 28}});
    Stroke(painter, kBlue, 3);
    painter.drawEllipse(4, 4, 18, 18);
}

void DrawCirclingArrow(QPainter& painter)
{
    constexpr int kDegree = 16;
    Stroke(painter, kGreen, 4);
    painter.drawArc(5, 5, 22, 22, 45 * kDegree, 280 * kDegree);
    Shape(painter, kGreen, {{29, 2}, {29, 14}, {17, 14}});
}

void DrawFolder(QPainter& painter, const QList<QPointF>& front)
{
    Shape(painter, kBrown, {{2, 28}, {2, 4}, {12, 4}, {15, 8}, {28, 8}, {28, 28}});
    Shape(painter, kYellow, front);
}

void DrawCheckBox(QPainter& painter, bool ticked)
{
    Box(painter, kDark, {4, 4, 24, 24}, 3);
    Box(painter, kWhite, {6, 6, 20, 20}, 1);
    if (ticked)
        Line(painter, kGreen, 4, {{10, 16}, {14, 21}, {22, 11}});
}

void Draw(QPainter& painter, Icon icon)
{
    switch (icon) {
    case Icon::Normal:
        return DrawFactory(painter, kBlue);
    case Icon::Starting:
        return DrawFactory(painter, kGrey);
    case Icon::Busy:
        return DrawHourglass(painter);
    case Icon::Accept:
        return Line(painter, kGreen, 5, {{5, 17}, {13, 25}, {27, 8}});
    case Icon::Cancel:
        return Line(painter, kRed, 5, {{7, 7}, {25, 25}, {16, 16}, {25, 7}, {7, 25}});
    case Icon::Print:
        return DrawPrinter(painter);
    case Icon::Filter:
        return Shape(painter, kBlue, {{2, 4}, {30, 4}, {19, 17}, {19, 29}, {13, 25}, {13, 17}});
    case Icon::Search:
        return DrawLens(painter);
    case Icon::Refresh:
        return DrawCirclingArrow(painter);
    case Icon::Folder:
        return DrawFolder(painter, {{2, 28}, {2, 12}, {28, 12}, {28, 28}});
    case Icon::OpenFolder:
        return DrawFolder(painter, {{2, 28}, {8, 15}, {32, 15}, {28, 28}});
    case Icon::Leaf:
        for (const double x : {6, 14, 22})
            Box(painter, kDark, {x, 14, 4, 4}, 2);
        return;
    case Icon::Unmarked:
    case Icon::Marked:
        return DrawCheckBox(painter, icon == Icon::Marked);
    }
}

class Drawing final : public QIconEngine {
public:
    explicit Drawing(Icon icon) : icon_(icon) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const auto side = std::min(rect.width(), rect.height());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setOpacity(mode == QIcon::Disabled ? 0.4 : 1);
        // In whole pixels, which keep the picture sharp.
        // NOLINTNEXTLINE(bugprone-integer-division)
        painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
        painter->scale(side / kCanvas, side / kCanvas);
        Draw(*painter, icon_);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, picture.rect(), mode, state);
        return picture;
    }

    /// For the window manager and the tray, which are sent pictures.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {{16, 16}, {32, 32}, {64, 64}}; }

    QIconEngine* clone() const override { return new Drawing(icon_); }

private:
    Icon icon_;
};

} // namespace

QIcon PictureOf(Icon icon)
{
    return QIcon(new Drawing(icon));
}

std::string_view Meaning(Icon icon)
{
    switch (icon) {
    case Icon::Marked:
        return "zaznaczony";
    case Icon::Unmarked:
        return "niezaznaczony";
    default:
        return "";
    }
}

} // namespace kalvero
