#include "TutorialPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

const QColor Ink(35, 45, 60);
const QColor Panel(236, 240, 244);
const QColor Accent(70, 120, 170);
const QColor Done(60, 150, 80);
const QColor Ground(140, 165, 165);

void Button(QPainter& p, const QRectF& r, const QString& caption, bool strong = false)
{
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(strong ? Accent : QColor(250, 250, 250));
    p.drawRoundedRect(r, 4, 4);
    p.setPen(strong ? Qt::white : Ink);
    p.drawText(r, Qt::AlignCenter, caption);
}

void Window(QPainter& p, const QRectF& r, const QString& title)
{
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Panel);
    p.drawRoundedRect(r, 5, 5);
    p.setBrush(Accent);
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width(), 16), 5, 5);
    p.setPen(Qt::white);
    p.drawText(QRectF(r.left() + 6, r.top(), r.width() - 12, 16), Qt::AlignVCenter, title);
}

void StatusIcon(QPainter& p, QPointF c, int state) // 0 to do, 1 started, 2 done
{
    p.setPen(QPen(state == 2 ? Done : Ink, 1.5));
    p.setBrush(state == 2 ? Done : Qt::white);
    p.drawEllipse(c, 6, 6);
    if (state == 1) {
        p.setBrush(Accent);
        p.drawPie(QRectF(c.x() - 6, c.y() - 6, 12, 12), 90 * 16, 180 * 16);
    } else if (state == 2) {
        p.setPen(QPen(Qt::white, 2));
        p.drawPolyline(QPolygonF({c + QPointF(-3, 0), c + QPointF(-1, 3), c + QPointF(3, -3)}));
    }
}

void Guide(QPainter& p, QSize size)
{
    QPixmap owl(QStringLiteral(":/tutorial/Guide.png"));
    const QSize shown = owl.size().scaled(size * 0.95, Qt::KeepAspectRatio);
    p.drawPixmap(
        QRect(QPoint((size.width() - shown.width()) / 2, (size.height() - shown.height()) / 2),
              shown),
        owl);
}

void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.setPen(QPen(Accent, 3));
    p.setBrush(Accent);
    const QPointF d = (to - from) / std::hypot((to - from).x(), (to - from).y());
    const QPointF n(-d.y(), d.x());
    p.drawLine(from, to - d * 6);
    p.drawPolygon(QPolygonF({to, to - d * 10 + n * 6, to - d * 10 - n * 6}));
}

void StudyCycle(QPainter& p, QSize size)
{
    const QStringList steps = {QStringLiteral("Pretest"), QStringLiteral("Lab"),
                               QStringLiteral("Post-test"), QStringLiteral("Results")};
    const qreal w = size.width(), h = size.height();
    const QSizeF box(84, 30);
    const QRectF boxes[] = {
        QRectF(QPointF(12, h * 0.25 - 15), box), QRectF(QPointF(w - 96, h * 0.25 - 15), box),
        QRectF(QPointF(w - 96, h * 0.75 - 15), box), QRectF(QPointF(12, h * 0.75 - 15), box)};
    Arrow(p, QPointF(boxes[0].right() + 4, boxes[0].center().y()),
          QPointF(boxes[1].left() - 4, boxes[1].center().y()));
    Arrow(p, QPointF(boxes[1].center().x(), boxes[1].bottom() + 4),
          QPointF(boxes[2].center().x(), boxes[2].top() - 4));
    Arrow(p, QPointF(boxes[2].left() - 4, boxes[2].center().y()),
          QPointF(boxes[3].right() + 4, boxes[3].center().y()));
    QFont font = p.font();
    font.setBold(true);
    p.setFont(font);
    for (int i = 0; i < 4; ++i)
        Button(p, boxes[i], steps[i], i == 1);
}

void Questions(QPainter& p, QSize size)
{
    const QRectF r(10, 10, size.width() - 20, size.height() - 20);
    Window(p, r, QStringLiteral("Pretest question"));
    p.setPen(Ink);
    p.drawText(QRectF(r.left() + 10, r.top() + 22, r.width() - 20, 40), Qt::TextWordWrap,
               QStringLiteral("A letter's date goes above the address. True or false?"));
    for (int i = 0; i < 2; ++i) {
        p.setBrush(i == 0 ? Accent : Qt::white);
        p.drawEllipse(QPointF(r.left() + 18, r.top() + 72 + i * 18), 5, 5);
        p.drawText(QPointF(r.left() + 30, r.top() + 77 + i * 18),
                   i == 0 ? QStringLiteral("True") : QStringLiteral("False"));
    }
    const QStringList captions = {QStringLiteral("Sure"), QStringLiteral("Unsure"),
                                  QStringLiteral("Skip"), QStringLiteral("Skip All")};
    const qreal bw = (r.width() - 50) / 4;
    for (int i = 0; i < 4; ++i)
        Button(p, QRectF(r.left() + 10 + i * (bw + 10), r.bottom() - 32, bw, 24), captions[i],
               i == 0);
}

void Bar(QPainter& p, const QRectF& r, bool tutorMode)
{
    Window(p, r, QStringLiteral("Korilo Workshop"));
    const qreal y = r.top() + 22;
    Button(p, QRectF(r.left() + 6, y, 26, 26), QStringLiteral("\u2630"));
    if (!tutorMode) {
        p.setPen(Ink);
        p.drawText(QRectF(r.left() + 38, y, r.width() - 130, 13), Qt::AlignVCenter,
                   QStringLiteral("Syllabus: Letters"));
        p.drawText(QRectF(r.left() + 38, y + 13, r.width() - 130, 13), Qt::AlignVCenter,
                   QStringLiteral("Student: Ann"));
        Button(p, QRectF(r.right() - 88, y, 82, 26), QStringLiteral("Start Tutor"), true);
        return;
    }
    const qreal bw = (r.width() - 56) / 3;
    const QStringList captions = {QStringLiteral("Done"), QStringLiteral("Skipped"),
                                  QStringLiteral("Stop")};
    for (int i = 0; i < 3; ++i)
        Button(p, QRectF(r.left() + 38 + i * (bw + 4), y, bw, 26), captions[i], i == 0);
    const QRectF page(r.left() + 6, y + 32, r.width() - 12, r.bottom() - y - 38);
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(page);
    p.setPen(QPen(QColor(150, 160, 170), 3));
    for (qreal ly = page.top() + 10; ly < page.bottom() - 6; ly += 10)
        p.drawLine(QPointF(page.left() + 8, ly), QPointF(page.right() - 8 - int(ly) % 30, ly));
}

void ControlCenter(QPainter& p, QSize size)
{
    p.fillRect(QRect(QPoint(0, 0), size), QColor(90, 110, 130));
    p.fillRect(QRectF(0, size.height() - 14, size.width(), 14), QColor(40, 45, 55));
    Bar(p, QRectF(8, size.height() - 76, size.width() - 12, 58), false);
}

void TutorBar(QPainter& p, QSize size)
{
    Bar(p, QRectF(size.width() * 0.1, 6, size.width() * 0.8, size.height() - 12), true);
}

void Menu(QPainter& p, QSize size)
{
    Bar(p, QRectF(8, size.height() - 62, size.width() - 12, 58), false);
    const QStringList items = {QStringLiteral("Course  \u25B8"), QStringLiteral("Student  \u25B8"),
                               QStringLiteral("Help  \u25B8"), QStringLiteral("Minimize All"),
                               QStringLiteral("Exit")};
    const QStringList course = {QStringLiteral("Browse Course..."), QStringLiteral("Syllabus..."),
                                QStringLiteral("Reset..."), QStringLiteral("Show Lab Solution")};
    const QRectF menu(14, 8, 100, items.size() * 18 + 4);
    const QRectF sub(menu.right() - 4, 12, 120, course.size() * 18 + 4);
    for (const auto& [box, list, highlight] :
         {std::tuple{menu, items, 0}, std::tuple{sub, course, -1}}) {
        p.setPen(QPen(Ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(box);
        for (int i = 0; i < list.size(); ++i) {
            const QRectF line(box.left() + 2, box.top() + 2 + i * 18, box.width() - 4, 18);
            if (i == highlight)
                p.fillRect(line, QColor(200, 220, 240));
            p.setPen(Ink);
            p.drawText(line.adjusted(6, 0, 0, 0), Qt::AlignVCenter, list[i]);
        }
    }
}

void Roadmap(QPainter& p, QSize size)
{
    const QRectF r(6, 6, size.width() - 12, size.height() - 12);
    Window(p, r, QStringLiteral("Roadmap"));
    struct Row
    {
        int depth;
        const char* name;
        int state;
    };
    const Row rows[] = {{0, "Business Writing", 1}, {1, "Letters", 1},
                        {2, "Letter layout", 2},    {3, "Typing a letter", 2},
                        {3, "Addressing it", 2},    {2, "Tone and style", 0},
                        {1, "Reports and memos", 0}};
    qreal y = r.top() + 30;
    for (const Row& row : rows) {
        const qreal x = r.left() + 14 + row.depth * 22;
        if (row.depth > 0) {
            p.setPen(QPen(QColor(150, 160, 170), 1));
            p.drawLine(QPointF(x - 12, y - 14), QPointF(x - 12, y));
            p.drawLine(QPointF(x - 12, y), QPointF(x - 6, y));
        }
        StatusIcon(p, QPointF(x + 2, y), row.state);
        p.setPen(Ink);
        p.drawText(QPointF(x + 14, y + 4), QString::fromUtf8(row.name));
        y += 18;
    }
}

void Lab(QPainter& p, QSize size)
{
    const QRectF editor(6, 6, size.width() * 0.5, size.height() - 12);
    Window(p, editor, QStringLiteral("Letter.txt - Editor"));
    p.setPen(QPen(QColor(150, 160, 170), 3));
    for (qreal y = editor.top() + 30; y < editor.bottom() - 10; y += 12)
        p.drawLine(QPointF(editor.left() + 10, y),
                   QPointF(editor.right() - 10 - (int(y) * 7) % 40, y));
    Bar(p,
        QRectF(size.width() * 0.3, size.height() * 0.3, size.width() * 0.7 - 6,
               size.height() * 0.7 - 6),
        true);
}

} // namespace

QPixmap DrawTutorialPicture(TutorialPicture picture, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Ground);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPointSize(8);
    p.setFont(font);
    switch (picture) {
    case TutorialPicture::Guide:
        Guide(p, size);
        break;
    case TutorialPicture::StudyCycle:
        StudyCycle(p, size);
        break;
    case TutorialPicture::Questions:
        Questions(p, size);
        break;
    case TutorialPicture::ControlCenter:
        ControlCenter(p, size);
        break;
    case TutorialPicture::TutorBar:
        TutorBar(p, size);
        break;
    case TutorialPicture::Menu:
        Menu(p, size);
        break;
    case TutorialPicture::Roadmap:
        Roadmap(p, size);
        break;
    case TutorialPicture::Lab:
        Lab(p, size);
        break;
    }
    return pixmap;
}
