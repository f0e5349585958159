#pragma once
// The word balloon: a rounded bubble next to the character, on screen, whose words appear as the
// voice reaches them. Long speech pages through four lines at a time.

#include <QImage>
#include <QRect>
#include <QTextLayout>
#include "platform/agent/engine/CharacterWindow.h"
#include <memory>
#include <utility>
#include <vector>

namespace agent::engine {

class Balloon : public PictureWindow {
    Q_OBJECT
public:
    explicit Balloon(const QString& name);

    void SetFontSize(int points);
    // Lays the text out and places the balloon for a character's frame and the point its tail
    // points at (screen coordinates). Nothing is shown until Reveal.
    void Open(const QString& text, const QRect& character, const QPoint& anchor);
    // Shows the first n words (and the balloon, if hidden).
    void Reveal(int words);
    void Place(const QRect& character, const QPoint& anchor);
    void Close();

    const QString& Text() const { return text_; }
    int WordCount() const { return int(words_.size()); }
    int Revealed() const { return revealed_; }
    // The words shown now, joined as the balloon shows them.
    QString ShownText() const;
    bool TailDown() const { return tailDown_; }

private:
    void Layout();
    void Redraw();
    QFont font_;
    QString text_;
    std::vector<std::pair<int, int>> words_;
    int revealed_ = 0;
    std::unique_ptr<QTextLayout> layout_;
    QSize textSize_;
    int page_ = 0;
    bool tailDown_ = true;
    int tailX_ = 0;
    static constexpr int kLinesPerPage = 4;
};

}  // namespace agent::engine
