/*
 * Lays out, places and paints a speech balloon as one transparent image on a PictureWindow. Open
 * stores the text, resets what is shown, then Layout splits it into word spans, wraps it with a
 * QTextLayout and sizes the window, and Place picks a spot on the character's screen and the
 * tail's side and offset. Reveal raises the number of words shown, picks the page holding the
 * newest word, redraws and shows the window. Redraw paints the bubble and tail, then only the
 * revealed part of the current page's lines, and hands the image with its derived shape to
 * SetPicture.
 */
#include "platform/agent/engine/Balloon.h"
#include "platform/agent/engine/CharacterWindow.h"
#include "platform/agent/engine/FrameRenderer.h"
#include "platform/agent/engine/Words.h"
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextLine>
#include <algorithm>

namespace agent::engine {

namespace {
constexpr int kPad = 10;      // inside the bubble, around the text
constexpr int kTail = 14;     // height of the tail
constexpr int kMargin = 2;    // room for the outline
constexpr int kMaxTextWidth = 280;
const QColor kFill(255, 253, 231);
const QColor kInk(40, 36, 60);
}  // namespace

Balloon::Balloon(const QString& name) : PictureWindow(true) {
    setObjectName(name + QStringLiteral("Balloon"));
    // Clicks pass through the balloon to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    font_ = QFont(QStringLiteral("Comic Sans MS"));
    font_.setPointSize(14);
}

// Layout resizes the window, so the position is saved and restored around it; the balloon is not
// placed again.
void Balloon::SetFontSize(int points) {
    if (font_.pointSize() == points) return;
    font_.setPointSize(points);
    if (!text_.isEmpty()) {
        const QPoint keep = pos();
        Layout();
        move(keep);
        Redraw();
    }
}

void Balloon::Layout() {
    words_ = WordSpans(text_);
    layout_ = std::make_unique<QTextLayout>(text_, font_);
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_->setTextOption(opt);
    const QFontMetricsF fm(font_);
    // At least 280 px, or 22 average characters when the font is large: with an average width of
    // 16 px the limit is 352.
    const int maxWidth = int(std::max<qreal>(kMaxTextWidth, fm.averageCharWidth() * 22));
    // A short text gets a bubble that fits it; a long one wraps at the maximum width.
    const qreal natural = fm.horizontalAdvance(text_);
    // The natural width plus 2 px, but never under six average characters nor over the limit: a
    // 100 px text at 8 px per character gets 102 px and one line, a 500 px text gets 280 px and
    // wraps.
    const qreal width = std::min<qreal>(maxWidth, std::max<qreal>(natural + 2, fm.averageCharWidth() * 6));
    layout_->beginLayout();
    qreal y = 0;
    qreal widest = 0;
    // Creates lines until the layout runs out of text, stacking them and keeping the widest line's
    // natural width.
    for (;;) {
        QTextLine line = layout_->createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout_->endLayout();
    // The window is only tall enough for one page of lines; longer text is paged by Reveal.
    const int lines = std::min(layout_->lineCount(), kLinesPerPage);
    const qreal lineHeight = layout_->lineCount() > 0 ? layout_->lineAt(0).height() : fm.height();
    // The text area is at least four average characters wide and at least one line high, so empty
    // text still gets a bubble.
    textSize_ = QSize(int(std::ceil(std::max<qreal>(widest, fm.averageCharWidth() * 4))), int(std::ceil(lineHeight * std::max(1, lines))));
    // Padding and the outline margin go on both sides, the tail's height only once, on the side
    // chosen by Place.
    resize(textSize_.width() + 2 * kPad + 2 * kMargin, textSize_.height() + 2 * kPad + kTail + 2 * kMargin);
}

void Balloon::Open(const QString& text, const QRect& character, const QPoint& anchor) {
    text_ = text;
    revealed_ = 0;
    page_ = 0;
    Layout();
    Place(character, anchor);
}

void Balloon::Place(const QRect& character, const QPoint& anchor) {
    // The screen under the character's centre, else the primary screen, else a fixed 1024x768
    // area.
    QScreen* screen = QGuiApplication::screenAt(character.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Above the head when there is room, else below the character's feet.
    int top = anchor.y() - height();
    // The tail points down when the whole balloon fits above the anchor; otherwise the balloon
    // goes under the character's bottom edge, lifted if needed so its bottom stays on screen.
    tailDown_ = top >= avail.top();
    if (!tailDown_) top = std::min(character.bottom() + 1, avail.bottom() - height());
    int left = anchor.x() - width() / 2;
    // The upper bound is raised to the left edge when the balloon is wider than the screen,
    // keeping std::clamp's low bound not above its high bound.
    left = std::clamp(left, avail.left(), std::max(avail.left(), avail.right() - width()));
    // The tail's x is relative to the balloon and kept 18 px from each side, away from the rounded
    // corners.
    tailX_ = std::clamp(anchor.x() - left, kMargin + 16, width() - kMargin - 16);
    const bool moved = QPoint(left, top) != pos();
    MoveTo(QPoint(left, top));
    // A move may change the tail's side or offset, so the picture is redrawn then, or when its
    // size no longer matches the window.
    if (moved || Image().size() != size()) Redraw();
}

void Balloon::Reveal(int words) {
    words = std::clamp(words, 0, int(words_.size()));
    // A repeat with the same count still shows a hidden balloon.
    if (words == revealed_ && isVisible()) return;
    revealed_ = words;
    // Page so the newest word is on screen.
    if (layout_ && revealed_ > 0) {
        const int lastChar = words_[size_t(revealed_ - 1)].first;
        const QTextLine line = layout_->lineForTextPosition(lastChar);
        if (line.isValid()) page_ = line.lineNumber() / kLinesPerPage;
    }
    Redraw();
    if (!isVisible()) show();
}

void Balloon::Close() {
    hide();
    text_.clear();
    words_.clear();
    revealed_ = 0;
    layout_.reset();
}

QString Balloon::ShownText() const {
    if (revealed_ <= 0) return QString();
    // The text up to the end of the last revealed word, with the original spacing and punctuation
    // between words.
    return text_.left(words_[size_t(revealed_ - 1)].second);
}

void Balloon::Redraw() {
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Room for the tail is left below the body when it points down, above it otherwise.
    const QRectF body(kMargin, kMargin + (tailDown_ ? 0 : kTail), width() - 2 * kMargin, height() - 2 * kMargin - kTail);
    QPainterPath bubble;
    bubble.addRoundedRect(body, 12, 12);
    QPainterPath tail;
    if (tailDown_) {
        // The tail's base starts 1 px inside the body so the union has no seam; its tip leans 4 px
        // left of tailX_.
        tail.moveTo(tailX_ - 9, body.bottom() - 1);
        tail.quadTo(tailX_ - 2, body.bottom() + kTail * 0.6, tailX_ - 4, body.bottom() + kTail);
        tail.quadTo(tailX_ + 6, body.bottom() + kTail * 0.5, tailX_ + 9, body.bottom() - 1);
    } else {
        tail.moveTo(tailX_ - 9, body.top() + 1);
        tail.quadTo(tailX_ - 2, body.top() - kTail * 0.6, tailX_ - 4, body.top() - kTail);
        tail.quadTo(tailX_ + 6, body.top() - kTail * 0.5, tailX_ + 9, body.top() + 1);
    }
    tail.closeSubpath();
    // Uniting bubble and tail gives one outline around both.
    const QPainterPath shape = bubble.united(tail);
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(kFill);
    p.drawPath(shape);

    if (layout_ && revealed_ > 0) {
        const int shownEnd = words_[size_t(revealed_ - 1)].second;
        p.setPen(kInk);
        const int first = page_ * kLinesPerPage;
        const int last = std::min(layout_->lineCount(), first + kLinesPerPage);
        // Shifting the origin up by the page's first line puts that line at the top padding.
        const qreal pageTop = first < layout_->lineCount() ? layout_->lineAt(first).y() : 0;
        const QPointF origin(body.left() + kPad, body.top() + kPad - pageTop);
        // Unrevealed words keep their place in the layout but are not drawn, so the text
        // never jumps as it grows.
        p.setClipRect(body.adjusted(kPad - 2, kPad - 2, -kPad + 2, -kPad + 2));
        for (int i = first; i < last; ++i) {
            const QTextLine line = layout_->lineAt(i);
            const int from = line.textStart();
            const int to = std::min(from + line.textLength(), shownEnd);
            // Lines come in text order, so the first line with nothing revealed ends the drawing.
            if (to <= from) break;
            const qreal x1 = line.cursorToX(from);
            const qreal x2 = line.cursorToX(to);
            p.save();
            // Each line's clip reaches 1 px past the revealed span for antialiased edges and is
            // intersected with the text area's clip.
            p.setClipRect(QRectF(origin.x() + x1 - 1, origin.y() + line.y(), x2 - x1 + 2, line.height()), Qt::IntersectClip);
            line.draw(&p, origin);
            p.restore();
        }
    }
    p.end();
    // The shape passed along is derived from the image by FrameRenderer::ShapeOf with 128 as its
    // argument.
    SetPicture(image, FrameRenderer::ShapeOf(image, 128, nullptr));
}

}  // namespace agent::engine
